#pragma once
// The main window: menus, the command toolbars and status fields, and the
// client area that holds the child windows at their fixed places. It runs the
// start-up, the workflow commands, the Project menu with the recent files, and
// the closing question.

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/change_events.h"

#include "base/host.h"
#include "shell/forms/main_door.h"
#include "shell/forms/work_windows.h"

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class Toolbar;
class frmSplash;
class Input_Gate;

class mdiQIM : public QMainWindow, public Main_Door {
    Q_OBJECT
public:
    mdiQIM();
    ~mdiQIM() override;

    Toolbar* Toolbar1;                  // the workflow: Open .. Results, holding Toolbar2 and Text1
    Toolbar* Toolbar2;                  // "MDV", "Print", "Units"
    QLineEdit* Text1;                   // the unit note
    QToolBar* Toolbar4;                 // the strip of status fields
    std::array<QLineEdit*, 13> workdata;
    std::array<QMenu*, 4> mnutop_menus; // "&Project" and the three that stay hidden
    std::array<QAction*, 6> mnutop;     // the menu bar's entries
    std::array<QAction*, 7> mnuProject;
    std::array<QAction*, 10> filelist;  // 0 is the separator, 1 to 9 the recent files
    QWidget* Client;                    // the client area of the child windows

    /// The program's own folder, with its database and manual.
    std::string Program_Dir;
    /// The seconds the splash window holds; the clock's whole seconds count.
    int Splash_Seconds = 3;
    bool Resize_Suppressed = false;
    std::array<std::string, 13> Workdata_Labels;  // texts of fields 4 to 12 in status mode 1

    /// The start-up: splash, sizes, defaults, captions, the work directory, the
    /// material database and the first drawing.
    void MDIForm_Load();
    /// Places the child windows after the main window's size and shows the
    /// panel of the pressed mode button.
    void MDIForm_Resize();
    /// The closing question; returns Cancel: true keeps the program going.
    /// Every other way ends the program.
    bool MDIForm_Unload();

    void mnuProject_Click(int Index);
    void mnutop_Click(int Index);
    void filelist_Click(int Index);
    /// The recent files from the settings store, with the file on top when it exists.
    void Update_Recent_Files(std::string& FileName);

    /// Dispatches a main-toolbar command by its key, in any case.
    void Toolbar1_ButtonClick(const QString& key);
    /// True when the caller may discard the results on hand.
    bool Destroy_Output();
    void Toolbar2_ButtonClick(const QString& key);

    // The door: what the other windows may ask.
    void Set_Stage_Pressed(Main_Button button, bool pressed) override;
    void Set_Stage_Enabled(Main_Button button, bool enabled) override;
    bool Stage_Reached(Main_Button button) const override;
    bool Mode_Pressed(int button) const override;
    void Keep_Toolbar_Stages() override;
    void Show_Mouse_Position(double x, double y) override;
    void Set_Workdata(int Mode) override;
    void Set_Read_Out(int field, const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build_Menus();
    void Build_Toolbars();
    void Build_Status_Fields();
    void Listen_To_Changes();
    /// Everything that could change or replace the model is off while a run computes.
    void Hold_For_Run(bool running);
    /// The unit note and the units button show the unit system in force.
    void Show_Units();
    void Clear_Read_Outs();
    void Show_Splash();
    void Wait_Until_Shown();
    void Hold_Splash();
    void Common_Opening();
    void Hide_Read_Out_Labels();
    void Reset_Current_Items();

    // project commands
    void New_Project();
    void Open_Project();
    void Save_Project_Command(bool always_ask);
    bool Ask_Save_Before_Replacing();
    /// True when the project was read and taken.
    bool Open_Project_File(const std::string& path, bool from_recent_list);
    bool Write_Project();  // true when the whole file was written
    void Show_Results_Or_Design();
    void Results_Failed(Results_Outcome outcome);
    File_Dialog_Request Project_Dialog(bool save) const;

    frmSplash* splash_ = nullptr;
    std::vector<Subscription> changes_;
    std::unique_ptr<Input_Gate> run_gate_;
    bool leave_after_run_ = false;  // the program ends once the run has stopped
};

/// The main window while it exists, else null.
mdiQIM* Loaded_Main();
/// The main window; it must exist.
mdiQIM& Main_Form();
