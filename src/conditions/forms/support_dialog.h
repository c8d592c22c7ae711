#pragma once
// The two support dialogs, one for the line supports and one for the point
// supports: the list of the supports of the kind, the current one in a work
// copy, rigid or spring, a prescribed displacement and an offset, and
// "Delete selected support". The point dialog adds X and Y and has no choice
// between global and local direction.

#include "conditions/forms/point_line_dialog.h"
#include "model/records.h"

class Support_Dialog : public Point_Line_Dialog<Support_Record> {
    Q_OBJECT
public:
    /// Fills the list and shows the current support; unloads when there is none.
    void Set_Support() { Set_Items(); }

    Support_Record Support_Edit;  // the work copy
    Option_Group* Option1;        // 0 "Fixed", 1 "Spring"
    Option_Group* Option2 = nullptr;  // line supports: 0 "Global", 1 "Local"
    QWidget* Frame2;              // the spring function, for a spring only
    QWidget* Frame3;              // the displacement function, while "Function:" is ticked
    Check_Box* Check1[2];         // 0 "Function:", 1 "Offset"

protected:
    Support_Dialog(const QString& name, int form_number, const QString& caption, bool point);
    void Show_Item() override;
};

class frmSupportL : public Support_Dialog {
    Q_OBJECT
public:
    frmSupportL();
};

class frmSupportP : public Support_Dialog {
    Q_OBJECT
public:
    frmSupportP();
};
