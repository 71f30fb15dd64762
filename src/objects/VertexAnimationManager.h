// The catalogue of vertex animations: every animation known by its name (any letter case), grouped by the
// folder it was found in, loaded on first use and unloaded with its group. One instance, made by the application.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "objects/VaoEntry.h"

namespace Vesk {

class VertexAnimationManager;

// Set by the constructor; null while there is none.
extern VertexAnimationManager *gVertexAnimationManager;
// While set, Init compiles the XML sources of the search folders that have no ".vao" or a newer one. The game
// keeps it off and reads ".vao" files only.
extern bool gVaoCompileSwitch;

// False when the file's last-write time was read (seconds since 1970); true when it could not be.
bool GetFileWriteTime(const std::string &path, long long &time);

class VertexAnimationManager {
public:
    VertexAnimationManager();
    // Unloads everything and forgets the folders, groups and entries.
    virtual ~VertexAnimationManager();
    VertexAnimationManager(const VertexAnimationManager &) = delete;
    VertexAnimationManager &operator=(const VertexAnimationManager &) = delete;

    // A folder whose XML sources Init may compile.
    void AddSearchFolder(const std::wstring &folder);
    // Compiles what the switch allows, forgets every group and entry, and registers every sub-folder of
    // "res/vertexanimation/" as a group.
    void Init();
    // Every animation (".vao" or ".xml") of the folder, which ends with "/", under the upper-cased group name; a
    // group already known is refused with a box.
    void AddGroup(const std::wstring &group, const std::wstring &folder);
    // Unloads and forgets the group's animations and the group.
    void RemoveGroup(const std::wstring &group);
    // The entry, loaded on first use; null, after logging every registered name and a box, for an unknown name.
    VaoEntry *Find(const std::wstring &name);
    // Through Find; (-1, -1) for an unknown name.
    void GetCenter(const std::wstring &name, float &x, float &y);
    void GetSize(const std::wstring &name, float &x, float &y);
    // Every entry unloaded; all stay registered.
    void UnloadAll();

private:
    void AddSearchFolders();
    void CompileSources();

    std::map<std::wstring, int> mGroups;  // upper-case name -> animations registered with it
    std::map<std::wstring, VaoEntry> mEntries;  // upper-case animation name
    std::vector<std::wstring> mSearchFolders;
};

}  // namespace Vesk
