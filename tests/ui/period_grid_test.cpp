#include "ui/period_grid.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include "conditions/forms/period_rows.h"
#include "model/numbered.h"
#include "model/records.h"
#include "support/dialog_kit.h"
#include "ui/form.h"

namespace {
// A window (unloaded and deleted by the kit) with a grid over a list of hygral periods, and one over thermal periods with one column.
struct Grid_Window : Form {
    int count;
    List<Hygral_Period> periods;
    Period_Grid* grid;
    Button* ok;
    int placed = 0;

    Grid_Window(std::vector<double> ends, bool with_column) : Form("Grid_Window") {
        count = int(ends.size());
        periods.Resize(count);
        double from = 0;
        for (int i = 1; i <= count; ++i) {
            periods[i].From = from;
            periods[i].Until = from = ends[i - 1];
            periods[i].Moisture_Function = i;
        }
        grid = new Period_Grid(this);
        Edit_Periods(*grid, count, periods, {8, 1, !with_column});
        if (with_column)
            grid->Add_Column({"Function", nullptr, 725, 8, 0, 0, [this](int i) { return periods[i].Moisture_Function; },
                              [this](int i, double x) { periods[i].Moisture_Function = int(x); }});
        ok = new Button(this, "Command1_0", "OK");
        grid->Set_Last_Stop([this] { return ok; });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(ok);
        connect(grid, &Period_Grid::Editor_Placed, this, [this] { ++placed; });
        grid->Fill();
    }
    std::vector<double> Ends() const {
        std::vector<double> ends{periods[1].From};
        for (int i = 1; i <= count; ++i) ends.push_back(periods[i].Until);
        return ends;
    }
};
}  // namespace

TEST(Period_Grid, LaterStartsAreShownInRedAndCannotBeEdited) {
    Grid_Window& window = *new Grid_Window({24, 72, 168}, true);
    Dialog_Kit kit(window);
    EXPECT_EQ(kit.Cell(2, 1), "24.0");
    EXPECT_EQ(window.grid->FlexA->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(kit.Cell(4, 1), "168.0");  // the new-period row shows only its start
    EXPECT_EQ(kit.Cell(4, 2), "");

    kit.Click_Cell(2, 1);
    EXPECT_EQ(kit.Current(), std::pair(2, 2));
    EXPECT_EQ(kit.Cell(2, 0), "-> 2");
    EXPECT_EQ(window.grid->Selected_Period(), 2);
    kit.Key("Text6", Qt::Key_Left);
    EXPECT_EQ(kit.Current(), std::pair(2, 2));  // stops at "Until"
    kit.Key("Text6", Qt::Key_Right);
    kit.Key("Text6", Qt::Key_Right);
    EXPECT_EQ(kit.Current(), std::pair(2, 3));  // not beyond the last column
    kit.Key("Text6", Qt::Key_Up);
    kit.Key("Text6", Qt::Key_Left);
    kit.Key("Text6", Qt::Key_Left);
    EXPECT_EQ(kit.Current(), std::pair(1, 1));  // the first start is editable
    kit.Key("Text6", Qt::Key_Down);
    EXPECT_EQ(kit.Current(), std::pair(2, 2));
    kit.Click_Cell(4, 2);
    int placed = window.placed;
    kit.Key("Text6", Qt::Key_Down);
    EXPECT_EQ(window.placed, placed);  // nothing below the new-period row
    EXPECT_EQ(window.grid->Selected_Period(), 0);
}

TEST(Period_Grid, EndsTypedInTheGridKeepTheListInOrder) {
    Grid_Window& window = *new Grid_Window({72, 168}, true);
    Dialog_Kit kit(window);
    kit.Enter_Cell(2, 2, "24");
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 24, 72}));
    EXPECT_EQ(window.periods[1].Moisture_Function, 2);  // moved with its end
    EXPECT_EQ(kit.Current(), std::pair(1, 3));  // on to the own column of the target row

    kit.Enter_Cell(1, 2, "72");  // another period's end: nothing changes
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 24, 72}));
    EXPECT_EQ(kit.Current(), std::pair(2, 3));

    kit.Enter_Cell(1, 1, "-10");
    EXPECT_EQ(window.periods[1].From, -10);
    kit.Enter_Cell(1, 1, "30");  // at or above the first end: dropped
    EXPECT_EQ(kit.Cell(1, 1), "-10.0");
    EXPECT_EQ(kit.Current(), std::pair(1, 2));
}

TEST(Period_Grid, EnterOnTextTheProgramWroteKeepsTheStoredValue) {
    Grid_Window& window = *new Grid_Window({72.123456}, true);
    Dialog_Kit kit(window);
    kit.Click_Cell(1, 2);
    EXPECT_EQ(kit.Text("Text6"), "72.1");
    kit.Press_Enter("Text6");
    EXPECT_EQ(window.periods[1].Until, 72.123456);
    kit.Enter_Cell(1, 2, "oops");  // no number: nothing stored
    EXPECT_EQ(window.periods[1].Until, 72.123456);
}

TEST(Period_Grid, AConditionTypedInTheNewPeriodRowIsNotStoredAndEnterMovesOn) {
    Grid_Window& window = *new Grid_Window({72}, true);
    Dialog_Kit kit(window);
    kit.Enter_Cell(2, 3, "4");
    EXPECT_TRUE(kit.host.Messages.empty());
    EXPECT_EQ(window.count, 1);
    EXPECT_EQ(window.periods[1].Moisture_Function, 1);
    EXPECT_EQ(kit.Focus(), "Command1_0");  // from the last cell of the new-period row
}

TEST(Period_Grid, AfterAKeptEndTheHygralEditorGoesToTheRowBelow) {
    Grid_Window& window = *new Grid_Window({72}, false);
    Dialog_Kit kit(window);
    kit.Enter_Cell(1, 2, "100");
    EXPECT_EQ(window.periods[1].Until, 100);
    EXPECT_EQ(kit.Current(), std::pair(2, 2));
    EXPECT_EQ(window.grid->Selected_Period(), 0);  // the dialog disables its conditions
}

TEST(Period_Grid, DeletingRemovesTheCurrentPeriodOrTheLast) {
    Grid_Window& window = *new Grid_Window({24, 72, 168}, false);
    Dialog_Kit kit(window);
    kit.Click_Cell(2, 2);
    kit.Click("Command2");
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 24, 168}));
    EXPECT_EQ(kit.Current(), std::pair(1, 1));  // filled again
    kit.Click_Cell(3, 2);
    kit.Click("Command2");
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 24}));
    kit.Click("Command2");
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 24}));  // one period stays

    Grid_Window& many = *new Grid_Window({1, 2, 3, 4, 5}, false);
    Dialog_Kit other(many);
    EXPECT_FALSE(many.grid->FlexA->verticalScrollBar()->isVisible());
    other.Enter_Cell(6, 2, "6");
    EXPECT_EQ(many.count, 6);
    EXPECT_TRUE(many.grid->FlexA->verticalScrollBar()->isVisible());  // from six periods on it scrolls
    other.Click("Command6");
    EXPECT_EQ(many.Ends(), (std::vector<double>{0, 1}));
}

TEST(Period_Grid, AListWithoutPeriodsOffersOnlyTheNewPeriodRow) {
    Grid_Window& window = *new Grid_Window({}, false);
    Dialog_Kit kit(window);
    EXPECT_EQ(kit.Cell(1, 1), "0.0");
    kit.Press_Enter("Text6");
    kit.Enter_Cell(1, 2, "48");
    EXPECT_EQ(window.Ends(), (std::vector<double>{0, 48}));
}
