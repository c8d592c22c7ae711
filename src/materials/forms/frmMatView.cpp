#include "materials/forms/frmMatView.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "materials/forms/frmMat2.h"
#include "materials/forms/view_graph.h"
#include "materials/material_views.h"
#include "model/database.h"
#include "model/settings.h"
#include "plot/picture_file.h"
#include "shell/forms/work_windows.h"
#include "ui/qt_text.h"

namespace {

/// A step of the dispatch that fails is passed over; nothing reaches the user.
void Step(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
    }
}

QLabel* Bold_Label(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* label = Make_Label(parent, name, caption);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

/// A widget that keeps its room in the layout while hidden, so the window does not move about.
template <class W>
W* Keep_Room(W* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// The text picture lies over the middle of the plot [twips from the plot's top left].
constexpr int Text_Left = 1560, Text_Top = 1560, Text_Width = 3615;
}  // namespace

frmMatView::frmMatView() : Form("frmMatView") {
    setWindowTitle("Material Property Viewer");
    auto* layout = new QVBoxLayout(this);

    // The list and the tab strips.
    auto* top = new QHBoxLayout;
    auto* list_column = new QVBoxLayout;
    Label1 = Bold_Label(this, "Label1", "Available Materials:");
    List1 = new List_Box(this, "List1");
    List1->setFixedWidth(Pixels(2055));
    list_column->addWidget(Label1);
    list_column->addWidget(List1);
    top->addLayout(list_column);
    SSTab1 = new Tabs(this, "SSTab1", 5, 5);
    int i = 0;
    for (const char* caption : {"Thermal", "Hygral", "Maturity", "Mechanical", "General"})
        SSTab1->Set_Caption(i++, caption);
    auto strip = [](QWidget* page, const QString& name, std::initializer_list<const char*> captions) {
        auto* tabs = new Tabs(page, name, static_cast<int>(captions.size()), static_cast<int>(captions.size()));
        int k = 0;
        for (const char* c : captions) tabs->Set_Caption(k++, c);
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(Pixels(120), 0, 0, 0);
        box->addWidget(tabs);
        return tabs;
    };
    SSTab2 = strip(SSTab1->Page(0), "SSTab2", {"Capacity", "Conductivity", "Source", "Adiabatical Evolution"});
    SSTab9 = strip(SSTab1->Page(1), "SSTab9", {"Desorption isotherm", "Diffusion", "Saturated flow"});
    SSTab8 = strip(SSTab1->Page(2), "SSTab8", {"Arrhenius", "C-method"});
    SSTab3 = strip(SSTab1->Page(3), "SSTab3", {"Dilation", "Elastic", "Viscoelastic", "Poisson ratio", "Strength"});
    SSTab4 = strip(SSTab3->Page(0), "SSTab4", {"Thermal", "Autogeneous", "Hygral"});
    SSTab5 = strip(SSTab3->Page(1), "SSTab5", {"E-modulus", "Softening", "EPFL model"});
    SSTab7 = strip(SSTab3->Page(2), "SSTab7", {"Maxwell chain model", "Burger's model", "Softening", "EPFL model"});
    SSTab6 = strip(SSTab3->Page(4), "SSTab6", {"Tensile", "Compressive"});
    Write_Tabs(Viewer_Tabs{});
    // The strips hold no controls of their own: each takes only the height of its tabs.
    for (Tabs* s : Strips()) s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    top->addWidget(SSTab1, 1, Qt::AlignTop);
    layout->addLayout(top);
    // The list as tall as the strips beside it, as wide as its longest name.
    List1->setFixedHeight(std::max(Pixels(1035), SSTab1->sizeHint().height() - Label1->sizeHint().height() -
                                                     list_column->spacing()));

    // The plot, and the text picture over its middle.
    Picture1 = Keep_Room(new Picture(this, "Picture1"));
    Picture1->setMinimumSize(Pixels(6615), Pixels(4455));
    Picture1->setFixedHeight(Pixels(4455));
    layout->addWidget(Picture1);
    Label9 = Picture1->Add_Label("Label9");
    Label9->setStyleSheet("background: rgb(255, 255, 128);");
    Picture2_Area = new QScrollArea(this);
    Picture2_Area->setObjectName("Picture2_Area");
    Picture2_Area->setFrameShape(QFrame::NoFrame);
    Picture2_Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Picture2 = new Picture(nullptr, "Picture2");
    Picture2->Set_Back_Color(Rgb(255, 255, 128));
    Picture2->Text_Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Picture2_Area->setWidget(Picture2);
    Picture2_Area->hide();

    // Model parameters and input boxes.
    auto* bottom = new QHBoxLayout;
    Frame4 = Keep_Room(new QWidget(this));
    Frame4->setObjectName("Frame4");
    auto* parameters = new QGridLayout(Frame4);
    parameters->setContentsMargins(0, 0, 0, 0);
    Label6 = Bold_Label(Frame4, "Label6", "Model Parameters:");
    parameters->addWidget(Label6, 0, 0, 1, 2);
    for (int k = 0; k < 6; ++k) {
        Label5[k] = Make_Label(Frame4, Control_Name("Label5", k), "");
        parameters->addWidget(Label5[k], 1 + k % 3, k / 3);
    }
    Frame5 = Keep_Room(new QWidget(this));
    Frame5->setObjectName("Frame5");
    auto* variables = new QGridLayout(Frame5);
    variables->setContentsMargins(0, 0, 0, 0);
    Label4 = Keep_Room(Bold_Label(Frame5, "Label4", "Variables:"));
    variables->addWidget(Label4, 0, 0, 1, 2);
    for (int k = 0; k < 2; ++k) {
        Label7[k] = Keep_Room(Make_Label(Frame5, Control_Name("Label7", k), ""));
        Text1[k] = new Text_Box(Frame5, Control_Name("Text1", k));
        Text1[k]->setFixedWidth(Pixels(900));
        Text1[k]->installEventFilter(this);
        variables->addWidget(Label7[k], 1 + k, 0);
        variables->addWidget(Text1[k], 1 + k, 1);
        connect(Text1[k], &Text_Box::Change, this,
                [this, k] { Set_Text_Color(Text1[k], settings.Color_Pending); });
    }
    bottom->addWidget(Frame4, 3);
    bottom->addWidget(Frame5, 2);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(List1, &List_Box::Click, this, &frmMatView::List1_Click);
    for (Tabs* s : Strips()) connect(s, &Tabs::Click, this, [this](int) { List1_Click(); });
    connect(Picture1, &Picture::Mouse_Down, this, [this](int button, int, double, double) {
        if (button != 2) return;
        QMenu menu(this);
        QAction* store = menu.addAction("Store picture in a file");
        store->setObjectName("Plot_Picture");
        if (menu.exec(QCursor::pos()) == store) Plot_Picture_Click();
    });

    // Laid out now, so that the first view, drawn before the window shows, has its real size.
    layout->activate();

    changes_.push_back(Subscribe<Materials_Changed>([this](const Materials_Changed&) { Materials_Read(); }));
    changes_.push_back(Subscribe<Units_Changed>([this](const Units_Changed&) { List1_Click(); }));
    Clear_Window();
}

std::vector<Tabs*> frmMatView::Strips() const {
    return {SSTab1, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6, SSTab7, SSTab8, SSTab9};
}

void frmMatView::Set_MatViewer() {
    Materials_Read();
    move(Pixels(500), Pixels(100));
}

void frmMatView::Materials_Read() {
    List1->Clear();
    int widest = Pixels(2055);
    for (int i = 1; i <= database.Num_Materials && i <= database.Materials.Count(); ++i) {
        List1->Add_Item(Q(database.Materials[i].Name));
        widest = std::max(widest, List1->fontMetrics().horizontalAdvance(Q(database.Materials[i].Name)) +
                                      List1->verticalScrollBar()->sizeHint().width() + 12);
    }
    List1->setFixedWidth(widest);
    if (List1->List_Count() > 0) {
        List1->Set_List_Index(0);
        return;
    }
    // Nothing to view: no picture, no parameters, no grid.
    Viewed_Material = 0;
    Picture1->hide();
    Picture2_Area->hide();
    Frame4->hide();
    Frame5->hide();
    Unload_Form<frmMat2>();
}

Viewer_Tabs frmMatView::Read_Tabs() const {
    Viewer_Tabs t;
    t.Class = SSTab1->Tab();
    t.Thermal = SSTab2->Tab();
    t.Mechanical = SSTab3->Tab();
    t.Dilation = SSTab4->Tab();
    t.Elastic = SSTab5->Tab();
    t.Strength = SSTab6->Tab();
    t.Viscoelastic = SSTab7->Tab();
    t.Maturity = SSTab8->Tab();
    t.Hygral = SSTab9->Tab();
    return t;
}

void frmMatView::Write_Tabs(const Viewer_Tabs& t) {
    SSTab1->Set_Tab(t.Class);
    SSTab2->Set_Tab(t.Thermal);
    SSTab3->Set_Tab(t.Mechanical);
    SSTab4->Set_Tab(t.Dilation);
    SSTab5->Set_Tab(t.Elastic);
    SSTab6->Set_Tab(t.Strength);
    SSTab7->Set_Tab(t.Viscoelastic);
    SSTab8->Set_Tab(t.Maturity);
    SSTab9->Set_Tab(t.Hygral);
}

void frmMatView::Apply_Enabling() {
    auto apply = [](Tabs* strip, const auto& flags) {
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) strip->Set_Tab_Enabled(i, flags[i]);
    };
    apply(SSTab1, Enabled.Class);
    apply(SSTab2, Enabled.Thermal);
    apply(SSTab9, Enabled.Hygral);
    apply(SSTab8, Enabled.Maturity);
    apply(SSTab3, Enabled.Mechanical);
    apply(SSTab4, Enabled.Dilation);
    apply(SSTab7, Enabled.Viscoelastic);
}

void frmMatView::Clear_Window() {
    Frame4->hide();
    Frame5->hide();
    for (int k = 0; k < 2; ++k) {
        Label7[k]->hide();
        Text1[k]->setEnabled(false);
    }
    Label4->show();
    Label9->hide();
    Picture1->hide();
    Picture2_Area->hide();
}

void frmMatView::List1_Click() {
    // Selecting a tab from here raises its click: the run under way shows the final selection.
    if (dispatching_) return;
    dispatching_ = true;
    Step([this] {
        Mode = Input_Mode::Plain;
        Step([] { Unload_Form<frmMat2>(); });
        int index = List1->List_Index();
        if (index < 0 || index + 1 > database.Num_Materials) return;
        Viewed_Material = index + 1;
        const Material_Record& m = database.Materials[Viewed_Material];
        Viewer_Tabs tabs = Read_Tabs();
        Update_Tabs(m, tabs, Enabled);
        Step([&] { Write_Tabs(tabs); });
        if (tabs.Class != 4) Step([this] { Apply_Enabling(); });
        Clear_Window();
        shown_ = Current_View(m, tabs, Inputs);
        Show_View(shown_);
    });
    dispatching_ = false;
}

void frmMatView::Show_View(const Material_View& view) {
    Mode = view.Mode;
    if (view.Shown == Shown_Picture::Curve) {
        try {
            shown_layout_ = Draw_View_Graph(*Picture1, view);
            QRectF frame = shown_layout_.Frame;
            Picture1->show();
            if (view.Formula) {
                // Inside the frame's top left corner, where the rising curves leave room.
                Label9->setText(Q(*view.Formula));
                Label9->adjustSize();
                Label9->move(static_cast<int>(frame.left()) + 8, static_cast<int>(frame.top()) + 6);
                Label9->show();
            }
        } catch (...) {
            Picture1->hide();
        }
    } else if (view.Shown == Shown_Picture::Text) {
        Step([&] { Show_Text(view); });
    }
    Frame4->setVisible(view.Parameters_Shown);
    for (int k = 0; k < 6; ++k) Label5[k]->setText(Q(view.Parameters[k]));
    Frame5->setVisible(view.Inputs_Shown);
    Label4->setVisible(view.Variables_Title_Shown);
    for (int k = 0; k < 2; ++k) {
        const Input_Box& box = view.Inputs[k];
        // A box without caption that takes no input says nothing.
        Text1[k]->setVisible(box.Used && (box.Caption_Shown || box.Enabled));
        if (!box.Used) continue;
        Label7[k]->setText(Q(box.Caption));
        Text1[k]->setText(Q(box.Text));
        Set_Text_Color(Text1[k], box.Text_Color);
        Label7[k]->setVisible(box.Caption_Shown);
        Text1[k]->setEnabled(box.Enabled);
    }
    if (view.Grid) Step([&] { Show_Grid(*view.Grid); });
}

void frmMatView::Show_Text(const Material_View& view) {
    Picture2->Text_Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFontMetricsF metrics(Picture2->Text_Font);
    double column = metrics.averageCharWidth();
    double line_height = metrics.lineSpacing();
    // Wide enough for its longest line and tall enough for all: the area scrolls what the window cannot hold.
    double widest = Pixels(Text_Width);
    for (const Sheet_Line& l : view.Lines) {
        double end = l.Column_A == 0 ? metrics.horizontalAdvance(Q(l.Part1))
                                     : (l.Column_B - 1) * column + metrics.horizontalAdvance(Q(l.Part3));
        widest = std::max(widest, end + 2 * column);
    }
    int content = std::max(Pixels(view.Text_Height), static_cast<int>(view.Lines.size() * line_height + line_height));
    int top = Picture1->y() + Pixels(Text_Top);
    int room = std::max(height() - top, static_cast<int>(line_height));
    int visible = std::min(content, room);
    bool scrolls = content > visible;
    int bar = scrolls ? Picture2_Area->verticalScrollBar()->sizeHint().width() : 0;
    int width = std::min(static_cast<int>(widest), std::max(1, this->width() - bar));
    // Over the plot's middle, moved left where a wide sheet would pass the window's edge.
    int left = std::max(0, std::min(Picture1->x() + Pixels(Text_Left), this->width() - width - bar));
    Picture2->setFixedSize(width, content);
    Picture2_Area->setGeometry(left, top, width + bar, visible);
    Picture2->Cls();
    Picture2->Fore_Color = Rgb(0, 0, 0);
    double y = 0;
    for (const Sheet_Line& l : view.Lines) {
        Picture2->Current_Y = y * Picture2->Units_Per_Pixel();
        auto print_at = [&](double x_pixels, const std::string& text) {
            Picture2->Current_X = x_pixels * Picture2->Units_Per_Pixel();
            Picture2->Current_Y = y * Picture2->Units_Per_Pixel();
            Picture2->Print(Q(text), false);
        };
        print_at(0, l.Part1);
        if (l.Column_A > 0) {
            print_at((l.Column_A - 1) * column, l.Part2);
            print_at((l.Column_B - 1) * column, l.Part3);
        }
        y += line_height;
    }
    Picture2_Area->show();
    Picture2_Area->raise();
}

void frmMatView::Show_Grid(const Creep_Grid& grid) {
    frmMat2& window = Load_Form<frmMat2>();
    window.Set_Grid(grid);
    // Directly below the viewer; the window manager may place it elsewhere.
    QRect frame = frameGeometry();
    window.Move_Frame_To({frame.left(), frame.bottom() + 1});
    window.Show();
}

bool frmMatView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            for (int k = 0; k < 2; ++k)
                if (watched == Text1[k]) {
                    Text1_Enter(k);
                    return true;
                }
    }
    return Form::eventFilter(watched, event);
}

void frmMatView::Text1_Enter(int box) {
    try {
        std::string shown = Take_Input(Inputs, Mode, box, Text1[box]->text().toStdString());
        Text1[box]->setText(Q(shown));
        Set_Text_Color(Text1[box], settings.Color_Accepted);
    } catch (...) {
    }
    List1_Click();
}

void frmMatView::Plot_Picture_Click() { Store_Picture(*Picture1); }

void frmMatView::Form_Unload() { Unload_Form<frmMat2>(); }

void Show_Material_Viewer() {
    frmMatView& viewer = Load_Form<frmMatView>();
    viewer.Set_MatViewer();
    viewer.Show();
}

void Connect_Material_Viewer() {
    std::vector<Subscription>& commands = Connection("material viewer");
    commands.push_back(Subscribe<Material_Viewer_Wanted>([](const Material_Viewer_Wanted&) { Show_Material_Viewer(); }));
    commands.push_back(Subscribe<Program_Ending>([](const Program_Ending&) { Unload_Form<frmMatView>(); }));
}
