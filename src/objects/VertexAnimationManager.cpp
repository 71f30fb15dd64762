/*
 * Builds the animation catalogue from folders on disk. Init gathers the source sub-folders,
 * compiles the XML sources the switch allows, and then registers each sub-folder of the group root
 * as a group whose animation names map to unloaded entries. Find upper-cases a name, loads its
 * entry and returns a pointer into mEntries, which stays valid until RemoveGroup erases that
 * entry, Init runs again or the manager is destroyed. The search-folder list is used by one Init
 * and then cleared.
 */
#include "objects/VertexAnimationManager.h"

#include <algorithm>

#include "core/Paths.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "objects/TitleProgress.h"
#include "objects/VaoCompiler.h"

namespace Vesk {

VertexAnimationManager *gVertexAnimationManager = nullptr;
bool gVaoCompileSwitch = false;

namespace {

// The two roots differ only in letter case; sources are read from the first and groups from the
// second.
const char kSourceRoot[] = "Res/VertexAnimation";
const char kGroupRoot[] = "res/vertexanimation";

// The sub-folders to use, without ".", ".." and ".SVN".
std::vector<std::string> SubFolders(const std::string &path) {
    std::vector<std::string> files, folders, used;
    // A missing or unlistable folder gives no sub-folders.
    if (!KitMiscTools::folderExists(path) || !KitMiscTools::listFolder(path, files, folders))
        return used;
    for (const std::string &folder : folders)
        if (folder != "." && folder != ".." && ToUpper(folder) != ".SVN")
            used.push_back(folder);
    return used;
}

bool Newer(const std::string &path, const std::string &than) {
    long long time = 0, thanTime = 0;
    // GetFileWriteTime returns false on success, hence the negations; if either time cannot be
    // read, the XML does not count as newer.
    return !GetFileWriteTime(path, time) && !GetFileWriteTime(than, thanTime) && time > thanTime;
}

// The animations of a folder ending with "/": upper-case names without extension, each once, in listing order.
// While the compile switch is on, `jobs` also gets folder + name for every XML source to compile.
void CollectVaoFile(const std::string &folder, std::vector<std::wstring> &names, std::vector<std::string> &jobs) {
    std::vector<std::string> files, folders;
    KitMiscTools::listFolder(folder, files, folders);
    for (const std::string &file : files) {
        // Only .xml and .vao count, in any case; a pair such as Door.xml and Door.vao registers
        // L"DOOR" once, and the job, if any, is folder + "Door".
        const std::string extension = ToUpper(GetFileExtension(file));
        if (extension != "XML" && extension != "VAO")
            continue;
        const std::string name = GetFileName(file, true);
        const std::wstring key = WidenString(ToUpper(name));
        if (std::find(names.begin(), names.end(), key) != names.end())
            continue;
        names.push_back(key);
        if (!gVaoCompileSwitch)
            continue;
        // Either file may be the one listed; the other is looked for whatever its case.
        const std::string xml = folder + name + ".xml", vao = folder + name + ".vao";
        if (KitMiscTools::fileExists(xml) && (!KitMiscTools::fileExists(vao) || Newer(xml, vao)))
            jobs.push_back(folder + name);
    }
}

}  // namespace

bool GetFileWriteTime(const std::string &path, long long &time) {
    // Inverts the kit result, so that false means the time was read, as Newer expects.
    return !KitMiscTools::fileModificationTime(path, time);
}

VertexAnimationManager::VertexAnimationManager() {
    gVertexAnimationManager = this;
}

VertexAnimationManager::~VertexAnimationManager() {
    UnloadAll();
    mSearchFolders.clear();
    mEntries.clear();
    mGroups.clear();
    if (gVertexAnimationManager == this)
        gVertexAnimationManager = nullptr;
}

void VertexAnimationManager::AddSearchFolder(const std::wstring &folder) {
    mSearchFolders.push_back(folder);
}

void VertexAnimationManager::Init() {
    // Sources are compiled before any group is scanned; entries are unloaded before the maps are
    // cleared so none is dropped while still loaded.
    AddSearchFolders();
    CompileSources();
    UnloadAll();
    mEntries.clear();
    mGroups.clear();
    for (const std::string &folder : SubFolders(kGroupRoot))
        AddGroup(WidenString(folder), WidenString(std::string(kGroupRoot) + "/" + folder + "/"));
}

void VertexAnimationManager::AddGroup(const std::wstring &group, const std::wstring &folder) {
    const std::wstring key = ToUpper(group);
    // A refused group leaves the existing group and its entries untouched.
    if (mGroups.count(key)) {
        const std::string text = FormatString("group with name %s is already exist", NarrowString(key).c_str());
        KitMiscTools::messageBox("VAO error", text.c_str());
        return;
    }
    std::vector<std::wstring> names;
    std::vector<std::string> noJobs;
    // Any jobs collected here are thrown away; compiling happens only in CompileSources.
    CollectVaoFile(NarrowString(folder), names, noJobs);
    mGroups[key] = int(names.size());
    for (const std::wstring &name : names) {
        // A name already registered, even by another group, is unloaded and reset to this group,
        // so names are unique across groups and the last group wins.
        VaoEntry &entry = mEntries[name];
        entry.Unload();
        entry = VaoEntry();
        entry.mGroupName = key;
        entry.mFolder = folder;
    }
}

void VertexAnimationManager::RemoveGroup(const std::wstring &group) {
    const std::wstring key = ToUpper(group);
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->second.mGroupName != key) {
            ++it;
            continue;
        }
        it->second.Unload();
        // erase returns the next iterator, which keeps the walk valid while removing.
        it = mEntries.erase(it);
    }
    mGroups.erase(key);
}

VaoEntry *VertexAnimationManager::Find(const std::wstring &name) {
    const std::wstring key = ToUpper(name);
    auto found = mEntries.find(key);
    if (found == mEntries.end()) {
        // On a miss every registered name is logged before the box, to show what could have
        // matched.
        for (const auto &[known, entry] : mEntries)
            KitLog::writeLine(NarrowString(known));
        KitMiscTools::messageBox("Error", ("Can't find vertex animation " + NarrowString(key) + " file").c_str());
        return nullptr;
    }
    // Load runs on every hit with the upper-case key; whether it reads anything again is up to the
    // entry.
    found->second.Load(key);
    return &found->second;
}

void VertexAnimationManager::GetCenter(const std::wstring &name, float &x, float &y) {
    const VaoEntry *entry = Find(name);
    x = entry ? entry->mCenterX : -1;
    y = entry ? entry->mCenterY : -1;
}

void VertexAnimationManager::GetSize(const std::wstring &name, float &x, float &y) {
    const VaoEntry *entry = Find(name);
    x = entry ? entry->mSizeX : -1;
    y = entry ? entry->mSizeY : -1;
}

void VertexAnimationManager::UnloadAll() {
    for (auto &[name, entry] : mEntries)
        entry.Unload();
}

void VertexAnimationManager::AddSearchFolders() {
    for (const std::string &folder : SubFolders(kSourceRoot))
        AddSearchFolder(WidenString(std::string(kSourceRoot) + "/" + folder));
}

void VertexAnimationManager::CompileSources() {
    std::vector<std::string> jobs;
    // Copied by value so a slash can be added: "Res/VertexAnimation/Fx" becomes ".../Fx/", letting
    // CollectVaoFile join folder + name.
    for (std::wstring folder : mSearchFolders) {
        if (folder.empty() || (folder.back() != L'/' && folder.back() != L'\\'))
            folder += L'/';
        // Names are per folder, so an animation present in two search folders can be compiled for
        // each.
        std::vector<std::wstring> names;
        CollectVaoFile(NarrowString(folder), names, jobs);
    }
    // Cleared so the next Init, which gathers the folders again, does not list them twice.
    mSearchFolders.clear();
    if (jobs.empty())
        return;
    TitleProgress progress("VAO");
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Step gets the index and the total: the second of five jobs is Step(path, 1, 5).
        progress.Step(jobs[i], int(i), int(jobs.size()));
        VaoCompiler::Compile(WidenString(jobs[i]));
    }
    progress.Finish();
}

}  // namespace Vesk
