#include <gtest/gtest.h>

#include <cmath>

#include "base/text_file.h"
#include "database_fixture.h"
#include "model/database_lines.h"
#include "model/work_dir.h"

namespace {
const char* Linear_Elastic =
    "MECH\nCONS 1E-5\nCONS 0\nCONS 0\nNO S\nLinear Elastic\nCONS 30000\nCONS 0.2\nCONS 3\nCONS 40\nNO S";
const char* Hygral_Lines = "HYGR\n0.5\n350\n0.02\n1.05\n1\n20\n1\n0.8\n0.001\n0.05\n0.05\n0.1\n0\n0.0001";

std::string Mech(const std::string& model_lines) { return "MECH\nCONS 1E-5\nCONS 0\nCONS 0\nNO S\n" + model_lines; }

std::string Maxwell(const std::string& chain) {
    return Mech("Maxwell Chain\nCONS 30000\nCONS 0.2\nCONS 3\nCONS 40\nNO T\nNO H\nNO N\nNO T\n" + chain + "\nNO S");
}

struct Sections {
    std::string Class = "2400";
    std::string Thermal = "THER\n2500\n2.1\nNO H";
    std::string Hygral = "NO H";
    std::string Mechanical = Linear_Elastic;
};

std::string Continuum(const Sections& s, const std::string& name = "Concrete") {
    return name + "\n" + s.Class + "\n" + s.Thermal + "\n" + s.Hygral + "\n" + s.Mechanical + "\n=====\n";
}

std::string One(const Sections& s) { return "1 100\n" + Continuum(s); }

Sections With_Thermal(const std::string& t) {
    Sections s;
    s.Thermal = t;
    return s;
}
Sections With_Hygral(const std::string& h) {
    Sections s;
    s.Hygral = h;
    return s;
}
Sections With_Mech(const std::string& m) {
    Sections s;
    s.Mechanical = m;
    return s;
}
}  // namespace

TEST_F(Database_Test, CaseDatabaseReadsItsTwoMaterials) {
    ASSERT_TRUE(Read_File(Test_Data("wall_on_slab.txt")));
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front().Text;
    ASSERT_EQ(database.Num_Materials, 2);
    EXPECT_EQ(database.Materials[1].Name, "Old concrete");
    EXPECT_EQ(database.Materials[2].Name, "Young concrete");
    EXPECT_EQ(database_settings.Current_Material, "Old concrete");

    const Material_Record& young = database.Materials[2];
    EXPECT_TRUE(young.Arrhenius_Active);
    EXPECT_EQ(young.Activation_QR, 4000);
    EXPECT_EQ(young.Reference_Temperature, 293);
    EXPECT_EQ(young.Hydration.Hydration_Model, "DANI");
    EXPECT_EQ(young.Hydration.Heat, 120000);
    EXPECT_EQ(young.Hydration.Shape_Exponent, 1.1f);
    EXPECT_EQ(young.Mechanical_Model, "Maxwell Chain");
    EXPECT_EQ(young.E_Modulus.Num_Points, 8);
    EXPECT_EQ(young.E_Modulus.Y_Values[8], 34000);
    EXPECT_EQ(young.Maxwell.Num_Units, 4);
    EXPECT_EQ(young.Maxwell.Retardation_Times[4], 1e6);
    EXPECT_EQ(young.Maxwell.Coefficients.Last_J(), 8);  // one row per E-modulus point
    EXPECT_EQ(young.Maxwell.Coefficients(4, 8), 0.45);
    EXPECT_FALSE(young.Maxwell.T_Influence);
    EXPECT_FALSE(young.Maxwell.Nonlinear_Creep);

    EXPECT_EQ(database.Material_Colors[1], database.Default_Material_Colors[1]);
    EXPECT_EQ(database.Material_Colors[2], database.Default_Material_Colors[2]);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "TAVO_VUX_KELMORIN - " + Test_Data("wall_on_slab.txt").string());
    EXPECT_EQ(object_modes, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(Database_Test, DefaultDatabaseReadsCleanly) {
    ASSERT_TRUE(Read_File(std::filesystem::path(SOURCE_DIR) / "data/program/QIMdefault.txt"));
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front().Text;
    ASSERT_EQ(database.Num_Materials, 5);
    const Material_Record& young = database.Materials[1];
    EXPECT_TRUE(young.Has_Maturity && young.Has_dQR);
    EXPECT_EQ(young.Hydration.Hydration_Model, "DANI");
    EXPECT_TRUE(young.E_Modulus.Maturity_Based);
    EXPECT_TRUE(young.Tensile_Strength.Maturity_Based);
    EXPECT_EQ(young.Maxwell.Num_Units, 4);
    EXPECT_TRUE(young.Maxwell.Crack.Softening);
    EXPECT_EQ(database.Materials[2].Mechanical_Model, "Linear Elastic");
    EXPECT_FALSE(database.Materials[3].Has_Mechanical);
    EXPECT_TRUE(database.Materials[4].Is_Interface);
    EXPECT_EQ(database.Materials[4].Interface_Props[8], 40);
    EXPECT_TRUE(database.Materials[5].Is_Rebar);
    EXPECT_EQ(database.Materials[5].Rebar.Steel_Stress[3], 540);
    EXPECT_FLOAT_EQ(database.Materials[5].Thermal_Dilatation.Y_Values[1], 1.2e-5f);
    EXPECT_EQ(object_modes, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(Database_Test, NoMaterialsIsACorruptedDatabase) {
    ASSERT_TRUE(Read_File(Test_Data("wall_on_slab.txt")));
    for (const char* header : {"-1", "0", ""}) {
        host.Clear();
        captions.clear();
        object_modes.clear();
        ASSERT_TRUE(Read(std::string(header) + "\nOld concrete\n"));
        EXPECT_EQ(host.Texts(), std::vector<std::string>{"Material DataBase is corrupted"}) << header;
        EXPECT_EQ(host.Messages.back().Icon, Msg_Icon::Critical);
        EXPECT_TRUE(Empty_Database());
        EXPECT_EQ(captions, std::vector<std::string>{"TAVO_VUX_KELMORIN  (No material database connected.)"});
        EXPECT_EQ(object_modes, (std::vector<std::pair<bool, bool>>{{false, false}}));
    }
}

TEST_F(Database_Test, EachFormatErrorEndsTheProgramWithItsMessage) {
    Sections capacity_zero = With_Thermal("THER\n1 2 0\n2.1\nNO H");
    struct Case {
        std::string text, message;
        Msg_Icon icon = Msg_Icon::Critical;
    };
    std::vector<Case> cases = {
        {One([] {
             Sections s;
             s.Class = "2400 kg/m3";
             return s;
         }()),
         "Problems with Dead Weight1", Msg_Icon::None},
        {"1\nSteel\nREIN\n1\n0 0\n", "Problems with reinforcement data"},
        {"1\nSteel\nREIN\n2\n0 0\n1 2 3\n", "Problems with reinforcement data"},
        {One(With_Thermal("HEAT\n2500\n2.1\nNO H")), "Error 9a"},
        {One(With_Thermal("THER\n2500 1\n2.1\nNO H")), "error 1"},
        {One(With_Thermal("THER\n2500\n1 2\nNO H")), "error 1"},
        {One(capacity_zero), "illegal water content"},
        {One(With_Thermal("THER\n2500\n1 2 0\nNO H")), "illegal water content"},
        {One(With_Thermal("THER\n2500\n2.1\nMATU\n1 2 3\n293\nNO H")), "error 2"},
        {One(With_Thermal("THER\n2500\n2.1\nMATU\n4000\n293 1\nNO H")), "error 3"},
        {One(With_Thermal("THER\n2500\n2.1\nMATU\n4000\n293\nC_ME\nNO H")), "error 4"},
        {One(With_Thermal("THER\n2500\n2.1\nMATU\n4000\n293\nMOIS 1\nNO H")), "error 5"},
        {One(With_Thermal("THER\n2500\n2.1\nCONS")), "error 6"},
        {One(With_Thermal("THER\n2500\n2.1\nCORE 1 2")), "error 7"},
        {One(With_Thermal("THER\n2500\n2.1\nDANI 1 2 3 4 5 6")), "error 8"},
        {One(With_Thermal("THER\n2500\n2.1\nPIWI")), "error 8"},
        {One(With_Thermal("THER\n2500\n2.1\nHEAT 1")), "Error 9"},
        // A moisture line before the C line: the C line is then taken for the hydration line.
        {One(With_Thermal("THER\n2500\n2.1\nMATU\n4000\n293\nMOIS 1 2\nC_ME 2\nNO H")), "Error 9"},
        {One(With_Hygral("WET")), "Error 9b"},
        {One(With_Mech("ELASTIC")), "Error 15"},
        {One(With_Mech("MECH\nCONS 1 2")), "Error 10"},
        {One(With_Mech("MECH\nTEMP 1")), "Error 11"},
        {One(With_Mech("MECH\nTEMP")), "Error 12"},
        {One(With_Mech("MECH\nMATU 2\n0 1\n5")), "Error 13"},
        {One(With_Mech("MECH\nTEMP 2\n5 1\n5 2")), "Error 14"},
        {One(With_Mech("MECH\nLINE 3")), "Error 15"},
        {One(With_Mech("MECH\nCONS 1E-5\nCONS 0\nCONS 0\nSTAT 1 2")), "Error variation"},
        {One(With_Mech(Maxwell("51\n1\n1"))), "Error max1"},
        {One(With_Mech(Maxwell("2\n10\n0.5 0.5"))), "Error max1"},
        {One(With_Mech(Maxwell("2\n10 100\n0.5"))), "Error max3"},
        {One(With_Mech(Mech("Soil\nNONL"))), "Soil 1"},
        {One(With_Mech(Mech("Soil\n1 2"))), "Soil 1"},
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nISOM 3 1"))),
         "Error ISOM first line (3 numbers needed)"},
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nISOM 22 0 0"))),
         "Error ISOM first line (No points out of range."},
        // Three numbers on a point line fail, although the message asks for at least two.
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nISOM 2 0 0\n0 1 5"))),
         "Error ISOM (at least 2 numbers needed for a point)."},
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nISOM 2 0 0\n0 1\n0 0"))),
         "Error ISOM (WW of points should always increase)."},
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nISOT 1 2"))), "Error max3"},
        {One(With_Mech(Mech("Linear Elastic\nCONS 1\nCONS 0.2\nCONS 3\nCONS 40\nEPFL 1 2 3 4 5 6 7 8 9"))),
         "Error max6"},
    };
    // Each hygral line with one number too many; lines 8 and 9 share their message.
    const char* hygral_messages[] = {"Error 9c", "Error 9d", "Error 9d1", "Error 9d2", "Error 9e",
                                     "Error 9f", "Error 9g", "Error 9h",  "Error 9h",  "Error 9i",
                                     "Error 9j", "Error 9k", "Error 9l",  "Error 9m"};
    for (int line = 1; line <= 14; ++line) {
        std::vector<std::string> lines;
        std::string all = Hygral_Lines;
        for (size_t start = 0, end; start <= all.size(); start = end + 1) {
            end = std::min(all.find('\n', start), all.size());
            lines.push_back(all.substr(start, end - start));
        }
        lines[static_cast<size_t>(line)] = "1 2 3";
        std::string hygral;
        for (size_t k = 0; k < lines.size(); ++k) hygral += (k ? "\n" : "") + lines[k];
        cases.push_back({One(With_Hygral(hygral)), hygral_messages[line - 1], Msg_Icon::None});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + "\n" + c.text);
        host.Clear();
        Install_Previous();
        EXPECT_FALSE(Read(c.text));
        ASSERT_FALSE(host.Messages.empty());
        EXPECT_EQ(host.Messages.back().Text, c.message);
        EXPECT_EQ(host.Messages.back().Icon, c.icon);
        EXPECT_TRUE(host.Ended);
        EXPECT_TRUE(Previous_Kept());
    }
}

TEST_F(Database_Test, SectionsReadIntoTheirFields) {
    std::string text = "2 100\n" +
                       Continuum(With_Thermal("THER\n2400 2 500 20 700 30.5\n1 2 100\nMATU\n4000 50\n293\nC_ME 2\n"
                                              "MOIS 3 4\nPIWI 3 0.8 1\n0 0\n24 30\n48 45")) +
                       Continuum([] {
                           Sections s;
                           s.Hygral = "HYGR\n0.5\n350\n0.02\n1.05\n1\n20\n1\n0.8\n0.001\n0.05\n\n0.1\n0\n0.0001";
                           s.Mechanical = Mech(
                               "Linear Elastic\nMATU 2\n0 1000\n24 30000\nTEMP 2\n0 0.2\n40 0.3\n"
                               "CONS 3\nCONS 40\nEPFL 1 2 3 4 5");
                           return s;
                       }());
    ASSERT_TRUE(Read(text));
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front().Text;
    const Material_Record& a = database.Materials[1];
    EXPECT_TRUE(a.Capacity.Has_Latent_Table);
    EXPECT_EQ(a.Capacity.Num_Latent_Points, 2);
    EXPECT_EQ(a.Capacity.Latent_Temperature[2], 30.5);
    EXPECT_TRUE(a.Conductivity_Water_Dependent);
    EXPECT_TRUE(a.Has_dQR && a.Has_C_Method && a.Has_Moisture_Factor);
    EXPECT_EQ(a.Moisture_Bc, 4);
    EXPECT_EQ(a.Hydration.Hydration_Model, "PIWI");
    EXPECT_TRUE(a.Hydration.Humidity_Dependent);
    EXPECT_DOUBLE_EQ(a.Hydration.Max_Degree, 0.8);
    EXPECT_EQ(a.Hydration.Adiabatic_Curve.Num_Points, 3);
    EXPECT_EQ(a.Hydration.Heat, 2400 * 45);

    // Mensi's law from the empty eleventh line; a C-method maturity table holds C-maturities.
    const Material_Record& b = database.Materials[2];
    EXPECT_TRUE(b.Has_Hygral);
    EXPECT_FALSE(b.Hygral.Bazant);
    EXPECT_DOUBLE_EQ(b.Hygral.Air_Content, 2);
    EXPECT_TRUE(b.Hygral.Use_Computed_Temperature);
    EXPECT_EQ(b.E_Modulus.X_Values[2], 24);  // no C-method here
    EXPECT_TRUE(b.Poisson_Ratio.Temperature_Based);
    EXPECT_TRUE(b.Crack.EPFL);
    EXPECT_EQ(b.Crack.Ccr, 1);
}

TEST_F(Database_Test, MaturityTablesOfTheCMethodHoldCMaturities) {
    auto text = [](const char* c) {
        return One([&] {
            Sections s;
            s.Thermal = std::string("THER\n2500\n2.1\nMATU\n4000\n293\nC_ME ") + c + "\nNO H";
            s.Mechanical =
                Mech("Linear Elastic\nMATU 2\n0 1000\n24 30000\nTEMP 2\n0 0.2\n40 0.3\nCONS 3\nCONS 40\nNO S");
            return s;
        }());
    };
    ASSERT_TRUE(Read(text("2")));
    const Material_Record& m = database.Materials[1];
    EXPECT_NEAR(m.E_Modulus.X_Values[2] / 24, 21.30, 0.01);
    EXPECT_EQ(m.Poisson_Ratio.X_Values[2], 40);  // temperature tables are never converted
    ASSERT_TRUE(Read(text("1.5")));
    EXPECT_NEAR(database.Materials[1].E_Modulus.X_Values[2] / 24, 23.57, 0.01);

    // C of 1 or below 0 makes the C-method undefined, whether or not a table needs it.
    for (const char* c : {"1", "0", "-2"}) {
        host.Clear();
        ASSERT_TRUE(Read(text(c)));
        EXPECT_EQ(host.Texts(), std::vector<std::string>{"Material DataBase is corrupted"}) << c;
    }
}

TEST_F(Database_Test, LinesAreSplitIntoKeywordAndNumbers) {
    struct Case {
        std::string line, keyword;
        std::vector<double> numbers;
        std::vector<std::string> messages;
    };
    std::string forty_one;
    for (int k = 1; k <= 41; ++k) forty_one += std::to_string(k) + " ";
    std::vector<Case> cases = {
        {"2400 kg/m3", "2400", {2400, 3}, {}},
        {"  mech", "MECH", {}, {}},
        {"dani 1e5 14,5 1.1", "DANI", {1e5, 14.5, 1.1}, {}},
        {"3/4;5\t6", "3/4;", {3, 4, 5, 6}, {}},
        {"Concrete 30-37", "CONC", {}, {"Syntax error in text"}},
        {"1.234,5 7", "1.23", {7}, {"Syntax error in text"}},
        {"1.2.3 4.5.6 7.8.9", "1.2.", {}, {"Syntax error in text"}},
        {"-----", "----", {}, {"Syntax error in text"}},
        {"*****", "****", {}, {}},
        {". , +5 1E-400 1E400", ". , ", {0, 0, 5, 0}, {"Syntax error in text"}},
        {forty_one, "1 2 ", {}, {"Syntax error in line 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host.Clear();
        Database_Lines file({c.line});
        file.Read_Data_Line();
        EXPECT_EQ(file.Line_Keyword, (c.keyword + "    ").substr(0, 4));
        EXPECT_EQ(file.Line_Text, c.line);
        EXPECT_EQ(host.Texts(), c.messages);
        if (c.line == forty_one) {
            EXPECT_EQ(file.Line_Number_Count, 41);
            EXPECT_EQ(file.Number(40), 40);
            continue;
        }
        ASSERT_EQ(file.Line_Number_Count, static_cast<int>(c.numbers.size()));
        for (size_t k = 0; k < c.numbers.size(); ++k) EXPECT_EQ(file.Number(static_cast<int>(k) + 1), c.numbers[k]);
    }
}

TEST_F(Database_Test, AMissingLastSeparatorStillReads) {
    std::vector<std::string> lines = Read_Text_Lines(Test_Data("wall_on_slab.txt"));
    lines.pop_back();
    ASSERT_TRUE(Read(Join(lines)));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Syntax error in line " + std::to_string(lines.size() + 1)});
    EXPECT_EQ(database.Num_Materials, 2);
}

TEST_F(Database_Test, ModelLinesMatchOnlyAsWritten) {
    // In lower case the model brings no lines: its data are read as the separator
    // and the next material, which then fails.
    std::string text = One(With_Mech(Mech("linear elastic\nCONS 30000\nCONS 0.2\nCONS 3\nCONS 40\nNO S")));
    EXPECT_FALSE(Read("2 100\n" + text.substr(text.find('\n') + 1) + Continuum(Sections{})));
    EXPECT_EQ(host.Messages.back().Text, "Error 9a");
}

TEST_F(Database_Test, InterfaceTypesAndTheirProperties) {
    std::string text =
        "3\nJoint A\nINTE 0\n1\n2\n3\n4\n5\n6\n7\n8\nJoint C\nINTE 3\n31\n32\n33\n34\n2\n0.1 2\n0.5 0\n"
        "Joint E\nINTE 5\n";
    ASSERT_TRUE(Read(text));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(database.Materials[1].Interface_Type, 1);
    EXPECT_EQ(database.Materials[1].Interface_Props[8], 8);
    const auto& c = database.Materials[2].Interface_Props;
    EXPECT_EQ(c[34], 34);
    EXPECT_EQ(c[40], 2);
    EXPECT_EQ(c[43], 0.5);
    EXPECT_EQ(database.Materials[3].Interface_Type, 5);
    EXPECT_EQ(object_modes, (std::vector<std::pair<bool, bool>>{{true, false}}));

    // More than 30 softening points is refused before any is stored.
    host.Clear();
    ASSERT_TRUE(Read("1\nJoint C\nINTE 3\n1\n2\n3\n4\n31\n"));
    EXPECT_EQ(host.Texts(), std::vector<std::string>{"Material DataBase is corrupted"});
}

TEST_F(Database_Test, ColoursComeFromTheProjectThenTheDefaults) {
    std::string text = "12\n";
    for (int i = 1; i <= 12; ++i) text += "Joint " + std::string(1, static_cast<char>('A' + i - 1)) + "\nINTE 5\n";
    database.Saved_Color_Count = 5;
    for (int i = 1; i <= 5; ++i) database.Saved_Material_Colors.Add(1000 + i);
    ASSERT_TRUE(Read(text));
    const auto& colors = database.Material_Colors;
    const auto& defaults = database.Default_Material_Colors;
    ASSERT_EQ(colors.Count(), 12);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(colors[i], 1000 + i);
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(colors[i], defaults[i]);
    EXPECT_EQ(colors[11], defaults[1]);
    EXPECT_EQ(colors[12], defaults[2]);

    database.Saved_Color_Count = 14;
    for (int i = 6; i <= 14; ++i) database.Saved_Material_Colors.Add(1000 + i);
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(database.Saved_Color_Count, 12);
    EXPECT_EQ(database.Material_Colors[12], 1012);
}

TEST_F(Database_Test, AFileThatCannotBeOpenedOffersToBrowse) {
    Install_Previous();
    std::filesystem::path missing = folder / "missing.txt";
    std::string question =
        "Material Database (" + missing.string() + ") could not be opened. Do you want to browse for this file ?";

    // A cancelled dialog asks again; No gives up and starts a new project.
    host.Answers = {Msg_Answer::Yes, Msg_Answer::No};
    EXPECT_TRUE(Read_File(missing));
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Title, "Select Database");
    EXPECT_EQ(host.File_Requests[0].Filter, "All Files (*.*)|*.*|Projekten(*.txt)|*.txt|");
    EXPECT_EQ(host.File_Requests[0].Filter_Index, 2);
    EXPECT_EQ(captions, std::vector<std::string>{"TAVO_VUX_KELMORIN  (No material database connected.)"});
    EXPECT_EQ(new_projects, 1);
    // No database is connected, so none stands in for the one not found.
    EXPECT_TRUE(Empty_Database());

    // Yes and a chosen file reads that file.
    host.Clear();
    host.Answers = {Msg_Answer::Yes};
    host.File_Choices = {{true, Test_Data("wall_on_slab.txt"), 2}};
    EXPECT_TRUE(Read_File(missing));
    EXPECT_EQ(database.Num_Materials, 2);
    EXPECT_EQ(database_settings.Material_Source_Path, Test_Data("wall_on_slab.txt").string());
    EXPECT_EQ(new_projects, 1);
}

TEST_F(Database_Test, ABareNameIsReadWhereItsSourceLiesOrInTheWorkDirectory) {
    Test_Folder beside, work;
    std::string text = "1\nJoint A\nINTE 5\n";
    beside.Write("joints.txt", text);
    work.Write("joints.txt", "1\nJoint W\nINTE 5\n");
    settings.Work_Dir = Folder_Text(work.Path());

    database_settings.Material_Source_Path = (beside / "joints.txt").string();
    ASSERT_TRUE(Read_File("joints.txt"));
    EXPECT_EQ(database.Materials[1].Name, "Joint A");
    EXPECT_EQ(captions.back(), settings.Program_Title + " - joints.txt");

    database_settings.Material_Source_Path.clear();
    ASSERT_TRUE(Read_File("joints.txt"));
    EXPECT_EQ(database.Materials[1].Name, "Joint W");
}
