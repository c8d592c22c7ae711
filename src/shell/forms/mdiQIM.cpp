#include "shell/forms/mdiQIM.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTime>
#include <QToolBar>
#include <QWindow>

#include "compute/mesh_from_macros.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/run_driver.h"
#include "design/forms/frmDesign.h"
#include "design/snapping.h"
#include "model/database.h"
#include "model/database_choice.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/forms/frmChangeWorkDir.h"
#include "model/forms/frmUnits.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/ui_texts.h"
#include "model/units.h"
#include "model/work_dir.h"
#include "results/result_picking.h"
#include "shell/application.h"
#include "shell/forms/HTMLHelp.h"
#include "shell/forms/frmPrintkeuze.h"
#include "shell/forms/frmProj.h"
#include "shell/forms/frmSplash.h"
#include "shell/forms/toolbar_icons.h"
#include "shell/forms/work_windows.h"
#include "shell/help.h"
#include "shell/main_layout.h"
#include "shell/project_io.h"
#include "shell/recent_files.h"
#include "ui/app_settings.h"
#include "ui/form.h"
#include "ui/input_gate.h"
#include "ui/qt_text.h"
#include "ui/toolbar.h"

namespace {
mdiQIM* main_window = nullptr;

constexpr const char* Main_Keys[] = {"Open", "Quit", "Project_information", "Design_Panel",
                                     "Mesh", "Runset", "Compute", "Results"};

struct Tool_Button {
    const char* Key;
    const char* Tooltip;
};
constexpr Tool_Button Tool_Buttons[] = {
    {"MDV", "Material Database viewer"}, {"Print", "Print input"}, {"Units", "Switch S.I. - Imperial"}};

struct Status_Field {
    const char* Text;
    int Width;  // [twips]
};
// Designed texts and widths of the status fields, by index.
constexpr Status_Field Status_Fields[] = {
    {"Mouse  X:", 735}, {"", 735}, {"Y:", 255}, {"", 735}, {"DX:", 375}, {"", 735}, {"DY:", 375},
    {"", 735},          {"R:", 255}, {"", 735}, {":", 135}, {"", 735}, {"\u03b1", 255}};
// Left to right: the angle's label, the alpha, stands before its colon.
constexpr int Status_Order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 10, 11};

const char* Recent_Section = "Recent File List";
const char* Settings_Application = "QIM";

constexpr const char* Project_Filter = "Alle Files (*.*)|*.*|Projekten(*.QIM)|*.QIM|";
constexpr const char* Leave_During_Run_Question = "The computations are still running. Stop them and end the program ?";

void Hide(Work_Window window) {
    if (QWidget* w = Work_Window_Of(window)) w->hide();
}

/// Whether "Results" has a set to show: a run stopped or failed before its
/// first set was complete leaves none, one stopped in a later variant the sets
/// before it.
bool Result_Sets_On_Hand() { return Leading_Result_Sets() >= 1; }

/// The workspace behind the child windows; its colour is its own, not theirs.
class Client_Area : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(128, 128, 128)); }
};

/// The folder of the program followed by a separator.
std::string Program_Folder() { return Folder_Text(QCoreApplication::applicationDirPath().toStdString()); }

/// Makes the folder of a project file the current folder and the work
/// directory; false when it has no folder or the folder cannot be entered.
bool Enter_Project_Folder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (folder.empty()) return false;
    std::filesystem::current_path(folder, error);
    if (error) return false;
    settings.Work_Dir = Folder_Text(std::filesystem::current_path(error));
    return true;
}

void Return_To_Work_Dir(const std::string& work_dir) {
    settings.Work_Dir = work_dir;
    std::error_code ignored;
    std::filesystem::current_path(work_dir, ignored);
}

/// The result file's name is stored only while the results are on hand.
class Results_Name_For_Saving {
public:
    explicit Results_Name_For_Saving(bool results_on_hand) : kept_(project.Output_File) {
        if (!results_on_hand) project.Output_File.clear();
    }
    ~Results_Name_For_Saving() { project.Output_File = kept_; }

private:
    std::string kept_;
};
}  // namespace

mdiQIM* Loaded_Main() { return main_window; }

Main_Door* Main_Window_Door() { return main_window; }

mdiQIM& Main_Form() {
    if (!main_window) throw std::logic_error("the main window does not exist");
    return *main_window;
}

// ------------------------------------------------------------------ building

mdiQIM::mdiQIM() {
    setObjectName("mdiQIM");
    main_window = this;
    Set_Main_Window(this);

    Client = new Client_Area(this);
    Client->setObjectName("Client");
    setCentralWidget(Client);
    Set_Client_Window(Client);
    Program_Dir = Program_Folder();

    Build_Menus();
    Build_Toolbars();
    Build_Status_Fields();
    Listen_To_Changes();
}

mdiQIM::~mdiQIM() {
    delete splash_;
    if (main_window == this) main_window = nullptr;
    if (Main_Window() == this) Set_Main_Window(nullptr);
}

void mdiQIM::Build_Menus() {
    const Text_Table& menus = texts.Menu_Texts;
    for (int i = 0; i < 4; ++i) {
        mnutop_menus[i] = menuBar()->addMenu(Q(menus(1, i + 1)));
        mnutop_menus[i]->setObjectName(Control_Name("mnutop", i));
        mnutop[i] = mnutop_menus[i]->menuAction();
    }
    // "&Design", "&Loads" and "&Results" stay hidden.
    for (int i = 1; i <= 3; ++i) mnutop[i]->setVisible(false);
    for (int i = 4; i <= 5; ++i) {
        mnutop[i] = menuBar()->addAction(Q(menus(1, i + 1)));
        mnutop[i]->setObjectName(Control_Name("mnutop", i));
        connect(mnutop[i], &QAction::triggered, this, [this, i] { mnutop_Click(i); });
    }

    QMenu* project_menu = mnutop_menus[0];
    for (int i = 0; i < 7; ++i) {
        if (i == 5) {
            mnuProject[i] = project_menu->addSeparator();
        } else {
            mnuProject[i] = project_menu->addAction(Q(menus(2, i + 1)));
            connect(mnuProject[i], &QAction::triggered, this, [this, i] { mnuProject_Click(i); });
        }
        mnuProject[i]->setObjectName(Control_Name("mnuProject", i));
    }
    filelist[0] = project_menu->addSeparator();
    filelist[0]->setObjectName(Control_Name("filelist", 0));
    filelist[0]->setVisible(false);
    for (int i = 1; i <= Num_Recent_Files; ++i) {
        filelist[i] = project_menu->addAction(QString());
        filelist[i]->setObjectName(Control_Name("filelist", i));
        filelist[i]->setVisible(false);
        connect(filelist[i], &QAction::triggered, this, [this, i] { filelist_Click(i); });
    }
}

void mdiQIM::Build_Toolbars() {
    Toolbar1 = new Toolbar(this, "Toolbar1");
    Toolbar1->setIconSize(QSize(24, 24));
    for (const char* key : Main_Keys) Toolbar1->Add_Button(key, QString(), Toolbar_Icon(key));
    connect(Toolbar1, &Toolbar::Button_Click, this, [this](int, const QString& key) { Toolbar1_ButtonClick(key); });

    Toolbar1->addSeparator();
    Toolbar2 = new Toolbar(Toolbar1, "Toolbar2");
    Toolbar2->setIconSize(QSize(24, 24));
    Toolbar2->Set_Images({Toolbar_Icon("MDV"), Toolbar_Icon("Print"), Toolbar_Icon("Units_SI"),
                          Toolbar_Icon("Units_Imperial")});
    for (const Tool_Button& b : Tool_Buttons) Toolbar2->Add_Button(b.Key, b.Tooltip, Toolbar_Icon(b.Key));
    Toolbar2->Set_Image(3, 3);
    connect(Toolbar2, &Toolbar::Button_Click, this, [this](int, const QString& key) { Toolbar2_ButtonClick(key); });
    Toolbar1->addWidget(Toolbar2);

    Text1 = new QLineEdit("Units: length in mm, angle in degrees", Toolbar1);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setFrame(false);
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance("Units: length in inches, angle in degrees") + 16);
    Text1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* spacer = new QWidget(Toolbar1);
    spacer->setFixedWidth(12);
    Toolbar1->addWidget(spacer);
    Toolbar1->addWidget(Text1);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
}

void mdiQIM::Build_Status_Fields() {
    addToolBarBreak(Qt::TopToolBarArea);
    Toolbar4 = new QToolBar(this);
    Toolbar4->setObjectName("Toolbar4");
    Toolbar4->setMovable(false);
    Toolbar4->setFloatable(false);
    auto* strip = new QWidget(Toolbar4);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    for (int i = 0; i < 13; ++i) {
        const Status_Field& f = Status_Fields[i];
        auto* field = new QLineEdit(QString::fromUtf8(f.Text), strip);
        field->setObjectName(Control_Name("workdata", i));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        bool label = i % 2 == 0;
        field->setFrame(!label);
        if (label) field->setStyleSheet("background: transparent;");
        // The designed width, or what the text needs in the font at hand.
        int need = field->fontMetrics().horizontalAdvance(label ? field->text() : QString("-00000.00")) + 10;
        field->setFixedWidth(std::max(Pixels(f.Width), need));
        workdata[i] = field;
    }
    for (int i : Status_Order) row->addWidget(workdata[i]);
    row->addStretch();
    Toolbar4->addWidget(strip);
    addToolBar(Qt::TopToolBarArea, Toolbar4);
}

void mdiQIM::Listen_To_Changes() {
    changes_.push_back(Subscribe<Circuits_Unfitted>([this](const Circuits_Unfitted&) {
        Toolbar1->Set_Button_Enabled(Runset_Button, false);
        Toolbar1->Set_Button_Enabled(Compute_Button, false);
    }));
    changes_.push_back(Subscribe<Title_Changed>([this](const Title_Changed& t) { setWindowTitle(Q(t.Title)); }));
    changes_.push_back(Subscribe<Database_Missing>([this](const Database_Missing&) { mnuProject_Click(0); }));
    changes_.push_back(Subscribe<Run_Started>([this](const Run_Started&) { Hold_For_Run(true); }));
    changes_.push_back(Subscribe<Run_Finished>([this](const Run_Finished&) {
        Hold_For_Run(false);
        Toolbar1->Set_Button_Visible(Results_Button, Result_Sets_On_Hand());
        // Leaving was asked for during the run: it goes on now that the run has ended.
        if (leave_after_run_) {
            leave_after_run_ = false;
            QTimer::singleShot(0, this, [this] { MDIForm_Unload(); });
        }
    }));
    changes_.push_back(Subscribe<Units_Chosen>([this](const Units_Chosen& chosen) {
        Show_Units();
        // The read-outs were written in the other units: the next move of the mouse writes them anew.
        if (chosen.Switched) Clear_Read_Outs();
    }));
    // The mouse and distance read-outs were of the project replaced, and no figure is drawn now.
    changes_.push_back(Subscribe<Project_Replaced>([this](const Project_Replaced&) {
        editor.Mouse_X = editor.Mouse_Y = editor.Snap_X = editor.Snap_Y = 0;
        Clear_Read_Outs();
        Set_Workdata(0);
    }));
}

void mdiQIM::Clear_Read_Outs() {
    for (std::size_t i = 1; i < workdata.size(); i += 2) workdata[i]->clear();  // the values, beside their labels
}

void mdiQIM::Show_Units() {
    Text1->setText(System_Texts(settings.SI_Units).Units_Line);
    Toolbar2->Set_Image(3, settings.SI_Units ? 3 : 4);
}

void mdiQIM::Hold_For_Run(bool running) {
    Toolbar1->setEnabled(!running);
    // Exit stays, so that the program can be left during a run.
    for (int i = 0; i < 5; ++i) mnuProject[i]->setEnabled(!running);
    for (int i = 1; i <= Num_Recent_Files; ++i) filelist[i]->setEnabled(!running);
    if (running)
        run_gate_ = std::make_unique<Input_Gate>(QSet<QString>{"frmDiag", "frmDialogIterations"});
    else
        run_gate_.reset();
}

// ------------------------------------------------------------------ start-up

void mdiQIM::Show_Splash() {
    splash_ = new frmSplash(Program_Dir);
    splash_->Show_Centred();
    QCoreApplication::processEvents();
}

void mdiQIM::Wait_Until_Shown() {
    // A window manager that is still framing the window can lose it when it
    // is hidden at once.
    QElapsedTimer clock;
    clock.start();
    while (windowHandle() && !windowHandle()->isExposed() && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

void mdiQIM::Hold_Splash() {
    // Whole seconds of the clock, as the user sees them; the window keeps
    // painting meanwhile, but clicks and keys wait.
    int t0 = QTime::currentTime().second();
    while (!Splash_Hold_Over(t0, QTime::currentTime().second(), Splash_Seconds)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(20);
    }
}

void mdiQIM::MDIForm_Load() {
    The_Host().Busy(true);
    settings.Program_Title = Application_Title;
    setWindowTitle(Q(settings.Program_Title));
    Show_Splash();

    Resize_Suppressed = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect whole = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    Twips_Size size = Start_Size(Twips(whole.width()), Twips(whole.height()));
    resize(Pixels(size.Width), Pixels(size.Height));
    move(whole.x() + (whole.width() - width()) / 2, whole.y() + (whole.height() - height()) / 3);

    // Dialogs are first placed by the main window.
    QRect frame = frameGeometry();
    settings.Main_Left = Twips(frame.x());
    settings.Main_Top = Twips(frame.y());
    settings.Main_Width = Twips(frame.width());
    settings.Main_Height = Twips(frame.height());
    Init_Program();

    frmDesign& design = Load_Form<frmDesign>();
    design.resize(design.width(), std::max(1, Pixels(Twips(height()) - 1400)));
    for (Work_Window window : {Work_Window::Elements, Work_Window::Run_Settings, Work_Window::Run, Work_Window::Result_Panel, Work_Window::Result_Tabs})
        Hide(window);

    setWindowTitle(Q(settings.Program_Title));
    for (int i = 0; i < 6; ++i) mnutop[i]->setText(Q(texts.Menu_Texts(1, i + 1)));
    // The separator's "-" would show as text on its line.
    for (int i = 0; i < 7; ++i)
        if (!mnuProject[i]->isSeparator()) mnuProject[i]->setText(Q(texts.Menu_Texts(2, i + 1)));
    for (int i = 1; i <= texts.Tooltip_Counts[1]; ++i) {
        Toolbar1->Set_Tooltip(i, Q(texts.Tooltip_Texts(1, i)));
        Toolbar1->Set_Pressed(i, false);
    }
    for (int i = 4; i <= 12; ++i) Workdata_Labels[i] = workdata[i]->text().toStdString();
    Set_Workdata(0);
    for (int i = Mesh_Button; i <= Results_Button; ++i) Toolbar1->Set_Button_Visible(i, false);

    show();
    Resize_Suppressed = false;
    design.Show();
    Toolbar1->Set_Pressed(Design_Button, true);
    Wait_Until_Shown();
    hide();
    QCoreApplication::processEvents();

    Hold_Splash();
    delete splash_;
    splash_ = nullptr;
    show();
    The_Host().Busy(false);

    settings.Program_Dir = Program_Dir;
    Read_Work_Dir();
    settings.Dialog_Dir = settings.Work_Dir;

    Open_Material_Database();

    for (Work_Window window : {Work_Window::Elements, Work_Window::Run_Settings, Work_Window::Run, Work_Window::Line_Cut, Work_Window::Result_Tabs})
        Hide(window);
    MDIForm_Resize();
    design.Fit();
    design.Redraw();

    Update_Recent_Files(project.Project_File);
    Announce(Main_Window_Started{});
}

// ------------------------------------------------------------------ layout and closing

void mdiQIM::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void mdiQIM::MDIForm_Resize() {
    if (Resize_Suppressed) return;
    QRect outer = frameGeometry();
    QWidget* elem = Work_Window_Of(Work_Window::Elements);
    Main_Layout l = Child_Window_Layout(Twips(outer.width()), Twips(outer.height()), elem ? Twips(elem->width()) : 0);
    // A panel never reaches below the client area, so that nothing in it is cut off.
    int panel_height = std::min(Pixels(l.Panel_Height), std::max(Client->height(), 1));

    frmDesign& design = Load_Form<frmDesign>();
    QWidget* genmesh = Work_Window_Of(Work_Window::Mesh_Panel);
    QWidget* resA = Work_Window_Of(Work_Window::Result_Panel);
    design.resize(std::min(Pixels(l.Design_Width), std::max(Client->width(), 1)), design.height());
    design.hide();
    if (genmesh) genmesh->hide();
    if (resA) resA->hide();
    Announce(Result_Panel_Hidden{});

    if (QWidget* graf = Work_Window_Of(Work_Window::Drawing_Aids)) graf->move(Pixels(l.Graf_Left), graf->y());
    if (elem) elem->move(Pixels(l.Elem_Left), elem->y());
    // The result tabs are as wide as their captions need, and stay inside the client area;
    // the result panel ends where they begin, and the line-cut window stands directly below them.
    int resB_left = Pixels(l.ResB_Left);
    if (QWidget* resB = Work_Window_Of(Work_Window::Result_Tabs)) {
        resB_left = std::max(0, std::min(resB_left, Client->width() - resB->width()));
        resB->move(resB_left, resB->y());
        if (QWidget* cut = Work_Window_Of(Work_Window::Line_Cut)) cut->move(resB_left, resB->y() + resB->height());
    }

    design.resize(design.width(), panel_height);
    if (genmesh) genmesh->resize(genmesh->width(), panel_height);
    if (resA) resA->resize(resA->width(), panel_height);
    if (elem) elem->resize(elem->width(), panel_height);
    if (genmesh) genmesh->resize(Pixels(l.GenMesh_Width), genmesh->height());
    if (resA) resA->resize(std::min(Pixels(l.ResA_Width), std::max(resB_left, 1)), resA->height());
    design.Set_Picture_Left(Pixels(l.Design_Picture_Left));

    if (Mode_Pressed(Design_Button)) design.Show();
    if (genmesh && Mode_Pressed(Mesh_Button)) genmesh->show();
    if (resA && Mode_Pressed(Results_Button)) resA->show();
}

void mdiQIM::closeEvent(QCloseEvent* event) {
    event->ignore();
    MDIForm_Unload();
}

bool mdiQIM::MDIForm_Unload() {
    if (Run_In_Progress()) {
        // Nothing is closed under a run: it stops at its next step, completes its
        // result files, and then the program is left as from a standstill.
        if (Msg_Box(Leave_During_Run_Question, Msg_Buttons::Yes_No, Msg_Icon::Question, settings.Program_Title) !=
            Msg_Answer::Yes)
            return true;
        run.Stop_Run = true;
        leave_after_run_ = true;
        return true;
    }
    auto end = [] {
        Announce(Program_Ending{});
        Unload_Form<frmProj>();
        if (QWidget* graf = Work_Window_Of(Work_Window::Drawing_Aids)) graf->close();
        End_Program(0);
    };
    if (Project_Saved()) end();
    Msg_Answer answer = Msg_Box("Warning ! Project not saved yet. Saving now ?", Msg_Buttons::Yes_No_Cancel,
                                Msg_Icon::Question, settings.Program_Title);
    if (answer == Msg_Answer::No) end();
    if (answer != Msg_Answer::Yes) return true;
    mnuProject_Click(3);
    if (!Project_Saved()) return true;
    end();
    return true;  // not reached: the program has ended
}

// ------------------------------------------------------------------ menus

void mdiQIM::mnutop_Click(int Index) {
    if (Index == 4) Open_Manual();
    if (Index == 5) Msg_Box(About_Text(), Msg_Buttons::OK, Msg_Icon::None, settings.Program_Title);
}

void mdiQIM::mnuProject_Click(int Index) {
    if (Run_In_Progress() && Index != 6) return;
    switch (Index) {
        case 0: New_Project(); break;
        case 1: ChangeWorkDir(); break;
        case 2: Open_Project(); break;
        case 3: Save_Project_Command(false); break;
        case 4: Save_Project_Command(true); break;
        case 6: MDIForm_Unload(); break;
        default: break;
    }
}

File_Dialog_Request mdiQIM::Project_Dialog(bool save) const {
    File_Dialog_Request request;
    request.Title = save ? texts.Form_Texts(2, 2) : "Select project";
    request.Filter = Project_Filter;
    request.Filter_Index = 2;
    request.Initial_Dir = settings.Dialog_Dir;
    request.Save = save;
    request.Must_Exist = !save;
    request.Overwrite_Prompt = save;
    return request;
}

void mdiQIM::New_Project() {
    if (project.Num_Design_Nodes > 0 &&
        Msg_Box("All present data will be deleted", Msg_Buttons::OK_Cancel, Msg_Icon::Exclamation) ==
            Msg_Answer::Cancel)
        return;
    bool was_si = settings.SI_Units;
    Reset_Project_Data();  // a new project is shown in S.I. units
    if (!was_si) {
        Show_Units();
        Announce(Units_Changed{});
    }
    Default_View_Settings();
    // The results shown were the old project's: the new one has none to keep or show.
    Toolbar1->Set_Button_Visible(Results_Button, false);
    setWindowTitle(Q(Project_Caption()));
    Open_Material_Database();
    Toolbar1_ButtonClick("Design_Panel");

    Editor_State& e = editor;
    e.Actual_Border = e.Actual_Macro = e.Actual_Node = 0;
    e.Num_Polygon_Nodes = 0;
    e.Polygon_Active = e.Polygon_Started = false;
    Forget_Result_Picks();

    if (frmProj* description = Loaded_Form<frmProj>()) description->Refill();
    Announce(Project_Replaced{});
}

bool mdiQIM::Ask_Save_Before_Replacing() {
    if (Project_Saved() || project.Num_Design_Nodes <= 0) return true;
    Msg_Answer answer = Msg_Box("Warning ! Project not saved yet. Saving now ?", Msg_Buttons::Yes_No_Cancel,
                                Msg_Icon::Question, settings.Program_Title);
    if (answer == Msg_Answer::No) return true;
    if (answer != Msg_Answer::Yes) return false;
    mnuProject_Click(3);
    return Project_Saved();
}

void mdiQIM::Open_Project() {
    if (!Ask_Save_Before_Replacing()) return;
    File_Dialog_Result choice = The_Host().File_Dialog(Project_Dialog(false));
    if (!choice.Chosen) return;
    Open_Project_File(choice.Path.string(), false);
}

bool mdiQIM::Open_Project_File(const std::string& path, bool from_recent_list) {
    // The model, the caption and the panels stay as they were unless the whole file was read.
    if (!Read_Project(path)) return false;
    Forget_Result_Picks();
    if (project.Project_Version < 108) project.Output_File.clear();
    setWindowTitle(Q(Project_Caption()));
    editor.Actual_Macro = 0;

    if (from_recent_list)
        for (int i = 1; i <= Results_Button; ++i) Toolbar1->Set_Pressed(i, false);
    for (int i : {Mesh_Button, Runset_Button, Compute_Button}) Toolbar1->Set_Button_Visible(i, true);
    // A run needs the circuits in the mesh.
    bool can_run = project.Num_Circuits == 0 || project.Circuits_Integrated;
    Toolbar1->Set_Button_Enabled(Runset_Button, can_run);
    Toolbar1->Set_Button_Enabled(Compute_Button, can_run);

    if (frmProj* description = Loaded_Form<frmProj>()) description->Refill();
    Show_Results_Or_Design();
    if (from_recent_list) Load_Form<frmDesign>().Redraw();
    return true;
}

void mdiQIM::Show_Results_Or_Design() {
    if (project.Output_File.empty()) {
        Toolbar1->Set_Button_Visible(Results_Button, false);
        Toolbar1->Set_Pressed(Design_Button, true);
        Toolbar1_ButtonClick("Design_Panel");
    } else {
        Toolbar1->Set_Button_Visible(Results_Button, true);
        Toolbar1->Set_Pressed(Results_Button, true);
        Toolbar1_ButtonClick("Results");
    }
}

void mdiQIM::Save_Project_Command(bool always_ask) {
    if (always_ask || project.Project_File.empty()) {
        File_Dialog_Result choice = The_Host().File_Dialog(Project_Dialog(true));
        if (!choice.Chosen) return;
        // The Open dialog lists projects by their extension.
        std::filesystem::path file = choice.Path;
        if (!file.has_extension()) file += ".QIM";
        // The caption and the recent list name the new file only once it is written.
        std::string previous = project.Project_File;
        project.Project_File = file.string();
        if (!Write_Project()) project.Project_File = previous;
        else Update_Recent_Files(project.Project_File);
        setWindowTitle(Q(Project_Caption()));
    } else {
        Write_Project();
    }
}

bool mdiQIM::Write_Project() {
    bool saved = false;
    {
        Results_Name_For_Saving name(Toolbar1->Button_Visible(Results_Button));
        saved = Save_Project();
    }
    // The result name kept for the next run is no change to the project.
    if (saved) Remember_Stored_Project();
    return saved;
}

// ------------------------------------------------------------------ recent files

void mdiQIM::Update_Recent_Files(std::string& FileName) {
    FileName = Trimmed_Name(FileName);
    Recent_Files stored(Num_Recent_Files);
    for (int i = 1; i <= Num_Recent_Files; ++i)
        stored[i] = Get_Setting(Settings_Application, Recent_Section, "File" + std::to_string(i));
    Recent_Files entry = ::Update_Recent_Files(stored, FileName);

    for (int i = 1; i <= Num_Recent_Files; ++i) {
        QString path = Q(entry[i]);
        filelist[i]->setData(path);
        filelist[i]->setText(QString(path).replace("&", "&&"));  // a path shows its own ampersands
        filelist[i]->setVisible(!path.isEmpty());
        Save_Setting(Settings_Application, Recent_Section, "File" + std::to_string(i), entry[i]);
    }
    filelist[0]->setVisible(!entry[1].empty());
}

void mdiQIM::filelist_Click(int Index) {
    if (Run_In_Progress()) return;
    std::string path = filelist[Index]->data().toString().toStdString();
    // A project gone since the list was made is said so before anything is asked, and leaves the list.
    if (!fileexist(path)) {
        Msg_Box("File cannot be opened !", Msg_Buttons::OK, Msg_Icon::Critical);
        std::string none;
        Update_Recent_Files(none);
        return;
    }
    if (!Ask_Save_Before_Replacing()) return;
    std::string previous_work_dir = settings.Work_Dir;
    if (!Enter_Project_Folder(path)) {
        Msg_Box("File cannot be opened !", Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    // A project that could not be read leaves the work directory as it was, too.
    if (!Open_Project_File(path, true)) Return_To_Work_Dir(previous_work_dir);
}

// ------------------------------------------------------------------ main toolbar

bool mdiQIM::Mode_Pressed(int button) const { return Toolbar1->Pressed(button); }

void mdiQIM::Common_Opening() {
    for (Work_Window window : {Work_Window::Elements, Work_Window::Run_Settings, Work_Window::Mesh_Panel, Work_Window::Result_Panel, Work_Window::Result_Tabs, Work_Window::Run, Work_Window::Drawing_Aids})
        Hide(window);
    Load_Form<frmDesign>().hide();
    for (Work_Window window : {Work_Window::Line_Cut, Work_Window::Run, Work_Window::Run_Settings}) Hide(window);
    Announce(Work_Windows_Hidden{});
    for (int i = Design_Button; i <= Results_Button; ++i) Toolbar1->Set_Pressed(i, false);
}

void mdiQIM::Hide_Read_Out_Labels() { Load_Form<frmDesign>().Hide_Read_Out(); }

void mdiQIM::Reset_Current_Items() {
    editor.Actual_Macro = editor.Actual_Node = editor.Actual_Border = editor.Actual_Circuit = 0;
    view.Circuits_Shown = true;
}

bool mdiQIM::Destroy_Output() {
    if (!Toolbar1->Button_Visible(Results_Button)) return true;
    return Msg_Box("Already computed results will be destroyed by performing this action. Do you still want to "
                   "continue. ",
                   Msg_Buttons::Yes_No, Msg_Icon::Question) != Msg_Answer::No;
}

void mdiQIM::Toolbar1_ButtonClick(const QString& button_key) {
    if (Run_In_Progress()) return;
    QString key = button_key.toLower();
    Common_Opening();
    frmDesign& design = Load_Form<frmDesign>();

    if (key == "open") {
        Hide_Read_Out_Labels();
        mnuProject_Click(1);
    } else if (key == "quit") {
        mnuProject_Click(6);
    } else if (key == "project_information") {
        Hide_Read_Out_Labels();
        Toolbar1->Set_Pressed(Info_Button, true);
        Load_Form<frmProj>().Show();
    } else if (key == "design_panel") {
        if (!Destroy_Output()) return Toolbar1_ButtonClick("Results");
        Toolbar1->Set_Pressed(Design_Button, true);
        for (int i = Mesh_Button; i <= Results_Button; ++i) Toolbar1->Set_Button_Visible(i, false);
        design.Show();
        Hide_Read_Out_Labels();
        design.setWindowTitle("Design panel");
        design.move(0, 0);
        design.Show();
        // The result and mesh pictures fit the shared view to themselves.
        design.Fit();
        design.Redraw();
    } else if (key == "mesh") {
        Toolbar1->Set_Pressed(Mesh_Button, true);
        if (!Destroy_Output()) return Toolbar1_ButtonClick("Results");
        for (int i = Runset_Button; i <= Results_Button; ++i) Toolbar1->Set_Button_Visible(i, false);
        Reset_Current_Items();
        if (project.Num_Elements > 0) Toolbar1->Set_Button_Visible(Runset_Button, true);
        Hide(Work_Window::Drawing_Aids);
        design.hide();
        // The stage builds its mesh with or without the panel, and then offers the run settings.
        if (!Announce(Mesh_Panel_Wanted{}) && project.Num_Elements == 0)
            Macros_To_Elements();
        if (project.Num_Elements > 0) Toolbar1->Set_Button_Visible(Runset_Button, true);
    } else if (key == "runset") {
        Toolbar1->Set_Pressed(Runset_Button, true);
        if (!Destroy_Output()) return Toolbar1_ButtonClick("Results");
        Toolbar1->Set_Button_Visible(Results_Button, false);
        Toolbar1->Set_Button_Enabled(Compute_Button, true);
        Toolbar1->Set_Button_Visible(Compute_Button, true);
        Reset_Current_Items();
        design.hide();
        for (Work_Window window : {Work_Window::Drawing_Aids, Work_Window::Mesh_Panel, Work_Window::Elements}) Hide(window);
        Require(Run_Settings_Wanted{});
    } else if (key == "compute") {
        Toolbar1->Set_Pressed(Compute_Button, true);
        if (!Destroy_Output()) return Toolbar1_ButtonClick("Results");
        Toolbar1->Set_Button_Visible(Results_Button, false);
        Reset_Current_Items();
        design.hide();
        for (Work_Window window : {Work_Window::Drawing_Aids, Work_Window::Mesh_Panel, Work_Window::Elements, Work_Window::Run_Settings}) Hide(window);
        bool shown = true;
        Require(Run_Window_Wanted{&shown});
        // A run refused before its window opens leaves no empty main area behind.
        if (!shown) {
            Toolbar1->Set_Pressed(Compute_Button, false);
            Toolbar1->Set_Pressed(Design_Button, true);
            Toolbar1_ButtonClick("Design_Panel");
        }
    } else if (key == "results") {
        Results_Outcome outcome = Results_Outcome::Shown;
        Require(Results_Wanted{&outcome});
        if (outcome != Results_Outcome::Shown) return Results_Failed(outcome);
        Toolbar1->Set_Pressed(Results_Button, true);
    }
}

void mdiQIM::Results_Failed(Results_Outcome outcome) {
    std::string name = project.Output_File;
    const std::string& refusal = Result_Set_Refusal();
    if (outcome == Results_Outcome::Header_Failed && !refusal.empty())
        Msg_Box(refusal + " The program returns to the design mode.", Msg_Buttons::OK, Msg_Icon::Exclamation);
    else if (outcome == Results_Outcome::Files_Missing)
        Msg_Box("Results (" + name + ") not available", Msg_Buttons::OK, Msg_Icon::Exclamation);
    else
        Msg_Box("Results (" + name + ") not available or corrupted! The program returns to the design mode.",
                Msg_Buttons::OK, Msg_Icon::Exclamation);
    Toolbar1->Set_Button_Visible(Results_Button, false);
    Toolbar1->Set_Pressed(Design_Button, true);
    Toolbar1_ButtonClick("Design_Panel");
}

void mdiQIM::Keep_Toolbar_Stages() {
    if (Mode_Pressed(Design_Button)) {
        Toolbar1->Set_Button_Visible(Mesh_Button, project.Num_Macros > 0);
        Toolbar1->Set_Button_Visible(Runset_Button, false);
    } else if (Mode_Pressed(Mesh_Button)) {
        Toolbar1->Set_Button_Visible(Runset_Button, true);
    }
}

void mdiQIM::Toolbar2_ButtonClick(const QString& button_key) {
    if (Run_In_Progress()) return;
    QString key = button_key.toLower();
    if (key == "mdv") {
        Require(Material_Viewer_Wanted{});
    } else if (key == "print") {
        Load_Form<frmPrintkeuze>().Show_Modal();
    } else if (key == "units") {
        Load_Form<frmUnits>().Show_Modal();
    }
}

void mdiQIM::Set_Stage_Pressed(Main_Button button, bool pressed) { Toolbar1->Set_Pressed(button, pressed); }

void mdiQIM::Set_Stage_Enabled(Main_Button button, bool enabled) { Toolbar1->Set_Button_Enabled(button, enabled); }

bool mdiQIM::Stage_Reached(Main_Button button) const { return Toolbar1->Button_Visible(button); }

void mdiQIM::Set_Read_Out(int field, const QString& text) { workdata.at(field)->setText(text); }

void mdiQIM::Show_Mouse_Position(double x, double y) {
    workdata[1]->setText(Q(Mouse_Text(x)));
    workdata[3]->setText(Q(Mouse_Text(y)));
}

void mdiQIM::Set_Workdata(int Mode) {
    for (int i = 4; i <= 12; ++i) workdata[i]->hide();
    if (Mode != 1) return;
    for (int i = 4; i <= 12; ++i) {
        workdata[i]->setText(Q(Workdata_Labels[i]));
        workdata[i]->show();
    }
}
