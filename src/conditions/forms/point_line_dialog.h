#pragma once
// What the support and the load dialogs share: each kind comes as a line and
// a point dialog over its own list of the project, its count and its current
// number; "Delete selected ..." removes the current item, and a current number
// that names none takes the first.

#include "ui/item_dialog.h"

/// Where the items of one kind stand: their list, their count and the current one.
template <class Record>
struct Item_Place {
    List<Record>& Items;
    int& Count;
    int& Actual;
};

template <class Record>
class Point_Line_Dialog : public Item_Dialog {
protected:
    /// work is the dialog's work copy of the current item.
    Point_Line_Dialog(const QString& name, int form_number, const QString& caption, Record& work,
                      Item_Place<Record> place)
        : Item_Dialog(name, form_number, caption), work_(work), place_(place) {}

    int& Count() const override { return place_.Count; }
    int& Actual() const override { return place_.Actual; }
    bool Load_Current() override {
        return Fill(work_, [this] { return Current(place_.Items, place_.Actual); });
    }
    bool Delete_Current() override { return Delete_Item(place_.Items, place_.Count, place_.Actual); }
    bool Takes_First() const override { return true; }

private:
    Record& work_;
    Item_Place<Record> place_;
};
