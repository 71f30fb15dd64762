/*
 * Converts between byte strings and wide strings, formats printf-style text into strings of any
 * length, and changes case, trims and escapes wide text. Both formatting paths first try a stack
 * buffer and make a second pass over an untouched copy of the arguments only when that attempt
 * does not succeed. The wide path first rewrites the format so that glibc reads "%s" and "%c" as
 * wide. Every formatted result is cut at its first zero character.
 */
#include "core/Strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace Vesk {

namespace {

// Most texts fit here, so formatting them takes one pass.
const size_t kFormatStackSize = 256;

// glibc reads "%s" and "%c" of a wide format as narrow; the game's formats mean wide, so they become "%ls"
// and "%lc", while the narrow forms "%S", "%C", "%hs" and "%hc" become "%s" and "%c".
std::wstring PosixWideFormat(const wchar_t *format) {
    std::wstring result;
    const wchar_t *p = format;
    while (*p) {
        result += *p;
        if (*p++ != L'%')
            continue;
        // Flags, width and precision are copied unchanged, while length modifiers are held back so
        // that only the wideness of "s" and "c" survives: L"%-5S" becomes L"%-5s". "%%" passes
        // through as it is, since '%' | 0x20 is still '%'.
        while (*p && wcschr(L"-+ #0'123456789.*", *p))
            result += *p++;
        std::wstring size;
        while (*p && wcschr(L"hlLqjzt", *p))
            size += *p++;
        if (!*p) {
            result += size;
            break;
        }
        wchar_t conversion = *p++;
        // Setting bit 0x20 lowercases an ASCII capital, so "S" and "s" both give 's'. The wide
        // test asks whether the conversion was lowercase with no modifier, or carried exactly "l".
        wchar_t lower = conversion | 0x20;
        if (lower == L's' || lower == L'c') {
            bool wide = size == L"l" || (size.empty() && conversion == lower);
            if (wide)
                result += L'l';
            result += lower;
        } else {
            result += size;
            result += conversion;
        }
    }
    return result;
}

template <typename String>
void CutAtZero(String &text) {
    text.erase(std::find(text.begin(), text.end(), 0), text.end());
}

template <typename Char>
Char UpperAscii(Char c) {
    return c >= 'a' && c <= 'z' ? Char(c - 'a' + 'A') : c;
}

template <typename Char>
Char LowerAscii(Char c) {
    return c >= 'A' && c <= 'Z' ? Char(c - 'A' + 'a') : c;
}

template <typename String, typename Map>
String MapChars(String text, Map map) {
    std::transform(text.begin(), text.end(), text.begin(), map);
    return text;
}

}  // namespace

std::wstring WidenString(const std::string &text) {
    std::wstring result(text.size(), L'\0');
    std::transform(text.begin(), text.end(), result.begin(),
                   [](char c) { return wchar_t(static_cast<unsigned char>(c)); });
    return result;
}

std::string NarrowString(const std::wstring &text) {
    std::string result;
    result.reserve(text.size());
    for (wchar_t unit : text) {
        // The range test runs before the zero test, so a unit above 0xFF empties the result only
        // when it stands before the first zero; units after that zero are never looked at.
        if (unit < 0 || unit > 0xFF)
            return std::string();
        if (unit == 0)
            break;
        result += char(unit);
    }
    return result;
}

std::string FormatString(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = VFormatString(format, args);
    va_end(args);
    return result;
}

std::string VFormatString(const char *format, va_list args) {
    char small[kFormatStackSize];
    va_list first;
    // vsnprintf consumes the va_list it reads, so the first pass works on a copy and args stays
    // fresh for the second.
    va_copy(first, args);
    int length = vsnprintf(small, sizeof small, format, first);
    va_end(first);
    if (length < 0)
        return std::string();
    std::string result;
    // The length excludes the terminator, so the text fitted only when the length is below the
    // buffer size. A 300-character result gives 300: the string is resized to 300, and the second
    // call gets 301 so that the terminator lands in the slot std::string keeps after its data.
    if (size_t(length) < sizeof small) {
        result.assign(small, size_t(length));
    } else {
        result.resize(size_t(length));
        vsnprintf(result.data(), result.size() + 1, format, args);
    }
    CutAtZero(result);
    return result;
}

std::wstring FormatWideString(const wchar_t *format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring result = VFormatWideString(format, args);
    va_end(args);
    return result;
}

std::wstring VFormatWideString(const wchar_t *format, va_list args) {
    std::wstring posixFormat = PosixWideFormat(format);
    // Most texts fit on the stack. vswprintf cannot tell how much room a longer one needs (nor a text it cannot
    // convert from another); a memory stream, which grows to whatever it is, takes those.
    wchar_t small[kFormatStackSize];
    va_list first;
    va_copy(first, args);
    const int fitted = vswprintf(small, kFormatStackSize, posixFormat.c_str(), first);
    va_end(first);
    if (fitted >= 0) {
        std::wstring result(small, size_t(fitted));
        CutAtZero(result);
        return result;
    }
    wchar_t *text = nullptr;
    size_t size = 0;
    // open_wmemstream hands the caller a buffer that is valid after fclose, with size counting the
    // units written without the terminator; the caller must free it.
    FILE *stream = open_wmemstream(&text, &size);
    if (!stream)
        return std::wstring();
    int length = vfwprintf(stream, posixFormat.c_str(), args);
    fclose(stream);
    std::wstring result;
    if (length >= 0 && text)
        result.assign(text, size);
    free(text);
    CutAtZero(result);
    return result;
}

std::string ToUpper(const std::string &text) {
    return MapChars(text, UpperAscii<char>);
}

std::wstring ToUpper(const std::wstring &text) {
    return MapChars(text, UpperAscii<wchar_t>);
}

std::string ToLower(const std::string &text) {
    return MapChars(text, LowerAscii<char>);
}

std::wstring ToLower(const std::wstring &text) {
    return MapChars(text, LowerAscii<wchar_t>);
}

std::wstring ToUpperCase(const std::wstring &text) {
    return ToUpper(text);
}

std::wstring ToLowerCase(const std::wstring &text) {
    return ToLower(text);
}

bool IsWhiteSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

std::wstring TrimString(const std::wstring &text) {
    auto first = std::find_if_not(text.begin(), text.end(), IsWhiteSpace);
    // Searching backwards only as far as first keeps the two ends from crossing. For an all-blank
    // text first is end and the result is empty; L"  ab \n" gives L"ab".
    auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsWhiteSpace).base();
    return std::wstring(first, last);
}

std::wstring XmlEscape(const std::wstring &text) {
    std::wstring result;
    result.reserve(text.size());
    // The first space of a run stays plain and each later one becomes "&nbsp;", so "a   b" becomes
    // "a &nbsp;&nbsp;b". XMLParser collapses whitespace runs to one space, and its EntityChar
    // turns "&nbsp;" back into a space and "&cr;" into a newline.
    bool afterSpace = false;
    for (wchar_t c : text) {
        switch (c) {
        case L' ': result += afterSpace ? L"&nbsp;" : L" "; break;
        case L'\n': result += L"&cr;"; break;
        case L'"': result += L"&quot;"; break;
        case L'&': result += L"&amp;"; break;
        case L'\'': result += L"&apos;"; break;
        case L'<': result += L"&lt;"; break;
        case L'>': result += L"&gt;"; break;
        default: result += c; break;
        }
        afterSpace = c == L' ';
    }
    return result;
}

}  // namespace Vesk
