#include "model/database_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/host.h"
#include "base/text_file.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/settings.h"

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// The database files of a folder, sorted by name without regard to case.
std::vector<std::string> Default_Files(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Matches_Pattern(name, "QIM*.txt") && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}
}  // namespace

void Open_Material_Database() {
    Database_Settings& s = database_settings;
    // A cancel must not name a database that was never read: the next save would store it.
    const Database_Settings before = s;
    auto cancelled = [&] {
        s.Material_File = before.Material_File;
        s.Material_Source_Path = before.Material_Source_Path;
    };
    std::vector<std::string> names = Default_Files(settings.Program_Dir);
    if (!names.empty()) {
        s.Material_File = settings.Program_Dir + names.back();
        Msg_Answer answer = Msg_Box("Default Database = " + s.Material_File + ". Is this correct ?",
                                    Msg_Buttons::Yes_No, Msg_Icon::Question);
        if (answer == Msg_Answer::No) {
            File_Dialog_Result choice = The_Host().File_Dialog(Database_File_Request("All Files (*.*)|*.*|Projekten"));
            if (!choice.Chosen) return cancelled();
            s.Material_File = choice.Path.string();
        } else {
            std::error_code ignored;
            fs::current_path(settings.Program_Dir, ignored);
        }
        s.Material_Source_Path = s.Material_File;
    } else {
        Msg_Box("Default Material Database cannot be opened, try another one ! ", Msg_Buttons::OK,
                Msg_Icon::Exclamation);
        File_Dialog_Result choice = The_Host().File_Dialog(Database_File_Request("Alle Files (*.*)|*.*|Projekten"));
        if (!choice.Chosen) return cancelled();
        s.Material_File = s.Material_Source_Path = choice.Path.string();
    }
    Read_Material_Database();
}
