#include "model/work_dir.h"

#include "base/sequential_file.h"
#include "base/text_file.h"
#include "model/settings.h"

namespace fs = std::filesystem;

namespace {

// Room for one quoted path of about 4 kB and its line end.
constexpr std::uintmax_t Max_File_Size = 4096 + 4;

/// The folder that "workdir.tmp" names, when it names one that exists.
fs::path Stored_Folder(const fs::path& file) {
    if (!fs::is_regular_file(file) || fs::file_size(file) > Max_File_Size) throw File_Error("no usable file");
    std::string text = To_Utf8(Read_File_Bytes(file));
    std::string stored = Sequential_Reader(text).String();
    if (stored.find('\0') != std::string::npos) throw File_Error("no folder");
    fs::path folder = fs::absolute(fs::path(stored)).lexically_normal();
    if (!fs::is_directory(folder)) throw File_Error("no folder");
    return folder;
}

}  // namespace

std::string Folder_Text(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += fs::path::preferred_separator;
    return text;
}

void Read_Work_Dir() {
    try {
        fs::current_path(settings.Program_Dir);
        fs::path folder = Stored_Folder(fs::path(settings.Program_Dir) / Work_Dir_File);
        fs::current_path(folder);
        settings.Work_Dir = Folder_Text(folder);
    } catch (const std::exception&) {
        settings.Work_Dir = settings.Program_Dir;
    }
}

void Write_Work_Dir() {
    try {
        Sequential_Writer out;
        out.String(settings.Work_Dir);
        out.End_Line();
        Write_File_Atomically(fs::path(settings.Program_Dir) / Work_Dir_File, out.Text());
    } catch (const std::exception&) {
    }
    std::error_code ignored;
    fs::current_path(settings.Work_Dir, ignored);
}
