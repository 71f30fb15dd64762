// The bridge between narrow strings (bytes) and wide strings (one 16-bit unit per element): conversion,
// printf-style formatting, case, trimming and escaping for XML.
#pragma once

#include <cstdarg>
#include <string>

namespace Vesk {

// Each byte becomes the unit of the same value 0..255.
std::wstring WidenString(const std::string &text);
// Each unit 0..255 becomes the byte of the same value; a text holding any larger unit gives an empty string.
// The result ends at the first zero.
std::string NarrowString(const std::wstring &text);

// printf-style formatting of any length; the result ends at the first zero character. A format the C library
// rejects gives an empty string.
std::string FormatString(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatString(const char *format, va_list args);
// Wide formats take wide arguments for "%s" and "%c" ("%S", "%C", "%hs" and "%hc" take narrow ones).
std::wstring FormatWideString(const wchar_t *format, ...);
std::wstring VFormatWideString(const wchar_t *format, va_list args);

// Case conversion changes only the ASCII letters.
std::string ToUpper(const std::string &text);
std::wstring ToUpper(const std::wstring &text);
std::string ToLower(const std::string &text);
std::wstring ToLower(const std::wstring &text);
std::wstring ToUpperCase(const std::wstring &text);
std::wstring ToLowerCase(const std::wstring &text);

// Tab, line feed, vertical tab, form feed, carriage return and space.
bool IsWhiteSpace(wchar_t c);
std::wstring TrimString(const std::wstring &text);

// Escapes quotes, apostrophes, "&", "<", ">", newlines ("&cr;") and every space that follows a space
// ("&nbsp;"), so that the XML reader gives the text back as it was.
std::wstring XmlEscape(const std::wstring &text);

}  // namespace Vesk
