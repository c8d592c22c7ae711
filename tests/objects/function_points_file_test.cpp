#include "objects/function_points_file.h"

#include <gtest/gtest.h>

#include "base/text_file.h"
#include "model/numbered.h"
#include "support/test_folder.h"

#include <sys/stat.h>

namespace {

TEST(Function_Points_File, ReadsPairsInTheFileOrder) {
    struct Case {
        const char* Text;
        List<double> Times, Values;
    } cases[] = {
        {"0,10,24,12", Numbered({0.0, 24.0}), Numbered({10.0, 12.0})},
        {"0, 10\r\n48 ,5\r\n24,7\r\n\r\n  \n", Numbered({0.0, 48.0, 24.0}), Numbered({10.0, 5.0, 7.0})},
        {"-1.5e1 2\n\t3 -4", Numbered({-15.0, 3.0}), Numbered({2.0, -4.0})},
    };
    for (const Case& c : cases) {
        Function_Points_Read read = Read_Function_Points(c.Text);
        EXPECT_TRUE(read.Ok()) << c.Text;
        EXPECT_EQ(read.Times, c.Times) << c.Text;
        EXPECT_EQ(read.Values, c.Values) << c.Text;
    }
}

TEST(Function_Points_File, FailsAtTheLineThatDoesNotRead) {
    struct Case {
        const char* Text;
        int Line;
    } cases[] = {
        {"0 10\n24\n", 2},             // ends inside a pair
        {"0 10\n24", 2},
        {"time,value\n0,1\n", 1},      // a header
        {"0;1\n", 1},                  // a semicolon
        {"0,1\n2,nan\n", 2},           // not finite
        {"0,1\n2,inf\n", 2},
        {"0,1\n\n3,1,5\n", 3},
        {"", 1},                       // no pair at all
        {"\n\n", 1},
        {"0,,1\n", 1},                 // an empty field
        {"0,1.5.2\n", 1},
        {"0 10\n0,5 20,3\n", 2},       // decimal commas, not two points
        {"0,5 20\n", 1},
    };
    for (const Case& c : cases) {
        Function_Points_Read read = Read_Function_Points(c.Text);
        EXPECT_EQ(read.Failed_Line, c.Line) << c.Text;
        EXPECT_EQ(read.Times.Count(), 0) << c.Text;
    }
}

TEST(Function_Points_File, NumbersAreTakenIntoSIAndFailAtTheirLineBeyond1E20) {
    Points_To_SI inches{[](double t) { return t; }, [](double v) { return v * 25.4; }};
    Function_Points_Read read = Read_Function_Points("0,1\n24,2\n", inches);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Values, Numbered({25.4, 50.8}));
    struct Case {
        const char* Text;
        int Line;
    } cases[] = {
        {"0,1\n24,\n1e20\n", 3},     // a value past the run's limit once converted
        {"0,1\n24,1e307\n", 2},       // infinite once converted
        {"0,1\n-1e21,2\n", 2},        // a time as it stands
    };
    for (const Case& c : cases) {
        read = Read_Function_Points(c.Text, inches);
        EXPECT_EQ(read.Failed_Line, c.Line) << c.Text;
        EXPECT_EQ(read.Times.Count(), 0) << c.Text;
    }
    EXPECT_EQ(Read_Function_Points("0,1\n24,2e20\n").Failed_Line, 2);  // in S.I. as well
    EXPECT_TRUE(Read_Function_Points("0,1\n24,1e20\n").Ok());
}

TEST(Function_Points_File, APipeOrAFileLargerThanAnyPointsFileIsRefusedRatherThanRead) {
    Test_Folder folder;
    std::filesystem::path pipe = folder / "points.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(Read_Function_Points_File(pipe), File_Error);
    // A file chosen by mistake, of a gigabyte mostly unwritten: refused before a byte is read.
    std::filesystem::path huge = folder.Write("huge.txt", "0,1\n");
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    EXPECT_THROW(Read_Function_Points_File(huge), File_Error);
}

TEST(Function_Points_File, RefusesMorePointsThanAFunctionHolds) {
    std::string text;
    for (int i = 0; i <= Max_Function_Points; ++i) text += std::to_string(i) + ",1\n";
    EXPECT_EQ(Read_Function_Points(text).Failed_Line, Max_Function_Points + 1);
    EXPECT_EQ(Points_File_Message(2), "Error in file, line 2");
}

}  // namespace
