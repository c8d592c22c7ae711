// The main of tests that drive real widgets: offscreen, one application, whose
// event delivery holds the program's catch.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "ui/qt_host.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // settings go to a test store
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
