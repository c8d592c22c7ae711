#include "conditions/forms/condition_windows.h"

#include "conditions/forms/frmOutofPlane.h"
#include "shell/forms/work_windows.h"
#include "ui/form.h"

void Connect_Condition_Windows() {
    Work().Show_Out_Of_Plane = [] {
        frmOutofPlane& dialog = Load_Form<frmOutofPlane>();
        dialog.Set_OutofPlane();
        dialog.Show_Modal();
    };
}
