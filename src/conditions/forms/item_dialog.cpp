#include "conditions/forms/item_dialog.h"

#include <QGridLayout>

#include "base/change_events.h"

Item_Dialog::Item_Dialog(const QString& name, int form_number, const QString& caption, const QString& list_caption)
    : Property_Dialog(name, form_number, caption) {
    auto* top = new QGridLayout;
    top->addWidget(Make_Label(this, "Label1", list_caption), 0, 0, Qt::AlignTop);
    List1 = new List_Box(this, "List1");
    List1->setMaximumHeight(Pixels(645) + 20);
    top->addWidget(List1, 0, 1);
    Body()->addLayout(top);
    connect(List1, &List_Box::Click, this, &Item_Dialog::List1_Click);
}

void Item_Dialog::Add_Delete_And_Buttons(const QString& caption) {
    Command3 = new Button(this, "Command3", caption);
    Body()->addWidget(Command3, 0, Qt::AlignHCenter);
    Add_Buttons();
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (Delete_Current()) Set_Items();
    });
}

void Item_Dialog::Set_Items() {
    if (Fill_Item_List(List1, Count(), Actual())) return;
    Announce(Design_Changed{});
    Unload();
}

void Item_Dialog::List1_Click() {
    Actual() = List1->List_Index() + 1;
    // Unapplied changes of the item shown before go without a question.
    if (!Load_Current()) return;
    Show_Item();
    Announce(Design_Changed{});
}

void Item_Dialog::Stored(bool) { Announce(Design_Changed{}); }
