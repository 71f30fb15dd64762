/*
 * Splits and joins paths as plain strings, taking both "\\" and "/" as separators; templates share
 * the logic between the narrow and wide overloads. Only FileExists, CreateDirectories and
 * KeepDamagedFile touch the disk, through KitMiscTools with narrowed paths.
 */
#include "core/Paths.h"

#include "core/Strings.h"
#include "kit/KitMiscTools.h"

namespace Vesk {

namespace {

constexpr const wchar_t *kDamagedFileSuffix = L".bad";

template <typename String>
size_t LastSeparator(const String &path) {
    // The search uses a two-character set, so it finds whichever separator kind comes last:
    // "a\\b/c" splits before "c".
    return path.find_last_of(String{'\\', '/'});
}

template <typename String>
String FileNameOf(const String &path, bool withoutExtension) {
    size_t separator = LastSeparator(path);
    String name = separator == String::npos ? path : path.substr(separator + 1);
    if (withoutExtension) {
        // Only the last dot goes, so "b.tar.gz" keeps "b.tar". A name that starts with its only
        // dot, such as ".cfg", becomes empty.
        size_t dot = name.rfind('.');
        if (dot != String::npos)
            name.erase(dot);
    }
    return name;
}

template <typename String>
String ExtensionOf(const String &path) {
    // The extension is taken from the file name alone, so a dot in a folder name, as in
    // "v1.2/readme", yields no extension.
    String name = FileNameOf(path, false);
    size_t dot = name.rfind('.');
    return dot == String::npos ? String() : name.substr(dot + 1);
}

template <typename String>
String WithoutTrailingSlash(const String &path) {
    // Only one separator is removed: "a//" becomes "a/".
    if (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        return path.substr(0, path.size() - 1);
    return path;
}

}  // namespace

std::string GetFileName(const std::string &path, bool withoutExtension) {
    return FileNameOf(path, withoutExtension);
}

std::wstring GetFileName(const std::wstring &path, bool withoutExtension) {
    return FileNameOf(path, withoutExtension);
}

std::string GetFileExtension(const std::string &path) {
    return ExtensionOf(path);
}

std::wstring GetFileExtension(const std::wstring &path) {
    return ExtensionOf(path);
}

std::wstring GetFileDir(const std::wstring &path, bool withSlash) {
    size_t separator = LastSeparator(path);
    if (separator == std::wstring::npos)
        return std::wstring();
    // "a/b/c.txt" gives "a/b", or "a/b/" with withSlash. A bare file name gives empty, not ".".
    return path.substr(0, withSlash ? separator + 1 : separator);
}

std::string RemoveTrailingSlash(const std::string &path) {
    return WithoutTrailingSlash(path);
}

std::wstring RemoveTrailingSlash(const std::wstring &path) {
    return WithoutTrailingSlash(path);
}

std::string AppendSlash(const std::string &path) {
    return path + "/";
}

bool FileExists(const std::string &path) {
    return KitMiscTools::fileExists(path) || KitMiscTools::folderExists(path);
}

bool CreateDirectories(const std::wstring &path) {
    std::string narrow = NarrowString(path);
    // An empty narrowing and an already existing folder both return false, so false does not mean
    // the folder is missing.
    if (narrow.empty() || KitMiscTools::folderExists(narrow))
        return false;
    return KitMiscTools::createFolder(narrow);
}

std::wstring KeepDamagedFile(const std::wstring &path) {
    const std::wstring kept = path + kDamagedFileSuffix;
    // The copy's success alone decides the result; the damaged file itself is left as it is.
    return KitMiscTools::copyFile(NarrowString(path), NarrowString(kept)) ? kept : std::wstring();
}

}  // namespace Vesk
