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

struct Limit_Row {
    const char* Caption;
    int Width, Decimals;  // of the box
};
// The iteration limit, then the three convergence limits.
constexpr Limit_Row Limit_Rows[4] = {
    {"Number of iterations:", 6, 0},
    {"displacement improvement:   [mm]", 9, 6},
    {"displacement increment:   [mm]", 9, 6},
    {"ratio:displacement improvement/increment:   [-]", 9, 6},
};
}  // namespace

frmDialogIterations::frmDialogIterations() : Form("frmDialogIterations") {
    setWindowTitle("Message");

    const char* messages[3] = {"More than 100 iterations have been performed.", "The computations are stopped.",
                               "Do you want to continue ?"};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = Make_Label(this, Control_Name("Label1", i), messages[i]);
        layout->addWidget(Label1[i]);
    }
    layout->addSpacing(8);
    Label3 = Make_Label(this, "Label3", "Possible changes are:");
    layout->addWidget(Label3);

    auto* limits = new QGridLayout;
    limits->setColumnMinimumWidth(0, 12);
    Label2 = Make_Label(this, "Label2", Limit_Rows[0].Caption);
    Label5 = Make_Label(this, "Label5", "Convergence limits on:");
    for (int k = 0; k < 4; ++k) {
        Text1[k] = new NumberBox(this, Control_Name("Text1", k), Limit_Rows[k].Width, Limit_Rows[k].Decimals);
        connect(Text1[k], &NumberBox::Accepted, this, [this, k](double v) { Text1_Accepted(k, v); });
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k] {
            if (Text1[k]->Pending()) Set_Text_Color(Text1[k], Color_Typed);
        });
    }
    limits->addWidget(Label2, 0, 1);
    limits->addWidget(Text1[0], 0, 2);
    limits->addWidget(Label5, 1, 0, 1, 2);
    for (int k = 1; k <= 3; ++k) {
        Label4[k - 1] = Make_Label(this, Control_Name("Label4", k - 1), Limit_Rows[k].Caption);
        limits->addWidget(Label4[k - 1], k + 1, 1);
        limits->addWidget(Text1[k], k + 1, 2);
    }
    layout->addLayout(limits);

    OKButton = new Button(this, "OKButton", "Yes");
    CancelButton = new Button(this, "CancelButton", "No");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &frmDialogIterations::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDialogIterations::CancelButton_Click);
    Set_Text1();
}

void frmDialogIterations::Set_Text1() {
    Text1[0]->Set_Value(settings.Iteration_Limit);
    for (int k = 1; k <= 3; ++k)
        Text1[k]->Set_Value(k <= settings.Convergence_Limits.Count() ? settings.Convergence_Limits[k] : 0);
}

void frmDialogIterations::Text1_Accepted(int index, double value) {
    // A rejected value is replaced by the one in force.
    if (index == 0) Set_Iteration_Limit(value);
    else Set_Convergence_Limit(index, value);
    Set_Text1();
    if (index < 3) Text1[index + 1]->setFocus();
    else OKButton->setFocus();
}

void frmDialogIterations::OKButton_Click() {
    run.Iteration_Answer = 1;
    Unload();
}

void frmDialogIterations::CancelButton_Click() {
    run.Iteration_Answer = 0;
    Unload();
}

bool Ask_Iterations(const Iteration_Query& query) {
    run.Iteration_Answer = Waiting;
    // The limits may be open from the run settings: the question starts afresh.
    Unload_Form<frmDialogIterations>();
    frmDialogIterations& dialog = Load_Form<frmDialogIterations>();
    dialog.Set_Text1();
    dialog.Label1[0]->setText(QString("More than %1 have been performed.").arg(query.Iterations));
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
