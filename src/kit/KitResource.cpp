// Whole-file reads and letter-case-tolerant path resolution.
#include "kit/KitResource.h"

#include "kit/KitLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder whose last change is this close to the moment it was listed may change again within the same
// time-stamp tick, so its listing is read afresh next time (seconds).
constexpr time_t kRacyListingAge = 2;
constexpr size_t kFirstReadBlock = 64 * 1024;  // bytes, for files that report no size

bool exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joined(const std::string &folder, const std::string &name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool sameIgnoringCase(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

struct Listing {
    timespec mModified{};
    bool mRacy = false;
    std::vector<std::string> mNames;  // sorted
};

// Resolutions and folder listings shared by every thread that opens files (video threads do too).
class PathCache {
public:
    std::string resolve(const std::string &wanted) {
        std::lock_guard<std::mutex> lock(mMutex);
        auto known = mResolved.find(wanted);
        if (known != mResolved.end()) {
            if (exists(known->second))
                return known->second;
            mResolved.erase(known);
        }
        std::vector<std::string> parts;
        size_t start = 0;
        while (start <= wanted.size()) {
            size_t slash = wanted.find('/', start);
            if (slash == std::string::npos)
                slash = wanted.size();
            if (slash > start)
                parts.push_back(wanted.substr(start, slash - start));
            start = slash + 1;
        }
        std::string found;
        if (parts.empty() || !walk(wanted[0] == '/' ? "/" : "", parts, 0, found))
            return wanted;
        if (wanted.back() == '/')
            found += '/';
        mResolved[wanted] = found;
        return found;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mResolved.clear();
        mListings.clear();
    }

private:
    // Depth first: the exact name, then the other spellings in name order; a spelling that leads nowhere
    // further down is given up for the next.
    bool walk(const std::string &folder, const std::vector<std::string> &parts, size_t index, std::string &found) {
        const std::string &part = parts[index];
        bool last = index + 1 == parts.size();
        auto follow = [&](const std::string &name) {
            std::string path = joined(folder, name);
            if (last) {
                if (!exists(path))
                    return false;
                found = path;
                return true;
            }
            return isFolder(path) && walk(path, parts, index + 1, found);
        };
        if (follow(part))
            return true;
        if (part == "." || part == "..")
            return false;
        const Listing *listing = listingOf(folder.empty() ? "." : folder);
        if (!listing)
            return false;
        for (const std::string &name : listing->mNames) {
            if (name != part && sameIgnoringCase(name, part) && follow(name))
                return true;
        }
        return false;
    }

    const Listing *listingOf(const std::string &folder) {
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return nullptr;
        auto cached = mListings.find(folder);
        if (cached != mListings.end() && !cached->second.mRacy &&
            cached->second.mModified.tv_sec == info.st_mtim.tv_sec &&
            cached->second.mModified.tv_nsec == info.st_mtim.tv_nsec)
            return &cached->second;

        DIR *dir = opendir(folder.c_str());
        if (!dir)
            return nullptr;
        Listing listing;
        listing.mModified = info.st_mtim;
        listing.mRacy = info.st_mtim.tv_sec + kRacyListingAge >= time(nullptr);
        while (dirent *entry = readdir(dir)) {
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                listing.mNames.push_back(entry->d_name);
        }
        closedir(dir);
        std::sort(listing.mNames.begin(), listing.mNames.end());
        Listing &stored = mListings[folder];
        stored = std::move(listing);
        return &stored;
    }

    std::mutex mMutex;
    std::map<std::string, std::string> mResolved;  // requested path -> path on disk
    std::map<std::string, Listing> mListings;      // folder as walked -> its entries
};

PathCache &pathCache() {
    static PathCache cache;
    return cache;
}

}  // namespace

bool KitResource::loadResource(const char *path, unsigned char *&data, size_t &size) {
    data = nullptr;
    size = 0;
    if (!path)
        return false;
    std::string resolved = resolvePath(path);
    int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Missing files are the callers' to report: several look for a file under more than one name.
        if (errno != ENOENT && errno != ENOTDIR)
            KitLog::write("KitResource: cannot open \"%s\": %s", path, strerror(errno));
        return false;
    }
    struct stat info;
    // Devices and pipes could be read forever: only plain files are data.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        KitLog::write("KitResource: \"%s\" is not a readable file", path);
        close(fd);
        return false;
    }

    // The size is only a hint: files that report none, or grow while read, are read to their end. One byte
    // more than reported lets the final empty read end the loop without growing the block.
    size_t capacity = info.st_size > 0 ? size_t(info.st_size) + 1 : kFirstReadBlock;
    std::unique_ptr<unsigned char[]> block(new unsigned char[capacity]);
    size_t length = 0;
    for (;;) {
        if (length == capacity) {
            std::unique_ptr<unsigned char[]> larger(new unsigned char[capacity * 2]);
            memcpy(larger.get(), block.get(), length);
            block = std::move(larger);
            capacity *= 2;
        }
        ssize_t got = read(fd, block.get() + length, capacity - length);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            KitLog::write("KitResource: cannot read \"%s\": %s", path, strerror(errno));
            close(fd);
            return false;
        }
        length += size_t(got);
    }
    close(fd);
    data = block.release();
    size = length;
    return true;
}

bool KitResource::loadResource(const std::string &path, std::string &contents) {
    contents.clear();
    unsigned char *data = nullptr;
    size_t size = 0;
    if (!loadResource(path.c_str(), data, size))
        return false;
    contents.assign(reinterpret_cast<const char *>(data), size);
    delete[] data;
    return true;
}

std::string KitResource::resolvePath(const std::string &path) {
    std::string wanted = path;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    if (wanted.empty() || exists(wanted))
        return wanted;
    return pathCache().resolve(wanted);
}

void KitResource::clearPathCache() {
    pathCache().clear();
}
