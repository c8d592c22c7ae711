// The wall poured on an old slab, run without mechanics, against the answers
// of an independent solver: temperatures at four nodes and the maturity at
// Gauss point 1 of an element, at every storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/parallel.h"
#include "base/scripted_host.h"
#include "base/sequential_file.h"
#include "base/text_file.h"
#include "compute/project_run.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/run_checks.h"
#include "compute/run_driver.h"
#include "compute/step_results.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "shell/project_io.h"
#include "support/file_bytes.h"
#include "support/solver_switch.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct Known_Answer {
    std::vector<std::string> Columns;
    std::vector<std::vector<double>> Rows;
};

Known_Answer Read_Csv(const fs::path& file) {
    Known_Answer answer;
    std::vector<std::string> lines = Read_Text_Lines(file);
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        return cells;
    };
    answer.Columns = split(lines.at(0));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::vector<double> row;
        for (const std::string& cell : split(lines[i])) row.push_back(std::stod(cell));
        answer.Rows.push_back(row);
    }
    return answer;
}

/// The case project and its database copied into the folder, the program
/// started afresh and the project opened; false when it could not be.
bool Open_Case_Copy(const Test_Folder& folder) {
    for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"})
        fs::copy_file(Test_Data(name), folder / name);
    Init_Program();
    return Load_Project(folder / "wall_on_slab.QIM");
}

TEST(Wall_On_Slab, TemperaturesAndMaturitiesMatchTheKnownAnswer) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder)) << testing::PrintToString(host.Texts());
    project.Mech_Included = false;
    project.Output_File = "CASE.RES";
    project.Num_Variants = 0;
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());

    Known_Answer expected = Read_Csv(Test_Data("wall_on_slab_expected.csv"));
    std::string temperatures = Read_File_Bytes(folder / "CASE.REA");
    std::string maturities = Read_File_Bytes(folder / "CASE.REC");
    std::size_t nodes = static_cast<std::size_t>(project.Num_Nodes);
    std::size_t elements = static_cast<std::size_t>(project.Num_Elements);
    ASSERT_EQ(temperatures.size(), expected.Rows.size() * 4 * nodes);
    ASSERT_EQ(results.Num_Storages, static_cast<int>(expected.Rows.size()));

    std::vector<double> worst(expected.Columns.size(), 0.0);
    for (std::size_t n = 0; n < expected.Rows.size(); ++n) {
        const std::vector<double>& row = expected.Rows[n];
        EXPECT_NEAR(results.Storage_Times[static_cast<int>(n) + 1], row[0], 1e-9);
        for (std::size_t c = 1; c < expected.Columns.size(); ++c) {
            const std::string& column = expected.Columns[c];
            double value, tolerance;
            if (column.rfind("T_node_", 0) == 0) {
                std::size_t node = std::stoul(column.substr(7));
                value = Single_At(temperatures, (n * nodes + node - 1) * 4);
                tolerance = 0.01;
            } else if (column.rfind("maturity_element_", 0) == 0) {
                std::size_t element = std::stoul(column.substr(17));
                value = Single_At(maturities, (n * elements + element - 1) * 16);  // Gauss point 1
                tolerance = 0.1;
            } else {
                continue;  // stresses need the mechanical analysis
            }
            worst[c] = std::max(worst[c], std::abs(value - row[c]));
            EXPECT_NEAR(value, row[c], tolerance) << column << " at " << row[0] << " h";
        }
    }
    std::string summary;
    for (std::size_t c = 1; c < expected.Columns.size(); ++c)
        if (worst[c] > 0) summary += expected.Columns[c] + " " + std::to_string(worst[c]) + "  ";
    std::printf("largest deviations: %s\n", summary.c_str());
}

/// Every result file of a run of the wall with its mechanics, by name.
std::vector<std::pair<std::string, std::string>> Result_Files_With_Threads(int threads) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    EXPECT_TRUE(Open_Case_Copy(folder));
    EXPECT_TRUE(project.Mech_Included);
    project.Output_File = "CASE.RES";
    Set_Parallel_Threads(threads);
    int code = Run_Project_Computation(folder.Path());
    Set_Parallel_Threads(0);
    EXPECT_EQ(code, 0) << testing::PrintToString(host.Texts());
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().stem() == "CASE") files.emplace_back(entry.path().filename().string(), Read_File_Bytes(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Wall_On_Slab, ResultFilesAreTheSameOnOneAndOnFourThreads) {
    auto one = Result_Files_With_Threads(1);
    auto four = Result_Files_With_Threads(4);
    ASSERT_GE(one.size(), 10u);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].first, four[i].first);
        EXPECT_TRUE(one[i].second == four[i].second) << one[i].first << " differs";
    }
}

// The steps whose kept factors their tangents serve assemble only their
// diagonals, and a step's first pass makes the forces of its carried iterate:
// the run is the one that assembles every matrix whole and evaluates that
// iterate in a pass of its own, bit for bit. Only factors of the sparse
// solver are kept for a matrix off by a part.
TEST(Wall_On_Slab, StepShortcutsGiveTheResultsOfThePlainPasses) {
    Solver_Switch_Scope sparse(0);
    auto shortcut = Result_Files_With_Threads(4);
    EXPECT_GT(run.Mech_Iteration.Diagonal_Steps, run.Mech_Iteration.Steps / 4);
    EXPECT_LT(run.Mech_Iteration.Diagonal_Steps, run.Mech_Iteration.Steps);
    ASSERT_GE(shortcut.size(), 10u);
    for (bool Iteration_Shortcuts::*off : {&Iteration_Shortcuts::Diagonal_Steps,
                                           &Iteration_Shortcuts::Carried_In_First_Pass}) {
        iteration_shortcuts.*off = false;
        auto plain = Result_Files_With_Threads(4);
        iteration_shortcuts = Iteration_Shortcuts{};
        if (off == &Iteration_Shortcuts::Diagonal_Steps) {
            EXPECT_EQ(run.Mech_Iteration.Diagonal_Steps, 0);
        }
        ASSERT_EQ(shortcut.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_TRUE(shortcut[i].second == plain[i].second) << plain[i].first << " differs";
    }
}

}  // namespace

namespace {

TEST(Wall_On_Slab, TheCommittedUnitsOfEveryChainAddUpToItsStress) {
    Result_Files_With_Threads(4);
    int chains = 0;
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Material_Record& m = database.Materials[run.Element_States[el].Material_No];
        if (m.Mechanical_Model.Of() != Mechanical_Kind::Maxwell_Chain) continue;
        for (int p = 1; p <= 4; ++p) {
            Const_Point_Record g = Committed_Point(el, p);
            for (int k = 1; k <= 4; ++k) {
                double sum = 0, size = 0;
                for (int u = 1; u <= m.Maxwell.Num_Units; ++u) {
                    sum += g.Stress(u).Old[k];
                    size += std::abs(g.Stress(u).Old[k]);
                }
                ASSERT_NEAR(sum, g.Stress(0).Old[k], 1e-12 * size + 1e-15) << "element " << el << ", point " << p;
            }
        }
        chains += 1;
    }
    EXPECT_GT(chains, 10);
}

}  // namespace

namespace {

struct Impossible_Case {
    const char* Name;
    std::function<void()> Spoil;
    const char* Message;
};

Material_Record& Case_Material(const std::string& name) {
    for (int m = 1; m <= database.Num_Materials; ++m)
        if (database.Materials[m].Name == name) return database.Materials[m];
    throw std::logic_error("no material " + name);
}

TEST(Wall_On_Slab, ImpossibleValuesAreRefusedBeforeTheRunNamingTheirItemAndField) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder)) << testing::PrintToString(host.Texts());
    project.Output_File = "CASE.RES";
    const Project_State kept = project;
    const Material_Database kept_database = database;
    auto old = [] () -> Material_Record& { return Case_Material("Old concrete"); };
    const Impossible_Case cases[] = {
        {"capacity -32769", [&] { old().Capacity.Value = -32769; },
         "Material \"Old concrete\" cannot be computed: the heat capacity is not above 0."},
        {"capacity -1", [&] { old().Capacity.Value = -1; },
         "Material \"Old concrete\" cannot be computed: the heat capacity is not above 0."},
        {"capacity 0", [&] { old().Capacity.Value = 0; },
         "Material \"Old concrete\" cannot be computed: the heat capacity is not above 0."},
        {"conductivity -32769", [&] { old().Conductivity = -32769; },
         "Material \"Old concrete\" cannot be computed: the conductivity is not above 0."},
        {"conductivity 0", [&] { old().Conductivity = 0; },
         "Material \"Old concrete\" cannot be computed: the conductivity is not above 0."},
        {"E-modulus 0", [&] { old().E_Modulus.Y_Values[1] = 0; },
         "Material \"Old concrete\" cannot be computed: the E-modulus is not above 0."},
        {"E-modulus -1", [&] { old().E_Modulus.Y_Values[1] = -1; },
         "Material \"Old concrete\" cannot be computed: the E-modulus is not above 0."},
        {"convection -3e38", [] { project.Borders[1].Thermal_Periods[1].Convection = -3e38; }, "Border 1, period 1: the convection coefficient must be 0 or more."},
        {"convection 1e308", [] { project.Borders[1].Thermal_Periods[1].Convection = 1e308; }, "Border 1, period 1: the convection coefficient must be 0 or more."},
        {"emissivity -0.5", [] { project.Borders[1].Thermal_Periods[1].Es = -0.5; }, "Border 1, period 1: an emissivity must lie between 0 and 1."},
        {"thickness -5 mm", [] { project.Macros[1].Thickness = -5; }, "Macro 1: the thickness must be 0 or more."},
        {"maturity -1e30", [] { project.Macros[1].Init_Maturity = -1e30f; }, "Macro 1: the initial maturity must be 0 or more."},
        {"support until before from", [] {
             Support_Record& s = project.Num_Line_Supports > 0 ? project.Line_Supports[1] : project.Point_Supports[1];
             s.Present_Until = s.Present_From - 1;
         }, "Point support 1: \"Until\" (-1 h) lies before \"From\" (0 h)."},
        {"end time -1 h", [] { project.End_Time = -1; }, "The computations end at -1 h, not after they start at 0 h."},
        {"end time past the periods", [] { project.End_Time = 200; },
         "The computations end at 200 h, after period 2 ends at 168 h."},
        {"a first period from before the start", [] { project.Periods[1].From = -5; },
         "Period 1 must start at 0 h, where the computations start."},
        {"a first period from after the start", [] { project.Periods[1].From = 10; },
         "Period 1 must start at 0 h, where the computations start."},
        {"load factor 1e308", [] {
             Load_Record l;
             l.Factor = 1e308;
             project.Point_Loads.Add(l);
             project.Num_Point_Loads = project.Point_Loads.Count();
         },
         "Point load 1: the load, its factor, level and angle must lie within 1E20."},
        {"node at 1e308", [] { project.Nodes[7].Y = 1e308; }, "Node 7 lies beyond 1000 km of the origin."},
        {"design node at -1e308", [] { project.Design_Node_X[2] = -1e308; },
         "Design node 2 lies beyond 1000 km of the origin."},
        {"border on no side", [] { project.Mesh_Borders[1].Node_2 = project.Mesh_Borders[1].Node_1 + 40; }, "Mesh border 1 (nodes 85 and 125) is no side of an element. Make the mesh again."},
    };
    for (const Impossible_Case& c : cases) {
        project = kept;
        database = kept_database;
        c.Spoil();
        host.Clear();
        EXPECT_EQ(Run_Project_Computation(folder.Path()), 1) << c.Name;
        EXPECT_EQ(host.Texts(), std::vector<std::string>{c.Message}) << c.Name;
        EXPECT_FALSE(fs::exists(folder / "CASE.RES")) << c.Name;
    }
}

}  // namespace

namespace {

// Each number of the case database in turn set to a value no physics allows:
// the reader refuses it, or the run refuses to start, naming the material.
TEST(Wall_On_Slab, NoImpossibleDatabaseValueRunsSilently) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder));
    ASSERT_TRUE(project.Mech_Included);
    const std::vector<std::string> lines = Read_Text_Lines(Test_Data("wall_on_slab.txt"));
    std::vector<std::string> silent;
    for (std::size_t l = 1; l < lines.size(); ++l) {  // the header's counts are the reader's
        const std::string& line = lines[l];
        for (std::size_t at = 0; at < line.size();) {
            std::size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            std::string token = line.substr(at, end - at);
            double value = 0;
            // Q/R of 0 or less is the database's way to say that maturity is real time.
            bool meaningful = line == "4000";
            if (!meaningful && !token.empty() && Parse_File_Number(token, value)) {
                std::vector<std::string> spoiled = lines;
                spoiled[l] = line.substr(0, at) + "-32769" + line.substr(end);
                try {
                    Database_Contents read = Read_Database_Lines(spoiled);
                    database.Num_Materials = read.Num_Materials;
                    database.Materials = std::move(read.Materials);
                    host.Clear();
                    if (Check_Run_Can_Start(project))
                        silent.push_back("line " + std::to_string(l + 1) + " \"" + line + "\", value " + token);
                    else if (host.Texts().size() != 1 || host.Texts()[0].find("Material \"") != 0)
                        silent.push_back("line " + std::to_string(l + 1) + ": " + testing::PrintToString(host.Texts()));
                } catch (const std::exception&) {
                    // The reader refused the line.
                }
            }
            at = end + 1;
        }
    }
    EXPECT_TRUE(silent.empty()) << testing::PrintToString(silent);
}

}  // namespace

namespace {

/// The item of the project that holds a number, for the message of a sweep.
std::string Item_Holding(const void* at) {
    std::string found;
    auto in = [&](const std::string& name, const auto& object) {
        auto from = reinterpret_cast<const char*>(&object);
        auto p = reinterpret_cast<const char*>(at);
        if (found.empty() && p >= from && p < from + sizeof(object))
            found = name + ", byte " + std::to_string(p - from);
    };
    auto list = [&](const std::string& name, const auto& items, int count) {
        for (int i = 1; i <= count; ++i) in(name + " " + std::to_string(i), items[i]);
    };
    auto borders = [&](const std::string& name, const List<Border_Record>& items, int count) {
        list(name, items, count);
        for (int i = 1; i <= count; ++i) {
            list(name + " " + std::to_string(i) + ", period", items[i].Thermal_Periods, items[i].Num_Thermal_Periods);
            list(name + " " + std::to_string(i) + ", moisture period", items[i].Hygral_Periods,
                 items[i].Num_Hygral_Periods);
        }
    };
    borders("Border", project.Borders, project.Num_Borders);
    borders("Mesh border", project.Mesh_Borders, project.Num_Mesh_Borders);
    list("Macro", project.Macros, project.Num_Macros);
    list("Element", project.Elements, project.Num_Elements);
    list("Node", project.Nodes, project.Num_Nodes);
    list("Period", project.Periods, project.Num_Periods);
    list("Point support", project.Point_Supports, project.Num_Point_Supports);
    list("Line support", project.Line_Supports, project.Num_Line_Supports);
    list("Mesh support", project.Mesh_Supports, project.Num_Mesh_Supports);
    list("Point load", project.Point_Loads, project.Num_Point_Loads);
    list("Line load", project.Line_Loads, project.Num_Line_Loads);
    list("Circuit", project.Circuits, project.Num_Circuits);
    list("Bar", project.Design_Rebars, project.Num_Design_Rebars);
    list("Mesh bar", project.Rebars, project.Num_Rebars);
    list("Interface", project.Interfaces, project.Num_Interfaces);
    list("Design node x", project.Design_Node_X, project.Num_Design_Nodes);
    list("Design node y", project.Design_Node_Y, project.Num_Design_Nodes);
    static const char* const kinds[Num_Function_Kinds] = {"Temperature", "Radiation", "Flow",           "Displacement",
                                                          "Spring",      "Moisture",  "Water pressure", "Load"};
    for (int k = 0; k < Num_Function_Kinds; ++k) {
        auto kind = static_cast<Function_Kind>(k);
        for (int f = 1; f <= project.Num_Functions(kind); ++f) {
            const Time_Function& fn = project.Functions(kind)[f];
            std::string name = std::string(kinds[k]) + " function " + std::to_string(f);
            in(name, fn);
            list(name + ", amplitude", fn.Amplitude, fn.Num_Sines);
            list(name + ", frequency", fn.Frequency, fn.Num_Sines);
            list(name + ", phase", fn.Phase, fn.Num_Sines);
            list(name + ", time", fn.Times, fn.Num_Points);
            list(name + ", value", fn.Values, fn.Num_Points);
        }
    }
    for (int c = 1; c <= project.Num_Circuits; ++c)
        list("Circuit " + std::to_string(c) + ", distance", project.Circuits[c].Distances,
             project.Circuits[c].Num_Pipes + 1);
    in("Out of plane", project.Out_Of_Plane);
    in("End time", project.End_Time);
    return found.empty() ? "elsewhere" : found;
}

// Each stored number of the case project in turn set beyond any physical
// size, both ways: the run refuses to start with one message. The numbers
// that name items or choices are the reader's to check, so only the
// measured ones are spoiled.
TEST(Wall_On_Slab, NoImpossibleProjectValueRunsSilently) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder));
    ASSERT_TRUE(project.Mech_Included);
    // The case holds no load: one of each kind, on the first design nodes.
    for (List<Load_Record>* loads : {&project.Point_Loads, &project.Line_Loads}) {
        Load_Record l;
        l.Node_1 = 1;
        l.Node_2 = 2;
        loads->Add(l);
    }
    project.Num_Point_Loads = project.Point_Loads.Count();
    project.Num_Line_Loads = project.Line_Loads.Count();
    const std::vector<std::variant<int*, float*, double*>> numbers = Project_Numbers(project);
    // The run never reads these: the angle's cosine and sine are made anew from the angle.
    std::vector<const void*> unread;
    for (Load_Record* l : {&project.Point_Loads[1], &project.Line_Loads[1]})
        unread.insert(unread.end(), {&l->Spare, &l->Cos_Angle, &l->Sin_Angle});
    std::vector<std::string> silent;
    int spoiled = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (double impossible : {1e30, -1e30}) {
            auto spoil = [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_floating_point_v<T>) {
                    if (std::find(unread.begin(), unread.end(), field) != unread.end()) return;
                    const T kept = *field;
                    *field = static_cast<T>(impossible);
                    host.Clear();
                    spoiled += 1;
                    bool started = Check_Run_Can_Start(project);
                    *field = kept;
                    if (started || host.Texts().size() != 1)
                        silent.push_back(Item_Holding(field) + " (" + testing::PrintToString(kept) +
                                         ") at " + testing::PrintToString(impossible) + ": " +
                                         testing::PrintToString(host.Texts()));
                }
            };
            std::visit(spoil, numbers[i]);
        }
    }
    EXPECT_GT(spoiled, 1000);
    std::string listing;
    for (const std::string& s : silent) listing += "\n  " + s;
    EXPECT_TRUE(silent.empty()) << silent.size() << " run silently:" << listing;
    host.Clear();
    EXPECT_TRUE(Check_Run_Can_Start(project)) << testing::PrintToString(host.Texts());
}

}  // namespace

namespace {

/// The reactions of the last storage of the set as the result windows read them.
std::vector<float> Last_Reactions() {
    Read_Step_Results(project, 11, results.Num_Storages, 1);
    return {results.Nodal_Values.begin(), results.Nodal_Values.end()};
}

// The case file holds no mesh supports: the run lays them from the design's
// supports, and its results must open again from the file, not saved after
// the run, while a change of the supports since the run still refuses them.
// The upper part of the wall cast three days after the rest, all of it
// carrying its weight from its casting: at every storage the stored reactions
// add up to ρ·g·V of the concrete present, 2400 kg/m³ in the case's database.
TEST(Wall_On_Slab, ALayerCastDaysLaterAddsItsWeightToTheStoredReactionsFromItsCasting) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder));
    ASSERT_TRUE(project.Mech_Included);
    const double cast = 72;
    int later = 0;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        Element_Record& element = project.Elements[e];
        element.Dead_Weight_Time = 0;
        bool upper = true;
        for (int k = 1; k <= 4; ++k) upper = upper && project.Nodes[element.Corner[k]].Y >= 1400;
        if (upper) element.Present_From = static_cast<float>(cast), ++later;
    }
    ASSERT_GT(later, 0);
    project.Output_File = "RUN.RES";
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());

    // [kN]: an element takes part in a step whose middle is past its casting.
    auto weight = [&](double t) {
        double w = 0;
        for (int e = 1; e <= project.Num_Elements; ++e) {
            const Element_Record& element = project.Elements[e];
            if (!(element.Present_From < t)) continue;
            double area = 0;
            for (int k = 1; k <= 4; ++k) {
                const Node_Record& a = project.Nodes[element.Corner[k]];
                const Node_Record& b = project.Nodes[element.Corner[k % 4 + 1]];
                area += (a.X * b.Y - b.X * a.Y) / 2;
            }
            w += area * element.Thickness * 2400 * 9.81e-9 / 1000;
        }
        return w;
    };
    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1)) << Result_Set_Refusal();
    int before = 0, after = 0;
    for (int n = 2; n <= results.Num_Storages; ++n) {
        double t = results.Storage_Times[n];
        Read_Step_Results(project, 11, n, 1);
        double upward = 0;
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s)
            upward += results.Nodal_Values[s] * std::sin(project.Mesh_Supports[s].Angle * std::numbers::pi / 180);
        EXPECT_NEAR(upward, weight(t), 1e-3 * weight(t)) << "at " << t << " h";
        (t <= cast ? before : after) += 1;
    }
    EXPECT_GT(before, 1);
    EXPECT_GT(after, 1);
    EXPECT_GT(weight(results.Storage_Times[results.Num_Storages]), weight(cast) * 1.2);
    Abandon_Result_Files();
}

TEST(Wall_On_Slab, ResultsOfAProjectSavedBeforeItsRunOpenAgainUntilItsSupportsChange) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    ASSERT_TRUE(Open_Case_Copy(folder));
    ASSERT_TRUE(project.Mech_Included);
    ASSERT_EQ(project.Num_Mesh_Supports, 0);
    project.Output_File = "RUN.RES";
    ASSERT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
    const List<Support_Record> laid = project.Mesh_Supports;
    ASSERT_GT(laid.Count(), 0);
    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1)) << Result_Set_Refusal();
    const std::vector<float> reactions = Last_Reactions();
    ASSERT_EQ(static_cast<int>(reactions.size()), laid.Count());
    Abandon_Result_Files();

    ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM"));
    ASSERT_EQ(project.Num_Mesh_Supports, 0);
    project.Output_File = "RUN.RES";
    results.Result_Folder = folder.Path();
    Set_Result_File_Names(project);
    host.Clear();
    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1)) << Result_Set_Refusal();
    ASSERT_EQ(project.Num_Mesh_Supports, laid.Count());
    for (int i = 1; i <= laid.Count(); ++i) {
        EXPECT_EQ(project.Mesh_Supports[i].X, laid[i].X) << "support " << i;
        EXPECT_EQ(project.Mesh_Supports[i].Y, laid[i].Y) << "support " << i;
    }
    EXPECT_EQ(Last_Reactions(), reactions);
    EXPECT_TRUE(host.Texts().empty()) << testing::PrintToString(host.Texts());
    Abandon_Result_Files();

    // One support fewer since the run, saved and opened again.
    if (project.Num_Line_Supports > 0) --project.Num_Line_Supports;
    else --project.Num_Point_Supports;
    ASSERT_TRUE(Save_Project());
    ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM"));
    ASSERT_EQ(project.Output_File, "RUN.RES");
    results.Result_Folder = folder.Path();
    Set_Result_File_Names(project);
    ASSERT_TRUE(Open_All_Result_Files(project));
    EXPECT_FALSE(Read_Results_Header(project, 1));
    EXPECT_EQ(Result_Set_Refusal().find("Results (RUN.RES) do not fit this project: RUN.REK holds " +
                                        std::to_string(laid.Count()) + " values per storage"),
              0u)
        << Result_Set_Refusal();
    Abandon_Result_Files();
}

}  // namespace
