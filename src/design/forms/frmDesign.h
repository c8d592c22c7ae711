#pragma once
// The design panel: the design picture, and beside it the two options, the
// object modes and Reset. A child window of the main window. The panel turns
// each mouse position into world mm, handles the zoom rectangle, and passes
// the rest to what the object mode does with the mouse.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/change_events.h"

#include "ui/controls.h"
#include "ui/form.h"

class Picture;
class Toolbar;

/// The object-mode option that opens the out-of-plane dialog instead of a mode.
inline constexpr int Out_Of_Plane_Button = 12;

/// The property dialogs that the context menus open for the current item of their kind.
enum class Design_Dialog {
    frmMacroProp, frmNode, frmReinforce, frmInterface, frmBorT, frmBorH, frmPointT, frmLineT, frmAreaT,
    frmSupportP, frmSupportL, frmLoadP, frmLoadL, frmCircuit
};

/// A context menu asks for a dialog; whoever opens it says it was Taken. A
/// dialog nobody opens leaves its entry in the menu, opening nothing.
struct Properties_Wanted {
    Design_Dialog Dialog;
    bool* Taken;
};

/// Listens for the dialogs given: each loads its form, fills it and shows it
/// (modal; the interface dialog modeless).
[[nodiscard]] Subscription Open_Dialogs_With(std::vector<std::pair<Design_Dialog, std::function<void()>>> openers);

class frmDesign : public Form {
    Q_OBJECT
public:
    frmDesign();

    QLabel* Label1;                    // "Object Modes"
    std::array<QLabel*, 7> Label2;     // 1 to 4 the group titles, 5 and 6 the options' titles
    Option_Group* Option1;             // the object modes, 0 to 14
    Option_Group* Option2;             // 0 "Yes", 1 "No": action on the left mouse button
    Option_Group* Option3;             // 0 "Yes", 1 "No": mouse shifts possible
    Button* Command1;                  // "Reset"
    Toolbar* Toolbar3;                 // "StorePic", "Zoomin", "Zoomout", "Settings"
    Picture* Picture1;                 // the design, in pixels
    QLabel* lblMes;                    // the item under the mouse
    std::array<QLabel*, 3> lblres;
    QLabel* lblTitel;

    /// Places the picture and fits the view to the grid or the zoom rectangle.
    void Fit();
    /// Redraws the picture; the main toolbar then shows the stages reached.
    void Redraw();
    /// The modes that need interface and reinforcement materials in the database.
    void Enable_Object_Modes(bool interfaces, bool reinforcement);
    void Hide_Read_Out();
    /// The picture's left edge [pixels], at least where the mode column ends.
    void Set_Picture_Left(int left);

    void Toolbar3_ButtonClick(const QString& key);
    /// Mouse_X and Mouse_Y in the main window's position fields.
    void Show_Mouse_Position();
    /// Abandons the figure under construction and removes the nodes it made.
    void Stop_Macros();

    // The context menus' commands, by the index of the entry chosen.
    void Macroproper_Click(int Index);
    void Macronode_Click(int Index);
    void Macrobar_Click(int Index);
    void Interfice_Click(int Index);
    void Randje_Click(int Index);
    void Oppervlakte_Click(int Index);
    void Sapport_Click(int Index);
    void Sirkuit_Click(int Index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void Option3_Click(int Index);
    void Command1_Click();
    void Picture1_KeyPress(int KeyAscii);
    void Picture1_GotFocus();
    void Picture1_LostFocus();
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Picture1_MouseUp(int Button, int Shift, double X, double Y);
    void lblres_Click(int Index);

    /// The world point under a picture point, snapped; shown in the main window.
    void Snap_Mouse(double X, double Y);
    /// The mode and the two options as the editor holds them.
    void Show_Choices();
    void Clear_Figure();
    void Zoom_Down(int Button, double X, double Y);
    void Zoom_Move(int Button, double X, double Y);
    void Zoom_Up();
    bool Zooming() const;
    /// The design changed: it is drawn again and the project is unsaved.
    void Design_Edited();

    // What the object modes do with the mouse, after the common frame above.
    void Mode_Mouse_Down(int Button, double X, double Y);
    void Mode_Mouse_Move(int Button, double X, double Y);
    void Mode_Mouse_Up(int Button);
    void Right_Click(double X, double Y);
    void Add_Figure_Node();
    void Node_Pick();
    void Node_Drag();
    bool Figure_Rubber_Band();
    void Hover(int Button, double X, double Y);
    void Show_Rubber_Bands();
    /// lblMes beside the mouse with its caption.
    void Show_Label(double X, double Y, const std::string& caption);
    /// Pops up a menu of the mode's commands; the index chosen, or -1.
    int Popup(const std::vector<const char*>& entries);
    void Open_Dialog(Design_Dialog dialog);

    QWidget* column_;                  // the options, modes and Reset
    int picture_left_ = 0;
    bool zoom_corner_set_ = false;     // a left press in zoom mode set the first corner

    // the figure under construction and the drags
    double rubber_end_x_ = 0, rubber_end_y_ = 0;  // [mm] the free end of the rubber band
    bool node_moved_ = false;          // the dragged node has moved since the press
    std::vector<int> node_connections_;
    int bar_drawn_ = 0;                // the bar between press and release, 0 for none
    bool area_started_ = false;        // a left press in "Prescribed areas" set the first corner
    double area_x1_ = 0, area_y1_ = 0, area_x2_ = 0, area_y2_ = 0;  // its corners [pixels]
    std::vector<Subscription> changes_;
};
