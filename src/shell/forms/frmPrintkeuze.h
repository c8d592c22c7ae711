#pragma once
// The print selection: which groups of the input the report holds. A group
// without data cannot be ticked; "Print ..." asks for a printer and prints
// the report whole, or says that it could not.

#include <array>

#include "shell/report.h"
#include "ui/controls.h"
#include "ui/form.h"

class QGroupBox;

class frmPrintkeuze : public Form {
    Q_OBJECT
public:
    frmPrintkeuze();

    QGroupBox* Frameobj;    // "Object properties": boxes 0 to 3
    QGroupBox* Framebc;     // "Boundary conditions": boxes 4 to 6
    QGroupBox* Framemesh;   // "Mesh and time marching": boxes 7 to 9
    std::array<Check_Box*, Num_Print_Groups> printkeuze;
    Button* Printknop;
    Button* Annulknop;

private:
    void Form_Load();
    void Printknop_Click();
    void Annulknop_Click() { Unload(); }
};

inline constexpr const char* Print_Failed_Message = "The input report could not be printed.";

/// The report of the groups selected, on the printer the user chooses.
void Print_Input_Report(const Print_Selection& selection);
