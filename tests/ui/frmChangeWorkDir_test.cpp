#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

#include "base/text_file.h"
#include "model/forms/frmChangeWorkDir.h"
#include "model/settings.h"
#include "model/work_dir.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {
struct Work_Dir_Dialog_Test : ::testing::Test {
    Test_Folder folder;
    fs::path previous = fs::current_path();
    Settings_State saved = settings;

    Work_Dir_Dialog_Test() {
        fs::create_directories(folder / "program");
        fs::create_directories(folder / "work" / "deeper");
        settings.Program_Dir = Folder_Text(folder / "program");
        settings.Work_Dir = Folder_Text(folder / "work");
    }
    ~Work_Dir_Dialog_Test() override {
        Unload_Form<frmChangeWorkDir>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fs::current_path(previous);
        settings = saved;
    }
    std::string Stored() const { return Read_File_Bytes(folder / "program" / Work_Dir_File); }
};
}  // namespace

TEST_F(Work_Dir_Dialog_Test, TheFolderCurrentOnExitBecomesTheWorkDirectory) {
    ChangeWorkDir();
    frmChangeWorkDir* form = Loaded_Form<frmChangeWorkDir>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Change Work Directory");
    EXPECT_EQ(form->Label1->text(), "Work Directory:");
    EXPECT_EQ(form->Command1->text(), "Exit");
    EXPECT_EQ(form->pos(), QPoint(Pixels(1000), Pixels(1000)));
    EXPECT_EQ(fs::current_path(), folder / "work");

    auto* model = static_cast<QFileSystemModel*>(form->Dir1->model());
    form->Dir1->setCurrentIndex(model->index(QString::fromStdString((folder / "work" / "deeper").string())));
    EXPECT_EQ(fs::current_path(), folder / "work" / "deeper");  // at once

    QTest::mouseClick(form->Command1, Qt::LeftButton);
    EXPECT_EQ(Loaded_Form<frmChangeWorkDir>(), nullptr);
    std::string chosen = Folder_Text(folder / "work" / "deeper");
    EXPECT_EQ(settings.Work_Dir, chosen);
    EXPECT_EQ(settings.Dialog_Dir, chosen);
    EXPECT_EQ(Stored(), "\"" + chosen + "\"\r\n");
}

TEST_F(Work_Dir_Dialog_Test, AnotherDriveIsStoredAtOnceAndShownAfresh) {
    ChangeWorkDir();
    frmChangeWorkDir* form = Loaded_Form<frmChangeWorkDir>();
    ASSERT_NE(form, nullptr);
    int other = form->Drive1->List_Index() == 0 ? 1 : 0;
    if (form->Drive1->List_Count() < 2) GTEST_SKIP() << "one volume only";
    QString drive = form->Drive1->List(other);
    form->Drive1->Set_List_Index(other);
    EXPECT_EQ(settings.Work_Dir, Folder_Text(drive.toStdString()));
    frmChangeWorkDir* again = Loaded_Form<frmChangeWorkDir>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, form);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->Drive1->List(again->Drive1->List_Index()), drive);
}

TEST_F(Work_Dir_Dialog_Test, TheFolderListOpensAtTheWorkDirectoryInSight) {
    // Folders listed before it, which the list learns of only after it opened.
    for (int i = 0; i < 40; ++i) fs::create_directory(folder / ("a" + std::to_string(100 + i)));
    ChangeWorkDir();
    frmChangeWorkDir* form = Loaded_Form<frmChangeWorkDir>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTreeView* list = form->Dir1;
    auto* model = static_cast<QFileSystemModel*>(list->model());
    QString work = QString::fromStdString((folder / "work").string());
    EXPECT_EQ(model->filePath(list->currentIndex()), work);
    // Every folder above it is open, and it stands inside the visible part of the list.
    for (QModelIndex above = list->currentIndex().parent(); above.isValid() && above != list->rootIndex();
         above = above.parent())
        EXPECT_TRUE(list->isExpanded(above)) << model->filePath(above).toStdString();
    QModelIndex parent = list->currentIndex().parent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == 42; }));
    auto in_sight = [&] { return list->viewport()->rect().contains(list->visualRect(list->currentIndex())); };
    EXPECT_TRUE(QTest::qWaitFor(in_sight));
    EXPECT_EQ(fs::current_path(), folder / "work");  // showing it changes no folder
}
