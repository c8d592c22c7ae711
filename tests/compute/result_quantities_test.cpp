#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "compute/result_quantities.h"
#include "model/results_state.h"

// A new row must find a slot, a page and boxes of its own, and read what its
// channel stores: a slot shared with another quantity mixes their extremes
// and scales in the result file.
TEST(Result_Quantities, EveryRowHasItsOwnSlotPageAndBoxesAndReadsAStoredValue) {
    std::set<int> codes, slots, max_boxes, min_boxes;
    std::set<std::pair<int, int>> pages, lines;
    for (const Result_Quantity_Row& row : Quantity_Rows()) {
        SCOPED_TRACE("quantity " + std::to_string(row.Code));
        EXPECT_TRUE(codes.insert(row.Code).second);
        // The evolution scales are kept by code.
        EXPECT_GE(row.Code, 1);
        EXPECT_LE(row.Code, 40);
        EXPECT_TRUE(slots.insert(row.Slot).second);
        EXPECT_GE(row.Slot, 1);
        EXPECT_LT(row.Slot, Num_Quantity_Slots);
        EXPECT_TRUE(row.Slot < 6 || row.Slot > 8) << "the circuit's slots";

        const Tab_Place& tab = row.Tab;
        EXPECT_TRUE(pages.insert({tab.Control ? tab.Control : -tab.Main_Tab, tab.Sub_Tab}).second);
        EXPECT_TRUE(max_boxes.insert(tab.Max_Box).second);
        if (row.Drawing != Quantity_Drawing::Deformed) {
            EXPECT_TRUE(min_boxes.insert(tab.Min_Box).second);
            EXPECT_TRUE(lines.insert({tab.Min_Array, tab.Min_Line}).second);
        }
        EXPECT_TRUE(lines.insert({tab.Max_Array, tab.Max_Line}).second);

        const Channel_Row* channel = Channel_Of(row.Source.Channel);
        ASSERT_NE(channel, nullptr);
        if (!row.Source.Derived) {
            EXPECT_LE(row.Source.Component + row.Source.Ends - 1, channel->Components);
        }
        if (row.Cut) {
            EXPECT_STRNE(row.Cut_Graph.Title.SI, "");
        }
        EXPECT_FALSE(row.Strength_Lines && row.Ratio_To_Ft);
    }
    // Codes 30 to 34 keep the slots that older result files give them.
    for (int code = 30; code <= 34; ++code) EXPECT_EQ(Quantity_Row(code)->Slot, code - 7);
}
