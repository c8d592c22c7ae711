#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/sequential_file.h"

TEST(Sequential_File, WritesTheNotationAndReadsItBack) {
    Sequential_Writer out;
    out.Int(109);
    out.End_Line();
    out.String("wall \"12\" slab");
    out.End_Line();
    out.Flag(true);
    out.End_Line();
    out.Double(-1500);
    out.Double(0.25);
    out.End_Line();
    out.Double(1e-8);
    out.End_Line();
    out.Single(0.1f);
    out.End_Line();
    out.Double(1.0 / 3);
    out.End_Line();
    out.String("two\r\nlines");
    out.End_Line();
    EXPECT_EQ(out.Text(),
              "109\r\n\"wall \"12\" slab\"\r\n#TRUE#\r\n-1500,0.25\r\n1E-08\r\n0.1\r\n0.333333333333333\r\n"
              "\"two  lines\"\r\n");

    Sequential_Reader in(out.Text());
    EXPECT_EQ(in.Int(), 109);
    EXPECT_EQ(in.String(), "wall \"12\" slab");
    EXPECT_TRUE(in.Flag());
    EXPECT_EQ(in.Double(), -1500);
    EXPECT_EQ(in.Double(), 0.25);
    EXPECT_EQ(in.Double(), 1e-8);
    EXPECT_EQ(in.Single(), 0.1f);
    EXPECT_EQ(in.Double(), 0.333333333333333);
    EXPECT_EQ(in.String(), "two  lines");
    EXPECT_TRUE(in.At_End());
    EXPECT_THROW(in.Int(), Data_Error);
}

TEST(Sequential_File, ReadsEveryNumberFormAndEitherLineEnd) {
    Sequential_Reader in(".25\n-.5\r+3\r\n1e-08 , 2.5E+3\n\"a\", \"b\"\n\"a\", 7\n");
    EXPECT_EQ(in.Double(), 0.25);
    EXPECT_EQ(in.Double(), -0.5);
    EXPECT_EQ(in.Int(), 3);
    EXPECT_EQ(in.Double(), 1e-8);
    EXPECT_EQ(in.Single(), 2500);
    EXPECT_EQ(in.Line(), 5);
    EXPECT_EQ(in.String(), "a\", \"b");  // the line's last quote closes it
    EXPECT_EQ(in.String(), "a");         // else the first
    EXPECT_EQ(in.Int(), 7);
}

TEST(Sequential_File, RefusesWhatDoesNotFitItsField) {
    struct Case { const char* text; int kind; } cases[] = {
        {"32768", 0}, {"-32769", 0}, {"1E308", 0}, {"nan", 0}, {"", 0}, {"#TRUE#", 0}, {"1.2.3", 0},
        {"2147483648", 1}, {"1E39", 2}, {"inf", 2}, {"1E309", 3}, {"--1", 3}, {"+-1", 3},
        {"-1", 4}, {"\"abc", 5}, {"\"abc\"x,", 5}, {"   ", 3},
    };
    for (auto c : cases) {
        Sequential_Reader in(c.text);
        switch (c.kind) {
            case 0: EXPECT_THROW(in.Int(), Data_Error) << c.text; break;
            case 1: EXPECT_THROW(in.Long(), Data_Error) << c.text; break;
            case 2: EXPECT_THROW(in.Single(), Data_Error) << c.text; break;
            case 3: EXPECT_THROW(in.Double(), Data_Error) << c.text; break;
            case 4: EXPECT_THROW(in.Flag(), Data_Error) << c.text; break;
            case 5: EXPECT_THROW(in.String(), Data_Error) << c.text; break;
        }
    }
    Sequential_Writer out;
    EXPECT_THROW(out.Int(32768), Data_Error);
    EXPECT_THROW(out.Long(2147483648LL), Data_Error);
    EXPECT_THROW(out.Double(std::numeric_limits<double>::infinity()), Data_Error);
    EXPECT_THROW(out.Single(std::nanf("")), Data_Error);
    EXPECT_EQ(Sequential_Reader("2.5").Int(), 2);  // halves to even, as the field takes it
}
