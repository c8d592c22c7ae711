#include "design/forms/frmGraf.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/change_events.h"
#include "design/drawing_aids.h"
#include "design/forms/frmDesign.h"
#include "model/settings.h"
#include "model/ui_texts.h"
#include "shell/forms/work_windows.h"
#include "ui/qt_text.h"
#include "ui/tabs.h"

namespace {

constexpr int Drawing_Aids_Form = 10;

template <std::size_t N>
std::array<std::string, N> Texts_Of(const std::array<Text_Box*, N>& boxes) {
    std::array<std::string, N> texts;
    for (std::size_t k = 0; k < N; ++k) texts[k] = boxes[k]->text().toStdString();
    return texts;
}

QWidget* Page_With_Buttons(Tabs* tabs, int tab, QLayout* rows, Button* apply, Button* cancel) {
    QWidget* page = tabs->Page(tab);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(rows);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    return page;
}

void Redraw_Panel() {
    if (frmDesign* design = Loaded_Form<frmDesign>()) {
        design->Fit();
        design->Redraw();
    }
}

}  // namespace

frmGraf::frmGraf() : Form("frmGraf", Drawing_Aids_Form) {
    setWindowTitle("Graphical aids and options");
    SSGraf = new Tabs(this, "SSGraf", 4, 4);
    for (int k = 0; k < 4; ++k) {
        Command1[k] = new Button(SSGraf->Page(k), Control_Name("Command1", k), "Apply");
        Command2[k] = new Button(SSGraf->Page(k), Control_Name("Command2", k), "Cancel");
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        connect(Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    }

    // Visible: two columns of check boxes.
    auto* visible = new QGridLayout;
    for (int k = 0; k <= 8; ++k) {
        if (k == 4) {
            Check1[k] = nullptr;
            continue;
        }
        Check1[k] = new Check_Box(SSGraf->Page(0), Control_Name("Check1", k), "");
        visible->addWidget(Check1[k], k % 5, k < 4 ? 0 : 1);  // 0 to 3 left, 5 to 8 right
        connect(Check1[k], &Check_Box::Click, this, [this, k] { Check1_Click(k); });
    }
    Page_With_Buttons(SSGraf, 0, visible, Command1[0], Command2[0]);

    auto box = [this](int tab, const QString& name, int k) {
        auto* text = new Text_Box(SSGraf->Page(tab), Control_Name(name, k));
        text->installEventFilter(this);
        connect(text, &Text_Box::Change, this, [this, text] {
            if (!filling_) Set_Text_Color(text, settings.Color_Pending);
        });
        return text;
    };
    auto* rect = new QFormLayout;
    for (int k = 0; k < 6; ++k) {
        Label1[k] = Make_Label(SSGraf->Page(1), Control_Name("Label1", k), "");
        Text1[k] = box(1, "Text1", k);
        rect->addRow(Label1[k], Text1[k]);
    }
    Page_With_Buttons(SSGraf, 1, rect, Command1[1], Command2[1]);

    auto* polar = new QFormLayout;
    for (int k = 0; k < 7; ++k) Text2[k] = box(2, "Text2", k);
    for (int k = 0; k < 6; ++k) Label2[k] = Make_Label(SSGraf->Page(2), Control_Name("Label2", k), "");
    Label4 = Make_Label(SSGraf->Page(2), "Label4", "");
    for (int k : {0, 1, 2}) polar->addRow(Label2[k], Text2[k]);
    polar->addRow(Label4, Text2[6]);
    for (int k : {3, 4, 5}) polar->addRow(Label2[k], Text2[k]);
    Page_With_Buttons(SSGraf, 2, polar, Command1[2], Command2[2]);

    auto* snap = new QFormLayout;
    Label3[0] = Make_Label(SSGraf->Page(3), Control_Name("Label3", 0), "");
    Label3[1] = Make_Label(SSGraf->Page(3), Control_Name("Label3", 1), "Actionradius of mouse [pixels]:  ");
    for (int k = 0; k < 2; ++k) {
        Text3[k] = box(3, "Text3", k);
        snap->addRow(Label3[k], Text3[k]);
    }
    Check2 = new Check_Box(SSGraf->Page(3), "Check2", "Snap on Grid");
    snap->addRow(Check2);
    Page_With_Buttons(SSGraf, 3, snap, Command1[3], Command2[3]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSGraf);
    Initialize_SSGraf();
}

// ------------------------------------------------------------------ filling

void frmGraf::Fill_Visible() {
    Visible_Checks checks = Visible_Settings();
    for (int k = 0; k <= 8; ++k) {
        if (!Check1[k]) continue;
        QSignalBlocker quiet(Check1[k]);
        Check1[k]->Set_Value(checks[k]);
    }
}

void frmGraf::Fill_Rect_Grid() {
    std::array<std::string, 6> t = Rect_Grid_Texts();
    for (int k = 0; k < 6; ++k) Text1[k]->setText(Q(t[k]));
}

void frmGraf::Fill_Polar_Grid() {
    std::array<std::string, 7> t = Polar_Grid_Texts();
    for (int k = 0; k < 7; ++k) Text2[k]->setText(Q(t[k]));
}

void frmGraf::Fill_Snap() {
    std::array<std::string, 2> t = Snap_Texts();
    for (int k = 0; k < 2; ++k) Text3[k]->setText(Q(t[k]));
}

void frmGraf::Initialize_SSGraf() {
    filling_ = true;
    for (int tab = 0; tab < 4; ++tab) {
        SSGraf->Set_Tab(tab);
        SSGraf->Set_Caption(tab, Q(texts.Form_Texts(3, tab + 1)));
    }
    for (int k = 0; k <= 8; ++k)
        if (Check1[k]) Check1[k]->setText(Q(texts.Form_Texts(4, k + 1)));
    bool si = !Lengths_In_Inches();
    Set_Grid_Label_Units(si);
    Label4->setText(si ? "Inner Radius [mm]:" : "Inner Radius [in]:");
    for (int k = 0; k < 6; ++k) {
        Label1[k]->setText(Q(texts.Form_Texts(5, k + 1)));
        Label2[k]->setText(Q(texts.Form_Texts(6, k + 1)));
    }
    Fill_Rect_Grid();
    Fill_Polar_Grid();
    Fill_Snap();
    Label3[0]->setText(si ? "Snap size [mm]:" : "Snap size [in]:");
    for (auto* text : Text1) Set_Text_Color(text, settings.Color_Accepted);
    for (auto* text : Text2) Set_Text_Color(text, settings.Color_Accepted);
    for (auto* text : Text3) Set_Text_Color(text, settings.Color_Accepted);
    Fill_Visible();
    Check2->setEnabled(true);
    Check2->Set_Value(view.Snap_On_Grid == 1 ? 1 : 0);
    filling_ = false;
    Unlock_Tabs();
}

// ------------------------------------------------------------------ typing and ticking

int frmGraf::Tab_Of(QObject* box) const {
    for (auto* text : Text1)
        if (text == box) return 1;
    for (auto* text : Text2)
        if (text == box) return 2;
    for (auto* text : Text3)
        if (text == box) return 3;
    return 0;
}

bool frmGraf::eventFilter(QObject* watched, QEvent* event) {
    int tab = Tab_Of(watched);
    if (tab && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!key->text().isEmpty() || enter || key->key() == Qt::Key_Backspace) Lock_Other_Tabs(tab);
        if (enter) {
            // Enter only confirms the look of the text: Apply takes the value.
            Set_Text_Color(static_cast<QWidget*>(watched), settings.Color_Accepted);
            return true;
        }
    }
    if (tab && event->type() == QEvent::FocusIn) {
        auto* text = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(text, [text] { text->selectAll(); }, Qt::QueuedConnection);
    }
    return Form::eventFilter(watched, event);
}

void frmGraf::Check1_Click(int Index) {
    Lock_Other_Tabs(0);
    if (Index == 5 && Check1[5]->Value()) Check1[6]->Set_Value(0);
    if (Index == 6 && Check1[6]->Value()) Check1[5]->Set_Value(0);
}

void frmGraf::Lock_Other_Tabs(int Tab) {
    for (int k = 0; k < 4; ++k) SSGraf->Set_Tab_Enabled(k, k == Tab);
}

void frmGraf::Unlock_Tabs() {
    for (int k = 0; k < 4; ++k) SSGraf->Set_Tab_Enabled(k, true);
}

// ------------------------------------------------------------------ apply and cancel

void frmGraf::Command1_Click(int Index) {
    std::vector<int> write_back;
    bool passed = true;
    switch (Index) {
    case 0: {
        Visible_Checks checks{};
        for (int k = 0; k <= 8; ++k) checks[k] = Check1[k] && Check1[k]->Value();
        bool grid_shown = Apply_Visible(checks);
        if (!grid_shown) Check2->Set_Value(0);
        Check2->setEnabled(grid_shown);
        break;
    }
    case 1:
        passed = Apply_Rect_Grid(Texts_Of(Text1), write_back);
        if (passed) Fill_Rect_Grid();
        break;
    case 2:
        passed = Apply_Polar_Grid(Texts_Of(Text2), write_back);
        if (passed) Fill_Polar_Grid();
        break;
    case 3:
        passed = Apply_Snap(Texts_Of(Text3), Check2->Value() == 1, write_back);
        if (passed) Fill_Snap();
        break;
    default: return;
    }
    if (!passed) {
        std::array<std::string, 6> rect = Rect_Grid_Texts();
        std::array<std::string, 7> polar = Polar_Grid_Texts();
        std::array<std::string, 2> snap = Snap_Texts();
        for (int k : write_back) {
            Text_Box* box = Index == 1 ? Text1[k] : Index == 2 ? Text2[k] : Text3[k];
            box->setText(Q(Index == 1 ? rect[k] : Index == 2 ? polar[k] : snap[k]));
            Set_Text_Color(box, settings.Color_Accepted);  // the stored value, not typing
        }
        return;
    }
    if (Index == 1 || Index == 2) {
        // The Visible tab and "Snap on Grid" follow the grid now shown.
        Fill_Visible();
        Check2->setEnabled(true);
        Check2->Set_Value(view.Snap_On_Grid == 1 ? 1 : 0);
    }
    Applied();
}

void frmGraf::Applied() {
    Unlock_Tabs();
    Redraw_Panel();
    Hide();
}

void frmGraf::Command2_Click(int Index) {
    switch (Index) {
    case 0:
        Fill_Visible();
        if (!view.Rect_Grid_Shown && !view.Polar_Grid_Shown) {
            view.Snap_On_Grid = 0;
            Check2->Set_Value(0);
            Check2->setEnabled(false);
        }
        break;
    case 1: Fill_Rect_Grid(); break;
    case 2: Fill_Polar_Grid(); break;
    case 3:
        Fill_Snap();
        Check2->Set_Value(view.Snap_On_Grid == 1 ? 1 : 0);
        break;
    default: return;
    }
    Unlock_Tabs();
    Hide();
}

void frmGraf::Close_Box() { Hide(); }

// ------------------------------------------------------------------ connection

void Connect_Design_Windows() {
    std::vector<Subscription>& commands = Connection("drawing aids");
    commands.push_back(Give_Work_Window<frmGraf>(Work_Window::Drawing_Aids));
    commands.push_back(Subscribe<Drawing_Aids_Wanted>([](const Drawing_Aids_Wanted&) {
        frmGraf& graf = Load_Form<frmGraf>();
        graf.Initialize_SSGraf();
        graf.Show();
    }));
    // Loaded at start, hidden, and filled for each project and unit system.
    static std::vector<Subscription> changes;
    changes.clear();
    auto fill = [] { Load_Form<frmGraf>().Initialize_SSGraf(); };
    changes.push_back(Subscribe<Project_Replaced>([fill](const Project_Replaced&) { fill(); }));
    changes.push_back(Subscribe<Units_Changed>([fill](const Units_Changed&) { fill(); }));
}
