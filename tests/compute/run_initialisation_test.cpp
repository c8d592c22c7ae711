#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/commit.h"
#include "compute/equation_structure.h"
#include "compute/moisture.h"
#include "compute/project_run.h"
#include "compute/run_initialisation.h"
#include "compute_fixture.h"
#include "mechanics/point_record.h"

namespace {

class Initialisation_Test : public Compute_Test {
protected:
    /// Two elements side by side, each its own macro, ready for Initialise_Computation.
    void Two_Macros(const std::string& left, const std::string& right) {
        Make_Grid(2, 1, 1000, left);
        project.Num_Macros = 2;
        project.Elements[2].Macro_No = 2;
        project.Elements[2].Material = right;
        project.Elements[2].Init_Temperature = 10;
        run.Num_Equations = project.Num_Nodes;
        Set_Matrix_Structure(project);
        Dimension_Run_Arrays(project);
    }
    Point_Record Point(int e, int k) { return Mech_Point(e, k); }
    Thermal_Point_State& Thermal(int e, int k) { return run.Thermal_States[e].Point[static_cast<std::size_t>(k)]; }
    double Temperature_Of(int node) { return run.Temperatures[run.Node_Equation[node]]; }
};

TEST_F(Initialisation_Test, StartValuesOfNodesAndGaussPoints) {
    Add_Material("Old concrete");
    int young = Add_Material("Young concrete");
    database.Materials[young].Hydration.Hydration_Model = "CORE";
    database.Materials[young].Has_Hygral = true;
    database.Materials[young].Hygral.H_Limit = 1.1;
    Two_Macros("Old concrete", "Young concrete");
    project.Elements[2].Init_Maturity = 5;
    Initialise_Computation(project, 1);
    EXPECT_EQ(run.Element_States[2].Material_No, young);
    EXPECT_EQ(Temperature_Of(1), 20);
    EXPECT_EQ(Temperature_Of(2), 10);  // shared with macro 2, which comes last
    EXPECT_EQ(Temperature_Of(3), 10);
    EXPECT_EQ(Thermal(1, 2).Hydration_Degree_Old, 1.0);  // "NO H"
    EXPECT_EQ(Thermal(2, 1).Hydration_Degree, 0.0);
    EXPECT_EQ(Thermal(2, 3).C_Maturity_Old, 5);
    EXPECT_EQ(Thermal(2, 4).Moisture_Content, 130);
    EXPECT_TRUE(run.Moist_Included);
    EXPECT_DOUBLE_EQ(run.Saturation_Potential, 1.1);
    EXPECT_EQ(run.Element_States[1].Strength_Factor, 1.0);  // no random pass without mechanics
}

TEST_F(Initialisation_Test, RandomStrengthFactorsLieWithinTheVariation) {
    int m = Add_Material("Concrete");
    Make_Mechanical(m, 3.0, 40);
    Crack_Model& crack = database.Materials[m].Crack;
    crack.Softening = true;
    crack.Has_Variation = true;
    crack.Variation_Ft = 0.2;
    crack.Lch = 50;
    Two_Macros("Concrete", "Concrete");
    project.Mech_Included = true;
    Initialise_Computation(project, 1);
    for (int e = 1; e <= 2; ++e) {
        double f = run.Element_States[e].Strength_Factor;
        EXPECT_GE(f, 0.8);
        EXPECT_LT(f, 1.2);
        EXPECT_DOUBLE_EQ(Thermal(e, 1).Tensile_Strength, 3.0 * f);
        EXPECT_EQ(run.Element_States[e].Crack_Param_2, 1.0);  // no volume variation
        EXPECT_EQ(Point(e, 1).Crack()->Softening_Old[3], 1.0);
        EXPECT_EQ(Point(e, 1).Crack()->Cos.Old, 1.0);
    }
    EXPECT_NE(run.Element_States[1].Strength_Factor, run.Element_States[2].Strength_Factor);
}

// A point keeps what its law uses: a chain its units and their factors, a
// crack model its crack, the Burger model its Kelvin body; a heat run nothing.
TEST_F(Initialisation_Test, APointsRecordHoldsWhatItsLawUsesAndAHeatRunKeepsNone) {
    int elastic = Add_Material("Elastic");
    Make_Mechanical(elastic, 3.0, 40);
    int chain = Add_Material("Chain");
    Make_Mechanical(chain, 3.0, 40);
    Material_Record& c = database.Materials[chain];
    c.Mechanical_Model = "Maxwell Chain";
    c.Maxwell.Num_Units = 4;
    c.Maxwell.Crack.Softening = true;
    Two_Macros("Elastic", "Chain");
    Initialise_Computation(project, 1);
    EXPECT_TRUE(run.Mech_Points.Empty());

    project.Mech_Included = true;
    Initialise_Computation(project, 1);
    Point_Record plain = Mech_Point(1, 3), creep = Mech_Point(2, 3);
    EXPECT_EQ(plain.Kept_Units(), 0);
    EXPECT_FALSE(plain.Crack() || plain.Kelvin());
    ASSERT_TRUE(plain.Law() && creep.Law() && creep.Crack());
    EXPECT_EQ(creep.Kept_Units(), 4);
    EXPECT_EQ(creep.Crack()->Softening_Old[1], 1.0);
    // The blocks follow one another and hold nothing else.
    const Point_Layout& a = plain.Layout();
    const Point_Layout& b = creep.Layout();
    EXPECT_LT(a.Element_Size(), b.Element_Size());
    EXPECT_EQ(run.Mech_Points.Data.size() * sizeof(double), std::size_t(a.Element_Size() + b.Element_Size()));
    EXPECT_EQ(Mech_Point(2, 1).Law_Start(), Mech_Point(1, 4).Start() + a.Size);

    c.Mechanical_Model = "Burger Model";
    Initialise_Computation(project, 1);
    EXPECT_TRUE(Mech_Point(2, 1).Kelvin());
    EXPECT_EQ(Mech_Point(2, 1).Kept_Units(), 0);
}

TEST_F(Initialisation_Test, CommitHandsTheStepOnAndRecomputesStrengths) {
    int m = Add_Material("Concrete");
    Make_Mechanical(m, 3.0, 40);
    database.Materials[m].Mechanical_Model = "Maxwell Chain";
    database.Materials[m].Maxwell.Num_Units = 2;
    database.Materials[m].Maxwell.Crack.Softening = true;
    Two_Macros("Concrete", "Concrete");
    project.Mech_Included = true;
    Circuit_Record idle;
    idle.Num_Pipes = 1;
    idle.Active_From = 10;
    project.Circuits = Numbered({idle});
    project.Num_Circuits = 1;
    run.Num_Mech_Equations = 2;
    for (auto* v : {&run.Displacements_Old, &run.Displacements, &run.Displacement_Increments, &run.Mech_Rhs,
                    &run.Internal_Forces})
        v->Reset(2);
    Initialise_Computation(project, 1);
    run.Element_States[1].Strength_Factor = 0.5;

    Point_Record g = Point(1, 2);
    Thermal_Point_State& p = Thermal(1, 2);
    p.Maturity = 7;
    p.Tensile_Strength_Saved = 1.25;
    g.Stress(2).Now[1] = 0.3;
    g.Crack()->Cos.Now = 0.6;
    g.Crack()->Strain[3] = 1e-4;
    run.Temperatures[1] = 33;
    run.Displacements[2] = 0.1;
    run.Circuit_States[1].Water_Temp[2] = 15;
    run.Mid_Time = 0.5;
    Commit_Time_Step(project, 1);

    EXPECT_EQ(run.Temperatures_Old[1], 33);
    EXPECT_EQ(p.Maturity_Old, 7);
    EXPECT_EQ(p.Tensile_Strength, 1.25);          // the stress update's, for a chain
    EXPECT_EQ(p.Compressive_Strength, 40 * 0.5);  // the function times the factor
    EXPECT_EQ(g.Stress(2).Old[1], 0.3);
    EXPECT_EQ(g.Crack()->Cos.Old, 0.6);
    EXPECT_EQ(g.Crack()->Strain_Old[3], 1e-4);
    EXPECT_EQ(run.Displacements_Old[2], 0.1);
    EXPECT_EQ(run.Circuit_States[1].Num_Outputs, 1);  // not active at mid-step
    EXPECT_EQ(run.Circuit_States[1].Water_Temp_Old[2], 15);
}

}  // namespace

namespace {

// Concrete placed at an age has hydrated as far as its law says of that age,
// here 0.9·exp(−(14 h / M)^1.1): it starts at that degree, and, sealed at
// 20 °C, binds only the water of the hydration still to come, so that its
// evaporable water by the isotherm plus the bound water, 350 kg/m3 of cement
// times 0.25 times the degree, stays what it was. Started at degree 0, a
// concrete of 20 h took all its past hydration's water in the first step and
// dried out to a potential of 0.
TEST_F(Initialisation_Test, ConcreteOfSomeAgeStartsAtItsDegreeAndBindsOnlyWhatComes) {
    auto young = [this](double age) {
        Reset_State();
        results.Result_Folder = folder.Path();
        project.Output_File = "run.res";
        int n = Add_Material("Young concrete");
        Material_Record& m = database.Materials[n];
        m.Hydration.Hydration_Model = "DANI";
        m.Hydration.Time_Constant = 14;
        m.Hydration.Shape_Exponent = 1.1f;
        m.Hydration.Max_Degree = 0.9;
        m.Has_Hygral = true;
        Hygral_Record& hy = m.Hygral;
        hy.Water_Cement_Ratio = 0.5;
        hy.Cement_Content = 350;
        hy.Air_Content = 2;
        hy.H_Limit = 1.05;
        hy.Fixed_Temperature = 20;
        hy.Diffusion_D0 = 1e-4;
        hy.Use_Computed_Doh = true;
        hy.Consumption_Factor = 0.25;
        Make_Grid(2, 1, 200, "Young concrete");
        for (int e = 1; e <= 2; ++e) {
            project.Elements[e].Init_Maturity = static_cast<float>(age);
            project.Elements[e].Init_Moisture_Potential = 0.95f;
        }
    };
    auto degree = [](double age) { return age > 0 ? 0.9 * std::exp(-std::pow(14 / age, 1.1)) : 0.0; };
    for (double age : {0.0, 20.0, 200.0}) {
        young(age);
        run.Num_Equations = project.Num_Nodes;
        Set_Matrix_Structure(project);
        Dimension_Run_Arrays(project);
        Initialise_Computation(project, 1);
        EXPECT_NEAR(Thermal(1, 1).Hydration_Degree_Old, degree(age), 1e-6) << age;
        EXPECT_NEAR(Thermal(2, 4).Hydration_Degree, degree(age), 1e-6) << age;
    }
    for (double age : {20.0, 200.0}) {
        young(age);
        One_Period(2, 1, 1, 2);
        ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
        const Material_Record& m = database.Materials[1];
        auto water = [&](double a, double h) { return Water_Content(m, a, 20, h) + 350 * 0.25 * a; };
        double a = Thermal(1, 1).Hydration_Degree, h = run.Moisture[run.Node_Equation[1]];
        EXPECT_GT(a, degree(age));
        EXPECT_NEAR(water(a, h), water(degree(age), 0.95), 0.2) << age << " h old, potential " << h;
        for (int node = 1; node <= project.Num_Nodes; ++node)
            EXPECT_NEAR(run.Moisture[run.Node_Equation[node]], h, 1e-9) << node;
    }
}

// An element cast at 60 °C at 20 h against one of 20 °C whose shared nodes
// started at the later macro's 60 °C, each hydrating at a constant rate Hᵢ
// that warms it by 0.01 K/h: insulated, the old element holds its heat ∫ c T dV
// plus H₁ V t, so that it stands at 40 °C + 0.2 K at the birth; from then on the
// two hold the sum of their heats at birth, the new one's taken at its nodes as
// they stand, plus (H₁ + H₂) V (t − 20), the new one's heat counted from its
// birth only, and end at (40.2 c₁ + 50.1 c₂) / (c₁ + c₂) + 0.01 K/h (t − 20).
TEST_F(Initialisation_Test, AnElementBornHotOnAnOlderOneBringsItsHeatAndNoMore) {
    const double c1 = 2400, c2 = 1500, size = 0.2, volume = size * size, rise = 0.01;  // [kJ/m3K], [m], [K/h]
    for (auto [material, capacity] : {std::pair{"Old concrete", c1}, std::pair{"Young concrete", c2}}) {
        Material_Record& m = database.Materials[Add_Material(material, capacity, 2)];
        m.Hydration.Hydration_Model = "CONS";
        m.Hydration.Heat = static_cast<float>(capacity * rise);
    }
    Make_Grid(2, 1, size * 1000, "Old concrete");
    project.Num_Macros = 2;
    project.Elements[2].Macro_No = 2;
    project.Elements[2].Material = "Young concrete";
    project.Elements[2].Init_Temperature = 60;
    project.Elements[2].Present_From = 20;
    One_Period(80, 80, 1, 80);
    auto heat = [&](bool both) {  // [kJ per metre]: the mean of the corners is exact on a rectangle
        double sum = 0;
        for (int e = 1; e <= (both ? 2 : 1); ++e) {
            double mean = 0;
            for (int k = 1; k <= 4; ++k) mean += Temperature_Of(project.Elements[e].Corner[k]) / 4;
            sum += (e == 1 ? c1 : c2) * mean * volume;
        }
        return sum;
    };
    std::vector<std::pair<int, double>> seen;  // step, heat at its start
    Subscription steps = Subscribe<Run_Step>([&](const Run_Step& s) { seen.emplace_back(s.Step, heat(s.Step > 20)); });
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    ASSERT_EQ(seen.size(), 80u);
    const double before = c1 * 40 * volume;  // two corners at 20 and two at 60
    const double at_birth = seen[20].second;
    for (auto [s, h] : seen) {
        double t = s - 1;  // the step's start [h]
        double expected = s > 20 ? at_birth + (c1 + c2) * rise * volume * (t - 20) : before + c1 * rise * volume * t;
        EXPECT_NEAR(h, expected, 1e-10 * before) << "step " << s;
    }
    // The shared side stands at the old element's 40.2 °C, the other at 60 °C.
    EXPECT_NEAR(at_birth, before + c1 * rise * volume * 20 + c2 * (60 + 40.2) / 2 * volume, 1e-3 * c2 * volume);
    double mean = (40.2 * c1 + 50.1 * c2) / (c1 + c2) + rise * 60;
    for (int node = 1; node <= project.Num_Nodes; ++node) EXPECT_NEAR(Temperature_Of(node), mean, 2e-3) << node;
    for (int k = 1; k <= 4; ++k) {  // without an Arrhenius law the age is the time since the cast
        EXPECT_DOUBLE_EQ(Thermal(1, k).Maturity_Old, 80);
        EXPECT_DOUBLE_EQ(Thermal(2, k).Maturity_Old, 60);
    }
}

}  // namespace
