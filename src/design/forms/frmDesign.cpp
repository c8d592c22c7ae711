#include "design/forms/frmDesign.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "base/rounding.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/view_transform.h"
#include "plot/design_drawing.h"
#include "plot/picture_file.h"
#include "plot/view_fit.h"
#include "shell/forms/mdiQIM.h"
#include "shell/forms/toolbar_icons.h"
#include "shell/forms/work_windows.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

struct Object_Mode_Button {
    int Index;
    const char* Caption;
    int Group_Title;   // Label2 index standing above it, 0 for none
    const char* Mode;  // null: the button keeps the mode
};

// Top to bottom, as the column shows them.
constexpr Object_Mode_Button Mode_Buttons[] = {
    {0, "Nodes", 0, "Nodes"},
    {1, "Macros", 0, "Macros"},
    {11, "Cooling circuits", 0, "Cooling"},
    {5, "Heating wires ", 0, "Point_T"},
    {6, "Heating mats", 0, "Line_T"},
    {2, "Interfaces", 0, "Interfaces"},
    {3, "Reinforcement", 0, "Reinforcement"},
    {4, "Convection and Radiation", 1, "BorderT"},
    {7, "Prescribed areas", 0, "Area_T"},
    {8, "Transfer/ pressure", 2, "BorderH"},
    {9, "Point supports", 3, "Support_P"},
    {10, "Line supports", 0, "Support_L"},
    {12, "Out of plane ", 0, nullptr},
    {13, "Point loads ", 4, "Load_P"},
    {14, "Line loads ", 0, "Load_L"},
};

constexpr const char* Group_Titles[] = {"", "Thermal conditions", "Hygral conditions", "Kinematical  cond.", "Loads",
                                        "Action on left mouse button", "Mouse shifts possible"};

enum Design_Button { StorePic = 1, Zoomin, Zoomout, Settings };

constexpr int Design_Panel_Button = 4;  // of the main toolbar

const Object_Mode_Button* Mode_Button(int index) {
    for (const Object_Mode_Button& b : Mode_Buttons)
        if (b.Index == index) return &b;
    return nullptr;
}

/// The button of an object mode, -1 for none ("Free").
int Mode_Index(const std::string& mode) {
    for (const Object_Mode_Button& b : Mode_Buttons)
        if (b.Mode && mode == b.Mode) return b.Index;
    return -1;
}

QGroupBox* Yes_No_Frame(QWidget* parent, const QString& name, Option_Group*& group, const QString& group_name) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    group = new Option_Group(frame, group_name);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(group->Add(0, "Yes"));
    row->addWidget(group->Add(1, "No"));
    row->addStretch();
    return frame;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

frmDesign::frmDesign() : Form("frmDesign", 0, Client_Window()) {
    Become_Child_Window();
    setWindowTitle("Design Panel");

    column_ = new QWidget(this);
    column_->setObjectName("Column");
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);

    for (int i = 1; i <= 6; ++i) Label2[i] = Make_Label(column_, Control_Name("Label2", i), Group_Titles[i]);
    Label2[0] = nullptr;
    column->addWidget(Label2[5]);
    column->addWidget(Yes_No_Frame(column_, "Frame1", Option2, "Option2"));
    column->addWidget(Label2[6]);
    column->addWidget(Yes_No_Frame(column_, "Frame2", Option3, "Option3"));
    column->addSpacing(6);

    Label1 = Make_Label(column_, "Label1", "Object Modes");
    Label1->setFont(Bold(Label1->font()));
    column->addWidget(Label1);
    Option1 = new Option_Group(column_, "Option1");
    for (const Object_Mode_Button& b : Mode_Buttons) {
        if (b.Group_Title) {
            Label2[b.Group_Title]->setFont(Bold(Label2[b.Group_Title]->font()));
            column->addSpacing(4);
            column->addWidget(Label2[b.Group_Title]);
        }
        column->addWidget(Option1->Add(b.Index, b.Caption));
    }
    column->addSpacing(8);
    Command1 = new Button(column_, "Command1", "Reset");
    column->addWidget(Command1);
    column->addStretch();
    column_->adjustSize();

    Toolbar3 = new Toolbar(this, "Toolbar3");
    Toolbar3->setIconSize(QSize(20, 20));
    Toolbar3->Add_Button("StorePic", "Save this picture", Toolbar_Icon("StorePic"));
    Toolbar3->Add_Button("Zoomin", "Zoom in", Toolbar_Icon("Zoomin"));
    Toolbar3->Add_Button("Zoomout", "Zoom out", Toolbar_Icon("Zoomout"));
    Toolbar3->Add_Button("Settings", "Display settings", Toolbar_Icon("Settings"));
    Toolbar3->adjustSize();

    Picture1 = new Picture(this, "Picture1");
    Picture1->Set_Scale_Units(Scale_Units::Pixels);
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Picture1->installEventFilter(this);
    lblMes = Picture1->Add_Label("lblMes");
    for (int i = 0; i < 3; ++i) lblres[i] = Picture1->Add_Label(Control_Name("lblres", i));
    lblTitel = Picture1->Add_Label("lblTitel");

    // Form_Load
    if (QWidget* main = Main_Window())
        resize(std::max(1, Pixels(Twips(main->width()) - 200)),
               std::max(Pixels(100), Pixels(Twips(main->height()) - 1600)));
    move(0, 0);
    Fit();
    Hide_Read_Out();
    lblMes->hide();
    Option2->Set_Value(editor.Left_Button_Action ? 0 : 1);
    Option3->Set_Value(view.Mouse_Shifts ? 0 : 1);
    editor.Num_Polygon_Nodes = 0;

    connect(Option1, &Option_Group::Click, this, &frmDesign::Option1_Click);
    connect(Option2, &Option_Group::Click, this, &frmDesign::Option2_Click);
    connect(Option3, &Option_Group::Click, this, &frmDesign::Option3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDesign::Command1_Click);
    connect(Toolbar3, &Toolbar::Button_Click, this, [this](int, const QString& key) { Toolbar3_ButtonClick(key); });
    connect(Picture1, &Picture::Mouse_Down, this, &frmDesign::Picture1_MouseDown);
    connect(Picture1, &Picture::Mouse_Move, this, &frmDesign::Picture1_MouseMove);
    connect(Picture1, &Picture::Mouse_Up, this, &frmDesign::Picture1_MouseUp);
    connect(Picture1, &Picture::Lost_Focus, this, &frmDesign::Picture1_LostFocus);
    connect(Picture1, &Picture::Key_Down, this, [this](int key, int) {
        if (key == Qt::Key_Escape) Picture1_KeyPress(27);
    });
    for (int i = 0; i < 3; ++i) lblres[i]->installEventFilter(this);

    // Interfaces and reinforcement need their materials: none while no database is read.
    Object_Mode_Materials modes = Materials_For_Object_Modes();
    Enable_Object_Modes(modes.Interfaces, modes.Reinforcement);
    changes_.push_back(Subscribe<Materials_Changed>(
        [this](const Materials_Changed& m) { Enable_Object_Modes(m.Interfaces, m.Reinforcement); }));
    changes_.push_back(Subscribe<Project_Replaced>([this](const Project_Replaced&) {
        Fit();
        Redraw();
    }));
    changes_.push_back(Subscribe<Design_Changed>([this](const Design_Changed&) { Redraw(); }));
}

// ------------------------------------------------------------------ place and drawing

void frmDesign::Fit() {
    Fit_Design_View(*this, *Picture1);
    // The designed place, moved right and down as far as the mode column and
    // the toolbar need in the font at hand.
    int column_width = std::max(column_->sizeHint().width(), picture_left_ - 8);
    column_->setGeometry(0, 0, column_width, std::max(height(), column_->sizeHint().height()));
    int left = std::max(Picture1->x(), column_width + 8);
    Toolbar3->move(left, 0);
    int top = std::max(Picture1->y(), Toolbar3->sizeHint().height() + 2);
    Toolbar3->resize(Toolbar3->sizeHint());
    int right = std::max(Picture1->geometry().right(), left + 50);
    int bottom = std::max(Picture1->geometry().bottom(), top + 50);
    if (left != Picture1->x() || top != Picture1->y()) {
        Picture1->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
        Fit_View(Fit_Region(), Picture1->width(), Picture1->height());
    }
}

void frmDesign::Set_Picture_Left(int left) {
    picture_left_ = left;
    Fit();
}

void frmDesign::Show_Choices() {
    // New resets the mode to "Free" and the options, and Open may bring others:
    // a stale choice could not be chosen again, as choosing it raises nothing.
    auto show = [](Option_Group* group, int index) {
        if (group->Value() == index) return;
        QSignalBlocker quiet(group);
        group->Set_Value(index);
    };
    show(Option1, Mode_Index(editor.Object_Mode));
    show(Option2, editor.Left_Button_Action ? 0 : 1);
    show(Option3, view.Mouse_Shifts ? 0 : 1);
}

void frmDesign::Redraw() {
    Show_Choices();
    Redraw_Design(*Picture1, Design_Stage::Design);
    if (mdiQIM* main = Loaded_Main()) main->Keep_Toolbar_Stages();
}

void frmDesign::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    mdiQIM* main = Loaded_Main();
    if (!main || !main->Mode_Pressed(Design_Panel_Button)) return;
    Fit();
    Redraw();
}

void frmDesign::Form_Unload() {
    if (mdiQIM* main = Loaded_Main()) main->Toolbar1->Set_Pressed(Design_Panel_Button, false);
}

void frmDesign::Enable_Object_Modes(bool interfaces, bool reinforcement) {
    Option1->Option(2)->setEnabled(interfaces);
    Option1->Option(3)->setEnabled(reinforcement);
}

void frmDesign::Hide_Read_Out() {
    for (QLabel* label : lblres) label->hide();
    lblTitel->hide();
}

// ------------------------------------------------------------------ modes, options, reset

void frmDesign::Clear_Figure() {
    Editor_State& e = editor;
    e.Actual_Node = e.Actual_Macro = e.Actual_Border = e.Actual_Circuit = 0;
    e.Polygon_Active = e.Polygon_Started = e.Circuit_Active = e.Node_Drag_Active = false;
    e.Num_Polygon_Nodes = 0;
}

void frmDesign::Option1_Click(int Index) {
    Clear_Figure();
    editor.Created_Node_Count = 0;  // nodes made for an unfinished figure stay
    if (mdiQIM* main = Loaded_Main()) main->Set_Workdata(0);
    const Object_Mode_Button* b = Mode_Button(Index);
    if (b && b->Mode) editor.Object_Mode = b->Mode;
    if (Index == 1) {
        editor.Polygon_Active = true;
        editor.Polygon_Started = false;
        editor.Num_Polygon_Nodes = 0;
        if (mdiQIM* main = Loaded_Main()) main->Set_Workdata(1);
    } else if (Index == 11) {
        editor.Polygon_Active = true;
        editor.Polygon_Started = false;
        editor.Circuit_Active = true;
    } else if (Index == 12) {
        Needed(Work().Show_Out_Of_Plane, "the out-of-plane data")();
        // The mode stays, and so does its button, so that the dialog can be chosen again.
        QSignalBlocker quiet(Option1);
        Option1->Set_Value(Mode_Index(editor.Object_Mode));
    }
    Redraw();
}

void frmDesign::Option2_Click(int Index) { editor.Left_Button_Action = Index == 0; }

void frmDesign::Option3_Click(int Index) { view.Mouse_Shifts = Index == 0; }

void frmDesign::Command1_Click() {
    Clear_Figure();
    Remove_Created_Nodes();
    if (mdiQIM* main = Loaded_Main()) main->Set_Workdata(0);
    Picture1->Fore_Color = settings.Color_Background;
    Redraw();
}

void frmDesign::Picture1_KeyPress(int KeyAscii) {
    if (KeyAscii == 27) Command1_Click();
}

void frmDesign::Picture1_GotFocus() {
    if (editor.Polygon_Active) Redraw();  // the drawing shows the figure under construction
}

void frmDesign::Picture1_LostFocus() { Stop_Macros(); }

void frmDesign::Stop_Macros() {
    Editor_State& e = editor;
    e.Polygon_Active = e.Polygon_Started = false;
    if (e.Num_Polygon_Nodes > 0) {
        e.Num_Polygon_Nodes = 0;
        Remove_Created_Nodes();
        Redraw();
    }
    if (mdiQIM* main = Loaded_Main()) main->Set_Workdata(0);
    Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
    Picture1->Fore_Color = Rgb(0, 0, 0);
}

void frmDesign::Remove_Created_Nodes() {
    Editor_State& e = editor;
    project.Num_Design_Nodes = std::max(0, project.Num_Design_Nodes - e.Created_Node_Count);
    project.Design_Node_X.Resize(std::min(project.Design_Node_X.Count(), project.Num_Design_Nodes));
    project.Design_Node_Y.Resize(std::min(project.Design_Node_Y.Count(), project.Num_Design_Nodes));
    e.Created_Node_Count = 0;
}

void frmDesign::lblres_Click(int Index) {
    if (Index == 1 || Index == 2) lblres[Index]->hide();
}

bool frmDesign::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::FocusIn) Picture1_GotFocus();
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 3; ++i)
            if (watched == lblres[i]) lblres_Click(i);
    return Form::eventFilter(watched, event);
}

// ------------------------------------------------------------------ toolbar

void frmDesign::Toolbar3_ButtonClick(const QString& key) {
    int index = Toolbar3->Index(key);
    if (index == StorePic) {
        Store_Picture(*Picture1);
        Toolbar3->Set_Pressed(StorePic, false);
    } else if (index == Zoomin) {
        view.Zoom_Pending = true;
        zoom_corner_set_ = false;
        Toolbar3->Set_Pressed(Zoomin, true);
    } else if (index == Zoomout) {
        view.Zoom_Pending = view.Zoom_Active = false;
        zoom_corner_set_ = false;
        Toolbar3->Set_Pressed(Zoomin, false);
        Picture1->Clear_Rubber_Bands();
        Fit();
        Redraw();
    } else if (index == Settings) {
        Needed(Work().Show_Drawing_Aids, "the drawing aids")();
        Redraw();
    }
}

// ------------------------------------------------------------------ mouse

bool frmDesign::Zooming() const { return Toolbar3->Pressed(Zoomin); }

void frmDesign::Zoom_Down(int Button, double X, double Y) {
    if (Button != 1) return;
    view.Zoom_X1 = view.Zoom_X2 = X;
    view.Zoom_Y1 = view.Zoom_Y2 = Y;
    zoom_corner_set_ = true;
    Picture1->Set_Mouse_Pointer(Qt::CrossCursor);
}

void frmDesign::Zoom_Move(int Button, double X, double Y) {
    if (!(Button & 1) || !zoom_corner_set_) return;
    view.Zoom_X2 = X;
    view.Zoom_Y2 = Y;
    Picture1->Set_Rubber_Rect(view.Zoom_X1, view.Zoom_Y1, view.Zoom_X2, view.Zoom_Y2, Rgb(0, 0, 0));
}

void frmDesign::Zoom_Up() {
    // Only a release after a left press in zoom mode completes the rectangle.
    if (!zoom_corner_set_) return;
    zoom_corner_set_ = false;
    Picture1->Clear_Rubber_Bands();
    if (!Zoom_To_Rectangle(view.Zoom_X1, view.Zoom_Y1, view.Zoom_X2, view.Zoom_Y2)) return;
    Toolbar3->Set_Pressed(Zoomin, false);
    Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
    Fit();
    Redraw();
}

void frmDesign::Snap_Point(float& X, float& Y) {
    // Without grids to snap to, the point itself.
    editor.Snap_X = X;
    editor.Snap_Y = Y;
    editor.Mouse_X = Round_Half_Even(X * 10.0) / 10.0;
    editor.Mouse_Y = Round_Half_Even(Y * 10.0) / 10.0;
    Show_Mouse_Position();
}

void frmDesign::Show_Mouse_Position() {
    mdiQIM* main = Loaded_Main();
    if (!main) return;
    // A plain number of at most one decimal, or inches with two.
    auto shown = [](double mm) {
        if (!settings.SI_Units) return QString::fromStdString(Number_Text(UnitConv(true, 1, mm), 2));
        std::string text = Number_Text(mm, 1);
        if (text.size() > 2 && text.back() == '0') text.resize(text.size() - 2);
        if (text == "-0") text = "0";
        return QString::fromStdString(text);
    };
    main->workdata[1]->setText(shown(editor.Mouse_X));
    main->workdata[3]->setText(shown(editor.Mouse_Y));
}

// The mouse position in mm, reckoned in single precision as the panel reads it.
void frmDesign::Snap_Mouse(double X, double Y) {
    float Xw = static_cast<float>(X) / static_cast<float>(view.View_Scale_X) + static_cast<float>(view.View_X0);
    float Yw = (static_cast<float>(view.View_Height_Pixels) - static_cast<float>(Y)) /
                   static_cast<float>(view.View_Scale_Y) +
               static_cast<float>(view.View_Y0);
    Snap_Point(Xw, Yw);
}

void frmDesign::Picture1_MouseDown(int Button, int Shift, double X, double Y) {
    if (Zooming()) return Zoom_Down(Button, X, Y);
    Snap_Mouse(X, Y);
    Mode_Mouse_Down(Button, Shift);
}

void frmDesign::Picture1_MouseMove(int Button, int Shift, double X, double Y) {
    if (Zooming()) return Zoom_Move(Button, X, Y);
    Snap_Mouse(X, Y);
    Mode_Mouse_Move(Button, Shift);
}

void frmDesign::Picture1_MouseUp(int Button, int Shift, double X, double Y) {
    lblMes->hide();
    if (Zooming()) return Zoom_Up();
    Mode_Mouse_Up(Button, Shift);
}

void frmDesign::Mode_Mouse_Down(int Button, int Shift) {}
void frmDesign::Mode_Mouse_Move(int Button, int Shift) {}
void frmDesign::Mode_Mouse_Up(int Button, int Shift) {}
