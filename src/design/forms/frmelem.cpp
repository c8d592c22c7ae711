#include "design/forms/frmelem.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "base/host.h"
#include "compute/run_checks.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "design/design_macros.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "ui/number_box.h"
#include "ui/up_down.h"

namespace {

// Each caption as the form has always shown it, blanks included.
constexpr const char* Ratio_Captions[] = {
    "Equal",
    "|1 : 2 : 4 :....| ",
    "|1 : 2 : 4 :..: 4 : 2 : 1| ",
    "|1 : a : a2 : a3......| )",
    "|1 : a : a2 : ...: a2 : a : 1| ",
    "User defined",
    "Into two at position of mousepointer ",
};

constexpr int User_Defined = 5;
constexpr int At_Mouse = 6;

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

/// Both lists hold a ratio for every part, parts beyond the old count 1; a
/// new count also drops the parts beyond it.
void Fit_Ratio_Lists(bool new_count) {
    Editor_State& e = editor;
    for (List<double>* list : {&e.Division_Ratios, &e.User_Ratios}) {
        int had = list->Count();
        if (!new_count && had >= e.Num_Divisions) continue;
        list->Resize(e.Num_Divisions);
        for (int i = had + 1; i <= e.Num_Divisions; ++i) (*list)[i] = 1;
    }
}

}  // namespace

frmelem::frmelem() : Form("frmelem", 0, Client_Window() ? Client_Window() : Main_Window()) {
    Become_Child_Window();
    setWindowTitle("Splitting Specifications");

    Label1 = Make_Label(this, "Label1", "Splitting Specifications");
    Label1->setFont(Bold(Label1->font()));
    Label2 = Make_Label(this, "Label2", "Element type");
    Option1 = new Option_Group(this, "Option1");
    Label3 = Make_Label(this, "Label3", "Number of subdivisions:");
    Text5 = new NumberBox(this, "Text5", 3, 0);
    Text5->Set_Whole(true);
    Label4 = Make_Label(this, "Label4", "Options for ratios");
    Option_1 = new Option_Group(this, "Option_1");
    Label16 = Make_Label(this, "Label16", "a =");
    Text6 = new NumberBox(this, "Text6", 7, 3);
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName("Frame4");
    Label12 = Make_Label(Frame4, "Label12", "Division:");
    Label6 = Make_Label(Frame4, "Label6", "1");
    UpDown5 = new Up_Down(Frame4, "UpDown5");
    Text7 = new NumberBox(Frame4, "Text7", 8, 3);
    Label13 = Make_Label(this, "Label13", "");
    Label14 = Make_Label(this, "Label14", "");
    Label15 = Make_Label(this, "Label15", "");
    Label15->setWordWrap(true);
    Label15->setStyleSheet("color: rgb(192, 0, 0);");
    Label15->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    Label2->setFont(Bold(Label2->font()));
    layout->addWidget(Label2);
    layout->addWidget(Option1->Add(0, "Fully integrated"));
    layout->addWidget(Option1->Add(1, "Constant shear"));
    layout->addSpacing(8);
    auto* count = new QHBoxLayout;
    count->addWidget(Label3);
    count->addWidget(Text5);
    count->addStretch();
    layout->addLayout(count);
    layout->addSpacing(8);
    Label4->setFont(Bold(Label4->font()));
    layout->addWidget(Label4);
    for (int i = 0; i <= At_Mouse; ++i) {
        layout->addWidget(Option_1->Add(i, Ratio_Captions[i]));
        if (i == 4) {
            auto* factor = new QHBoxLayout;
            factor->addSpacing(20);
            factor->addWidget(Label16);
            factor->addWidget(Text6);
            factor->addStretch();
            layout->addLayout(factor);
        }
    }
    auto* user = new QHBoxLayout(Frame4);
    user->setContentsMargins(6, 4, 6, 4);
    user->addWidget(Label12);
    user->addWidget(Label6);
    user->addWidget(UpDown5);
    user->addWidget(Text7);
    user->addStretch();
    layout->addWidget(Frame4);
    layout->addSpacing(12);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    Label13->setFont(fixed);
    Label14->setFont(fixed);
    layout->addWidget(Label13);
    layout->addWidget(Label14);
    layout->addWidget(Label15);
    layout->addStretch();

    // Form_Load: at the top, 3400 twips left of the main window's right edge, 3304 twips wide.
    int left = Main_Window() ? Main_Window()->width() - Pixels(3400) : 0;
    move(std::max(left, 0), 0);
    resize(std::max(Pixels(3304), sizeHint().width()), std::max(height(), sizeHint().height()));
    Option_1->Set_Value(0);

    connect(Option1, &Option_Group::Click, this, &frmelem::Option1_Click);
    connect(Option_1, &Option_Group::Click, this, &frmelem::Option_1_Click);
    connect(Text5, &NumberBox::Accepted, this, &frmelem::Text5_Accepted);
    connect(Text6, &NumberBox::Accepted, this, &frmelem::Text6_Accepted);
    connect(Text7, &NumberBox::Accepted, this, &frmelem::Text7_Accepted);
    connect(UpDown5, &Up_Down::Down_Click, this, &frmelem::UpDown5_DownClick);
    connect(UpDown5, &Up_Down::Up_Click, this, &frmelem::UpDown5_UpClick);
    changes_.push_back(Subscribe<Mesh_Changed>([this](const Mesh_Changed&) {
        Set_Femlabels();
        Update_Splitting_Display();
    }));
    changes_.push_back(Subscribe<Project_Replaced>([this](const Project_Replaced&) {
        Set_Femlabels();
        Update_Splitting_Display();
    }));
    Update_Splitting_Display();
    Set_Femlabels();
}

Ratio_Option frmelem::Ratio_Choice() const { return static_cast<Ratio_Option>(std::max(Option_1->Value(), 0)); }

void frmelem::Set_Femlabels() {
    Label13->setText(QString::fromStdString("Generated nodes    : " + Number_Text(project.Num_Nodes, 0)));
    Label14->setText(QString::fromStdString("Generated elements : " + Number_Text(project.Num_Elements, 0)));
    // Said here, where the mesh is made, rather than first by the run's refusal.
    std::string why;
    std::vector<int> unsound = Unsound_Elements(project);
    if (!unsound.empty()) {
        std::string list;
        for (std::size_t i = 0; i < unsound.size() && i < 10; ++i)
            list += (i ? ", " : "") + std::to_string(unsound[i]);
        if (unsound.size() > 10) list += " and " + std::to_string(unsound.size() - 10) + " more";
        why = (unsound.size() == 1 ? "Element " + list + " is" : "Elements " + list + " are") +
              " folded or too distorted to compute. Reshape the macro or split it otherwise.";
    }
    std::vector<std::pair<int, int>> overlaps = Overlapping_Macros(project);
    if (!overlaps.empty()) {
        auto [a, b] = overlaps.front();
        why += std::string(why.empty() ? "" : " ") + "Macros " + std::to_string(a) + " and " + std::to_string(b) +
               " overlap, so that their concrete is computed twice.";
    }
    Label15->setVisible(!why.empty());
    Label15->setText(QString::fromStdString(why));
}

void frmelem::Update_Splitting_Display() {
    Text5->Set_Format(3, 0);
    Text5->Set_Value(editor.Num_Divisions);
    Text6->Set_Format(7, 3);
    Text6->Set_Value(editor.Ratio_Factor);
    int option = Option_1->Value();
    bool factor = option == 3 || option == 4;
    Label16->setVisible(factor);
    Text6->setEnabled(factor);
    if (option == User_Defined) Set_Division();
    Frame4->setVisible(option == User_Defined);
    // Any non-zero element type is constant shear.
    Option1->Set_Value(project.Element_Type ? 1 : 0);
}

void frmelem::Set_Division() {
    User_Ratio_Index = std::clamp(User_Ratio_Index, 1, std::max(editor.Num_Divisions, 1));
    Fit_Ratio_Lists(false);
    Label6->setText(QString::number(User_Ratio_Index));
    Text7->Set_Format(8, 3);
    Text7->Set_Value(editor.User_Ratios[User_Ratio_Index]);
}

void frmelem::Option1_Click(int) {
    bool constant_shear = Option1->Value() != 0;
    if (project.Element_Type == constant_shear) return;
    project.Element_Type = constant_shear;
}

void frmelem::Option_1_Click(int Index) {
    if (Index == User_Defined) User_Ratio_Index = 1;
    if (Index == At_Mouse) {
        editor.Num_Divisions = 2;
        editor.Division_Ratios.Reset(2);
    }
    Update_Splitting_Display();
}

void frmelem::Text5_Accepted(double value) {
    double n = Round_Half_Even(value);
    if (n < 2) {
        Text5->Refuse(editor.Num_Divisions, "Subdivision always > 1", Msg_Icon::Exclamation);
    } else
        editor.Num_Divisions = static_cast<int>(std::min(n, static_cast<double>(Max_Short)));
    Fit_Ratio_Lists(true);
    User_Ratio_Index = std::min(User_Ratio_Index, editor.Num_Divisions);
    Text5->Set_Value(editor.Num_Divisions);
    if (Option_1->Value() == User_Defined) Set_Division();
}

void frmelem::Text6_Accepted(double value) {
    if (value > 0) {
        editor.Ratio_Factor = value;
    } else {
        Text6->Refuse(editor.Ratio_Factor, "Factor a always > 0.", Msg_Icon::Exclamation);
    }
    Text6->Set_Value(editor.Ratio_Factor);
}

void frmelem::Text7_Accepted(double value) {
    Fit_Ratio_Lists(false);
    User_Ratio_Index = std::clamp(User_Ratio_Index, 1, editor.Num_Divisions);
    if (value > 0) {
        editor.User_Ratios[User_Ratio_Index] = value;
    } else {
        Text7->Refuse(editor.User_Ratios[User_Ratio_Index], "Factor always > 0.", Msg_Icon::Exclamation);
    }
    Text7->Set_Format(7, 3);
    Text7->Set_Value(editor.User_Ratios[User_Ratio_Index]);
}

void frmelem::UpDown5_DownClick() {
    if (User_Ratio_Index < editor.Num_Divisions) ++User_Ratio_Index;
    Set_Division();
}

void frmelem::UpDown5_UpClick() {
    if (User_Ratio_Index > 1) --User_Ratio_Index;
    Set_Division();
}
