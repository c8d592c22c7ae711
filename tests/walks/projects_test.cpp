// Describing a project, leaving, saving and coming back to it, and a damaged
// file that must not replace the project at hand.
#include "design/forms/frmDesign.h"
#include "model/project.h"
#include "shell/forms/frmProj.h"
#include "walk_fixture.h"

namespace fs = std::filesystem;

namespace {
const std::string Closing_Question = "Warning ! Project not saved yet. Saving now ?";
}

class Project_Walk : public Walk {
protected:
    void Open_Case() {
        Choose_File(Case_Project(work));
        Click_Project_Menu(2);
        ASSERT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
        host.Clear();
    }
    /// The description from the toolbar; the first line retyped and OK pressed.
    void Describe(const QString& first_line) {
        Click_Toolbar1(3);
        frmProj* description = Loaded_Form<frmProj>();
        ASSERT_NE(description, nullptr);
        ASSERT_TRUE(description->isVisible());
        Type(description->Text1[0], first_line);
        QTest::mouseClick(description->Command1[0], Qt::LeftButton);
        EXPECT_EQ(Loaded_Form<frmProj>(), nullptr);
    }
    bool File_Holds(const fs::path& file, const std::string& text) {
        return Read_File_Bytes(file).find(text) != std::string::npos;
    }
};

TEST_F(Project_Walk, DescribeLeaveSaveAndComeBackFromTheRecentList) {
    Start_Program();
    Open_Case();
    fs::path file = work / "wall_on_slab.QIM";
    Describe("Pour 2, revised");
    EXPECT_EQ(project.Project_Description[1], "Pour 2, revised");

    // Cancel stays.
    host.Answers = {Msg_Answer::Cancel};
    Click_Project_Menu(6);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No_Cancel);
    EXPECT_FALSE(host.Ended);
    EXPECT_TRUE(main->isVisible());

    // No ends, and the file keeps what it held. The scripted host only records
    // an end, so the walk goes on in the same window.
    host.Clear();
    host.Answers = {Msg_Answer::No};
    Click_Toolbar1(2);  // "Quit"
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_TRUE(host.Ended);
    EXPECT_FALSE(File_Holds(file, "Pour 2, revised"));

    // Yes saves under the project's name, then ends.
    host.Clear();
    host.Answers = {Msg_Answer::Yes};
    main->close();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Closing_Question});
    EXPECT_TRUE(host.Ended);
    EXPECT_TRUE(File_Holds(file, "\"Pour 2, revised\""));

    // Save as puts the project on the recent list; New clears the design.
    host.Clear();
    Describe("Pour 3");
    fs::path pour = work / "Pour3.QIM";
    Choose_File(pour);
    Click_Project_Menu(4);
    ASSERT_TRUE(Project_Saved());
    ASSERT_TRUE(main->filelist[1]->isVisible());
    EXPECT_EQ(main->filelist[1]->text().toStdString(), pour.string());
    Click_Project_Menu(0);  // "All present data will be deleted": OK; the database: Yes
    ASSERT_EQ(project.Num_Macros, 0);
    EXPECT_EQ(project.Project_Description[1], "");

    host.Clear();
    Click_Menu(0, main->filelist[1]);  // the newest entry
    EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
    EXPECT_EQ(project.Project_File, pour.string());
    EXPECT_GT(project.Num_Macros, 0);
    EXPECT_EQ(project.Project_Description[1], "Pour 3");
    EXPECT_NE(Caption().toStdString().find(pour.string()), std::string::npos);
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
    Click_Toolbar1(3);
    EXPECT_EQ(Loaded_Form<frmProj>()->Text1[0]->text(), "Pour 3");
}

TEST_F(Project_Walk, ADamagedProjectLeavesTheOpenOneAndItsCaption) {
    Start_Program();
    Open_Case();
    main->mnuProject[3]->trigger();  // saved: Open asks nothing
    ASSERT_TRUE(Project_Saved());
    QString caption = Caption();
    int macros = project.Num_Macros;
    std::string text = Read_File_Bytes(work / "wall_on_slab.QIM");
    fs::path damaged = work.Write("damaged.QIM", text.substr(0, text.size() * 2 / 3));

    host.Clear();
    Choose_File(damaged);
    Click_Project_Menu(2);
    ASSERT_EQ(host.Texts().size(), 1u);
    EXPECT_EQ(host.Texts()[0].rfind("Error in data ! The project was not opened from " + damaged.string() + ": ", 0), 0u);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
    EXPECT_EQ(project.Num_Macros, macros);
    EXPECT_TRUE(Loaded_Form<frmDesign>()->isVisible());
    EXPECT_TRUE(main->Toolbar1->Button_Visible(5));
}
