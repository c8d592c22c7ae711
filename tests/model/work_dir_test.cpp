#include <gtest/gtest.h>

#include "base/text_file.h"
#include "model/settings.h"
#include "model/work_dir.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {
class Work_Dir_Test : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "program");
        settings.Program_Dir = Folder_Text(folder / "program");
    }
    void TearDown() override {
        fs::current_path(previous_);
        settings = Settings_State{};
    }
    std::string Stored() const { return Read_File_Bytes(folder / "program" / Work_Dir_File); }

    Test_Folder folder;

private:
    fs::path previous_ = fs::current_path();
};
}  // namespace

TEST_F(Work_Dir_Test, AFolderWithCommasAndBlanksSurvivesARestart) {
    fs::path chosen = folder / "my work, 2nd";
    fs::create_directories(chosen);
    settings.Work_Dir = Folder_Text(chosen);
    Write_Work_Dir();
    EXPECT_EQ(Stored(), "\"" + Folder_Text(chosen) + "\"\r\n");
    EXPECT_EQ(fs::current_path(), chosen);

    settings.Work_Dir.clear();
    Read_Work_Dir();
    EXPECT_EQ(settings.Work_Dir, Folder_Text(chosen));
    EXPECT_EQ(fs::current_path(), chosen);
}

TEST_F(Work_Dir_Test, AnUnusableFileFallsBackToTheProgramFolder) {
    std::string long_line(5000, 'a');
    for (const std::string& text : std::vector<std::string>{"", "\"" + (folder / "gone").string() + "\"\r\n", "\"" + (folder / "program").string(),
                             long_line, "\"\"\r\n"}) {
        if (text.empty()) fs::remove(folder / "program" / Work_Dir_File);
        else folder.Write("program/" + std::string(Work_Dir_File), text);
        settings.Work_Dir = "elsewhere";
        Read_Work_Dir();
        EXPECT_EQ(settings.Work_Dir, settings.Program_Dir) << text.substr(0, 60);
        EXPECT_EQ(fs::current_path(), folder / "program");
        EXPECT_FALSE(fs::exists(folder / "gone"));
    }
}

TEST_F(Work_Dir_Test, AFailedStoreKeepsTheChosenFolder) {
    settings.Program_Dir = Folder_Text(folder / "no such program folder");
    settings.Work_Dir = Folder_Text(folder.Path());
    Write_Work_Dir();
    EXPECT_EQ(settings.Work_Dir, Folder_Text(folder.Path()));
    EXPECT_EQ(fs::current_path(), folder.Path());
}
