#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "base/text_file.h"
#include "compute/run_checks.h"
#include "compute/cooling.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/run_driver.h"
#include "compute_fixture.h"
#include "model/results_state.h"
#include "support/file_bytes.h"
#include "support/recorded_changes.h"
#include "support/solver_switch.h"

namespace fs = std::filesystem;

namespace {

/// One sine a day about its average, over frequency cycles a day.
Time_Function Daily_Sine(double average, double amplitude, double frequency = 1) {
    Time_Function f;
    f.Is_Periodic = true;
    f.Num_Sines = 1;
    f.Average = average;
    f.Frequency = Numbered({frequency});
    f.Amplitude = Numbered({amplitude});
    f.Phase = Numbered({0.0});
    return f;
}

/// The storage count of a header written by a run of nt steps.
int Header_Storages(const fs::path& header, int nt) { return Long_At(Read_File_Bytes(header), 4 + 8 * nt); }

class Run_Test : public Compute_Test {
protected:
    void SetUp() override {
        Compute_Test::SetUp();
        Add_Material("Concrete");
        Make_Grid(2, 1, 1000, "Concrete");
        Cool_Top(2, 1, 10);
        One_Period(8, 2, 1, 8);  // steps 1 to 8, storages at 2, 4, 6 and 8
    }

    /// Two variants of every element replaced by the given materials.
    void Two_Variants(int first, int second) {
        project.Variants_Enabled = true;
        project.Num_Variants = 2;
        project.Variant_Materials = Numbered({first, second});
        run.Replaced_Elements = Filled(project.Num_Elements, Flag{true});
    }

    /// One bar of 10 mm, 1 m along x from the origin, in a run with mechanics.
    static void One_Bar(const std::function<void(Rebar_Record&)>& shape) {
        Make_Mechanical(1, 3, 40);
        project.Mech_Included = true;
        Rebar_Record r;
        r.Diameter = 10;
        r.X = {0, 0, 1000};
        shape(r);
        project.Design_Rebars = Numbered({r});
        project.Num_Design_Rebars = 1;
    }

    /// One joint of the material "Joint" along the side of nodes 2 and 5, in a run with mechanics.
    static void One_Joint() {
        Make_Mechanical(1, 3, 40);
        project.Mech_Included = true;
        Interface_Record f;
        f.Node_1 = 2;
        f.Node_2 = 5;
        f.Layer_Type = "Joint";
        f.Design_Interface = 1;
        project.Interfaces[1] = f;
        project.Num_Interfaces = 1;
    }

    /// Calls action at the n-th yield of step s, after the one that tests the stop request.
    void At_Event_Of_Step(int s, int n, std::function<void()> action) {
        step_ = Subscribe<Run_Step>([this, s](const Run_Step& step) {
            if (step.Step == s) events_in_step_ = 0;
        });
        host.On_Events = [this, n, action] {
            if (events_in_step_ >= 0 && ++events_in_step_ == n + 1) action();
        };
    }
    int events_in_step_ = -1;
    Subscription step_;
};

TEST_F(Run_Test, StopDuringAStepCompletesItSkipsTheOtherVariantsAndKeepsItsStorages) {
    Two_Variants(1, 1);
    At_Event_Of_Step(6, 1, [] { run.Stop_Run = true; });  // inside the factorisation of step 6
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(run.Num_Time_Steps, 8);
    EXPECT_EQ(results.Num_Storages, 4);  // the initial state and steps 2, 4 and 6
    EXPECT_EQ(results.Storage_Times[4], 6.0);
    EXPECT_EQ(Header_Storages(Result("RUN1.RES"), 8), 4);
    EXPECT_EQ(fs::file_size(Result("RUN1.REA")), 4u * 6 * 4);
    EXPECT_FALSE(fs::exists(Result("RUN2.RES")));
}

TEST_F(Run_Test, AZeroPivotEndsOnlyItsVariant) {
    int broken = Add_Material("Broken");
    Subscription spoiled = Spoil_When_Started(
        [broken] { database.Materials[broken].Capacity.Value = std::numeric_limits<float>::infinity(); });
    Two_Variants(broken, 1);
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error division by zero in solver"});
    EXPECT_FALSE(run.Stop_Run);
    // The failed variant keeps what it stored before its failure: the initial state.
    EXPECT_EQ(Header_Storages(Result("RUN1.RES"), 8), 1);
    EXPECT_EQ(fs::file_size(Result("RUN1.REA")), 4u * 6 * 1);
    EXPECT_EQ(Header_Storages(Result("RUN2.RES"), 8), 5);
    EXPECT_EQ(fs::file_size(Result("RUN2.REA")), 4u * 6 * 5);
}

TEST_F(Run_Test, AVariantEndedEarlyKeepsItsStoragesBesideNoSetOfAnEarlierRun) {
    int broken = Add_Material("Broken");
    bool spoil = false;
    Subscription spoiled = Spoil_When_Started([&] {
        if (spoil) database.Materials[broken].Capacity.Value = std::numeric_limits<float>::infinity();
    });
    auto earlier_run = [&] {
        Two_Variants(1, 1);
        spoil = false;
        One_Period(8, 2, 1, 8);
        ASSERT_EQ(Run_Computation(project), Run_End::Completed);
        One_Period(4, 1, 1, 4);  // the next run has other steps
        host.Clear();
    };
    auto opened_sets = [&] {
        host.Clear();
        bool opened = Open_All_Result_Files(project);
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        return opened ? results.Sets_On_Hand : 0;
    };
    // The second variant starts where a step 1 comes the second time.
    int first_steps = 0;
    Subscription stop = Subscribe<Run_Step>([&](const Run_Step& step) {
        if (step.Step == 1 && ++first_steps == 2) run.Stop_Run = true;
    });

    // Stopped as variant 2 starts, with and without an earlier run: set 1 whole and set 2's initial state.
    Two_Variants(1, 1);
    One_Period(4, 1, 1, 4);
    for (bool before : {false, true}) {
        if (before) earlier_run();
        first_steps = 0;
        EXPECT_EQ(Run_Computation(project), Run_End::Stopped) << before;
        EXPECT_TRUE(host.Messages.empty()) << host.Texts().front();
        EXPECT_EQ(Header_Storages(Result("RUN1.RES"), 4), 5) << before;
        EXPECT_EQ(Header_Storages(Result("RUN2.RES"), 4), 1) << before;
        EXPECT_EQ(opened_sets(), 2) << before;
        ASSERT_TRUE(Read_Results_Header(project, 1));
        EXPECT_EQ(results.Num_Storages, 5);
    }

    // Stopped as variant 1 starts: its initial state, and no set 2 of the earlier run beside it.
    earlier_run();
    first_steps = 1;
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    EXPECT_EQ(Header_Storages(Result("RUN1.RES"), 4), 1);
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("RUN1.", 0), 0u) << entry.path();
    EXPECT_EQ(opened_sets(), 1);

    // Failed in variant 1 while variant 2 completes: both sets are this run's.
    stop.Cancel();
    earlier_run();
    Two_Variants(broken, 1);
    spoil = true;
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error division by zero in solver"});
    EXPECT_EQ(Header_Storages(Result("RUN1.RES"), 4), 1);
    EXPECT_EQ(Header_Storages(Result("RUN2.RES"), 4), 5);
    EXPECT_EQ(opened_sets(), 2);
}

TEST_F(Run_Test, ANonFiniteSolutionEndsTheVariantAndIsNeverStored) {
    Subscription spoiled = Spoil_When_Started(
        [] { project.Temperature_Functions[1].Constant = std::numeric_limits<double>::quiet_NaN(); });
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "The temperatures of step 1 are no finite numbers. The computations of this variant have been stopped.");
    EXPECT_EQ(Header_Storages(Result("RUN.RES"), 8), 1);  // the initial state alone
}

TEST_F(Run_Test, LabelsDiagnosticsAndProgressFollowTheSteps) {
    Recorded<Run_Started> started;
    Recorded<Run_Step> steps;
    Recorded<Run_Diagnostics> diagnostics;
    Recorded<Run_Finished> finished;
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_EQ(started.Count(), 1);
    ASSERT_EQ(steps.Count(), 8);
    EXPECT_EQ(steps.Seen[0].Step, 1);
    EXPECT_EQ(steps.Seen[7].Step, 8);
    EXPECT_EQ(steps.Seen[7].Num_Steps, 8);
    EXPECT_EQ(steps.Seen[7].Storages, 4);  // the initial state and steps 2, 4 and 6
    std::vector<int> indexes;
    for (const Run_Diagnostics& d : diagnostics.Seen) indexes.push_back(d.Index);
    EXPECT_EQ(indexes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(finished.Count(), 1);
    EXPECT_EQ(host.Progress_Lines.size(), 5u);
    EXPECT_EQ(host.Progress_Lines.back(), "Storage 5 at 8 h (step 8 of 8)");
}

TEST_F(Run_Test, ACircuitLeavesItsRecordsBesideTheSet) {
    Make_Grid(2, 2, 500, "Concrete");
    Circuit_Record c;
    c.Num_Pipes = 1;
    c.Distances = Numbered({5.0, 5.0});
    c.Active_Until = 1000;
    c.Section_Nodes[1] = {0, 1, 2, 3, 6, 9, 8, 7, 4, 0};  // the eight outer nodes, in turn
    project.Circuits = Numbered({c});
    project.Num_Circuits = 1;
    project.Circuits_Integrated = true;
    ASSERT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
    // Per circuit its count, then per record time, flow, capacity and three water temperatures.
    EXPECT_EQ(Read_Text_Lines(Result("RUN.COO")).size(), 1u + 9 * 6);
    run.Circuit_States[1].Outputs.Clear();
    results.Actual_Variant = 1;
    Read_Circuit_Results(project);
    EXPECT_TRUE(results.Circuit_Results_Read);
    EXPECT_EQ(run.Circuit_States[1].Num_Outputs, 9);
    EXPECT_EQ(run.Circuit_States[1].Outputs[9].Time, 8.0);
}

struct Refusal_Case {
    const char* Name;
    std::function<void()> Spoil;
    const char* Message;
};

TEST_F(Run_Test, ARunThatCannotStartTouchesNoResultFile) {
    const Refusal_Case cases[] = {
        {"unknown material", [] { project.Elements[2].Material = "Cement"; },
         "These materials of the mesh are not in the material database: \"Cement\"."},
        {"a joint's material in a macro", [] { database.Materials[1].Is_Interface = true; },
         "The elements cannot take the material \"Concrete\": it is the material of a joint."},
        {"zero increment", [] { project.Periods[1].Time_Increment = 0; },
         "Period 1 needs a time increment and a storage interval above 0."},
        {"gap between periods",
         [] {
             project.Num_Periods = 2;
             project.Periods.Add(Period_Record{9, 12, 1, 1});
         },
         "Period 2 must start where period 1 ends."},
        {"variants without a replacement",
         [] {
             project.Num_Variants = 3;
             project.Variant_Materials = Numbered({1, 1, 1});
         },
         "The material replacement of the computation variants must be chosen again under \"Runset\"."},
        {"clockwise element", [] { std::swap(project.Elements[1].Corner[2], project.Elements[1].Corner[4]); },
         "These elements have their corners in the wrong order or are too distorted to compute: 1."},
        {"steps beyond what fits", [] { project.Periods[1].Time_Increment = 1e-6; },
         "The run settings give 8000000 time steps; at most 1000000 can be computed."},
        {"Tref 0 with Arrhenius",
         [] {
             database.Materials[1].Arrhenius_Active = true;
             database.Materials[1].Reference_Temperature = 0;
         },
         "Material \"Concrete\" cannot be computed: the reference temperature Tref is not above 0 K."},
        {"no cement",
         [] {
             database.Materials[1].Has_Hygral = true;
             database.Materials[1].Hygral.Cement_Content = 0;
         },
         "Material \"Concrete\" cannot be computed: the cement content is not above 0."},
        {"Poisson ratio 0.5 with mechanics",
         [] {
             Make_Mechanical(1, 3, 40);
             database.Materials[1].Poisson_Ratio.Y_Values[1] = 0.5;
             project.Mech_Included = true;
         },
         "Material \"Concrete\" cannot be computed: the Poisson ratio lies outside -1 to 0.5."},
        {"a hydration that gives all its heat at once",
         [] {
             Hydration_Record& h = database.Materials[1].Hydration;
             h.Hydration_Model = "DANI";
             h.Heat = 120000;
             h.Time_Constant = 0;
             h.Shape_Exponent = 1.1f;
         },
         "Material \"Concrete\" cannot be computed: the time constant of the hydration is not above 0."},
        {"no heat capacity", [] { database.Materials[1].Capacity.Value = 0; },
         "Material \"Concrete\" cannot be computed: the heat capacity is not above 0."},
        {"negative conductivity", [] { database.Materials[1].Conductivity = -32769; },
         "Material \"Concrete\" cannot be computed: the conductivity is not above 0."},
        {"no stiffness",
         [] {
             Make_Mechanical(1, 3, 40);
             database.Materials[1].E_Modulus.Y_Values[1] = -1;
             project.Mech_Included = true;
         },
         "Material \"Concrete\" cannot be computed: the E-modulus is not above 0."},
        {"negative convection", [] { project.Mesh_Borders[2].Thermal_Periods[1].Convection = -3e38; },
         "Mesh border 2, period 1: the convection coefficient must be 0 or more."},
        {"convection beyond any physics", [] { project.Mesh_Borders[1].Thermal_Periods[1].Convection = 1e308; },
         "Mesh border 1, period 1: the convection coefficient must be 0 or more."},
        {"border periods that overlap",
         [] {
             Border_Record& border = project.Mesh_Borders[1];
             border.Thermal_Periods[1].Until = 48;
             Thermal_Period later = border.Thermal_Periods[1];
             later.From = 24, later.Until = 96;
             border.Thermal_Periods.Add(later);
             border.Num_Thermal_Periods = 2;
         },
         "Mesh border 1, period 2 must start where period 1 ends."},
        {"emissivity below 0", [] { project.Mesh_Borders[1].Thermal_Periods[1].Es = -0.5; },
         "Mesh border 1, period 1: an emissivity must lie between 0 and 1."},
        {"negative thickness", [] { project.Elements[2].Thickness = -5; },
         "Macro 1: the thickness must be 0 or more."},
        {"a start at the laws' absolute zero", [] { project.Elements[1].Init_Temperature = -273; },
         "Macro 1: the initial temperature must lie above absolute zero, -273 oC."},
        {"initial maturity below 0", [] { project.Elements[1].Init_Maturity = -1e30f; },
         "Macro 1: the initial maturity must be 0 or more."},
        {"end before the start", [] { project.End_Time = -1; },
         "The computations end at -1 h, not after they start at 0 h."},
        {"node far beyond any structure", [] { project.Nodes[3].X = 1e308; },
         "Node 3 lies beyond 1000 km of the origin."},
        {"border on no element side", [] { project.Mesh_Borders[1].Node_1 = 6; },
         "Mesh border 1 (nodes 6 and 4) is no side of an element. Make the mesh again."},
        {"support that ends before it starts",
         [] {
             Make_Mechanical(1, 3, 40);
             project.Mech_Included = true;
             Support_Record s;
             s.Present_From = 10;
             s.Present_Until = 5;
             project.Line_Supports = Numbered({s});
             project.Num_Line_Supports = 1;
         },
         "Line support 1: \"Until\" (5 h) lies before \"From\" (10 h)."},
        {"a spring that pushes on",
         [] {
             Make_Mechanical(1, 3, 40);
             project.Mech_Included = true;
             Support_Record s;
             s.Is_Fixed = false;
             s.Is_Spring = true;
             project.Point_Supports = Numbered({s});
             project.Num_Point_Supports = 1;
             Time_Function& spring = project.Spring_Functions[1];
             spring = Time_Function{};
             spring.Is_Constant = true;
             spring.Constant = -50;
         },
         "Point support 1: its spring stiffness (spring function 1) is below 0."},
        {"bar that ends before it starts",
         [] {
             One_Bar([](Rebar_Record& r) {
                 r.Present_From = 48;
                 r.Present_Until = 24;
             });
         },
         "Bar 1: \"Until\" (24 h) lies before \"From\" (48 h)."},
        {"load factor beyond any physics",
         [] {
             Make_Mechanical(1, 3, 40);
             project.Mech_Included = true;
             Load_Record l;
             l.Factor = 1e308;
             project.Point_Loads = Numbered({l});
             project.Num_Point_Loads = 1;
         },
         "Point load 1: the load, its factor, level and angle must lie within 1E20."},
        {"no thickness in a plane section with mechanics",
         [] {
             Make_Mechanical(1, 3, 40);
             project.Mech_Included = true;
             project.Elements[2].Thickness = 0;
         },
         "Macro 1: the thickness must be above 0 for the mechanical analysis of a plane section."},
        {"a table read in falling time",
         [] {
             Time_Function& air = project.Temperature_Functions[1];
             air.Is_Constant = false;
             air.Is_Table = true;
             air.Num_Points = 3;
             air.Times = Numbered({72.0, 24.0, 0.0});
             air.Values = Numbered({10.0, 15.0, 20.0});
         },
         "Temperature function 1: point 2 (at 24) lies before point 1 (at 72); the points of a table must follow in "
         "order."},
        {"air below absolute zero", [] { project.Temperature_Functions[1].Constant = -300; },
         "Temperature function 1 falls to -300 oC, below absolute zero."},
        {"a sun without its cut-off at night",
         [] { project.Radiation_Functions[1] = Daily_Sine(200, 350); },
         "Radiation function 1 falls to -150 W/m2, but sunshine never falls below 0."},
        {"a flow that runs backwards at its troughs",
         [] {
             project.Flow_Functions[1] = Daily_Sine(0.2, 0.5, 0.5);
             Circuit_Record c;
             std::array<int, 10> ring{0, 1, 2, 3, 6, 5, 4, 1, 2, 0};
             c.Section_Nodes = Numbered({ring, ring});
             project.Circuits = Numbered({c});
             project.Num_Circuits = 1;
             project.Circuits_Integrated = true;
         },
         "Flow function 1 falls to -0.3 m3/h, but water flows through a pipe one way only."},
        {"a softening curve whose widths fall",
         [] {
             Make_Mechanical(1, 3, 40);
             project.Mech_Included = true;
             Crack_Model& crack = database.Materials[1].Crack;
             crack.Softening = true;
             crack.S1_Factor = 0.3, crack.W1 = 0.05, crack.W2 = 0.01;
         },
         "The softening curve of material \"Concrete\" needs 0 <= w1 <= w2; it has w1 0.05 mm and w2 0.01 mm."},
        {"a bar without length",
         [] {
             One_Bar([](Rebar_Record& r) {
                 r.X = {0, 100, 100};
                 r.Y = {0, 50, 50};
             });
         },
         "Bar 1: its two ends lie at one point."},
        {"a bar of a material the database lacks",
         [] { One_Bar([](Rebar_Record& r) { r.Material = "Steel"; }); },
         "Bar 1: the material \"Steel\" is not in the material database."},
        {"a bar of concrete",
         [] { One_Bar([](Rebar_Record& r) { r.Material = "Concrete"; }); },
         "Bar 1: the material \"Concrete\" is no reinforcement material."},
        {"a joint of a material the database lacks",
         [] { One_Joint(); },
         "Interface 1: the material \"Joint\" is not in the material database."},
        {"a joint without normal stiffness",
         [] {
             One_Joint();
             int joint = Add_Material("Joint");
             database.Materials[joint].Is_Interface = true;
             database.Materials[joint].Interface_Type = 2;
             database.Materials[joint].Interface_Props[22] = 10;
         },
         "The joint material \"Joint\" needs a normal stiffness above 0 and a shear stiffness of 0 or more; it has 0 "
         "and 10."},
        {"a bar's material in a variant",
         [] {
             int steel = Add_Material("Steel");
             database.Materials[steel].Is_Rebar = true;
             project.Variants_Enabled = true;
             project.Num_Variants = 2;
             project.Variant_Materials = Numbered({1, steel});
             run.Replaced_Elements = Filled(project.Num_Elements, Flag{true});
         },
         "The elements cannot take the material \"Steel\": it is the material of a reinforcing bar."},
    };
    for (const Refusal_Case& c : cases) {
        Project_State kept = project;
        Material_Database kept_database = database;
        List<Flag> kept_replaced = run.Replaced_Elements;
        c.Spoil();
        host.Clear();
        EXPECT_EQ(Run_Computation(project), Run_End::Not_Started) << c.Name;
        EXPECT_EQ(host.Texts(), std::vector<std::string>{c.Message}) << c.Name;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << c.Name;
        project = kept;
        database = kept_database;
        run.Replaced_Elements = kept_replaced;
    }

    // Without mechanics the mechanical values play no part.
    Make_Mechanical(1, 3, 40);
    database.Materials[1].Poisson_Ratio.Y_Values[1] = 0.5;
    EXPECT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
}

TEST_F(Run_Test, AMaturityBeyondWhatASingleHoldsEndsTheVariant) {
    // A reference temperature typed in degrees instead of kelvin: the factor is e^160.
    Material_Record& m = database.Materials[1];
    m.Arrhenius_Active = true;
    m.Activation_QR = 4000;
    m.Reference_Temperature = 23;
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"The maturities of step 1 are no finite numbers. "
                                                     "The computations of this variant have been stopped."});
    EXPECT_EQ(Header_Storages(Result("RUN.RES"), 8), 1);
}

TEST_F(Run_Test, WithoutMechanicsAStrengthVariationIsNoFactor) {
    Make_Mechanical(1, 3.0, 40);
    Crack_Model& crack = database.Materials[1].Crack;
    crack.Softening = true;
    crack.Has_Variation = true;
    crack.Variation_Ft = 0.2;
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    for (const char* name : {"RUN.REF", "RUN.REH"}) {
        std::string bytes = Read_File_Bytes(Result(name));
        ASSERT_EQ(bytes.size(), 16u * 2 * 5) << name;
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            EXPECT_EQ(Single_At(bytes, i), name[6] == 'F' ? 3.0f : 40.0f) << name << " at " << i;
    }
}

class Mechanical_Run_Test : public Run_Test {
protected:
    void SetUp() override {
        Run_Test::SetUp();
        Make_Mechanical(1, 3.0, 40);
        project.Mech_Included = true;
        // The bottom held vertically, its first segment also sideways.
        for (auto [n1, n2, angle] : {std::tuple{1, 2, -90.0}, std::tuple{2, 3, -90.0}, std::tuple{1, 2, 0.0}}) {
            Support_Record s;
            s.Node_1 = n1;
            s.Node_2 = n2;
            s.Angle = angle;
            project.Mesh_Supports.Add(s);
        }
        project.Num_Mesh_Supports = 3;
    }
};

TEST_F(Mechanical_Run_Test, WritesTheMechanicalChannelsAtEveryStorage) {
    ASSERT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
    EXPECT_EQ(fs::file_size(Result("RUN.REI")), 4u * 2 * 6 * 5);
    EXPECT_EQ(fs::file_size(Result("RUN.REJ")), 64u * 2 * 5);
    EXPECT_EQ(fs::file_size(Result("RUN.REK")), 4u * 3 * 5);
    EXPECT_EQ(fs::file_size(Result("RUN.REL")), 16u * 2 * 5);
    EXPECT_FALSE(fs::exists(Result("RUN.REM")));
    EXPECT_FALSE(fs::exists(Result("RUN.REO")));
    // Cooling from above bends the strip: its top shortens.
    EXPECT_LT(run.Displacements[run.Mech_Dof_Map[2 * 6 - 1]], run.Displacements[run.Mech_Dof_Map[2 * 3 - 1]]);
}

TEST_F(Mechanical_Run_Test, StopAtTheIterationQuestionEndsTheRunBeforeTheStep) {
    settings.Iteration_Limit = 1;
    host.Iteration_Answers = {false};
    Recorded<Run_Iteration> iterations;
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    ASSERT_EQ(host.Iteration_Queries.size(), 1u);
    EXPECT_EQ(host.Iteration_Queries[0].Iterations, 1);
    ASSERT_EQ(iterations.Count(), 1);
    EXPECT_EQ(iterations.Seen[0].Iterations, 1);
    EXPECT_TRUE(run.Stop_Run);
    ASSERT_TRUE(Open_All_Result_Files(project));
    EXPECT_EQ(results.Num_Storages, 1);  // the initial state, stored before the step
}

TEST_F(Mechanical_Run_Test, GoingOnAtTheQuestionAsksAgainAfterTheLimitLessThree) {
    settings.Iteration_Limit = 4;
    settings.Convergence_Limits = Numbered({-1.0, -1.0, -1.0});  // never converged
    host.Iteration_Answers = {true, false};
    Recorded<Run_Iteration> iterations;
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    ASSERT_EQ(host.Iteration_Queries.size(), 2u);
    EXPECT_EQ(host.Iteration_Queries[0].Iterations, 4);
    EXPECT_EQ(host.Iteration_Queries[1].Iterations, 4);
    std::vector<long long> counts;
    for (const Run_Iteration& i : iterations.Seen) counts.push_back(i.Iterations);
    EXPECT_EQ(counts, (std::vector<long long>{1, 2, 3, 4, 8}));
}

// Out of balance and no nearer after going on: the run says so, with where,
// instead of asking again. The question said how far the step was.
TEST_F(Mechanical_Run_Test, AStepThatComesNoCloserToBalanceSaysSoAndWhere) {
    settings.Iteration_Limit = 4;
    settings.Convergence_Limits = Numbered({0.001, 0.001, 0.001, 1e-30});  // a balance out of reach
    host.Iteration_Answers.assign(50, true);
    EXPECT_EQ(Run_Computation(project), Run_End::Failed);
    ASSERT_GE(host.Iteration_Queries.size(), 1u);
    ASSERT_LT(host.Iteration_Queries.size(), 50u);
    const Iteration_Query& q = host.Iteration_Queries[0];
    EXPECT_GT(q.Allowed, 0);
    EXPECT_GT(q.Out_Of_Balance, q.Allowed);
    EXPECT_EQ(q.Where.rfind("node ", 0), 0u) << q.Where;
    ASSERT_EQ(host.Messages.size(), 1u);
    const std::string& said = host.Messages[0].Text;
    EXPECT_EQ(said.rfind("The mechanical iterations of step 1, ending at 1 h, come no closer to balance", 0), 0u) << said;
    EXPECT_NE(said.find(" at node "), std::string::npos) << said;
    EXPECT_NE(said.find("The computations of this variant have been stopped."), std::string::npos) << said;
}

TEST_F(Mechanical_Run_Test, SupportsThatLeaveAMechanismStopTheRunAtOnce) {
    // The end face, one element deep, held sideways by its one segment: the
    // strip is free to slide up and down and to turn. A long strip neither
    // wanders off beyond 10000 mm nor passes for supported, and the sparse
    // Cholesky says what the skyline says.
    for (int nx : {2, 12, 60}) {
        std::vector<std::string> said;
        for (int sparse_from : {1 << 30, 1}) {
            Solver_Switch_Scope solvers(sparse_from);
            Reset_State();
            results.Result_Folder = folder.Path();
            project.Output_File = "run.res";
            Add_Material("Concrete");
            Make_Grid(nx, 1, 1000, "Concrete");
            Cool_Top(nx, 1, 10);
            One_Period(8, 2, 1, 8);
            Make_Mechanical(1, 3.0, 40);
            project.Mech_Included = true;
            project.Mesh_Supports = Numbered({Support_Record{}});
            project.Mesh_Supports[1].Node_1 = Node(nx, 0, 1);
            project.Mesh_Supports[1].Node_2 = Node(nx, 0, 0);
            project.Mesh_Supports[1].Angle = 180;
            project.Num_Mesh_Supports = 1;
            host.Messages.clear();
            Recorded<Run_Iteration> iterations;
            EXPECT_EQ(Run_Computation(project), Run_End::Stopped) << nx;
            EXPECT_EQ(run.Mech_Pattern().Sparse(), sparse_from == 1) << nx;
            ASSERT_EQ(host.Messages.size(), 1u) << nx << testing::PrintToString(host.Texts());
            EXPECT_TRUE(host.Messages[0].Text.starts_with("The supports leave the structure free to move at node "))
                << host.Messages[0].Text;
            EXPECT_NE(host.Messages[0].Text.find(" in the step ending at 1 h."), std::string::npos) << host.Messages[0].Text;
            said.push_back(host.Messages[0].Text);
            EXPECT_EQ(iterations.Count(), 0) << nx;
            EXPECT_TRUE(run.Stop_Run);
            ASSERT_TRUE(Open_All_Result_Files(project)) << nx;
            EXPECT_EQ(results.Num_Storages, 1) << nx;
        }
        EXPECT_EQ(said[1], said[0]) << nx;
    }
}

}  // namespace

TEST_F(Mechanical_Run_Test, AStrengthVariationGivesTheSameFilesOnEveryRun) {
    Crack_Model& crack = database.Materials[1].Crack;
    crack.Softening = true;
    crack.Has_Variation = true;
    crack.Variation_Ft = 0.2;
    std::vector<std::string> first, strengths;
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.Path())) files.push_back(Read_File_Bytes(entry.path()));
        std::sort(files.begin(), files.end());
        if (pass == 1) first = files;
        else EXPECT_EQ(files, first);
        strengths.push_back(Read_File_Bytes(Result("RUN.REF")));
    }
    // The draws did act: the two elements' tensile strengths differ.
    EXPECT_NE(Single_At(strengths[0], 0), Single_At(strengths[0], 16));
}

TEST_F(Run_Test, CircuitsOutOfTheirMeshStopTheRunBeforeItStarts) {
    Circuit_Record c;
    project.Circuits = Numbered({c});
    project.Num_Circuits = 1;
    project.Circuits_Integrated = false;  // laid out anew since the mesh was integrated
    EXPECT_FALSE(Check_Run_Can_Start(project));
    EXPECT_EQ(host.Texts().back(), "The cooling circuits are not integrated into the mesh: integrate them after meshing.");

    // A file may mark it integrated with a ring that is not all on the mesh.
    project.Circuits_Integrated = true;
    std::array<int, 10> ring{0, 1, 2, 3, 4, 5, 6, 0, 1, 0};
    project.Circuits[1].Section_Nodes = Numbered({ring, ring});
    host.Clear();
    EXPECT_FALSE(Check_Run_Can_Start(project));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{
                                "The cooling circuits are not integrated into the mesh: integrate them after meshing."});
}
