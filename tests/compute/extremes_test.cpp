#include <gtest/gtest.h>

#include "compute/extremes.h"
#include "compute_fixture.h"
#include "mechanics/point_record.h"

namespace {

class Extremes_Test : public Compute_Test {
protected:
    void SetUp() override {
        Compute_Test::SetUp();
        Add_Material("Concrete");
        Make_Grid(1, 1, 1000, "Concrete");
        run.Num_Equations = 4;
        run.Node_Equation = Numbered({1, 2, 3, 4});
        run.Temperatures.Reset(4);
        run.Moisture = Filled(4, 0.5);
        run.Thermal_States.Reset(1);
        run.Element_States.Reset(1);
        Make_Point_Records(project);
        for (auto& p : run.Thermal_States[1].Point) {
            p.Moisture_Content = 130;
            p.Tensile_Strength = 2;
        }
        for (int k = 0; k < Num_Quantity_Slots; ++k) {
            results.Diag_Min[k].Reset(4);
            results.Diag_Max[k].Reset(4);
        }
    }
    void Temperatures(std::initializer_list<double> t) {
        int i = 1;
        for (double v : t) run.Temperatures[i++] = v;
    }
    Point_Record Point(int k) { return Mech_Point(1, k); }
    Thermal_Point_State& Thermal(int k) { return run.Thermal_States[1].Point[static_cast<std::size_t>(k)]; }
};

TEST_F(Extremes_Test, FirstStepStartsEverySlotAfresh) {
    results.Extreme_Max[11] = 99;   // from another run
    results.Extreme_Min_Storage[30] = 7;
    Temperatures({20, 21, 22, 23});
    Update_Extremes(project, 1, 0, 1);
    EXPECT_EQ(results.Extreme_Min[1], 20);
    EXPECT_EQ(results.Extreme_Max[1], 23);
    EXPECT_EQ(results.Diag_Min[1][1], 20);
    EXPECT_EQ(results.Diag_Max[1][1], 23);
    // Humidity and moisture content are those of the stored state, as the other slots.
    EXPECT_EQ(results.Extreme_Min[4], 0.5);
    EXPECT_EQ(results.Extreme_Max[4], 0.5);
    EXPECT_EQ(results.Extreme_Min[5], 130);
    EXPECT_EQ(results.Extreme_Max[5], 130);
    EXPECT_EQ(results.Scale_Min[4], 0);
    EXPECT_EQ(results.Scale_Max[4], 1);
    EXPECT_EQ(results.Scale_Min[5], 0);
    EXPECT_EQ(results.Extreme_Min[9], 0);
    EXPECT_EQ(results.Extreme_Max[9], 2);
    EXPECT_EQ(results.Extreme_Max[11], 0);
    EXPECT_EQ(results.Extreme_Min_Storage[30], 1);
    EXPECT_EQ(results.Scale_Max[1], 23);
}

TEST_F(Extremes_Test, LaterStepsKeepTheStorageOfTheFirstOccurrence) {
    Temperatures({20, 21, 22, 23});
    Update_Extremes(project, 1, 0, 1);
    Temperatures({19, 21, 22, 23});
    Update_Extremes(project, 2, 1, 1);  // not stored: belongs to the last storage before it
    Temperatures({19, 21, 22, 25});
    Update_Extremes(project, 3, 2, 2);
    EXPECT_EQ(results.Extreme_Min[1], 19);
    EXPECT_EQ(results.Extreme_Min_Storage[1], 1);
    EXPECT_EQ(results.Extreme_Max[1], 25);
    EXPECT_EQ(results.Extreme_Max_Storage[1], 2);
    EXPECT_EQ(results.Diag_Min[1][2], 19);
    EXPECT_EQ(results.Diag_Max[1][3], 25);
}

TEST_F(Extremes_Test, SzzOverFtLeavesOutPointsWithoutStrength) {
    project.Mech_Included = true;
    project.Num_Extra_Nodes = 1;
    run.Num_Mech_Equations = 10;
    run.Mech_Dof_Map = Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    run.Displacements.Reset(10);
    run.Displacements[9] = 100;  // a joint's extra node is no FE node
    run.Displacements[3] = 3;
    run.Displacements[4] = -4;
    Point(1).Stress(0).Old[4] = 1;     // 0.5 of its strength
    Point(2).Stress(0).Old[4] = -3;    // compression: 0
    Thermal(3).Tensile_Strength = 0;     // no strength, no ratio
    Point(3).Stress(0).Old[4] = 5;
    Thermal(4).Tensile_Strength = -1;
    for (int k = 1; k <= 4; ++k) Point(k).Stress(0).Old[1] = 0.1 * k;  // Sxx
    Update_Extremes(project, 1, 0, 1);
    EXPECT_EQ(results.Extreme_Max[16], static_cast<double>(0.4f));  // in single precision, as the step files
    EXPECT_DOUBLE_EQ(results.Extreme_Max[19], 0.5);
    EXPECT_EQ(results.Extreme_Min[19], 0);
    EXPECT_EQ(results.Extreme_Max[15], 5);
    EXPECT_EQ(results.Extreme_Min[15], -3);
    EXPECT_EQ(results.Extreme_Max[20], 5);  // the displacement of node 2
    EXPECT_EQ(results.Extreme_Min[12], -4);
    EXPECT_EQ(results.Extreme_Max[11], 3);
    EXPECT_EQ(results.Extreme_Min[21], 0);  // no supports: nothing from before
}

TEST_F(Extremes_Test, AStationaryCoolingCapacityGetsARange) {
    Circuit_Record c;
    c.Num_Pipes = 1;
    c.Capacity = 4180;
    project.Circuits.Add(c);
    project.Num_Circuits = 1;
    run.Circuit_States.Reset(1);
    run.Circuit_States[1].Water_Temp_Old = Filled(3, 12.0f);
    project.Flow_Functions[1].Is_Constant = true;
    project.Flow_Functions[1].Constant = 2;
    Update_Extremes(project, 1, 0, 1);
    EXPECT_EQ(results.Extreme_Min[6], 12);
    EXPECT_EQ(results.Extreme_Max[7], 2);
    EXPECT_EQ(results.Extreme_Min[8], 0);
    EXPECT_DOUBLE_EQ(results.Extreme_Max[8], 0.1);
    run.Circuit_States[1].Water_Temp_Old[3] = 13.8f;  // outlet 1.8 K warmer
    Update_Extremes(project, 2, 1, 1);
    EXPECT_NEAR(results.Extreme_Max[8], 1.8 * 2 * 4180 / 3600, 1e-5);
    EXPECT_NEAR(results.Diag_Max[6][2], 13.8, 1e-6);
    EXPECT_EQ(results.Diag_Min[6][2], 12);
}

}  // namespace
