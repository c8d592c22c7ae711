#pragma once
// Saving and opening a project: the project file, and the material database
// that goes with it. A database outside the project's folder is copied
// beside the project on saving; on opening it is looked for there by name.

#include <filesystem>
#include <string>

/// The main window's caption: the title, the project file where there is one,
/// and the database.
std::string Project_Caption();

/// Writes the model to Project_File; only a whole file makes it the project
/// that Project_Saved compares with; a failed save leaves the file on disk as it
/// was and says "Error in data !", the file and the cause. A file that may not
/// be written is replaced only on the user's word. True when it was written.
bool Save_Project();

/// Reads a project into a fresh model and takes it only when the whole file
/// read well: then Project_File names it, its database is read again and the
/// views are refreshed. Otherwise "Error in data !", and the previous model
/// stays with its Project_File and caption. A file of the current version
/// opens saved. True when the project was taken.
bool Read_Project(const std::filesystem::path& file);

/// Opening for a run without windows: the project and the database it
/// names, through the same steps as the window. False, after the messages,
/// when either could not be read.
bool Load_Project(const std::filesystem::path& file);
