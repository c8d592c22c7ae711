#pragma once
// The project description: four free lines that the project file keeps.
// "OK" and "Apply" store the boxes as they stand; Enter only confirms a box
// and moves on.

#include <array>

#include "ui/controls.h"
#include "ui/property_dialog.h"

class frmProj : public Property_Dialog {
    Q_OBJECT
public:
    frmProj();

    std::array<QLabel*, 4> Labels;    // Label1 to Label4
    std::array<Text_Box*, 4> Text1;   // lines 1 to 4
    std::array<Button*, 3> Command1;  // "OK", "Apply", "Cancel"

    /// Shows the lines of the project in force, as after a new project or an open.
    void Refill();

protected:
    bool Store() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_KeyPress(int index);

    List<std::string> Edit;  // the work copy of the lines
};
