#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "support/test_folder.h"

#include "compute/result_quantities.h"
#include "model/database.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "results/cooling_data.h"
#include "results/engine/mesh_fixture.h"
#include "results/evolution.h"
#include "results/evolution_import.h"
#include "results/line_cut.h"
#include "results/result_exports.h"
#include "results/selection_criteria.h"

namespace {

/// Four squares of 100 mm in a row, 0 to 400 by 0 to 100; a temperature of
/// x / 10 at every node; the view one picture unit per mm.
void Row_Of_Squares() {
    Make_Mesh({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {0, 100}, {100, 100}, {200, 100}, {300, 100}, {400, 100}},
              {{1, 2, 7, 6}, {2, 3, 8, 7}, {3, 4, 9, 8}, {4, 5, 10, 9}});
    results = Results_State{};
    results.Storage_Times = List<double>(1);
    results.Actual_Storage = 1;
    results.Nodal_Values = List<float>(10);
    for (int n = 1; n <= 10; ++n) results.Nodal_Values[n] = static_cast<float>(project.Nodes[n].X / 10);
    results.Corner_Values = List<Corner_Block>(4);
    results.Corner_Ft = List<Corner_Block>(4);
    view = View_State{};
    view.View_Scale_X = view.View_Scale_Y = 1;
    view.View_Height_Pixels = 100;
    settings.SI_Units = true;
}

void Cut(double x1, double y1, double x2, double y2) {
    results.Cut_X = {0, x1, x2};
    results.Cut_Y = {0, 100 - y1, 100 - y2};  // picture units count down
    Determine_Intersections();
}

/// An evolution draw made by hand: sets of one curve over the storage times.
void Curves(const std::vector<double>& times, const std::vector<std::vector<double>>& sets) {
    results = Results_State{};
    results.Num_Storages = static_cast<int>(times.size());
    results.Storage_Times = List<double>(results.Num_Storages);
    for (int s = 1; s <= results.Num_Storages; ++s) results.Storage_Times[s] = times[static_cast<std::size_t>(s - 1)];
    History_Plot& h = results.History;
    h.Quantity = 1;
    h.Num_Variants = h.Sets = static_cast<int>(sets.size());
    h.Curves = 1;
    h.Storages = results.Num_Storages;
    h.Values.assign(h.Index(h.Sets, 1, h.Storages) + 1, 0.0);
    h.Ft = h.Values;
    database.Materials = List<Material_Record>(h.Sets);
    project.Variant_Materials = List<int>(h.Sets);
    project.Num_Variants = h.Sets;
    for (int m = 1; m <= h.Sets; ++m) {
        database.Materials[m].Name = "Mix " + std::to_string(m);
        project.Variant_Materials[m] = m;
        for (int s = 1; s <= h.Storages; ++s)
            h.Values[h.Index(m, 1, s)] = sets[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(s - 1)];
    }
}

}  // namespace

TEST(Line_Cut, PiecesAreTheElementsCrossedFromSideToSide) {
    Row_Of_Squares();
    results.Result_Quantity = 1;
    Cut(50, 50, 350, 50);
    EXPECT_DOUBLE_EQ(results.Linecut_Length, 300);
    ASSERT_EQ(results.Num_Linecut_Pieces, 2);  // the first and last elements hold the cut's ends
    const Linecut_Piece& p = results.Linecut_Pieces[1];
    // The right side (2 to 3) comes before the left (4 to 1).
    EXPECT_DOUBLE_EQ(p.X[1], 200);
    EXPECT_DOUBLE_EQ(p.X[2], 100);
    EXPECT_DOUBLE_EQ(p.Y[1], 50);
    EXPECT_NEAR(p.Position[1], 0.5, 1e-12);
    EXPECT_NEAR(p.Position[2], 1.0 / 6, 1e-12);
    EXPECT_NEAR(p.Value[1], 20, 1e-6);
    EXPECT_NEAR(p.Value[2], 10, 1e-6);
    EXPECT_NEAR(results.Linecut_Pieces[2].Value[1], 30, 1e-6);

    Cut(50, 50, 300, 50);  // ends on a side: that crossing does not count
    EXPECT_EQ(results.Num_Linecut_Pieces, 1);

    Cut(20, 20, 20, 20);  // pressed and released at one point
    EXPECT_EQ(results.Num_Linecut_Pieces, 0);
    EXPECT_DOUBLE_EQ(results.Linecut_Length, 0);

    project.Elements[2].Present_From = 48;  // not there at the shown time
    Cut(50, 50, 350, 50);
    EXPECT_EQ(results.Num_Linecut_Pieces, 1);
}

TEST(Line_Cut, StressesCarryTheStrengthAndReactionsGiveNoPiece) {
    Row_Of_Squares();
    for (int e = 1; e <= 4; ++e)
        for (int k = 1; k <= 4; ++k) {
            results.Corner_Values[e](4, k) = k <= 2 ? 1.0f : -1.0f;  // Szz: tension at the bottom corners
            results.Corner_Ft[e](1, k) = 2.0f;
        }
    results.Result_Quantity = 15;
    Cut(50, 50, 350, 50);
    ASSERT_EQ(results.Num_Linecut_Pieces, 2);
    EXPECT_NEAR(results.Linecut_Pieces[1].Value[1], 0, 1e-6);  // halfway up the right side
    EXPECT_NEAR(results.Linecut_Ft_Pieces[1].Value[1], 2, 1e-6);

    results.Result_Quantity = 19;  // a compressive corner gives 0, a tensile one Szz / ft
    Cut(50, 25, 350, 25);
    EXPECT_NEAR(results.Linecut_Pieces[1].Value[1], 0.75 * 0.5 + 0.25 * 0, 1e-6);

    results.Result_Quantity = 21;
    Cut(50, 50, 350, 50);
    EXPECT_EQ(results.Num_Linecut_Pieces, 0);
    EXPECT_STREQ(Quantity_Row(21)->Cut_Graph.Title.SI, "");

    // The ends of the value axis in the title's format, unless that shows them alike or further
    // than a hundredth of the span from their values, as crack widths would read.
    const Graph_Title& title = Quantity_Row(20)->Cut_Graph;
    EXPECT_EQ(Range_Texts(title, 10.3, 12.57), (std::pair<std::string, std::string>{"12.57", "10.30"}));
    EXPECT_EQ(Range_Texts(title, 0.0031, 0.0049), (std::pair<std::string, std::string>{"0.0049", "0.0031"}));
    EXPECT_EQ(Range_Texts(Quantity_Row(22)->Cut_Graph, 0.00203, 0.00941),
              (std::pair<std::string, std::string>{"0.0094", "0.0020"}));
    EXPECT_EQ(Range_Texts(title, 2, 2).first, Range_Texts(title, 2, 2).second);  // equal ends stay equal
    // Ends the format cannot hold or tell apart read in exponent form.
    EXPECT_EQ(Range_Texts(title, 0, 1e-9), (std::pair<std::string, std::string>{"1.00e-09", "0"}));
    EXPECT_EQ(Range_Texts(title, -1e308, 1e308), (std::pair<std::string, std::string>{"1.00e+308", "-1.00e+308"}));
    // Reactions that are nought but for rounding: "0.000" over "-0.000" would read as one number.
    EXPECT_EQ(Range_Texts(title, -4.1e-12, 3.2e-12), (std::pair<std::string, std::string>{"3.20e-12", "-4.10e-12"}));
}

TEST(Line_Cut, TheDataFileRunsEachPieceTowardsIncreasingX) {
    Row_Of_Squares();
    results.Result_Quantity = 1;
    Cut(50, 50, 350, 50);
    std::vector<std::string> lines = Linecut_Data_Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Variable is Temperature [oC]");
    EXPECT_EQ(lines[1], "Piece   X-start   Y-start   X-end  Y-end    V-start    V-end");
    EXPECT_EQ(lines[2], "  1      100.0       50.0      200.0       50.0     10.000     20.000");
    EXPECT_EQ(lines[2].size(), 69u);
    settings.SI_Units = false;
    EXPECT_EQ(Linecut_Data_Lines()[0], "Variable is Temperature [oF]");
    results.Result_Quantity = 13;
    EXPECT_EQ(Linecut_Data_Lines()[0], "Variable is Major principle stresses [ksi]");
    settings.SI_Units = true;
}

TEST(Evolution_Import, AFileIsCheckedWholeBeforeAnythingIsAdded) {
    Row_Of_Squares();
    project.Num_Mesh_Supports = 2;
    struct Case {
        const char* Text;
        bool Supports;
        int Error_Line;
        std::size_t Entries;
    };
    for (Case c : {Case{"2\n1 1\n2 7\n", true, 3, 0},
                   {"2\r\n1 1\r\n2 2\r\n", true, 0, 2},
                   {"2\n1 1\n", true, 2, 0},          // an entry missing
                   {"1.5\n1 1\n", true, 1, 0},        // a count with a fraction
                   {"-1\n", false, 1, 0},
                   {"40000\n", false, 1, 0},
                   {"0\n", false, 0, 0},
                   {"3, 1 1000 25.5, 2 150 50\n3 x 7\n", false, 2, 0},
                   {"1\n1 50.5 50\n", false, 0, 1},
                   {"1\n1 50,5 50\n", false, 2, 0}}) {  // a decimal comma
        Import_Outcome read = Read_Evolution_File(c.Text, c.Supports);
        EXPECT_EQ(read.Error_Line, c.Error_Line) << c.Text;
        EXPECT_EQ(read.Entries.size(), c.Entries) << c.Text;
    }
    EXPECT_EQ(Import_Error_Message(3), "Error in file, line 3");

    // From a file: as its text; one far larger than any list of entries fails
    // at line 1 before it is read, as does a folder.
    Test_Folder folder;
    std::filesystem::path small = folder.Write("points.txt", "1\n1 50.5 50\n");
    EXPECT_EQ(Read_Evolution_File_At(small, false).Entries.size(), 1u);
    std::filesystem::path huge = folder.Write("huge.txt", "1\n1 50.5 50\n");
    std::filesystem::resize_file(huge, std::uintmax_t{17} << 20);
    for (const std::filesystem::path& bad : {huge, folder.Path()}) {
        Import_Outcome read = Read_Evolution_File_At(bad, false);
        EXPECT_EQ(read.Error_Line, 1) << bad;
        EXPECT_TRUE(read.Entries.empty()) << bad;
    }
}

TEST(Evolution_Import, PointsOutsideThePresentElementsAreNamedByTheirLines) {
    Row_Of_Squares();
    Import_Outcome read = Read_Evolution_File("3\n1\n150\n50\n2\n99999\n99999\n3 350 50\n", false);
    ASSERT_EQ(read.Error_Line, 0);
    std::vector<int> not_added = Add_Imported_Points(read.Entries);
    ASSERT_EQ(results.Num_History_Points, 2);
    EXPECT_EQ(results.History_Points[1].Element, 2);
    EXPECT_EQ(results.History_Points[2].Element, 4);
    EXPECT_EQ(Not_Added_Message(not_added), "Not added, no element at the shown time: line 5");
    EXPECT_EQ(Not_Added_Message({4, 7}), "Not added, no element at the shown time: lines 4, 7");
    EXPECT_EQ(Not_Added_Message({}), "");
}

TEST(Selection_Criteria, TimesAtALevelAndValuesAtATime) {
    Curves({0, 10, 20}, {{0, 5, 15}, {0, 2, 4}});
    std::vector<Mix_Result> at_level = Times_At_Level(10);
    ASSERT_EQ(at_level.size(), 1u);  // the second mix never reaches 10
    EXPECT_EQ(at_level[0].Name, "Mix 1");
    EXPECT_DOUBLE_EQ(at_level[0].Value, 15);
    EXPECT_DOUBLE_EQ(Times_At_Level(-1).at(1).Value, 0);  // at or below the first value: the first time

    std::vector<Mix_Result> at_time = Values_At_Time(5);
    ASSERT_EQ(at_time.size(), 2u);
    EXPECT_DOUBLE_EQ(at_time[0].Value, 2.5);
    EXPECT_DOUBLE_EQ(at_time[1].Value, 1);
    EXPECT_TRUE(Values_At_Time(25).empty());
    auto rows = Sorted_Grid_Rows(at_time);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Mix 2", "1"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Mix 1", "2.5"}));

    Curves({0, 0, 10}, {{3, 4, 6}});  // two storages at one time
    EXPECT_DOUBLE_EQ(Values_At_Time(0).at(0).Value, 3);

    results.History.Curves = 0;  // no point picked
    EXPECT_TRUE(Times_At_Level(1).empty());
    EXPECT_TRUE(Values_At_Time(5).empty());
}

TEST(Selection_Criteria, TheFileListsTheResultsInTheOrderOfTheSets) {
    Curves({0, 10, 20}, {{0, 5, 15}, {0, 12, 14}});
    project.Project_File = "wall.QIM";
    for (int i = 1; i <= 4; ++i) project.Project_Description[i] = "line " + std::to_string(i);
    std::vector<std::string> lines = Mix_File_Lines(10, Times_At_Level(10));
    std::vector<std::string> expected{"wall.QIM", "line 1", "line 2", "line 3", "line 4", " 10 ", " 2 ",
                                      "Mix 1",    " 15 ",   "Mix 2",  " 8.33333333333333 "};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Print_Number(-2.5), "-2.5 ");
    EXPECT_EQ(Shortest_Number_Text(1e-5), "1E-05");
    EXPECT_EQ(Shortest_Number_Text(12.30), "12.3");
    // Whatever a value is, it is written.
    EXPECT_EQ(Print_Number(std::numeric_limits<double>::infinity()), " INF ");
    EXPECT_EQ(Print_Number(-std::numeric_limits<double>::infinity()), "-INF ");
    EXPECT_EQ(Print_Number(std::numeric_limits<double>::quiet_NaN()), " NAN ");
    EXPECT_EQ(Print_Number(-1.7976931348623157e308), "-1.79769313486232E+308 ");
    EXPECT_EQ(Print_Number(4.9e-324), " 4.94065645841247E-324 ");
}

TEST(Evolution_Recording, LinesCarryTheDrawnQuantityInItsShownUnits) {
    Curves({1.5, 24}, {{20, 12.3456}});
    std::vector<std::string> lines = Recording_Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Time [hours]  Temperature [oC]");
    EXPECT_EQ(lines[1], "Point 1");
    EXPECT_EQ(lines[2], std::string("      1.500000") + std::string(14, ' ') + "  2.0000e+01");
    EXPECT_EQ(lines[3].substr(28), "  1.2346e+01");

    settings.SI_Units = false;
    EXPECT_EQ(Recording_Lines()[0], "Time [hours]  Temperature [oF]");
    settings.SI_Units = true;

    Curves({0, 10}, {{1, 2}, {3, 4}});  // two sets: each block starts with its material
    lines = Recording_Lines();
    EXPECT_EQ(lines[1], "Mix 1");
    EXPECT_EQ(lines[5], "Mix 2");
    results.History.Num_Variants = 0;
    EXPECT_EQ(Recording_Lines().size(), 1u);

    EXPECT_EQ(Collection_Name("/w/run.TxT"), "/w/run");
    EXPECT_EQ(Record_File_Name("/w/run", 2), "/w/run2.txt");
}

TEST(Cooling_Data, EveryRecordIsWrittenHoweverMany) {
    project = Project_State{};
    project.Num_Circuits = 1;
    project.Circuits = List<Circuit_Record>(1);
    project.Circuits[1].Num_Pipes = 1;
    run.Circuit_States = List<Circuit_State>(1);
    for (int k = 1; k <= 40000; ++k) {
        Circuit_Output o;
        o.Time = k * 0.25;
        o.Section_Temperature = Numbered({10.5f, 11.25f, 12.0f});
        o.Cooling_Capacity = 1.5f;
        run.Circuit_States[1].Outputs.Add(o);
    }
    std::vector<std::string> lines = Circuit_Result_Lines(1);
    ASSERT_EQ(lines.size(), 1u + 3 * (2 + 40000) + 2 + 40000);
    EXPECT_EQ(lines[0], "Seleceted circuit : 1");
    EXPECT_EQ(lines[1], "Water temperature in pipe section: 1");
    EXPECT_EQ(lines[2], "  Hours    oC");
    EXPECT_EQ(lines[3], "       0.2" + std::string(4, ' ') + "   10.50");
    EXPECT_EQ(lines.back(), "  10000.00" + std::string(4, ' ') + "   1.500");
    EXPECT_TRUE(Circuit_Result_Lines(0).empty());
    EXPECT_TRUE(Circuit_Result_Lines(2).empty());
}

namespace {

File_Dialog_Result Choice(const std::filesystem::path& path) { return {true, path, 2}; }

}  // namespace

TEST(Result_Exports, RecordingsAreNumberedAndAskBeforeReplacingOne) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    Curves({0, 10}, {{20, 30}});
    host.File_Choices.push_back(Choice(folder / "run.TXT"));
    Record_Evolution();
    EXPECT_EQ(results.Record_Name, (folder / "run").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "run1.txt"));
    EXPECT_EQ(host.Texts().back(), "File " + (folder / "run1.txt").string() + " is stored ");

    Record_Evolution();  // the second asks no name
    EXPECT_EQ(host.File_Requests.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "run2.txt"));

    // After a reset the counter starts again: run1.txt is not replaced without a question.
    results.Record_Counter = 0;
    host.Answers.push_back(Msg_Answer::No);
    Record_Evolution();
    EXPECT_EQ(host.Texts().back(), "File is not saved.");
    EXPECT_EQ(results.Record_Counter, 0);
    EXPECT_EQ(Read_Text_Lines(folder / "run1.txt").size(), Recording_Lines().size());

    host.Clear();
    results.Record_Name.clear();
    host.File_Choices.push_back({});  // cancelled
    Record_Evolution();
    EXPECT_EQ(host.Texts().back(), "File is not saved.");
    EXPECT_TRUE(results.Record_Name.empty());
}

TEST(Result_Exports, AFailedWriteKeepsTheOlderFileAndSaysSo) {
    Scripted_Host host;
    Host_Scope scope(host);
    Test_Folder folder;
    Row_Of_Squares();
    results.Result_Quantity = 1;
    Cut(50, 50, 350, 50);
    host.File_Choices.push_back(Choice(folder / "cut.txt"));
    Store_Linecut_Data();
    EXPECT_EQ(Read_Text_Lines(folder / "cut.txt"), Linecut_Data_Lines());

    std::filesystem::create_directory(folder / "locked");
    folder.Write("locked/cut.txt", "old");
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    host.File_Choices.push_back(Choice(folder / "locked" / "cut.txt"));
    Store_Linecut_Data();
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
    if (::geteuid() != 0) {  // root writes into any folder
        EXPECT_EQ(host.Texts().back(), "File is not saved.");
        EXPECT_EQ(Read_File_Bytes(folder / "locked" / "cut.txt"), "old");
    }

    // A folder in the way cannot be written over, whoever runs the test.
    folder.Write("taken.txt/inside", "kept");
    host.File_Choices.push_back(Choice(folder / "taken.txt"));
    Store_Linecut_Data();
    EXPECT_EQ(host.Texts().back(), "File is not saved.");
    EXPECT_EQ(Read_File_Bytes(folder / "taken.txt" / "inside"), "kept");

    host.Clear();
    project.Num_Circuits = 0;
    host.File_Choices.push_back(Choice(folder / "cool.txt"));
    Store_Circuit_Results(1);  // no such circuit: nothing written
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error occured writing file  " + (folder / "cool.txt").string()});
    EXPECT_FALSE(std::filesystem::exists(folder / "cool.txt"));
}
