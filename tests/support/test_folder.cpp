#include "support/test_folder.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

Test_Folder::Test_Folder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("tvk_test_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

Test_Folder::~Test_Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path Test_Folder::Write(const std::string& name, const std::string& bytes) const {
    fs::path p = path_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

fs::path Test_Data(const std::string& name) { return fs::path(TEST_DATA_DIR) / name; }
