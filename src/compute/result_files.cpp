#include "compute/result_files.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "base/binary_file.h"
#include "base/host.h"
#include "base/text_file.h"
#include "compute/prescribed_data.h"
#include "compute/run_initialisation.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {

constexpr const char* Pending_Suffix = ".new";

constexpr const char* Name_Error_Message = "Error in filename, try an other name";
constexpr const char* Open_Error_Message = "Error occured during opening of result files !";
constexpr const char* Close_Error_Message = "Error occured by closing output files";

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// The binary channels in the order a set opens them.
constexpr int Opening_Order[] = {1, 2, 3, 4, 16, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};

int Values_Per_Record(const Project_State& project, int channel) {
    int nodes = project.Num_Nodes, elements = project.Num_Elements;
    switch (channel) {
        case 2:
        case 3: return nodes;
        case 9: return 2 * (nodes + project.Num_Extra_Nodes);
        case 10: return 16 * elements;
        case 11: return project.Num_Mesh_Supports;
        case 14: return 4 * project.Num_Interfaces;
        case 15: return 5 * project.Num_Rebars;
        case 1:
        case 12: return 0;
        default: return 4 * elements;
    }
}

/// Channels that a set for reading cannot do without.
bool Required_For_Reading(int channel) { return channel <= 8 || channel == 16; }

void Close_Channel(int set, int channel) {
    auto it = results.Open_Files.find({set, channel});
    if (it == results.Open_Files.end()) return;
    std::unique_ptr<Binary_File> file = std::move(it->second);
    results.Open_Files.erase(it);
    file->Close();
}

}  // namespace

char Channel_Letter(int channel) {
    static constexpr char letters[] = {0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'H', 'I', 'J', 'K', 0, 'L', 'M', 'O', 'P'};
    return channel >= 1 && channel <= 16 ? letters[channel] : 0;
}

std::string Result_Set_Name(const std::string& output_file, int set, int num_sets) {
    std::string base = Upper(output_file);
    if (base.size() < 4) throw Result_Name_Error("result file name too short");
    if (base.ends_with(".RES")) base.resize(base.size() - 4);
    return num_sets > 1 ? base + std::to_string(set) + ".RES" : base + ".RES";
}

std::string Channel_File_Name(const std::string& header_name, int channel) {
    if (channel == Header_Channel) return header_name;
    if (channel == Circuit_Channel) return header_name.substr(0, header_name.size() - std::min<std::size_t>(3, header_name.size())) + "COO";
    return header_name.substr(0, header_name.size() - std::min<std::size_t>(1, header_name.size())) +
           Channel_Letter(channel);
}

std::filesystem::path Result_Path(const std::string& name) {
    std::filesystem::path folder = results.Result_Folder;
    if (folder.empty()) folder = settings.Work_Dir;
    return folder / name;
}

namespace {

/// Where the channel's file of the set lies once the set is in place.
std::filesystem::path Final_Path(int set, int channel) {
    return Result_Path(Channel_File_Name(results.Result_File_Names[set], channel));
}

}  // namespace

std::filesystem::path Channel_Path(int set, int channel) {
    std::filesystem::path path = Result_Path(results.Result_Files[set][static_cast<std::size_t>(channel)].File_Name);
    if (results.Pending_Sets.contains(set)) path += Pending_Suffix;
    return path;
}

namespace {

/// The set is written in the work directory under its upper-case name, which
/// the dialog's own question did not see: results already there are replaced
/// only on "Yes".
void Confirm_Replacing(const std::filesystem::path& chosen) {
    std::filesystem::path header = Result_Path(results.Result_File_Names[1]);
    std::error_code error;
    if (!std::filesystem::exists(header, error) || std::filesystem::equivalent(header, chosen, error)) return;
    if (Msg_Box(header.string() + " already exists. Replace the results it holds ?", Msg_Buttons::Yes_No,
                Msg_Icon::Question) != Msg_Answer::Yes)
        throw Result_Name_Error("results kept");
}

/// The result dialog opens beside a saved project, where its reopening looks
/// for the results first; the work directory may still be that of another
/// project, opened earlier.
std::filesystem::path Result_Dialog_Folder(const Project_State& project) {
    std::filesystem::path folder = std::filesystem::path(project.Project_File).parent_path();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error) ||
        std::filesystem::equivalent(folder, settings.Work_Dir, error))
        return settings.Work_Dir;
    return folder;
}

}  // namespace

bool Select_Result_File(Project_State& project) {
    File_Dialog_Request request;
    request.Initial_Dir = Result_Dialog_Folder(project);
    request.Save = true;
    request.Overwrite_Prompt = true;
    if (project.Output_File.empty()) {
        Msg_Box("A path and a filename must be given for your output !", Msg_Buttons::OK, Msg_Icon::Exclamation);
        request.Filter = "(*.RES)|*.RES|";
        request.Filter_Index = 1;
        request.Title = "Store data";
    } else {
        request.Filter = "Alle Files (*.*)|*.*|Project Results Files(*.RES)|*.RES|";
        request.Filter_Index = 2;
        request.Title = "TAVO I/O";
        request.File_Name = project.Output_File;
    }
    File_Dialog_Result choice = The_Host().File_Dialog(request);
    try {
        if (!choice.Chosen) throw Result_Name_Error("cancelled");
        project.Output_File = choice.Path.filename().string();
        // The sets go to the folder the user chose.
        results.Result_Folder = choice.Path.parent_path();
        Set_Result_File_Names(project);
        Confirm_Replacing(choice.Path);
        return true;
    } catch (const Result_Name_Error&) {
        Msg_Box(Name_Error_Message);
        project.Output_File.clear();
        return false;
    }
}

namespace {

/// A project without variants has one result set: its variant material is the run's.
void At_Least_One_Variant(Project_State& project) {
    if (project.Num_Variants >= 1) return;
    project.Num_Variants = 1;
    if (project.Variant_Materials.Count() < 1) project.Variant_Materials.Resize(1);
    project.Variant_Materials[1] = run.Replaced_Material;
}

}  // namespace

void Set_Result_File_Names(Project_State& project) {
    At_Least_One_Variant(project);
    int sets = project.Num_Variants;
    Result_Set_Name(project.Output_File, 1, sets);  // refuses a short name before anything changes
    results.Result_Files.Reset(sets);
    results.Result_File_Names.Reset(sets);
    int file_number = 10;
    for (int s = 1; s <= sets; ++s) {
        results.Result_File_Names[s] = Result_Set_Name(project.Output_File, s, sets);
        for (int c = 1; c <= 16; ++c) results.Result_Files[s][static_cast<std::size_t>(c)].File_No = ++file_number;
    }
}

bool Channel_In_Use(const Project_State& project, int channel) {
    bool mech = project.Mech_Included;
    switch (channel) {
        case 9:
        case 10:
        case 11:
        case 13: return mech;
        case 14: return mech && project.Num_Interfaces > 0;
        case 15: return mech && project.Num_Rebars > 0;
        case Circuit_Channel: return project.Num_Circuits > 0;
        default: return channel >= 1 && channel <= 16;
    }
}

bool Open_Result_Files(const Project_State& project, int set, Open_Mode mode) {
    Discard_Result_Set(set);
    if (mode == Open_Mode::Run) results.Pending_Sets.insert(set);
    try {
        const std::string& header = results.Result_File_Names[set];
        auto& records = results.Result_Files[set];
        for (int channel : Opening_Order) {
            Result_File_Record& record = records[static_cast<std::size_t>(channel)];
            record.File_Name = Channel_File_Name(header, channel);
            record.Records_Written = channel == Header_Channel ? 1 : 0;
            record.Values_Per_Record = Values_Per_Record(project, channel);
            Close_Channel(set, channel);
            if (!Channel_In_Use(project, channel)) continue;
            std::filesystem::path path = Channel_Path(set, channel);
            if (mode == Open_Mode::Read && !std::filesystem::exists(path)) {
                if (Required_For_Reading(channel)) throw File_Error("missing " + path.string());
                continue;
            }
            results.Open_Files[{set, channel}] = std::make_unique<Binary_File>(
                path, mode == Open_Mode::Run ? Binary_File::Mode::Create : Binary_File::Mode::Read_Only);
        }
        if (project.Num_Circuits > 0) {
            Result_File_Record& record = records[Circuit_Channel];
            record.File_Name = Channel_File_Name(header, Circuit_Channel);
            std::filesystem::path path = Channel_Path(set, Circuit_Channel);
            if (mode == Open_Mode::Run) {
                Write_File_Atomically(path, "");
            } else if (project.Project_Version > 104 && !std::filesystem::exists(path)) {
                throw File_Error("missing " + path.string());
            }
        }
        return true;
    } catch (const std::exception&) {
        Msg_Box(Open_Error_Message, Msg_Buttons::OK, Msg_Icon::Critical);
        return false;
    }
}

int Leading_Result_Sets() {
    int sets = 0;
    std::error_code error;
    while (sets < results.Result_File_Names.Count() &&
           std::filesystem::is_regular_file(Result_Path(results.Result_File_Names[sets + 1]), error))
        ++sets;
    return sets;
}

bool Open_All_Result_Files(Project_State& project) {
    // A count without its material would leave the project unsavable.
    At_Least_One_Variant(project);
    // The reactions are those of the supports the run laid, which the file need not hold.
    Take_Mesh_Supports_Of_Design();
    Take_Records_Of_Numbering(project, view.Pick_Tolerance);  // the run's reach for bar ends
    results.Sets_On_Hand = 0;
    // Sets that a stopped run never made are not offered; set 1 opens or says why it cannot.
    int sets = std::clamp(Leading_Result_Sets(), 1, project.Num_Variants);
    // The first set that fails has said so; the others are not tried.
    for (int s = 1; s <= sets; ++s)
        if (!Open_Result_Files(project, s, Open_Mode::Read)) return false;
    for (int s = sets + 1; s <= project.Num_Variants; ++s) Discard_Result_Set(s);
    results.Sets_On_Hand = sets;
    return true;
}

void Complete_Channels(int set) {
    for (int channel = 2; channel <= 16; ++channel) Close_Channel(set, channel);
}

bool Close_Result_Files(int set) {
    try {
        for (int channel = 1; channel <= 16; ++channel) Close_Channel(set, channel);
    } catch (const File_Error&) {
        Msg_Box(Close_Error_Message, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    Do_Events();
    return true;
}

void Abandon_Result_Files() {
    for (auto& [key, file] : results.Open_Files) {
        try {
            file->Close();
        } catch (const File_Error&) {
        }
    }
    results.Open_Files.clear();
    results.Sets_Scanned.clear();
    for (int set : std::set<int>(results.Pending_Sets)) Discard_Result_Set(set);
}

void Discard_Result_Set(int set) {
    results.Sets_Scanned.erase(set);
    for (int channel = 1; channel <= 16; ++channel) {
        auto it = results.Open_Files.find({set, channel});
        if (it == results.Open_Files.end()) continue;
        try {
            it->second->Close();
        } catch (const File_Error&) {
        }
        results.Open_Files.erase(it);
    }
    if (!results.Pending_Sets.contains(set)) return;
    for (int channel = 1; channel <= 16; ++channel) {
        std::error_code ignored;
        std::filesystem::remove(Channel_Path(set, channel), ignored);
    }
    results.Pending_Sets.erase(set);
}

bool Replace_Result_Set(int set) {
    if (!results.Pending_Sets.contains(set)) return true;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
    std::vector<std::filesystem::path> stale;
    for (int channel : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, Header_Channel}) {
        std::filesystem::path pending = Channel_Path(set, channel);
        std::filesystem::path target = Final_Path(set, channel);
        std::error_code error;
        if (std::filesystem::exists(pending, error)) moves.emplace_back(pending, target);
        else stale.push_back(target);
    }
    try {
        // The old header goes first and the new one comes last, so that no
        // moment shows the old header over new channels.
        std::error_code error;
        std::filesystem::remove(moves.back().second, error);
        for (const auto& [pending, target] : moves) {
            std::filesystem::rename(pending, target, error);
            if (error) throw File_Error(target.string() + ": " + error.message());
        }
        // Channels of the old set that this run did not write belong to no set any more.
        for (const auto& target : stale) std::filesystem::remove(target, error);
    } catch (const File_Error& e) {
        Discard_Result_Set(set);
        Msg_Box(std::string(Close_Error_Message) + ": " + e.what(), Msg_Buttons::OK, Msg_Icon::Exclamation);
        return false;
    }
    results.Pending_Sets.erase(set);
    return true;
}

void Remove_Result_Set(int set) {
    Discard_Result_Set(set);
    for (int channel = 1; channel <= 16; ++channel) {
        std::error_code ignored;
        std::filesystem::remove(Final_Path(set, channel), ignored);
    }
}

Binary_File* Open_Channel(int set, int channel) {
    auto it = results.Open_Files.find({set, channel});
    return it == results.Open_Files.end() ? nullptr : it->second.get();
}
