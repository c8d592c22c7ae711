#include <gtest/gtest.h>

#include <cmath>

#include "law_fixture.h"
#include "mechanics/creep_step.h"
#include "mechanics/principal_stress.h"

namespace {

constexpr double E = 30000;
const double Nu = 0.2f;  // as the single-precision function holds it
constexpr double Alpha = 1e-5;
constexpr double Warming = 20;

const Material_Record Elastic = Concrete("Linear Elastic", E, Nu);

Creep_Law Law_Of(Section section) {
    Creep_Law law;
    law.Material = &Elastic;
    law.Out_Of_Plane = section;
    return law;
}

Components Stress_Of(Section section, const Components& total_strain, double free_strain) {
    Creep_State next;
    Creep_Law_Update(Law_Of(section), Fresh_Creep_State(0), Mechanical_Strain_Increment(total_strain, free_strain),
                     next);
    return next.Stress[0];
}

// A prism warmed by ΔT: free it grows α·ΔT each way; restrained along x only
// (free across, σyy = σzz = 0) it takes σxx = −E·α·ΔT with lateral strains
// α·ΔT·(1 + ν); restrained in every direction the section has, σ = −E·α·ΔT / (1 − ν)
// in plane stress and −E·α·ΔT / (1 − 2ν) otherwise.
TEST(Elastic_Law, Warmed_Prism_Free_And_Restrained) {
    double free = Alpha * Warming;
    double lateral = free * (1 + Nu);
    double uniaxial = -E * free;
    struct Case {
        const char* name;
        Section section;
        Components strain;
        Components stress;
    } cases[] = {
        {"plane stress free", Section::Plane_Stress, Vector(free, free, 0, free), {}},
        {"plane strain free", Section::Plane_Strain, Vector(free, free, 0, free), {}},
        {"axisymmetric free", Section::Axisymmetric, Vector(free, free, 0, free), {}},
        {"plane stress along x", Section::Plane_Stress, Vector(0, lateral, 0, 0), Vector(uniaxial, 0, 0, 0)},
        {"plane strain along x", Section::Plane_Strain, Vector(0, lateral, 0, lateral), Vector(uniaxial, 0, 0, 0)},
        {"axisymmetric along x", Section::Axisymmetric, Vector(0, lateral, 0, lateral), Vector(uniaxial, 0, 0, 0)},
        {"plane stress all", Section::Plane_Stress, Vector(0, 0, 0, 0),
         Vector(uniaxial / (1 - Nu), uniaxial / (1 - Nu), 0, 0)},
        {"plane strain all", Section::Plane_Strain, Vector(0, 0, 0, 0),
         Vector(uniaxial / (1 - 2 * Nu), uniaxial / (1 - 2 * Nu), 0, uniaxial / (1 - 2 * Nu))},
        {"axisymmetric all", Section::Axisymmetric, Vector(0, 0, 0, 0),
         Vector(uniaxial / (1 - 2 * Nu), uniaxial / (1 - 2 * Nu), 0, uniaxial / (1 - 2 * Nu))},
    };
    for (const Case& c : cases) {
        Components s = Stress_Of(c.section, c.strain, free);
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(s[k], c.stress[k], 1e-9) << c.name << " component " << k;
    }
}

TEST(Elastic_Law, Adds_To_The_Old_Stress_With_The_Present_Modulus) {
    Creep_State old = Fresh_Creep_State(0), next;
    old.Stress[0] = Vector(1, 2, 3, 4);
    Packed_Matrix k = Creep_Law_Update(Law_Of(Section::Plane_Strain), old, Vector(0, 0, 1e-4, 0), next);
    // Shear modulus E / (2(1 + ν)) on the engineering shear strain.
    EXPECT_NEAR(next.Stress[0][3], 3 + E / (2 * (1 + Nu)) * 1e-4, 1e-12);
    EXPECT_EQ(next.Stress[0][1], 1);
    EXPECT_EQ(next.Stress[0][4], 4);
    EXPECT_EQ(old.Stress[0][3], 3);  // the old state is left as it was
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(k[i], Elastic_D(Section::Plane_Strain, E, Nu)[i], 1e-9);
}

TEST(Elastic_Law, Compliance_Inverts_The_Elastic_Matrix) {
    for (Section section : {Section::Plane_Stress, Section::Plane_Strain}) {
        Components sigma = Vector(3, -1, 2, section == Section::Plane_Stress ? 0 : 5);
        Components back = Packed_Times(Elastic_Shape(section, Nu), Packed_Times(Compliance_Shape(section, Nu), sigma));
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(back[k], sigma[k], 1e-12);
    }
}

TEST(Principal_Stress, Of_Plane_States) {
    struct Case {
        float sxx, syy, sxy, major, minor;
    } cases[] = {
        {3, -1, 0, 3, -1},
        {-1, 3, 0, 3, -1},
        {0, 0, 2, 2, -2},   // pure shear
        {4, 0, 2, 2 + std::sqrt(8.0f), 2 - std::sqrt(8.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Principal_Stress_Max(c.sxx, c.syy, c.sxy), c.major);
        EXPECT_FLOAT_EQ(Principal_Stress_Min(c.sxx, c.syy, c.sxy), c.minor);
    }
}

}  // namespace
