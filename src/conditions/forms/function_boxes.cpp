#include "conditions/forms/function_boxes.h"

#include <stdexcept>

#include "conditions/function_number.h"
#include "model/editor_state.h"
#include "model/project.h"

namespace {
Function_Wizard function_wizard;
}

void Set_Function_Wizard(Function_Wizard open) { function_wizard = std::move(open); }

NumberBox* Add_Function_Box(Property_Dialog& dialog, const Box_Row& row, Function_Kind kind, int& field,
                            QGridLayout* grid, int grid_row) {
    return Add_Function_Box(dialog, row, kind, [&field] { return field; }, [&field](int number) { field = number; },
                            grid, grid_row);
}

NumberBox* Add_Function_Box(Property_Dialog& dialog, const Box_Row& row, Function_Kind kind,
                            std::function<int()> value, std::function<void(int)> store, QGridLayout* grid,
                            int grid_row) {
    return dialog.Add_Box(row, [value] { return static_cast<double>(value()); },
                          [kind, value, store](double x) { store(Accept_Function_Number(kind, x, value())); }, grid,
                          grid_row);
}

Button* Add_Show_Button(Property_Dialog& dialog, const QString& name, Function_Kind kind, std::function<int()> number,
                        const QString& caption) {
    auto* show = new Button(&dialog, name, caption);
    QObject::connect(show, &QPushButton::clicked, &dialog, [kind, number] {
        int n = number();
        if (n < 1) return;
        if (!function_wizard) throw std::logic_error("no time-function wizard is registered");
        const List<Time_Function>& functions = project.Functions(kind);
        editor.Function_Kind = Function_Kind_Word(kind);
        editor.Function_Edit = n >= 1 && n <= functions.Count() ? functions[n] : Time_Function{};
        function_wizard(kind, n);
    });
    return show;
}
