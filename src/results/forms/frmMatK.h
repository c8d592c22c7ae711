#pragma once
// The result-set list: the computation variants by their replacement
// material. "Apply" loads the chosen set into the result windows.

#include "ui/controls.h"
#include "ui/form.h"

class frmMatK : public Form {
    Q_OBJECT
public:
    frmMatK();

    List_Box* List1;   // entry i - 1 is result set i
    Button* Command1;  // "Apply"

private:
    void Command1_Click();
    void Form_Unload() override;
};
