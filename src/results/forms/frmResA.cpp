#include "results/forms/frmResA.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/point_values.h"
#include "compute/result_quantities.h"
#include "compute/step_results.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/view_transform.h"
#include "plot/canvas.h"
#include "plot/picture_file.h"
#include "plot/result_plot.h"
#include "plot/view_fit.h"
#include "results/evolution_import.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmMatK.h"
#include "results/forms/frmcut.h"
#include "results/forms/frmStep.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_icons.h"
#include "results/forms/result_place.h"
#include "results/forms/result_requests.h"
#include "shell/forms/work_windows.h"
#include "results/line_cut.h"
#include "results/result_picking.h"
#include "ui/picture.h"
#include "ui/qt_text.h"
#include "ui/toolbar.h"

namespace {

// The buttons of Toolbar1 by index.
enum Panel_Button {
    StorePic = 1,
    Zoomin,
    Zoomout,
    Backward,
    Forward,
    Movie_Button,
    Specific_Button,
    Minimum,
    Maximum,
    History1_Button,
    History2,
    Linecut_Button,
    Select_Button,
    Reset_Button
};
constexpr int Num_Panel_Buttons = 14;

struct Panel_Command {
    const char* Key;
    const char* Tooltip;
};
constexpr Panel_Command Commands[Num_Panel_Buttons] = {
    {"StorePic", "Store the picture in a file"},
    {"Zoomin", "Zoom in: drag a rectangle on the picture"},
    {"Zoomout", "Zoom out to the whole section"},
    {"Backward", "Previous storage"},
    {"Forward", "Next storage"},
    {"Movie", "Show every storage in turn"},
    {"Specific", "Choose the storage from a list of times"},
    {"Minimum", "The storage of the minimum"},
    {"Maximum", "The storage of the maximum"},
    {"History1", "Pick points, or supports on the Reactions tab, for evolution plots"},
    {"History2", "Evolution plots"},
    {"Linecut", "Line cut: drag the cut line on the picture"},
    {"Select", "Choose the result set"},
    {"Reset", "Leave every mode and remove the cut line and the picked points"},
};

constexpr int Spot_Size = 9;  // [pixels]

const char* const Point_Import_Tip =
    "import coordinates from a file; format:  number of points  1  x(1)  y(1)  2  x(2)  y(2)  3 ....";
const char* const Support_Import_Tip =
    "import support number from a file; format:  number of supports  1  supportnr1  2  supportnr2   3 ....";

QPixmap Red_Spot() {
    QPixmap pixmap(Spot_Size * 4, Spot_Size * 4);
    pixmap.setDevicePixelRatio(4);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A red dot in a white ring in a black one: one of the three stands out on any band.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(0, 0, Spot_Size, Spot_Size));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(1.2, 1.2, Spot_Size - 2.4, Spot_Size - 2.4));
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(2.6, 2.6, Spot_Size - 5.2, Spot_Size - 5.2));
    return pixmap;
}

}  // namespace

frmResA::frmResA() : Form("frmResA", 0, Client_Window() ? Client_Window() : Main_Window()) {
    Become_Child_Window();
    setWindowTitle("Result Panel");

    Toolbar1 = new Toolbar(this, "Toolbar1");
    for (const Panel_Command& c : Commands)
        Toolbar1->Add_Button(c.Key, c.Tooltip, Result_Icon(c.Key), Button_Style::Check);
    Toolbar2 = new Toolbar(this, "Toolbar2");
    Toolbar2->Add_Button("Evolution", "Evolution plot of the picked points or supports", Result_Icon("Evolution"));
    Toolbar2->hide();
    auto* bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(Toolbar1);
    bars->addWidget(Toolbar2);
    bars->addStretch();

    // The picture and the import button have the places given them, inside the client area.
    Client = new QWidget(this);
    Client->setObjectName("Client");
    Client->installEventFilter(this);
    Picture1 = new Picture(Client, "Picture1");
    Command1 = new Button(Client, "Command1", "file");
    Command1->setGeometry(0, Pixels(5640), Pixels(375), Pixels(375));
    Command1->setToolTip("import coordinates from a file (two columns: x,y)");
    Command1->hide();

    lblScal = Picture1->Add_Label("lblScal");
    lblScal->setStyleSheet("background-color: rgb(255, 255, 192); color: black; padding: 1px 3px;");
    lblScal->hide();
    Spot = Picture1->Add_Label("Spot");
    Spot->setPixmap(Red_Spot());
    Spot->resize(Spot_Size, Spot_Size);
    Spot->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bars);
    layout->addWidget(Client, 1);

    // Load: at the main window's top left, its height less 1400 and its width less 4100 twips.
    int height = std::max(Main_Height() - 1400, 100);
    int width = std::max(Main_Width() - 4100, 100);
    resize(Pixels(width), Pixels(height));
    Place_Result_Window(*this, 0, 0);
    Set_View_Scale(*Client, *Picture1);
    results.Cut_Option = 0;
    results.Cut_Angle = 45;

    connect(Toolbar1, &Toolbar::Button_Click, this, [this](int index, const QString&) { Toolbar1_ButtonClick(index); });
    connect(Toolbar2, &Toolbar::Button_Click, this, [this](int, const QString&) { Toolbar2_ButtonClick(); });
    connect(Command1, &QPushButton::clicked, this, &frmResA::Command1_Click);
    connect(Picture1, &Picture::Mouse_Down, this, &frmResA::Picture1_MouseDown);
    connect(Picture1, &Picture::Mouse_Move, this, &frmResA::Picture1_MouseMove);
    connect(Picture1, &Picture::Mouse_Up, this, &frmResA::Picture1_MouseUp);
    // The header's values are shown in the units in force.
    units_ = Subscribe<Units_Changed>([](const Units_Changed&) { Reread_Offered_Result_Header(); });
    requests_.push_back(Subscribe<Result_Plot_Wanted>([this](const Result_Plot_Wanted&) { Plot_Shown(); }));
    // The tabs leave the pick mode: its import and evolution buttons go with it.
    requests_.push_back(Subscribe<Result_Tab_Taken>([this](const Result_Tab_Taken&) {
        Toolbar1->Set_Pressed(History1_Button, false);
        Hide_Pick_Buttons();
    }));
    requests_.push_back(Subscribe<Result_Storage_Chosen>(
        [this](const Result_Storage_Chosen& chosen) { Show_Storage(chosen.Storage); }));
    requests_.push_back(Subscribe<Result_Set_Read>([this](const Result_Set_Read& read) { Show_Set_Read(read.Chosen); }));
    // A list closed by its close box chose nothing: its button does not stay down.
    requests_.push_back(Subscribe<Result_Set_List_Closed>(
        [this](const Result_Set_List_Closed&) { Toolbar1->Set_Pressed(Select_Button, false); }));
    evolution_ = Subscribe<Evolution_Closed>([this](const Evolution_Closed&) {
        if (Unloaded()) return;
        Plot_Actual_State();
        Hide_Pick_Buttons();
    });
}

void frmResA::Show_Set_Read(bool chosen) {
    frmresB& tabs = Load_Form<frmresB>();
    tabs.SSTab1_Click(tabs.SSTab1->Tab());
    if (!chosen) return;
    Show();
    tabs.Show();
    Hide_Pick_Buttons();
    results.History_Point_Mode = false;
    Release_Buttons();
}

bool frmResA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Client && event->type() == QEvent::Resize) Form_Resize();
    return Form::eventFilter(watched, event);
}

void frmResA::Form_Resize() {
    Set_View_Scale(*Client, *Picture1);
    if (results.Result_Quantity > 0) Plot_Shown();
}

// ------------------------------------------------------------------ reading and drawing

void frmResA::Show_Storage(int storage) {
    if (!Is_Stored_Step(storage)) return;
    results.Actual_Storage = storage;
    int channel = Read_Channel(results.Result_Quantity);
    if (channel == 0) return;
    Read_Step_Results(project, channel, storage, results.Actual_Variant);
    Plot_Shown();
}

Result_Marks frmResA::Marks() const {
    Result_Marks marks;
    frmresB* tabs = Loaded_Form<frmresB>();
    marks.Undeformed_Mesh = tabs && tabs->Check1->Value() == 1;
    marks.Cut_Line = results.Line_Cut_Shown;
    marks.History_Points = Toolbar1->Pressed(History1_Button);
    return marks;
}

void frmResA::Plot_Shown() {
    // A read-out belongs to the picture it was made on.
    Hide_Read_Out();
    int quantity = results.Result_Quantity;
    const Result_Quantity_Row* row = Quantity_Row(quantity);
    if (row && row->Drawing == Quantity_Drawing::Deformed && Mend_Deformed_Scale())
        if (frmresB* tabs = Loaded_Form<frmresB>()) tabs->Show_Deformed_Scale();
    Plot_Result(*Picture1, quantity, Marks());
    if (results.Line_Cut_Shown) Cut_The_Mesh();
}

void frmResA::Cut_The_Mesh() {
    Fit_Result_View(*Picture1);  // the cut line is held in this picture's units
    Determine_Intersections();
    Load_Form<frmLineCut>().Plot_Cut();
}

void frmResA::Show_Line_Cut_Window(bool shown) {
    if (shown)
        Load_Form<frmLineCut>().Show();
    else if (frmLineCut* cut = Loaded_Form<frmLineCut>())
        cut->Hide();
}

void frmResA::Plot_Actual_State() {
    // The evolution plot read other storages into the shared arrays: the shown one is read back.
    Show_Storage(results.Actual_Storage);
}

void frmResA::Hide_Pick_Buttons() {
    Toolbar2->hide();
    Command1->hide();
}

void frmResA::Release_Buttons() {
    for (int i = 1; i <= Num_Panel_Buttons; ++i) Toolbar1->Set_Pressed(i, false);
}

// ------------------------------------------------------------------ the toolbar

void frmResA::Toolbar1_ButtonClick(int index) {
    // One button group: the clicked button is down, every other one up.
    for (int i = 1; i <= Num_Panel_Buttons; ++i) Toolbar1->Set_Pressed(i, i == index);
    Show_Line_Cut_Window(results.Line_Cut_Shown);
    Hide_Pick_Buttons();

    switch (index) {
        case StorePic:
            Store_Picture(*Picture1);
            Toolbar1->Set_Pressed(StorePic, false);
            break;
        case Zoomin: break;  // the next drag on the picture is the zoom rectangle
        case Zoomout:
            view.Zoom_Active = false;
            Set_View_Scale(*Client, *Picture1);
            Plot_Shown();
            Toolbar1->Set_Pressed(Zoomout, false);
            break;
        case Backward:
            if (results.Actual_Storage >= 2) Show_Storage(results.Actual_Storage - 1);
            Toolbar1->Set_Pressed(Backward, false);
            break;
        case Forward:
            if (results.Actual_Storage < results.Num_Storages) Show_Storage(results.Actual_Storage + 1);
            Toolbar1->Set_Pressed(Forward, false);
            break;
        case Movie_Button: Movie(); break;
        case Specific_Button: Specific(); break;
        case Minimum: Show_Extreme(false); break;
        case Maximum: Show_Extreme(true); break;
        case History1_Button: History1(); break;
        case Linecut_Button: Linecut(); break;
        case Select_Button: Select(); break;
        case Reset_Button: Reset(); break;
        default: break;  // "History2" has no command of its own
    }
}

void frmResA::Movie() {
    int count = results.Num_Storages;
    int generation = Results_Generation();
    for (int i = 1; i <= count; ++i) {
        // The movie ends as soon as its results go: the panel hidden or the results loaded again.
        if (!isVisible() || Results_Generation() != generation) break;
        if (Toolbar1->Pressed(Movie_Button) && i <= results.Num_Storages) Show_Storage(i);
        Do_Events();
    }
    Toolbar1->Set_Pressed(Movie_Button, false);
}

void frmResA::Specific() {
    frmStep& list = Load_Form<frmStep>();
    list.wacht = true;
    list.List1->Clear();
    for (int i = 1; i <= results.Num_Storages; ++i)
        list.List1->Add_Item(QString::fromStdString(Format_Number(results.Storage_Times[i], 14, 6)));
    list.List1->Set_List_Index(results.Actual_Storage - 1);
    list.Show();
    list.wacht = false;
    Toolbar1->Set_Pressed(Specific_Button, false);
}

void frmResA::Show_Extreme(bool maximum) {
    const Result_Quantity_Row* row = Quantity_Row(results.Result_Quantity);
    if (!row) return;
    std::size_t slot = static_cast<std::size_t>(row->Slot);
    // A quantity the run did not compute has no storage of its extremes.
    Show_Storage(maximum ? results.Extreme_Max_Storage[slot] : results.Extreme_Min_Storage[slot]);
}

bool frmResA::Picking_Points() const {
    frmresB* tabs = Loaded_Form<frmresB>();
    return !(tabs && tabs->On_Reactions_Tab());
}

void frmResA::Mark(double x, double y, int number, int width) {
    Canvas c(*Picture1);
    Picture_Point at = c.At(x, y);
    c.Circle(at, 2, Rgb(0, 0, 0));
    // Below the point, as a print from it stands: the read-out label stands above it.
    c.Text(at, 3, 1, Q(Unpadded_Number(number, width, 0)), Rgb(0, 0, 0));
}

void frmResA::History1() {
    bool points = Picking_Points();
    Command1->setToolTip(points ? Point_Import_Tip : Support_Import_Tip);
    Command1->show();
    Fit_Result_View(*Picture1);
    if (points) {
        int count = results.History_Points.Count();
        for (int p = 1; p <= count; ++p) Mark(results.History_Points[p].X, results.History_Points[p].Y, p, 5);
        if (count >= 1) Toolbar2->show();
    } else {
        int count = results.History_Supports.Count();
        for (int p = 1; p <= count; ++p) {
            const Support_Record& s = project.Mesh_Supports[results.History_Supports[p]];
            Mark(s.X, s.Y, p, 3);
        }
        if (count >= 1) Toolbar2->show();
    }
    results.History_Point_Mode = points;
    results.History_Support_Mode = !points;
}

void frmResA::Linecut() {
    frmcut& direction = Load_Form<frmcut>();
    direction.Option1_Click(results.Cut_Option);
    direction.Text1->Set_Value(results.Cut_Angle);
    direction.Show_Modal();
    // The line follows the next drag.
    results.Line_Cut_Mode = true;
    results.Cut_Stage = 1;
    Show_Line_Cut_Window(true);
}

void frmResA::Select() {
    // Only the sets on hand are offered: those of a stopped run's later variants were never made.
    if (results.Sets_On_Hand < 2) return;
    frmMatK& list = Load_Form<frmMatK>();
    list.List1->Clear();
    for (int i = 1; i <= results.Sets_On_Hand; ++i) {
        int m = project.Variant_Materials.Valid(i) ? project.Variant_Materials[i] : 0;
        bool known = m >= 1 && m <= database.Num_Materials && database.Materials.Valid(m);
        list.List1->Add_Item(QString::fromStdString(known ? database.Materials[m].Name : "Set " + std::to_string(i)));
    }
    list.List1->Set_List_Index(results.Actual_Variant - 1);
    list.Show();
}

void frmResA::Reset() {
    Release_Buttons();
    Hide_Read_Out();
    auto asks = [](const char* question) {
        return Msg_Box(question, Msg_Buttons::Yes_No, Msg_Icon::Question) == Msg_Answer::Yes;
    };
    if (results.Line_Cut_Shown && asks("Must actual line cut be elimitated ?")) {
        results.Line_Cut_Shown = false;
        Show_Line_Cut_Window(false);
    }
    if (results.History_Points.Count() > 0 && asks("Must selected points for history plots be elimitated ?")) {
        results.History_Points.Clear();
        results.Num_History_Points = 0;
    }
    if (results.History_Supports.Count() > 0 && asks("Must selected supports for history plots be eliminated ?")) {
        results.History_Supports.Clear();
        results.Num_History_Supports = 0;
    }
    results.History_Point_Mode = results.History_Support_Mode = results.Line_Cut_Mode = false;
    Picture1->Clear_Rubber_Bands();
    Picture1->unsetCursor();
    Plot_Shown();
}

void frmResA::Toolbar2_ButtonClick() {
    if (!results.History_Point_Mode && !results.History_Support_Mode) return;
    frmHis& plot = Load_Form<frmHis>();
    Release_Buttons();
    results.History_Point_Mode = results.History_Support_Mode = false;
    Hide_Pick_Buttons();  // the mode is left: neither would do anything now
    plot.Show();
    plot.Plot_Raster();
}

void frmResA::Command1_Click() {
    bool points = results.History_Point_Mode;
    if (!points && !results.History_Support_Mode) return;
    File_Dialog_Request request;
    request.Title = points ? "Select file for history points" : "Select file for history support points";
    request.Filter = "data-points file(*.txt)|*.txt|";
    request.Filter_Index = 2;
    request.Initial_Dir = settings.Work_Dir;
    request.Must_Exist = true;
    File_Dialog_Result chosen = The_Host().File_Dialog(request);
    if (!chosen.Chosen) return;
    Import_Outcome read = Read_Evolution_File_At(chosen.Path, !points);
    if (read.Error_Line > 0) {
        Msg_Box(Import_Error_Message(read.Error_Line));
        return;
    }
    int before = points ? results.History_Points.Count() : results.History_Supports.Count();
    std::vector<int> not_added;
    if (points)
        not_added = Add_Imported_Points(read.Entries);
    else
        Add_Imported_Supports(read.Entries);
    // Marked as if picked; the read-out goes to the last point of the file.
    if (points) {
        for (int p = before + 1; p <= results.History_Points.Count(); ++p)
            Mark(results.History_Points[p].X, results.History_Points[p].Y, p, 5);
    } else {
        for (int p = before + 1; p <= results.History_Supports.Count(); ++p) {
            const Support_Record& s = project.Mesh_Supports[results.History_Supports[p]];
            Mark(s.X, s.Y, p, 5);
        }
    }
    if ((points ? results.History_Points.Count() : results.History_Supports.Count()) > before) {
        Note_Picks_Mesh();
        Toolbar2->show();
    }
    if (points && !read.Entries.empty()) {
        const Imported_Entry& last = read.Entries.back();
        editor.Snap_X = editor.Mouse_X = last.X;
        editor.Snap_Y = editor.Mouse_Y = last.Y;
        Read_Out(To_Pixel_X(last.X), To_Pixel_Y(last.Y));
    }
    if (!not_added.empty()) Msg_Box(Not_Added_Message(not_added), Msg_Buttons::OK, Msg_Icon::Exclamation);
}

// ------------------------------------------------------------------ the mouse

void frmResA::World_Position(double x, double y) {
    Fit_Result_View(*Picture1);  // the shared view may have been fitted to another picture since
    double X = static_cast<float>(World_X(x)), Y = static_cast<float>(World_Y(y));
    editor.Snap_X = X, editor.Snap_Y = Y;
    editor.Mouse_X = Snap_Coordinate(X, view.Snap_Size);
    editor.Mouse_Y = Snap_Coordinate(Y, view.Snap_Size);
    Show_Mouse_Position(editor.Mouse_X, editor.Mouse_Y);
}

void frmResA::Hide_Read_Out() {
    lblScal->hide();
    Spot->hide();
}

void frmResA::Place_Read_Out(int left, int bottom, const std::string& text) {
    lblScal->setText(QString::fromStdString(text).trimmed());
    lblScal->adjustSize();
    lblScal->move(left, bottom - lblScal->height());
    lblScal->show();
    Spot->move(left - Spot_Size / 2, bottom - Spot_Size / 2);
    Spot->show();
    Spot->raise();
}

void frmResA::Read_Out(double x, double y) {
    if (!Picking_Points()) {
        int support;
        std::string text;
        Reaction_Label(support, text);
        Place_Read_Out(static_cast<int>(x), static_cast<int>(y), text);
        return;
    }
    Element_Point found = Locate_Element(editor.Snap_X, editor.Snap_Y, editor.Mouse_X, editor.Mouse_Y, Shown_Time());
    if (found.Element < 1) {
        Hide_Read_Out();
        return;
    }
    float value, ft;
    std::string text = Value_At_Point(project, found.Element, found.Xi, found.Eta, value, ft);
    double X = Element_Local_X(project, found.Element, found.Xi, found.Eta),
           Y = Element_Local_Y(project, found.Element, found.Xi, found.Eta);
    Place_Read_Out(To_Pixel_X(X), To_Pixel_Y(Y), text);
}

void frmResA::Picture1_MouseMove(int Button, int, double X, double Y) {
    if (Toolbar1->Pressed(Zoomin)) {
        if (Button & 1) Picture1->Set_Rubber_Rect(zoom_x1_, zoom_y1_, X, Y, Rgb(0, 0, 0));
        return;
    }
    if (results.Line_Cut_Mode) {
        if (results.Cut_Stage != 2 || results.Cut_Point_Flag) return;
        results.Cut_X[2] = X, results.Cut_Y[2] = Y;
        switch (results.Cut_Option) {
            case 0: results.Cut_Y[1] = Y; break;
            case 1: results.Cut_X[1] = X; break;
            case 3: {
                double length = std::hypot(Y - results.Cut_Y[1], X - results.Cut_X[1]);
                double a = results.Cut_Angle / 57.29577951;
                results.Cut_X[1] = X - std::cos(a) * length;
                results.Cut_Y[1] = Y + std::sin(a) * length;
                break;
            }
            default: break;
        }
        Picture1->Set_Rubber_Line(results.Cut_X[1], results.Cut_Y[1], X, Y, Rgb(0, 0, 0));
        // One cut at a time: a move that arrives while one is computed skips it.
        results.Cut_Point_Flag = true;
        Cut_The_Mesh();
        results.Cut_Point_Flag = false;
        return;
    }
    World_Position(X, Y);
    if (Button & 1)
        Read_Out(X, Y);
    else
        Hide_Read_Out();
}

void frmResA::Picture1_MouseDown(int Button, int, double X, double Y) {
    if (results.Line_Cut_Mode) {
        results.Cut_X[1] = results.Cut_X[2] = X;
        results.Cut_Y[1] = results.Cut_Y[2] = Y;
        results.Cut_Stage = 2;
        return;
    }
    if (Toolbar1->Pressed(Zoomin)) {
        if (Button == 1) zoom_x1_ = X, zoom_y1_ = Y;
        return;
    }
    World_Position(X, Y);
    if (Button == 1)
        Read_Out(X, Y);
    else
        Hide_Read_Out();
    if (Button == 2) Require(Drawing_Aids_Wanted{});
}

void frmResA::Picture1_MouseUp(int Button, int, double X, double Y) {
    if (Toolbar1->Pressed(Zoomin)) {
        Picture1->Clear_Rubber_Bands();
        Fit_Result_View(*Picture1);
        // A rectangle without width or height leaves the zoom armed.
        if (!Zoom_To_Rectangle(zoom_x1_, zoom_y1_, X, Y)) return;
        Toolbar1->Set_Pressed(Zoomin, false);
        Set_View_Scale(*Client, *Picture1);
        Plot_Shown();
        return;
    }
    if (results.Line_Cut_Mode) {
        results.Line_Cut_Mode = false;
        results.Line_Cut_Shown = true;
        Fit_Result_View(*Picture1);  // the view the cut was drawn in
        Hold_Cut_In_World();
        Picture1->Clear_Rubber_Bands();
        Toolbar1->Set_Pressed(Linecut_Button, false);
        Plot_Shown();
        return;
    }
    if (Button != 1) return;
    if (results.History_Point_Mode) {
        World_Position(X, Y);
        Element_Point found =
            Locate_Element(editor.Snap_X, editor.Snap_Y, editor.Mouse_X, editor.Mouse_Y, Shown_Time());
        if (found.Element > 0) {
            History_Point point{found.Element, found.Xi, found.Eta, Element_Local_X(project, found.Element, found.Xi,
                    found.Eta),
                                Element_Local_Y(project, found.Element, found.Xi, found.Eta)};
            results.Num_History_Points = results.History_Points.Add(point);
            Note_Picks_Mesh();
            Mark(point.X, point.Y, results.Num_History_Points, 5);
            Toolbar2->show();
        }
    }
    if (results.History_Support_Mode) {
        World_Position(X, Y);
        int support;
        std::string text;
        Reaction_Label(support, text);
        // Without supports there is nothing to pick.
        if (support < 1) return;
        results.Num_History_Supports = results.History_Supports.Add(support);
        Note_Picks_Mesh();
        const Support_Record& s = project.Mesh_Supports[support];
        Mark(s.X, s.Y, results.Num_History_Supports, 5);
        Toolbar2->show();
    }
}

// ------------------------------------------------------------------ public searches

void frmResA::Element_Selected(bool& found) {
    editor.Selected_Item = Element_Around(editor.Snap_X, editor.Snap_Y);
    found = editor.Selected_Item > 0;
}

void frmResA::Reaction_Label(int& support, std::string& text) {
    support = Nearest_Support(editor.Snap_X, editor.Snap_Y);
    text = Reaction_Text(support);
}
