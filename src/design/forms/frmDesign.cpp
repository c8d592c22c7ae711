#include "design/forms/frmDesign.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/host.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "design/design_edit.h"
#include "design/design_items.h"
#include "design/design_macros.h"
#include "design/design_nodes.h"
#include "design/design_sides.h"
#include "design/drawing_aids.h"
#include "design/snapping.h"
#include "model/angle.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/view_transform.h"
#include "plot/design_drawing.h"
#include "plot/picture_file.h"
#include "plot/view_fit.h"
#include "shell/forms/main_door.h"
#include "shell/forms/toolbar_icons.h"
#include "shell/forms/work_windows.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

using M = Object_Mode_Kind;

struct Object_Mode_Button {
    int Index;
    const char* Caption;
    int Group_Title;   // Label2 index standing above it, 0 for none
    std::optional<Object_Mode_Kind> Mode;  // none: the button keeps the mode
};

// Top to bottom, as the column shows them.
constexpr Object_Mode_Button Mode_Buttons[] = {
    {0, "Nodes", 0, M::Nodes},
    {1, "Macros", 0, M::Macros},
    {11, "Cooling circuits", 0, M::Cooling},
    {5, "Heating wires ", 0, M::Point_T},
    {6, "Heating mats", 0, M::Line_T},
    {2, "Interfaces", 0, M::Interfaces},
    {3, "Reinforcement", 0, M::Reinforcement},
    {4, "Convection and Radiation", 1, M::BorderT},
    {7, "Prescribed areas", 0, M::Area_T},
    {8, "Transfer/ pressure", 2, M::BorderH},
    {9, "Point supports", 3, M::Support_P},
    {10, "Line supports", 0, M::Support_L},
    {12, "Out of plane ", 0, std::nullopt},
    {13, "Point loads ", 4, M::Load_P},
    {14, "Line loads ", 0, M::Load_L},
};

constexpr const char* Group_Titles[] = {"", "Thermal conditions", "Hygral conditions", "Kinematical  cond.", "Loads",
                                        "Action on left mouse button", "Mouse shifts possible"};

enum Panel_Tool { StorePic = 1, Zoomin, Zoomout, Settings };

const Object_Mode_Button* Mode_Button(int index) {
    for (const Object_Mode_Button& b : Mode_Buttons)
        if (b.Index == index) return &b;
    return nullptr;
}

/// The button of an object mode, -1 for none ("Free").
int Mode_Index(Object_Mode_Kind mode) {
    for (const Object_Mode_Button& b : Mode_Buttons)
        if (b.Mode == mode) return b.Index;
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

    // Form_Load: across the main window, 1600 twips short of its height, with the read-out hidden.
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
        Fit_Drawing_View(Picture1->width(), Picture1->height());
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
    // "Out of plane " stays selected until its dialog's "OK" releases it or another mode is chosen.
    if (Option1->Value() != Out_Of_Plane_Button) show(Option1, Mode_Index(editor.Object_Mode));
    show(Option2, editor.Left_Button_Action ? 0 : 1);
    show(Option3, view.Mouse_Shifts ? 0 : 1);
}

void frmDesign::Redraw() {
    Show_Choices();
    Redraw_Design(*Picture1, Design_Stage::Design);
    if (Main_Door* main = Main_Window_Door()) main->Keep_Toolbar_Stages();
}

void frmDesign::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Main_Door* main = Main_Window_Door();
    if (!main || !main->Mode_Pressed(Design_Button)) return;
    Fit();
    Redraw();
}

void frmDesign::Form_Unload() {
    if (Main_Door* main = Main_Window_Door()) main->Set_Stage_Pressed(Design_Button, false);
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
    Picture1->Clear_Rubber_Bands();
}

void frmDesign::Option1_Click(int Index) {
    Clear_Figure();
    editor.Created_Node_Count = 0;  // nodes made for an unfinished figure stay
    if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(0);
    const Object_Mode_Button* b = Mode_Button(Index);
    if (b && b->Mode) editor.Object_Mode = *b->Mode;
    if (Index == 1) {
        editor.Polygon_Active = true;
        editor.Polygon_Started = false;
        editor.Num_Polygon_Nodes = 0;
        if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(1);
    } else if (Index == 11) {
        editor.Polygon_Active = true;
        editor.Polygon_Started = false;
        editor.Circuit_Active = true;
    } else if (Index == Out_Of_Plane_Button) {
        // The object mode stays; the dialog's "OK" releases the button.
        if (!Design_Locked()) Require(Out_Of_Plane_Wanted{});
    }
    Redraw();
}

void frmDesign::Option2_Click(int Index) { editor.Left_Button_Action = Index == 0; }

void frmDesign::Option3_Click(int Index) { view.Mouse_Shifts = Index == 0; }

void frmDesign::Command1_Click() {
    if (Design_Locked()) return;
    bool removed = editor.Created_Node_Count > 0;
    Clear_Figure();
    Remove_Created_Nodes();
    if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(0);
    Picture1->Fore_Color = settings.Color_Background;
    if (removed) Design_Edited();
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
    if (Design_Locked()) return;
    Picture1->Clear_Rubber_Bands();
    Abandon_Figure();
    if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(0);
    Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
    Picture1->Fore_Color = Rgb(0, 0, 0);
}

void frmDesign::Design_Edited() { Announce(Design_Changed{}); }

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
        Require(Drawing_Aids_Wanted{});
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

void frmDesign::Show_Mouse_Position() {
    if (Main_Door* main = Main_Window_Door()) main->Show_Mouse_Position(editor.Mouse_X, editor.Mouse_Y);
}

// The mouse position in mm, reckoned in single precision as the panel reads it.
void frmDesign::Snap_Mouse(double X, double Y) {
    float Xw = static_cast<float>(X) / static_cast<float>(view.View_Scale_X) + static_cast<float>(view.View_X0);
    float Yw = (static_cast<float>(view.View_Height_Pixels) - static_cast<float>(Y)) /
                   static_cast<float>(view.View_Scale_Y) +
               static_cast<float>(view.View_Y0);
    Snap_Point(Xw, Yw);
    Show_Mouse_Position();
}

void frmDesign::Picture1_MouseDown(int Button, int Shift, double X, double Y) {
    if (Zooming()) return Zoom_Down(Button, X, Y);
    Snap_Mouse(X, Y);
    if (Design_Locked()) return;
    Mode_Mouse_Down(Button, X, Y);
}

void frmDesign::Picture1_MouseMove(int Button, int Shift, double X, double Y) {
    if (Zooming()) return Zoom_Move(Button, X, Y);
    if (area_started_ && (Button & 1) && editor.Left_Button_Action) {
        area_x2_ = X;
        area_y2_ = Y;
        Show_Rubber_Bands();
    }
    Snap_Mouse(X, Y);
    if (Design_Locked()) return;
    Mode_Mouse_Move(Button, X, Y);
}

void frmDesign::Picture1_MouseUp(int Button, int Shift, double X, double Y) {
    lblMes->hide();
    if (Zooming()) return Zoom_Up();
    if (Design_Locked()) return;
    Mode_Mouse_Up(Button);
}

namespace {
bool Line_Item_Mode() { return In_Mode(M::Line_T) || In_Mode(M::Support_L) || In_Mode(M::Load_L); }
bool Point_Item_Mode() { return In_Mode(M::Point_T) || In_Mode(M::Support_P) || In_Mode(M::Load_P); }

/// The modes whose items are picked in points, on sides and in areas: the
/// current item and the word of its label.
struct Item_Mode {
    Object_Mode_Kind Mode;
    int Editor_State::*Current;
    const char* Caption;
    bool Choice;  // items at one place are offered to choose from
};

constexpr Item_Mode Item_Modes[] = {
    {M::Point_T, &Editor_State::Actual_Point_T, "Point ", true},
    {M::Line_T, &Editor_State::Actual_Line_T, "Line ", false},
    {M::Area_T, &Editor_State::Actual_Area_T, "Area ", false},
    {M::Support_P, &Editor_State::Actual_Point_Support, "Support ", true},
    {M::Support_L, &Editor_State::Actual_Line_Support, "Line support ", true},
    {M::Load_P, &Editor_State::Actual_Point_Load, "Point load ", true},
    {M::Load_L, &Editor_State::Actual_Line_Load, "Line load ", true},
};

std::string Numbers_Text(const std::string& kind) {
    std::string text = kind;
    for (int k = 1; k <= editor.Num_Extra_Selection; ++k)
        text += (k > 1 ? ", " : "") + std::to_string(editor.Extra_Selection[k]);
    return text;
}

double Unsnapped_X(double X) { return X / view.View_Scale_X + view.View_X0; }
double Unsnapped_Y(double Y) { return (view.View_Height_Pixels - Y) / view.View_Scale_Y + view.View_Y0; }
}  // namespace

// ------------------------------------------------------------------ press

void frmDesign::Mode_Mouse_Down(int Button, double X, double Y) {
    Editor_State& e = editor;
    if (Button == 2) return Right_Click(X, Y);
    if (Button == 1 && e.Left_Button_Action) {
        if (In_Mode(M::Interfaces)) {
            e.Snap_X = Unsnapped_X(X);
            e.Snap_Y = Unsnapped_Y(Y);
            if (Interface_Selected()) Design_Edited();
            return;
        }
        if (In_Mode(M::Reinforcement)) {
            bar_drawn_ = Start_Bar();
            Show_Rubber_Bands();
            return;
        }
        if (Line_Item_Mode() && Prescribed_Border_Selected()) return;
        if (In_Mode(M::Area_T)) {
            area_started_ = true;
            area_x1_ = area_x2_ = X;
            area_y1_ = area_y2_ = Y;
            Picture1->Set_Mouse_Pointer(Qt::CrossCursor);
            return;
        }
    }
    Picture1->Fore_Color = Rgb(0, 0, 0);
    if (!e.Left_Button_Action) return Node_Pick();
    if (!e.Polygon_Active && !(In_Mode(M::Macros) && Button == 1)) return Node_Pick();
    // The inside test takes the point a node would go to, and a corner is on
    // its macros' outline, not inside: a figure may start or go on there.
    if (view.Snap_On_Grid != 0) e.Snap_X = e.Mouse_X, e.Snap_Y = e.Mouse_Y;
    if (!e.Circuit_Active && !(Double_Nodes() && Is_Macro_Corner(e.Selected_Item)) && Macro_Selected())
        return The_Host().Beep();
    Add_Figure_Node();
}

void frmDesign::Add_Figure_Node() {
    Editor_State& e = editor;
    bool first = !e.Polygon_Started;
    if (first) {
        e.Num_Polygon_Nodes = 1;
        e.Polygon_Nodes.Reset(1);
        e.Created_Node_Count = 0;
    }
    if (view.Snap_On_Grid != 0) {
        e.Snap_X = e.Mouse_X;
        e.Snap_Y = e.Mouse_Y;
    }
    bool edited = false;
    if (!Double_Nodes()) {
        if (!Add_Node()) {
            if (first) e.Num_Polygon_Nodes = 0;
            return The_Host().Beep();
        }
        e.Created_Node_Count += 1;
        edited = true;
    }
    int node = e.Selected_Item;
    if (first) {
        e.Polygon_Nodes[1] = node;
        e.Polygon_Started = true;
        e.Polygon_Active = true;  // so that every redraw shows the figure
        e.Actual_Node = node;
        rubber_end_x_ = project.Design_Node_X[node];
        rubber_end_y_ = project.Design_Node_Y[node];
        Picture1->Set_Mouse_Pointer(Qt::CrossCursor);
        if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(1);
        Redraw();
        Show_Rubber_Bands();
        return;
    }
    if (node == e.Polygon_Nodes[e.Num_Polygon_Nodes]) {
        if (edited) Design_Edited();
        return;
    }
    e.Num_Polygon_Nodes = e.Polygon_Nodes.Add(node);
    e.Actual_Node = node;
    rubber_end_x_ = project.Design_Node_X[node];
    rubber_end_y_ = project.Design_Node_Y[node];
    if (e.Circuit_Active) {
        bool made = Make_Cooling_Circuit();
        Picture1->Clear_Rubber_Bands();
        Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
        Picture1->Fore_Color = Rgb(0, 0, 0);
        if (!made) Stop_Macros();
        // The figure is closed: its read-out goes with it, as after a macro.
        else if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(0);
        return;
    }
    if (e.Num_Polygon_Nodes == 4) {
        if (std::string why = Figure_Refusal(); !why.empty()) {
            Picture1->Clear_Rubber_Bands();
            Stop_Macros();
            Msg_Box(why, Msg_Buttons::OK, Msg_Icon::Exclamation);
            return;
        }
        int first_node = e.Polygon_Nodes[1];
        e.Num_Polygon_Nodes = e.Polygon_Nodes.Add(first_node);
        e.Selected_Item = first_node;
        Close_Polygon();
        Picture1->Clear_Rubber_Bands();
        Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
        Picture1->Fore_Color = Rgb(0, 0, 0);
        if (Main_Door* main = Main_Window_Door()) main->Set_Workdata(0);
        return;
    }
    Redraw();
    Show_Rubber_Bands();
}

void frmDesign::Node_Pick() {
    Editor_State& e = editor;
    if (Double_Nodes()) {
        e.Actual_Node = e.Selected_Item;
        Circuit_Select();
        e.Node_Drag_Active = view.Mouse_Shifts;
        if (e.Node_Drag_Active) {
            node_connections_ = Determine_Node_Connections();
            node_moved_ = false;
        }
        Redraw();
        return;
    }
    if (e.Left_Button_Action && Border_Selected()) return Design_Edited();
    e.Actual_Node = 0;
    e.Node_Drag_Active = false;
}

// ------------------------------------------------------------------ right click and menus

void frmDesign::Show_Label(double X, double Y, const std::string& caption) {
    lblMes->setText(QString::fromStdString(caption));
    lblMes->adjustSize();
    lblMes->move(static_cast<int>(X) + 10, static_cast<int>(Y) + 17);
    lblMes->show();
    lblMes->raise();
}

int frmDesign::Popup(const std::vector<const char*>& entries) {
    std::vector<Menu_Entry> menu;
    for (const char* entry : entries) menu.push_back({entry, true});
    int choice = The_Host().Popup_Menu(menu);
    // The menu takes the release that hides the label: the label goes with the menu.
    lblMes->hide();
    return choice;
}

void frmDesign::Right_Click(double X, double Y) {
    Editor_State& e = editor;
    Object_Mode_Kind mode = e.Object_Mode;
    auto nothing = [this] { lblMes->hide(); };
    if (mode == M::Macros) {
        if (!Macro_Selected()) return;
        e.Actual_Macro = e.Selected_Item;
        Redraw();
        Macroproper_Click(Popup({"Show properties", "Copy properties", "Paste properties", "Delete macro", "Cancel"}));
    } else if (mode == M::Nodes) {
        Closest_NodeN();
        if (e.Selected_Item < 1) return nothing();
        e.Actual_Node = e.Selected_Item;
        Show_Label(X, Y, "");
        Select_Extra(e.Actual_Node);
        Show_Label(X, Y, "Node " + std::to_string(e.Actual_Node));
        Redraw();
        Macronode_Click(Popup({"Show coordinates", "Delete", "Cancel"}));
    } else if (mode == M::BorderT || mode == M::BorderH) {
        if (!Border_SelectedN()) return nothing();
        if (!e.Side_Has_Border) return;
        Show_Label(X, Y, "Border " + std::to_string(e.Actual_Border));
        Redraw();
        Randje_Click(Popup({"Show properties", "Copy", "Paste", "Delete", "Cancel"}));
    } else if (mode == M::Interfaces) {
        if (!Interface_Selected()) return nothing();
        Show_Label(X, Y, "Interface " + std::to_string(e.Actual_Interface));
        Design_Edited();
        Interfice_Click(Popup({"Show properties", "Delete", "Cancel"}));
    } else if (mode == M::Reinforcement) {
        if (!Macro_Bar_Selected()) return nothing();
        Show_Label(X, Y, "Rebar " + std::to_string(e.Actual_Rebar));
        Redraw();
        Macrobar_Click(Popup({"Show properties", "Delete", "Cancel"}));
    } else if (Point_Item_Mode() || Line_Item_Mode() || mode == M::Area_T) {
        for (const Item_Mode& kind : Item_Modes) {
            if (mode != kind.Mode) continue;
            int& current = e.*kind.Current;
            bool found = Point_Item_Mode()  ? Prescribed_Node_Selected_E(current)
                         : Line_Item_Mode() ? Prescribed_Border_Selected_E(current)
                                            : Prescribed_Area_Selected_E(current);
            if (!found) return nothing();
            Show_Label(X, Y, "");
            if (kind.Choice) Select_Extra(current);
            Show_Label(X, Y, kind.Caption + std::to_string(current));
            Redraw();
            bool conditions = mode == M::Point_T || mode == M::Line_T || mode == M::Area_T;
            if (conditions)
                Oppervlakte_Click(Popup({"Show properties", "Delete", "Cancel"}));
            else
                Sapport_Click(Popup({"Show properties", "Copy", "Paste", "Delete", "Cancel"}));
        }
    } else if (mode == M::Cooling) {
        Closest_NodeN();
        if (e.Selected_Item < 1) return nothing();
        e.Actual_Node = e.Selected_Item;
        if (!Circuit_Select()) return nothing();
        Show_Label(X, Y, "Cooling circuit " + std::to_string(e.Actual_Circuit));
        Redraw();
        Sirkuit_Click(Popup({"Show properties", "Delete", "Cancel"}));
    }
}

Subscription Open_Dialogs_With(std::vector<std::pair<Design_Dialog, std::function<void()>>> openers) {
    return Subscribe<Properties_Wanted>([openers = std::move(openers)](const Properties_Wanted& wanted) {
        for (const auto& [dialog, open] : openers)
            if (dialog == wanted.Dialog) {
                *wanted.Taken = true;
                return open();
            }
    });
}

void frmDesign::Open_Dialog(Design_Dialog dialog) {
    bool taken = false;
    Announce(Properties_Wanted{dialog, &taken});
    if (taken) Redraw();  // the dialogs store into the model
}

void frmDesign::Macroproper_Click(int Index) {
    switch (Index) {
    case 0: return Open_Dialog(Design_Dialog::frmMacroProp);
    case 1: return Copy_Macro();
    case 2: return Paste_Macro();
    case 3: return Delete_Macro();
    }
}

void frmDesign::Macronode_Click(int Index) {
    if (Index == 0) return Open_Dialog(Design_Dialog::frmNode);
    if (Index == 1) {
        editor.Selected_Item = editor.Actual_Node;
        Delete_Node();
    }
}

void frmDesign::Macrobar_Click(int Index) {
    if (Index == 0) return Open_Dialog(Design_Dialog::frmReinforce);
    if (Index == 1 && editor.Actual_Rebar > 0) Delete_Rebar();
}

void frmDesign::Interfice_Click(int Index) {
    if (Index == 0) return Open_Dialog(Design_Dialog::frmInterface);
    if (Index == 1) Delete_Interface();
}

void frmDesign::Randje_Click(int Index) {
    switch (Index) {
    case 0:
        if (In_Mode(M::BorderT)) Open_Dialog(Design_Dialog::frmBorT);
        if (In_Mode(M::BorderH)) Open_Dialog(Design_Dialog::frmBorH);
        return;
    case 1: return Copy_Border();
    case 2: return Paste_Border();  // shows at the next redraw
    case 3: return Delete_Border_Item();
    }
}

void frmDesign::Oppervlakte_Click(int Index) {
    if (Index == 0) {
        if (In_Mode(M::Point_T)) Open_Dialog(Design_Dialog::frmPointT);
        if (In_Mode(M::Line_T)) Open_Dialog(Design_Dialog::frmLineT);
        if (In_Mode(M::Area_T)) Open_Dialog(Design_Dialog::frmAreaT);
    } else if (Index == 1) {
        Delete_Condition_T();
    }
}

void frmDesign::Sapport_Click(int Index) {
    switch (Index) {
    case 0:
        if (In_Mode(M::Support_P)) Open_Dialog(Design_Dialog::frmSupportP);
        if (In_Mode(M::Support_L)) Open_Dialog(Design_Dialog::frmSupportL);
        if (In_Mode(M::Load_P)) Open_Dialog(Design_Dialog::frmLoadP);
        if (In_Mode(M::Load_L)) Open_Dialog(Design_Dialog::frmLoadL);
        return;
    case 1: return Copy_Support_Or_Load();
    case 2: return Paste_Support_Or_Load();
    case 3: return Delete_Support_Or_Load();
    }
}

void frmDesign::Sirkuit_Click(int Index) {
    if (Index == 0) {
        // The dialog may add pipe nodes: an open figure goes first.
        if (Drop_Figure_Keep_Drawing()) Design_Edited();
        return Open_Dialog(Design_Dialog::frmCircuit);
    }
    if (Index == 1) Delete_Circuit();
}

// ------------------------------------------------------------------ move

void frmDesign::Mode_Mouse_Move(int Button, double X, double Y) {
    Editor_State& e = editor;
    if (In_Mode(M::Nodes) && Button == 0) {
        Closest_NodeN();
        if (e.Selected_Item >= 1) {
            int before = e.Actual_Node;
            e.Actual_Node = e.Extra_Selection[1];
            Show_Label(X, Y, Numbers_Text("Node "));
            if (before != e.Actual_Node) Redraw();
            return;
        }
        lblMes->hide();
    }
    if ((Button & 1) && e.Node_Drag_Active && e.Actual_Node > 0) Node_Drag();
    if (e.Polygon_Started && Figure_Rubber_Band()) return;
    if (bar_drawn_ && (Button & 1) && e.Left_Button_Action && In_Mode(M::Reinforcement)) {
        Move_Bar_End(bar_drawn_);
        Show_Rubber_Bands();
        return;
    }
    Hover(Button, X, Y);
}

void frmDesign::Node_Drag() {
    Editor_State& e = editor;
    int n = e.Actual_Node;
    if (n > project.Num_Design_Nodes) return;
    if (project.Design_Node_X[n] == e.Mouse_X && project.Design_Node_Y[n] == e.Mouse_Y) return;
    node_moved_ = true;
    project.Design_Node_X[n] = e.Mouse_X;
    project.Design_Node_Y[n] = e.Mouse_Y;
    Redraw();
    Show_Rubber_Bands();
}

bool frmDesign::Figure_Rubber_Band() {
    Editor_State& e = editor;
    int n = e.Actual_Node;
    if (n < 1 || n > project.Num_Design_Nodes) return false;
    double dx = e.Mouse_X - project.Design_Node_X[n], dy = e.Mouse_Y - project.Design_Node_Y[n];
    double r = std::hypot(dx, dy);
    if (Main_Door* main = Main_Window_Door()) {
        auto length = [](double mm) {
            double rounded = Round_Half_Even(mm * 10) / 10;
            if (settings.SI_Units) return QString::fromStdString(General_Text(rounded));
            return QString::fromStdString(Number_Text(UnitConv(true, 1, rounded), 2));
        };
        double angle = Round_Half_Even(Atan2(static_cast<float>(dy), static_cast<float>(dx)) * Degrees_Per_Radian * 100) / 100;
        main->Set_Read_Out(9, length(r));
        main->Set_Read_Out(11, QString::fromStdString(General_Text(angle)));
        main->Set_Read_Out(5, length(dx));
        main->Set_Read_Out(7, length(dy));
    }
    if (e.Mouse_X == rubber_end_x_ && e.Mouse_Y == rubber_end_y_) return false;
    rubber_end_x_ = e.Mouse_X;
    rubber_end_y_ = e.Mouse_Y;
    Show_Rubber_Bands();
    return true;
}

void frmDesign::Hover(int Button, double X, double Y) {
    Editor_State& e = editor;
    Object_Mode_Kind mode = e.Object_Mode;
    int before[] = {e.Actual_Rebar, e.Actual_Interface, e.Actual_Border, e.Actual_Point_T, e.Actual_Line_T,
                    e.Actual_Area_T, e.Actual_Point_Support, e.Actual_Line_Support, e.Actual_Point_Load,
                    e.Actual_Line_Load, e.Actual_Circuit};
    std::string caption;
    if (mode == M::Reinforcement) {
        if (Button != 0) return;
        if (Macro_Bar_Selected()) caption = "Rebar " + std::to_string(e.Actual_Rebar);
    } else if (mode == M::Interfaces) {
        if (Interface_SelectedN()) caption = "Interface " + std::to_string(e.Actual_Interface);
    } else if (mode == M::BorderT || mode == M::BorderH) {
        if (Border_SelectedN())
            caption = e.Side_Has_Border ? "Border " + std::to_string(e.Actual_Border)
                                        : "Macro " + std::to_string(e.Side_Macro) + " side " +
                                              std::to_string(e.Side_Number);
    } else if (mode == M::Macros) {
        if (Macro_Selected()) caption = "Macro " + std::to_string(e.Selected_Item);
    } else if (mode == M::Area_T) {
        if (Prescribed_Area_Selected_E(e.Actual_Area_T)) caption = "Area " + std::to_string(e.Actual_Area_T);
    } else if (mode == M::Line_T) {
        if (Prescribed_Border_Selected_E(e.Actual_Line_T)) caption = "Line " + std::to_string(e.Actual_Line_T);
    } else if (Point_Item_Mode() || Line_Item_Mode()) {
        for (const Item_Mode& kind : Item_Modes) {
            if (mode != kind.Mode) continue;
            int found = 0;
            bool hit = Point_Item_Mode() ? Prescribed_Node_Selected_E(found) : Prescribed_Border_Selected_E(found);
            if (!hit) break;
            e.*kind.Current = e.Extra_Selection[1];
            caption = Numbers_Text(kind.Caption);
        }
    } else if (mode == M::Cooling) {
        Closest_NodeN();
        if (e.Selected_Item >= 1) {
            e.Actual_Node = e.Selected_Item;
            if (Circuit_Select()) caption = "Cooling circuit " + std::to_string(e.Actual_Circuit);
        }
    }
    if (caption.empty())
        lblMes->hide();
    else
        Show_Label(X, Y, caption);
    int after[] = {e.Actual_Rebar, e.Actual_Interface, e.Actual_Border, e.Actual_Point_T, e.Actual_Line_T,
                   e.Actual_Area_T, e.Actual_Point_Support, e.Actual_Line_Support, e.Actual_Point_Load,
                   e.Actual_Line_Load, e.Actual_Circuit};
    if (!std::equal(std::begin(before), std::end(before), std::begin(after))) Redraw();
}

// ------------------------------------------------------------------ release

void frmDesign::Mode_Mouse_Up(int Button) {
    Editor_State& e = editor;
    if (Button == 1 && e.Left_Button_Action) {
        if (In_Mode(M::Reinforcement) && bar_drawn_) {
            Finish_Bar(std::exchange(bar_drawn_, 0));
            Picture1->Clear_Rubber_Bands();
            return;
        }
        if (In_Mode(M::Area_T) && area_started_) {
            area_started_ = false;
            Picture1->Clear_Rubber_Bands();
            Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
            Add_Area(Unsnapped_X(area_x1_), Unsnapped_Y(area_y1_), Unsnapped_X(area_x2_), Unsnapped_Y(area_y2_));
            return;
        }
        if (Point_Item_Mode()) {
            return Add_Point_Item();
        }
    }
    if (e.Node_Drag_Active && node_moved_) {
        Test_On_Double_Nodes();
        e.Actual_Node = 0;
        node_moved_ = false;
        Picture1->Clear_Rubber_Bands();
        Design_Edited();
    }
}

// ------------------------------------------------------------------ rubber bands

void frmDesign::Show_Rubber_Bands() {
    Editor_State& e = editor;
    std::vector<Rubber_Band> bands;
    auto at = [](double x, double y) { return QPointF(Picture_X(x), Picture_Y(y)); };
    auto node = [&](int n) { return at(project.Design_Node_X[n], project.Design_Node_Y[n]); };
    if (e.Polygon_Started && e.Num_Polygon_Nodes >= 1) {
        Rubber_Band red;
        red.Pen_Color = Rgb(255, 0, 0);
        red.Width = 2;
        red.Points = {node(e.Polygon_Nodes[e.Num_Polygon_Nodes]), at(rubber_end_x_, rubber_end_y_)};
        bands.push_back(red);
    }
    if (e.Node_Drag_Active && node_moved_ && e.Actual_Node >= 1 && e.Actual_Node <= project.Num_Design_Nodes)
        for (int joined : node_connections_) {
            if (joined < 1 || joined > project.Num_Design_Nodes) continue;
            Rubber_Band line;
            line.Pen_Color = settings.Color_Curve;
            line.Points = {node(joined), node(e.Actual_Node)};
            bands.push_back(line);
        }
    if (bar_drawn_ >= 1 && bar_drawn_ <= project.Num_Design_Rebars) {
        const Rebar_Record& bar = project.Design_Rebars[bar_drawn_];
        Rubber_Band line;
        line.Width = 3;
        line.Points = {at(bar.X[1], bar.Y[1]), at(bar.X[2], bar.Y[2])};
        bands.push_back(line);
    }
    if (area_started_) {
        Rubber_Band box;
        box.Closed = true;
        box.Points = {{area_x1_, area_y1_}, {area_x2_, area_y1_}, {area_x2_, area_y2_}, {area_x1_, area_y2_}};
        bands.push_back(box);
    }
    Picture1->Set_Rubber_Bands(std::move(bands));
}
