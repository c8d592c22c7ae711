// The small mechanical cases, saved and opened as a user's projects and run
// at the default limits: each runs to its end without an iteration question,
// every accepted step is in balance, and the answers are the closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "mechanics/point_record.h"
#include "base/change_events.h"
#include "base/scripted_host.h"
#include "cases/mech_cases.h"
#include "compute/point_values.h"
#include "compute/project_run.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/step_results.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/project_io.h"
#include "mechanical_case.h"
#include "support/test_folder.h"

namespace {

using namespace mech_cases;

/// Every Gauss point's committed total stress, element by element.
std::vector<Point_Vector> Point_Stresses() {
    std::vector<Point_Vector> stresses;
    for (int el = 1; el <= project.Num_Elements; ++el)
        for (int p = 1; p <= 4; ++p) stresses.push_back(Committed_Point(el, p).Stress(0).Old);
    return stresses;
}

double Largest_Stress(const std::vector<Point_Vector>& stresses) {
    double largest = 0;
    for (const Point_Vector& s : stresses)
        for (std::size_t c = 1; c <= 4; ++c) largest = std::max(largest, std::abs(s[c]));
    return largest;
}

/// The axial force of each element [N]: its mean Sxx over the section.
std::vector<double> Element_Forces() {
    std::vector<double> forces;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        double sxx = 0;
        for (int p = 1; p <= 4; ++p) sxx += Committed_Point(el, p).Stress(0).Old[1] / 4;
        forces.push_back(sxx * Bar_Height * project.Elements[el].Thickness);
    }
    return forces;
}

// A load taken off, and a pull let back: nothing is left at the end, though
// the forces of those last steps are nothing but rounding.
TEST_F(Mechanical_Case, A_Strip_Unloaded_Or_Let_Back_Ends_Free_Of_Stress) {
    struct Case {
        const char* Name;
        double Peak_Sxx;  // at 3 h [MPa]
    };
    for (Case c : {Case{"strip_load", Strip_Load}, Case{"strip_pull", Strip_E * Strip_Pull / Strip_Length}}) {
        SCOPED_TRACE(c.Name);
        std::vector<Point_Vector> at_peak, at_end;
        Run(c.Name, [&](double t) {
            if (t == 3) at_peak = Point_Stresses();
            at_end = Point_Stresses();
        });
        ASSERT_FALSE(at_peak.empty());
        for (const Point_Vector& s : at_peak) {
            EXPECT_NEAR(s[1], c.Peak_Sxx, 1e-3 * c.Peak_Sxx);
            EXPECT_NEAR(s[2], 0, 1e-3 * c.Peak_Sxx);
        }
        EXPECT_LE(Largest_Stress(at_end), 1e-3);
    }
}

// Warmed unevenly and held: self-equilibrated stresses that no later step changes.
TEST_F(Mechanical_Case, A_Block_Held_At_An_Uneven_Temperature_Keeps_Its_Stresses) {
    std::vector<Point_Vector> at_one;
    double change = 0;
    Run("block", [&](double t) {
        if (t == 1) at_one = Point_Stresses();
        if (t <= 1) return;
        std::vector<Point_Vector> now = Point_Stresses();
        for (std::size_t k = 0; k < now.size(); ++k)
            for (int c = 1; c <= 4; ++c) change = std::max(change, std::abs(now[k][c] - at_one[k][c]));
    });
    ASSERT_FALSE(at_one.empty());
    EXPECT_GT(Largest_Stress(at_one), 1);  // the field does stress the block
    EXPECT_LE(change, 1e-4);
}

// Pulled past its last crack width, the joint carries nothing, nor do its elements.
TEST_F(Mechanical_Case, A_Joint_Pulled_Past_Its_Last_Width_Carries_Nothing) {
    Run("joint", [](double) {});
    ASSERT_EQ(project.Num_Interfaces, 1);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_GT(run.Interface_States[1].Max_Opening[p], Joint_Width);
        EXPECT_EQ(run.Interface_States[1].Normal_Stress[p], 0);
    }
    EXPECT_LE(Largest_Stress(Point_Stresses()), 1e-3);
}

/// The softening bar's forces over a run: the most its thin element carries,
/// and the widest spread of its elements' forces against what balance allows.
struct Bar_Forces {
    double Peak = 0, Worst = 0;

    void Take() {
        std::vector<double> f = Element_Forces();
        Peak = std::max(Peak, std::abs(f[2]));
        auto [low, high] = std::minmax_element(f.begin(), f.end());
        // Within 1 %, or, where the force has all but gone, within what the
        // balance allows at the two ends of an element.
        const Mech_Iteration_Record& r = run.Mech_Iteration;
        double allowed = std::max(0.01 * std::abs(f[2]), 2 * settings.Convergence_Limits[4] * r.Step_Reference_Force);
        Worst = std::max(Worst, (*high - *low) / allowed);
    }
    void Expect_One_Force_Up_To_The_Strength() const {
        EXPECT_NEAR(Peak, Bar_Ft * Bar_Height * Bar_Thin, 0.03 * Bar_Ft * Bar_Height * Bar_Thin);
        EXPECT_LE(Worst, 1);
    }
};

// Past the peak and past the last width, on a softening branch and on one
// twice as steep, which snaps back: in series, every element carries the
// same force in every step, and only the thin one cracks.
TEST_F(Mechanical_Case, A_Softening_Bar_Keeps_Equal_Forces_Until_Its_Crack_Is_Open) {
    for (const char* name : {"bar", "bar_steep"}) {
        SCOPED_TRACE(name);
        Bar_Forces forces;
        Run(name, [&](double) { forces.Take(); });
        forces.Expect_One_Force_Up_To_The_Strength();
        double last_width = std::string(name) == "bar" ? 0.3 : 0.15;
        for (int el = 1; el <= 5; ++el) {
            double opening = Committed_Point(el, 1).Crack_Opening();
            if (el == 3) {
                EXPECT_GT(opening, last_width);
            }
            else EXPECT_EQ(opening, 0) << "element " << el;
        }
    }
}

// Where the iteration limit is too low for a cracking step, the step is taken
// again in parts, each in balance and committed before the next: the bar's
// elements still carry one force, and its thin element its strength.
TEST_F(Mechanical_Case, A_Step_That_Does_Not_Settle_Whole_Is_Taken_In_Parts) {
    iteration_limit = 4;
    Bar_Forces forces;
    int parted = 0;
    Run("bar", [&](double) {
        forces.Take();
        parted += run.Mech_Iteration.Step_Parts > 1;
    });
    EXPECT_GT(parted, 0);
    EXPECT_EQ(run.Mech_Iteration.Steps_In_Parts, parted);
    forces.Expect_One_Force_Up_To_The_Strength();
}

// Pulled by its bar, a tie cracks first where its concrete is evenly
// stressed, at many points alike: it runs to its end unasked, cracked, and
// the bar's end reactions along it balance in every step.
TEST_F(Mechanical_Case, A_Reinforced_Tie_Cracks_And_Its_End_Reactions_Balance) {
    double worst = 0, pull = 0;
    Run("tie", [&](double) {
        double sum = 0, largest = 0;
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s) {
            if (project.Mesh_Supports[s].Angle != 0) continue;  // the ones along the bar
            sum += run.Support_Values[s][0];
            largest = std::max(largest, std::abs(run.Support_Values[s][0]));
        }
        pull = largest;
        if (largest > 0) worst = std::max(worst, std::abs(sum) / largest);
    });
    EXPECT_GT(pull, 0);
    EXPECT_LE(worst, 1e-3);
    double widest = 0;
    for (int el = 1; el <= project.Num_Elements; ++el)
        for (int p = 1; p <= 4; ++p) widest = std::max(widest, Committed_Point(el, p).Crack_Opening());
    EXPECT_GT(widest, 0.03);  // past the first bend of its softening law
}

}  // namespace

namespace {

/// Ux at every element corner, as a result window shows it from the values read.
std::vector<float> Corner_Ux(const Project_State& p) {
    std::vector<float> ux;
    for (int e = 1; e <= p.Num_Elements; ++e)
        for (float v : Corner_Quantity_Values(p, 11, e)) ux.push_back(v);
    return ux;
}

// Saved before their runs, the cases hold none of what the run's numbering
// makes: the elements' equations, the nodes added for the joint and the bar,
// the bar elements and the supports on their ends. Opened again from their
// files, their results read as the run left them: the displacements at the
// corners are those the run's own records give, whether a window reads the
// whole step or only the elements it shows, and the bar is stressed.
TEST(Mechanical_Results, ACaseSavedBeforeItsRunOpensItsResultsAgain) {
    for (const char* name : {"bar", "joint", "tie"}) {
        SCOPED_TRACE(name);
        Scripted_Host host;
        Host_Scope scope{host};
        Test_Folder folder;
        std::filesystem::path file = Write_Case(name, folder.Path());
        Init_Program();
        ASSERT_TRUE(Load_Project(file));
        ASSERT_EQ(project.Num_Extra_Nodes, 0);
        ASSERT_EQ(project.Elements[1].Dof_Nodes[1], 0);
        ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
        const Project_State ran = project;
        const int bars = project.Num_Rebars;
        ASSERT_EQ(project.Num_Extra_Nodes > 0, std::string(name) != "bar");

        ASSERT_TRUE(Load_Project(file));
        project.Output_File = ran.Output_File;
        results.Result_Folder = folder.Path();
        Set_Result_File_Names(project);
        ASSERT_TRUE(Open_All_Result_Files(project));
        EXPECT_TRUE(Read_Results_Header(project, 1)) << Result_Set_Refusal();
        EXPECT_EQ(project.Num_Extra_Nodes, ran.Num_Extra_Nodes);
        EXPECT_EQ(project.Num_Rebars, bars);
        EXPECT_EQ(project.Rebars, ran.Rebars);
        for (int e = 1; e <= project.Num_Elements; ++e)
            EXPECT_EQ(project.Elements[e].Dof_Nodes, ran.Elements[e].Dof_Nodes) << "element " << e;
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s)
            EXPECT_EQ(project.Mesh_Supports[s].Dofs, ran.Mesh_Supports[s].Dofs) << "support " << s;

        const int last = results.Num_Storages;
        results.Result_Quantity = 11;
        Read_Step_Results(project, 9, last, 1);
        std::vector<float> whole = Corner_Ux(project);
        EXPECT_EQ(whole, Corner_Ux(ran));
        float largest = 0;
        for (float v : whole) largest = std::max(largest, std::abs(v));
        EXPECT_GT(largest, 0);
        // The joint's nodes are all corners; the tie's bar ends lie beyond its concrete.
        if (bars == 0) {
            EXPECT_EQ(largest, std::max(std::abs(results.Shown_Max), std::abs(results.Shown_Min)));
        }
        std::vector<int> shown(static_cast<std::size_t>(project.Num_Elements));
        for (int e = 1; e <= project.Num_Elements; ++e) shown[static_cast<std::size_t>(e - 1)] = e;
        results.Nodal_Values.Clear();
        Read_Element_Results(project, 9, last, 1, shown);
        EXPECT_EQ(Corner_Ux(project), whole);
        if (bars > 0) {
            run.Rebar_States.Clear();  // nothing of the run's own
            Read_Step_Results(project, 15, last, 1);
            double stressed = 0;
            for (int b = 1; b <= bars; ++b) stressed = std::max(stressed, std::abs(run.Rebar_States[b].Axial_Stress));
            EXPECT_GT(stressed, 0);  // the pulled bar is stressed
        }
        Abandon_Result_Files();

        // Once saved with them, opening the results again changes nothing.
        ASSERT_TRUE(Save_Project());
        ASSERT_TRUE(Open_All_Result_Files(project));
        EXPECT_TRUE(Read_Results_Header(project, 1)) << Result_Set_Refusal();
        EXPECT_TRUE(Project_Saved());
        Abandon_Result_Files();
    }
}

}  // namespace
