#pragma once
// The rows of a property dialog that name a time function: a box for its
// number, by the function-number rules, and a "Show" button that opens the
// time-function wizard on the stored number.
//
//     Add_Function_Box(*this, {"Text1_4", "Label1", "Temperature function:", 0, 5, 0},
//                      Function_Kind::Temperature, Edit.Temperature_Function);
//     Add_Show_Button(*this, "Command7", Function_Kind::Temperature, [this] { return Edit.Temperature_Function; });

#include <functional>

#include "model/time_function.h"
#include "ui/property_dialog.h"

/// Opens the time-function wizard on function number of a kind, after the
/// dialog has set Function_Kind and Function_Edit. The wizard's form sets it.
using Function_Wizard = std::function<void(Function_Kind kind, int number)>;
void Set_Function_Wizard(Function_Wizard open);

/// A box for the number of a time function of a kind, by the function-number rules.
NumberBox* Add_Function_Box(Property_Dialog& dialog, const Box_Row& row, Function_Kind kind, int& field,
                            QGridLayout* grid = nullptr, int grid_row = -1);
NumberBox* Add_Function_Box(Property_Dialog& dialog, const Box_Row& row, Function_Kind kind,
                            std::function<int()> value, std::function<void(int)> store, QGridLayout* grid = nullptr,
                            int grid_row = -1);
/// A "Show" button that opens the wizard on the stored number (never on
/// typed text); a number below 1 has nothing to show.
Button* Add_Show_Button(Property_Dialog& dialog, const QString& name, Function_Kind kind, std::function<int()> number,
                        const QString& caption = "Show");
