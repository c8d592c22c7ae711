// The input report's lines, against lines worked out by hand from the
// report's column tables for a project with every kind of item.

#include <gtest/gtest.h>

#include <sstream>

#include "model/settings.h"
#include "shell/report.h"
#include "shell/report_fixture.h"

namespace {
const Report_Stamp Stamp{"TAVO_VUX_KELMORIN", "Tuesday 29-12-2026", "9:05"};

std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The report's lines after its title line and the empty line under it.
std::vector<std::string> Body(const Print_Document& document) {
    std::vector<std::string> lines = Render(document);
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

Print_Selection Only(std::initializer_list<Print_Group> groups) {
    Print_Selection s{};
    for (Print_Group g : groups) s[g] = true;
    return s;
}

Print_Selection All_Groups() {
    Print_Selection s;
    s.fill(true);
    return s;
}

/// The section titles in the order printed.
std::vector<std::string> Titles(const Print_Document& document) {
    std::vector<std::string> titles;
    for (std::size_t i = 2; i < document.size(); ++i)
        if (document[i].Items.size() == 1 && document[i].Items[0].Column == Report_Left_Column)
            titles.push_back(document[i].Items[0].Text);
    return titles;
}

void Expect_Lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(i < actual.size() ? actual[i] : "<none>", i < expected.size() ? expected[i] : "<none>")
            << "line " << i + 1;
}

const char* Every_Kind_Listing = R"(      MACRO PROPERTIES

       nr. nodes           material        temp. hum. moist. matu. thick. from  until timew.
       .   .               .               oC    .    kg/m3  h     mm     h     h     h

       1   1   2   3   4   C30/37          20    1    130    0     1000   0     1000  1001
       2   2   5   6   3   Concrete of long name
                                           12.5  .95  125    24    250    48    1000  1001

      INTERFACE PROPERTIES

       nr. nodes   layer type
       .   .       .

       1   2   3   Joint A

      REINFORCEMENT PROPERTIES

       nr. x1     y1     x2     y2     material diam. lat.  from  until
       .   mm     mm     mm     mm     .        mm    .     h     h

       1   100    50     900    50     B500     16    0     0     1000
       2   100   -40.5   900   -40.5   Reinforcing steel
                                                12    .5    24    1000

      COOLING CIRCUIT PROPERTIES

       nr. pip. nodes           cap.   transf. diam. closed temp. flow distances                     from  until
       .   .    .               kJ/m3K J/m2sK  mm    .      .     .    m                             h     h

       1   2    7   8           4180   1000    28    No     1     1    5     10    5                 0     36
       2   5    7   8   9   10  4180   1000    28    Yes    2     1    1     2     3     4     5     12    96
                11                                                     6
       3   1    12              4180   1000    28    No     1     1    1     1                       0     36
       4   2    7   8           4180   1000    20    No     1     1    5     10    5                 0     36

      THERMAL BOUNDARY CONDITIONS

       cat.    nr.  nodes   x1     y1     x2     y2     from  until temp. transf. es   ea   er   rad.
       .       .    .       mm     mm     mm     mm     h     h     .     J/m2sK  .    .    .    .

       border  1    1   2                               0     72    2     21      .9   .8   .7   1
                                                        72    168         5.5     .9   .8   .7
                                                        168   500   1     10
                                                        500   1000  1             .9   .8   .7   1
       border  3    5   6                               168   500   1     10
       point   1           -250.5  100                  0     1000  2
       line    1    1   4                               12    1000  1
       area    1            1002   0      1004   200    0     1000  1

      HYGRAL BOUNDARY CONDITIONS

       cat.    nr.  nodes   from  until hum.  transf.      press. waterp.
       .       .    .       h     h     .     m/s          m      .

                            24    8760  1     2E-07
                            0     100                      2.5
                            100   200                             1
       border  3    5   6   0     8760  1     1E-08

      MECHANICAL BOUNDARY CONDITIONS

       cat.         nr. nodes   x     y     from  until  angle ref.   fixed displ. spring offset
       .            .   .       mm    mm    h     h      o     .      .     .      .      .

       point supp.  1          -1500  0     0     10000 -90    global Yes   1             No
       line supp.   1   1   2               0     10000  0     global No           1      No
       line supp.   2   2   5               0     10000 -90    local  Yes                 Yes

       cat.         nr. nodes   x     y     from  until  angle ref.    force  press. load factor
       .            .   .       mm    mm    h     h      o     .       N      m      .    N

       point load   1          -250   150   0     1000  -90    global                2    2.5
       line load    1   3   6               0     1000   0     local          1.25
       line load    2   3   6               0     1000   0     local   1500

       cat.          mode            radius x-rot. y-rot. dil.
       .             .               mm     .      .      .

       out-of-plane  plane strain           free   fixed  free

      FUNCTIONS

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    oC     oC      oC     1/day h     h     oC      oC

       temp.    1
       temp.    2           15      5      1     14                  0
                                    1.5    2    -3

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    J/m2s  J/m2s   J/m2s  1/day h     h     J/m2s   J/m2s

       rad.     1    0

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    .      .       .      1/day h     h     .       .

       hum.     1    .7

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    m3/h   m3/h    m3/h   1/day h     h     m3/h    m3/h

       flow     1                                      0     1.5     .25
                                                       24    1.5
                                                       36    0

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    mm     mm      mm     1/day h     h     mm      mm

       displ.   1          -2

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    MPa    N/mm    N/mm   1/mm  mm    mm    N/mm    N/mm

       spring   1    1000000000

       cat.     nr.  const. avg.    ampl.  freq. shift x     y       cut-off
       .        .    .      .       .      1/day h     h     .       .

       load     2    1

      NODES

       nr.   x      y            nr.   x      y            nr.   x      y            nr.   x      y
       .     mm     mm           .     mm     mm           .     mm     mm           .     mm     mm

       1     2      0            2     4      0            3     4      150          4    -1500   150
       5     0     -1000

      ELEMENTS (constant shear)

       nr.   nodes                   macro                         nr.   nodes                   macro
       .     .                       .                             .     .                       .

       1     1     2     3     4     1                             2     2     5     3     1     1
       3     5     4     3     2     2

      PERIODS

       nr.  from  until stor. step
       .    h     h     h     h

       1    0     72    12    1
       2    72    168.5
                        24    .25
)";
}  // namespace

TEST(Input_Report, every_section_of_a_project_with_every_kind_of_item) {
    Print_Document report = Input_Report(Every_Kind_Project(), All_Groups(), Stamp);
    std::vector<std::string> expected = Lines_Of(Every_Kind_Listing);
    expected.push_back("");  // after the last section
    Expect_Lines(Body(report), expected);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[0].Font, Title_Font);
    EXPECT_EQ(report[1].Font, Title_Font);
    for (std::size_t i = 2; i < report.size(); ++i) EXPECT_EQ(report[i].Font, Body_Font) << i;
}

TEST(Input_Report, values_are_the_stored_si_values_whatever_the_display_units) {
    Print_Document si = Input_Report(Every_Kind_Project(), All_Groups(), Stamp);
    bool was = settings.SI_Units;
    settings.SI_Units = false;
    Print_Document imperial = Input_Report(Every_Kind_Project(), All_Groups(), Stamp);
    settings.SI_Units = was;
    EXPECT_EQ(imperial, si);
}

TEST(Input_Report, title_line_names_the_project_only_when_it_has_a_file) {
    Project_State p;
    p.Project_File = "C:\\pours\\wall.QIM";
    Print_Document report = Input_Report(p, Print_Selection{}, Stamp);
    ASSERT_EQ(report.size(), 2u);  // nothing ticked: the title line and one empty line
    EXPECT_EQ(report[0].Items, (std::vector<Print_Item>{
        {7, "TAVO_VUX_KELMORIN Input specification of C:\\pours\\wall.QIM Tuesday 29-12-2026 9:05"}}));
    EXPECT_TRUE(report[1].Items.empty());
    p.Project_File.clear();
    EXPECT_EQ(Input_Report(p, Print_Selection{}, Stamp)[0].Items[0].Text,
              "TAVO_VUX_KELMORIN Input specification Tuesday 29-12-2026 9:05");
}

TEST(Input_Report, sections_follow_in_their_order_and_functions_come_with_any_condition) {
    Project_State p = Every_Kind_Project();
    struct Case {
        Print_Selection selection;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {All_Groups(),
         {"MACRO PROPERTIES", "INTERFACE PROPERTIES", "REINFORCEMENT PROPERTIES", "COOLING CIRCUIT PROPERTIES",
          "THERMAL BOUNDARY CONDITIONS", "HYGRAL BOUNDARY CONDITIONS", "MECHANICAL BOUNDARY CONDITIONS",
          "FUNCTIONS", "NODES", "ELEMENTS (constant shear)", "PERIODS"}},
        {Only({Print_Thermal}), {"THERMAL BOUNDARY CONDITIONS", "FUNCTIONS"}},
        {Only({Print_Circuits}), {"COOLING CIRCUIT PROPERTIES", "FUNCTIONS"}},
        {Only({Print_Macros, Print_Nodes}), {"MACRO PROPERTIES", "NODES"}},
        {Only({Print_Periods}), {"PERIODS"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Titles(Input_Report(p, c.selection, Stamp)), c.titles);
    p.Element_Type = false;
    EXPECT_EQ(Titles(Input_Report(p, Only({Print_Elements}), Stamp)),
              std::vector<std::string>{"ELEMENTS (fully integrated)"});
}

TEST(Input_Report, numbers_print_in_the_plain_form) {
    struct Case {
        std::string actual, expected;
    };
    const Case cases[] = {
        {Report_Number(2.5f), " 2.5 "},
        {Report_Number(12), " 12 "},
        {Report_Number(-3), "-3 "},
        {Report_Number(0.95f), " .95 "},
        {Report_Number(-0.5), "-.5 "},
        {Report_Number(0.0), " 0 "},
        {Report_Number(-0.0), " 0 "},
        {Report_Number(1.5e8f), " 1.5E+08 "},
        {Report_Number(2e-7), " 2E-07 "},
        {Report_Number(1.0 / 3), " .333333333333333 "},
        {Report_Number(static_cast<float>(1.0 / 3)), " .3333333 "},
        {Report_Number(123456789.0f), " 1.234568E+08 "},
        {Report_Number(1002.5), " 1002.5 "},
        {Report_Number(-2.5, ','), "-2,5 "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Input_Report, groups_are_offered_only_with_data_and_any_non_zero_border_is_active) {
    Project_State p;
    p.Num_Periods = 0;
    EXPECT_EQ(Printable_Groups(p), Print_Selection{});

    Print_Selection all = Printable_Groups(Every_Kind_Project());
    EXPECT_EQ(all, All_Groups());

    Border_Record hygral_only;
    hygral_only.Hygral_Active = 1;
    p.Borders = Numbered({hygral_only});
    p.Num_Borders = 1;
    EXPECT_EQ(Printable_Groups(p), Only({Print_Hygral}));
    p.Borders[1].Thermal_Active = -1;  // as older files store it
    p.Borders[1].Hygral_Active = 0;
    EXPECT_EQ(Printable_Groups(p), Only({Print_Thermal}));
    p.Borders[1].Thermal_Active = 0;
    p.Num_Area_T = 1;
    p.Area_T_Items = Numbered({Area_T_Record{}});
    EXPECT_EQ(Printable_Groups(p), Only({Print_Thermal}));
}

TEST(Input_Report, a_section_without_lines_keeps_its_frame) {
    Project_State p;
    Border_Record border;
    border.Thermal_Active = 1;
    border.Num_Thermal_Periods = 0;
    p.Borders = Numbered({border});
    p.Num_Borders = 1;
    p.Out_Of_Plane = {};  // plane stress
    std::vector<std::string> thermal = Body(Input_Report(p, Only({Print_Thermal}), Stamp));
    ASSERT_GE(thermal.size(), 6u);
    EXPECT_EQ(thermal[0], "      THERMAL BOUNDARY CONDITIONS");
    EXPECT_EQ(thermal[4], "");
    EXPECT_EQ(thermal[5], "");
    EXPECT_EQ(thermal[6], "      FUNCTIONS");

    // Supports and loads: heads and empty lines only; then the out-of-plane line.
    std::vector<std::string> mechanical = Body(Input_Report(p, Only({Print_Mechanical}), Stamp));
    ASSERT_GE(mechanical.size(), 15u);
    EXPECT_EQ(mechanical[5], "");
    EXPECT_EQ(mechanical[6], "       cat.         nr. nodes   x     y     from  until  angle ref.    force  press. load factor");
    EXPECT_EQ(mechanical[13], "       out-of-plane  plane stress");
    EXPECT_EQ(mechanical[14], "");
}

TEST(Input_Report, out_of_plane_line_by_mode) {
    struct Case {
        Out_Of_Plane_Record mode;
        std::string line;
    };
    Out_Of_Plane_Record axisymmetric;
    axisymmetric.Plane_Stress = false;
    axisymmetric.Axisymmetric = true;
    axisymmetric.Offset_Radius = 750;
    axisymmetric.Rotation_X_Fixed = true;
    Out_Of_Plane_Record stress = axisymmetric;
    stress.Plane_Stress = true;
    Out_Of_Plane_Record none;
    none.Plane_Stress = false;
    const Case cases[] = {
        {axisymmetric, "       out-of-plane  axisymmetrical   750"},  // its sign blank at column 38
        {stress, "       out-of-plane  plane stress"},              // nothing of the other modes
        {none, ""},  // no line: the table ends with its empty line
    };
    for (const Case& c : cases) {
        Report_Writer out;
        Project_State p;
        p.Out_Of_Plane = c.mode;
        Mechanical_Section(p, out);
        std::vector<std::string> lines = Render(out.Take());
        ASSERT_GE(lines.size(), 14u);
        EXPECT_EQ(lines[13], c.line);
        EXPECT_EQ(lines.size(), c.line.empty() ? 14u : 15u);
    }
}

TEST(Input_Report, long_circuits_take_four_pipes_a_line) {
    Project_State p;
    Circuit_Record c;
    c.Num_Pipes = 9;
    c.Pipe_Nodes = Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9});
    c.Distances = Numbered({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0});
    p.Circuits = Numbered({c});
    p.Num_Circuits = 1;
    Report_Writer out;
    Circuit_Section(p, out);
    std::vector<std::string> lines = Render(out.Take());
    ASSERT_EQ(lines.size(), 9u);
    // Pipe nodes under "nodes" from column 17, distances under "distances" from column 72.
    EXPECT_EQ(lines[6], std::string(16, ' ') + "5   6   7   8" + std::string(42, ' ') + "6     7     8     9");
    EXPECT_EQ(lines[7], std::string(16, ' ') + "9" + std::string(54, ' ') + "10");

    // One pipe: its node and the distances before and after it.
    p.Circuits[1].Num_Pipes = 1;
    Circuit_Section(p, out);
    lines = Render(out.Take());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5].substr(0, 17), "       1   1    1");  // number, pipes, node under "nodes"
    EXPECT_EQ(lines[5].substr(71, 7), "1     2");            // under "distances"
}

TEST(Input_Report, node_lines_hold_four_nodes_without_an_empty_last_line) {
    Project_State p;
    for (int i = 1; i <= 8; ++i) p.Nodes.Add({static_cast<double>(i), 0});
    p.Num_Nodes = 8;
    Report_Writer out;
    Node_Section(p, out);
    Print_Document lines = out.Take();
    ASSERT_EQ(lines.size(), 8u);  // title, empty, heads, units, empty, two lines, empty
    EXPECT_EQ(lines[6].Items.size(), 12u);
    EXPECT_EQ(lines[6].Items[9].Text, " 8 ");
}

TEST(Input_Report, short_lists_fail_the_report_rather_than_print_part_of_it) {
    Project_State p = Every_Kind_Project();
    p.Circuits[2].Distances = Numbered({1.0, 2.0});
    EXPECT_THROW(Input_Report(p, All_Groups(), Stamp), std::out_of_range);
}
