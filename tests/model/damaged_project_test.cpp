#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <new>
#include <thread>

#include "base/change_events.h"
#include "base/scripted_host.h"
#include "base/text_file.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/project_file.h"
#include "project_image.h"
#include "support/test_folder.h"

// The largest single allocation while a damaged file is read: a count may
// size nothing beyond what the rest of the file can hold.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
}  // namespace

void* operator new(std::size_t size) {
    if (watching.load(std::memory_order_relaxed) && size > largest.load(std::memory_order_relaxed))
        largest.store(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free gives it back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

/// True for a good read, false for a data error; anything else fails the test.
bool Reads(std::string_view bytes, Project_Image& image) {
    try {
        Read_Project_Text(bytes, image.Parts());
        return true;
    } catch (const Data_Error&) {
        return false;
    }
}

/// Where each line begins, and the end.
std::vector<std::size_t> Line_Starts(const std::string& bytes) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        starts.push_back(at + 2);
    return starts;
}

const std::vector<std::string> junk = {"", "-1", "32767", "1E308", "nan", "\"", "#TRUE#", "\xC3\x28\xFF"};

}  // namespace

TEST(Damaged_Files, EveryCutAndEveryJunkLineOfTheCaseIsRefusedOrReadWell) {
    const std::string bytes = Read_File_Bytes(Test_Data("wall_on_slab.QIM"));
    const std::vector<std::size_t> starts = Line_Starts(bytes);
    ASSERT_EQ(starts.back(), bytes.size());

    // A file of version 109 sets every field it holds, so one image serves
    // every case that leaves the version line alone. The lines are shared
    // out over a few threads.
    auto check_lines = [&](std::size_t first, std::size_t step, std::size_t& good_reads) {
        Project_Image image;
        for (std::size_t line = first; line + 1 < starts.size(); line += step) {
            std::unique_ptr<Project_Image> fresh = line == 0 ? std::make_unique<Project_Image>() : nullptr;
            Project_Image& target = fresh ? *fresh : image;
            std::string_view head(bytes.data(), starts[line]);
            std::string_view tail(bytes.data() + starts[line + 1] - 2);  // from this line's end
            EXPECT_FALSE(Reads(head, target)) << "cut before line " << line + 1;
            for (const std::string& token : junk) {
                std::string damaged;
                damaged.reserve(bytes.size() + token.size());
                damaged.append(head).append(token).append(tail);
                bool good = Reads(damaged, target);
                good_reads += good;
                if (token.empty() || token == "\"") {
                    EXPECT_FALSE(good) << "line " << line + 1 << " holding [" << token << "]";
                }
            }
        }
    };
    largest = 0;
    watching = true;
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::size_t> good_reads(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back(check_lines, t, threads, std::ref(good_reads[t]));
    for (auto& w : workers) w.join();
    // A junk value that fits its field is a value.
    EXPECT_GT(std::accumulate(good_reads.begin(), good_reads.end(), std::size_t{0}), 0u);

    // The database, read after the project: a good read, an empty database
    // after "Material DataBase is corrupted", or a format error that ends
    // the program; never more than two messages.
    const std::string database_bytes = Read_File_Bytes(Test_Data("wall_on_slab.txt"));
    const std::vector<std::size_t> lines = Line_Starts(database_bytes);
    Test_Folder folder;
    Scripted_Host host;
    Host_Scope scope(host);
    auto read_database = [&](const std::string& text, const std::string& what) {
        database = Material_Database{};
        database_settings.Material_File = folder.Write("damaged.txt", text);
        host.Clear();
        try {
            Read_Material_Database();
        } catch (const Program_End&) {
            EXPECT_TRUE(host.Ended) << what;
        }
        EXPECT_LE(host.Messages.size(), 2u) << what;
        if (!host.Ended) {
            EXPECT_TRUE(database.Num_Materials == 2 || database.Num_Materials == 0) << what;
        }
        if (database.Num_Materials == 0) {
            EXPECT_EQ(database.Material_Colors.Count(), 0) << what;
        }
    };
    for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
        std::string head = database_bytes.substr(0, lines[line]);
        read_database(head, "cut before line " + std::to_string(line + 1));
        for (const std::string& token : junk)
            read_database(head + token + database_bytes.substr(lines[line + 1] - 2),
                          "line " + std::to_string(line + 1) + " holding [" + token + "]");
    }
    watching = false;
    EXPECT_LT(largest.load(), std::size_t{64} << 20);
    database = Material_Database{};
    database_settings = Database_Settings{};
}

TEST(Damaged_Files, AnElementDofNumberOutsideTheMeshIsRefused) {
    // The result panel reads an element's displacements by these numbers
    // right after opening; 0 is that of a mesh never numbered.
    Project_Image good;
    ASSERT_TRUE(Reads(Read_File_Bytes(Test_Data("wall_on_slab.QIM")), good));
    const int dofs = 2 * (good.Project.Num_Nodes + good.Project.Num_Extra_Nodes);
    struct Case {
        int Value;
        bool Reads;
    };
    for (const Case& c : {Case{dofs + 1, false}, Case{2147483647, false}, Case{-1, false}, Case{dofs, true},
                          Case{0, true}}) {
        Project_Image damaged = good;
        damaged.Project.Elements[1].Dof_Nodes[8] = c.Value;
        Project_Image read;
        EXPECT_EQ(Reads(Project_Head_Text(damaged.Material_File) + Project_Body_Text(damaged.Parts()), read), c.Reads)
            << c.Value;
    }
}

TEST(Damaged_Files, ADatabaseFileLargerThanAnyDatabaseIsNotRead) {
    // A file chosen by mistake, of a gigabyte mostly unwritten: not read
    // into memory, but a database that cannot be opened.
    Test_Folder folder;
    Scripted_Host host;
    Host_Scope scope(host);
    host.Answers = {Msg_Answer::No};  // no browsing
    std::filesystem::path huge = folder.Write("huge.txt", Read_File_Bytes(Test_Data("wall_on_slab.txt")));
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    database_settings.Material_File = huge.string();
    largest = 0;
    watching = true;
    Subscription made_new = Subscribe<Database_Missing>([](const Database_Missing&) {});
    Read_Material_Database();
    watching = false;
    EXPECT_LT(largest.load(), std::size_t{1} << 20);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Material Database (" + huge.string() +
                                                     ") could not be opened. Do you want to browse for this file ?"});
    EXPECT_EQ(database.Num_Materials, 0);
    database = Material_Database{};
    database_settings = Database_Settings{};
}

TEST(Damaged_Files, AValueThatShiftsTheRestIsRefusedAtItsOwnLine) {
    // An editor set to a decimal comma, a line emptied or cut short: the
    // message names the line that holds the fault, and what it holds.
    const std::string bytes = Read_File_Bytes(Test_Data("wall_on_slab.QIM"));
    const std::vector<std::size_t> starts = Line_Starts(bytes);
    auto with_line = [&](int line, const std::string& text) {
        return bytes.substr(0, starts[line - 1]) + text + bytes.substr(starts[line] - 2);
    };
    struct Case {
        std::string damaged;
        std::string said;
    };
    const Case cases[] = {
        {with_line(2054, "0,9"), "a number with a decimal comma in line 2054: \"0,9\""},  // a border's Es
        {with_line(31, "-1350,0,5"), "a number with a decimal comma in line 31: \"-1350,0,5\""},
        {with_line(30, "-1500"), "a value too few in line 30: \"-1500\""},
        {with_line(2, "\"wall_on_slab.txt\",7"), "a value too many in line 2"},
        {with_line(2054, ""), "an empty value in line 2054"},
        {with_line(2054, "\r\n0.9"), "an empty value in line 2054"},
        {with_line(2050, "-1"), "a count outside 0 to 32767 in line 2050: \"-1\""},
        {with_line(2060, "40000"), "a value beyond a 2-byte field in line 2060: \"40000\""},
        {bytes.substr(0, starts[starts.size() - 3]), "end of file in line " + std::to_string(starts.size() - 2)},
        // The last line written twice: the colour count, 0.
        {bytes + "\r\n0\r\n", "more than a project holds, from line " + std::to_string(starts.size() + 1)},
    };
    for (const Case& c : cases) {
        Project_Image image;
        try {
            Read_Project_Text(c.damaged, image.Parts());
            ADD_FAILURE() << "read well: " << c.said;
        } catch (const Data_Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.said, 0), 0u) << e.what();
        }
    }
    // What may follow: blank lines, the Ctrl-Z of older tools, and what a newer version adds.
    for (const std::string& good : {bytes + "\r\n  \r\n", bytes + "\x1A", "110" + bytes.substr(3) + "#TRUE#\r\n"}) {
        Project_Image image;
        EXPECT_NO_THROW(Read_Project_Text(good, image.Parts()));
    }
}
