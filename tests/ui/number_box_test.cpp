#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "base/scripted_host.h"
#include "model/settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/number_box.h"

namespace {
QColor Text_Color(const QWidget& w) { return w.palette().color(QPalette::Text); }

struct Number_Box_Test : ::testing::Test {
    Scripted_Host host;
    Host_Scope scope{host};
    Settings_State saved = settings;
    QWidget window;
    NumberBox* box = new NumberBox(&window, "Text1", 8, 2);
    QSignalSpy accepted{box, &NumberBox::Accepted};

    Number_Box_Test() {
        Set_Decimal_Sign('.');
        new QVBoxLayout(&window);
        window.layout()->addWidget(box);
        window.show();
        box->setFocus();
    }
    ~Number_Box_Test() override { settings = saved; }

    void Type(const char* text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};
}  // namespace

TEST_F(Number_Box_Test, TypedTextIsPendingUntilEnterAcceptsIt) {
    box->Set_Value(1);
    EXPECT_EQ(Text_Color(*box), To_QColor(settings.Color_Accepted));
    Type("2,5");
    EXPECT_TRUE(box->Pending());
    EXPECT_EQ(Text_Color(*box), To_QColor(settings.Color_Pending));
    EXPECT_EQ(accepted.count(), 0);

    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_DOUBLE_EQ(accepted[0][0].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(box->Value(), 2.5);
    EXPECT_EQ(box->text(), "2.50");
    EXPECT_FALSE(box->Pending());
    EXPECT_EQ(Text_Color(*box), To_QColor(settings.Color_Accepted));
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Number_Box_Test, NoNumberKeepsTheStoredValue) {
    box->Set_Value(7);
    Type("1,234.5");
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Fout gekonstateerd in opgegeven getal"});
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(box->text(), "7.00");
    EXPECT_EQ(Text_Color(*box), To_QColor(settings.Color_Accepted));

    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);  // an empty box means 0, without a message
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(host.Messages.size(), 1u);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted[0][0].toDouble(), 0);
}

TEST_F(Number_Box_Test, EnterOnUnchangedTextHandsTheStoredValue) {
    box->Set_Value(35.678);
    EXPECT_EQ(box->text(), "35.68");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_DOUBLE_EQ(accepted[0][0].toDouble(), 35.678);
}

TEST_F(Number_Box_Test, ShowsAndReadsTheUnitsInForceAndNeverAStar) {
    box->Set_Unit_Category(3);
    settings.SI_Units = false;
    box->Set_Value(20);
    EXPECT_EQ(box->text(), "68.00");
    Type("212");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box->Value(), 100);
    box->Set_Unit_Category(1);  // 1e308 inches are past the largest number of mm: the length stays
    Type("1e308");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box->Value(), 100);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Not_A_Number_Message});
    box->Set_Unit_Category(3);
    settings.SI_Units = true;
    box->Refresh();
    EXPECT_EQ(box->text(), "100.00");

    box->Set_Format(4, 2);
    box->Set_Value(12345.6);
    EXPECT_EQ(box->text(), "12345.60");

    // A value far wider than the box, typed or written, shows its first digits, not the tail of its digits,
    // and from 1E15 on, past a double's true digits, its size in exponent form.
    box->Set_Value(123456789012.5);
    EXPECT_EQ(box->text(), "123456789012.50");
    Type("-1e300");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box->Value(), -1e300);
    EXPECT_EQ(box->text(), "-1.00e+300");
    EXPECT_EQ(box->cursorPosition(), 0);
    QTest::keyClick(box, Qt::Key_Return);  // Enter on the shown text keeps the value itself
    EXPECT_DOUBLE_EQ(box->Value(), -1e300);
}

TEST_F(Number_Box_Test, AValueTooSmallForTheDecimalsCanShowItsDigitsNotNought) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {0.004, 2, "0.004"},  {1e-300, 6, "1.00e-300"}, {-1e-300, 6, "-1.00e-300"},
        {0, 2, "0.00"},       {0.005, 2, "0.01"},       {0.3, 0, "0"},  // a whole-number box rounds
    };
    box->Set_Small_Shown(true);
    for (const auto& c : cases) {
        box->Set_Format(8, c.decimals);
        box->Set_Value(c.value);
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.value;
    }
    EXPECT_EQ(Number_Display(1e-300, 0, 14, 6, true, true), QString("1.00e-300").rightJustified(14));
    // Elsewhere such a value is rounding noise, as a reaction of 1e-16 N.
    EXPECT_EQ(Number_Display(1.57e-16, 0, 8, 3), "0.000");
    // Enter on the shown text hands the value itself.
    box->Set_Format(8, 2);
    box->Set_Value(1e-300);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted[0][0].toDouble(), 1e-300);
}

TEST_F(Number_Box_Test, FocusSelectsAllAndEnterStaysInTheBox) {
    Form form("frmTest");
    auto* other = new Text_Box(&form, "Text2");
    auto* number = new NumberBox(&form, "Text1");
    auto* ok = new Button(&form, "Command1_0", "OK");
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{other, number, ok}) layout->addWidget(w);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    form.Show();
    number->Set_Value(3.25);
    other->setFocus();
    number->setFocus(Qt::MouseFocusReason);
    // The selection follows the focus event; a loaded machine may deliver it late.
    for (int i = 0; i < 200 && number->selectedText() != "3.25"; ++i) QTest::qWait(5);
    EXPECT_EQ(number->selectedText(), "3.25");

    // A value wider than the box is selected from its end back to its start, so that its first digits stay in view.
    number->Set_Value(1e300);
    other->setFocus();
    number->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 200 && number->selectedText() != number->text(); ++i) QTest::qWait(5);
    EXPECT_EQ(number->selectedText(), number->text());
    EXPECT_EQ(number->cursorPosition(), 0);
    number->Set_Value(3.25);

    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 0);  // no default button
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);  // but a focused button takes Enter
}
