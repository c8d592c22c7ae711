#pragma once
// The work directory: the process's current folder while the program runs,
// where result files go and file dialogs open. It survives a restart in
// "workdir.tmp" in the program's folder, as one quoted string.

#include <filesystem>
#include <string>

inline constexpr const char* Work_Dir_File = "workdir.tmp";

/// At start-up: the stored work directory becomes the current folder, or
/// the program folder is the work directory when none can be used. Silent.
void Read_Work_Dir();

/// Stores Work_Dir and makes it the current folder. A failed store keeps
/// the chosen folder for this run; only the persistence is lost, silently.
void Write_Work_Dir();

/// A folder as the settings keep it: ending in a separator.
std::string Folder_Text(const std::filesystem::path& folder);
