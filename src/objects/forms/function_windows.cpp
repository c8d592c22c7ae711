#include "objects/forms/function_windows.h"

#include "conditions/forms/function_boxes.h"
#include "objects/forms/FrmOver.h"
#include "objects/forms/frmFunction.h"
#include "shell/forms/work_windows.h"

void Connect_Function_Editor() {
    Set_Function_Wizard([](Function_Kind, int number) { Open_Function_Editor(number).Show_Modal(); });
    // The editor and the overview go with the work windows, and before the program ends.
    std::vector<Subscription>& changes = Connection("function editor");
    changes.push_back(Subscribe<Work_Windows_Hidden>([](const Work_Windows_Hidden&) {
        if (frmFunction* form = Loaded_Form<frmFunction>()) form->Hide();
        if (FrmOver* over = Loaded_Form<FrmOver>()) over->Hide();
    }));
    changes.push_back(Subscribe<Program_Ending>([](const Program_Ending&) {
        Unload_Form<frmFunction>();
        Unload_Form<FrmOver>();
    }));
}
