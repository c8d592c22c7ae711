#pragma once
// A border's list of time periods, thermal or hygral. The periods follow one
// another without gaps: each starts where the one before it ends, the ends
// rise strictly, and the first start lies below the first end. Only the first
// start and the ends are ever typed; a changed or added end moves every period
// whole, with its conditions, to the place of its end.

#include <algorithm>
#include <vector>

#include "base/list.h"

/// What an entry did, and the row the editor goes to next.
struct Period_Entry {
    bool Changed = false;
    int Row = 1;  // the period whose end is the typed value, or the row typed in
};

template <class Period>
class Period_List {
public:
    /// Edits the count and the periods of a record in place.
    Period_List(int& count, List<Period>& periods) : count_(count), periods_(periods) {}

    int Count() const { return count_; }
    const Period& operator[](int i) const { return periods_[i]; }
    Period& operator[](int i) { return periods_[i]; }

    /// Takes x as the first start when it lies below the first end.
    bool Set_First_Start(double x) {
        if (count_ < 1 || x >= periods_[1].Until) return false;
        periods_[1].From = x;
        return true;
    }

    /// An end typed in the new-period row: adds a period from the last end to
    /// x, a copy of the last one, and puts it in its place.
    Period_Entry Add_End(double x) {
        int n = count_;
        if (n < 1) return Add_First(x);
        if (x <= periods_[1].From) return {false, n};
        if (int i = Row_Ending_At(x)) return {false, i};
        Period added = periods_[n];
        added.From = periods_[n].Until;
        added.Until = x;
        count_ = n + 1;
        periods_.Resize(count_);
        periods_[count_] = added;
        Reorder();
        return {true, Row_Ending_At(x, 1)};
    }

    /// A new end x for period row.
    Period_Entry Change_End(int row, double x) {
        if (x <= periods_[1].From) return {false, row};
        if (count_ == 1) {
            periods_[1].Until = x;
            return {true, row};
        }
        if (int i = Row_Ending_At(x)) return {false, i};
        periods_[row].Until = x;
        Reorder();
        return {true, Row_Ending_At(x, 1)};
    }

    /// Removes period row; a row past the last removes the last. One period always stays.
    bool Remove(int row) {
        if (count_ < 2) return false;
        row = std::clamp(row, 1, count_);
        periods_.Remove(row);
        count_ -= 1;
        periods_.Resize(count_);
        Join();
        return true;
    }

    /// Keeps the first period only.
    bool Keep_First() {
        if (count_ <= 1) return false;
        count_ = 1;
        periods_.Resize(1);
        return true;
    }

private:
    /// A list that a damaged file left without periods starts at 0.
    Period_Entry Add_First(double x) {
        if (x <= 0) return {false, 1};
        Period first;
        first.From = 0;
        first.Until = x;
        count_ = 1;
        periods_.Resize(1);
        periods_[1] = first;
        return {true, 1};
    }

    /// The period that ends at x, or otherwise when none does.
    int Row_Ending_At(double x, int otherwise = 0) const {
        for (int i = 1; i <= count_; ++i)
            if (periods_[i].Until == x) return i;
        return otherwise;
    }

    /// Each period goes to the place of its end; of equal ends the first goes first.
    void Reorder() {
        double first_start = periods_[1].From;
        std::vector<Period> sorted(periods_.begin(), periods_.begin() + count_);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Period& a, const Period& b) { return a.Until < b.Until; });
        for (int j = 1; j <= count_; ++j) periods_[j] = sorted[j - 1];
        periods_[1].From = first_start;
        Join();
    }

    /// Every period starts where the one before it ends.
    void Join() {
        for (int i = 2; i <= count_; ++i) periods_[i].From = periods_[i - 1].Until;
    }

    int& count_;
    List<Period>& periods_;
};
