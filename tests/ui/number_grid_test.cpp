#include "ui/number_grid.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {
// A grid of rows 1 to 3 under its header, typed in columns first to last.
struct Typed_Grid {
    QWidget window;
    Number_Grid* grid = new Number_Grid(&window, "FlexA");
    NumberBox* box = new NumberBox(grid, "Text6");
    int chosen = 0;

    Typed_Grid(int first, int last) {
        grid->Set_Size(4, 3, 1, 1);
        grid->Adopt_Editor(box, first, last);
        QObject::connect(grid, &Number_Grid::Cell_Chosen, grid, [this] {
            ++chosen;
            grid->Show_Editor();
        });
        window.resize(400, 300);
        window.show();
        grid->Go(1, first);
        chosen = 0;
    }
    std::pair<int, int> Cell() const { return {grid->Row(), grid->Col()}; }
};
}  // namespace

TEST(Number_Grid, ArrowKeysMoveTheBoxWithinItsColumnsAndRows) {
    struct Case {
        int Row, Col, Key, To_Row, To_Col;
        bool Chosen;  // false: the box stays and keeps its text
    } cases[] = {
        {1, 1, Qt::Key_Right, 1, 2, true}, {1, 2, Qt::Key_Right, 1, 2, true}, {1, 2, Qt::Key_Left, 1, 1, true},
        {1, 1, Qt::Key_Left, 1, 1, true},  {2, 1, Qt::Key_Up, 1, 1, true},    {1, 2, Qt::Key_Up, 1, 2, true},
        {1, 2, Qt::Key_Down, 2, 2, true},  {3, 1, Qt::Key_Down, 3, 1, false},
    };
    for (const Case& c : cases) {
        Typed_Grid t(1, 2);
        t.grid->Go(c.Row, c.Col);
        t.chosen = 0;
        t.box->setText("9");
        QTest::keyClick(t.box, Qt::Key(c.Key));
        EXPECT_EQ(t.Cell(), std::make_pair(c.To_Row, c.To_Col)) << c.Row << "," << c.Col << " key " << c.Key;
        EXPECT_EQ(t.chosen, c.Chosen ? 1 : 0);
        if (!c.Chosen) {
            EXPECT_EQ(t.box->text(), "9");
        }
    }
}

TEST(Number_Grid, OneColumnLeavesLeftAndRightToTheBoxAndARuleDecidesTheRest) {
    Typed_Grid t(2, 2);
    t.box->setText("123");
    t.box->setCursorPosition(3);
    QTest::keyClick(t.box, Qt::Key_Left);
    EXPECT_EQ(t.box->cursorPosition(), 2);
    EXPECT_EQ(t.chosen, 0);

    t.grid->Set_Arrow_Rule([](int key, int& row, int&) {
        row = key == Qt::Key_Down ? 3 : row;
        return key == Qt::Key_Down;
    });
    QTest::keyClick(t.box, Qt::Key_Up);
    EXPECT_EQ(t.Cell(), std::make_pair(1, 2));
    QTest::keyClick(t.box, Qt::Key_Down);
    EXPECT_EQ(t.Cell(), std::make_pair(3, 2));
    EXPECT_EQ(t.chosen, 1);
}
