#include "shell/recent_files.h"

#include <filesystem>
#include <system_error>

bool fileexist(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error) && !error;
}

std::string Trimmed_Name(const std::string& name) {
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

Recent_Files Update_Recent_Files(const Recent_Files& stored, const std::string& file_name,
                                 const std::function<bool(const std::string&)>& exists) {
    Recent_Files entry(Num_Recent_Files);
    for (int i = 1; i <= Num_Recent_Files && i <= stored.Count(); ++i) entry[i] = stored[i];

    std::string name = Trimmed_Name(file_name);
    if (exists(name)) {
        for (int i = Num_Recent_Files; i >= 2; --i) entry[i] = entry[i - 1];
        entry[1] = name;
    }

    // The newest occurrence stays.
    for (int i = 1; i < Num_Recent_Files; ++i)
        for (int j = i + 1; j <= Num_Recent_Files; ++j)
            if (!entry[j].empty() && entry[j] == entry[i]) entry[j].clear();

    for (std::string& e : entry)
        if (!e.empty() && !exists(e)) e.clear();

    // One pass over the gaps: a run of two empty places closes only partly,
    // and the next refresh closes the rest.
    for (int i = 1; i <= Num_Recent_Files; ++i)
        if (entry[i].empty())
            for (int j = i + 1; j <= Num_Recent_Files; ++j) entry[j - 1] = entry[j];
    if (entry[Num_Recent_Files] == entry[Num_Recent_Files - 1]) entry[Num_Recent_Files].clear();
    return entry;
}
