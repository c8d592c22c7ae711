#pragma once
// The program started in a folder of its own: the default database beside it,
// messages and file dialogs scripted, the splash window passing at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <memory>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "model/project.h"
#include "model/work_dir.h"
#include "shell/forms/mdiQIM.h"
#include "shell/forms/work_windows.h"
#include "shell/program_state.h"
#include "support/test_folder.h"
#include "ui/app_settings.h"
#include "ui/qt_host.h"
#include "ui/toolbar.h"

class Main_Window_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings store of this test's own: tests run side by side.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(store.Path().string()));
        std::filesystem::path database = std::filesystem::path(SOURCE_DIR) / "data/program/QIMdefault.txt";
        program.Write("QIMdefault.txt", Read_File_Bytes(database));
        Reset_Program_State();
        // Opening the case shows its results, which are not on disk.
        Reset_Connections();
        results_ = Subscribe<Results_Wanted>(
            [](const Results_Wanted& wanted) { *wanted.Outcome = Results_Outcome::Files_Missing; });
    }

    void TearDown() override {
        // The work windows' subscriptions and the host's hooks go before the windows do.
        Reset_Connections();
        Qt_Host::Iteration_Dialog = nullptr;
        Qt_Host::Before_Message = nullptr;
        main.reset();
        results_.Cancel();
        Reset_Connections();
        QApplication::processEvents();
        std::filesystem::current_path(previous_);
    }

    /// Runs the start-up; the database question takes the prepared answers (Yes when none).
    void Start() {
        main = std::make_unique<mdiQIM>();
        main->Program_Dir = Folder_Text(program.Path());
        main->Splash_Seconds = 0;
        main->MDIForm_Load();
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    /// A copy of the case project and its database in a folder of the test.
    std::filesystem::path Case_Project(const Test_Folder& folder, const std::string& name = "wall_on_slab.QIM") {
        std::filesystem::copy_file(Test_Data("wall_on_slab.txt"), folder / "wall_on_slab.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(Test_Data("wall_on_slab.QIM"), folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
        return folder / name;
    }

    void Choose_File(const std::filesystem::path& path) { host.File_Choices.push_back({true, path, 2}); }

    void Click_Toolbar1(int button) { QTest::mouseClick(main->Toolbar1->Button_Widget(button), Qt::LeftButton); }

    QString Caption() const { return main->windowTitle(); }

    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder store;
    Test_Folder program;
    Test_Folder work;
    std::unique_ptr<mdiQIM> main;
    Subscription results_;  // the stand-in for the result panels: none are on disk

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
};
