/*
 * TempDir asks mkdtemp for a fresh folder under the system's temporary folder and removes it
 * recursively on destruction, ignoring errors; writeFile makes missing parent folders first.
 */
#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace TestFiles {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvamere-test-XXXXXX").string();
    char *made = mkdtemp(pattern.data());
    // On failure the path is empty, so file(name) is just name.
    mPath = made ? std::string(made) + "/" : std::string();
}

TempDir::~TempDir() {
    if (!mPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
}

bool writeFile(const std::string &path, const std::string &contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return bool(out);
}

// A missing file reads as empty.
std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace TestFiles
