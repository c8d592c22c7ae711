#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <sys/stat.h>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "compute/result_files.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "shell/project_io.h"
#include "support/recorded_changes.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Project_Io : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Program();
        database = Material_Database{};
        database_settings = Database_Settings{};
        fs::copy_file(Test_Data("wall_on_slab.QIM"), folder / "wall_on_slab.QIM");
        fs::copy_file(Test_Data("wall_on_slab.txt"), folder / "wall_on_slab.txt");
    }
    void TearDown() override { fs::current_path(previous_); }

    /// The case project, opened without a message.
    void Open_Case() {
        ASSERT_TRUE(Read_Project(folder / "wall_on_slab.QIM"));
        ASSERT_EQ(host.Messages.size(), 0u) << host.Messages[0].Text;
    }
    void Save_As(const fs::path& file) {
        project.Project_File = file.string();
        Save_Project();
    }
    std::string Bytes(const fs::path& file) const { return Read_File_Bytes(file); }

    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;

private:
    fs::path previous_ = fs::current_path();
};

}  // namespace

TEST_F(Project_Io, TheCaseProjectOpensAndSavesFieldForField) {
    Open_Case();
    EXPECT_EQ(database.Num_Materials, 2);
    EXPECT_EQ(database_settings.Material_File, "wall_on_slab.txt");  // the bare name, as the file keeps it
    EXPECT_EQ(database_settings.Material_Source_Path, folder / "wall_on_slab.txt");
    EXPECT_EQ(project.Project_File, (folder / "wall_on_slab.QIM").string());
    EXPECT_TRUE(Project_Saved());
    const Project_State opened = project;
    const View_State opened_view = view;

    Save_As(folder / "again.QIM");
    EXPECT_TRUE(Project_Saved());
    EXPECT_TRUE(host.Messages.empty());  // the database lies beside it already
    EXPECT_EQ(Bytes(folder / "again.QIM").substr(0, 25), "109\r\n\"wall_on_slab.txt\"\r\n");

    ASSERT_TRUE(Read_Project(folder / "again.QIM"));
    project.Project_File = opened.Project_File;
    EXPECT_TRUE(project == opened);
    EXPECT_TRUE(view == opened_view);
    EXPECT_EQ(database.Saved_Color_Count, 2);
}

TEST_F(Project_Io, ANewProjectSavedAtOnceHoldsTheDefaults) {
    database_settings.Material_File = database_settings.Material_Source_Path = folder / "wall_on_slab.txt";
    Save_As(folder / "new.QIM");
    EXPECT_TRUE(Project_Saved());
    EXPECT_EQ(project.Project_Version, 109);
    const std::string head = "109\r\n\"wall_on_slab.txt\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n#TRUE#\r\n";
    EXPECT_EQ(Bytes(folder / "new.QIM").substr(0, head.size()), head);
}

TEST_F(Project_Io, ADatabaseElsewhereIsCopiedBesideTheProjectOnce) {
    Open_Case();
    fs::create_directories(folder / "some" / "folder");
    fs::path target = folder / "some" / "folder" / "a.QIM";
    fs::path copy = folder / "some" / "folder" / "a.txt";
    Save_As(target);
    ASSERT_EQ(host.Texts(), std::vector<std::string>{"Material Database File is saved as:  " + copy.string()});
    EXPECT_EQ(Bytes(copy), Bytes(folder / "wall_on_slab.txt"));
    EXPECT_EQ(Bytes(target).substr(0, 14), "109\r\n\"a.txt\"\r\n");
    EXPECT_EQ(database_settings.Material_Source_Path, copy);
    EXPECT_EQ(database_settings.Material_File, "a.txt");

    Save_As(target);
    EXPECT_EQ(host.Messages.size(), 1u);  // the copy is the database in use now
    fs::remove(folder / "wall_on_slab.txt");
    ASSERT_TRUE(Read_Project(target));
    EXPECT_EQ(database.Num_Materials, 2);
    EXPECT_EQ(database_settings.Material_File, "a.txt");
    EXPECT_EQ(database_settings.Material_Source_Path, copy);
}

TEST_F(Project_Io, AFailedCopyStoresTheFullPathAndOpeningLooksBesideTheProject) {
    Open_Case();
    fs::create_directories(folder / "other" / "b.txt");  // a folder where the copy should go
    fs::path target = folder / "other" / "b.QIM";
    Save_As(target);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(host.Messages[0].Text.rfind("With making a copy of file (", 0), 0u);
    EXPECT_TRUE(Project_Saved());
    EXPECT_NE(Bytes(target).find("\"" + (folder / "wall_on_slab.txt").string() + "\""), std::string::npos);

    host.Clear();
    host.Answers = {Msg_Answer::No};  // no browsing for the database
    Recorded<Database_Missing> made_new;
    ASSERT_TRUE(Read_Project(target));
    EXPECT_EQ(database_settings.Material_Source_Path, folder / "other" / "wall_on_slab.txt");
    EXPECT_EQ(host.Texts().at(0), "Material Database (wall_on_slab.txt) could not be opened. Do you want to browse for this file ?");
    EXPECT_EQ(made_new.Count(), 1);
}

TEST_F(Project_Io, AProjectSavedWhileItsDatabaseIsMissingKeepsItsMaterialColours) {
    Open_Case();
    database.Material_Colors[1] = Rgb(1, 2, 3);
    database.Material_Colors[2] = Rgb(4, 5, 6);
    fs::create_directories(folder / "moved");
    Save_As(folder / "moved" / "wall_on_slab.QIM");
    fs::remove(folder / "moved" / "wall_on_slab.txt");
    const std::string stored = Bytes(folder / "moved" / "wall_on_slab.QIM");

    host.Clear();
    host.Answers = {Msg_Answer::No};  // no browsing for the database
    Recorded<Database_Missing> made_new;  // and the design kept
    ASSERT_TRUE(Read_Project(folder / "moved" / "wall_on_slab.QIM"));
    ASSERT_EQ(database.Num_Materials, 0);
    Save_Project();
    EXPECT_EQ(Bytes(folder / "moved" / "wall_on_slab.QIM"), stored);
}

TEST_F(Project_Io, AFailedSaveLeavesTheOldFileAsItWas) {
    Open_Case();
    fs::path target = folder / "wall_on_slab.QIM";
    const std::string old_bytes = Bytes(target);
    struct Case {
        const char* what;
        void (*damage)();
        const char* cause;
    } cases[] = {
        {"a coordinate that is no number", [] { project.Design_Node_X[100] = std::nan(""); },
         "a double that is not a number"},
        {"a corner beyond a 2-byte field", [] { project.Elements[128].Corner[3] = 40000; },
         "value 40000 does not fit a 2-byte field"},
        {"more design nodes than the file can number", [] {
             project.Num_Design_Nodes = 40000;
             project.Design_Node_X.Resize(40000);
             project.Design_Node_Y.Resize(40000);
         }, "the project has 40000 design nodes, and a project file numbers at most 32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open_Case();
        c.damage();
        Save_As(target);
        EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error in data ! The project was not saved to " +
                                                         target.string() + ": " + c.cause + "."});
        EXPECT_FALSE(Project_Saved());
        EXPECT_EQ(Bytes(target), old_bytes);
        host.Clear();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);  // nothing left over
}

TEST_F(Project_Io, AFileThatMayNotBeWrittenIsReplacedOnlyOnTheUsersWord) {
    Open_Case();
    fs::path target = folder / "wall_on_slab.QIM";
    const std::string old_bytes = Bytes(target);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    project.Project_Description[1] = "edited";
    const std::string question = "The file " + target.string() + " may not be written. Replace it all the same ?";
    host.Answers = {Msg_Answer::No};
    EXPECT_FALSE(Save_Project());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(Bytes(target), old_bytes);
    EXPECT_FALSE(Project_Saved());
    host.Clear();
    host.Answers = {Msg_Answer::Yes};
    EXPECT_TRUE(Save_Project());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{question});
    EXPECT_NE(Bytes(target).find("edited"), std::string::npos);
    EXPECT_TRUE(Project_Saved());
}

TEST_F(Project_Io, ASaveIntoAFolderThatIsNotThereCopiesNothingAndSaysWhy) {
    Open_Case();
    fs::path target = folder / "gone" / "a.QIM";
    Save_As(target);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error in data ! The project was not saved to " +
                                                     target.string() + ": the folder " +
                                                     (folder / "gone").string() + " does not exist."});
    EXPECT_EQ(database_settings.Material_File, "wall_on_slab.txt");
}

TEST_F(Project_Io, ASaveIntoAFolderThatTakesNoFilesCopiesNothingAndSaysWhy) {
    Open_Case();
    // The process table takes no files, whatever the user's rights.
    fs::path target = fs::path("/proc") / "a.QIM";
    Save_As(target);
    ASSERT_EQ(host.Texts().size(), 1u);  // no word of a database copy before the failure
    const std::string said = "Error in data ! The project was not saved to " + target.string() +
                             ": no file can be written in the folder /proc: ";
    EXPECT_EQ(host.Texts()[0].substr(0, said.size()), said);
    EXPECT_EQ(database_settings.Material_File, "wall_on_slab.txt");
}

TEST_F(Project_Io, AProjectWhoseResultsAreGoneStillSaves) {
    Open_Case();  // it names results that are not on disk
    ASSERT_FALSE(project.Output_File.empty());
    project.Num_Variants = 0;  // stored without variants
    project.Variant_Materials.Clear();
    Save_As(folder / "plain.QIM");
    ASSERT_TRUE(Read_Project(folder / "plain.QIM"));
    EXPECT_FALSE(Open_All_Result_Files(project));
    host.Clear();
    Save_As(folder / "again.QIM");
    EXPECT_EQ(host.Messages.size(), 0u);
    EXPECT_TRUE(Project_Saved());
    ASSERT_TRUE(Read_Project(folder / "again.QIM"));
}

TEST_F(Project_Io, ASaveNeverReplacesWhatIsNoRegularFile) {
    Open_Case();
    fs::path pipe = folder / "pipe.QIM";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    project.Project_File = pipe.string();
    EXPECT_FALSE(Save_Project());
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error in data ! The project was not saved to " + pipe.string() +
                                                     ": cannot replace " + pipe.string() +
                                                     ": it is not a regular file."});
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(Project_Io, AFileThatCannotBeReadLeavesThePreviousModel) {
    Open_Case();
    editor.Actual_Macro = 7;
    Save_As(folder / "wall_on_slab.QIM");
    ASSERT_TRUE(Project_Saved());
    const Project_State before = project;
    const View_State view_before = view;
    const std::string bytes = Bytes(folder / "wall_on_slab.QIM");
    folder.Write("cut.QIM", bytes.substr(0, bytes.size() / 2));
    folder.Write("junk.QIM", bytes.substr(0, 100) + "#TRUE#" + bytes.substr(100));
    folder.Write("letters.QIM", "109\r\n\"wall_on_slab.txt\"\r\n\"a\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n#TRUE#\r\n"
                                "#TRUE#\r\nabc\r\n");
    folder.Write("empty.QIM", "");
    std::string counted = bytes;
    counted.replace(counted.find("\r\n165\r\n"), 9, "\r\n30000\r\n");  // the design nodes, in line 29
    folder.Write("counted.QIM", counted);
    std::string comma = bytes;
    comma.replace(comma.find("\r\n0.9\r\n"), 7, "\r\n0,9\r\n");  // a border's Es, in line 2054
    folder.Write("comma.QIM", comma);
    folder.Write("database.QIM", Bytes(folder / "wall_on_slab.txt"));
    fs::create_directories(folder / "folder.QIM");
    // The message names the file and why, so that a cut copy is told from a file of another kind.
    const std::pair<const char*, const char*> cases[] = {
        {"cut.QIM", "end of file in line"},      {"junk.QIM", "in line"},
        {"letters.QIM", "not a number in line 9"}, {"empty.QIM", "end of file in line 1"},
        {"database.QIM", "not a number in line 1"},           {"folder.QIM", "it is not a regular file"},
        {"counted.QIM", "a count in line 29 beyond what the rest of the file can hold."},
        {"comma.QIM", "a number with a decimal comma in line 2054: \"0,9\"."},
        {"missing.QIM", "there is no such file"}};
    for (const auto& [name, cause] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Read_Project(folder / name));
        ASSERT_EQ(host.Texts().size(), 1u);
        const std::string text = host.Texts()[0];
        EXPECT_EQ(text.rfind("Error in data ! The project was not opened from " + (folder / name).string() + ": ", 0), 0u)
            << text;
        EXPECT_NE(text.find(cause), std::string::npos) << text;
        EXPECT_TRUE(project == before);
        EXPECT_TRUE(view == view_before);
        EXPECT_EQ(editor.Actual_Macro, 7);
        EXPECT_EQ(database.Num_Materials, 2);
        host.Clear();
    }
}

TEST_F(Project_Io, ALoadWithoutWindowsFailsAfterItsMessageWhenTheDatabaseCannotBeRead) {
    const std::string question =
        "Material Database (wall_on_slab.txt) could not be opened. Do you want to browse for this file ?";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"missing", {question}}, {"a folder", {question}}, {"empty", {"Syntax error in line 1", "Material DataBase is corrupted"}}};
    for (const auto& [what, texts] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(folder / "wall_on_slab.txt");
        if (std::string(what) == "a folder") fs::create_directory(folder / "wall_on_slab.txt");
        if (std::string(what) == "empty") folder.Write("wall_on_slab.txt", "");
        host.Clear();
        host.Answers = {Msg_Answer::No};  // no browsing
        EXPECT_FALSE(Load_Project(folder / "wall_on_slab.QIM"));
        EXPECT_EQ(host.Texts(), texts);
        EXPECT_EQ(database.Num_Materials, 0);
    }
}

TEST_F(Project_Io, OpeningTakesBareNamesNamesTheResultSetsAndEndsTheEditingState) {
    Open_Case();
    project.Output_File = "../../elsewhere/run.res";
    project.Num_Variants = 3;
    project.Variant_Materials = Numbered({1, 2, 1});
    project.Borders[1].Hygral_Active = 1;
    project.Borders[1].Hygral_Periods[1].Transfer = 0.125;
    editor.Actual_Macro = 999;  // names no macro
    Save_As(folder / "hostile.QIM");
    editor.Actual_Interface = 3;
    view.Zoom_Active = true;

    ASSERT_TRUE(Read_Project(folder / "hostile.QIM"));
    EXPECT_EQ(project.Output_File, "run.res");
    EXPECT_EQ(results.Result_File_Names, Numbered<std::string>({"RUN1.RES", "RUN2.RES", "RUN3.RES"}));
    std::set<int> file_numbers;
    for (const auto& set : results.Result_Files)
        for (int c = 1; c <= 16; ++c) file_numbers.insert(set[static_cast<std::size_t>(c)].File_No);
    EXPECT_EQ(file_numbers.size(), 48u);
    EXPECT_EQ(*file_numbers.begin(), 11);
    EXPECT_EQ(*file_numbers.rbegin(), 58);
    EXPECT_EQ(project.Num_Variants, 3);
    EXPECT_EQ(editor.Actual_Macro, 0);
    EXPECT_EQ(editor.Actual_Interface, 0);
    EXPECT_FALSE(view.Zoom_Active);
    // The mesh border on that line takes the design border's hygral periods again.
    int found = 0;
    for (const Border_Record& b : project.Mesh_Borders)
        if (b.Num_Hygral_Periods == 1 && b.Hygral_Periods[1].Transfer == 0.125) ++found;
    EXPECT_GE(found, 1);
}
