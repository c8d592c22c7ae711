// Whole runs with mechanics: what the analysis does not compute, too many bar
// pieces, and runs that diverge, none of which may store what is no number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "base/text_file.h"
#include "compute/compute_fixture.h"
#include "compute/result_files.h"
#include "compute/run_driver.h"

namespace fs = std::filesystem;

namespace {

class Mechanical_Run : public Compute_Test {
protected:
    void SetUp() override {
        Compute_Test::SetUp();
        Add_Material("Concrete");
        Make_Mechanical(1, 3.0, 40);
        Make_Grid(2, 1, 1000, "Concrete");
        Cool_Top(2, 1, 10);
        One_Period(4, 2, 1, 4);
        project.Mech_Included = true;
        for (auto [n1, n2, angle] : {std::tuple{1, 2, -90.0}, std::tuple{2, 3, -90.0}, std::tuple{1, 2, 0.0}}) {
            Support_Record s;
            s.Node_1 = n1;
            s.Node_2 = n2;
            s.Angle = angle;
            project.Num_Mesh_Supports = project.Mesh_Supports.Add(s);
        }
    }

    /// Every value of every channel file of the run is a number.
    void Expect_Only_Numbers() {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            if (name.size() < 4 || name.substr(0, 4) != "RUN." || name == "RUN.RES") continue;
            std::string bytes = Read_File_Bytes(entry.path());
            for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
                float f;
                std::memcpy(&f, bytes.data() + i, 4);
                ASSERT_TRUE(std::isfinite(f)) << name << " at byte " << i;
            }
        }
    }

    static void Add_Steel() {
        Material_Record steel;
        steel.Name = "Steel";
        steel.Is_Rebar = true;
        steel.Rebar.Num_Steel_Points = 2;
        steel.Rebar.Steel_Strain = Numbered({0.0, 0.01});
        steel.Rebar.Steel_Stress = Numbered({0.0, 2000.0});
        steel.Rebar.Num_Bond_Points = 2;
        steel.Rebar.Bond_Slip = Numbered({0.0, 0.1});
        steel.Rebar.Bond_Stress = Numbered({0.0, 5.0});
        database.Num_Materials = database.Materials.Add(steel);
    }

    /// Every file of the result folder by name.
    std::map<std::string, std::string> Result_Bytes() const {
        std::map<std::string, std::string> bytes;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            bytes[entry.path().filename().string()] = Read_File_Bytes(entry.path());
        return bytes;
    }
};

TEST_F(Mechanical_Run, Says_Once_What_It_Does_Not_Compute_And_Goes_On) {
    Material_Record& m = database.Materials[1];
    m.Crack.EPFL = true;
    m.Crack.Lvol_Option = 1;
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "The mechanical analysis does not compute these, and goes on without them:\n"
              "Material \"Concrete\": \"EPFL\" damage\n"
              "Material \"Concrete\": the volume length (Lvol option 1)");

    // A model name the database did not know, as one mistyped in the file.
    m.Crack.EPFL = false;
    m.Crack.Lvol_Option = 0;
    m.Mechanical_Model = "maxwell chain";
    host.Clear();
    Run_Computation(project);
    ASSERT_GE(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "The mechanical analysis does not compute these, and goes on without them:\n"
              "Material \"Concrete\": the model \"maxwell chain\" (no stiffness)");
}

// More pieces than the mesh can hold end the run before any result file is opened.
TEST_F(Mechanical_Run, Too_Many_Bar_Pieces_End_The_Run_Before_It_Writes) {
    Add_Steel();
    for (int b = 0; b < 12501; ++b) {
        Rebar_Record bar = Default_New_Rebar();
        bar.Material = "Steel";
        bar.X = {0, 500, 1500};  // across both elements
        bar.Y = {0, 100 + b * 0.01, 100 + b * 0.01};
        project.Design_Rebars.Add(bar);
    }
    project.Num_Design_Rebars = project.Design_Rebars.Count();
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"The reinforcement bars make 25002 bar elements in this mesh; at "
                                                     "most 25000 are possible. The computations have been stopped."});
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A block of next to no stiffness under a heavy load runs away.
TEST_F(Mechanical_Run, Running_Away_Stops_With_Its_Message) {
    Material_Record& m = database.Materials[1];
    m.E_Modulus.Y_Values[1] = 1e-6;
    m.Dead_Weight = 2400;
    for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Dead_Weight_Time = 0;
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Displacements > 10000 mm. Computations have been stopped."});
    Expect_Only_Numbers();
}

TEST_F(Mechanical_Run, Stresses_That_Are_No_Numbers_End_The_Variant_Unstored) {
    Subscription spoiled = Spoil_When_Started(
        [] { database.Materials[1].E_Modulus.Y_Values[1] = std::numeric_limits<float>::infinity(); });
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    EXPECT_EQ(host.Texts(),
              std::vector<std::string>{"The stresses of the step ending at 1 hours are no finite numbers. "
                                       "The computations of this variant have been stopped."});
    ASSERT_TRUE(Open_All_Result_Files(project));
    EXPECT_EQ(results.Num_Storages, 1);  // the initial state: the step is never stored
    Expect_Only_Numbers();
}

// A form that edits the project between steps (the run lets events run at
// every step) changes nothing that the running variant computes, and the run
// leaves the edits as they were made.
TEST_F(Mechanical_Run, Edits_During_A_Run_Change_Nothing_It_Computes) {
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    std::map<std::string, std::string> undisturbed = Result_Bytes();
    ASSERT_GT(undisturbed.size(), 8u);

    Subscription steps = Subscribe<Run_Step>([](const Run_Step& step) {
        if (step.Step != 2) return;
        project.Mech_Included = false;
        project.Elements[1].Thickness *= 2;
        project.Elements[2].Material = "Other";
        project.Nodes[2].X += 100;
        project.Mesh_Supports[1].Angle = 0;
        project.Temperature_Functions[1].Constant = 40;
        project.Periods[1].Time_Increment = 0.5;
        project.Num_Variants = 3;
    });
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_EQ(Result_Bytes(), undisturbed);
    EXPECT_FALSE(project.Mech_Included);
    EXPECT_EQ(project.Temperature_Functions[1].Constant, 40);
    EXPECT_EQ(project.Num_Variants, 3);
}

// The bar elements the numbering cuts and the equations it gives reach the
// edited project, which the file stores and the result windows draw; a run
// that finds them as the project holds them leaves a saved project saved.
TEST_F(Mechanical_Run, The_Project_Takes_What_The_Run_Derives_And_No_More) {
    project.Macros.Resize(project.Num_Macros);  // as a stored project holds them
    Add_Steel();
    Rebar_Record bar = Default_New_Rebar();
    bar.Material = "Steel";
    bar.X = {0, 500, 1500};  // across both elements
    bar.Y = {0, 100, 100};
    project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
    EXPECT_EQ(project.Num_Rebars, 2);  // a piece in each element
    ASSERT_EQ(project.Rebars.Count(), 2);
    EXPECT_TRUE(project.Rebars[1].Active);
    EXPECT_GT(project.Rebars[1].Dof_Count, 0);
    EXPECT_EQ(project.Num_Extra_Nodes, 3);  // the pieces' ends

    Remember_Stored_Project();
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_TRUE(Project_Saved());
}

}  // namespace
