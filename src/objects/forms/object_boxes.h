#pragma once
// What the object dialogs share.

#include <string>

class QLabel;
class QWidget;
class Combo_Box;

QLabel* Bold_Label(QWidget* parent, const char* name, const char* caption);

/// Chooses the first entry of that name; none when the list lacks it, so that
/// no object shows another's material.
void Select_Material(Combo_Box& list, const std::string& name);
