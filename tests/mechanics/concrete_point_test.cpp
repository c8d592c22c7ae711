#include <gtest/gtest.h>

#include "law_fixture.h"
#include "mechanics/concrete_point.h"

namespace {

// A point held at its strain while warming: transient creep adds the strain
// (a·|ΔT| + b·|Δh|)·C·σ_old, which the elastic law turns back into −E·f·σ_old,
// since D·C is the identity. The strain it adds is kept with the inelastic strain.
TEST(Concrete_Point, Transient_Creep_Relaxes_A_Held_Stress) {
    const double e = 30000, nu = 0.2f, a = 2e-7, b = 1e-5;
    const Material_Record elastic = Concrete("Linear Elastic", e, nu);
    for (Section section : {Section::Plane_Stress, Section::Axisymmetric}) {
        Creep_Law law;
        law.Material = &elastic;
        law.Out_Of_Plane = section;
        Point_State old{Fresh_Creep_State(0), {}, {}, {}, 0};
        old.Creep.Stress[0] = {0, -6, 0, 2, section == Section::Plane_Stress ? 0.0 : -1, 0};
        old.Inelastic_Strain = {0, 1e-5, 0, 0, 0, 0};
        Point_Step step;
        step.Free_Strain_Increment = 1e-4;
        step.Strain_Increment = {0, 1e-4, 1e-4, 0, 1e-4, 0};  // free to take the dilatation
        step.Transient_A = a;
        step.Transient_B = b;
        step.Temperature_Change = 5;
        step.Moisture_Change = -0.02;
        Point_Update r;
        Concrete_Point_Update(law, nullptr, old, step, r);
        double f = a * 5 + b * 0.02;
        Components creep = Packed_Times(Compliance_Shape(section, nu), old.Creep.Stress[0]);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(r.State.Creep.Stress[0][k], old.Creep.Stress[0][k] * (1 - e * f), 1e-12) << k;
            EXPECT_NEAR(r.State.Inelastic_Strain[k], old.Inelastic_Strain[k] + f * creep[k], 1e-18) << k;
            EXPECT_NEAR(r.State.Strain[k], 0, 1e-18) << k;  // mechanical strain: the dilatation is taken off
        }
        EXPECT_EQ(r.Softening_Factor[1], 1);
        for (int i = 1; i <= 10; ++i) EXPECT_NEAR(r.Tangent[i], Elastic_D(section, e, nu)[i], 1e-9);
    }
}

}  // namespace
