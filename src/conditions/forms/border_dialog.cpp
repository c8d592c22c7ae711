#include "conditions/forms/border_dialog.h"

#include <QHBoxLayout>

#include "base/change_events.h"
#include "base/host.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "ui/form.h"

Border_Dialog::Border_Dialog(const QString& name, int form_number, const QString& caption,
                             const QString& active_caption, int Border_Record::*active)
    : Property_Dialog(name, form_number, caption), active_(active) {
    Label1 = Make_Label(this, "Label1", "Boundary:");
    List1 = new List_Box(this, "List1");
    List1->setFixedSize(Pixels(1095), Pixels(840));
    Check1_0 = new Check_Box(this, "Check1_0", active_caption);
    Grid = new Period_Grid(this);
    connect(List1, &List_Box::Click, this, &Border_Dialog::List1_Click);
    connect(Check1_0, &Check_Box::Click, this, &Border_Dialog::Check1_Click);
}

QWidget* Border_Dialog::List_Block() {
    auto* block = new QWidget(this);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Label1, 0, Qt::AlignTop);
    row->addWidget(List1, 0, Qt::AlignTop);
    row->addSpacing(Pixels(300));
    row->addWidget(Check1_0, 0, Qt::AlignVCenter);
    row->addStretch();
    return block;
}

void Border_Dialog::Set_Border() {
    if (editor.Actual_Border < 1 || editor.Actual_Border > project.Num_Borders) {
        Unload();
        return;
    }
    List1->Clear();
    for (int i = 1; i <= project.Num_Borders; ++i) List1->Add_Item(QString::number(i));
    shown_ = editor.Actual_Border;
    Fill(editor.Border_Edit, [this] { return Current(project.Borders, shown_); });
    if (List1->List_Index() == shown_ - 1) List1_Click();
    else List1->Set_List_Index(shown_ - 1);
}

void Border_Dialog::List1_Click() {
    int k = List1->List_Index() + 1;
    if (k < 1) return;
    if (k != shown_) {
        std::string question = "Must changes of border " + std::to_string(shown_) + "be applied ?";
        if (Msg_Box(question, Msg_Buttons::Yes_No, Msg_Icon::Question) == Msg_Answer::Yes) Apply();
    }
    shown_ = k;
    editor.Actual_Border = k;
    Fill(editor.Border_Edit, [this] { return Current(project.Borders, shown_); });
    Announce(Design_Changed{});  // the current border is drawn in red
    Border_Chosen();
    filling_ = true;
    Check1_0->Set_Value(editor.Border_Edit.*active_);
    filling_ = false;
    Set_Properties();
}

void Border_Dialog::Check1_Click() {
    if (filling_) return;
    editor.Border_Edit.*active_ = Check1_0->Value();
    Set_Properties();
}
