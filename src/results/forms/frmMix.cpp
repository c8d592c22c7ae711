#include "results/forms/frmMix.h"

#include <QGridLayout>
#include <QLabel>

#include "model/results_state.h"
#include "base/change_events.h"
#include "results/forms/result_requests.h"
#include "results/result_exports.h"
#include "ui/grid.h"
#include "ui/number_box.h"

frmMix::frmMix() : Form("frmMix") {
    setWindowTitle("Selection Criteria");
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    Option1 = new Option_Group(this, "Option1");
    Text1 = new NumberBox(this, "Text1", 12, 2);
    Label3 = label("Label3", "Time");
    flg3 = new Grid(this, "flg3");
    flg3->Set_Size(0, 2, 0, 0);
    flg3->setMinimumSize(Pixels(2415), Pixels(1455));
    Command1 = new Button(this, "Command1", "Store Results");

    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", "Cut option: "), 0, 0, 1, 2);
    grid->addWidget(Option1->Add(0, "Time"), 1, 0, 1, 2);
    grid->addWidget(Option1->Add(1, "Value"), 2, 0, 1, 2);
    grid->addWidget(label("Label2", "Position:"), 3, 0);
    grid->addWidget(Text1, 3, 1);
    grid->addWidget(label("Label4", "Results:"), 4, 0, 1, 2);
    grid->addWidget(label("Label5", "Materials "), 5, 0);
    grid->addWidget(Label3, 5, 1);
    grid->addWidget(flg3, 6, 0, 1, 2);
    grid->addWidget(Command1, 7, 0, 1, 2, Qt::AlignHCenter);

    // Beside the evolution window.
    Announce(Mix_Placing{this});

    connect(Option1, &Option_Group::Click, this, [this](int) { Compute_Intersections(); });
    connect(Text1, &NumberBox::Accepted, this, [this](double position) {
        results.Mix_Position = position;
        Text1->Set_Value(position, QString::fromStdString(Shortest_Number_Text(position)));
        Compute_Intersections();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Store_Mix_Results(results.Mix_Position, results_); });
    Set_Mix();
}

void frmMix::Set_Mix() {
    Text1->Set_Value(results.Mix_Position, QString::fromStdString(Shortest_Number_Text(results.Mix_Position)));
    if (Option1->Value() == results.Mix_Option)
        Compute_Intersections();
    else
        Option1->Set_Value(results.Mix_Option);
}

void frmMix::Compute_Intersections() {
    bool by_time = Option1->Value() == 0;
    Label3->setText(by_time ? "Value" : "Time");
    results_ = by_time ? Values_At_Time(results.Mix_Position) : Times_At_Level(results.Mix_Position);
    auto rows = Sorted_Grid_Rows(results_);
    flg3->Set_Rows(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        flg3->Set_Text_Matrix(static_cast<int>(i), 0, QString::fromStdString(rows[i].first));
        flg3->Set_Text_Matrix(static_cast<int>(i), 1, QString::fromStdString(rows[i].second));
    }
    // No curve, no line.
    Announce(Mix_Line_Wanted{by_time ? 1 : 0});
}

void frmMix::Set_Inputs_Enabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Option1->Option(0), Option1->Option(1), Text1, Command1})
        w->setEnabled(enabled);
}
