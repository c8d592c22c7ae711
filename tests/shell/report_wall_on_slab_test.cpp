// The input report of the shared case, against lines worked out by hand from
// its project file and the report's column tables.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text_file.h"
#include "model/project_file.h"
#include "shell/report.h"
#include "shell/report_fixture.h"
#include "support/test_folder.h"

namespace {
Project_State Wall_On_Slab() {
    Project_State p;
    View_State view;
    Current_Items current;
    std::string material_file;
    List<Color> colors;
    Read_Project_Text(Read_File_Bytes(Test_Data("wall_on_slab.QIM")), {p, view, current, material_file, colors});
    p.Project_File = "/pours/wall_on_slab.QIM";
    return p;
}

class Wall_On_Slab_Report : public ::testing::Test {
protected:
    /// Expects these lines one after the other somewhere in the report.
    void Expect_Block(const std::vector<std::string>& block) {
        auto at = std::search(lines.begin(), lines.end(), block.begin(), block.end());
        EXPECT_NE(at, lines.end()) << "not found: " << block.front();
    }
    long Count(const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    }

    Project_State p = Wall_On_Slab();
    Print_Selection offered = Printable_Groups(p);
    std::vector<std::string> lines = Render(Input_Report(p, offered, {"TAVO_VUX_KELMORIN", "Monday 4-1-2027", "7:30"}));
};
}  // namespace

TEST_F(Wall_On_Slab_Report, offers_the_groups_it_holds_and_prints_them_in_order) {
    // No interfaces, bars, circuits or hygral borders; its thermal borders are stored as -1.
    EXPECT_EQ(offered, (Print_Selection{true, false, false, false, true, false, true, true, true, true}));
    std::vector<std::string> titles;
    for (const std::string& l : lines)
        if (l.size() > 6 && l.starts_with("      ") && l[6] != ' ') titles.push_back(l.substr(6));
    EXPECT_EQ(titles, (std::vector<std::string>{
        "TAVO_VUX_KELMORIN Input specification of /pours/wall_on_slab.QIM Monday 4-1-2027 7:30",
        "MACRO PROPERTIES", "THERMAL BOUNDARY CONDITIONS", "MECHANICAL BOUNDARY CONDITIONS", "FUNCTIONS",
        "NODES", "ELEMENTS (fully integrated)", "PERIODS"}));
}

TEST_F(Wall_On_Slab_Report, macros_and_thermal_borders) {
    // The values past a column go to that column on the next line.
    Expect_Block({
        "       1   1   2   3   4   Old concrete    10    1    130    0     1      0     100000",
        "                                                                                      200000",
    });
    Expect_Block({
        "       128",
        "           159",
        "               160",
        "                   165",
        "                       164 Young concrete  20    1    130    0     1      0     100000",
        "                                                                                      200000",
        "",
    });
    Expect_Block({
        "       border  1    85  86                              0     100000",
        "                                                                    2     15      .9   .8   .6   2",
    });
    Expect_Block({
        "       border  44   160",
        "                        165                             0     48    2     5       0    0    0    3",
        "                                                        48    100000",
        "                                                                    2     15      0    0    0    3",
        "",
    });
    EXPECT_EQ(Count("       border"), 44);
}

TEST_F(Wall_On_Slab_Report, supports_functions_mesh_and_periods) {
    Expect_Block({
        "       point supp.  1          -1500  0     0     100000",
        "                                                        -90    global Yes                 No",
    });
    Expect_Block({"       out-of-plane  plane strain           free   free   free", ""});
    Expect_Block({"       temp.    1    1", "       temp.    2           10      4      1     8", ""});
    Expect_Block({
        "       1    -1500   0            2    -1350   0            3    -1350   150          4    -1500   150",
    });
    Expect_Block({"       165   300    3000", "", "      ELEMENTS (fully integrated)"});
    Expect_Block({
        "       127   158   159   164   163   127                           128   159   160   165   164   128",
        "",
    });
    Expect_Block({
        "       1    0     48    4     .25",
        "       2    48    168   12    1",
        "",
    });
    EXPECT_EQ(lines.back(), "");
}
