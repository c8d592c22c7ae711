#pragma once
// What the object dialogs share.

#include <string>

class QLabel;
class QWidget;
class Combo_Box;
struct Material_Record;

QLabel* Bold_Label(QWidget* parent, const char* name, const char* caption);

/// Chooses the first entry of that name; none when the list lacks it, so that
/// no object shows another's material.
void Select_Material(Combo_Box& list, const std::string& name);

/// Refills the list with the names of the database's materials of one kind, in their order.
void Fill_Materials(Combo_Box& list, bool Material_Record::*kind);
