#pragma once
// What a window may ask of the main window, and nothing more: the workflow
// stages of its toolbar, its read-out fields. A window asks through this door
// and never includes the main window itself.
//
//     if (Main_Door* main = Main_Window_Door()) main->Set_Stage_Pressed(Design_Button, false);

#include <QString>

/// The main toolbar's buttons by index: the workflow stages.
enum Main_Button {
    Open_Button = 1,
    Quit_Button,
    Info_Button,
    Design_Button,
    Mesh_Button,
    Runset_Button,
    Compute_Button,
    Results_Button
};

class Main_Door {
public:
    virtual ~Main_Door() = default;

    virtual void Set_Stage_Pressed(Main_Button button, bool pressed) = 0;
    virtual void Set_Stage_Enabled(Main_Button button, bool enabled) = 0;
    /// The stage's button is shown: the stage is reached.
    virtual bool Stage_Reached(Main_Button button) const = 0;
    /// The panel of a pressed mode button, Design_Button to Results_Button.
    virtual bool Mode_Pressed(int button) const = 0;
    /// After a redraw of the design panel: the workflow stages it opens.
    virtual void Keep_Toolbar_Stages() = 0;

    /// The mouse position [mm] in status fields 1 and 3.
    virtual void Show_Mouse_Position(double x, double y) = 0;
    /// 0 hides the drawing read-out, 1 shows it with its labels.
    virtual void Set_Workdata(int mode) = 0;
    /// The text of a status field, 4 to 12 the drawing read-out.
    virtual void Set_Read_Out(int field, const QString& text) = 0;
};

/// The main window while it exists, else null.
Main_Door* Main_Window_Door();
