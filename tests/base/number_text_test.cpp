#include <gtest/gtest.h>

#include "base/number_text.h"
#include "base/scripted_host.h"

namespace {
// Runs a test under a point or a comma locale and records the messages.
struct Locale_Fixture : ::testing::TestWithParam<char> {
    Scripted_Host host;
    Host_Scope scope{host};
    void SetUp() override { Set_Decimal_Sign(GetParam()); }
    void TearDown() override { Set_Decimal_Sign('.'); }
};
}  // namespace

using Typed_Text = Locale_Fixture;

TEST_P(Typed_Text, EitherDecimalSignWhateverTheLocale) {
    struct Case { const char* text; double value; } cases[] = {
        {"2,5", 2.5}, {"2.5", 2.5}, {" 7 ", 7}, {"-3,25", -3.25}, {"+4", 4}, {"1e3", 1000},
        {"1,5E-2", 0.015}, {".5", 0.5}, {"5.", 5}, {"", 0}, {",", 0}, {".", 0},
    };
    for (auto c : cases) {
        bool is_number = false;
        EXPECT_DOUBLE_EQ(Check_Number(c.text, &is_number), c.value) << c.text;
        EXPECT_TRUE(is_number) << c.text;
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST_P(Typed_Text, NoNumberGivesTheMessageAndNought) {
    for (const char* text :
         {"1,234.5", "1.234,5", "abc", "2 5", "--5", "inf", "nan", "1e999", "  ", " , ", "0x10", "5e"}) {
        host.Clear();
        bool is_number = true;
        EXPECT_EQ(Check_Number(text, &is_number), 0) << text;
        EXPECT_FALSE(is_number) << text;
        ASSERT_EQ(host.Messages.size(), 1u) << text;
        EXPECT_EQ(host.Messages[0].Text, "Fout gekonstateerd in opgegeven getal");
        EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);
    }
}

TEST_P(Typed_Text, IntegersRoundHalvesToEvenWithinTwoBytes) {
    EXPECT_EQ(Check_Integer("2,5"), 2);
    EXPECT_EQ(Check_Integer("3.5"), 4);
    EXPECT_EQ(Check_Integer("-32768"), -32768);
    EXPECT_TRUE(host.Messages.empty());
    bool is_number = true;
    EXPECT_EQ(Check_Integer("70000", &is_number), 0);
    EXPECT_FALSE(is_number);
    EXPECT_EQ(host.Messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Locales, Typed_Text, ::testing::Values('.', ','));

TEST(Format_Number, WidthsDecimalsAndOverflow) {
    Set_Decimal_Sign('.');
    struct Case { double value; int width, decimals; const char* text; } cases[] = {
        {3.14159, 8, 2, "    3.14"},
        {123, 2, 0, "*"},
        {123, 3, 0, "123"},
        {0.000123, 10, -2, "  1.23e-04"},
        {1234.5678, 8, -2, "1.23e+03"},
        {1234.5678, 4, 0, "1235"},
        {1234.5678, 11, 6, "1234.567800"},
        {-2.5, 5, 1, " -2.5"},
        {-0.001, 5, 2, "-0.00"},
        {-0.001, 8, 2, "   -0.00"},
        {-0.0, 5, 2, " 0.00"},
        {5, 6, 11, "      "},
        {5, 3, -6, "   "},
        {1e300, 20, 0, "*"},
    };
    for (auto c : cases) EXPECT_EQ(Format_Number(c.value, c.width, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(Significant_Text, PlainWithinReachAndExponentBeyond) {
    Set_Decimal_Sign('.');
    struct Case { double value; const char* text; } cases[] = {
        {1070.4, "1070"}, {516.2, "516"}, {17.5, "17.5"}, {0.25, "0.25"}, {2.0, "2"}, {999.96, "1000"},
        {-0.00123, "-0.00123"}, {0, "0"}, {2.6e-11, "2.60e-11"}, {3.2e7, "3.20e+07"},
    };
    for (auto c : cases) EXPECT_EQ(Significant_Text(c.value), c.text) << c.value;
    Set_Decimal_Sign(',');
    EXPECT_EQ(Significant_Text(17.5), "17,5");
    EXPECT_EQ(Significant_Text(3.0), "3");
    Set_Decimal_Sign('.');
}

TEST(Format_Number, CommaLocaleShowsACommaAndFilesGetAPoint) {
    Set_Decimal_Sign(',');
    EXPECT_EQ(Format_Number(0.5, 4, 1), " 0,5");
    EXPECT_EQ(Format_Number(1.5e-7, 9, -3), "1,500e-07");
    EXPECT_EQ(Decimal_Point_Text(" 0,5"), " 0.5");
    EXPECT_EQ(Decimal_Point_Text(","), ",");
    Set_Decimal_Sign('.');
    EXPECT_EQ(Decimal_Point_Text("0,5"), "0,5");
}
