#include "conditions/forms/border_dialog.h"

#include <QHBoxLayout>

#include "base/host.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "ui/form.h"

Border_Dialog::Border_Dialog(const QString& name, int form_number, const QString& caption,
                             const QString& active_caption, int Border_Record::*active)
    : Item_Dialog(name, form_number, caption), active_(active) {
    Label1 = Make_Label(this, "Label1", "Boundary:");
    List1->setFixedSize(Pixels(1095), Pixels(840));
    Check1_0 = new Check_Box(this, "Check1_0", active_caption);
    Grid = new Period_Grid(this);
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
    shown_ = editor.Actual_Border;  // the first choice asks nothing
    Set_Items();
}

int& Border_Dialog::Count() const { return project.Num_Borders; }
int& Border_Dialog::Actual() const { return editor.Actual_Border; }

bool Border_Dialog::Leave_Item(int next) {
    if (next != shown_) {
        std::string question = "Must changes of border " + std::to_string(shown_) + "be applied ?";
        if (Msg_Box(question, Msg_Buttons::Yes_No, Msg_Icon::Question) == Msg_Answer::Yes) Apply();
    }
    return true;
}

bool Border_Dialog::Load_Current() {
    shown_ = editor.Actual_Border;
    return Fill(editor.Border_Edit, [this] { return Current(project.Borders, shown_); });
}

void Border_Dialog::Show_Item() {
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
