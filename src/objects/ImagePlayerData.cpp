/*
 * Reads frame lists into a sequence of frame indices. ParseFrameList strips blanks, turns "%-"
 * into "@", splits on commas and passes each item to ParseItem, which expands "x^n" repeats and
 * "a-b-c" ranges. Each resulting token goes through Hand, which counts it against kMaxTokens, to a
 * listener. The listener resolves the token by index or by id and appends it to mSequence. mTokens
 * is reset at the start of each parse and shared by all its items, so the cap covers the whole
 * list.
 */
#include "objects/ImagePlayerData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Strings.h"
#include "kit/KitLog.h"

namespace Vesk {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// An empty text does not count as all digits, so an empty token or repeat count is rejected.
bool AllDigits(const std::wstring &text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// The digit run starting at `at`, clamped to INT_MAX; -1 when there is none. `at` moves past it.
int ReadNumber(const std::wstring &text, size_t &at) {
    if (at >= text.size() || !IsDigit(text[at]))
        return -1;
    int64_t value = 0;
    // Clamping at each digit keeps the int64 from overflowing: "99999999999" reads as INT_MAX.
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - L'0'), INT_MAX);
    return int(value);
}

// Split at "-", a "-" that begins a part belonging to it: "3--5" gives "3" and "-5".
std::vector<std::wstring> SplitRange(const std::wstring &item) {
    // Starts with one empty part, so a leading "-" is kept as text: "-5" stays a single part. A
    // trailing "-" leaves an empty last part, which CompareParts rejects.
    std::vector<std::wstring> parts(1);
    for (wchar_t c : item) {
        if (c == L'-' && !parts.back().empty())
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

void ImagePlayerData::AddAnimationByIndexListener::AddToken(ImagePlayerData &data, const std::wstring &token) {
    // Digits only, so a negative number written out by a range ("-1") is dropped. An index at or
    // past the registered frame count is dropped too.
    if (!AllDigits(token))
        return;
    size_t at = 0;
    const int index = ReadNumber(token, at);
    if (index < int(data.mFrames.size()))
        data.mSequence.push_back(index);
}

void ImagePlayerData::AddAnimationByIdListener::AddToken(ImagePlayerData &data, const std::wstring &token) {
    std::wstring id = token;
    // Undoes the escape: ParseFrameList wrote each "%-" as "@".
    std::replace(id.begin(), id.end(), L'@', L'-');
    const auto found = data.mIdIndex.find(id);
    if (found != data.mIdIndex.end())
        data.mSequence.push_back(found->second);
}

void ImagePlayerData::AddFrame(const FrameRecord &record) {
    // emplace fails on a taken id, so the first record with that id stays and the later one is
    // dropped. This keeps every mapped index equal to the record's position in mFrames.
    if (mIdIndex.emplace(record.mImageId, int(mFrames.size())).second)
        mFrames.push_back(record);
    // The sequence is cleared even when a duplicate is rejected, so a frame list must be read
    // after the last AddFrame.
    mSequence.clear();
}

bool ImagePlayerData::IsIndexList(const std::wstring &list) {
    return list.find_first_not_of(L"0123456789 \t,^-") == std::wstring::npos;
}

void ImagePlayerData::ParseFrameList(const std::wstring &list, bool indexMode) {
    mSequence.clear();
    mTokens = 0;
    AddAnimationByIndexListener byIndex;
    AddAnimationByIdListener byId;
    // Both listeners live for the whole parse; the reference only selects one of them.
    AddAnimationListener &listener = indexMode ? static_cast<AddAnimationListener &>(byIndex) : byId;

    std::wstring text;
    for (size_t i = 0; i < list.size(); ++i) {
        // An escaped hyphen becomes "@" before splitting, so it is never taken for a range
        // separator. A "%" that is not followed by "-" is kept as it is.
        if (list[i] == L'%' && i + 1 < list.size() && list[i + 1] == L'-') {
            text += L'@';
            ++i;
        } else if (list[i] != L' ' && list[i] != L'\t') {
            text += list[i];
        }
    }
    size_t start = 0;
    // The `<=` lets the item after the last comma be read, and an npos result from find is clamped
    // to the size. Empty items ("1,,2") are skipped, and the loop stops early once the cap is
    // reached.
    while (start <= text.size() && mTokens < kMaxTokens) {
        const size_t comma = std::min(text.find(L',', start), text.size());
        if (comma > start)
            ParseItem(text.substr(start, comma - start), indexMode, listener);
        start = comma + 1;
    }
    if (mTokens >= kMaxTokens)
        KitLog::write("ImagePlayer: frame list cut after %d frames: %s", kMaxTokens, NarrowString(list).c_str());
}

void ImagePlayerData::ParseItem(const std::wstring &item, bool indexMode, AddAnimationListener &listener) {
    const size_t caret = item.find(L'^');
    // "A^3" hands "A" three times. Extra carets are removed from the count, so "A^^3" repeats too.
    // An empty repeated part or a non-digit count falls through to range handling.
    if (caret != std::wstring::npos) {
        const std::wstring repeated = item.substr(0, caret);
        std::wstring count = item.substr(caret + 1);
        count.erase(std::remove(count.begin(), count.end(), L'^'), count.end());
        // The repeated part is handed as one token and not expanded: "1-3^2" hands "1-3" twice,
        // which the index listener drops.
        if (!repeated.empty() && AllDigits(count)) {
            size_t at = 0;
            int times = ReadNumber(count, at);
            // Stops as soon as Hand refuses, so "A^99999999" costs at most kMaxTokens calls.
            while (times-- > 0 && Hand(listener, repeated))
                continue;
            return;
        }
    }
    const std::vector<std::wstring> parts = SplitRange(item);
    // Nothing to split: the whole item is a single token.
    if (parts.size() == 1) {
        Hand(listener, item);
        return;
    }
    std::wstring prefix, suffix;
    std::vector<int> numbers(1);
    // Each neighbouring pair must form a range with the same prefix and suffix as the first pair.
    // Any failing pair drops the whole item. "A_1-A_4-A_2" gives the numbers 1, 4, 2.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::wstring pairPrefix, pairSuffix;
        int first = 0, second = 0;
        if (!CompareParts(parts[i], parts[i + 1], indexMode, pairPrefix, pairSuffix, first, second))
            return;
        if (i == 0) {
            prefix = pairPrefix;
            suffix = pairSuffix;
            numbers[0] = first;
        } else if (pairPrefix != prefix || pairSuffix != suffix) {
            return;
        }
        numbers.push_back(second);
    }
    ExpandRange(numbers, prefix, suffix, listener);
}

bool ImagePlayerData::CompareParts(const std::wstring &a, const std::wstring &b, bool indexMode,
                                   std::wstring &prefix, std::wstring &suffix, int &numberA, int &numberB) {
    if (a.empty() || b.empty())
        return false;
    prefix.clear();
    suffix.clear();
    size_t atA = 0, atB = 0;
    // Index mode takes each part's leading number and ignores the rest. A part without a leading
    // digit reads as -1.
    if (indexMode) {
        numberA = ReadNumber(a, atA);
        numberB = ReadNumber(b, atB);
        return true;
    }
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    // "A_1-A_14": a part that ends inside the common text leaves its last number there; the number starts
    // where that digit run does. Otherwise digits stay in the prefix, so that "A_01-A_03" keeps its zeros.
    if (common == a.size() || common == b.size())
        while (common > 0 && IsDigit(a[common - 1]))
            --common;
    // A part that is nothing but the common text has no number of its own: "A-AB" fails here.
    if (common == a.size() || common == b.size())
        return false;
    atA = atB = common;
    numberA = ReadNumber(a, atA);
    numberB = ReadNumber(b, atB);
    // Equal numbers, or tails that differ after the numbers, reject the pair. "AB-AC" reads -1
    // twice, and "A_1x-A_3y" has different tails.
    if (numberA == numberB || a.compare(atA, std::wstring::npos, b, atB, std::wstring::npos) != 0)
        return false;
    prefix = a.substr(0, common);
    // The suffix is taken from a after its number; the compare above has made b's tail the same.
    suffix = a.substr(atA);
    return true;
}

void ImagePlayerData::ExpandRange(const std::vector<int> &numbers, const std::wstring &prefix,
                                  const std::wstring &suffix, AddAnimationListener &listener) {
    // Prefix "A_0", suffix "" and 2 make "A_02". Numbers are written without leading zeros, so any
    // zeros come from the prefix.
    const auto token = [&](int k) { return prefix + std::to_wstring(k) + suffix; };
    if (!Hand(listener, token(numbers[0])))
        return;
    for (size_t i = 1; i < numbers.size(); ++i) {
        // Counts up or down: "5-2" hands 5, 4, 3, 2. Each segment starts after the previous end,
        // so "A_1-A_3-A_2" hands 1, 2, 3, 2 without repeating 3.
        const int step = numbers[i] > numbers[i - 1] ? 1 : -1;
        for (int k = numbers[i - 1]; k != numbers[i];)
            if (!Hand(listener, token(k += step)))
                return;
    }
}

bool ImagePlayerData::Hand(AddAnimationListener &listener, const std::wstring &token) {
    if (mTokens >= kMaxTokens)
        return false;
    // Counted before the listener runs, so tokens the listener skips still use up the cap.
    ++mTokens;
    listener.AddToken(*this, token);
    return true;
}

}  // namespace Vesk
