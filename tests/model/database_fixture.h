#pragma once
// A clean database, a scripted host and the announced changes for each test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/scripted_host.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/settings.h"
#include "support/recorded_changes.h"
#include "support/test_folder.h"

class Database_Test : public ::testing::Test {
protected:
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    std::vector<std::string> captions;
    std::vector<std::pair<bool, bool>> object_modes;  // interfaces, reinforcement
    int new_projects = 0;
    std::vector<Subscription> listening;

    void SetUp() override {
        database = Material_Database{};
        database_settings = Database_Settings{};
        settings = Settings_State{};
        listening.push_back(Subscribe<Title_Changed>([this](const Title_Changed& t) { captions.push_back(t.Title); }));
        listening.push_back(Subscribe<Materials_Changed>(
            [this](const Materials_Changed& m) { object_modes.emplace_back(m.Interfaces, m.Reinforcement); }));
        listening.push_back(Subscribe<Database_Missing>([this](const Database_Missing&) { ++new_projects; }));
    }
    void TearDown() override {
        listening.clear();
        database = Material_Database{};
        database_settings = Database_Settings{};
        settings = Settings_State{};
    }

    /// Reads a database file; false when the read ended the program.
    bool Read_File(const std::filesystem::path& path) {
        database_settings.Material_File = path.string();
        try {
            Read_Material_Database();
            return true;
        } catch (const Program_End&) {
            return false;
        }
    }
    bool Read(const std::string& text) { return Read_File(folder.Write("materials.txt", text)); }

    /// A database that a read must leave alone when it ends the program.
    void Install_Previous() {
        database.Num_Materials = 1;
        database.Materials.Resize(1);
        database.Materials[1].Name = "Previous";
        database.Material_Colors.Resize(1);
    }
    bool Previous_Kept() const {
        return database.Num_Materials == 1 && database.Materials.Count() == 1 &&
               database.Materials[1].Name == "Previous";
    }
    bool Empty_Database() const {
        return database.Num_Materials == 0 && database.Materials.Count() == 0 &&
               database.Material_Colors.Count() == 0 && database_settings.Current_Material.empty();
    }
};

inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}
