#pragma once
// A fresh folder for one test, removed at its end.

#include <filesystem>
#include <string>

class Test_Folder {
public:
    Test_Folder();
    ~Test_Folder();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    /// Writes a file in the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

/// A file of the project's test data.
std::filesystem::path Test_Data(const std::string& name);
