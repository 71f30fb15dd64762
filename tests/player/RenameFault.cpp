#include "RenameFault.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

namespace {

std::string gPathPart;  // empty: no fault

}  // namespace

RenameFault::RenameFault(const std::string &pathPart) {
    gPathPart = pathPart;
}

RenameFault::~RenameFault() {
    gPathPart.clear();
}

// Takes the place of the C library's rename for the whole test program.
extern "C" int rename(const char *from, const char *to) {
    using Rename = int (*)(const char *, const char *);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (!gPathPart.empty() && (strstr(from, gPathPart.c_str()) || strstr(to, gPathPart.c_str()))) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}
