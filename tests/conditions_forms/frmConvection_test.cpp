#include "conditions/forms/frmConvection.h"

#include "condition_forms_fixture.h"
#include "base/number_text.h"
#include "model/units.h"
#include "support/dialog_kit.h"

namespace {
struct Convection_Wizard : Condition_Forms_Test {};
}  // namespace

TEST_F(Convection_Wizard, OpensAtBeaufortZeroOnAFreeSurface) {
    frmConvection& form = Load_Form<frmConvection>();
    Dialog_Kit kit(form);
    EXPECT_EQ(form.windowTitle(), "Convection Coefficient Wizzard");
    EXPECT_EQ(form.Combo2->List_Index(), 0);
    EXPECT_EQ(kit.Text("Text1"), "0.2");
    EXPECT_EQ(kit.Text("Label8").trimmed(), "6.400");
    EXPECT_EQ(kit.Text("Label7"), "W/m2K");
    EXPECT_FALSE(form.Frame2->isVisible());
}

TEST_F(Convection_Wizard, TheComputedValueFollowsEveryEntry) {
    frmConvection& form = Load_Form<frmConvection>();
    Dialog_Kit kit(form);
    struct Case {
        const char* Box;
        const char* Typed;
        const char* Shown;
    };
    const Case cases[] = {
        {"Text1", "4.9", "25.200"},
        {"Text1", "5", "25.266"},
        {"Text1", "-3", "25.266"},  // a negative speed is not taken
        {"Text1", "0,2", "6.400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        kit.Enter(c.Box, c.Typed);
        EXPECT_EQ(kit.Text("Label8").trimmed(), c.Shown);
    }
    EXPECT_EQ(kit.Focus(), "Command1_0");  // the layers are hidden

    form.Option1->Option(1)->click();
    EXPECT_TRUE(form.Frame2->isVisible());
    EXPECT_EQ(kit.Text("Label8").trimmed(), "3.815");
    kit.Enter("Text2", "3");
    EXPECT_EQ(form.Layers.size(), 3u);
    EXPECT_EQ(kit.Text("Label5"), "3");
    EXPECT_EQ(kit.Text("Text3"), "10.0");
    EXPECT_EQ(kit.Focus(), "Text3");
    form.Combo1->Set_List_Index(2);  // polystyrene
    EXPECT_EQ(form.Layers[2].Material, 3);
    kit.Enter("Text3", "50");
    EXPECT_NEAR(form.Result(), Covered_Convection(0.2, {{1, 18}, {1, 10}, {3, 50}}), 1e-12);
    kit.Enter("Text2", "2");
    EXPECT_EQ(kit.Text("Label5"), "2");
    EXPECT_EQ(form.Combo1->List_Index(), 0);
    form.UpDown1->Up_Button()->click();
    EXPECT_EQ(kit.Text("Text3"), "18.0");
    kit.Enter("Text2", "0");
    EXPECT_NEAR(form.Result(), 6.4, 1e-12);
    // A count past 2 bytes is refused with a word, a negative one silently; neither changes the layers.
    kit.host.Clear();
    kit.Enter("Text2", "2e9");
    EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{"A surface has at most 32767 cover layers"});
    kit.Enter("Text2", "-4");
    EXPECT_EQ(form.Layers.size(), 0u);
    EXPECT_EQ(kit.Text("Text2"), "0");
    kit.Cancel();
    EXPECT_FALSE(kit.Open());
}

TEST_F(Convection_Wizard, ImperialUnitsShowMilesAnHourInchesAndBtu) {
    settings.SI_Units = false;
    frmConvection& form = Load_Form<frmConvection>();
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Text("Label1_Unit"), "mph");
    EXPECT_EQ(kit.Text("Label7"), "BtuIT/hft2oF");
    EXPECT_NE(kit.Text("Label4").indexOf("[in]"), -1);
    form.Combo2->Set_List_Index(12);
    EXPECT_EQ(kit.Text("Text1"), "111.8");
    EXPECT_NEAR(form.Result(), 152.2401, 1e-4);
    EXPECT_EQ(kit.Text("Label8").trimmed(), QString::fromStdString(Number_Text(UnitConv(true, 14, form.Result()), 3)));
}
