#pragma once
// The settings store of the user: application, section and key, as the
// recent-file list keeps its entries.

#include <string>

std::string Get_Setting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback = "");
void Save_Setting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value);
/// Deletes one key, or the whole section when key is empty.
void Delete_Setting(const std::string& application, const std::string& section, const std::string& key = "");
