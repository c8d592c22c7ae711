#pragma once
// A period grid over a list of periods, kept by the period rules.

#include <memory>

#include "conditions/period_list.h"
#include "ui/period_grid.h"

template <class Period>
class Period_List_Rows : public Period_Rows {
public:
    Period_List_Rows(int& count, List<Period>& periods) : list_(count, periods) {}
    int Count() const override { return list_.Count(); }
    double From(int i) const override { return list_[i].From; }
    double Until(int i) const override { return list_[i].Until; }
    bool Set_First_Start(double x) override { return list_.Set_First_Start(x); }
    Entry Add_End(double x) override { return Taken(list_.Add_End(x)); }
    Entry Change_End(int row, double x) override { return Taken(list_.Change_End(row, x)); }
    bool Remove(int row) override { return list_.Remove(row); }
    bool Keep_First() override { return list_.Keep_First(); }

private:
    static Entry Taken(Period_Entry e) { return {e.Changed, e.Row}; }
    Period_List<Period> list_;
};

/// The grid shows and edits count periods of the list.
template <class Period>
void Edit_Periods(Period_Grid& grid, int& count, List<Period>& periods, Period_Grid_Settings settings = {}) {
    grid.Edit(std::make_unique<Period_List_Rows<Period>>(count, periods), settings);
}
