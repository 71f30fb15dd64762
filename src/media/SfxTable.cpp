#include "media/SfxTable.h"

#include "core/Strings.h"
#include "kit/KitMiscTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vesk {

namespace {

const size_t kLineBuffer = 512;  // a longer line is read as several
const float kLargestValue = 1e6f;  // keeps every value and its tick count within an int

// The number after the first `letter` of the parameters, up to the next space or tab; later copies of the
// letter are skipped. The fallback when the letter or its number is missing.
float Parameter(const std::string &parameters, char letter, float fallback) {
    size_t at = parameters.find(letter);
    if (at == std::string::npos)
        return fallback;
    std::string digits;
    for (++at; at < parameters.size() && parameters[at] != ' ' && parameters[at] != '\t'; ++at) {
        if (parameters[at] != letter)
            digits += parameters[at];
    }
    char *end = nullptr;
    float value = std::strtof(digits.c_str(), &end);
    if (end == digits.c_str() || !std::isfinite(value))
        return fallback;
    return std::clamp(value, -kLargestValue, kLargestValue);
}

}  // namespace

SfxTable::SfxTable() : mPreloadCursor(mEntries.end()) {}

void SfxTable::Read(const std::string &text) {
    mEntries.clear();
    mCount = 0;
    for (size_t at = 0; at < text.size();) {
        size_t lineEnd = text.find('\n', at);
        size_t length = lineEnd == std::string::npos ? text.size() - at : lineEnd + 1 - at;
        length = std::min(length, kLineBuffer - 1);
        std::string line = text.substr(at, length);
        at += length;
        ReadLine(line.substr(0, line.find('\0')));
    }
    mPreloadCursor = mEntries.begin();
}

SfxTable::Entry *SfxTable::Find(const std::string &name) {
    auto entry = mEntries.find(ToUpper(name));
    return entry == mEntries.end() ? nullptr : &entry->second;
}

SfxTable::Entries::value_type *SfxTable::NextToPreload() {
    if (mPreloadCursor == mEntries.end())
        return nullptr;
    return &*mPreloadCursor++;
}

void SfxTable::ReadLine(const std::string &text) {
    const char *const kBlank = " \t\r\n";
    std::string line = ToUpper(text);
    size_t nameStart = line.find_first_not_of(kBlank);
    if (nameStart == std::string::npos)
        return;
    // The name ends at the line's end too, so that a line holding only a name does not keep its line break.
    size_t nameEnd = std::min(line.find_first_of(kBlank, nameStart), line.size());
    std::string parameters = line.substr(nameEnd);

    Entry entry;
    entry.mVolume = Parameter(parameters, 'V', 100);
    entry.mPan = (Parameter(parameters, 'P', 50) - 50) * 2;
    entry.mDuckLevel = Parameter(parameters, 'M', -1);
    entry.mDuckTime = Parameter(parameters, 'T', -1);
    entry.mSampleId = mCount++;
    if (mCount > kMaxEntries) {
        KitMiscTools::messageBox("error",
                               FormatString("too many sounds in sounds.ini file(max %i)", kMaxEntries).c_str());
    }
    mEntries[line.substr(nameStart, nameEnd - nameStart)] = entry;
}

}  // namespace Vesk
