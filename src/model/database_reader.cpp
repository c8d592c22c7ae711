#include "model/database_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/text_file.h"
#include "base/change_events.h"
#include "model/database.h"
#include "model/database_lines.h"
#include "model/material_blocks.h"
#include "model/project.h"
#include "model/settings.h"

namespace {
[[noreturn]] void Fail(const std::string& text, Msg_Icon icon = Msg_Icon::Critical) {
    throw Database_Format_Error(text, icon);
}

// Reads the blocks of one material; the line variables are those of the file.
class Material_Reader {
public:
    Material_Reader(Database_Lines& file, Material_Record& m, int number, bool last, double version)
        : file_(file), m_(m), number_(number), last_(last), version_(version) {}

    void Read() {
        Line();
        m_.Name = file_.Line_Text;
        Line(Line_Check::Own);
        if (Is("INTE")) return Interface();
        m_.Is_Interface = false;
        if (Is("REIN")) return Rebar();
        if (Count() != 1) Fail("Problems with Dead Weight" + std::to_string(number_), Msg_Icon::None);
        m_.Dead_Weight = N(1);
        Thermal();
        Hygral();
        Mechanical();
        // The separator; the file's very last one may be missing.
        Line(last_ ? Line_Check::Final_Separator : Line_Check::None);
    }

private:
    void Line(Line_Check check = Line_Check::None) { file_.Read_Data_Line(check); }
    bool Is(std::string_view keyword) const { return file_.Keyword_Is(keyword); }
    int Count() const { return file_.Line_Number_Count; }
    double N(int k) const { return file_.Number(k); }
    float S(int k) const { return To_Single(N(k)); }

    // A count that sizes a table whose lines are not checked: it cannot exceed what is left.
    int Table_Count(double value) const {
        int n = To_Count(value);
        if (n < 0 || static_cast<std::size_t>(n) > file_.Lines_Left())
            throw Database_Corrupted("a table longer than the file");
        return n;
    }

    void Interface() {
        m_.Is_Interface = true;
        m_.Has_Thermal = m_.Has_Hygral = m_.Has_Mechanical = false;
        m_.Interface_Type = std::max(To_Count(N(1)), 1);
        auto& p = m_.Interface_Props;
        auto props = [&](int first, int last) {
            for (int j = first; j <= last; ++j) {
                Line();
                p[static_cast<std::size_t>(j)] = N(1);
            }
        };
        switch (m_.Interface_Type) {
            case 1: props(1, 8); break;
            case 2: props(21, 23); break;
            case 3: {
                props(31, 34);
                Line();
                p[40] = N(1);
                int k = To_Count(N(1));
                if (k < 0 || k > 30) throw Database_Corrupted("interface softening table beyond 30 points");
                for (int j = 1; j <= k; ++j) {
                    Line();
                    p[static_cast<std::size_t>(39 + 2 * j)] = N(1);
                    p[static_cast<std::size_t>(40 + 2 * j)] = N(2);
                }
                break;
            }
            default: break;
        }
    }

    void Rebar() {
        m_.Is_Rebar = true;
        m_.Has_Thermal = m_.Has_Hygral = m_.Has_Mechanical = false;
        Rebar_Data& r = m_.Rebar;
        auto table = [&](int& count, List<double>& x, List<double>& y) {
            Line(Line_Check::Own);
            count = To_Count(N(1));
            if (count < 2) Fail("Problems with reinforcement data");
            x.Reset(count);
            y.Reset(count);
            for (int j = 1; j <= count; ++j) {
                Line(Line_Check::Own);
                if (Count() != 2) Fail("Problems with reinforcement data");
                x[j] = N(1);
                y[j] = N(2);
            }
        };
        table(r.Num_Steel_Points, r.Steel_Strain, r.Steel_Stress);
        table(r.Num_Bond_Points, r.Bond_Slip, r.Bond_Stress);
        Line();  // reserved
        Line();
        r.Dowel_Stiffness = N(1);
        Line();
        r.Unloading_Factor = N(1);
        Line();
        m_.Thermal_Dilatation.Y_Values.Reset(1);
        m_.Thermal_Dilatation.Y_Values[1] = S(1);
    }

    void Thermal() {
        m_.Has_Thermal = false;
        Line(Line_Check::Own);
        if (Is("NO T")) return;
        if (!Is("THER")) Fail("Error 9a");
        m_.Has_Thermal = true;
        Capacity();
        Conductivity();
        m_.Has_Maturity = m_.Arrhenius_Active = m_.Has_Moisture_Factor = false;
        Line(Line_Check::Own);
        if (Is("MATU")) Maturity();
        Hydration();
    }

    void Capacity() {
        Capacity_Record& c = m_.Capacity;
        Line(Line_Check::Own);
        int count = Count();
        if (count == 1) {
            c.Value = S(1);
            c.Water_Dependent = false;
        } else if (count == 3) {
            c.Dry_Value = S(1);
            c.Value = S(2);
            c.Reference_Water = S(3);
            c.Water_Dependent = true;
            if (c.Reference_Water == 0) Fail("illegal water content");
        } else if (count > 3) {
            c.Value = S(1);
            int peaks = To_Count(N(2));
            if (peaks < 0 || peaks > 19) throw Database_Corrupted("more latent peaks than a line holds");
            c.Num_Latent_Points = peaks;
            c.Latent_Capacity.Reset(peaks);
            c.Latent_Temperature.Reset(peaks);
            for (int j = 1; j <= peaks; ++j) {
                c.Latent_Capacity[j] = N(2 * j + 1);
                c.Latent_Temperature[j] = N(2 * j + 2);
            }
            c.Has_Latent_Table = true;
            c.Water_Dependent = false;
        } else {
            Fail("error 1");
        }
    }

    void Conductivity() {
        Line(Line_Check::Own);
        if (Count() == 1) {
            m_.Conductivity = S(1);
            m_.Conductivity_Water_Dependent = false;
        } else if (Count() == 3) {
            m_.Conductivity_Dry = S(1);
            m_.Conductivity = S(2);
            m_.Conductivity_Reference_Water = S(3);
            m_.Conductivity_Water_Dependent = true;
            if (m_.Conductivity_Reference_Water == 0) Fail("illegal water content");
        } else {
            Fail("error 1");
        }
    }

    // Leaves the hydration line as the current line.
    void Maturity() {
        m_.Has_Maturity = true;
        Line(Line_Check::Own);
        if (Count() == 1) {
            m_.Activation_QR = S(1);
            m_.Has_dQR = false;
            m_.Arrhenius_Active = N(1) > 0;
        } else if (Count() == 2) {
            m_.Activation_QR = S(1);
            m_.Activation_dQR = S(2);
            m_.Has_dQR = true;
            m_.Arrhenius_Active = true;
        } else {
            Fail("error 2");
        }
        Line(Line_Check::Own);
        if (Count() != 1) Fail("error 3");
        m_.Reference_Temperature = S(1);
        Line(Line_Check::Own);
        m_.Has_C_Method = false;
        if (Is("C_ME")) {
            if (Count() != 1) Fail("error 4");
            m_.C_Value = S(1);
            // The C-method divides by ln C and raises C to powers.
            if (!(m_.C_Value > 0) || m_.C_Value == 1) throw Database_Corrupted("C-method with C of 1 or less than 0");
            m_.Has_C_Method = true;
            Line(Line_Check::Own);
        }
        if (Is("MOIS")) {
            if (Count() != 2) Fail("error 5");
            m_.Moisture_Ac = S(1);
            m_.Moisture_Bc = S(2);
            m_.Has_Moisture_Factor = true;
            Line(Line_Check::Own);
        }
    }

    void Hydration() {
        Hydration_Record& h = m_.Hydration;
        h.Hydration_Model = file_.Line_Keyword;
        int count = Count();
        auto humidity = [&](int k) { h.Humidity_Dependent = count >= k && N(k) == 1; };
        if (Is("CONS")) {
            if (count < 1 || count > 3) Fail("error 6");
            h.Heat = S(1);
            h.Max_Degree = count == 2 ? N(2) : 1;
            h.Humidity_Dependent = false;
        } else if (Is("CORE") || Is("DANI")) {
            if (count < 3 || count > 5) Fail(Is("CORE") ? "error 7" : "error 8");
            h.Heat = S(1);
            if (Is("CORE")) {
                h.Rate_Constant = S(2);
                h.Dormant_Period = S(3);
            } else {
                h.Time_Constant = S(2);
                h.Shape_Exponent = S(3);
            }
            h.Max_Degree = count >= 4 ? N(4) : 1;
            humidity(5);
        } else if (Is("PIWI")) {
            if (count < 1 || count > 3) Fail("error 8");
            h.Max_Degree = count > 1 ? N(2) : 1;
            humidity(3);
            Adiabatic_Curve(Table_Count(N(1)));
        } else if (!Is("NO H")) {
            Fail("Error 9");
        }
        h.Max_Degree = std::clamp(h.Max_Degree, 0.0, 1.0);
    }

    void Adiabatic_Curve(int points) {
        Hydration_Record& h = m_.Hydration;
        Time_Function& curve = h.Adiabatic_Curve;
        curve.Is_Table = true;
        curve.Is_Constant = curve.Is_Periodic = false;
        curve.Num_Points = points;
        curve.Times.Reset(points);
        curve.Values.Reset(points);
        double largest = -1000;
        for (int j = 1; j <= points; ++j) {
            Line();
            curve.Times[j] = N(1);
            curve.Values[j] = N(2);
            largest = std::max(largest, N(2));
        }
        h.Heat = points > 0 ? To_Single(m_.Capacity.Value * largest) : 0;
    }

    void Hygral() {
        m_.Has_Hygral = false;
        Line(Line_Check::Own);
        if (Is("NO H")) return;
        if (!Is("HYGR")) Fail("Error 9b");
        Hygral_Record& g = m_.Hygral;
        // One number, or the counts allowed; the message has no icon.
        auto line = [&](const char* message, int fewest = 1, int most = 1) {
            Line(Line_Check::Own);
            if (Count() < fewest || Count() > most) Fail(message, Msg_Icon::None);
            return N(1);
        };
        g.Water_Cement_Ratio = line("Error 9c", 1, 2);
        g.Has_Sorption_Table = std::nearbyint(N(2)) == 1;
        g.Cement_Content = line("Error 9d");
        g.Air_Content = 100 * line("Error 9d1");
        g.H_Limit = line("Error 9d2");
        g.Use_Computed_Temperature = line("Error 9e") == 1;
        g.Fixed_Temperature = line("Error 9f");
        g.Use_Computed_Doh = line("Error 9g") == 1;
        g.Default_Doh = line("Error 9h", 1, 2);
        g.Damage_Table_Option = Count() == 2 ? To_Count(N(2)) : 0;
        g.Diffusion_D0 = line("Error 9h");
        g.Diffusion_P2 = line("Error 9i");
        // An empty line selects Mensi's law; a blank past the end is no choice.
        Line();
        if (Count() > 1) Fail("Error 9j", Msg_Icon::None);
        g.Bazant = Count() == 1;
        if (g.Bazant) g.Bazant_A = N(1);
        g.Consumption_Factor = line("Error 9k");
        g.Saturated_Flow = line("Error 9l") == 1;
        g.Saturated_Permeability = line("Error 9m");
        if (g.Has_Sorption_Table) Sorption_Table();
        if (g.Damage_Table_Option != 0) Damage_Table();
        m_.Has_Hygral = true;
    }

    int Axis(List<double>& axis) {
        Line();
        int n = Table_Count(N(1));
        if (n < 1) throw Database_Corrupted("a sorption axis without points");
        axis.Reset(n);
        for (int j = 1; j <= n; ++j) {
            Line();
            axis[j] = N(1);
        }
        return n;
    }

    void Sorption_Table() {
        Sorption_Table_Record& t = m_.Hygral.Sorption_Table;
        t.Num_Doh = Axis(t.Doh_Axis);
        t.Num_Temperatures = Axis(t.Temperature_Axis);
        t.Num_Potentials = Axis(t.Potential_Axis);
        long long values = static_cast<long long>(t.Num_Doh) * t.Num_Temperatures * t.Num_Potentials;
        if (values > static_cast<long long>(file_.Lines_Left()))
            throw Database_Corrupted("a sorption table longer than the file");
        t.Water_Content.Reset(t.Num_Doh, t.Num_Temperatures, t.Num_Potentials);
        for (int i = 1; i <= t.Num_Doh; ++i)
            for (int j = 1; j <= t.Num_Temperatures; ++j)
                for (int k = 1; k <= t.Num_Potentials; ++k) {
                    Line();
                    t.Water_Content(i, j, k) = N(1);
                }
    }

    void Damage_Table() {
        Factor_Table_Record& d = m_.Hygral.Damage_Table;
        Line();
        d.Num_Points = Table_Count(N(1));
        d.X_Values.Reset(d.Num_Points);
        d.Factors.Reset(d.Num_Points);
        for (int j = 1; j <= d.Num_Points; ++j) {
            Line();
            d.X_Values[j] = N(1);
            d.Factors[j] = N(2);
        }
    }

    void Function(Property_Function& f) { Read_Property_Function(file_, f, m_.Has_C_Method, m_.C_Value); }

    void Mechanical() {
        m_.Has_Mechanical = false;
        Line(Line_Check::Own);
        if (Is("NO M")) return;
        if (!Is("MECH")) Fail("Error 15");
        m_.Has_Mechanical = true;
        Function(m_.Thermal_Dilatation);
        Function(m_.Hygral_Dilatation);
        Function(m_.Autogenous_Dilatation);
        Line();
        m_.Has_Statistics = false;
        if (Is("STAT")) {
            if (Count() != 1) Fail("Error variation");
            m_.Variation = N(1);
            m_.Has_Statistics = true;
        }
        Line();
        // Compared whole, with case and blanks.
        m_.Mechanical_Model = file_.Line_Text;
        const std::string& model = m_.Mechanical_Model;
        if (model == "Linear Elastic") {
            Strengths_After(m_.E_Modulus);
            Read_Crack_Model(file_, m_.Crack);
        } else if (model == "Burger Model") {
            Burger_Record& b = m_.Burger;
            Function(m_.E_Modulus);
            Function(b.Tau_A);
            Function(b.E_Mod_B);
            Function(b.Tau_B);
            Strengths();
            Influence(b.T_Influence, b.QR);
            Influence(b.H_Influence, b.Ah);
            Transient(b);
            Read_Crack_Model(file_, b.Crack);
        } else if (model == "Maxwell Chain") {
            Maxwell_Record& x = m_.Maxwell;
            Strengths_After(m_.E_Modulus);
            Influence(x.T_Influence, x.QR);
            Influence(x.H_Influence, x.Ah);
            x.Nonlinear_Creep = false;
            if (version_ > 99) {
                Line();
                x.Nonlinear_Creep = Count() == 2;
                if (x.Nonlinear_Creep) {
                    x.Nonlinear_Tension = N(1);
                    x.Nonlinear_Compression = N(2);
                }
            }
            Transient(x);
            Chain(x);
            Read_Crack_Model(file_, x.Crack);
        } else if (model == "Soil") {
            Soil();
        }
    }

    void Strengths() {
        Function(m_.Poisson_Ratio);
        Function(m_.Tensile_Strength);
        Function(m_.Compressive_Strength);
    }
    void Strengths_After(Property_Function& modulus) {
        Function(modulus);
        Strengths();
    }

    void Influence(bool& flag, float& value) {
        Line();
        flag = Count() == 1;
        if (flag) value = S(1);
    }

    template <class Creep>
    void Transient(Creep& c) {
        Line();
        c.Transient_Creep = Count() >= 2;
        if (!c.Transient_Creep) return;
        c.Transient_A = N(1);
        c.Transient_B = N(2);
        c.Transient_B_By_Humidity = Count() == 5;
        if (c.Transient_B_By_Humidity) {
            c.Transient_B_Below_70 = N(2);
            c.Transient_B_70_80 = N(3);
            c.Transient_B_80_90 = N(4);
            c.Transient_B_Above_90 = N(5);
        }
        if (N(1) == 0 && N(2) == 0) c.Transient_Creep = false;
    }

    void Chain(Maxwell_Record& x) {
        Line(Line_Check::Own);
        int m = To_Count(N(1));
        if (m < 1 || m > Max_Chain_Units) Fail("Error max1");
        x.Num_Units = m;
        Line(Line_Check::Own);
        if (Count() != m) Fail("Error max1");
        x.Retardation_Times.Reset(m);
        for (int j = 1; j <= m; ++j) x.Retardation_Times[j] = N(j);
        // One row per point of the E-modulus table.
        int rows = m_.E_Modulus.Is_Constant ? 1 : m_.E_Modulus.Num_Points;
        x.Coefficients.Reset(Max_Chain_Units, rows);
        for (int r = 1; r <= rows; ++r) {
            Line(Line_Check::Own);
            if (Count() != m) Fail("Error max3");
            for (int j = 1; j <= m; ++j) x.Coefficients(j, r) = N(j);
        }
    }

    void Soil() {
        Soil_Record& s = m_.Soil;
        Line(Line_Check::Own);
        if (Is("NONL")) {
            s.Is_Linear = false;
            if (Count() != 1) Fail("Soil 1");
            s.Num_Points = To_Count(N(1));
            if (s.Num_Points < 0) throw Database_Corrupted("a negative count of soil points");
            s.X_Values.Reset(s.Num_Points);
            s.Y_Values.Reset(s.Num_Points);
            for (int j = 1; j <= s.Num_Points; ++j) {
                Line(Line_Check::Own);
                if (Count() != 2) Fail("Soil 1");
                s.X_Values[j] = N(1);
                s.Y_Values[j] = N(2);
            }
            return;
        }
        s.Is_Linear = true;
        s.No_T = Is("NO T");
        if (Count() != 1) Fail("Soil 1");
        s.Value = N(1);
    }

    Database_Lines& file_;
    Material_Record& m_;
    int number_;
    bool last_;
    double version_;
};

// Far beyond any database the limits allow (ten materials with the largest
// sorption tables come to a few megabytes): a larger file is no database.
constexpr std::uintmax_t Max_Database_Bytes = std::uintmax_t{64} << 20;

bool Read_Lines(const std::filesystem::path& path, std::vector<std::string>& lines) {
    std::error_code ec;
    // Only a regular file: a pipe or a device would block or never end.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    try {
        lines = Read_Text_Lines(path, Max_Database_Bytes);
        return true;
    } catch (const File_Error&) {
        return false;
    }
}

/// The file that Material_File names. Opening and saving a project keep the
/// bare name, whose file lies where the source path says (beside the
/// project); a bare name without one is looked for in the work directory.
std::filesystem::path Database_File() {
    const Database_Settings& s = database_settings;
    const std::string& name = s.Material_File;
    if (name.empty() || File_Name_Part(name) != name) return name;
    if (!s.Material_Source_Path.empty() && File_Name_Part(s.Material_Source_Path) == name)
        return s.Material_Source_Path;
    return std::filesystem::path(settings.Work_Dir) / name;
}

// A host that cannot choose a file would be asked for ever.
constexpr int Most_Browse_Rounds = 100;

/// True when the user chose another file to read.
bool Browse_After_Open_Failure() {
    Database_Settings& s = database_settings;
    for (int round = 0; round < Most_Browse_Rounds; ++round) {
        Msg_Answer answer = Msg_Box(
            "Material Database (" + s.Material_File + ") could not be opened. Do you want to browse for this file ?",
            Msg_Buttons::Yes_No, Msg_Icon::Critical);
        if (answer != Msg_Answer::Yes) return false;
        File_Dialog_Result choice = The_Host().File_Dialog(Database_File_Request("All Files (*.*)|*.*|Projekten"));
        if (choice.Chosen) {
            s.Material_File = s.Material_Source_Path = choice.Path.string();
            return true;
        }
    }
    return false;
}

void Install(Database_Contents contents) {
    Material_Database& d = database;
    int n = contents.Num_Materials;
    d.Num_Materials = n;
    d.Materials = std::move(contents.Materials);
    d.Material_Colors.Reset(n);
    int defaults = d.Default_Material_Colors.Count();
    for (int i = 1; i <= n && defaults > 0; ++i)
        d.Material_Colors[i] = d.Default_Material_Colors[(i - 1) % defaults + 1];
    if (d.Saved_Color_Count > 0) {
        d.Saved_Color_Count = std::min(d.Saved_Color_Count, n);
        int saved = std::min(d.Saved_Color_Count, d.Saved_Material_Colors.Count());
        for (int i = 1; i <= saved; ++i) d.Material_Colors[i] = d.Saved_Material_Colors[i];
    }
    database_settings.Current_Material = d.Materials[1].Name;
    Announce(Title_Changed{settings.Program_Title + " - " + database_settings.Material_File});
    Object_Mode_Materials modes = Materials_For_Object_Modes();
    Announce(Materials_Changed{modes.Interfaces, modes.Reinforcement});
}

void Install_Empty() {
    Material_Database& d = database;
    d.Num_Materials = 0;
    d.Materials.Clear();
    d.Material_Colors.Clear();
    database_settings.Current_Material.clear();
    Announce(Title_Changed{settings.Program_Title + No_Database_Caption});
    Announce(Materials_Changed{});
}
}  // namespace

Database_Contents Read_Database_Lines(std::vector<std::string> lines) {
    Database_Lines file(std::move(lines));
    file.Read_Data_Line();
    int n = To_Count(file.Number(1));
    double version = file.Number(2);
    if (n < 1) throw Database_Corrupted("no materials");
    Database_Contents contents;
    contents.Num_Materials = n;
    // The list grows as materials are read, so a false count cannot size it.
    for (int i = 1; i <= n; ++i) {
        contents.Materials.Resize(i);
        Material_Reader(file, contents.Materials[i], i, i == n, version).Read();
    }
    return contents;
}

File_Dialog_Request Database_File_Request(const std::string& all_files_text) {
    File_Dialog_Request request;
    request.Title = "Select Database";
    request.Filter = all_files_text + "(*.txt)|*.txt|";
    request.Filter_Index = 2;
    request.Initial_Dir = settings.Work_Dir;
    return request;
}

void Read_Material_Database() {
    for (;;) {
        std::vector<std::string> lines;
        if (!Read_Lines(Database_File(), lines)) {
            if (Browse_After_Open_Failure()) continue;
            // The database read before is not this project's: its materials would stand in for the missing ones.
            Install_Empty();
            Require(Database_Missing{});
            return;
        }
        try {
            Install(Read_Database_Lines(std::move(lines)));
        } catch (const Database_Format_Error& error) {
            Msg_Box(error.what(), Msg_Buttons::OK, error.Icon);
            End_Program(1);
        } catch (const std::exception&) {
            // Corrupted, or a value that fits no field: nothing of the file is kept.
            Msg_Box("Material DataBase is corrupted", Msg_Buttons::OK, Msg_Icon::Critical);
            Install_Empty();
        }
        return;
    }
}
