#include "main_window_fixture.h"
#include "model/settings.h"
#include "shell/forms/frmProj.h"

namespace {
QColor Text_Colour(QWidget* box) { return box->palette().color(QPalette::Text); }
}  // namespace

class Description_Test : public Main_Window_Test {
protected:
    frmProj& Open_Dialog() {
        Click_Toolbar1(3);
        frmProj* dialog = Loaded_Form<frmProj>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
};

TEST_F(Description_Test, EnterConfirmsABoxAndMovesOnWithoutStoring) {
    Start();
    project.Project_Description[2] = "Wall on slab";
    frmProj& dialog = Open_Dialog();
    EXPECT_TRUE(main->Toolbar1->Pressed(3));
    EXPECT_EQ(dialog.Text1[1]->text(), "Wall on slab");
    EXPECT_EQ(Text_Colour(dialog.Text1[1]), To_QColor(settings.Color_Accepted));

    dialog.Text1[0]->setFocus();
    QTest::keyClicks(dialog.Text1[0], "Pour 3");
    EXPECT_EQ(Text_Colour(dialog.Text1[0]), To_QColor(settings.Color_Pending));
    QTest::keyClick(dialog.Text1[0], Qt::Key_Return);
    EXPECT_EQ(Text_Colour(dialog.Text1[0]), To_QColor(settings.Color_Accepted));
    EXPECT_EQ(dialog.focusWidget(), dialog.Text1[1]);
    EXPECT_EQ(project.Project_Description[1], "");  // Enter does not store

    dialog.Text1[3]->setFocus();
    QTest::keyClick(dialog.Text1[3], Qt::Key_Enter);
    EXPECT_EQ(dialog.focusWidget(), dialog.Command1[0]);  // on "OK", not pressing it
    EXPECT_EQ(Loaded_Form<frmProj>(), &dialog);
}

TEST_F(Description_Test, OkStoresTheBoxesAsTheyStandAndCancelAfterApplyKeepsTheStore) {
    Start();
    Remember_Stored_Project();
    frmProj& dialog = Open_Dialog();
    QTest::keyClicks(dialog.Text1[0], "Applied");
    QTest::mouseClick(dialog.Command1[1], Qt::LeftButton);
    EXPECT_EQ(project.Project_Description[1], "Applied");
    EXPECT_FALSE(Project_Saved());  // the description is part of the project

    dialog.Text1[2]->setText("not stored");
    QTest::mouseClick(dialog.Command1[2], Qt::LeftButton);
    EXPECT_EQ(project.Project_Description[3], "");
    EXPECT_EQ(project.Project_Description[1], "Applied");
    QApplication::processEvents();
    EXPECT_EQ(Loaded_Form<frmProj>(), nullptr);
    EXPECT_FALSE(main->Toolbar1->Pressed(3));

    frmProj& again = Open_Dialog();
    again.Text1[3]->setText("typed, no Enter");
    QTest::mouseClick(again.Command1[0], Qt::LeftButton);
    EXPECT_EQ(project.Project_Description[4], "typed, no Enter");
    EXPECT_EQ(Loaded_Form<frmProj>(), nullptr);
}

TEST_F(Description_Test, ANewProjectRefillsTheOpenDialog) {
    Start();
    project.Project_Description[1] = "Old project";
    frmProj& dialog = Open_Dialog();
    EXPECT_EQ(dialog.Text1[0]->text(), "Old project");
    main->mnuProject[0]->trigger();
    EXPECT_EQ(dialog.Text1[0]->text(), "");
    QTest::mouseClick(dialog.Command1[0], Qt::LeftButton);
    EXPECT_EQ(project.Project_Description[1], "");
}
