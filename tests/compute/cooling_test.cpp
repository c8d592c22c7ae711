#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text_file.h"
#include "compute/cooling.h"
#include "field_fixture.h"
#include "support/test_folder.h"

namespace {

class Cooling : public Field_Test {
protected:
    /// A 2 × 2 block whose eight outer nodes ring the middle node (1, 1), and a
    /// circuit of two pipe sections that both use that ring.
    Circuit_Record& Block_With_Circuit(double width = 200) {
        Add_Material(2400, 2);
        Grid(2, 2, width, width);
        Circuit_Record c;
        c.Num_Pipes = 2;
        c.Diameter = 28;
        c.Transfer = 1000;
        c.Capacity = 4180;
        c.Distances = Numbered({5.0, 10.0, 5.0});
        c.Active_From = 0;
        c.Active_Until = 1e6;
        std::array<int, 10> ring{0, Node(0, 0), Node(1, 0), Node(2, 0), Node(2, 1),
                                 Node(2, 2), Node(1, 2), Node(0, 2), Node(0, 1), 0};
        c.Section_Nodes = Numbered({ring, ring});
        c.Inlet_Function = Temperature_Function(10);
        project.Flow_Functions.Add(Constant(0.5));
        c.Flow_Function = ++project.Num_Flow_Functions;
        project.Circuits.Add(c);
        project.Num_Circuits = 1;
        return project.Circuits[1];
    }
    static void Set_Flow(double q) { project.Flow_Functions[project.Circuits[1].Flow_Function] = Constant(q); }
    static Circuit_State& Water() { return run.Circuit_States[1]; }
    static void Set_Water(Circuit_Record& c, float t) {
        for (int i = 1; i <= c.Num_Pipes + 2; ++i) Water().Water_Temp[i] = Water().Water_Temp_Old[i] = t;
    }
};

TEST_F(Cooling, WaterWarmsTowardsTheConcreteAlongThePipe) {
    Circuit_Record& c = Block_With_Circuit();
    Prepare(30);
    run.Mid_Time = 1;
    for (double q : {0.5, 1.5, 0.05}) {
        Set_Flow(q);
        Cooling_Water_Temperature(project, 2);
        // outlet = T − (T − inlet) · exp(−h π D L / (ρc Q)), per stretch cumulated.
        double length = 0;
        for (int i = 1; i <= 3; ++i) {
            length += c.Distances[i];
            double a = 1000 * std::numbers::pi * 0.028 * length / (4180e3 * q / 3600);
            EXPECT_NEAR(Water().Water_Temp[i + 1], 30 - 20 * std::exp(-a), 2e-5) << "flow " << q << " section " << i;
        }
        EXPECT_FLOAT_EQ(Water().Water_Temp[1], 10);
    }
}

TEST_F(Cooling, StretchFollowsTheConcreteWithoutACutOff) {
    struct Case {
        double tw, p, tc, a, expected, tolerance;
    };
    for (Case c : {Case{20, 30, 20, 4.605, 22.05, 0.005}, Case{20, 30, 20, 4.7, 22.02, 0.005},
                   Case{12, 25, 25, 3.0, 25 - 13 * std::exp(-3.0), 1e-12}, Case{12, 25, 25, 0, 12, 0},
                   Case{12, 40, 20, 1e-9, 12, 1e-7}})
        EXPECT_NEAR(Stretch_End_Temperature(c.tw, c.p, c.tc, c.a), c.expected, c.tolerance) << c.a;
}

TEST_F(Cooling, OutsideItsTimeTheWaterKeepsTheInletTemperature) {
    Circuit_Record& c = Block_With_Circuit();
    Prepare(30);
    c.Active_From = 1;
    run.Mid_Time = 1;  // at the start of its time: inactive
    Cooling_Water_Temperature(project, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(Water().Water_Temp[i], 10);
}

// Water that stands in the pipe takes the concrete's temperature, as a flow
// slowing to nothing does: held at the inlet's it would go on cooling the
// concrete while the circuit reports a capacity of 0.
TEST_F(Cooling, StandingWaterTakesNoHeatOutOfTheConcrete) {
    List<double> trickled;
    for (double flow : {1e-9, 0.0}) {
        Clean();
        Circuit_Record& c = Block_With_Circuit();
        database.Materials[1].Conductivity = 1e5;  // the block stays all but uniform
        Set_Flow(flow);
        Prepare(40);
        Set_Water(c, 10);
        for (int s = 0; s < 5; ++s) Step(0.05);  // the water standing at first is the inlet's, and warms
        double heat = Integral(run.Temperatures);
        for (int s = 0; s < 10; ++s) Step(0.05);
        EXPECT_NEAR(Integral(run.Temperatures), heat, 1e-5 * heat) << flow;
        for (int i = 2; i <= 4; ++i) EXPECT_NEAR(Water().Water_Temp[i], T(Node(1, 0)), 0.01) << flow << " " << i;
        EXPECT_FLOAT_EQ(Water().Water_Temp[1], 10);
        if (flow > 0) trickled = run.Temperatures;
    }
    for (int i = 1; i <= trickled.Count(); ++i) EXPECT_NEAR(run.Temperatures[i], trickled[i], 1e-6) << i;
}

TEST_F(Cooling, ClosedCircuitFeedsItsOutletBack) {
    Circuit_Record& c = Block_With_Circuit();
    c.Closed = true;
    Prepare(30);
    Set_Water(c, 10);
    run.Mid_Time = 1;
    Cooling_Water_Temperature(project, 2);
    float first_outlet = Water().Water_Temp[4];
    EXPECT_FLOAT_EQ(Water().Water_Temp[1], 10);
    Cooling_Water_Temperature(project, 2);
    EXPECT_FLOAT_EQ(Water().Water_Temp[1], first_outlet);
    EXPECT_GT(Water().Water_Temp[4], first_outlet);
}

TEST_F(Cooling, RingHalfInAnAbsentElementAddsNoHeat) {
    Circuit_Record& c = Block_With_Circuit();
    c.Inlet_Function = Temperature_Function(20);
    project.Elements[Element(1, 1)].Present_From = 100;  // node (2, 2) lies in no present element
    Prepare(20);
    Set_Water(c, 20);
    for (int s = 0; s < 5; ++s) Step(1.0);
    for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_NEAR(T(node), 20, 1e-12) << node;
}

// A circuit laid through a lift not yet cast: the water crossing it meets no
// concrete, so it takes up no heat there, and warms along the next stretch as
// along a first one. Its temperatures lie around the pipe all the same.
TEST_F(Cooling, ASectionInConcreteNotYetCastPassesTheWaterOnUnchanged) {
    Add_Material(2400, 2);
    Grid(6, 2, 200, 200);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) project.Elements[Element(i, j)].Present_From = 100;
    auto ring_around = [&](int i) {
        return std::array<int, 10>{0, Node(i - 1, 0), Node(i, 0), Node(i + 1, 0), Node(i + 1, 1),
                                   Node(i + 1, 2), Node(i, 2), Node(i - 1, 2), Node(i - 1, 1), 0};
    };
    Circuit_Record c;
    c.Section_Nodes = Numbered({ring_around(1), ring_around(5)});
    c.Inlet_Function = Temperature_Function(10);
    c.Active_Until = 1e6;
    const double q = 0.5;
    project.Flow_Functions.Add(Constant(q));
    c.Flow_Function = ++project.Num_Flow_Functions;
    project.Circuits = Numbered({c});
    project.Num_Circuits = 1;
    Prepare(30);
    run.Mid_Time = 1;
    Assemble_Heat_System(project, Heat_Side(), 1, 2);  // marks the nodes of present concrete
    Cooling_Water_Temperature(project, 2);
    // Along a stretch of length L by a uniform ring: 30 − (30 − Tw)·exp(−h π D L / (ρc Q)).
    auto a = [&](double length) { return 1000 * std::numbers::pi * 0.028 * length / (4180e3 * q / 3600); };
    EXPECT_FLOAT_EQ(Water().Water_Temp[2], 10);
    double second = 30 - 20 * std::exp(-a(c.Distances[2]));
    EXPECT_NEAR(Water().Water_Temp[3], second, 2e-5);
    EXPECT_NEAR(Water().Water_Temp[4], 30 - (30 - second) * std::exp(-a(c.Distances[3])), 2e-5);
}

TEST_F(Cooling, CoolingWaterTakesHeatOutOfWarmConcrete) {
    Circuit_Record& c = Block_With_Circuit();
    Prepare(40);
    Set_Water(c, 10);
    for (int s = 0; s < 4; ++s) Step(0.5);
    EXPECT_LT(T(Node(1, 0)), 40);
    EXPECT_GT(Water().Water_Temp[4], Water().Water_Temp[1]);
    EXPECT_LT(Water().Water_Temp[4], 40);
}

TEST_F(Cooling, AxisymmetricPipeWallCarriesTheRadius) {
    Block_With_Circuit(100);
    Prepare(20);
    run.Mid_Time = 1;
    auto pipe_diagonal = [&](bool axisymmetric) {
        project.Out_Of_Plane.Axisymmetric = axisymmetric;
        project.Out_Of_Plane.Offset_Radius = 10000;
        project.Circuits[1].Active_From = 0;
        Assemble_Heat_System(project, Heat_Side(), 1, 2);
        double with = run.System_Matrix[run.Diagonal_Address[Equation(Node(1, 0))]];
        project.Circuits[1].Active_From = 5;
        Assemble_Heat_System(project, Heat_Side(), 1, 2);
        return with - run.System_Matrix[run.Diagonal_Address[Equation(Node(1, 0))]];
    };
    double plane = pipe_diagonal(false), ring = pipe_diagonal(true);
    EXPECT_GT(plane, 0);
    EXPECT_GE(ring / plane, 10);
    EXPECT_LE(ring / plane, 10.1);
}

TEST_F(Cooling, ResultsFileHoldsEveryRecordAndReadsBack) {
    Block_With_Circuit();
    run.Circuit_States.Reset(1);
    Water().Num_Outputs = 3;
    Water().Outputs.Reset(3);
    for (int k = 1; k <= 3; ++k) {
        Circuit_Output& o = Water().Outputs[k];
        o.Time = k * 0.25;
        o.Flow = 0.5f;
        o.Cooling_Capacity = -0.125f * k;
        o.Section_Temperature.Reset(4);
        for (int i = 1; i <= 4; ++i) o.Section_Temperature[i] = 10 + i + 0.1f * k;
    }
    Circuit_State written = Water();
    Test_Folder folder;
    results.Result_Files.Reset(1);
    results.Result_Files[1][12].File_Name = (folder / "RUN.COO").string();
    results.Actual_Variant = 1;
    run.Num_Time_Steps = 10;

    Write_Circuit_Results(project, 1);
    std::vector<std::string> lines = Read_Text_Lines(folder / "RUN.COO");
    ASSERT_EQ(lines.size(), 22u);  // 1 + 3 × (3 + 4)
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "0.25");
    EXPECT_EQ(lines[3], "-0.125");
    EXPECT_EQ(Read_File_Bytes(folder / "RUN.COO").substr(0, 3), "3\r\n");

    Water().Outputs.Reset(0);
    Water().Num_Outputs = 0;
    Read_Circuit_Results(project);
    EXPECT_TRUE(results.Circuit_Results_Read);
    EXPECT_EQ(Water().Outputs, written.Outputs);
    EXPECT_TRUE(host.Messages.empty());

    // A count no run can have made, or a file cut in its third record: the
    // records of the set read before go, and none of the damaged one stays.
    const std::string whole = Read_File_Bytes(folder / "RUN.COO");
    const std::string cut = whole.substr(0, whole.find("0.75"));
    for (const std::string& damaged : {std::string("99\r\n0\r\n"), cut}) {
        Read_Circuit_Results(project);
        ASSERT_EQ(Water().Num_Outputs, 3);
        folder.Write("RUN.COO", damaged);
        host.Clear();
        Read_Circuit_Results(project);
        EXPECT_FALSE(results.Circuit_Results_Read);
        EXPECT_EQ(Water().Num_Outputs, 0);
        EXPECT_EQ(Water().Outputs.Count(), 0);
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Text, "File " + results.Result_Files[1][12].File_Name +
                                             " is corrupted. Computed data on water temperatures in cooling pipes is "
                                             "not available");
        folder.Write("RUN.COO", whole);
    }
}

}  // namespace

namespace {

// A block conductive enough to stay uniform, insulated but for one pipe: the
// water reaches the section at Tw = Tc − (Tc − Tin)·e^(−a) after its first
// stretch, so the block loses h·π·D·e^(−a)·(Tc − Tin) per metre and cools as
// Tin + (T0 − Tin)·exp(−t/τ), τ = c·A / (h·π·D·e^(−a)). The water starts at the
// inlet's temperature, which the first step takes for half its length, so the
// decay is followed from the end of that step. The water of a step's end comes
// from the ring's temperature of mid-step, half a step late: the steps come
// near as their length, within a quarter of the drop times dt/τ.
TEST_F(Cooling, AConductiveBlockCoolsByWhatItsWaterTakes) {
    const double t0 = 40, inlet = 10, flow = 0.5, width = 0.2;  // [°C], [m3/h], [m]
    double worst[2] = {};  // [K]
    double tau = 0;        // [h]
    for (double dt : {0.02, 0.01}) {
        Clean();
        Circuit_Record& c = Block_With_Circuit(width * 1000);
        database.Materials[1].Conductivity = 1e5;
        c.Num_Pipes = 1;
        c.Section_Nodes.Resize(1);
        c.Distances = Numbered({5.0, 5.0});
        Set_Flow(flow);
        Prepare(t0);
        Set_Water(c, static_cast<float>(inlet));
        double velocity = flow * 353.67765 / (c.Diameter * c.Diameter);               // [m/s]
        double a = 4 * c.Transfer / (c.Capacity * c.Diameter) * c.Distances[1] / velocity;
        tau = 2400e3 * width * width / (c.Transfer * std::numbers::pi * c.Diameter / 1000 * std::exp(-a)) / 3600;
        Step(dt);  // its water starts at the inlet's temperature, not the block's
        double first = T(Node(1, 1));
        while (time < 2 - 1e-9) {
            Step(dt);
            double exact = inlet + (first - inlet) * std::exp(-(time - dt) / tau);
            worst[dt < 0.015] = std::max(worst[dt < 0.015], std::abs(T(Node(1, 1)) - exact));
        }
        EXPECT_LT(T(Node(1, 1)), inlet + (t0 - inlet) * 0.1);  // well cooled, past two time constants
    }
    const double drop = t0 - inlet;
    EXPECT_LT(worst[0], 0.25 * drop * 0.02 / tau);
    EXPECT_LT(worst[1], 0.25 * drop * 0.01 / tau);
    EXPECT_GT(worst[0] / worst[1], 1.6) << worst[0] << " " << worst[1];
}

// Two circuits through one conductive block, each by its own ring, inlet and
// flow: each takes h·π·D·e^(−aᵢ)·(T − Tinᵢ) per metre as above, so the block
// cools as T∞ + (T0 − T∞)·exp(−t/τ) towards the mean of the inlets weighted by
// those exchanges, τ = c·A / Σ h·π·D·e^(−aᵢ); and each outlet leaves at
// T − (T − Tin)·e^(−a) over the whole path, T its ring's at mid-step, which
// gives each circuit's cooling capacity Q·c·(outlet − inlet) / 3600 [kW].
TEST_F(Cooling, TwoCircuitsCoolABlockByTheSumOfWhatTheirWaterTakes) {
    const double t0 = 40, width = 0.4, height = 0.2, dt = 0.01;  // [°C], [m], [h]
    const double inlets[2] = {10, 25}, flows[2] = {0.5, 0.2};   // [°C], [m3/h]
    const double paths[2][2] = {{5, 5}, {2, 8}};                 // [m]: to the section, on to the outlet
    Add_Material(2400, 1e5);
    Grid(4, 2, width * 1000, height * 1000);
    double exchange[2] = {}, whole[2] = {};  // [W/K per metre], e^(−a) of the whole path
    for (int n = 0; n < 2; ++n) {
        Circuit_Record c;
        c.Num_Pipes = 1;
        c.Diameter = 28;
        c.Transfer = 1000;
        c.Capacity = 4180;
        c.Distances = Numbered({paths[n][0], paths[n][1]});
        c.Active_From = 0;
        c.Active_Until = 1e6;
        int i = 2 * n;  // the ring around node (i + 1, 1)
        std::array<int, 10> ring{0, Node(i, 0), Node(i + 1, 0), Node(i + 2, 0), Node(i + 2, 1),
                                 Node(i + 2, 2), Node(i + 1, 2), Node(i, 2), Node(i, 1), 0};
        c.Section_Nodes = Numbered({ring});
        c.Inlet_Function = Temperature_Function(inlets[n]);
        project.Flow_Functions.Add(Constant(flows[n]));
        c.Flow_Function = ++project.Num_Flow_Functions;
        project.Circuits.Add(c);
        double velocity = flows[n] * 353.67765 / (c.Diameter * c.Diameter);  // [m/s]
        double rate = 4 * c.Transfer / (c.Capacity * c.Diameter);           // [1/s]
        exchange[n] = c.Transfer * std::numbers::pi * c.Diameter / 1000 * std::exp(-rate * paths[n][0] / velocity);
        whole[n] = std::exp(-rate * (paths[n][0] + paths[n][1]) / velocity);
    }
    project.Num_Circuits = 2;
    Prepare(t0);
    for (int n = 1; n <= 2; ++n)
        for (int i = 1; i <= 3; ++i)
            run.Circuit_States[n].Water_Temp[i] = run.Circuit_States[n].Water_Temp_Old[i] = static_cast<float>(inlets[n - 1]);
    const double sum = exchange[0] + exchange[1];
    const double t_end = (exchange[0] * inlets[0] + exchange[1] * inlets[1]) / sum;
    const double tau = 2400e3 * width * height / sum / 3600;  // [h]
    Step(dt);  // its water starts at the inlets' temperatures, not the block's
    double first = T(Node(2, 1)), worst = 0;
    while (time < 3 * tau - 1e-9) {
        List<double> before = run.Temperatures;
        Step(dt);
        double exact = t_end + (first - t_end) * std::exp(-(time - dt) / tau);
        worst = std::max(worst, std::abs(T(Node(2, 1)) - exact));
        for (int n = 0; n < 2; ++n) {
            double ring = 0;
            for (int k = 1; k <= 8; ++k) {
                int e = Equation(project.Circuits[n + 1].Section_Nodes[1][k]);
                ring += (before[e] + run.Temperatures[e]) / 16;
            }
            const Circuit_State& water = run.Circuit_States[n + 1];
            const Circuit_Output& out = water.Outputs[water.Num_Outputs];
            double outlet = ring - (ring - inlets[n]) * whole[n];
            ASSERT_NEAR(out.Section_Temperature[3], outlet, 1e-4) << "circuit " << n + 1 << " at " << time;
            ASSERT_NEAR(out.Cooling_Capacity, flows[n] * 4180 * (outlet - inlets[n]) / 3600, 1e-4) << n + 1;
        }
    }
    EXPECT_LT(worst, 0.25 * (t0 - t_end) * dt / tau) << worst;
    EXPECT_NEAR(T(Node(2, 1)), t_end + (first - t_end) * std::exp(-3), 0.25 * (t0 - t_end) * dt / tau);
    const Circuit_State& first_water = run.Circuit_States[1];
    EXPECT_GT(first_water.Outputs[first_water.Num_Outputs].Cooling_Capacity, 0);  // the water leaves warmer
}

}  // namespace
