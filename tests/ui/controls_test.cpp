#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/controls.h"

namespace {
struct Controls_Test : ::testing::Test {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    template <class W>
    W* Add(W* w) {
        layout->addWidget(w);
        return w;
    }
};
}  // namespace

TEST_F(Controls_Test, OptionsRaiseOnceOnARealChangeAndMayHaveNoneChosen) {
    Option_Group options(&window, "Option1");
    for (int i = 0; i < 3; ++i) Add(options.Add(i, QString("choice %1").arg(i)));
    QSignalSpy clicks(&options, &Option_Group::Click);
    window.show();
    EXPECT_EQ(options.Value(), -1);
    EXPECT_EQ(options.Option(2)->objectName(), "Option1_2");

    options.Set_Value(2);
    options.Set_Value(2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);

    options.Set_Value(-1);
    EXPECT_EQ(options.Value(), -1);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(options.Option(0), Qt::LeftButton);
    QTest::mouseClick(options.Option(0), Qt::LeftButton);
    EXPECT_EQ(options.Value(), 0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 0);
}

TEST_F(Controls_Test, CheckBoxAndTextRaiseOnlyOnChange) {
    auto* check = Add(new Check_Box(&window, "Check1_5", "Cooling"));
    auto* text = Add(new Text_Box(&window, "Text1", "a"));
    QSignalSpy check_clicks(check, &Check_Box::Click);
    QSignalSpy text_changes(text, &Text_Box::Change);
    check->Set_Value(1);
    check->Set_Value(1);
    check->Set_Value(0);
    EXPECT_EQ(check_clicks.count(), 2);
    text->setText("a");
    text->setText("b");
    EXPECT_EQ(text_changes.count(), 1);
}

TEST_F(Controls_Test, FillingAListSelectsAndRaisesNothing) {
    auto* list = Add(new List_Box(&window, "List1"));
    auto* combo = Add(new Combo_Box(&window, "Combo1"));
    QSignalSpy list_clicks(list, &List_Box::Click);
    QSignalSpy combo_clicks(combo, &Combo_Box::Click);
    window.show();
    for (const char* line : {"1", "2", "3"}) {
        list->Add_Item(line);
        combo->Add_Item(line);
    }
    list->setFocus();  // a focused list does not choose a line by itself
    EXPECT_EQ(list->List_Index(), -1);
    EXPECT_EQ(combo->List_Index(), -1);
    EXPECT_EQ(list_clicks.count() + combo_clicks.count(), 0);

    list->Set_List_Index(1);
    list->Set_List_Index(1);
    combo->Set_List_Index(2);
    combo->Set_List_Index(2);
    EXPECT_EQ(list_clicks.count(), 1);
    EXPECT_EQ(combo_clicks.count(), 1);
    EXPECT_EQ(list->List(list->List_Index()), "2");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(list->List_Index(), 2);
    EXPECT_EQ(list_clicks.count(), 2);

    list->Clear();
    combo->Clear();
    EXPECT_EQ(list->List_Index(), -1);
    EXPECT_EQ(combo->List_Index(), -1);
    EXPECT_EQ(list_clicks.count(), 2);
    EXPECT_EQ(combo_clicks.count(), 1);
}
