#include "results/forms/frmStep.h"

#include <QFontDatabase>
#include <QVBoxLayout>

#include "model/results_state.h"
#include "base/change_events.h"
#include "results/forms/result_requests.h"

frmStep::frmStep() : Form("frmStep") {
    setWindowTitle("Time selection");
    List1 = new List_Box(this, "List1");
    // The times are right-aligned in fourteen characters: a fixed pitch keeps their decimals in line.
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setMinimumSize(List1->fontMetrics().horizontalAdvance(QString(18, '0')), 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    connect(List1, &List_Box::Click, this, &frmStep::List1_Click);
}

void frmStep::List1_Click() {
    if (wacht) return;
    int storage = List1->List_Index() + 1;
    // A list left open while a set with fewer storages was loaded may name a storage that is gone.
    if (storage >= 1 && storage <= results.Num_Storages) Announce(Result_Storage_Chosen{storage});
    Unload();
}
