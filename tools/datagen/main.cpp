// Builds the placeholder data tree:
//   datagen <data sources> <tree folder> <record file> <faces folder> <generator sources folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataTree.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"

namespace {

// Names the generator's own sources by their content: another generator may make the same recipe differently,
// while a change to the game's libraries alone does not make the tree again.
std::string SourcesIdentity(const std::string &folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string &bytes) {
        for (unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ull;
    };
    for (const std::filesystem::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        mix(file.generic_string());
        mix(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return Vesk::FormatString("%016llx", (unsigned long long)hash);
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: datagen <data sources> <tree folder> <record file> <faces folder> "
                             "<generator sources folder>\n");
        return 2;
    }
    // The game code the generator reuses reports through message boxes and the log: both go to standard error.
    KitMiscTools::setHeadless(true);
    KitLog::setEcho(true);
    Vesk::DataTree tree(argv[1], argv[2], argv[3], SourcesIdentity(argv[5]), argv[4]);
    return tree.Build() ? 0 : 1;
}
