#pragma once
// The drawing aids: what the design picture shows, the rectangular and the
// circular grid, the snap step and the mouse's action radius, each tab with its
// own Apply and Cancel. A window of its own, shown without waiting; its close
// box only hides it.

#include <array>

#include "ui/controls.h"
#include "ui/form.h"

class Tabs;

class frmGraf : public Form {
    Q_OBJECT
public:
    frmGraf();

    Tabs* SSGraf;
    std::array<Check_Box*, 9> Check1;   // the Visible tab; index 4 unused
    std::array<QLabel*, 6> Label1;
    std::array<Text_Box*, 6> Text1;     // rectangular grid: X-min, X-max, X-increment, then Y
    std::array<QLabel*, 6> Label2;
    QLabel* Label4;                      // "Inner Radius"
    std::array<Text_Box*, 7> Text2;     // circular grid: centre, outer radius, angles, 6 inner radius
    std::array<QLabel*, 2> Label3;
    std::array<Text_Box*, 2> Text3;     // snap size, action radius [pixels]
    Check_Box* Check2;                   // "Snap on Grid"
    std::array<Button*, 4> Command1;    // "Apply" of each tab
    std::array<Button*, 4> Command2;    // "Cancel" of each tab

    /// Fills every tab from the settings and unlocks them; "Snap and Mouse" comes up.
    void Initialize_SSGraf();

    void Command1_Click(int Index);
    void Command2_Click(int Index);

protected:
    void Close_Box() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check1_Click(int Index);
    void Lock_Other_Tabs(int Tab);
    void Unlock_Tabs();
    void Fill_Visible();
    void Fill_Rect_Grid();
    void Fill_Polar_Grid();
    void Fill_Snap();
    /// The tab of a text box, 1 to 3, or 0.
    int Tab_Of(QObject* box) const;
    void Applied();

    bool filling_ = false;
};

/// Connects the design panel's drawing aids to the main window.
void Connect_Design_Windows();
