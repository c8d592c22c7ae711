#include "ui/property_dialog.h"

#include "base/change_events.h"
#include "base/host.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/value_limits.h"
#include "ui/period_grid.h"

Property_Dialog::Property_Dialog(const QString& name, int form_number, const QString& caption)
    : Form(name, form_number) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    buttons_ = new QHBoxLayout;
    layout->addLayout(body_);
    layout->addSpacing(6);
    layout->addLayout(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGridLayout* Property_Dialog::Box_Grid() {
    if (!box_grid_) {
        box_grid_ = new QGridLayout;
        // Spare width goes right of the units, so that each box stands beside its caption.
        box_grid_->setColumnStretch(3, 1);
        body_->addLayout(box_grid_);
    }
    return box_grid_;
}

NumberBox* Property_Dialog::Add_Box(const Box_Row& row, std::function<double()> value,
                                    std::function<void(double)> accept, QGridLayout* grid, int grid_row) {
    if (!grid) grid = Box_Grid();
    if (grid_row < 0) grid_row = grid->rowCount();
    auto bound = std::make_unique<Bound_Box>();
    bound->Row = row;
    bound->Value = std::move(value);
    bound->Accept = std::move(accept);
    bound->Box = new NumberBox(this, row.Name, row.Width, row.Decimals, row.Category);
    bound->Unit = Make_Label(this, QString(row.Label) + "_Unit", "");
    QLabel* caption = Make_Label(this, row.Label, row.Caption);
    caption->setBuddy(bound->Box);
    grid->addWidget(caption, grid_row, 0);
    grid->addWidget(bound->Box, grid_row, 1);
    grid->addWidget(bound->Unit, grid_row, 2);

    Bound_Box& b = *bound;
    connect(b.Box, &NumberBox::Accepted, this, [this, &b](double x) { Box_Accepted(b, x); });
    order_.push_back(b.Box);
    if (order_.size() > 1) setTabOrder(order_[order_.size() - 2], b.Box);
    bound_.push_back(std::move(bound));
    Show_Unit(b);
    b.Box->Set_Value(b.Value());
    return b.Box;
}

void Property_Dialog::Adopt_Period_Grid(Period_Grid* grid) {
    grid->Set_Last_Stop([this] { return static_cast<QWidget*>(ok_); });
}

void Property_Dialog::Add_Buttons(const Button_Names& names) {
    auto make = [this](const char* name, const char* caption, void (Property_Dialog::*click)()) -> Button* {
        if (!name) return nullptr;
        auto* button = new Button(this, name, caption);
        button->setMinimumWidth(Pixels(855));
        buttons_->addWidget(button);
        connect(button, &QPushButton::clicked, this, click);
        return button;
    };
    buttons_->addStretch();
    ok_ = make(names.OK, names.OK_Caption, &Property_Dialog::OK);
    apply_ = make(names.Apply, names.Apply_Caption, &Property_Dialog::Apply);
    cancel_ = make(names.Cancel, names.Cancel_Caption, &Property_Dialog::Cancel);
    buttons_->addStretch();
}

void Property_Dialog::Refill_Boxes() {
    for (auto& bound : bound_) {
        Show_Unit(*bound);
        bound->Box->Set_Value(bound->Value());
    }
}

void Property_Dialog::Show_Unit(const Bound_Box& b) {
    const Box_Row& row = b.Row;
    QString unit;
    if (row.SI_Unit) unit = settings.SI_Units || !row.Imperial_Unit ? row.SI_Unit : row.Imperial_Unit;
    else if (row.Category != 0) unit = QString("[%1]").arg(QString::fromUtf8(Unit_Text(row.Category)));
    b.Unit->setText(unit);
    b.Unit->setVisible(!unit.isEmpty());
    int decimals = !settings.SI_Units && row.Imperial_Decimals != -99 ? row.Imperial_Decimals : row.Decimals;
    if (decimals != b.Box->Decimals()) b.Box->Set_Format(row.Width, decimals);
}

bool Coordinate_Rule(double& x) {
    if (Usable_Coordinate(x)) return true;
    Msg_Box("The point would lie beyond 1000 km of the origin: the coordinate keeps the value it had.", Msg_Buttons::OK,
            Msg_Icon::Critical);
    return false;
}

void Property_Dialog::Box_Accepted(Bound_Box& b, double x) {
    // While a refusal's message stands, the box shows the value stored, not the one refused as if taken.
    b.Box->Set_Value(b.Value());
    b.Accept(x);
    Refill_After_Enter(b.Box);  // shows what is stored, whatever the rule did
    Move_On(b.Box);
}

void Property_Dialog::Refill_After_Enter(NumberBox* box) {
    for (auto& bound : bound_) {
        if (bound->Box != box) continue;
        double v = bound->Value();
        if (pad_refilled_)
            box->Set_Value(v, Number_Display(v, box->Unit_Category(), box->Format_Width(), box->Decimals(), true,
                                             box->Small_Shown()));
        else
            box->Set_Value(v);
    }
}

void Property_Dialog::Move_On(NumberBox* box) {
    QWidget* next = nullptr;
    if (auto chosen = next_.find(box); chosen != next_.end()) {
        next = chosen->second();
    } else {
        auto at = std::find(order_.begin(), order_.end(), box);
        next = at != order_.end() && at + 1 != order_.end() ? static_cast<QWidget*>(*(at + 1)) : ok_;
    }
    // A hidden or disabled target keeps the focus where it is: it is not passed over.
    if (next && next->isVisibleTo(this) && next->isEnabled()) next->setFocus();
}

bool Property_Dialog::Store() { return store_ && store_(); }

bool Property_Dialog::Store_Edits() {
    // A run reads the model as it computes: its edits wait until it has ended.
    if (Model_Held() && !Stores_While_Running()) {
        Msg_Box(Run_Refusal_Message, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    Store();
    return true;
}

void Property_Dialog::OK() {
    if (!Store_Edits()) return;
    Stored(true);
    Unload();
}

void Property_Dialog::Apply() {
    if (!Store_Edits()) return;
    Stored(false);
}

void Property_Dialog::Cancel() {
    Cancelled();
    Unload();
}
