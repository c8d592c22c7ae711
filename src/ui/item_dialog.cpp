#include "ui/item_dialog.h"

#include <QGridLayout>

#include "base/change_events.h"

bool Fill_Item_List(List_Box* list, int count, int& actual) {
    if (count < 1) return false;
    list->Clear();
    for (int i = 1; i <= count; ++i) list->Add_Item(QString::number(i));
    if (actual < 1 || actual > count) actual = 1;
    list->Set_List_Index(actual - 1);  // from a cleared list: always a change, so the click follows
    return true;
}

Item_Dialog::Item_Dialog(const QString& name, int form_number, const QString& caption, const QString& list_name)
    : Property_Dialog(name, form_number, caption) {
    List1 = new List_Box(this, list_name);
    connect(List1, &List_Box::Click, this, &Item_Dialog::List_Click);
}

void Item_Dialog::Add_List_Row(const QString& list_caption, int height) {
    auto* top = new QGridLayout;
    top->addWidget(Make_Label(this, "Label1", list_caption), 0, 0, Qt::AlignTop);
    List1->setMaximumHeight(Pixels(height) + 20);
    top->addWidget(List1, 0, 1);
    Body()->addLayout(top);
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
    int count = Count();
    int& actual = Actual();
    if (count >= 1 && (Takes_First() || (actual >= 1 && actual <= count))) {
        Fill_Item_List(List1, count, actual);
        return;
    }
    // The last item went: the design shows it gone.
    if (Takes_First()) Announce(Design_Changed{});
    Unload();
}

void Item_Dialog::List_Click() {
    int chosen = List1->List_Index() + 1;
    if (chosen < 1 || !Leave_Item(chosen)) return;
    Actual() = chosen;
    // Unapplied changes of the item shown before go without a question, unless Leave_Item asks.
    if (!Load_Current()) return;
    Show_Item();
    Item_Chosen();
}

void Item_Dialog::Item_Chosen() { Announce(Design_Changed{}); }

void Item_Dialog::Stored(bool) { Announce(Design_Changed{}); }
