#include "design/forms/frmGenMesh.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "base/host.h"
#include "base/rounding.h"
#include "compute/mesh_from_macros.h"
#include "design/forms/frmDesign.h"
#include "design/forms/frmelem.h"
#include "design/pipe_integration.h"
#include "design/snapping.h"
#include "design/split_history.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/design_drawing.h"
#include "plot/view_fit.h"
#include "shell/forms/main_door.h"
#include "shell/forms/toolbar_icons.h"
#include "shell/forms/work_windows.h"
#include "ui/drawn_icon.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

// Main toolbar buttons the mesh stage enables.

struct Mesh_Command {
    const char* Key;
    const char* Tooltip;
    Button_Style Style;
};
constexpr Mesh_Command Commands[] = {
    {"Zoomin", "Magnify", Button_Style::Check},
    {"Zoomout", "Zoomout", Button_Style::Command},
    {"Clean", "Eliminate mesh", Button_Style::Command},
    {"Backward", "Go 1 step back", Button_Style::Command},
    {"Forward", "Go 1 step forward", Button_Style::Command},
    {"All", "Redo all steps", Button_Style::Command},
    {"Reset", "Reset", Button_Style::Command},
    {"Integrate", "Integrate cooling in mesh", Button_Style::Command},
};

using namespace Icon_Colors;

/// A square of four elements, the pictures' common ground.
void Mesh_Square(QPainter& p, bool split) {
    p.setPen(Icon_Pen(Ink, 1.2));
    p.setBrush(QColor(225, 225, 215));
    p.drawRect(QRectF(3, 3, 18, 18));
    if (split) {
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
    }
}

void Arrow(QPainter& p, bool forward, double y) {
    double from = forward ? 6 : 18, to = forward ? 18 : 6, head = forward ? -4 : 4;
    p.setPen(Icon_Pen(Blue, 2.2));
    p.drawLine(QPointF(from, y), QPointF(to, y));
    p.drawLine(QPointF(to + head, y - 4), QPointF(to, y));
    p.drawLine(QPointF(to + head, y + 4), QPointF(to, y));
}

QIcon Mesh_Icon(const QString& key) {
    static const std::map<QString, Icon_Drawing> drawings = {
        {"Clean", [](QPainter& p) {
             Mesh_Square(p, false);
             p.setPen(Icon_Pen(Red, 2));
             p.drawLine(QPointF(8, 8), QPointF(16, 16));
             p.drawLine(QPointF(16, 8), QPointF(8, 16));
         }},
        {"Backward", [](QPainter& p) { Mesh_Square(p, true), Arrow(p, false, 12); }},
        {"Forward", [](QPainter& p) { Mesh_Square(p, true), Arrow(p, true, 12); }},
        {"All", [](QPainter& p) {
             Mesh_Square(p, true);
             Arrow(p, true, 9);
             Arrow(p, true, 15);
         }},
        {"Reset", [](QPainter& p) {
             p.setPen(Icon_Pen(Ink, 2));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 300 * 16);
             p.drawLine(QPointF(15.5, 5.5), QPointF(19, 3));
             p.drawLine(QPointF(15.5, 5.5), QPointF(18, 9));
         }},
        {"Integrate", [](QPainter& p) {
             Mesh_Square(p, true);
             p.setPen(Icon_Pen(Blue, 1.6));
             p.setBrush(QColor(170, 205, 245));
             p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
         }},
    };
    if (key == "Zoomin" || key == "Zoomout") return Toolbar_Icon(key);
    return Drawn_Icon(drawings, key, [](QPainter& p) { Mesh_Square(p, false); });
}

}  // namespace

frmGenMesh::frmGenMesh() : Form("frmGenMesh", 0, Client_Window() ? Client_Window() : Main_Window()) {
    Become_Child_Window();
    setWindowTitle("Mesh Generation Panel");

    Toolbar1 = new Toolbar(this, "Toolbar1");
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(18, 18));
    for (const Mesh_Command& c : Commands) {
        if (QString(c.Key) == "Integrate") Toolbar1->Add_Separator();
        Toolbar1->Add_Button(c.Key, c.Tooltip, Mesh_Icon(c.Key), c.Style);
    }
    Toolbar1->move(0, 0);

    Picture1 = new Picture(this, "Picture1");
    Picture1->Set_Scale_Units(Scale_Units::Pixels);
    Label1 = Picture1->Add_Label("Label1");
    Label1->setText("Split this border after click");
    Label1->setStyleSheet("background-color: rgb(255, 255, 192); color: black; padding: 1px 3px;");
    Label1->adjustSize();
    Label1->hide();

    // Form_Load: at the top left, beside the splitting specifications, above the status fields.
    QWidget* main = Main_Window();
    int elem_width = Loaded_Form<frmelem>() ? Twips(Loaded_Form<frmelem>()->width()) : 3304;
    int width = main ? Twips(main->width()) - elem_width - 100 : 0;
    int height = main ? Twips(main->height()) - 1400 : 0;
    resize(Pixels(width > 400 ? width : 400), Pixels(height >= 100 ? height : 100));
    move(0, 0);
    Place_Picture();

    connect(Toolbar1, &Toolbar::Button_Click, this, [this](int, const QString& key) { Toolbar1_ButtonClick(key); });
    connect(Picture1, &Picture::Mouse_Down, this, &frmGenMesh::Picture1_MouseDown);
    connect(Picture1, &Picture::Mouse_Move, this, &frmGenMesh::Picture1_MouseMove);
    connect(Picture1, &Picture::Mouse_Up, this, &frmGenMesh::Picture1_MouseUp);
    changes_.push_back(Subscribe<Mesh_Changed>([this](const Mesh_Changed&) {
        Set_Toolbar();
        Redraw();
    }));
    changes_.push_back(Subscribe<Project_Replaced>([this](const Project_Replaced&) { Set_Toolbar(); }));
    Set_Toolbar();
}

void frmGenMesh::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Place_Picture();
    Redraw();
}

void frmGenMesh::Place_Picture() {
    Toolbar1->resize(Toolbar1->sizeHint().width(), std::max(height(), Toolbar1->sizeHint().height()));
    Set_View_Scale(*this, *Picture1);
    // The designed place, moved right as far as the toolbar needs in the style at hand.
    int left = Toolbar1->width() + 2;
    if (Picture1->x() < left)
        Picture1->setGeometry(left, Picture1->y(), std::max(Picture1->width() - (left - Picture1->x()), 1),
                              Picture1->height());
    Fit_Drawing_View(Picture1->width(), Picture1->height());
}

void frmGenMesh::Redraw() {
    if (!isVisible()) return;
    Redraw_Design(*Picture1, Design_Stage::Mesh);
}

// ------------------------------------------------------------------ toolbar

void frmGenMesh::Set_Toolbar() {
    const Project_State& p = project;
    int backward = Toolbar1->Index("Backward"), forward = Toolbar1->Index("Forward"), all = Toolbar1->Index("All");
    Toolbar1->Set_Button_Enabled(backward, p.Split_Count > 0);
    Toolbar1->Set_Button_Enabled(all, p.Split_Count > 0);
    Toolbar1->Set_Button_Enabled(forward, p.Split_Position < p.Split_Count);
    // A run needs the circuits in the mesh.
    bool waiting = p.Num_Circuits > 0 && !p.Circuits_Integrated;
    Toolbar1->Set_Button_Visible(Toolbar1->Index("Integrate"), waiting);
    Main_Door* main = Main_Window_Door();
    if (!main) return;
    main->Set_Stage_Enabled(Runset_Button, !waiting);
    if (waiting || p.Num_Circuits == 0) main->Set_Stage_Enabled(Compute_Button, !waiting);
}

void frmGenMesh::Toolbar1_ButtonClick(const QString& key) {
    Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
    int zoomin = Toolbar1->Index("Zoomin");
    if (key == "Zoomout") {
        view.Zoom_Pending = view.Zoom_Active = false;
        zoom_corner_set_ = false;
        Toolbar1->Set_Pressed(zoomin, false);
        Picture1->Clear_Rubber_Bands();
        Place_Picture();
        Redraw();
    } else if (key == "Clean") {
        Clean_Mesh();
    } else if (key == "Backward") {
        if (!Split_Backward()) Toolbar1->Set_Button_Enabled(Toolbar1->Index("Backward"), false);
    } else if (key == "Forward") {
        if (!Split_Forward()) Toolbar1->Set_Button_Enabled(Toolbar1->Index("Forward"), false);
    } else if (key == "All") {
        Split_All();
    } else if (key == "Reset") {
        for (int i = 1; i <= Toolbar1->Count(); ++i) Toolbar1->Set_Pressed(i, false);
        zoom_corner_set_ = false;
        Picture1->Clear_Rubber_Bands();
        Redraw();
        Set_Toolbar();
    } else if (key == "Integrate") {
        if (Integrate_Circuits()) Announce(Mesh_Changed{});
    } else if (key == "Zoomin") {
        view.Zoom_Pending = Toolbar1->Pressed(zoomin);
        zoom_corner_set_ = false;
    }
}

// ------------------------------------------------------------------ mouse

bool frmGenMesh::Zooming() const { return Toolbar1->Pressed(Toolbar1->Index("Zoomin")); }

void frmGenMesh::Take_Mouse(double X, double Y) {
    // Reckoned in single precision, as the picture gives it.
    float xw = static_cast<float>(X) / static_cast<float>(view.View_Scale_X) + static_cast<float>(view.View_X0);
    float yw = (static_cast<float>(view.View_Height_Pixels) - static_cast<float>(Y)) /
                   static_cast<float>(view.View_Scale_Y) +
               static_cast<float>(view.View_Y0);
    editor.Snap_X = xw;
    editor.Snap_Y = yw;
    double xs = Round_To_Multiple(xw, view.Snap_Size), ys = Round_To_Multiple(yw, view.Snap_Size);
    editor.Mouse_X = Round_Half_Even(xs * 10) / 10;
    editor.Mouse_Y = Round_Half_Even(ys * 10) / 10;
    if (frmDesign* design = Loaded_Form<frmDesign>()) design->Show_Mouse_Position();
}

std::optional<Element_Side> frmGenMesh::Side_Under_Mouse() const {
    return Element_Side_At(project, editor.Snap_X, editor.Snap_Y, view.View_Scale_X, view.Pick_Tolerance);
}

void frmGenMesh::Picture1_MouseDown(int Button, int, double X, double Y) {
    Label1->hide();
    if (Zooming()) {
        if (Button != 1) return;
        view.Zoom_X1 = view.Zoom_X2 = X;
        view.Zoom_Y1 = view.Zoom_Y2 = Y;
        zoom_corner_set_ = true;
        Picture1->Set_Mouse_Pointer(Qt::CrossCursor);
        return;
    }
    Take_Mouse(X, Y);
    if (auto side = Side_Under_Mouse()) {
        if (!project.Circuits_Integrated) {
            frmelem* elem = Loaded_Form<frmelem>();
            Ratio_Option option = elem ? elem->Ratio_Choice() : Ratio_Option::Equal;
            Split_Execution(*side, option, editor.Snap_X, editor.Snap_Y);
            if (elem) elem->Set_Femlabels();
            Redraw();
            return;
        }
        Msg_Box("Cooling circuits are integrated, so no additional splitting is possible. If you still want to "
                "refine the mesh go one step back.",
                Msg_Buttons::OK, Msg_Icon::Exclamation);
    }
    editor.Actual_Node = 0;
    editor.Node_Drag_Active = false;
}

void frmGenMesh::Picture1_MouseMove(int Button, int, double X, double Y) {
    if (Zooming()) {
        if (!(Button & 1) || !zoom_corner_set_) return;
        view.Zoom_X2 = X;
        view.Zoom_Y2 = Y;
        Picture1->Set_Rubber_Rect(view.Zoom_X1, view.Zoom_Y1, view.Zoom_X2, view.Zoom_Y2, Rgb(0, 0, 0));
        return;
    }
    Take_Mouse(X, Y);
    Label1->hide();
    if (Side_Under_Mouse()) {
        Label1->move(static_cast<int>(X) + 10, static_cast<int>(Y) + 18);
        Label1->show();
    }
}

void frmGenMesh::Picture1_MouseUp(int, int, double, double) {
    if (!Zooming() || !zoom_corner_set_) return;
    zoom_corner_set_ = false;
    view.Zoom_Pending = false;
    Picture1->Clear_Rubber_Bands();
    if (!Zoom_To_Rectangle(view.Zoom_X1, view.Zoom_Y1, view.Zoom_X2, view.Zoom_Y2)) return;
    Toolbar1->Set_Pressed(Toolbar1->Index("Zoomin"), false);
    Picture1->Set_Mouse_Pointer(Qt::ArrowCursor);
    Place_Picture();
    Redraw();
}

// ------------------------------------------------------------------ the main window's mesh stage

void Show_Mesh_Panel() {
    frmGenMesh& panel = Load_Form<frmGenMesh>();
    frmelem& elem = Load_Form<frmelem>();
    panel.Show();
    elem.Show();
    if (project.Num_Elements == 0)
        Macros_To_Elements();
    else
        Repeat_Splitting(project.Split_Count);  // steps undone with "Backward" are done again
    panel.Label1->hide();
    panel.Set_Toolbar();
    // The design panel and a new or opened project fit the shared view to pictures of their own.
    panel.Place_Picture();
    panel.Redraw();
}

void Connect_Mesh_Windows() {
    std::vector<Subscription>& commands = Connection("mesh windows");
    commands.push_back(Give_Work_Window<frmGenMesh>(Work_Window::Mesh_Panel));
    commands.push_back(Give_Work_Window<frmelem>(Work_Window::Elements));
    commands.push_back(Subscribe<Mesh_Panel_Wanted>([](const Mesh_Panel_Wanted&) { Show_Mesh_Panel(); }));
}
