#include "results/forms/frmresB.h"

#include "results/forms/frmCool.h"
#include "results/result_exports.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "base/host.h"
#include "base/number_text.h"
#include "compute/result_format.h"
#include "compute/result_quantities.h"
#include "compute/step_results.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/result_place.h"
#include "results/forms/result_requests.h"
#include "shell/forms/main_door.h"
#include "ui/qt_text.h"
#include "ui/toolbar.h"

namespace {

constexpr const char* Main_Captions[] = {"Physics",       "Maturity",      "Cooling",   "Mech. Prop.",
                                         "Displacements", "Stresses",      "Reactions", "Crack opening",
                                         "Interfaces",    "Reinforcement", "D.o.h"};
constexpr int Cooling_Tab = 2;

/// A sub-tab control: its tabs are the pages of the quantities it holds.
struct Sub_Tab_Control {
    int Control;
    int Per_Row;
    int Empty_Tab = -1;  // a tab without a quantity, never shown
    const char* Empty_Caption = "";
};

constexpr Sub_Tab_Control Sub_Controls[] = {
    {2, 3}, {3, 2}, {4, 3}, {5, 3}, {6, 4, 3, "Principals"}, {7, 3}, {8, 3},
};

/// The main tab that holds a sub-tab control.
int Main_Tab_Of(int control) {
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if (p.Tab.Control == control) return p.Tab.Main_Tab;
    return -1;
}

/// The captions of a control's tabs, by index.
std::vector<const char*> Sub_Captions(const Sub_Tab_Control& s) {
    std::vector<const char*> captions;
    auto place = [&](int tab, const char* caption) {
        if (static_cast<int>(captions.size()) <= tab) captions.resize(static_cast<std::size_t>(tab) + 1, "");
        captions[static_cast<std::size_t>(tab)] = caption;
    };
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if (p.Tab.Control == s.Control) place(p.Tab.Sub_Tab, p.Tab.Caption);
    if (s.Empty_Tab >= 0) place(s.Empty_Tab, s.Empty_Caption);
    return captions;
}

/// The sub-tab control on a main tab.
int Control_On(int main_tab) {
    for (const Sub_Tab_Control& s : Sub_Controls)
        if (Main_Tab_Of(s.Control) == main_tab) return s.Control;
    return 0;
}

const Result_Quantity_Row* Page_Of(int control, int sub_tab) {
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if (p.Tab.Control == control && p.Tab.Sub_Tab == sub_tab) return &p;
    return nullptr;
}

const Result_Quantity_Row* Main_Page(int main_tab) {
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if (p.Tab.Control == 0 && p.Tab.Main_Tab == main_tab) return &p;
    return nullptr;
}

const Result_Quantity_Row* Page_With_Box(int Text1_or_Text2, int index) {
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if ((Text1_or_Text2 == 1 ? p.Tab.Max_Box : p.Tab.Min_Box) == index) return &p;
    return nullptr;
}

bool Drawn_As_Diagram(const Result_Quantity_Row& row) {
    return row.Drawing == Quantity_Drawing::Interfaces || row.Drawing == Quantity_Drawing::Rebars;
}

const Result_Quantity_Row& Deformed_Page() {
    for (const Result_Quantity_Row& p : Quantity_Rows())
        if (p.Drawing == Quantity_Drawing::Deformed) return p;
    throw std::logic_error("no deformed mesh");
}

/// The hourglass for the life of a handler.
struct Hourglass {
    Hourglass() { The_Host().Busy(true); }
    ~Hourglass() { The_Host().Busy(false); }
};

/// A small dimension line: a span between two ticks with an arrow at each end.
QPixmap Dimension_Symbol() {
    QPixmap pixmap(48, 24);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(3, 6), QPointF(21, 6));
    p.drawLine(QPointF(3, 2), QPointF(3, 10));
    p.drawLine(QPointF(21, 2), QPointF(21, 10));
    p.drawLine(QPointF(3, 6), QPointF(7, 3.5));
    p.drawLine(QPointF(21, 6), QPointF(17, 8.5));
    return pixmap;
}

void Draw_In_Panel() { Announce(Result_Plot_Wanted{}); }

}  // namespace

frmresB::frmresB() : Form("frmresB", 0, Client_Window() ? Client_Window() : Main_Window()) {
    if (Client_Window())
        Become_Child_Window();
    else
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle("Results");
    requests_.push_back(Subscribe<Line_Cut_Placing>(
        [this](const Line_Cut_Placing& placing) { Place_Below_Tabs(*placing.Cut, *this); }));
    requests_.push_back(
        Subscribe<Ft_Factor_Typed>([this](const Ft_Factor_Typed& typed) { Text3->Set_Value(typed.Value); }));
    requests_.push_back(Subscribe<Reactions_Tab_Asked>(
        [this](const Reactions_Tab_Asked& asked) { *asked.Shown = On_Reactions_Tab(); }));

    SSTab1 = new Tabs(this, "SSTab1", 11, 4);
    for (int t = 0; t < 11; ++t) SSTab1->Set_Caption(t, Main_Captions[t]);
    Tabs** controls[] = {nullptr, nullptr, &SSTab2, &SSTab3, &SSTab4, &SSTab5, &SSTab6, &SSTab7, &SSTab8};
    for (const Sub_Tab_Control& s : Sub_Controls) {
        QWidget* holder = SSTab1->Page(Main_Tab_Of(s.Control));
        std::vector<const char*> captions = Sub_Captions(s);
        auto* tabs = new Tabs(holder, "SSTab" + QString::number(s.Control), static_cast<int>(captions.size()), s.Per_Row);
        for (std::size_t t = 0; t < captions.size(); ++t) tabs->Set_Caption(static_cast<int>(t), captions[t]);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tabs);
        *controls[s.Control] = tabs;
    }
    for (const Result_Quantity_Row& p : Quantity_Rows()) {
        const Tab_Place& place = p.Tab;
        QWidget* holder = place.Control ? (*controls[place.Control])->Page(place.Sub_Tab) : SSTab1->Page(place.Main_Tab);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(p.Drawing == Quantity_Drawing::Deformed ? Make_Deformed_Page(holder, p) : Make_Page(holder, p));
    }
    auto* cooling = new QVBoxLayout(SSTab1->Page(Cooling_Tab));
    cooling->addWidget(Make_Cooling_Page(SSTab1->Page(Cooling_Tab)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1);

    // Load: 4200 twips wide and 3810 high at the least, more where the texts need it.
    QSize least(Pixels(4200), Pixels(3810));
    resize(least.expandedTo(sizeHint()));
    Place_Result_Window(*this, Main_Width() - 4300, 0);

    connect(SSTab1, &Tabs::Click, this, &frmresB::SSTab1_Click);
    connect(SSTab2, &Tabs::Click, this, &frmresB::SSTab2_Click);
    connect(SSTab3, &Tabs::Click, this, &frmresB::SSTab3_Click);
    connect(SSTab4, &Tabs::Click, this, &frmresB::SSTab4_Click);
    connect(SSTab5, &Tabs::Click, this, &frmresB::SSTab5_Click);
    connect(SSTab6, &Tabs::Click, this, &frmresB::SSTab6_Click);
    connect(SSTab7, &Tabs::Click, this, &frmresB::SSTab7_Click);
    connect(SSTab8, &Tabs::Click, this, &frmresB::SSTab8_Click);
    connect(Check1, &Check_Box::Click, this, &frmresB::Check1_Click);
    connect(List1, &List_Box::Click, this, &frmresB::List1_Click);
    // The chosen circuit clicked again brings back its data window once closed.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        frmCool* data = Loaded_Form<frmCool>();
        if (List1->row(item) == List1->List_Index() && !(data && data->isVisible())) List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [] { Store_Circuit_Results(results.Cool_Circuit); });
    for (auto& [index, box] : Text1)
        connect(box, &NumberBox::Accepted, this, [this, index](double v) { Text1_Accepted(index, v); });
    for (auto& [index, box] : Text2)
        connect(box, &NumberBox::Accepted, this, [this, index](double v) { Text2_Accepted(index, v); });
    connect(Text3, &NumberBox::Accepted, this, &frmresB::Text3_Accepted);
}

// ------------------------------------------------------------------ the pages

QWidget* frmresB::Make_Page(QWidget* parent, const Result_Quantity_Row& row) {
    const Tab_Place& page = row.Tab;
    auto* widget = new QWidget(parent);
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(2, 2, 2, 2);
    auto line = [&](int array, int index) {
        QLabel* label = Make_Label(widget, Control_Name(array == 1 ? "Label1" : "Label2", index), "");
        label->setTextFormat(Qt::PlainText);
        // Room for the widest line, so that filling the page never moves its controls.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance("Maximum:   -00000.000 [MPa]"));
        (array == 1 ? Label1 : Label2)[index] = label;
        return label;
    };
    int i = page.Max_Box;
    grid->addWidget(Make_Label(widget, Control_Name("Label3", i), "Extreme values in period:"), 0, 0, 1, 2);
    grid->addWidget(line(page.Max_Array, page.Max_Line), 1, 0, 1, 2);
    grid->addWidget(line(page.Min_Array, page.Min_Line), 2, 0, 1, 2);
    grid->addWidget(Make_Label(widget, Control_Name("Label4", i), "Scale Values:"), 3, 0, 1, 2);
    grid->addWidget(Make_Label(widget, Control_Name("Label5", i), "Maximum:"), 4, 0);
    Text1[i] = new NumberBox(widget, Control_Name("Text1", i), row.Shown.Width, row.Shown.Decimals);
    Text2[page.Min_Box] =
        new NumberBox(widget, Control_Name("Text2", page.Min_Box), row.Shown.Width, row.Shown.Decimals);
    grid->addWidget(Text1[i], 4, 1);
    grid->addWidget(Make_Label(widget, Control_Name("Label6", i), "Minimum:"), 5, 0);
    grid->addWidget(Text2[page.Min_Box], 5, 1);
    int next = 6;
    if (row.Ft_Factor) {
        grid->addWidget(Make_Label(widget, "Label8", "ft factor:"), next, 0);
        grid->addWidget(Text3 = new NumberBox(widget, "Text3", 8, 3), next, 1);
        ++next;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(next, 1);
    return widget;
}

QWidget* frmresB::Make_Deformed_Page(QWidget* parent, const Result_Quantity_Row& row) {
    const Tab_Place& page = row.Tab;
    auto* widget = new QWidget(parent);
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(Make_Label(widget, Control_Name("Label3", page.Max_Box), "Extreme value in period:"), 0, 0, 1, 4);
    QLabel* maximum = Make_Label(widget, Control_Name("Label1", page.Max_Line), "");
    maximum->setTextFormat(Qt::PlainText);
    Label1[page.Max_Line] = maximum;
    grid->addWidget(maximum, 1, 0, 1, 4);
    grid->addWidget(Make_Label(widget, Control_Name("Label4", page.Max_Box), "Scale Values:"), 2, 0, 1, 4);
    QLabel* symbol = Make_Label(widget, "Dimension", "");
    symbol->setPixmap(Dimension_Symbol());
    grid->addWidget(symbol, 3, 0);
    grid->addWidget(Text1[page.Max_Box] = new NumberBox(widget, Control_Name("Text1", page.Max_Box), row.Shown.Width,
                                                        row.Shown.Decimals),
                    3, 1);
    grid->addWidget(Label7 = Make_Label(widget, "Label7", "mm"), 3, 2);
    grid->addWidget(Check1 = new Check_Box(widget, "Check1", "Undeformed mesh visible"), 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    return widget;
}

QWidget* frmresB::Make_Cooling_Page(QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Make_Label(widget, "Label9", "Cooling Circuit "));
    layout->addWidget(List1 = new List_Box(widget, "List1"), 1);
    layout->addWidget(Command1 = new Button(widget, "Command1", "Store results in a file"));
    return widget;
}

void frmresB::Set_Box(NumberBox* box, int width, int decimals, double value) {
    box->Set_Format(width, decimals);
    box->Set_Value(value);
}

void frmresB::Fill_Page(const Result_Quantity_Row& row, bool focus) {
    const Tab_Place& page = row.Tab;
    results.Result_Quantity = row.Code;
    if (Is_Stored_Step(results.Actual_Storage))
        Read_Step_Results(project, row.Source.Channel, results.Actual_Storage, results.Actual_Variant);
    bool diagram = Drawn_As_Diagram(row);
    if (!diagram) Draw_In_Panel();

    std::size_t slot = static_cast<std::size_t>(row.Slot);
    int width = row.Shown.Width, decimals = row.Shown.Decimals;
    std::string unit = Tab_Unit(row);
    auto line = [&](int array, int index) { return (array == 1 ? Label1 : Label2).at(index); };
    line(page.Max_Array, page.Max_Line)
        ->setText(Q("Maximum: " + Format_Number(results.Extreme_Max[slot], width, decimals) + unit));
    line(page.Min_Array, page.Min_Line)
        ->setText(Q("Minimum: " + Format_Number(results.Extreme_Min[slot], width, decimals) + unit));
    Set_Box(Text1.at(page.Max_Box), width, decimals, results.Scale_Max[slot]);
    Set_Box(Text2.at(page.Min_Box), width, decimals, results.Scale_Min[slot]);
    if (row.Ft_Factor) Show_Ft_Factor();

    if (diagram) Draw_In_Panel();
    if (focus) Text1.at(page.Max_Box)->setFocus();
}

void frmresB::Fill_Deformed_Page(const Result_Quantity_Row& row) {
    results.Result_Quantity = row.Code;
    if (Is_Stored_Step(results.Actual_Storage))
        Read_Step_Results(project, row.Source.Channel, results.Actual_Storage, results.Actual_Variant);
    Draw_In_Panel();
    std::string unit = Legend_Unit(row);
    std::size_t slot = static_cast<std::size_t>(row.Slot);
    Label1.at(row.Tab.Max_Line)
        ->setText(Q("Maximum: " + Format_Number(results.Extreme_Max[slot], row.Shown.Width, row.Shown.Decimals) + " " +
                    unit));
    Label7->setText(Q(unit));
    Show_Deformed_Scale();
    Text1.at(row.Tab.Max_Box)->setFocus();
}

void frmresB::Show_Deformed_Scale() {
    const Result_Quantity_Row& row = Deformed_Page();
    Set_Box(Text1.at(row.Tab.Max_Box), row.Shown.Width, row.Shown.Decimals,
            results.Scale_Max[static_cast<std::size_t>(row.Slot)]);
}

void frmresB::Fill_Cooling_Tab() {
    // The circuit's own data window opens from this list.
    List1->Clear();
    for (int c = 1; c <= project.Num_Circuits; ++c) List1->Add_Item(QString::number(c));
    if (project.Num_Circuits >= 1) List1->Set_List_Index(0);
}

void frmresB::List1_Click() {
    frmCool& data = Load_Form<frmCool>();
    results.Cool_Circuit = List1->List_Index() + 1;
    data.Show();
    data.Plot_Circuit_Data();
}

// ------------------------------------------------------------------ the tabs

Tabs* frmresB::Sub_Tabs(int main_tab) const {
    Tabs* const controls[] = {nullptr, nullptr, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6, SSTab7, SSTab8};
    return controls[Control_On(main_tab)];
}

void frmresB::SSTab1_Click(int) { Show_Main_Tab(true); }

void frmresB::Show_Main_Tab(bool first_page) {
    if (results.Result_Panel_Start || results.Result_Tabs_Busy) return;
    if (results.Actual_Storage == 0) results.Actual_Storage = 1;
    if (results.Actual_Storage > results.Num_Storages) results.Actual_Storage = results.Num_Storages;
    Announce(Result_Tab_Taken{});
    results.History_Point_Mode = results.History_Support_Mode = false;
    Hourglass busy;

    int tab = SSTab1->Tab();
    if (tab == Cooling_Tab) {
        Fill_Cooling_Tab();
    } else if (Tabs* sub = Sub_Tabs(tab)) {
        // Each choice of a category shows its first page, whatever was chosen in it before.
        int control = Control_On(tab);
        const Result_Quantity_Row& first = *Page_Of(control, 0);
        if (!first_page)
            Sub_Tab_Click(control, sub);
        else if (sub->Tab() != 0)
            sub->Set_Tab(0);
        else if (Drawn_As_Diagram(first))
            Sub_Tab_Click(control, sub);
        else
            Fill_Page(first, false);
    } else if (const Result_Quantity_Row* page = Main_Page(tab)) {
        Fill_Page(*page, false);
    }
}

void frmresB::Sub_Tab_Click(int control, Tabs* tabs) {
    if (control >= 6 && results.Result_Tabs_Busy) return;
    std::optional<Hourglass> busy;
    if (control <= 6) busy.emplace();
    int sub_tab = tabs->Tab();
    // "Principals" has no page; the shear stresses of the interfaces stand on every other tab.
    if (control == 7 && sub_tab != 0) sub_tab = 1;
    const Result_Quantity_Row* page = Page_Of(control, sub_tab);
    if (!page) return;
    if (page->Drawing == Quantity_Drawing::Deformed)
        Fill_Deformed_Page(*page);
    else
        Fill_Page(*page, true);
}

void frmresB::SSTab2_Click(int) { Sub_Tab_Click(2, SSTab2); }
void frmresB::SSTab3_Click(int) { Sub_Tab_Click(3, SSTab3); }
void frmresB::SSTab4_Click(int) { Sub_Tab_Click(4, SSTab4); }
void frmresB::SSTab5_Click(int) { Sub_Tab_Click(5, SSTab5); }
void frmresB::SSTab6_Click(int) { Sub_Tab_Click(6, SSTab6); }
void frmresB::SSTab7_Click(int) { Sub_Tab_Click(7, SSTab7); }
void frmresB::SSTab8_Click(int) { Sub_Tab_Click(8, SSTab8); }

void frmresB::Check1_Click() {
    const Result_Quantity_Row* row = Quantity_Row(results.Result_Quantity);
    if (row && row->Drawing == Quantity_Drawing::Deformed) Draw_In_Panel();
}

// ------------------------------------------------------------------ the scale values

void frmresB::Text1_Accepted(int Index, double value) {
    const Result_Quantity_Row* page = Page_With_Box(1, Index);
    if (!page) return;
    const Result_Quantity_Row& row = *page;
    std::size_t slot = static_cast<std::size_t>(row.Slot);
    NumberBox* box = Text1.at(Index);
    // Checked against the stored minimum, not against the text of its box.
    const char* refusal = row.Drawing == Quantity_Drawing::Deformed ? (value <= 0 ? "Scale value =< 0" : nullptr)
                          : value <= results.Scale_Min[slot]       ? "Max =< Min"
                                                                   : nullptr;
    if (refusal)
        box->Refuse(results.Scale_Max[slot], refusal);
    else
        results.Scale_Max[slot] = value;
    Set_Box(box, row.Typed_Max.Width, row.Typed_Max.Decimals, results.Scale_Max[slot]);
    if (results.Result_Quantity > 0) Draw_In_Panel();
    // The deformed mesh has no minimum box: its box keeps the focus.
    if (row.Tab.Min_Box >= 0) Text2.at(row.Tab.Min_Box)->setFocus();
}

void frmresB::Text2_Accepted(int Index, double value) {
    const Result_Quantity_Row* page = Page_With_Box(2, Index);
    if (!page) return;
    const Result_Quantity_Row& row = *page;
    std::size_t slot = static_cast<std::size_t>(row.Slot);
    if (value < results.Scale_Max[slot])
        results.Scale_Min[slot] = value;
    else
        Text2.at(Index)->Refuse(results.Scale_Min[slot], "Min >= Max");
    Set_Box(Text2.at(Index), row.Typed_Min.Width, row.Typed_Min.Decimals, results.Scale_Min[slot]);
    if (results.Result_Quantity > 0) Draw_In_Panel();
}

void frmresB::Text3_Accepted(double value) {
    // Takes effect at the next drawing of the line-cut graph or the evolution plot.
    results.Ft_Factor = value;
    Show_Ft_Factor();
}

void frmresB::Show_Ft_Factor() {
    Set_Box(Text3, 8, 3, results.Ft_Factor);
    // The line-cut window's box shows the same factor, made if need be but not shown.
    Set_Box(Load_Form<frmLineCut>().Text2, 8, 3, results.Ft_Factor);
}

bool frmresB::On_Reactions_Tab() const { return SSTab1->Tab() == 6; }

void Reread_Offered_Result_Header() {
    Main_Door* main = Main_Window_Door();
    if (main && main->Stage_Reached(Results_Button)) Reread_Result_Header();
}

void Reread_Result_Header() {
    if (results.Actual_Variant < 1) return;
    Read_Results_Header(project, results.Actual_Variant);
    Results_Loaded();
    // The page shown stays: new units are no new choice of a category.
    if (frmresB* tabs = Loaded_Form<frmresB>()) tabs->Show_Main_Tab(false);
}
