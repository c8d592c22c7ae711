#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "ui/input_gate.h"

namespace {
struct Window {
    QWidget frame;
    QPushButton* button = new QPushButton("Go", &frame);
    int clicks = 0;
    explicit Window(const char* name) {
        frame.setObjectName(name);
        (new QVBoxLayout(&frame))->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        frame.show();
    }
};
}  // namespace

TEST(Input_Gate, ClicksAndKeysReachOnlyTheOpenWindowsWhileItStands) {
    Window run("frmDiag"), other("frmDesign");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other.frame));
    {
        Input_Gate gate({"frmDiag"});
        QTest::mouseClick(run.button, Qt::LeftButton);
        QTest::mouseClick(other.button, Qt::LeftButton);
        other.button->setFocus();
        QTest::keyClick(other.button, Qt::Key_Space);
        EXPECT_EQ(run.clicks, 1);
        EXPECT_EQ(other.clicks, 0);
        EXPECT_TRUE(gate.Lets_Through(run.button));
        EXPECT_FALSE(gate.Lets_Through(other.button));
    }
    QTest::mouseClick(other.button, Qt::LeftButton);
    EXPECT_EQ(other.clicks, 1);
}
