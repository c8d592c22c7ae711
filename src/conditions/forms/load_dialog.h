#pragma once
// The two load dialogs, one for the line loads and one for the point loads:
// the list of the loads of the kind, the current one in a work copy, its time
// window, direction and mode (a function times a factor, a water level for a
// line load, a constant value for a point load), and "Delete selected load".

#include "model/records.h"

class QGridLayout;
#include "ui/property_dialog.h"

class Load_Dialog : public Property_Dialog {
    Q_OBJECT
public:
    /// Fills the list and shows the current load; unloads when there is none.
    void Set_Load();

    Load_Record Load_Edit;           // the work copy
    List_Box* List1;
    Option_Group* Option1 = nullptr; // line loads: 0 "Global", 1 "Local"
    Option_Group* Option14;          // 0 constant value, 1 water level, 2 function
    QWidget* Frame3;                 // the load function and its factor
    QLabel* Label5;                  // "Factor [...]"
    Button* Command3;                // "Delete selected load"

    /// The shown value of an intensity per unit of the kind [N/mm or MPa].
    double Shown_Intensity(double si) const;

protected:
    Load_Dialog(const QString& name, int form_number, const QString& caption, bool point);
    void Stored(bool closing) override;

private:
    int& Count() const;
    int& Actual() const;
    List<Load_Record>& Items() const;
    void List1_Click();
    void Show_Load();
    void Mode_Chosen();
    void Delete_Load();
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
