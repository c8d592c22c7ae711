#include "model/database_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/text_file.h"
#include "database_fixture.h"

namespace fs = std::filesystem;

class Database_Choice : public Database_Test {
protected:
    fs::path start_dir = fs::current_path();
    std::string case_text = Read_File_Bytes(Test_Data("wall_on_slab.txt"));

    void SetUp() override {
        Database_Test::SetUp();
        settings.Program_Dir = (folder / "program").string() + "/";
        settings.Work_Dir = (folder / "work").string() + "/";
        fs::create_directories(settings.Program_Dir);
    }
    void TearDown() override {
        fs::current_path(start_dir);
        Database_Test::TearDown();
    }
};

TEST_F(Database_Choice, TheLastDefaultByNameIsOfferedAndAccepted) {
    fs::path program = folder / "program";
    folder.Write("program/QIMzeta.txt", case_text);
    folder.Write("program/qimAlpha.TXT", "-1\n");
    folder.Write("program/QIMbeta.txt", "-1\n");
    folder.Write("program/other.txt", "-1\n");
    fs::create_directories(program / "QIMzz.txt");  // a folder is no database
    // Names decide, in any case, whatever the dates.
    fs::last_write_time(program / "QIMzeta.txt", fs::file_time_type::clock::now() - std::chrono::hours(48));

    host.Answers = {Msg_Answer::Yes};
    Open_Material_Database();
    ASSERT_FALSE(host.Messages.empty());
    EXPECT_EQ(host.Messages[0].Text, "Default Database = " + settings.Program_Dir + "QIMzeta.txt. Is this correct ?");
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Question);
    EXPECT_EQ(database_settings.Material_Source_Path, settings.Program_Dir + "QIMzeta.txt");
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(program));
    EXPECT_EQ(database.Num_Materials, 2);
}

TEST_F(Database_Choice, DecliningAndCancellingReadsNothing) {
    folder.Write("program/QIMdefault.txt", case_text);
    database_settings.Material_File = database_settings.Material_Source_Path = "/before/old.txt";
    host.Answers = {Msg_Answer::No};
    Open_Material_Database();
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Initial_Dir, fs::path(settings.Work_Dir));
    EXPECT_EQ(host.File_Requests[0].Filter, "All Files (*.*)|*.*|Projekten(*.txt)|*.txt|");
    EXPECT_EQ(database.Num_Materials, 0);
    EXPECT_TRUE(captions.empty());
    // A cancel names the database that was in use, not the default never read.
    EXPECT_EQ(database_settings.Material_File, "/before/old.txt");
    EXPECT_EQ(database_settings.Material_Source_Path, "/before/old.txt");

    // No and a chosen file reads the choice.
    host.Clear();
    host.Answers = {Msg_Answer::No};
    fs::path chosen = folder.Write("work/mine.txt", case_text);
    host.File_Choices = {{true, chosen, 2}};
    Open_Material_Database();
    EXPECT_EQ(database.Num_Materials, 2);
    EXPECT_EQ(database_settings.Material_Source_Path, chosen.string());
}

TEST_F(Database_Choice, WithoutADefaultTheUserIsAskedAtOnce) {
    fs::path chosen = folder.Write("work/mine.txt", case_text);
    host.File_Choices = {{true, chosen, 2}};
    Open_Material_Database();
    ASSERT_FALSE(host.Messages.empty());
    EXPECT_EQ(host.Messages[0].Text, "Default Material Database cannot be opened, try another one ! ");
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Filter, "Alle Files (*.*)|*.*|Projekten(*.txt)|*.txt|");
    EXPECT_EQ(host.File_Requests[0].Filter_Index, 2);
    EXPECT_EQ(database_settings.Material_File, chosen.string());
    EXPECT_EQ(database.Num_Materials, 2);
}
