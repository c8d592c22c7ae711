// The mesh made here in a saved project: opened again with its place in the
// split history, and run with a cooling circuit fitted into it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/scripted_host.h"
#include "compute/mesh_from_macros.h"
#include "compute/project_run.h"
#include "design/pipe_integration.h"
#include "design/split_history.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/run_state.h"
#include "shell/project_io.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class Mesh_In_Project : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"})
            fs::copy_file(Test_Data(name), folder / name);
        Init_Program();
        ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM")) << testing::PrintToString(host.Texts());
        ASSERT_TRUE(Macros_To_Elements());
    }

    struct Mesh {
        List<Node_Record> Nodes;
        std::vector<std::array<int, 5>> Corners;
        bool operator==(const Mesh&) const = default;
    };
    static Mesh Now() {
        Mesh m{project.Nodes, {}};
        m.Nodes.Resize(project.Num_Nodes);
        for (int e = 1; e <= project.Num_Elements; ++e) m.Corners.push_back(project.Elements[e].Corner);
        return m;
    }
    static bool Near(const Mesh& a, const Mesh& b) {
        if (a.Corners != b.Corners || a.Nodes.Count() != b.Nodes.Count()) return false;
        for (int n = 1; n <= a.Nodes.Count(); ++n)
            if (std::abs(a.Nodes[n].X - b.Nodes[n].X) > 1e-6 || std::abs(a.Nodes[n].Y - b.Nodes[n].Y) > 1e-6)
                return false;
        return true;
    }

    /// Mesh nodes with four elements round them that end no border, at least `apart` mm from each other.
    static std::vector<int> Inner_Nodes(int count, double apart) {
        std::vector<int> found;
        for (int n = 1; n <= project.Num_Nodes && static_cast<int>(found.size()) < count; ++n) {
            int elements = 0;
            for (int e = 1; e <= project.Num_Elements; ++e)
                for (int k = 1; k <= 4; ++k) elements += project.Elements[e].Corner[k] == n;
            bool on_border = false;
            for (int b = 1; b <= project.Num_Mesh_Borders; ++b)
                on_border |= project.Mesh_Borders[b].Node_1 == n || project.Mesh_Borders[b].Node_2 == n;
            for (int i = 1; i <= project.Num_Interfaces; ++i)
                on_border |= project.Interfaces[i].Node_1 == n || project.Interfaces[i].Node_2 == n;
            bool far = true;
            for (int f : found)
                far &= std::hypot(project.Nodes[f].X - project.Nodes[n].X, project.Nodes[f].Y - project.Nodes[n].Y) >= apart;
            if (elements == 4 && !on_border && far) found.push_back(n);
        }
        return found;
    }

    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
};

}  // namespace

TEST_F(Mesh_In_Project, ASavedProjectOpensWhereTheHistoryStood) {
    std::vector<Mesh> made = {Now()};
    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(Split_Execution({step * 7, step % 4 + 1}, Ratio_Option::Equal, 0, 0));
        made.push_back(Now());
    }
    ASSERT_TRUE(Split_Backward());
    ASSERT_TRUE(Split_Backward());
    ASSERT_TRUE(made[3] == Now());
    project.Project_File = (folder / "split.QIM").string();
    Save_Project();
    ASSERT_TRUE(Project_Saved());

    project = Project_State{};
    ASSERT_TRUE(Read_Project(folder / "split.QIM")) << testing::PrintToString(host.Texts());
    EXPECT_TRUE(Near(Now(), made[3]));
    EXPECT_EQ(project.Split_Count, 5);
    EXPECT_EQ(project.Split_Position, 3);
    ASSERT_TRUE(Split_Forward());
    EXPECT_TRUE(Near(Now(), made[4]));
    EXPECT_TRUE(host.Messages.empty()) << testing::PrintToString(host.Texts());
}

TEST_F(Mesh_In_Project, AnIntegratedCircuitWarmsItsWater) {
    ASSERT_TRUE(Split_Execution({40, 1}, Ratio_Option::Equal, 0, 0));
    std::vector<int> pipes = Inner_Nodes(2, 200);
    ASSERT_EQ(pipes.size(), 2u);
    Circuit_Record c;
    for (int k = 1; k <= 2; ++k) {
        project.Design_Node_X.Add(project.Nodes[pipes[k - 1]].X + 2);
        project.Design_Node_Y.Add(project.Nodes[pipes[k - 1]].Y - 1);
        c.Pipe_Nodes[k] = ++project.Num_Design_Nodes;
    }
    Time_Function flow;
    flow.Is_Constant = true;
    flow.Constant = 1;
    project.Flow_Functions.Add(flow);
    c.Flow_Function = ++project.Num_Flow_Functions;
    c.Active_Until = 1000;
    project.Circuits.Add(c);
    project.Num_Circuits = 1;
    ASSERT_TRUE(Integrate_Circuits()) << testing::PrintToString(host.Texts());

    // Saved and opened again, the integrated mesh is the one that runs.
    Mesh integrated = Now();
    project.Project_File = (folder / "cooled.QIM").string();
    Save_Project();
    project = Project_State{};
    ASSERT_TRUE(Load_Project(folder / "cooled.QIM")) << testing::PrintToString(host.Texts());
    EXPECT_TRUE(Near(Now(), integrated));
    EXPECT_TRUE(project.Circuits_Integrated);
    EXPECT_EQ(project.Split_Position, 1);

    project.Mech_Included = false;
    project.Output_File = "COOLED.RES";
    project.Num_Variants = 0;
    project.End_Time = 24;
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    const Circuit_State& circuit = run.Circuit_States[1];
    ASSERT_GT(circuit.Num_Outputs, 2);
    const Circuit_Output& last = circuit.Outputs[circuit.Num_Outputs];
    ASSERT_EQ(last.Section_Temperature.Count(), 4);
    // The hardening concrete warms the water from inlet to outlet.
    EXPECT_GT(last.Section_Temperature[4], last.Section_Temperature[1]);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::isfinite(last.Section_Temperature[i]));
}
