#include "objects/forms/object_boxes.h"

#include <QFont>

#include "model/database.h"
#include "ui/controls.h"

QLabel* Bold_Label(QWidget* parent, const char* name, const char* caption) {
    QLabel* label = Make_Label(parent, name, caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void Select_Material(Combo_Box& list, const std::string& name) {
    int match = -1;
    for (int i = 0; i < list.List_Count() && match < 0; ++i)
        if (list.List(i).toStdString() == name) match = i;
    list.Set_List_Index(match);
}

void Fill_Materials(Combo_Box& list, bool Material_Record::*kind) {
    list.Clear();
    for (int i = 1; i <= database.Num_Materials; ++i)
        if (database.Materials[i].*kind) list.Add_Item(QString::fromStdString(database.Materials[i].Name));
}
