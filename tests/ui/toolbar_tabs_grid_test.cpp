#include <gtest/gtest.h>

#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/grid.h"
#include "ui/number_box.h"
#include "ui/tabs.h"
#include "ui/toolbar.h"

namespace {
QIcon Icon(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}
}  // namespace

TEST(Toolbar, PressedVisibleAndEnabledAreIndependentFlags) {
    QWidget window;
    auto* bar = new Toolbar(&window, "Toolbar1");
    new QVBoxLayout(&window);
    window.layout()->addWidget(bar);
    bar->Add_Button("Open", "Open project", Icon(Qt::red));
    bar->Add_Button("Design_Panel", "Design Panel", Icon(Qt::green), Button_Style::Check);
    bar->Add_Button("Mesh", "FE mesh generation", Icon(Qt::blue), Button_Style::Check);
    QSignalSpy clicks(bar, &Toolbar::Button_Click);
    window.show();

    EXPECT_EQ(bar->Index("Mesh"), 3);
    EXPECT_EQ(bar->Action(3)->toolTip(), "FE mesh generation");
    bar->Set_Pressed(3, true);
    bar->Set_Button_Visible(3, false);
    bar->Set_Button_Enabled(3, false);
    EXPECT_TRUE(bar->Pressed(3));
    bar->Set_Button_Visible(3, true);
    EXPECT_TRUE(bar->Pressed(3));
    EXPECT_FALSE(bar->Button_Enabled(3));
    bar->setEnabled(false);  // the whole toolbar, during a run
    bar->setEnabled(true);
    EXPECT_FALSE(bar->Button_Enabled(3));
    EXPECT_EQ(clicks.count(), 0);  // flags set from code raise nothing

    auto* open = window.findChild<QToolButton*>("Open");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][1].toString(), "Open");
    EXPECT_FALSE(bar->Pressed(1));  // a command stays up
    QTest::mouseClick(window.findChild<QToolButton*>("Design_Panel"), Qt::LeftButton);
    EXPECT_TRUE(bar->Pressed(2));
    QTest::mouseClick(window.findChild<QToolButton*>("Mesh"), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);  // disabled

    bar->Set_Images({Icon(Qt::red), Icon(Qt::black), Icon(Qt::white)});
    bar->Set_Image(1, 3);
    EXPECT_THROW(bar->Set_Image(1, 4), std::out_of_range);
    EXPECT_THROW(bar->Pressed(4), std::out_of_range);
}

TEST(Tabs, FixedRowsAndADisabledTabThatStaysCurrent) {
    Tabs tabs(nullptr, "SSTab1", 5, 3);
    for (int i = 0; i < 5; ++i) tabs.Set_Caption(i, QString("Quantity %1").arg(i));
    tabs.resize(500, 300);
    tabs.show();
    EXPECT_GT(tabs.Tab_Widget(3)->y(), tabs.Tab_Widget(0)->y());
    EXPECT_EQ(tabs.Tab_Widget(3)->x(), tabs.Tab_Widget(0)->x());
    QSignalSpy clicks(&tabs, &Tabs::Click);

    tabs.Set_Tab(4);
    tabs.Set_Tab(4);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    // The tabs keep their places when another row becomes current.
    EXPECT_GT(tabs.Tab_Widget(3)->y(), tabs.Tab_Widget(0)->y());

    tabs.Set_Tab_Enabled(4, false);
    EXPECT_EQ(tabs.Tab(), 4);
    EXPECT_TRUE(tabs.Page(4)->isVisible());
    QTest::mouseClick(tabs.Tab_Widget(1), Qt::LeftButton);
    EXPECT_EQ(tabs.Tab(), 1);
    QTest::mouseClick(tabs.Tab_Widget(4), Qt::LeftButton);
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 4);
}

TEST(Grid, CellsWithHeadersAndAnEditorThatFollowsScrolling) {
    Grid grid(nullptr, "FlexA");
    grid.Set_Size(41, 4);
    grid.Set_Text_Matrix(0, 1, "From");
    grid.Set_Text_Matrix(3, 0, "3");
    grid.Set_Col_Alignment(2, Qt::AlignRight);
    grid.Set_Text_Matrix(3, 2, "72.0000");
    EXPECT_EQ(grid.Text_Matrix(0, 1), "From");
    EXPECT_EQ(grid.Text_Matrix(3, 0), "3");
    EXPECT_EQ(grid.Text_Matrix(3, 2), "72.0000");
    EXPECT_EQ(grid.Rows(), 41);
    EXPECT_THROW(grid.Text_Matrix(41, 0), std::out_of_range);
    grid.Set_Col_Width(1, 1200);
    EXPECT_EQ(grid.columnWidth(0), 80);

    auto* editor = new NumberBox(nullptr, "Text6");
    grid.Set_Editor(editor);
    grid.resize(300, 200);
    grid.show();
    grid.Set_Row_Col(20, 2);
    grid.Place_Editor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid.Cell_Rect(20, 2));

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 1);
    EXPECT_EQ(editor->geometry(), grid.Cell_Rect(20, 2));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_FALSE(editor->isVisible());  // its cell has left the view
    grid.verticalScrollBar()->setValue(0);
    grid.Set_Row_Col(2, 3);
    grid.Place_Editor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid.Cell_Rect(2, 3));

    QSignalSpy clicks(&grid, &Grid::Click);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.Cell_Rect(1, 1).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(editor->geometry(), grid.Cell_Rect(2, 3));  // until the form places it again
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    grid.Place_Editor();
    EXPECT_EQ(editor->geometry(), grid.Cell_Rect(2, 1));
}

TEST(Tabs, AHiddenTabLeavesNoGap) {
    Tabs tabs(nullptr, "SSTab1", 5, 3);
    for (int i = 0; i < 5; ++i) tabs.Set_Caption(i, QString("Quantity %1").arg(i));
    tabs.resize(500, 300);
    tabs.show();
    QPoint second = tabs.Tab_Widget(1)->pos(), third = tabs.Tab_Widget(2)->pos();
    QWidget* fourth = tabs.Tab_Widget(3);
    ASSERT_GT(fourth->y(), second.y());

    tabs.Set_Tab_Visible(1, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tabs.Tab_Visible(1));
    EXPECT_FALSE(tabs.Tab_Widget(1)->isVisible());
    EXPECT_EQ(tabs.Tab_Widget(2)->pos(), second);
    EXPECT_EQ(fourth->pos(), third);  // up into the first row
    tabs.Set_Tab(3);
    EXPECT_EQ(tabs.Tab(), 3);  // a tab keeps its index wherever it stands

    tabs.Set_Tab_Visible(1, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs.Tab_Widget(1)->isVisible());
    EXPECT_EQ(tabs.Tab_Widget(1)->pos(), second);
    EXPECT_GT(fourth->y(), second.y());
}

TEST(Tabs, TheLastTabOfARowShowsItsRightEdge) {
    Tabs tabs(nullptr, "SSTab1", 4, 2);
    for (int i = 0; i < 4; ++i) tabs.Set_Caption(i, QString("Quantity %1").arg(i));
    tabs.resize(300, 200);
    tabs.show();
    QImage picture = tabs.grab().toImage();
    for (int last : {1, 3}) {
        QWidget* tab = tabs.Tab_Widget(last);
        int edge = tab->geometry().right(), middle = tab->geometry().center().y();
        ASSERT_EQ(edge, tabs.width() - 1);
        // The style closes the row with a border line, darker than the tab's face.
        EXPECT_LT(qGray(picture.pixel(edge, middle)) + 16, qGray(picture.pixel(edge - 4, middle))) << last;
    }
}
