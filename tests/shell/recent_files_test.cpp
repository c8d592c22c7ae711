#include <gtest/gtest.h>

#include <set>

#include "shell/recent_files.h"
#include "support/test_folder.h"

namespace {

Recent_Files Places(std::vector<std::string> names) {
    Recent_Files list(Num_Recent_Files);
    for (std::size_t i = 0; i < names.size(); ++i) list[static_cast<int>(i) + 1] = names[i];
    return list;
}

std::vector<std::string> Names(const Recent_Files& list) {
    std::vector<std::string> names;
    for (const std::string& name : list) names.push_back(name);
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

/// Files that exist: the given names.
auto Existing(std::set<std::string> names) {
    return [names](const std::string& path) { return names.count(path) > 0; };
}

}  // namespace

TEST(Recent_Files, ASavedProjectGoesOnTopAndTheTenthFallsOut) {
    std::set<std::string> files = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "new"};
    Recent_Files list = Update_Recent_Files(Places({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "new",
                                            Existing(files));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"new", "1", "2", "3", "4", "5", "6", "7", "8"}));

    // A project already listed moves to the top, once; the push has dropped the last place.
    list = Update_Recent_Files(list, "5", Existing(files));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"5", "new", "1", "2", "3", "4", "6", "7"}));
}

TEST(Recent_Files, PathsKeepTheirCaseAndLoseOnlyBlanks) {
    std::set<std::string> files = {"/data/Dam/Pour1.QIM", "/data/dam/pour1.qim"};
    Recent_Files list = Update_Recent_Files(Places({"/data/dam/pour1.qim"}), "  /data/Dam/Pour1.QIM ",
                                            Existing(files));
    // Two names that differ in case are two files.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/data/Dam/Pour1.QIM", "/data/dam/pour1.qim"}));
}

TEST(Recent_Files, MissingFilesVanishAndOneRefreshClosesGapsOnlyPartly) {
    std::set<std::string> files = {"a", "b"};
    // A name whose file does not exist is not inserted; entries whose file is gone become gaps.
    Recent_Files list = Update_Recent_Files(Places({"a", "gone", "gone too", "b"}), "never saved", Existing(files));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "", "b"}));
    list = Update_Recent_Files(list, "", Existing(files));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
}

TEST(Recent_Files, AnEmptyStoreGivesAnEmptyList) {
    EXPECT_TRUE(Names(Update_Recent_Files(Recent_Files(Num_Recent_Files), "", fileexist)).empty());
}

TEST(Recent_Files, FileexistTestsTheExactPath) {
    Test_Folder folder;
    std::string file = folder.Write("Pour1.QIM", "109").string();
    EXPECT_TRUE(fileexist(file));
    EXPECT_FALSE(fileexist((folder / "pour1.qim").string()));
    EXPECT_FALSE(fileexist((folder / "*.QIM").string()));
    EXPECT_FALSE(fileexist(folder.Path().string()));  // a folder is no file
    EXPECT_FALSE(fileexist(""));
}
