#include "ui/property_dialog.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "conditions/forms/function_boxes.h"
#include "conditions/forms/period_rows.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/numbered.h"
#include "model/settings.h"
#include "support/dialog_kit.h"
#include "ui/period_grid.h"

namespace {
// A record with three numbers and a period list, as a border or a support has.
struct Sample_Record {
    double Length = 1000;  // [mm]
    double Angle = 90;     // [degrees]
    int Function = 1;      // a temperature function
    int Num_Periods = 1;
    List<Thermal_Period> Periods = Numbered({Thermal_Period{}});
    bool operator==(const Sample_Record&) const = default;
};
List<Sample_Record> samples;
int actual_sample = 0;

// The whole of a dialog on the base: three boxes, a period grid with one column of its own.
class frmSample : public Property_Dialog {
public:
    frmSample() : Property_Dialog("frmSample", 7, "Sample properties") {
        Add_Box({"Text1_0", "Label1_0", "Length:", 1, 8, 1, nullptr, nullptr, 2}, Edit.Length,
                [](double& x) { return x > 0; });
        Add_Box({"Text1_1", "Label1_1", "Angle:", 0, 8, 2, "[degrees]"}, Edit.Angle);
        Add_Function_Box(*this, {"Text1_2", "Label1_2", "Temperature function:", 0, 5, 0}, Function_Kind::Temperature,
                         Edit.Function);
        Show_Function = Add_Show_Button(*this, "Command7", Function_Kind::Temperature, [this] { return Edit.Function; });
        Body()->addWidget(Show_Function, 0, Qt::AlignRight);

        Periods = new Period_Grid(this);
        Edit_Periods(*Periods, Edit.Num_Periods, Edit.Periods, {12, 4, false});
        Periods->Add_Column({"Coeff. [W/m2K]", "Coeff. [BtuIT/hft2oF]", 1650, 8, 2, 14,
                             [this](int i) { return Edit.Periods[i].Convection; },
                             [this](int i, double x) { Edit.Periods[i].Convection = std::max(x, 0.0); }});
        Body()->addWidget(Periods);
        Adopt_Period_Grid(Periods);
        Add_Buttons();
    }
    void Set_Sample() {
        if (Fill(Edit, [] { return Current(samples, actual_sample); })) Periods->Fill();
    }

    Sample_Record Edit;
    Button* Show_Function;
    Period_Grid* Periods;
    int Redraws = 0;

protected:
    void Stored(bool) override { ++Redraws; }
};

// Fields narrower than the double a box reads.
struct Narrow_Record {
    float Thickness = 1;  // [mm]
    short Count = 1;
};

class frmNarrow : public Property_Dialog {
public:
    frmNarrow() : Property_Dialog("frmNarrow", 8, "Narrow properties") {
        Add_Box({"Text1_0", "Label1_0", "Thickness:", 1, 10, 1, nullptr, nullptr, 2}, Edit.Thickness);
        Add_Box({"Text1_1", "Label1_1", "Count:", 0, 6, 0, ""}, Edit.Count);
        Add_Buttons();
    }
    Narrow_Record Edit;
};

struct Property_Dialog_Test : ::testing::Test {
    Settings_State saved = settings;
    Property_Dialog_Test() {
        Reset_Project_Data();
        samples.Reset(2);
        samples[2].Length = 250;
        actual_sample = 2;
    }
    ~Property_Dialog_Test() override {
        Set_Function_Wizard({});
        settings = saved;
        Reset_Project_Data();
    }
    frmSample& Open() {
        frmSample& form = Load_Form<frmSample>();
        form.Set_Sample();
        return form;
    }
};
}  // namespace

TEST_F(Property_Dialog_Test, EnterStoresInTheWorkCopyAndOnlyOkOrApplyInTheRecord) {
    frmSample& form = Open();
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Text("Text1_0"), "250.0");
    EXPECT_EQ(kit.Find<QLabel>("Label1_0_Unit")->text(), "[mm]");
    EXPECT_TRUE(kit.Accepted("Text1_0"));

    kit.Enter("Text1_0", "300,5");
    EXPECT_EQ(form.Edit.Length, 300.5);
    EXPECT_EQ(samples[2].Length, 250);
    EXPECT_TRUE(kit.Accepted("Text1_0"));
    EXPECT_EQ(kit.Focus(), "Text1_1");  // on to the next box

    kit.Type("Text1_1", "45");  // no Enter: never stored
    EXPECT_TRUE(kit.Pending("Text1_1"));
    kit.Apply();
    EXPECT_EQ(samples[2].Length, 300.5);
    EXPECT_EQ(samples[2].Angle, 90);
    EXPECT_EQ(form.Redraws, 1);

    kit.Enter("Text1_0", "-3");  // refused by the field's rule
    EXPECT_EQ(kit.Text("Text1_0"), "300.5");
    kit.Enter("Text1_0", "12x");  // no number: nothing stored
    EXPECT_EQ(kit.Text("Text1_0"), "300.5");
    kit.Apply();
    EXPECT_EQ(samples[2].Length, 300.5);  // nothing changed

    kit.Enter("Text1_1", "45");
    kit.Cancel();  // after Apply: what was applied stays
    EXPECT_FALSE(kit.Open());
    EXPECT_EQ(samples[2].Length, 300.5);
    EXPECT_EQ(samples[2].Angle, 90);
}

TEST_F(Property_Dialog_Test, ANumberItsFieldCannotHoldIsNoNumber) {
    frmNarrow& form = Load_Form<frmNarrow>();
    Dialog_Kit kit(form);
    kit.Enter("Text1_0", "1e308");  // a single would hold infinity
    EXPECT_EQ(form.Edit.Thickness, 1.0f);
    EXPECT_EQ(kit.Text("Text1_0"), "1.0");
    ASSERT_EQ(kit.host.Messages.size(), 1u);
    EXPECT_EQ(kit.host.Messages[0].Text, Not_A_Number_Message);
    kit.Enter("Text1_0", "3e38");
    EXPECT_EQ(form.Edit.Thickness, 3e38f);

    kit.Enter("Text1_1", "40000");  // a 2-byte field would hold another number
    EXPECT_EQ(form.Edit.Count, 1);
    EXPECT_EQ(kit.host.Messages.size(), 2u);
    kit.Enter("Text1_1", "-32768");
    EXPECT_EQ(form.Edit.Count, -32768);
    EXPECT_EQ(kit.host.Messages.size(), 2u);
}

TEST_F(Property_Dialog_Test, TheCloseBoxIsCancelAndOkStoresAndUnloads) {
    {
        Dialog_Kit kit(Open());
        kit.Enter("Text1_1", "30");
        kit.Close_Box();
        EXPECT_FALSE(kit.Open());
        EXPECT_EQ(samples[2].Angle, 90);
    }
    Dialog_Kit kit(Open());
    EXPECT_EQ(kit.Text("Text1_1"), "90.00");  // a fresh instance, filled again
    kit.Enter("Text1_1", "30");
    kit.Key("Text1_2", Qt::Key_Escape);  // shown beside the others: Escape does nothing
    EXPECT_TRUE(kit.Open());
    kit.Press_Enter("Text1_2");
    EXPECT_EQ(kit.Focus(), "Command1_0");  // Enter in the last box goes to "OK" ...
    EXPECT_TRUE(kit.Open());
    kit.Press_Enter("Command1_0");  // ... and Enter there presses it
    EXPECT_FALSE(kit.Open());
    EXPECT_EQ(samples[2].Angle, 30);
}

TEST_F(Property_Dialog_Test, EscapeTakesBackTheTypingAndThenCancelsTheModalDialog) {
    frmSample& form = Open();
    Scripted_Host host;
    Host_Scope scope(host);
    QTimer::singleShot(0, &form, [&] {
        auto* box = form.findChild<QLineEdit*>("Text1_1");
        auto type = [box](const char* text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        type("30");
        QTest::keyClick(box, Qt::Key_Return);  // in the work copy
        type("45");
        QTest::keyClick(box, Qt::Key_Escape);  // takes back the typing only
        EXPECT_EQ(box->text(), "30.00");
        EXPECT_FALSE(form.Unloaded());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTimer::singleShot(2000, &form, [&] { form.Hide(); });  // a test that fails still ends
    form.Show_Modal();  // returns: the second Escape closed it
    EXPECT_TRUE(form.Unloaded());
    EXPECT_EQ(samples[2].Angle, 90);  // cancelled, not stored
}

TEST_F(Property_Dialog_Test, WithoutACurrentItemTheDialogUnloads) {
    actual_sample = 0;
    frmSample& form = Load_Form<frmSample>();
    form.Set_Sample();
    EXPECT_TRUE(form.Unloaded());
    form.Show_Modal();  // returns at once: nothing is shown
    EXPECT_FALSE(form.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Loaded_Form<frmSample>(), nullptr);
}

TEST_F(Property_Dialog_Test, ImperialBoxesShowAndTakeTheOtherSystem) {
    settings.SI_Units = false;
    Dialog_Kit kit(Open());
    EXPECT_EQ(kit.Find<QLabel>("Label1_0_Unit")->text(), "[in]");
    EXPECT_EQ(kit.Text("Text1_0"), "9.84");  // 250 mm, two decimals in inches
    kit.Enter("Text1_0", "10");
    EXPECT_NEAR(static_cast<frmSample*>(kit.Dialog())->Edit.Length, 254, 1e-9);
    EXPECT_EQ(kit.Cell(0, 3), "Coeff. [BtuIT/hft2oF]");
}

TEST_F(Property_Dialog_Test, AFunctionNumberAboveTheCountAsks) {
    int count = project.Num_Temperature_Functions;
    Dialog_Kit kit(Open());
    kit.Enter("Text1_2", "0");
    EXPECT_EQ(kit.Text("Text1_2"), "1");

    kit.host.Answers = {Msg_Answer::No, Msg_Answer::Yes};
    kit.Enter("Text1_2", QString::number(count + 5));
    EXPECT_EQ(kit.Text("Text1_2"), "1");  // No: the stored number again
    EXPECT_EQ(kit.host.Messages.size(), 1u);
    kit.Enter("Text1_2", QString::number(count + 5));
    EXPECT_EQ(kit.Text("Text1_2"), QString::number(count + 1));
    EXPECT_EQ(project.Num_Temperature_Functions, count + 1);
}

TEST_F(Property_Dialog_Test, ShowOpensTheWizardOnTheStoredNumber) {
    Dialog_Kit kit(Open());
    EXPECT_THROW(kit.Find<Button>("Command7")->click(), std::logic_error);  // no wizard: an error, not nothing

    project.Temperature_Functions[1].Constant = 17;
    std::vector<int> opened;
    Set_Function_Wizard([&](Function_Kind kind, int number) {
        EXPECT_EQ(kind, Function_Kind::Temperature);
        opened.push_back(number);
    });
    kit.Type("Text1_2", "2");  // pending: not used
    kit.Click("Command7");
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_EQ(editor.Function_Kind, "Temperature");
    EXPECT_EQ(editor.Function_Edit.Constant, 17);
}

TEST_F(Property_Dialog_Test, ThePeriodGridEditsTheWorkCopy) {
    samples[2].Periods[1].Convection = 12;
    frmSample& form = Open();
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Cell(0, 0), "Period");
    EXPECT_EQ(kit.Cell(1, 2), "72.0000");
    EXPECT_EQ(kit.Current(), std::pair(1, 1));  // the editor opens on the first start
    EXPECT_EQ(kit.Focus(), "Text6");

    kit.Enter_Cell(2, 2, "24");  // the new-period row
    EXPECT_EQ(form.Edit.Num_Periods, 2);
    EXPECT_EQ(kit.Cell(1, 2), "24.0000");
    EXPECT_EQ(kit.Cell(2, 1), "24.0000");
    EXPECT_EQ(kit.Cell(2, 3), "12.00");  // a copy of the period before
    EXPECT_EQ(kit.Current(), std::pair(1, 2));

    kit.Enter_Cell(2, 3, "-4");
    EXPECT_EQ(form.Edit.Periods[2].Convection, 0);
    EXPECT_EQ(kit.Current(), std::pair(3, 2));  // from the last column to the next row's end
    EXPECT_EQ(samples[2].Num_Periods, 1);
    kit.OK();
    EXPECT_EQ(samples[2].Num_Periods, 2);
    EXPECT_EQ(samples[2].Periods[2].Convection, 0);
}
