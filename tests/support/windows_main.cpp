// The main of tests that drive real widgets: offscreen, one application, whose
// event delivery holds the program's catch. Every suite of tests starts from
// the state of a program just started, with no form loaded; a suite's fixture
// keeps its tests apart.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "shell/forms/work_windows.h"
#include "shell/program_state.h"
#include "ui/form.h"
#include "ui/qt_host.h"

namespace {
struct Clean_Start : ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override {
        Unload_All_Forms();
        Reset_Connections();
        Qt_Host::Iteration_Dialog = nullptr;
        Qt_Host::Before_Message = nullptr;
        Reset_Program_State();
    }
    // The test tool keeps a button a test pressed and never released down for
    // the tests after it, whose moves would then be drags.
    void OnTestEnd(const ::testing::TestInfo&) override {
        QWidget scratch;
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(&scratch, button);
    }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test store
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Clean_Start);
    return RUN_ALL_TESTS();
}
