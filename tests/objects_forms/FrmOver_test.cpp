#include "objects/forms/FrmOver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "conditions/forms/function_boxes.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/numbered.h"
#include "model/settings.h"
#include "objects/forms/frmFunction.h"
#include "objects/forms/function_windows.h"
#include "support/dialog_kit.h"
#include "ui/picture.h"

namespace {

struct Border_Overview : ::testing::Test {
    Border_Overview() { Fresh(); }
    ~Border_Overview() override {
        Unload_Form<FrmOver>();
        Unload_Form<frmFunction>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fresh();
    }
    static void Fresh() {
        Reset_Project_Data();
        settings = Settings_State{};
        editor = Editor_State{};
    }
    static std::vector<QString> Labels(const Graph_Scale& scale) {
        std::vector<QString> texts;
        for (const Graph_Text& label : scale.Labels) texts.push_back(label.Text);
        return texts;
    }
};

TEST_F(Border_Overview, RadiationOfAPeriodWithoutARadiationFunction) {
    editor.Actual_Border = 2;
    editor.Border_Edit.Thermal_Periods[1].Radiation_Function = 0;
    FrmOver& over = Load_Form<FrmOver>();
    Dialog_Kit kit(over);
    kit.Click("Option1_3");
    EXPECT_EQ(over.windowTitle(), "Radiation functions at border: 2");
    EXPECT_EQ(Labels(over.Plot_Layout().Y), (std::vector<QString>{"1.00", "-1.00", "0.00"}));
    EXPECT_FALSE(kit.Find<QWidget>("Option1_2")->isVisible());

    // The coefficients span 0 to 1; a border without periods draws its frame only.
    kit.Click("Option1_4");
    EXPECT_EQ(Labels(over.Plot_Layout().Y), (std::vector<QString>{"1.00", "0.00"}));
    editor.Border_Edit.Num_Thermal_Periods = 0;
    editor.Border_Edit.Thermal_Periods.Clear();
    kit.Click("Option1_0");
    EXPECT_TRUE(over.Plot_Layout().Y.Labels.empty());
    kit.Click("Command1");
    EXPECT_FALSE(kit.Open());
}

TEST_F(Border_Overview, GraphicalCheckClosesTheEditorAndNeedsABorder) {
    editor.Function_Kind = "Temperature";
    editor.Function_Edit = project.Temperature_Functions[1];
    Open_Function_Editor(1);
    Show_Border_Overview();  // no border is edited: nothing opens
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Loaded_Form<frmFunction>(), nullptr);
    EXPECT_EQ(Loaded_Form<FrmOver>(), nullptr);

    editor.Actual_Border = 1;
    QString caption;
    QTimer::singleShot(0, [&caption] {
        FrmOver* over = Loaded_Form<FrmOver>();
        ASSERT_NE(over, nullptr);
        caption = over->windowTitle();
        over->Unload();
    });
    Show_Border_Overview();
    EXPECT_EQ(caption, "Temperature functions at border: 1");
}

/// A condition dialog with one "Show" button.
class Show_Dialog : public Property_Dialog {
public:
    Show_Dialog() : Property_Dialog("Show_Dialog", 0, "Show") {
        Add_Show_Button(*this, "Command3", Function_Kind::Radiation, [] { return 1; });
        Add_Buttons();
    }
};

TEST_F(Border_Overview, ShowButtonsOpenTheEditor) {
    Connect_Function_Editor();
    Dialog_Kit kit(Load_Form<Show_Dialog>());
    QString title;
    QTimer::singleShot(0, [&title] {
        frmFunction* form = Loaded_Form<frmFunction>();
        ASSERT_NE(form, nullptr);
        title = form->Label15->text();
        form->Cancel();
    });
    kit.Click("Command3");
    EXPECT_EQ(title, "Radiation function 1");
    kit.Click("Command1_2");
}

}  // namespace
