#pragma once
// The recent-file list of the Project menu: nine places, newest first, kept in
// the settings store. Paths are kept exactly as given, so that an entry names
// the very file that was saved, on any file system.

#include <functional>
#include <string>

#include "base/list.h"

constexpr int Num_Recent_Files = 9;

/// Places 1 to 9; an empty text is an empty place.
using Recent_Files = List<std::string>;

/// True when the path names an existing file. Any failure gives false.
bool fileexist(const std::string& path);

/// The list refreshed from the stored places: the file name, trimmed, goes on
/// top when it names an existing file; later duplicates and entries whose file
/// is gone become empty, and one pass moves the places up over the gaps.
Recent_Files Update_Recent_Files(const Recent_Files& stored, const std::string& file_name,
                                 const std::function<bool(const std::string&)>& exists = fileexist);

/// The name trimmed of blanks at both ends, its case kept.
std::string Trimmed_Name(const std::string& name);
