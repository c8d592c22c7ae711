#pragma once
// The time list: the times of every storage of the shown result set. A click
// on a time shows that storage in the result panel and closes the list.

#include "ui/controls.h"
#include "ui/form.h"

class frmStep : public Form {
    Q_OBJECT
public:
    frmStep();

    List_Box* List1;     // entry i - 1 is storage i
    bool wacht = false;  // while true the list is being filled: a click does nothing

private:
    void List1_Click();
};
