#pragma once
// The iteration dialog: when the mechanical iterations of a step reach the
// limit, it asks whether they may go on, and lets the user change the limit and
// the four convergence limits on the way; the run waits for its answer. The
// run settings open it too, to edit the limits outside a run. It unloads
// itself when it answers, so every opening starts from its designed captions.

#include <array>

#include "base/host.h"
#include "ui/controls.h"
#include "ui/number_box.h"
#include "ui/property_dialog.h"

class frmDialogIterations : public Property_Dialog {
    Q_OBJECT
public:
    frmDialogIterations();

    /// Shows the iteration limit and the four convergence limits.
    void Set_Text1();

    std::array<QLabel*, 3> Label1;     // iterations made, "stopped", "continue ?"
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label5;
    std::array<QLabel*, 4> Label4;     // the four convergence limits
    std::array<NumberBox*, 5> Text1;   // 0 iteration limit, 1 to 4 the convergence limits
    Button* OKButton;                  // "Yes"
    Button* CancelButton;              // "No"

protected:
    /// Each limit is in force from its Enter on; "Yes" goes on iterating.
    void Stored(bool) override;
    /// "No" and the close box stop the iterations, so that a waiting run goes on.
    void Cancelled() override;
    /// The run asks through this dialog and reads its limits at every test.
    bool Stores_While_Running() const override { return true; }
};

/// The question at the iteration limit, as the run asks it: opens the dialog
/// afresh and lets events run until it is answered. True to go on iterating.
bool Ask_Iterations(const Iteration_Query& query);
