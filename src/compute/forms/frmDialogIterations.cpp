#include "compute/forms/frmDialogIterations.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "compute/run_settings.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {
constexpr int Waiting = 1000;  // Iteration_Answer while the run waits
constexpr Color Color_Typed = Rgb(0, 120, 0);

// The iteration limit, then the four convergence limits.
constexpr Box_Row Limit_Rows[5] = {
    {"Text1_0", "Label2", "Number of iterations:", 0, 6, 0},
    {"Text1_1", "Label4_0", "displacement improvement:   [mm]", 0, 9, 6},
    {"Text1_2", "Label4_1", "displacement increment:   [mm]", 0, 9, 6},
    {"Text1_3", "Label4_2", "ratio:displacement improvement/increment:   [-]", 0, 9, 6},
    {"Text1_4", "Label4_3", "ratio:out-of-balance force/largest load or reaction:   [-]", 0, 9, 6},
};

double Limit(int k) {
    if (k == 0) return settings.Iteration_Limit;
    return k <= settings.Convergence_Limits.Count() ? settings.Convergence_Limits[k] : 0;
}
}  // namespace

frmDialogIterations::frmDialogIterations() : Property_Dialog("frmDialogIterations", 0, "Message") {
    const char* messages[3] = {"More than 100 iterations have been performed.", "The computations are stopped.",
                               "Do you want to continue ?"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = Make_Label(this, Control_Name("Label1", i), messages[i]);
        Body()->addWidget(Label1[i]);
    }
    // How far the step is from balance runs over lines of its own, rather than widen the dialog and
    // stretch every box to the length of the sentence.
    Label1[1]->setWordWrap(true);
    Body()->addSpacing(8);
    Label3 = Make_Label(this, "Label3", "Possible changes are:");
    Body()->addWidget(Label3);

    auto* limits = new QGridLayout;
    Label5 = Make_Label(this, "Label5", "Convergence limits on:");
    limits->addWidget(Label5, 1, 0, 1, 3);
    for (int k = 0; k < 5; ++k) {
        // A rejected value shows the one in force again.
        auto store = [k](double v) { k == 0 ? Set_Iteration_Limit(v) : Set_Convergence_Limit(k, v); };
        Text1[k] = Add_Box(Limit_Rows[k], [k] { return Limit(k); }, store, limits, k == 0 ? 0 : k + 1);
        // A limit is above 0: a tiny one reads as itself, not as 0.000000.
        Text1[k]->Set_Small_Shown(k > 0);
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k] {
            if (Text1[k]->Pending()) Set_Text_Color(Text1[k], Color_Typed);
        });
    }
    Label2 = findChild<QLabel*>("Label2");
    for (int k = 0; k < 4; ++k) {
        Label4[k] = findChild<QLabel*>(Control_Name("Label4", k));
        Label4[k]->setIndent(12);
    }
    Label2->setIndent(12);
    Body()->addLayout(limits);
    Add_Buttons({.OK = "OKButton", .Apply = nullptr, .Cancel = "CancelButton", .OK_Caption = "Yes",
                 .Cancel_Caption = "No"});
    OKButton = OK_Button();
    CancelButton = Cancel_Button();
}

void frmDialogIterations::Set_Text1() { Refill_Boxes(); }

void frmDialogIterations::Stored(bool) { run.Iteration_Answer = 1; }

void frmDialogIterations::Cancelled() { run.Iteration_Answer = 0; }

bool Ask_Iterations(const Iteration_Query& query) {
    run.Iteration_Answer = Waiting;
    // The limits may be open from the run settings: the question starts afresh.
    Unload_Form<frmDialogIterations>();
    frmDialogIterations& dialog = Load_Form<frmDialogIterations>();
    dialog.Set_Text1();
    dialog.Label1[0]->setText(QString("More than %1 have been performed.").arg(query.Iterations));
    // How far the step is from balance, where the stop would leave it.
    dialog.Label1[1]->setText(QString::fromStdString(Balance_Text(query)));
    dialog.Show();
    QPointer<frmDialogIterations> shown(&dialog);
    while (run.Iteration_Answer == Waiting) {
        if (!shown || shown->Unloaded()) {
            run.Iteration_Answer = 0;  // gone without an answer: stop
            break;
        }
        // Sleeps until the user does something; the stop button works meanwhile.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return run.Iteration_Answer == 1;
}
