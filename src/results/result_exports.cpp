#include "results/result_exports.h"

#include <filesystem>
#include <string>

#include "base/host.h"
#include "base/text_file.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "results/cooling_data.h"
#include "results/evolution.h"
#include "results/line_cut.h"

namespace {

constexpr const char* Text_Filter = "Alle Files (*.*)|*.*|Projekten(*.txt)|*.txt|";
constexpr const char* Not_Saved = "File is not saved.";

File_Dialog_Result Ask_Save_Name(const std::string& title, const std::string& filter, int filter_index,
                                 bool overwrite_prompt) {
    File_Dialog_Request request;
    request.Title = title;
    request.Filter = filter;
    request.Filter_Index = filter_index;
    request.Initial_Dir = settings.Work_Dir;
    request.Save = true;
    request.Overwrite_Prompt = overwrite_prompt;
    return The_Host().File_Dialog(request);
}

bool Write_Lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    try {
        Write_File_Atomically(path, Join_Lines_Crlf(lines));
        return true;
    } catch (const File_Error&) {
        return false;
    }
}

}  // namespace

void Store_Linecut_Data() {
    File_Dialog_Result chosen = Ask_Save_Name("Store linecut data", "(*.txt)|*.txt", 1, false);
    if (!chosen.Chosen || chosen.Path.empty()) return;
    if (!Write_Lines(chosen.Path, Linecut_Data_Lines())) {
        Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return;
    }
    Msg_Box("The linecut data is saved correctly under filename " + chosen.Path.string());
}

void Record_Evolution() {
    Results_State& r = results;
    if (r.Record_Name.empty()) {
        Msg_Box("A collection name for the files to be stored must be provided.", Msg_Buttons::OK_Cancel,
                Msg_Icon::Exclamation);
        File_Dialog_Result chosen = Ask_Save_Name("Store data", Text_Filter, 2, true);
        if (!chosen.Chosen || chosen.Path.empty()) {
            Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
            return;
        }
        r.Record_Name = Collection_Name(chosen.Path.string());
    }
    if (r.Record_Counter >= 32767) {
        Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return;
    }
    std::string name = Record_File_Name(r.Record_Name, r.Record_Counter + 1);
    std::error_code error;
    if (std::filesystem::exists(name, error) &&
        Msg_Box("File " + name + " exists already. Overwrite ?", Msg_Buttons::Yes_No, Msg_Icon::Question) !=
            Msg_Answer::Yes) {
        Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return;
    }
    ++r.Record_Counter;
    if (!Write_Lines(name, Recording_Lines())) {
        Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
        return;
    }
    Msg_Box("File " + name + " is stored ");
}

void Store_Mix_Results(double position, const std::vector<Mix_Result>& found) {
    File_Dialog_Result chosen = Ask_Save_Name("Select Result File", Text_Filter, 2, false);
    if (!chosen.Chosen || chosen.Path.empty()) return;
    if (!Write_Lines(chosen.Path, Mix_File_Lines(position, found)))
        Msg_Box(Not_Saved, Msg_Buttons::OK, Msg_Icon::Exclamation);
}

void Store_Circuit_Results(int circuit) {
    File_Dialog_Result chosen = Ask_Save_Name("Select Result File", Text_Filter, 2, false);
    std::string name = chosen.Chosen ? chosen.Path.string() : std::string();
    std::vector<std::string> lines = Circuit_Result_Lines(circuit);
    // A cancel, a circuit that does not exist and a failed write all end here.
    if (!chosen.Chosen || name.empty() || lines.empty() || !Write_Lines(chosen.Path, lines))
        Msg_Box("Error occured writing file  " + name);
}
