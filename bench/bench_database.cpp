// Times reading a large material database: ten concretes with 20 × 10 × 20
// sorption tables, about 41 000 lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/console_host.h"
#include "base/text_file.h"
#include "model/database.h"
#include "model/database_reader.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Concrete(int number) {
    std::vector<std::string> lines = {"Concrete " + std::to_string(number), "2400", "THER", "2400", "2.3", "MATU",
                                      "4000", "293", "DANI 120000 14 1.1", "HYGR", "0.45 1", "350", "0.02", "1.05",
                                      "1", "20", "1", "0.8", "0.001", "0.05", "0.05", "0.1", "0", "0.0001"};
    auto axis = [&](int n, double first, double step) {
        lines.push_back(std::to_string(n));
        for (int i = 0; i < n; ++i) lines.push_back(std::to_string(first + i * step));
    };
    axis(20, 0.05, 0.05);
    axis(10, 0, 5);
    axis(20, 0.05, 0.05);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 10; ++j)
            for (int k = 1; k <= 20; ++k) lines.push_back(std::to_string(10.0 * i + 0.5 * j + 3.0 * k));
    for (const char* line : {"MECH", "CONS 1E-05", "CONS 0", "CONS 0", "NO S", "Linear Elastic", "CONS 30000",
                             "CONS 0.2", "CONS 3", "CONS 40", "NO S", "====="})
        lines.push_back(line);
    return lines;
}
}  // namespace

int main() {
    std::vector<std::string> lines = {"10 100"};
    for (int i = 1; i <= 10; ++i) {
        std::vector<std::string> block = Concrete(i);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("bench_database_" + std::to_string(rd()));
    fs::create_directories(dir);
    fs::path file = dir / "QIMbench.txt";
    Write_File_Atomically(file, Join_Lines_Crlf(lines));

    Console_Host host;
    Set_Host(&host);
    database_settings.Material_File = file.string();
    constexpr int rounds = 5;
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        Read_Material_Database();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (database.Num_Materials != 10 || host.Messages_Shown != 0) {
        std::fprintf(stderr, "the database did not read: %s\n", host.Last_Message.c_str());
        return 1;
    }
    std::printf("read %zu lines in %.1f ms (best of %d)\n", lines.size(), best * 1000, rounds);
    return 0;
}
