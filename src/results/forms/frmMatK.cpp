#include "results/forms/frmMatK.h"

#include <QVBoxLayout>

#include "base/host.h"
#include "compute/cooling.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "model/project.h"
#include "model/results_state.h"
#include "base/change_events.h"
#include "results/forms/frmCool.h"
#include "results/forms/result_requests.h"
#include "results/forms/result_place.h"
#include "ui/toolbar.h"

namespace {

/// Opens and reads the header of a set; the message of a failure is shown. The other sets stay open as
/// they are, so that a set whose files went missing leaves the others to be chosen.
bool Load_Set(int set) {
    if (!Open_Result_Files(project, set, Open_Mode::Read)) {
        Msg_Box("Results (" + project.Output_File + ") not available", Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    bool read = Read_Results_Header(project, set);
    Results_Loaded();
    if (!read || results.Num_Storages < 1) {
        const std::string& refusal = Result_Set_Refusal();
        Msg_Box(refusal.empty() ? "Results (" + project.Output_File + ") not available or corrupted. " : refusal,
                Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace

frmMatK::frmMatK() : Form("frmMatK") {
    setWindowTitle("Keuze Materiaal");
    List1 = new List_Box(this, "List1");
    Command1 = new Button(this, "Command1", "Apply");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(Command1);
    if (QWidget* main = Main_Window()) move(main->frameGeometry().topLeft() + QPoint(Pixels(700), Pixels(5000)));
    // A click only marks the choice: "Apply" loads it.
    connect(Command1, &QPushButton::clicked, this, &frmMatK::Command1_Click);
}

void frmMatK::Command1_Click() {
    int chosen = List1->List_Index() + 1;
    int previous = results.Actual_Variant;
    if (chosen < 1) chosen = previous;
    if (Load_Set(chosen)) {
        results.Actual_Variant = chosen;
        // Each set has its own water temperatures: those of the set before would show under this one's results.
        Read_Circuit_Results(project);
        if (frmCool* cooling = Loaded_Form<frmCool>()) cooling->Plot_Circuit_Data();
        Announce(Result_Set_Read{true});
        Unload();
        return;
    }
    // The panels, the header and Actual_Variant stay with the set shown before, whose files are still open.
    if (previous >= 1 && Read_Results_Header(project, previous)) {
        Results_Loaded();
        Announce(Result_Set_Read{false});
    }
    Disable_Compute();
    Unload();
}

void frmMatK::Form_Unload() { Announce(Result_Set_List_Closed{}); }
