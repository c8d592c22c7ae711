// The views against a run of the engine: one element of the concrete.

#include "base/number_text.h"
#include "compute/field_fixture.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/property_function.h"
#include "viewer_fixture.h"

namespace {

class Viewer_Run : public Field_Test {
protected:
    /// One element of a material of a database, alone in the run.
    void One_Element(const Material_Record& m) {
        database.Materials.Add(m);
        database.Num_Materials = 1;
        Grid(1, 1, 500, 500);
        run.Element_States[1].Strength_Factor = 1;
    }
    /// Steps as a run takes them: heat, the Gauss points' values, the commit.
    void Run_To(double end, double dt) {
        while (time < end - 1e-9) {
            Begin_Step(dt);
            Solve_Heat(project, Heat_Side(), step, dt, time);
            Interpolate_To_Gauss_Points(project);
            Commit_Time_Step(project, time);
        }
    }
};

TEST_F(Viewer_Run, AdiabaticViewEndsWhereASealedInsulatedElementEnds) {
    for (const auto& db : {Shared_Case(), Default_Database()}) {
        const Material_Record& concrete = db[1].Hydration.Hydration_Model == "NO H" ? db[2] : db[1];
        ASSERT_EQ(concrete.Hydration.Hydration_Model, "DANI");
        Clean();
        One_Element(concrete);
        Prepare(20);
        Run_To(168, 0.25);
        Viewer_Inputs inputs;
        Material_View v = Thermal_View(concrete, 3, inputs);
        ASSERT_EQ(v.Shown, Shown_Picture::Curve);
        EXPECT_GT(v.Plot.Y.back(), 40) << concrete.Name;
        for (int node = 1; node <= 4; ++node) EXPECT_NEAR(v.Plot.Y.back(), T(node), 0.1) << concrete.Name;
    }
}

TEST_F(Viewer_Run, StrengthAndStiffnessViewsAreWhatARunAtTwentyDegreesReports) {
    for (const auto& db : {Shared_Case(), Default_Database()}) {
        Material_Record concrete = db[1].Hydration.Hydration_Model == "NO H" ? db[2] : db[1];
        // Kept at 20 °C: insulated and without heat of its own.
        concrete.Hydration.Hydration_Model = "NO H";
        Clean();
        One_Element(concrete);
        Prepare(20);
        Viewer_Inputs inputs;
        Viewer_Tabs e, ft, fc;
        e.Elastic = 0;
        ft.Mechanical = fc.Mechanical = 4;
        ft.Strength = 0;
        fc.Strength = 1;
        Material_View stiffness = Strength_View(concrete, e, inputs);
        Material_View tensile = Strength_View(concrete, ft, inputs);
        Material_View compressive = Strength_View(concrete, fc, inputs);
        for (double day : {1, 3, 7, 28}) {
            Run_To(24 * day, 1);
            const Thermal_Point_State& g = run.Thermal_States[1].Point[1];
            ASSERT_NEAR(T(1), 20, 1e-12);
            EXPECT_NEAR(Curve_At(stiffness.Plot, 24 * day), Function_Value(concrete.E_Modulus, 20, Property_Maturity_End(concrete, g)), 1e-3)
                << day;
            EXPECT_NEAR(Curve_At(tensile.Plot, 24 * day), g.Tensile_Strength, 1e-4) << day;
            if (compressive.Shown == Shown_Picture::Curve)
                EXPECT_NEAR(Curve_At(compressive.Plot, 24 * day), g.Compressive_Strength, 1e-4) << day;
            else
                EXPECT_NE(compressive.Lines[0].Part1.find(Number_Text(g.Compressive_Strength, 2)), std::string::npos);
        }
    }
}

}  // namespace
