// Temporary folders and small files that tests make for themselves.
#pragma once

#include <string>

namespace TestFiles {

// A fresh, empty folder below the system's temporary folder, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return mPath; }  // ends in '/'
    std::string file(const std::string &name) const { return mPath + name; }

private:
    std::string mPath;
};

bool writeFile(const std::string &path, const std::string &contents);
std::string readFile(const std::string &path);

}  // namespace TestFiles
