#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include "main_window_fixture.h"
#include "shell/forms/HTMLHelp.h"
#include "ui/controls.h"

namespace {
void Close_Viewer() {
    if (frmManual* viewer = Help_Object().Viewer()) {
        viewer->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
}  // namespace

TEST_F(Main_Window_Test, HelpWithoutTheManualWarnsWithItsFullPath) {
    Start();
    Close_Viewer();
    host.Clear();
    main->mnutop[4]->trigger();
    ASSERT_EQ(host.Messages.size(), 1u);
    std::string manual = (program / "manual.html").string();
    EXPECT_EQ(host.Messages[0].Text, "The file " + manual +
                                         " does not exist.\nPlease make sure the correct path and file name have "
                                         "been specified.");
    EXPECT_EQ(host.Messages[0].Title, "HTML Help Class");
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(Help_Object().Viewer(), nullptr);
}

TEST_F(Main_Window_Test, HelpShowsTheManualAndASecondHelpRaisesTheSameWindow) {
    program.Write("manual.html", "<html><head><title>Manual</title></head><body><h1>Getting started</h1></body>");
    Start();
    Close_Viewer();
    host.Clear();
    main->mnutop[4]->trigger();
    frmManual* viewer = Help_Object().Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_NE(viewer->Browser->toPlainText().indexOf("Getting started"), -1);
    EXPECT_TRUE(host.Messages.empty());

    viewer->Browser->clear();
    main->mnutop[4]->trigger();
    EXPECT_EQ(Help_Object().Viewer(), viewer);
    EXPECT_NE(viewer->Browser->toPlainText().indexOf("Getting started"), -1);  // the file again
    Close_Viewer();
}

TEST_F(Main_Window_Test, TheManualOpenedFromAModalDialogTakesClicksOverIt) {
    program.Write("manual.html", "<html><body><h1>Practical values</h1></body>");
    Start();
    Close_Viewer();
    QDialog dialog(main.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::processEvents();
    Open_Manual();  // as a dialog's help button does
    frmManual* viewer = Help_Object().Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // A click through the window system, which a modal dialog would hold back from a window not its own.
    QSignalSpy clicked(viewer->Command3, &QPushButton::clicked);
    QPoint at = viewer->Command3->mapTo(viewer, viewer->Command3->rect().center());
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked.count(), 1);
    dialog.close();
    Close_Viewer();
    // Opened again without the dialog, it is a window of its own.
    Open_Manual();
    ASSERT_NE(Help_Object().Viewer(), nullptr);
    EXPECT_EQ(Help_Object().Viewer()->parentWidget(), nullptr);
    Close_Viewer();
}

TEST_F(Main_Window_Test, AboutNamesTheProgramAndItsVersion) {
    Start();
    host.Clear();
    main->mnutop[5]->trigger();
    ASSERT_EQ(host.Messages.size(), 1u);
    const Shown_Message& about = host.Messages[0];
    EXPECT_EQ(about.Title, "TAVO_VUX_KELMORIN version 8.6.2");
    EXPECT_EQ(about.Icon, Msg_Icon::None);
    EXPECT_EQ(about.Text.rfind("TAVO_VUX_KELMORIN Version 8.6.2 has been developed by\n", 0), 0u);
    EXPECT_EQ(std::count(about.Text.begin(), about.Text.end(), '\n'), 6);
}
