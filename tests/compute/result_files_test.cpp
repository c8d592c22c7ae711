#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include <sys/stat.h>

#include "base/text_file.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/run_driver.h"
#include "compute/step_results.h"
#include "compute_fixture.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

class Result_Files_Test : public Compute_Test {
protected:
    void SetUp() override {
        Compute_Test::SetUp();
        Add_Material("Concrete");
        Make_Grid(2, 1, 1000, "Concrete");
        Cool_Top(2, 1, 10);
    }
};

TEST_F(Compute_Test, ResultNamesSetsChannelsAndFileNumbers) {
    EXPECT_EQ(Result_Set_Name("run.res", 1, 1), "RUN.RES");
    EXPECT_EQ(Result_Set_Name("run.res", 3, 3), "RUN3.RES");
    EXPECT_EQ(Result_Set_Name("test.dat", 1, 1), "TEST.DAT.RES");
    EXPECT_THROW(Result_Set_Name("Run", 1, 1), Result_Name_Error);
    EXPECT_EQ(Channel_File_Name("RUN.RES", 2), "RUN.REA");
    EXPECT_EQ(Channel_File_Name("RUN.RES", 8), "RUN.REH");
    EXPECT_EQ(Channel_File_Name("RUN.RES", 13), "RUN.REL");
    EXPECT_EQ(Channel_File_Name("RUN.RES", 15), "RUN.REO");
    EXPECT_EQ(Channel_File_Name("RUN.RES", 16), "RUN.REP");
    EXPECT_EQ(Channel_File_Name("TEST.DAT.RES", 12), "TEST.DAT.COO");

    project.Num_Variants = 3;
    Set_Result_File_Names(project);
    EXPECT_EQ(results.Result_File_Names[2], "RUN2.RES");
    EXPECT_EQ(results.Result_Files[1][1].File_No, 11);
    EXPECT_EQ(results.Result_Files[3][1].File_No, 43);
    EXPECT_EQ(results.Result_Files[3][16].File_No, 58);
}

TEST_F(Compute_Test, TheChosenResultNameKeepsNoFolderAndTheSetsGoToTheChosenOne) {
    settings.Work_Dir = "work";
    project.Output_File.clear();
    host.File_Choices = {File_Dialog_Result{true, folder / "Wall.res", 2}};
    results.Result_Folder = "stale";
    EXPECT_TRUE(Select_Result_File(project));
    EXPECT_EQ(project.Output_File, "Wall.res");
    EXPECT_EQ(results.Result_File_Names[1], "WALL.RES");
    EXPECT_EQ(Result_Path("WALL.RES"), folder / "WALL.RES");
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"A path and a filename must be given for your output !"});
    EXPECT_EQ(host.File_Requests[0].Title, "Store data");

    host.Clear();
    host.File_Choices = {File_Dialog_Result{true, "abc", 1}};
    EXPECT_FALSE(Select_Result_File(project));
    EXPECT_EQ(host.File_Requests[0].Title, "TAVO I/O");
    EXPECT_EQ(host.File_Requests[0].File_Name, "Wall.res");
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error in filename, try an other name"});
    EXPECT_EQ(project.Output_File, "");
}

TEST_F(Compute_Test, TheResultDialogOpensBesideTheSavedProjectNotInAnotherProjectsFolder) {
    Test_Folder other;  // the work directory an earlier project left
    settings.Work_Dir = other.Path().string();
    struct Case {
        std::string project_file;
        fs::path folder;
    };
    for (const Case& c : {Case{"", other.Path()}, Case{(folder / "pour.QIM").string(), folder.Path()},
                          Case{(other.Path() / "pour.QIM").string(), other.Path()}}) {
        host.Clear();
        project.Project_File = c.project_file;
        project.Output_File = "wall";
        host.File_Choices = {File_Dialog_Result{true, c.folder / "wall.res", 2}};
        EXPECT_TRUE(Select_Result_File(project));
        ASSERT_EQ(host.File_Requests.size(), 1u);
        EXPECT_TRUE(fs::equivalent(host.File_Requests[0].Initial_Dir, c.folder)) << c.project_file;
    }
}

TEST_F(Compute_Test, ResultsGoToTheChosenFolderAndThoseThereAreReplacedOnlyOnYes) {
    Test_Folder work;
    settings.Work_Dir = work.Path().string();
    { std::ofstream(folder / "WALL.RES") << "kept"; }
    for (Msg_Answer answer : {Msg_Answer::No, Msg_Answer::Yes}) {
        host.Clear();
        project.Output_File = "Wall.res";
        host.File_Choices = {File_Dialog_Result{true, folder / "wall.res", 2}};
        host.Answers = {answer};
        EXPECT_EQ(Select_Result_File(project), answer == Msg_Answer::Yes);
        ASSERT_FALSE(host.Texts().empty());
        EXPECT_EQ(host.Texts()[0], (folder / "WALL.RES").string() + " already exists. Replace the results it holds ?");
        EXPECT_EQ(project.Output_File, answer == Msg_Answer::Yes ? "wall.res" : "");
    }
    EXPECT_EQ(Result_Path("WALL.RES"), folder / "WALL.RES");
    // The dialog asked for the very file itself: no second question.
    host.Clear();
    host.File_Choices = {File_Dialog_Result{true, folder / "WALL.RES", 2}};
    EXPECT_TRUE(Select_Result_File(project));
    EXPECT_TRUE(host.Texts().empty());
}

TEST_F(Result_Files_Test, DefaultRunWritesTheThermalSetByteForByte) {
    ASSERT_EQ(Run_Computation(project), Run_End::Completed) << testing::PrintToString(host.Texts());
    for (const char* name : {"RUN.RES", "RUN.REA", "RUN.REB", "RUN.REC", "RUN.RED", "RUN.REE", "RUN.REF", "RUN.REH",
                             "RUN.REP"})
        EXPECT_TRUE(fs::exists(Result(name))) << name;
    for (const char* name : {"RUN.REI", "RUN.REJ", "RUN.REK", "RUN.REL", "RUN.REM", "RUN.REO", "RUN.COO"})
        EXPECT_FALSE(fs::exists(Result(name))) << name;

    const int nodes = 6, elements = 2, steps = 288, storages = 73;
    EXPECT_EQ(fs::file_size(Result("RUN.RES")), 1448u + 8u * (steps + storages));
    EXPECT_EQ(fs::file_size(Result("RUN.REA")), 4u * nodes * storages);
    EXPECT_EQ(fs::file_size(Result("RUN.REC")), 16u * elements * storages);

    std::string h = Read_File_Bytes(Result("RUN.RES"));
    ASSERT_EQ(Long_At(h, 0), steps);
    EXPECT_EQ(Double_At(h, 4), 0.25);
    EXPECT_EQ(Double_At(h, 4 + 8 * 287), 72.0);
    std::size_t ns_at = 4 + 8 * steps;
    ASSERT_EQ(Long_At(h, ns_at), storages);
    EXPECT_EQ(Double_At(h, ns_at + 4), 0.0);
    EXPECT_EQ(Double_At(h, ns_at + 4 + 8 * 72), 72.0);
    auto block = [&](int k) { return ns_at + 4 + 8 * storages + 36 * static_cast<std::size_t>(k - 1); };
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(Double_At(h, block(k)), results.Extreme_Min[k]) << k;
        EXPECT_EQ(Double_At(h, block(k) + 8), results.Extreme_Max[k]) << k;
        EXPECT_EQ(Double_At(h, block(k) + 16), results.Scale_Min[k]) << k;
        EXPECT_EQ(Double_At(h, block(k) + 24), results.Scale_Max[k]) << k;
        EXPECT_EQ(Integer_At(h, block(k) + 32), results.Extreme_Min_Storage[k]) << k;
        EXPECT_EQ(Integer_At(h, block(k) + 34), results.Extreme_Max_Storage[k]) << k;
    }
    // The top cools towards 10 °C to the last storage; the moisture potential stays 1, its scale spans 0 to 1.
    EXPECT_GT(Double_At(h, block(1)), 10.0);
    EXPECT_LT(Double_At(h, block(1)), 20.0);
    EXPECT_EQ(Integer_At(h, block(1) + 32), storages);
    EXPECT_EQ(Double_At(h, block(4)), 1.0);
    EXPECT_EQ(Double_At(h, block(4) + 8), 1.0);
    EXPECT_EQ(Double_At(h, block(4) + 16), 0.0);
    EXPECT_EQ(Double_At(h, block(4) + 24), 1.0);

    // The last record of the temperatures is the state at the end of the run.
    std::string rea = Read_File_Bytes(Result("RUN.REA"));
    for (int i = 1; i <= nodes; ++i) {
        EXPECT_EQ(Single_At(rea, 4 * (i - 1)), 20.0f);
        EXPECT_EQ(Single_At(rea, 4 * nodes * (storages - 1) + 4 * (i - 1)),
                  static_cast<float>(run.Temperatures[run.Node_Equation[i]]));
    }
}

TEST_F(Result_Files_Test, StoredStepReadsBackAsWritten) {
    One_Period(8, 2, 1, 8);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    std::vector<float> last(7);
    for (int i = 1; i <= 6; ++i) last[i] = static_cast<float>(run.Temperatures[run.Node_Equation[i]]);
    float maturity = static_cast<float>(run.Thermal_States[2].Point[3].Maturity);

    run = Run_State{};
    results = Results_State{};
    results.Result_Folder = folder.Path();
    Set_Result_File_Names(project);
    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1));
    EXPECT_EQ(run.Num_Time_Steps, 8);
    ASSERT_EQ(results.Num_Storages, 5);
    EXPECT_EQ(results.Storage_Times[5], 8.0);

    results.Result_Quantity = 1;
    Read_Step_Results(project, 2, 5, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(results.Nodal_Values[i], last[i]);
    EXPECT_EQ(results.Shown_Max, *std::max_element(last.begin() + 1, last.end()));
    Read_Step_Results(project, 4, 5, 1);
    EXPECT_EQ(results.Corner_Values[2](1, 3), maturity);
    EXPECT_EQ(maturity, 8.0f);
    Read_Step_Results(project, 2, 1, 1);
    EXPECT_EQ(results.Shown_Min, 20.0);
    EXPECT_EQ(results.Shown_Max, 20.0);
    // Mechanical channels of a thermal set are not there: a step of them shows
    // nothing, neither the temperatures read before nor their extremes, so the
    // reactions legend agrees with the header's 0 beside it.
    for (int channel : {9, 10, 11}) {
        Read_Step_Results(project, 2, 5, 1);
        Read_Step_Results(project, 4, 5, 1);
        ASSERT_GT(results.Shown_Max, 0.0);
        Read_Step_Results(project, channel, 5, 1);
        EXPECT_EQ(results.Shown_Max, 0.0) << channel;
        EXPECT_EQ(results.Shown_Min, 0.0) << channel;
        if (channel == 10)
            EXPECT_FALSE(results.Corner_Values.Valid(1));
        else
            EXPECT_FALSE(results.Nodal_Values.Valid(1)) << channel;
    }
    EXPECT_EQ(results.Extreme_Max[21], 0.0);
}

TEST_F(Result_Files_Test, ImperialHeaderAndStepAreConverted) {
    One_Period(2, 1, 1, 2);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    double si_max = results.Scale_Max[1];
    int max_storage = results.Extreme_Max_Storage[1];
    Show_Imperial(true);
    ASSERT_TRUE(Open_All_Result_Files(project));
    ASSERT_TRUE(Read_Results_Header(project, 1));
    EXPECT_DOUBLE_EQ(results.Scale_Max[1], si_max * 1.8 + 32);
    EXPECT_EQ(results.Extreme_Max_Storage[1], max_storage);
    Read_Step_Results(project, 2, 1, 1);
    EXPECT_FLOAT_EQ(results.Nodal_Values[1], 68.0f);
    EXPECT_FLOAT_EQ(results.Shown_Min, 68.0f);
}

TEST_F(Result_Files_Test, ANewRunLeavesNoRecordsOfTheOldOne) {
    One_Period(10, 1, 1, 10);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_EQ(fs::file_size(Result("RUN.REA")), 4u * 6 * 11);
    One_Period(2, 1, 1, 2);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_EQ(fs::file_size(Result("RUN.REA")), 4u * 6 * 3);
    EXPECT_EQ(fs::file_size(Result("RUN.REP")), 16u * 2 * 3);
    EXPECT_EQ(fs::file_size(Result("RUN.RES")), 1448u + 8 * (2 + 3));
}

/// Every file of the folder, by name.
std::map<std::string, std::string> Folder_Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = Read_File_Bytes(entry.path());
    return files;
}

TEST_F(Result_Files_Test, ASetThatCannotBeWrittenWholeLeavesTheEarlierOneAndAStoppedRunKeepsItsStorages) {
    One_Period(4, 1, 1, 4);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    const std::map<std::string, std::string> earlier = Folder_Files(folder.Path());
    ASSERT_EQ(earlier.size(), 9u);  // the header and eight channels
    One_Period(2, 1, 1, 2);

    const fs::path full = "/dev/full";
    if (fs::exists(full)) {
        // The new temperatures go to a disk that is full.
        fs::create_symlink(full, Result("RUN.REA.new"));
        host.Clear();
        EXPECT_EQ(Run_Computation(project), Run_End::Failed);
        ASSERT_EQ(host.Texts().size(), 1u);
        EXPECT_NE(host.Texts()[0].find("RUN.REA"), std::string::npos) << host.Texts()[0];
        EXPECT_EQ(Folder_Files(folder.Path()), earlier);
    }

    // Stopped before its second step, the run keeps the initial storage and the first step's.
    Subscription stop = Subscribe<Run_Step>([](const Run_Step& step) {
        if (step.Step == 2) run.Stop_Run = true;
    });
    host.Clear();
    EXPECT_EQ(Run_Computation(project), Run_End::Stopped);
    EXPECT_TRUE(host.Texts().empty());
    EXPECT_EQ(Folder_Files(folder.Path()).size(), 9u);
    EXPECT_EQ(fs::file_size(Result("RUN.REA")), 4u * 6 * 2);
    EXPECT_TRUE(Open_All_Result_Files(project));
    EXPECT_EQ(results.Num_Storages, 2);

    stop.Cancel();
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_EQ(fs::file_size(Result("RUN.REA")), 4u * 6 * 3);
    EXPECT_EQ(Folder_Files(folder.Path()).size(), 9u);
}

TEST_F(Result_Files_Test, ReadingNeverCreatesAMissingFile) {
    One_Period(2, 1, 1, 2);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    fs::remove(Result("RUN.REA"));
    host.Clear();
    EXPECT_FALSE(Open_All_Result_Files(project));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error occured during opening of result files !"});
    EXPECT_FALSE(fs::exists(Result("RUN.REA")));
}

TEST_F(Result_Files_Test, AChannelThatIsAPipeIsRefusedRatherThanWaitedFor) {
    One_Period(2, 1, 1, 2);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    fs::remove(Result("RUN.REB"));
    ASSERT_EQ(::mkfifo(Result("RUN.REB").c_str(), 0600), 0);
    host.Clear();
    EXPECT_FALSE(Open_All_Result_Files(project));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error occured during opening of result files !"});
}

TEST_F(Result_Files_Test, ReadingStopsAtTheFirstSetThatFailsWithOneMessage) {
    project.Num_Variants = 3;  // none of the three sets was computed
    Set_Result_File_Names(project);
    EXPECT_FALSE(Open_All_Result_Files(project));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Error occured during opening of result files !"});
    EXPECT_FALSE(fs::exists(Result("RUN2.REA")));
}

TEST_F(Result_Files_Test, DamagedHeaderIsRefused) {
    One_Period(2, 1, 1, 2);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    std::string bytes = Read_File_Bytes(Result("RUN.RES"));
    struct Damage {
        const char* What;
        std::string Bytes;
    };
    std::string huge_count = bytes;
    huge_count[3] = 0x40;  // Nt of about a billion
    std::string negative = bytes;
    negative[3] = static_cast<char>(0xFF);
    // Empty: a run that was ended by force leaves its header so.
    for (const Damage& d : {Damage{"short", bytes.substr(0, bytes.size() - 1)}, Damage{"huge count", huge_count},
                            Damage{"negative count", negative}, Damage{"empty", ""}}) {
        Write_File_Atomically(Result("RUN.RES"), d.Bytes);
        ASSERT_TRUE(Open_All_Result_Files(project)) << d.What;
        EXPECT_FALSE(Read_Results_Header(project, 1)) << d.What;
    }
    // The refused set does not keep the next run from replacing it.
    host.Clear();
    EXPECT_EQ(Run_Computation(project), Run_End::Completed);
    EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();
    EXPECT_EQ(Read_File_Bytes(Result("RUN.RES")), bytes);
}

}  // namespace

namespace {

TEST_F(Result_Files_Test, ASetIsReadOnlyWholeAndWithItsOwnMesh) {
    One_Period(4, 1, 1, 4);
    ASSERT_EQ(Run_Computation(project), Run_End::Completed);
    const std::map<std::string, std::string> good = Folder_Files(folder.Path());
    auto refusal_after = [&](const std::function<void()>& change) {
        for (const auto& [name, bytes] : good) Write_File_Atomically(Result(name), bytes);
        Project_State kept = project;
        change();
        EXPECT_TRUE(Open_All_Result_Files(project));
        bool read = Read_Results_Header(project, 1);
        project = kept;
        return read ? std::string("read") : Result_Set_Refusal();
    };
    EXPECT_EQ(refusal_after([] {}), "read");
    // The same set opened with a mesh of three elements.
    EXPECT_EQ(refusal_after([] { Make_Grid(3, 1, 1000, "Concrete"); }),
              "Results (RUN.RES) belong to another mesh: 6 nodes and 2 elements, where this project has 8 nodes and 3 "
              "elements.");
    EXPECT_EQ(refusal_after([&] { Write_File_Atomically(Result("RUN.REF"), good.at("RUN.REF").substr(0, 32)); }),
              "Results (RUN.RES) are damaged: RUN.REF does not hold the 5 storages of the header.");
    EXPECT_EQ(refusal_after([&] { Write_File_Atomically(Result("RUN.REA"), ""); }),
              "Results (RUN.RES) are damaged: RUN.REA does not hold the 5 storages of the header.");
    EXPECT_EQ(refusal_after([&] {
                  std::string bytes = good.at("RUN.REC");
                  for (int i = 0; i < 4; ++i) bytes[40 + i] = static_cast<char>(0xFF);  // a NaN
                  Write_File_Atomically(Result("RUN.REC"), bytes);
              }),
              "Results (RUN.RES) are damaged: RUN.REC holds values that are no numbers.");
    // A header extreme or scale that is no number, as one flipped byte makes it, would read as "nan" in the panel.
    struct Slot_Damage {
        int Slot, Field;  // fields 0 to 3: Extreme_Min, Extreme_Max, Scale_Min, Scale_Max
        double Value;
    };
    for (const Slot_Damage& d : {Slot_Damage{1, 1, std::numeric_limits<double>::quiet_NaN()},
                                 Slot_Damage{40, 2, -std::numeric_limits<double>::infinity()}}) {
        EXPECT_EQ(refusal_after([&] {
                      std::string bytes = good.at("RUN.RES");
                      std::int32_t nt = 0, ns = 0;
                      std::memcpy(&nt, bytes.data(), 4);
                      std::memcpy(&ns, bytes.data() + 4 + 8 * nt, 4);
                      std::size_t at = 8 + 8 * static_cast<std::size_t>(nt + ns) + 36 * (d.Slot - 1) + 8 * d.Field;
                      std::memcpy(bytes.data() + at, &d.Value, 8);
                      Write_File_Atomically(Result("RUN.RES"), bytes);
                  }),
                  "Results (RUN.RES) are damaged: their extremes are no numbers.")
            << d.Slot;
    }
}

}  // namespace
