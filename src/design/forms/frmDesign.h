#pragma once
// The design panel: the design picture, and beside it the two options, the
// object modes and Reset. A child window of the main window. The panel turns
// each mouse position into world mm, handles the zoom rectangle, and passes
// the rest to what the object mode does with the mouse.

#include <array>
#include <vector>

#include "base/change_events.h"

#include "ui/controls.h"
#include "ui/form.h"

class Picture;
class Toolbar;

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
    void Snap_Point(float& X, float& Y);
    void Snap_Mouse(double X, double Y);
    /// The mode and the two options as the editor holds them.
    void Show_Choices();
    void Clear_Figure();
    void Remove_Created_Nodes();
    void Zoom_Down(int Button, double X, double Y);
    void Zoom_Move(int Button, double X, double Y);
    void Zoom_Up();
    bool Zooming() const;

    // What the object modes do with the mouse, after the common frame above.
    void Mode_Mouse_Down(int Button, int Shift);
    void Mode_Mouse_Move(int Button, int Shift);
    void Mode_Mouse_Up(int Button, int Shift);

    QWidget* column_;                  // the options, modes and Reset
    int picture_left_ = 0;
    bool zoom_corner_set_ = false;     // a left press in zoom mode set the first corner
    std::vector<Subscription> changes_;
};
