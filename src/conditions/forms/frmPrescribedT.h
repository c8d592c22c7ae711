#pragma once
// The prescribed temperatures in a point (a heating wire), on a macro side
// (a heating mat) and in a rectangle: each a time window and a temperature
// function; the point also has its place.

#include "model/records.h"
#include "ui/property_dialog.h"

/// The time window and the function of an item; the point adds X and Y between them.
class Prescribed_T_Dialog : public Property_Dialog {
    Q_OBJECT
protected:
    Prescribed_T_Dialog(const QString& name, int form_number);
    void Add_Times(Condition_Head& head);
    void Add_Function(Condition_Head& head, const char* box);
    /// Fills from the item, captions the window "Properties of <kind> n" and focuses the first box.
    template <class Record>
    void Set_Item(Record& work, List<Record>& items, int& actual, const QString& kind) {
        if (!Fill(work, [&items, &actual] { return Current(items, actual); })) return;
        setWindowTitle("Properties of " + kind + " " + QString::number(actual));
        Boxes().front()->setFocus();
    }
};

class frmPointT : public Prescribed_T_Dialog {
    Q_OBJECT
public:
    frmPointT();
    void Set_point();
    Point_T_Record Point_T_Edit;

protected:
    void Stored(bool closing) override;
};

class frmLineT : public Prescribed_T_Dialog {
    Q_OBJECT
public:
    frmLineT();
    void Set_Line();
    Line_T_Record Line_T_Edit;
};

class frmAreaT : public Prescribed_T_Dialog {
    Q_OBJECT
public:
    frmAreaT();
    void Set_Area();
    Area_T_Record Area_T_Edit;
};
