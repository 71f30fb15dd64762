// Makes the C library's rename fail for paths that contain a given text while an object of this class lives,
// so that tests can break a save or a renumbering at a chosen file.
#pragma once

#include <string>

class RenameFault {
public:
    explicit RenameFault(const std::string &pathPart);
    ~RenameFault();
    RenameFault(const RenameFault &) = delete;
    RenameFault &operator=(const RenameFault &) = delete;
};
