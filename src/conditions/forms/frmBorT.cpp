#include "conditions/forms/frmBorT.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "conditions/forms/frmConvection.h"
#include "conditions/forms/function_boxes.h"
#include "conditions/forms/period_rows.h"
#include "conditions/function_number.h"
#include "model/editor_state.h"
#include "objects/forms/FrmOver.h"
#include "shell/forms/HTMLHelp.h"
#include "ui/form.h"

namespace {
constexpr int Coefficient_Col = 3, Temperature_Col = 4, Radiation_Col = 8;
}

frmBorT::frmBorT()
    : Border_Dialog("frmBorT", 4, "Thermal Boundary Conditions", "Thermal active", &Border_Record::Thermal_Active) {
    convection_ = Subscribe<Convection_Computed>(
        [this](const Convection_Computed& computed) { Take_Convection(computed.Coefficient, computed.Stay); });
    Border_Record& b = editor.Border_Edit;
    Edit_Periods(*Grid, b.Num_Thermal_Periods, b.Thermal_Periods, {12, 4, false});
    Grid->Add_Column({"Coeff. [W/m2K]", "Coeff. [BtuIT/hft2oF]", 1650, 8, 2, 14,
                      [this](int i) { return Period(i).Convection; },
                      [this](int i, double x) {
                          Period(i).Convection = std::max(x, 0.0);
                          Period(i).Has_Convection = Period(i).Convection > 0;
                          Accepted_In(i);
                      }});
    Grid->Add_Column({"Function", nullptr, 725, 8, 0, 0,
                      [this](int i) { return double(Period(i).Temperature_Function); },
                      [this](int i, double x) {
                          Period(i).Temperature_Function =
                              Accept_Function_Number(Function_Kind::Temperature, x, Period(i).Temperature_Function);
                          Accepted_In(i);
                      }});
    auto coefficient_column = [this](const char* header, double Thermal_Period::*field) {
        Grid->Add_Column({header, nullptr, 600, 8, 3, 0, [this, field](int i) { return Period(i).*field; },
                          [this, field](int i, double x) {
                              Period(i).*field = std::max(x, 0.0);
                              Accepted_In(i);
                          }});
    };
    coefficient_column("es", &Thermal_Period::Es);
    coefficient_column("ea", &Thermal_Period::Ea);
    coefficient_column("er", &Thermal_Period::Er);
    Grid->Add_Column({"Function", nullptr, 725, 8, 0, 0,
                      [this](int i) { return double(Period(i).Radiation_Function); },
                      [this](int i, double x) {
                          Period(i).Radiation_Function =
                              Accept_Function_Number(Function_Kind::Radiation, x, Period(i).Radiation_Function);
                          Accepted_In(i);
                      }});

    Label2 = Make_Label(this, "Label2", "Convection");
    Label3 = Make_Label(this, "Label3", "Radiation");
    Label4 = Make_Label(this, "Label4", "Long wave          Short Wave");
    Short_Wave = Make_Label(this, "Label4_Short", "Short Wave");
    Command3 = new Button(Grid->Frame3, "Command3", "Wizard");
    Command4 = Add_Show_Button(*this, "Command4", Function_Kind::Temperature,
                               [this] { return Show_On(Temperature_Col, Grid->Selected_Period()); });
    Command8 = new Button(Grid->Frame3, "Command8", "Practicle values");
    Command5 = Add_Show_Button(*this, "Command5", Function_Kind::Radiation,
                               [this] { return Show_On(Radiation_Col, Grid->Selected_Period()); });
    // Each under the columns it acts on.
    Grid->Add_Button(Command3, Coefficient_Col, Coefficient_Col);
    Grid->Add_Button(Command4, Temperature_Col, Temperature_Col);
    Grid->Add_Button(Command8, 5, 7);
    Grid->Add_Button(Command5, Radiation_Col, Radiation_Col);
    Command7 = new Button(this, "Command7", "Graphical check");

    // List and check box; over the grid's own columns the group captions.
    Body()->addWidget(List_Block());
    Captions = new QWidget(this);
    for (QLabel* label : {Label2, Label3, Label4, Short_Wave}) label->setParent(Captions);
    Captions->setFixedHeight(2 * Label2->sizeHint().height() + 4);
    Body()->addWidget(Captions);
    Body()->addWidget(Grid);
    Adopt_Period_Grid(Grid);
    Add_Buttons();
    Button_Row()->insertWidget(Button_Row()->count() - 1, Command7);

    connect(Command3, &QPushButton::clicked, this, &frmBorT::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, [] { Open_Manual(); });
    connect(Command7, &QPushButton::clicked, this, [] { Show_Border_Overview(); });
}

void frmBorT::Accepted_In(int i) {
    Thermal_Period& p = Period(i);
    p.Has_Radiation = p.Es != 0 || p.Ea != 0 || p.Er != 0;
}

int frmBorT::Show_On(int col, int period) {
    // Only a period row has a function to show; the editor goes to its column first.
    if (period < 1) return 0;
    Grid->FlexA->Set_Row_Col(period, col);
    Grid->Place_Editor();
    return col == Temperature_Col ? Period(period).Temperature_Function : Period(period).Radiation_Function;
}

void frmBorT::Set_Properties() {
    bool active = editor.Border_Edit.Thermal_Active != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Grid, Command7}) w->setVisible(active);
    if (active) Grid->Fill();
    adjustSize();
    Place_Captions();
}

void frmBorT::showEvent(QShowEvent* event) {
    Border_Dialog::showEvent(event);
    Place_Captions();
}

void frmBorT::Place_Captions() {
    // Each caption stands over the first column it names, however wide the columns came out.
    Captions->setVisible(editor.Border_Edit.Thermal_Active != 0);
    layout()->activate();
    auto left = [this](int col) {
        return Grid->FlexA->mapTo(this, QPoint(Grid->FlexA->columnViewportPosition(col), 0)).x() -
               Captions->mapTo(this, QPoint(0, 0)).x() + Grid->FlexA->frameWidth() + 2;
    };
    int line = Label2->sizeHint().height() + 2;
    Label2->move(left(Coefficient_Col), line);
    Label3->move(left(5), 0);
    Label4->setText("Long wave");
    Label4->move(left(5), line);
    Label4->adjustSize();
    Short_Wave->move(left(7), line);
    Short_Wave->adjustSize();
    for (QLabel* label : {Label2, Label3}) label->adjustSize();
}

void frmBorT::Command3_Click() {
    int period = Grid->Selected_Period();
    if (period < 1) return;  // the new-period row has no coefficient to take one
    Grid->FlexA->Set_Row_Col(period, Coefficient_Col);
    Grid->Place_Editor();
    frmConvection& wizard = Load_Form<frmConvection>();
    wizard.move(Pixels(8000), Pixels(4000));
    wizard.Show_Modal();
}

void frmBorT::Take_Convection(double coefficient, bool stay) {
    int period = Grid->Selected_Period();
    if (period < 1) return;
    Grid->FlexA->Set_Row_Col(period, Coefficient_Col);
    Grid->Enter_Value(coefficient);
    if (stay) {
        Grid->FlexA->Set_Row_Col(period, Coefficient_Col);
        Grid->Place_Editor();
    }
}
