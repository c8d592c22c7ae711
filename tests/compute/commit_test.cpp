#include <gtest/gtest.h>

#include "compute/commit.h"
#include "field_fixture.h"
#include "model/numbered.h"

namespace {

class Commit : public Field_Test {
protected:
    /// Mechanical data whose strengths grow with the maturity: ft = M / 10, fc = M [MPa].
    static Material_Record& Hardening(const std::string& model) {
        Material_Record& m = Add_Material(2400, 2);
        m.Has_Mechanical = true;
        m.Mechanical_Model = model;
        m.Tensile_Strength = Rising_With_Maturity(100, 10);
        m.Compressive_Strength = Rising_With_Maturity(100, 100);
        return m;
    }
    static Point_Record Point(int e, int k) { return Mech_Point(e, k); }
    static Thermal_Point_State& Thermal(int e, int k) { return run.Thermal_States[e].Point[static_cast<std::size_t>(k)]; }
};

TEST_F(Commit, StrengthsFollowTheCommittedMaturity) {
    Hardening("Linear Elastic");
    Material_Record& burger = Hardening("Burger Model");
    burger.Has_Maturity = burger.Has_C_Method = true;
    Add_Material(2400, 2);  // no mechanical data
    Grid(3, 1, 300, 100);
    run.Element_States[1].Strength_Factor = -1;   // no factor
    project.Elements[1].Present_From = 100;       // not yet cast: its strengths still follow
    run.Element_States[2].Material_No = 2;
    run.Element_States[2].Strength_Factor = 0.5;
    run.Element_States[3].Material_No = 3;
    Prepare(20);
    project.Mech_Included = true;  // a heat-only run has no strains to commit
    for (int e = 1; e <= 3; ++e)
        for (int k = 1; k <= 4; ++k) {
            Thermal_Point_State& p = Thermal(e, k);
            p.Maturity = 40;
            p.C_Maturity = 60;
            p.Tensile_Strength_Saved = 2.5;
            p.Tensile_Strength = p.Compressive_Strength = 99;
        }
    Point(2, 3).Kelvin()->Now[2] = 7e-5;
    run.Mid_Time = 0.5;
    Commit_Time_Step(project, 1);

    EXPECT_DOUBLE_EQ(Thermal(1, 2).Tensile_Strength, 4.0);
    EXPECT_DOUBLE_EQ(Thermal(1, 2).Compressive_Strength, 40.0);
    EXPECT_EQ(Thermal(1, 2).Maturity_Old, 40);
    // The stress update's tensile strength; the compressive one from C-maturity times the factor.
    EXPECT_EQ(Thermal(2, 3).Tensile_Strength, 2.5);
    EXPECT_DOUBLE_EQ(Thermal(2, 3).Compressive_Strength, 60 * 0.5);
    EXPECT_EQ(Point(2, 3).Kelvin()->Old[2], 7e-5);
    EXPECT_EQ(Thermal(3, 4).Tensile_Strength, 0);
    EXPECT_EQ(Thermal(3, 4).Compressive_Strength, 0);
    EXPECT_EQ(Thermal(3, 4).Maturity_Old, 40);
}

TEST_F(Commit, MechanicalHistoryMovesOnlyInAMechanicalRun) {
    for (bool mechanics : {false, true}) {
        Clean();
        Add_Material(2400, 2);
        Grid(1, 1, 100, 100);
        Prepare(20);
        project.Mech_Included = mechanics;
        run.Num_Mech_Equations = 2;
        run.Displacements.Reset(2), run.Displacements_Old.Reset(2);
        run.Displacements[2] = 0.1;
        project.Num_Interfaces = 1;
        project.Interfaces[1].Active = true;
        run.Interface_States.Reset(1);
        Interface_State& joint = run.Interface_States[1];
        joint.Max_Opening[2] = 0.01, joint.Plastic_Slip[1] = 0.02, joint.Max_Shear_Displacement[2] = 0.03;
        joint.Normal_Jump[1] = 0.04, joint.Shear_Jump[2] = 0.05;
        project.Num_Rebars = 1;
        project.Rebars.Reset(1);
        project.Rebars[1].Active = true;
        run.Rebar_States.Reset(1);
        Rebar_State& bar = run.Rebar_States[1];
        bar.Plastic_Strain = 1e-3;
        bar.Segment[2].Plastic_Slip = 0.2, bar.Segment[1].Max_Slip = 0.3;
        run.Moisture[1] = 0.7;
        Commit_Time_Step(project, 1);

        double moved = mechanics ? 1 : 0;
        SCOPED_TRACE(mechanics ? "with mechanics" : "without mechanics");
        EXPECT_EQ(run.Moisture_Old[1], 0.7);
        EXPECT_EQ(run.Displacements_Old[2], 0.1 * moved);
        EXPECT_EQ(joint.Max_Opening_Old[2], 0.01 * moved);
        EXPECT_EQ(joint.Plastic_Slip_Old[1], 0.02 * moved);
        EXPECT_EQ(joint.Max_Shear_Displacement_Old[2], 0.03 * moved);
        EXPECT_EQ(joint.Normal_Jump_Old[1], 0.04 * moved);
        EXPECT_EQ(joint.Shear_Jump_Old[2], 0.05 * moved);
        EXPECT_EQ(bar.Plastic_Strain_Old, 1e-3 * moved);
        EXPECT_EQ(bar.Segment[2].Plastic_Slip_Old, 0.2 * moved);
        EXPECT_EQ(bar.Segment[1].Max_Slip_Old, 0.3 * moved);
    }
}

}  // namespace
