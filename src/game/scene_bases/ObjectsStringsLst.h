// How a panel line of a hidden-object scene turns its text and the count of objects left into what it shows.
#pragma once

#include <string>

namespace Vesk {

class ObjectsStringsLst {
public:
    // key: the widened name of the object put on the line last (empty after a restore).
    virtual void FormatObjectLine(std::wstring &out, const std::wstring &key, const std::wstring &text,
                                  int count) = 0;

protected:
    ~ObjectsStringsLst() = default;
};

}  // namespace Vesk
