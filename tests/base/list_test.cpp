#include <gtest/gtest.h>

#include <fstream>

#include "base/list.h"
#include "base/rounding.h"
#include "base/text_file.h"
#include "support/test_folder.h"

TEST(List, NumbersFromOneAndChecksBounds) {
    List<int> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(7), 1);
    EXPECT_EQ(list.Add(8), 2);
    EXPECT_EQ(list[2], 8);
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    int sum = 0;
    for (int v : list) sum += v;
    EXPECT_EQ(sum, 15);
    list.Remove(1);
    EXPECT_EQ(list[1], 8);
    EXPECT_THROW(List<int>(-1), std::length_error);
}

TEST(List, AListKeptInsideItsOwnerGrowsPastItsRoomAndBackLikeAnyOther) {
    // Room for entries 0 to 2 inside; 3 and more on the heap.
    using Short = List<int, Inline_Vector<int, 3>>;
    Short s;
    List<int> v;
    auto same = [&](const char* after) {
        ASSERT_EQ(s.Count(), v.Count()) << after;
        for (int i = 0; i <= v.Count(); ++i) ASSERT_EQ(s[i], v[i]) << after << ", entry " << i;
    };
    for (int k = 1; k <= 5; ++k) {
        s.Add(10 * k);
        v.Add(10 * k);
        same("add");
    }
    s.Insert(1, 5);
    v.Insert(1, 5);
    same("insert");
    s.Remove(2);
    v.Remove(2);
    same("remove");
    Short copy = s;
    s.Resize(2);
    v.Resize(2);
    same("shrink into the room");
    EXPECT_EQ(s[2], 20);
    s.Resize(4);
    v.Resize(4);
    same("grow out of it");
    EXPECT_EQ(s[4], 0);
    EXPECT_FALSE(copy == s);
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_EQ(copy[5], 50);
    s.Reset(2);
    EXPECT_TRUE(s == Short(2));
    EXPECT_THROW(s[3], std::out_of_range);
}

TEST(Rounding, HalvesGoToEvenAndOverflowIsAnError) {
    struct Case { double x; int expected; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.4999, 2}, {-0.5, 0}};
    for (auto c : cases) EXPECT_EQ(Round_To_Int(c.x), c.expected) << c.x;
    EXPECT_THROW(Round_To_Short(32767.6), Overflow_Error);
    EXPECT_THROW(Round_To_Int(std::nan("")), Overflow_Error);
    EXPECT_EQ(Round_To_Short(-32768.4), -32768);
}

TEST(Text_File, ReadsEitherLineEndAndWindows1252) {
    Test_Folder folder;
    auto p = folder.Write("a.txt", "one\r\ntwo\nthree\rfour");
    EXPECT_EQ(Read_Text_Lines(p), (std::vector<std::string>{"one", "two", "three", "four"}));
    auto q = folder.Write("b.txt", "caf\xE9\r\n");
    EXPECT_EQ(Read_Text_Lines(q)[0], "caf\xC3\xA9");
    // A file an editor saved with a byte-order mark reads as without it, in either encoding.
    EXPECT_EQ(Read_Text_Lines(folder.Write("c.txt", "\xEF\xBB\xBFone\r\n")), std::vector<std::string>{"one"});
    EXPECT_EQ(To_Utf8("\xEF\xBB\xBF" "caf\xE9"), "caf\xC3\xA9");
    EXPECT_FALSE(Is_Valid_Utf8("\xC3"));
    EXPECT_TRUE(Is_Valid_Utf8("\xC3\xA9"));
}

TEST(Text_File, AtomicWriteReplacesOnlyWhenComplete) {
    Test_Folder folder;
    auto p = folder.Write("p.QIM", "old");
    Write_File_Atomically(p, "new");
    EXPECT_EQ(Read_File_Bytes(p), "new");
    EXPECT_THROW(Write_File_Atomically(folder / "missing/dir/x", "y"), File_Error);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Text_File, AWriteThroughALinkReplacesItsTargetWithTheTargetsPermissions) {
    namespace fs = std::filesystem;
    Test_Folder folder;
    fs::create_directories(folder / "real");
    fs::path real = folder.Write("real/p.QIM", "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    fs::create_symlink(real, folder / "link.QIM");
    fs::create_symlink(folder / "link.QIM", folder / "link2.QIM");  // a link to a link

    Write_File_Atomically(folder / "link2.QIM", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.QIM"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2.QIM"));
    EXPECT_EQ(Read_File_Bytes(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), {}), 1);
}

TEST(Text_File, WritingBesideLeavesTheOlderFileWhenTheWriterFails) {
    Test_Folder folder;
    auto p = folder.Write("report.pdf", "older");
    auto half_written = [](const std::filesystem::path& temp) {
        std::ofstream(temp) << "half";
        return false;
    };
    auto throws = [](const std::filesystem::path& temp) -> bool {
        std::ofstream(temp) << "half";
        throw std::runtime_error("printer gone");
    };
    EXPECT_THROW(Write_Beside(p, half_written), File_Error);
    EXPECT_THROW(Write_Beside(p, throws), std::runtime_error);
    EXPECT_EQ(Read_File_Bytes(p), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left

    Write_Beside(p, [](const std::filesystem::path& temp) { return static_cast<bool>(std::ofstream(temp) << "new"); });
    EXPECT_EQ(Read_File_Bytes(p), "new");
}

TEST(Text_File, PatternsMatchInAnyCase) {
    EXPECT_TRUE(Matches_Pattern("QIMdata.TXT", "QIM*.txt"));
    EXPECT_TRUE(Matches_Pattern("a.qim", "*.QIM"));
    EXPECT_FALSE(Matches_Pattern("a.qim.bak", "*.QIM"));
    EXPECT_EQ(File_Name_Part("C:\\data\\db.txt"), "db.txt");
    EXPECT_EQ(File_Name_Part("/data/db.txt"), "db.txt");
}
