#pragma once
// The two load dialogs, one for the line loads and one for the point loads:
// the list of the loads of the kind, the current one in a work copy, its time
// window, direction and mode (a function times a factor, a water level for a
// line load, a constant value for a point load), and "Delete selected load".

#include "conditions/forms/point_line_dialog.h"
#include "model/records.h"

class QGridLayout;

class Load_Dialog : public Point_Line_Dialog<Load_Record> {
    Q_OBJECT
public:
    /// Fills the list and shows the current load; unloads when there is none.
    void Set_Load() { Set_Items(); }

    Load_Record Load_Edit;           // the work copy
    Option_Group* Option1 = nullptr; // line loads: 0 "Global", 1 "Local"
    Option_Group* Option14;          // 0 constant value, 1 water level, 2 function
    QWidget* Frame3;                 // the load function and its factor
    QLabel* Label5;                  // "Factor [...]"

    /// The shown value of an intensity per unit of the kind [N/mm or MPa].
    double Shown_Intensity(double si) const;

protected:
    Load_Dialog(const QString& name, int form_number, const QString& caption, bool point);
    void Show_Item() override;

private:
    void Mode_Chosen();
    NumberBox* Intensity_Box(const char* name, double& field, int decimals, QGridLayout* grid, int row);

    bool point_;
    NumberBox* value_;
    NumberBox* level_;
};

class frmLoadL : public Load_Dialog {
    Q_OBJECT
public:
    frmLoadL();
};

class frmLoadP : public Load_Dialog {
    Q_OBJECT
public:
    frmLoadP();
};
