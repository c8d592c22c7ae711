#include "objects/function_points_file.h"

#include <string>

#include "base/sequential_file.h"
#include "base/text_file.h"
#include "model/value_limits.h"

namespace {
Function_Points_Read Failed(int line) {
    Function_Points_Read read;
    read.Failed_Line = line;
    return read;
}
}  // namespace

Function_Points_Read Read_Function_Points(std::string_view text, const Points_To_SI& to_si) {
    if (int line = Decimal_Comma_Line(text)) return Failed(line);
    Function_Points_Read read;
    int line = 1, last_line = 1, numbers = 0;
    double time = 0;
    std::size_t pos = 0, n = text.size();
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (true) {
        // Blanks and line ends between numbers are skipped, and one comma.
        bool comma = false;
        while (pos < n && (is_space(text[pos]) || (text[pos] == ',' && !comma))) {
            if (text[pos] == '\n') ++line;
            if (text[pos] == ',') comma = true;
            ++pos;
        }
        if (pos >= n) break;
        std::size_t start = pos;
        while (pos < n && !is_space(text[pos]) && text[pos] != ',') ++pos;
        last_line = line;
        double x = 0;
        if (pos == start || !Parse_File_Number(text.substr(start, pos - start), x)) {
            return Failed(line);
        }
        const std::function<double(double)>& convert = numbers % 2 == 0 ? to_si.Time : to_si.Value;
        if (convert) x = convert(x);
        if (!Usable_Value(x)) return Failed(line);
        if (++numbers % 2 == 1) {
            time = x;
            continue;
        }
        if (read.Times.Count() == Max_Function_Points) {
            return Failed(line);
        }
        read.Times.Add(time);
        read.Values.Add(x);
    }
    // A pair cut off by the end of the text fails where its time stands.
    if (numbers % 2 == 1 || numbers == 0) return Failed(last_line);
    return read;
}

Function_Points_Read Read_Function_Points_File(const std::filesystem::path& path, const Points_To_SI& to_si) {
    // The most points a function holds, as long numbers, come to a few megabytes.
    constexpr std::uintmax_t most = std::uintmax_t{16} << 20;
    return Read_Function_Points(To_Utf8(Read_File_Bytes(path, most)), to_si);
}

std::string Points_File_Message(int line) { return "Error in file, line " + std::to_string(line); }
