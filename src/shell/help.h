#pragma once
// The user manual beside the program, and the about box.

#include <filesystem>
#include <string>

inline constexpr const char* Manual_File_Name = "manual.html";

/// The manual for a help file selector: 1 is the program folder's manual.
std::filesystem::path HHSetHelpFile(int selector);

/// The warning of a manual that is not there.
std::string Missing_Manual_Text(const std::filesystem::path& manual);
inline constexpr const char* Help_Warning_Title = "HTML Help Class";

/// A manual that is there but cannot be shown.
std::string Unreadable_Manual_Text(const std::filesystem::path& manual);

/// The about box: the program, its version and its maker, seven lines.
std::string About_Text();
