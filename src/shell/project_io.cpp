#include "shell/project_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

#include "base/change_events.h"
#include "base/host.h"
#include "base/text_file.h"
#include "compute/result_files.h"
#include "design/split_history.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/ui_texts.h"

namespace fs = std::filesystem;

std::string Project_Caption() {
    // A database that could not be read is not named as if it were connected.
    std::string database_part = database.Num_Materials > 0 ? " - " + database_settings.Material_File
                                                           : std::string(No_Database_Caption);
    // Without a project file it names the database alone, as at start-up.
    if (project.Project_File.empty()) return settings.Program_Title + database_part;
    return settings.Program_Title + " - " + project.Project_File + database_part;
}

namespace {

// Far beyond any project the limits allow in practice; a larger file is damaged.
constexpr std::uintmax_t Max_Project_Bytes = std::uintmax_t{1} << 30;

fs::path Normal(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

/// The folder of a file, normalised, without a trailing separator.
fs::path Folder_Of(const fs::path& file) { return Normal(file).parent_path(); }

// ------------------------------------------------------------------ saving

/// The colours of the materials, as many as there are materials with a colour.
List<Color> Material_Colors_To_Store() {
    // Without a database the project's own colours stay as it was opened with them.
    if (database.Num_Materials <= 0) return database.Saved_Material_Colors;
    List<Color> colors;
    int n = std::min(database.Num_Materials, database.Material_Colors.Count());
    for (int i = 1; i <= n; ++i) colors.Add(database.Material_Colors[i]);
    return colors;
}

bool Copy_File(const fs::path& from, const fs::path& to) {
    try {
        if (!fs::is_regular_file(from)) return false;
        Write_File_Atomically(to, Read_File_Bytes(from));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// The database's name as the project stores it. A database outside the
/// project's folder is first copied beside the project, under its name.
std::string Database_Name_To_Store(const fs::path& project_file) {
    Database_Settings& d = database_settings;
    if (d.Material_Source_Path.empty()) return File_Name_Part(d.Material_File);
    fs::path folder = Folder_Of(project_file);
    if (Folder_Of(d.Material_Source_Path) == folder) {
        std::string name = File_Name_Part(d.Material_Source_Path);
        d.Material_Source_Path = (folder / name).string();
        d.Material_File = name;
        return name;
    }
    fs::path copy = folder / (Normal(project_file).stem().string() + ".txt");
    if (!Copy_File(d.Material_Source_Path, copy)) {
        Msg_Box("With making a copy of file (" + d.Material_Source_Path + ") to file (" + copy.string() +
                    ") an error occured ! The complete path is stored of the original database in the .qim file ! ",
                Msg_Buttons::OK, Msg_Icon::Exclamation);
        return d.Material_Source_Path;
    }
    Msg_Box("Material Database File is saved as:  " + copy.string(), Msg_Buttons::OK);
    std::string name = copy.filename().string();
    d.Material_Source_Path = copy.string();
    d.Material_File = name;
    Announce(Title_Changed{Project_Caption()});
    return name;
}

/// The first count that a project file cannot hold, in words that say why.
std::string Count_Beyond_File_Limits() {
    struct Limit {
        const char* What;
        int Count, Most;
    };
    for (const Limit& l : {Limit{"design nodes", project.Num_Design_Nodes, Max_Nodes},
                           Limit{"mesh nodes", project.Num_Nodes, Max_Nodes},
                           Limit{"elements", project.Num_Elements, Max_Elements},
                           Limit{"interface elements", project.Num_Interfaces, Max_Interfaces}})
        if (l.Count > l.Most)
            return "the project has " + std::to_string(l.Count) + " " + l.What + ", and a project file numbers at most " +
                   std::to_string(l.Most);
    return {};
}

/// A file that its permissions keep from being written: replaced only on the user's word.
bool Read_Only(const fs::path& file) {
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return true;
#if __has_include(<unistd.h>)
    return ::access(file.c_str(), W_OK) != 0;
#else
    return false;
#endif
}

/// Why no file can be made beside the target, by making and removing one
/// there as the write will; empty when one can. Permissions alone do not tell
/// for a folder on a read-only disk, nor keep an administrator out.
std::string Folder_Refusal(const fs::path& target) {
    std::random_device rd;
    fs::path probe = Folder_Of(target) / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    errno = 0;
    // "x": made here, never an existing file opened.
    std::FILE* file = std::fopen(probe.string().c_str(), "wx");
    if (!file) return errno == EEXIST ? std::string() : std::strerror(errno);
    std::fclose(file);
    std::error_code ignored;
    fs::remove(probe, ignored);
    return {};
}

// ------------------------------------------------------------------ opening

/// What one project file holds, read into fresh values.
struct Opened_Project {
    std::unique_ptr<Project_State> Project = std::make_unique<Project_State>();
    View_State View = view;  // the view settings that the file does not hold stay
    Current_Items Current;
    std::string Material_File;
    List<Color> Colors;
    int Version = 0;
    std::string Database_Path;  // beside the project, by the name it stores

    Project_Parts Parts() { return {*Project, View, Current, Material_File, Colors}; }
};

std::string Read_Project_Bytes(const fs::path& file) {
    // Only a regular file: a pipe would block the reader.
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw File_Error(fs::exists(file, error) ? "it is not a regular file" : "there is no such file");
    if (fs::file_size(file, error) > Max_Project_Bytes) throw File_Error("it is larger than any project");
    return Read_File_Bytes(file);
}

/// A name from the file where it names a file the program creates: its last
/// part only, and nothing for a name that names no file.
std::string Bare_File_Name(const std::string& stored, std::size_t shortest) {
    std::string name = File_Name_Part(stored);
    if (name == "." || name == ".." || name.size() < shortest || name.find('\0') != std::string::npos) return "";
    return name;
}

/// The result sets of the opened project, by the names a run gives them;
/// none without a result name. They are looked for beside the project, where
/// the result dialog may have put them, and else in the work directory. The
/// variant list stays as the file has it.
void Name_Result_Sets(const fs::path& file) {
    results.Result_File_Names.Clear();
    results.Result_Files.Clear();
    results.Result_Folder.clear();
    if (project.Output_File.empty()) return;
    int variants = project.Num_Variants;
    List<int> materials = project.Variant_Materials;
    Set_Result_File_Names(project);  // one set when there are no variants
    project.Num_Variants = variants;
    project.Variant_Materials = std::move(materials);
    std::error_code error;
    if (fs::is_regular_file(Folder_Of(file) / results.Result_File_Names[1], error))
        results.Result_Folder = Folder_Of(file);
}

/// The opened project replaces the model: what the file does not hold
/// starts from the defaults of a new project, the program settings, the
/// other view settings and the database stay.
void Take(Opened_Project& opened, const fs::path& file) {
    Settings_State kept_settings = settings;
    Object_Mode_Kind object_mode = editor.Object_Mode;
    bool left_button_action = editor.Left_Button_Action;
    Reset_Project_Data();
    settings = std::move(kept_settings);
    editor.Object_Mode = object_mode;
    editor.Left_Button_Action = left_button_action;

    Project_State& p = *opened.Project;
    p.Project_File = file.string();
    p.Project_Version = opened.Version;
    p.Variants_Enabled = true;
    // Result names stay in the work directory, and older files have no results to show.
    p.Output_File = opened.Version < 108 ? "" : Bare_File_Name(p.Output_File, 4);
    Restore_Split_Position(p);
    Restore_Mesh_Border_Conditions(p);
    project = std::move(p);

    view = opened.View;
    view.Zoom_Pending = view.Zoom_Active = false;
    editor.Actual_Macro = opened.Current.Actual_Macro;
    editor.Actual_Node = opened.Current.Actual_Node;
    editor.Actual_Circuit = opened.Current.Actual_Circuit;
    editor.Actual_Border = opened.Current.Actual_Border;

    database.Saved_Color_Count = opened.Colors.Count();
    database.Saved_Material_Colors = std::move(opened.Colors);
    database_settings.Material_File = File_Name_Part(opened.Database_Path);
    database_settings.Material_Source_Path = opened.Database_Path;

    Name_Result_Sets(file);
}

}  // namespace

bool Save_Project() {
    fs::path target = project.Project_File;
    std::string body;
    Current_Items current{editor.Actual_Macro, editor.Actual_Node, editor.Actual_Circuit, editor.Actual_Border};
    List<Color> colors = Material_Colors_To_Store();
    std::string unused_name;
    auto refuse = [&](const std::string& cause) {
        Msg_Box(Error_In_Data_Text() + " The project was not saved to " + target.string() + ": " + cause + ".",
                Msg_Buttons::OK);
        return false;
    };
    try {
        if (std::string over = Count_Beyond_File_Limits(); !over.empty()) return refuse(over);
        // Every count and number is checked before anything is written. The
        // writer only reads the model.
        body = Project_Body_Text({project, view, current, unused_name, colors});
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    // A write that fails after the database was copied keeps the database named as before.
    const std::string database_file = database_settings.Material_File;
    const std::string database_source = database_settings.Material_Source_Path;
    try {
        if (target.empty()) throw File_Error("no project file name");
        // Before the database is copied there: the copy's message would promise a project file.
        if (std::error_code e; !fs::is_directory(Folder_Of(target), e))
            throw File_Error("the folder " + Folder_Of(target).string() + " does not exist");
        if (std::string why = Folder_Refusal(target); !why.empty())
            throw File_Error("no file can be written in the folder " + Folder_Of(target).string() + ": " + why);
        if (Read_Only(target) &&
            Msg_Box("The file " + target.string() + " may not be written. Replace it all the same ?",
                    Msg_Buttons::Yes_No, Msg_Icon::Question) != Msg_Answer::Yes)
            return false;
        std::string head = Project_Head_Text(Database_Name_To_Store(target));
        Write_File_Atomically(target, head + body);
    } catch (const std::exception& e) {
        if (database_settings.Material_File != database_file) {
            database_settings.Material_File = database_file;
            database_settings.Material_Source_Path = database_source;
            Announce(Title_Changed{Project_Caption()});
        }
        return refuse(e.what());
    }
    project.Project_Version = Project_File_Version;
    Remember_Stored_Project();
    return true;
}

bool Read_Project(const fs::path& file) {
    Opened_Project opened;
    try {
        opened.Version = Read_Project_Text(Read_Project_Bytes(file), opened.Parts());
        // The database is looked for beside the project, by its name.
        std::string name = Bare_File_Name(opened.Material_File, 1);
        if (!name.empty()) opened.Database_Path = (Folder_Of(file) / name).string();
    } catch (const std::exception& e) {
        // Which file and where, so that the user can tell a cut copy from a file of another kind.
        Msg_Box(Error_In_Data_Text() + " The project was not opened from " + file.string() + ": " + e.what() + ".",
                Msg_Buttons::OK);
        return false;
    }
    Take(opened, file);
    // An older file would be written otherwise than it reads.
    if (opened.Version == Project_File_Version) Remember_Stored_Project();

    Read_Material_Database();
    Announce(Project_Replaced{});
    return true;
}

bool Load_Project(const fs::path& file) {
    // Without windows nobody makes the project new when its database is
    // missing: the load fails after the question instead.
    Subscription missing = Subscribe<Database_Missing>([](const Database_Missing&) {});
    if (!Read_Project(file)) return false;
    return database.Num_Materials > 0;
}
