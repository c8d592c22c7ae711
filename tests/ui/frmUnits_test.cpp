#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "model/settings.h"
#include "model/forms/frmUnits.h"
#include "model/units.h"
#include "support/recorded_changes.h"

namespace {
// Records what the dialog tells the other windows.
struct Units_Dialog_Test : ::testing::Test {
    Settings_State saved = settings;
    Recorded<Units_Changed> changed;
    Recorded<Units_Chosen> chosen;

    ~Units_Dialog_Test() override {
        Unload_Form<frmUnits>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings = saved;
    }
    int Switches() const {
        int n = 0;
        for (const Units_Chosen& c : chosen.Seen) n += c.Switched;
        return n;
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
    EXPECT_EQ(changed.Count(), 0);  // opening switches nothing

    Click(form.Eenheidk->Option(1));
    EXPECT_FALSE(settings.SI_Units);  // at once, for the result panels
    EXPECT_EQ(changed.Count(), 1);
    EXPECT_EQ(chosen.Count(), 0);

    Click(form.OKknop);
    EXPECT_EQ(chosen.Count(), 1);
    EXPECT_EQ(Switches(), 1);
    EXPECT_STREQ(System_Texts(settings.SI_Units).Units_Line, "Units: length in inches, angle in degrees");
    EXPECT_STREQ(System_Texts(settings.SI_Units).Transfer_Label, "Transfer coeff. [BtuIT/hft2oF]:");
    EXPECT_EQ(Loaded_Form<frmUnits>(), nullptr);

    frmUnits& again = Open();
    EXPECT_EQ(again.Eenheidk->Value(), 1);
    Click(again.OKknop);
    EXPECT_EQ(chosen.Count(), 2);
    EXPECT_EQ(Switches(), 1);  // nothing switched this time
}

TEST_F(Units_Dialog_Test, CancelAndTheCloseBoxRestoreTheSystemInForce) {
    frmUnits& form = Open();
    Click(form.Eenheidk->Option(1));
    Click(form.Annulknop);
    EXPECT_TRUE(settings.SI_Units);
    EXPECT_EQ(changed.Count(), 2);  // read again in the restored units
    EXPECT_EQ(chosen.Count(), 0);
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
    EXPECT_EQ(changed.Count(), 4);  // no read for a Cancel that restores nothing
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
    EXPECT_EQ(Switches(), 1);
}
