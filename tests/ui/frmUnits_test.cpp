#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "base/window_hooks.h"
#include "model/settings.h"
#include "model/forms/frmUnits.h"

namespace {
// Records what the dialog writes into the other windows.
struct Units_Dialog_Test : ::testing::Test {
    Settings_State saved = settings;
    Window_Hooks saved_hooks = Windows();
    std::vector<std::string> units_texts, circuit_labels;
    std::vector<int> icons;
    int rereads = 0, units_changes = 0;

    Units_Dialog_Test() {
        Windows().Set_Units_Text = [this](const std::string& text) { units_texts.push_back(text); };
        Windows().Set_Units_Icon = [this](int image) { icons.push_back(image); };
        Windows().Set_Circuit_Unit_Labels = [this](const std::string& a, const std::string& b, const std::string& c) {
            circuit_labels = {a, b, c};
        };
        Windows().Reread_Results_Header = [this] { ++rereads; };
        Windows().Units_Changed = [this] { ++units_changes; };
    }
    ~Units_Dialog_Test() override {
        Unload_Form<frmUnits>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Windows() = saved_hooks;
        settings = saved;
    }

    frmUnits& Open() {
        frmUnits& form = Load_Form<frmUnits>();
        form.Show();
        return form;
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
};
}  // namespace

TEST_F(Units_Dialog_Test, OkOnImperialTellsTheOtherWindows) {
    frmUnits& form = Open();
    EXPECT_EQ(form.windowTitle(), "Units");
    EXPECT_EQ(form.Eenheidk->Value(), 0);
    EXPECT_EQ(rereads, 0);  // opening switches nothing

    Click(form.Eenheidk->Option(1));
    EXPECT_FALSE(settings.SI_Units);  // at once, for the result panels
    EXPECT_EQ(rereads, 1);
    EXPECT_TRUE(units_texts.empty());

    Click(form.OKknop);
    EXPECT_EQ(units_texts, std::vector<std::string>{"Units: length in inches, angle in degrees"});
    EXPECT_EQ(icons, std::vector<int>{4});
    EXPECT_EQ(circuit_labels, (std::vector<std::string>{"Capacity liquid [BtuIT/yd3oF]:",
                                                        "Transfer coeff. [BtuIT/hft2oF]:", "Diameter pipes [in]:"}));
    EXPECT_EQ(units_changes, 1);
    EXPECT_EQ(Loaded_Form<frmUnits>(), nullptr);

    frmUnits& again = Open();
    EXPECT_EQ(again.Eenheidk->Value(), 1);
    Click(again.OKknop);
    EXPECT_EQ(units_texts.back(), "Units: length in inches, angle in degrees");
    EXPECT_EQ(units_changes, 1);  // nothing switched this time
}

TEST_F(Units_Dialog_Test, CancelAndTheCloseBoxRestoreTheSystemInForce) {
    frmUnits& form = Open();
    Click(form.Eenheidk->Option(1));
    Click(form.Annulknop);
    EXPECT_TRUE(settings.SI_Units);
    EXPECT_EQ(rereads, 2);  // read again in the restored units
    EXPECT_TRUE(units_texts.empty());
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(Loaded_Form<frmUnits>(), nullptr);

    settings.SI_Units = false;
    frmUnits& imperial = Open();
    EXPECT_EQ(imperial.Eenheidk->Value(), 1);
    Click(imperial.Eenheidk->Option(0));
    EXPECT_TRUE(settings.SI_Units);
    imperial.close();
    EXPECT_FALSE(settings.SI_Units);
    EXPECT_EQ(Loaded_Form<frmUnits>(), nullptr);

    frmUnits& untouched = Open();
    Click(untouched.Annulknop);
    EXPECT_EQ(rereads, 4);  // no read for a Cancel that restores nothing
}

TEST_F(Units_Dialog_Test, ShownModallyItReturnsWhenItUnloadsItself) {
    frmUnits& form = Load_Form<frmUnits>();
    QTimer::singleShot(0, [&] {
        Click(form.Eenheidk->Option(1));
        Click(form.OKknop);
    });
    form.Show_Modal();
    EXPECT_EQ(Loaded_Form<frmUnits>(), nullptr);
    EXPECT_FALSE(settings.SI_Units);
    EXPECT_EQ(icons, std::vector<int>{4});
}
