#include "design/forms/frmDesign.h"
#include "main_window_fixture.h"
#include "model/database.h"
#include "model/settings.h"
#include "shell/forms/frmProj.h"
#include "ui/app_settings.h"

namespace fs = std::filesystem;

namespace {
const std::string Title = "TAVO_VUX_KELMORIN version 8.6.2";
const std::string Closing_Question = "Warning ! Project not saved yet. Saving now ?";

std::string Stored_Recent(int place) { return Get_Setting("QIM", "Recent File List", "File" + std::to_string(place)); }

int Count(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}
}  // namespace

class Project_Menu_Test : public Main_Window_Test {
protected:
    /// Opens a project through the menu's dialog; the start-up is done.
    void Open(const fs::path& file) {
        Choose_File(file);
        main->mnuProject[2]->trigger();
    }
    void Open_Case() {
        Open(Case_Project(work));
        ASSERT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
        host.Clear();
    }
};

TEST_F(Project_Menu_Test, OpenReadsTheProjectAndShowsItInTheCaption) {
    Start();
    fs::path file = Case_Project(work);
    host.Clear();
    Open(file);
    ASSERT_EQ(host.File_Requests.size(), 1u);
    const File_Dialog_Request& dialog = host.File_Requests[0];
    EXPECT_EQ(dialog.Title, "Select project");
    EXPECT_EQ(dialog.Filter, "Alle Files (*.*)|*.*|Projekten(*.QIM)|*.QIM|");
    EXPECT_EQ(dialog.Filter_Index, 2);
    EXPECT_FALSE(dialog.Save);
    EXPECT_EQ(dialog.Initial_Dir, fs::path(Folder_Text(program.Path())));

    EXPECT_EQ(Caption().toStdString(), Title + " - " + file.string() + " - wall_on_slab.txt");
    EXPECT_GT(project.Num_Macros, 0);
    EXPECT_TRUE(Project_Saved());  // a file of the current version: nothing differs from it
    // The case names result files that are not there: the design panel opens after the message.
    EXPECT_EQ(Count(host.Texts(), "Results (RUN.RES) not available"), 1);
    EXPECT_TRUE(main->Toolbar1->Pressed(4));
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));
    EXPECT_TRUE(main->Toolbar1->Button_Visible(5));  // macros exist
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
    // Open leaves the recent list alone.
    EXPECT_FALSE(main->filelist[1]->isVisible());
}

TEST_F(Project_Menu_Test, ADamagedProjectKeepsTheProjectThatWasOpen) {
    Start();
    Open_Case();
    QString caption = Caption();
    int macros = project.Num_Macros;
    std::string text = Read_File_Bytes(work / "wall_on_slab.QIM");
    project.Project_Description[1] = "edited";
    fs::path damaged = work.Write("damaged.QIM", text.substr(0, text.size() / 2));

    host.Answers = {Msg_Answer::No};  // not saving first
    Open(damaged);
    ASSERT_EQ(host.Texts().size(), 2u);
    EXPECT_EQ(host.Texts()[0], Closing_Question);
    EXPECT_EQ(host.Texts()[1].rfind("Error in data ! The project was not opened from " + damaged.string() + ": ", 0), 0u);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
    EXPECT_EQ(project.Num_Macros, macros);
}

TEST_F(Project_Menu_Test, AProjectWhoseDatabaseIsGoneKeepsNoOtherDatabaseNamedOrRead) {
    Start();
    Open_Case();
    ASSERT_GT(database.Num_Materials, 0);
    fs::create_directories(work / "moved");
    fs::copy_file(work / "wall_on_slab.QIM", work / "moved" / "wall_on_slab.QIM");

    // No browsing, and the design kept rather than a new project.
    host.Answers = {Msg_Answer::No, Msg_Answer::Cancel};
    Open(work / "moved" / "wall_on_slab.QIM");
    std::vector<std::string> texts = host.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1], "All present data will be deleted");
    EXPECT_EQ(project.Project_File, (work / "moved" / "wall_on_slab.QIM").string());
    // The materials of the database read before are not this project's.
    EXPECT_EQ(database.Num_Materials, 0);
    EXPECT_EQ(Caption().toStdString(),
              Title + " - " + (work / "moved" / "wall_on_slab.QIM").string() + "  (No material database connected.)");
}

TEST_F(Project_Menu_Test, SaveAsPutsTheNameOnTopOfTheListAndSaveRewritesItUnchanged) {
    Start();
    Open_Case();
    fs::create_directory(work / "Dam");
    fs::path pour = work / "Dam" / "Pour1.QIM";
    Choose_File(pour);
    main->mnuProject[4]->trigger();
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Title, "Store data");
    EXPECT_TRUE(host.File_Requests[0].Save);
    EXPECT_TRUE(host.File_Requests[0].Overwrite_Prompt);
    EXPECT_TRUE(Project_Saved());
    EXPECT_TRUE(fs::is_regular_file(pour));
    EXPECT_EQ(project.Project_File, pour.string());
    EXPECT_EQ(Stored_Recent(1), pour.string());
    EXPECT_TRUE(main->filelist[0]->isVisible());
    EXPECT_EQ(main->filelist[1]->data().toString().toStdString(), pour.string());

    // Save under the name in force: no dialog, the same file, the list as it was.
    fs::remove(pour);
    main->mnuProject[3]->trigger();
    EXPECT_EQ(host.File_Requests.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(pour));
    EXPECT_EQ(main->filelist[1]->data().toString().toStdString(), pour.string());
    EXPECT_FALSE(main->filelist[2]->isVisible());

    // Save as cancelled changes nothing.
    main->mnuProject[4]->trigger();
    EXPECT_TRUE(Project_Saved());
}

TEST_F(Project_Menu_Test, ARecentEntryOpensItsProjectInItsFolder) {
    Start();
    Open_Case();
    fs::path saved = work / "second.QIM";
    Choose_File(saved);
    main->mnuProject[4]->trigger();
    ASSERT_TRUE(Project_Saved());
    main->mnuProject[0]->trigger();  // New: the default database again
    ASSERT_EQ(project.Num_Macros, 0);
    host.Clear();

    main->filelist[1]->trigger();
    EXPECT_EQ(project.Project_File, saved.string());
    EXPECT_GT(project.Num_Macros, 0);
    EXPECT_EQ(settings.Work_Dir, Folder_Text(work.Path()));
    EXPECT_EQ(Caption().toStdString(), Title + " - " + saved.string() + " - wall_on_slab.txt");
    // What the list showed stays.
    EXPECT_EQ(Stored_Recent(1), saved.string());

    // An entry whose file has gone says so, asks nothing of the unsaved project, keeps it and leaves the list.
    fs::rename(saved, work / "moved.QIM");
    project.Project_Description[1] = "edited";
    QString caption = Caption();
    host.Clear();
    main->filelist[1]->trigger();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"File cannot be opened !"});
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(project.Project_Description[1], "edited");
    EXPECT_FALSE(main->filelist[1]->isVisible());
    EXPECT_EQ(Stored_Recent(1), "");
}

TEST_F(Project_Menu_Test, NewAsksBeforeDeletingADesign) {
    Start();
    host.Clear();
    main->mnuProject[0]->trigger();  // nothing to delete: no question, the database again
    EXPECT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("Default Database = "), std::string::npos);

    Open_Case();
    host.Answers = {Msg_Answer::Cancel};
    main->mnuProject[0]->trigger();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"All present data will be deleted"});
    EXPECT_GT(project.Num_Macros, 0);

    host.Clear();
    database.Saved_Color_Count = 1;  // as a project with its own colours leaves it
    database.Saved_Material_Colors = Numbered<Color>({Rgb(1, 2, 3)});
    main->mnuProject[0]->trigger();
    EXPECT_EQ(project.Num_Design_Nodes, 0);
    EXPECT_EQ(project.Project_File, "");
    EXPECT_FALSE(main->Toolbar1->Button_Visible(5));
    EXPECT_EQ(database.Saved_Color_Count, 0);  // the colours went with the project

    // The design picture is fitted to the new grid at once.
    frmDesign* design = Loaded_Form<frmDesign>();
    double scale = view.View_Scale_X, x0 = view.View_X0;
    design->Fit();
    EXPECT_DOUBLE_EQ(view.View_Scale_X, scale);
    EXPECT_DOUBLE_EQ(view.View_X0, x0);
}

TEST_F(Project_Menu_Test, ASaveThatFailsAfterCopyingTheDatabaseKeepsTheDatabaseAndCaptionItHad) {
    Start();
    const std::string started = Caption().toStdString();
    const std::string database_file = database_settings.Material_File;
    // The database lies in the program folder: it is copied beside the project, whose write then fails.
    fs::create_directory(work / "taken.QIM");
    Choose_File(work / "taken.QIM");
    main->mnuProject[4]->trigger();
    EXPECT_EQ(project.Project_File, "");
    EXPECT_EQ(database_settings.Material_File, database_file);
    EXPECT_EQ(database_settings.Material_Source_Path, database_file);
    EXPECT_EQ(Caption().toStdString(), started);
}

TEST_F(Project_Menu_Test, ANewProjectAfterResultsAsksNothingOfThemAndItsCaptionNamesNoProject) {
    Start();
    Open_Case();
    main->Toolbar1->Set_Button_Visible(8, true);  // as a finished run leaves it
    host.Clear();
    host.Answers = {Msg_Answer::OK, Msg_Answer::No};  // delete all; then the database: choose another
    host.File_Choices.push_back({false, {}, 0});        // and cancel that choice
    main->mnuProject[0]->trigger();
    EXPECT_EQ(host.Messages.size(), 2u) << host.Messages.back().Text;  // no question about the old results
    EXPECT_FALSE(main->Toolbar1->Button_Visible(8));
    EXPECT_TRUE(main->Toolbar1->Pressed(4));
    EXPECT_EQ(Caption().toStdString(), Title + " - " + database_settings.Material_File);
}

TEST_F(Project_Menu_Test, ANewProjectIsShownInSIUnitsAndTheUnitNoteSaysSo) {
    Start();
    std::string si_note = main->Text1->text().toStdString();
    settings.SI_Units = false;  // as the units dialog leaves it
    Announce(Units_Chosen{true});
    ASSERT_NE(main->Text1->text().toStdString(), si_note);
    int units_changed = 0;
    Subscription counting = Subscribe<Units_Changed>([&](const Units_Changed&) { ++units_changed; });

    main->mnuProject[0]->trigger();
    EXPECT_TRUE(settings.SI_Units);
    EXPECT_EQ(main->Text1->text().toStdString(), si_note);
    EXPECT_EQ(units_changed, 1);  // the open windows show S.I. too
}

TEST_F(Project_Menu_Test, SaveAsGivesANameWithoutExtensionTheProjectsOwn) {
    Start();
    Open_Case();
    Choose_File(work / "pour");
    main->mnuProject[4]->trigger();
    EXPECT_EQ(project.Project_File, (work / "pour.QIM").string());
    EXPECT_TRUE(fs::is_regular_file(work / "pour.QIM"));
    EXPECT_FALSE(fs::exists(work / "pour"));
}

TEST_F(Project_Menu_Test, SaveAsNamesTheNewFileInCaptionAndListOnlyOnceItIsWritten) {
    Start();
    Open_Case();
    const QString caption = Caption();
    const std::string opened = project.Project_File;
    // A folder of that name cannot be replaced: nothing names the new file.
    fs::create_directory(work / "taken.QIM");
    Choose_File(work / "taken.QIM");
    main->mnuProject[4]->trigger();
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_TRUE(host.Messages[0].Text.starts_with("Error in data ! The project was not saved to ")) << host.Messages[0].Text;
    EXPECT_EQ(project.Project_File, opened);
    EXPECT_EQ(Caption(), caption);
    EXPECT_NE(main->filelist[1]->data().toString().toStdString(), (work / "taken.QIM").string());

    host.Clear();
    Choose_File(work / "copy.QIM");
    main->mnuProject[4]->trigger();
    EXPECT_TRUE(host.Messages.empty()) << host.Messages[0].Text;
    EXPECT_TRUE(Caption().contains(QString::fromStdString((work / "copy.QIM").string())));
    EXPECT_EQ(main->filelist[1]->data().toString().toStdString(), (work / "copy.QIM").string());
}

TEST_F(Project_Menu_Test, SavingAProjectOpenedThroughALinkRewritesTheLinkedFile) {
    Start();
    fs::path real = Case_Project(work);
    fs::path link = work / "link.QIM";
    fs::create_symlink(real, link);
    Open(link);
    host.Clear();
    project.Project_Description[1] = "edited";
    main->mnuProject[3]->trigger();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Read_File_Bytes(real).find("edited"), std::string::npos);
}

TEST_F(Project_Menu_Test, OpenOverAnUnsavedDesignAsksTheClosingQuestionFirst) {
    Start();
    Open_Case();
    main->mnuProject[2]->trigger();  // just opened: nothing to ask, and no file chosen
    EXPECT_TRUE(host.Messages.empty());
    host.Clear();
    project.Project_Description[1] = "edited";
    // Cancel ends the command before its dialog.
    host.Answers = {Msg_Answer::Cancel};
    main->mnuProject[2]->trigger();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No_Cancel);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Question);
    EXPECT_TRUE(host.File_Requests.empty());

    // Yes saves first, then opens.
    host.Clear();
    host.Answers = {Msg_Answer::Yes};
    Open(Case_Project(work, "other.QIM"));
    EXPECT_EQ(host.File_Requests.size(), 1u);  // the project had a name: saved without a dialog
    EXPECT_EQ(project.Project_File, (work / "other.QIM").string());
}

TEST_F(Project_Menu_Test, LeavingAsksWhileTheProjectIsUnsaved) {
    Start();
    Open_Case();
    // Just opened from a file of this version: leaving asks nothing.
    main->close();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Ended);

    host.Clear();
    project.Project_Description[1] = "edited";

    host.Answers = {Msg_Answer::Cancel};
    main->close();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_EQ(host.Messages[0].Title, Title);
    EXPECT_FALSE(host.Ended);

    // Yes with a save that fails stays, unsaved.
    host.Clear();
    fs::path folder_as_file = work / "taken";
    fs::create_directory(folder_as_file);
    project.Project_File = folder_as_file.string();
    host.Answers = {Msg_Answer::Yes};
    main->close();
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{Closing_Question,
                                                      "Error in data ! The project was not saved to " +
                                                          folder_as_file.string() + ": cannot replace " +
                                                          folder_as_file.string() + ": it is not a regular file."}));
    EXPECT_FALSE(host.Ended);
    EXPECT_FALSE(Project_Saved());

    // Yes with a good save ends.
    host.Clear();
    project.Project_File = (work / "kept.QIM").string();
    host.Answers = {Msg_Answer::Yes};
    main->close();
    EXPECT_TRUE(fs::is_regular_file(work / "kept.QIM"));
    EXPECT_TRUE(host.Ended);
}

TEST_F(Project_Menu_Test, LeavingWithoutSavingOrAfterASaveEndsAtOnce) {
    Start();
    host.Clear();
    host.Answers = {Msg_Answer::No};
    // Through the event loop, which ends the program.
    QMetaObject::invokeMethod(main->mnuProject[6], &QAction::trigger, Qt::QueuedConnection);
    QApplication::processEvents();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_TRUE(host.Ended);

    host.Clear();
    Remember_Stored_Project();
    QTest::mouseClick(main->Toolbar1->Button_Widget(2), Qt::LeftButton);  // "Quit"
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Ended);
}

TEST_F(Project_Menu_Test, AnEditAfterASaveMakesLeavingAskAgain) {
    Start();
    Open_Case();
    main->mnuProject[3]->trigger();
    ASSERT_TRUE(Project_Saved());
    Click_Toolbar1(3);
    auto* dialog = Loaded_Form<frmProj>();
    ASSERT_NE(dialog, nullptr);
    dialog->Text1[0]->setText("Pour 2, revised");
    QTest::mouseClick(dialog->Command1[0], Qt::LeftButton);

    host.Answers = {Msg_Answer::Cancel};
    main->close();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
}
