#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "base/text_file.h"
#include "model/project_file.h"
#include "project_image.h"
#include "support/test_folder.h"

namespace {

std::string Text_Of(Project_Image& image) {
    return Project_Head_Text(image.Material_File) + Project_Body_Text(image.Parts());
}

/// A small project as each version wrote it, spelled out apart from the
/// program's own layout: one item of every kind an older version lacks.
std::string Old_Project(int version) {
    int v = std::clamp(version, 100, 109);
    std::vector<std::string> l;
    auto add = [&](const std::vector<std::string>& values) { l.insert(l.end(), values.begin(), values.end()); };
    add({std::to_string(version), "\"slab.txt\"", "\"first line\"", "\"\"", "\"\"", "\"\""});
    add({"#TRUE#", "#TRUE#", "0", "2000", "0", "1500", "100", "100", "#FALSE#", "#FALSE#", "0", "0", "1000"});
    if (v >= 101) add({"500"});
    add({"0", "90", "5", "10", "3", "1", "0", "0"});
    add({"4", "0,0", "100,0", "100,100", "0,100", "0"});  // design nodes, no quads
    add({"1", "\"Concrete\"", "1", "2", "3", "4", "1001", "0", "0", "1", "20", "1000", "1000", "130"});
    const std::vector<std::string> constant = {"#TRUE#", "5", "#FALSE#", "0", "0", "#FALSE#", "0", "#FALSE#", "0"};
    for (int kind = 0; kind < Num_Function_Kinds; ++kind) {
        bool load = kind == static_cast<int>(Function_Kind::Load);
        if (load && v < 102) continue;
        add({load ? "2" : "1"});
        for (int f = 0; f < (load ? 2 : 1); ++f) add(constant);
    }
    add({"0", "0"});                                     // borders, circuits
    add({"#FALSE#", "1", "0", "0", "0", "0"});           // current items, no splits
    add({"4", "0", "0", "100", "0", "100", "100", "0", "100"});
    add({"1", "\"Concrete\"", "1", "2", "3", "4", "1", "1001", "0", "0", "1", "20", "1000", "1000", "130"});
    if (v >= 106) add({"8", "7", "6", "5", "4", "3", "2", "1"});
    add({"0", "72", "1", "0", "72", "1", "0.25"});       // mesh borders, periods
    add({"#TRUE#", "#FALSE#", "#FALSE#", "0", "#FALSE#", "#FALSE#", "#FALSE#"});
    add({"0", "0", "0", "0", "0"});                      // prescribed items, point and line supports
    if (v >= 104) {
        add({"1", "-90", "0", "10000", "0", "#TRUE#", "#FALSE#", "1", "#TRUE#", "1", "2", "#FALSE#", "0", "#FALSE#",
             "1", "0", "0", "0"});
        if (v >= 106) add({"21", "22", "23", "24"});
    }
    if (v >= 103)
        add({"1", "0", "0", "1", "0", "1000", "0", "1", "1000", "#TRUE#", "2", "#TRUE#", "0", "0", "0", "20",
             "#FALSE#", "0", "0", "0", "50", "50"});
    add({"\"run.res\"", "#TRUE#", "#FALSE#", "1", "1"});
    if (v >= 106) add({"0", "1", "1", "2", "\"Layer\"", "0", "0", "0", "0", "#TRUE#"});
    if (v >= 109) add({"2", "255", "65280"});
    return Join_Lines_Crlf(l);
}

}  // namespace

TEST(Project_File, TheCaseProjectReadsAndIsWrittenBackByteForByte) {
    std::string bytes = Read_File_Bytes(Test_Data("wall_on_slab.QIM"));
    Project_Image image;
    EXPECT_EQ(Read_Project_Text(bytes, image.Parts()), 109);
    const Project_State& p = image.Project;
    EXPECT_EQ(image.Material_File, "wall_on_slab.txt");
    EXPECT_EQ(p.Project_Description[1], "wall_on_slab");
    EXPECT_EQ(p.Num_Design_Nodes, 165);
    EXPECT_EQ(p.Num_Macros, 128);
    EXPECT_EQ(p.Num_Elements, 128);
    EXPECT_EQ(p.Output_File, "RUN.RES");
    EXPECT_EQ(Text_Of(image), bytes);

    Project_Image again;
    Read_Project_Text(Text_Of(image), again.Parts());
    EXPECT_TRUE(again.Project == image.Project);

    // The other project of the tests, written by the program too, reads back to its own bytes.
    std::string bar_bytes = Read_File_Bytes(Test_Data("softening_bar.QIM"));
    Project_Image bar;
    Read_Project_Text(bar_bytes, bar.Parts());
    EXPECT_EQ(Text_Of(bar), bar_bytes);

    // Saved by an editor that puts a byte-order mark first, the file reads the same.
    Project_Image marked;
    EXPECT_EQ(Read_Project_Text("\xEF\xBB\xBF" + bytes, marked.Parts()), 109);
    EXPECT_EQ(Text_Of(marked), bytes);
}

TEST(Project_File, TwoProjectsDifferOnlyInWhatTheFileStores) {
    Project_Image image;
    Read_Project_Text(Read_File_Bytes(Test_Data("wall_on_slab.QIM")), image.Parts());
    const Project_State& read = image.Project;

    Project_State same = read;
    same.Project_File = "elsewhere.QIM";
    same.Project_Version = 100;
    same.Macros.Resize(read.Num_Macros + 5);         // room beyond the count
    same.Mesh_Borders[1].Hygral_Periods.Clear();     // mesh borders store no hygral periods
    EXPECT_TRUE(same == read);

    struct Edit {
        const char* what;
        void (*edit)(Project_State&);
    };
    const Edit edits[] = {
        {"description", [](Project_State& p) { p.Project_Description[4] = "x"; }},
        {"a design node", [](Project_State& p) { p.Design_Node_X[3] += 1e-9; }},
        {"a macro's single", [](Project_State& p) { p.Macros[2].Thickness = 2; }},
        {"a period", [](Project_State& p) { p.Periods[1].Time_Increment = 0.5; }},
        {"an element's dof node", [](Project_State& p) { p.Elements[1].Dof_Nodes[3] += 2; }},
        {"a list shorter than its count", [](Project_State& p) { p.Macros.Resize(1); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        Project_State changed = read;
        e.edit(changed);
        EXPECT_FALSE(changed == read);
    }
}

TEST(Project_File, EachOlderVersionReadsWithWhatItLacksFilledIn) {
    for (int version : {99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}) {
        SCOPED_TRACE(version);
        int v = std::clamp(version, 100, 109);
        Project_Image image;
        ASSERT_EQ(Read_Project_Text(Old_Project(version), image.Parts()), version);
        const Project_State& p = image.Project;
        EXPECT_EQ(image.View.Polar_Inner_Radius, v >= 101 ? 500 : 750);
        EXPECT_EQ(p.Num_Load_Functions, v >= 102 ? 2 : 1);
        if (v < 102) {
            EXPECT_EQ(p.Load_Functions[1], Default_Time_Function(Function_Kind::Load));
        }
        EXPECT_EQ(p.Num_Point_Loads, v >= 103 ? 1 : 0);
        ASSERT_EQ(p.Num_Mesh_Supports, v >= 104 ? 1 : 0);
        if (v >= 104) {
            EXPECT_EQ(p.Mesh_Supports[1].Dofs, v >= 106 ? (std::array<int, 5>{0, 21, 22, 23, 24})
                                                         : (std::array<int, 5>{0, 1, 2, 3, 4}));
        }
        EXPECT_EQ(p.Elements[1].Dof_Nodes, v >= 106 ? (std::array<int, 9>{0, 8, 7, 6, 5, 4, 3, 2, 1})
                                                    : (std::array<int, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(p.Num_Design_Interfaces, v >= 106 ? 1 : 0);
        EXPECT_EQ(p.Element_Type, v >= 106);
        EXPECT_EQ(image.Colors.Count(), v >= 109 ? 2 : 0);
        EXPECT_EQ(p.Variant_Materials, Numbered({1}));
        if (version == 109) {
            EXPECT_EQ(Text_Of(image), Old_Project(109));
        }
    }
}

TEST(Project_File, ReadingKeepsTheRulesOfPeriodsAndMeshBorders) {
    Project_Image image;
    Project_State& p = image.Project;
    Border_Record border;
    border.Node_1 = 1;
    border.Node_2 = 2;
    border.Thermal_Periods[1].Has_Convection = false;  // its 21 is read back as 0
    border.Thermal_Periods[1].Has_Radiation = false;
    border.Thermal_Periods[1].Es = 0.9;
    p.Num_Design_Nodes = 2;
    p.Design_Node_X = Numbered({0.0, 10.0});
    p.Design_Node_Y = Numbered({0.0, 0.0});
    p.Num_Borders = p.Num_Mesh_Borders = 1;
    p.Borders = p.Mesh_Borders = Numbered({border});
    p.Num_Nodes = 2;
    p.Nodes = Numbered({Node_Record{0, 0}, Node_Record{10, 0}});
    p.Num_Macros = 1;  // a string with quotes, and a description line that looks like two strings
    p.Macros = Numbered({Macro_Record{"12\" slab", {0, 1, 2, 2, 1}}});
    p.Project_Description[2] = "a\", \"b";

    Project_Image again;
    Read_Project_Text(Text_Of(image), again.Parts());
    const Project_State& q = again.Project;
    EXPECT_EQ(q.Borders[1].Thermal_Periods[1].Convection, 0);
    EXPECT_EQ(q.Borders[1].Thermal_Periods[1].Es, 0);
    EXPECT_EQ(q.Mesh_Borders[1].Num_Thermal_Periods, 1);
    EXPECT_EQ(q.Macros[1].Material, "12\" slab");
    EXPECT_EQ(q.Project_Description[2], "a\", \"b");
}
