// Whole-file reads from the data tree and the player's folders, with letter-case-tolerant path resolution.
#pragma once

#include <cstddef>
#include <string>

class KitResource {
public:
    // Reads the whole file. On success `data` is a new[] block the caller delete[]s and `size` its length;
    // on failure both are left null / 0. Paths of any length are accepted.
    static bool loadResource(const char *path, unsigned char *&data, size_t &size);
    static bool loadResource(const std::string &path, std::string &contents);

    // The path as it exists on disk: the exact path when it exists, else the first match found walking the
    // folders without regard to letter case (cached; exact names and then others in name order), else the path
    // unchanged. Both '/' and '\\' separate; the result always uses '/' and keeps a trailing separator.
    static std::string resolvePath(const std::string &path);

    // Forgets cached resolutions, for when files were added or removed behind the cache's back.
    static void clearPathCache();
};
