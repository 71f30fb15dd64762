// Writes the generated data tree. Every folder and file keeps one spelling, however its letter case comes: the
// one it has on disk, else the one it was first named with (the game finds files whatever their case). A file is written only when its recipe
// changed since the last run, never over a file that the generator did not make (a real tree dropped in its
// place stays as it is), and what the last run made and this one no longer makes is removed.
#pragma once

#include <map>
#include <set>
#include <string>

namespace Vesk {

class TreeWriter {
public:
    // `record` remembers between runs what was made and from which recipe; `generator` names the generator,
    // whose change makes every file again.
    TreeWriter(std::string root, std::string record, std::string generator);

    // Fixes the spelling of the path's folders and file (relative to the root, "/"-separated) and returns it.
    std::string Spell(const std::string &path);
    std::string FullPath(const std::string &spelled) const { return mRoot + "/" + spelled; }

    // Whether the file must be made for the recipe. False when it is up to date or not the generator's; the
    // file counts as made by this run either way.
    bool NeedsMaking(const std::string &spelled, const std::string &recipe);
    // Writes the file (and its folders); false, after a line on standard error, when it cannot.
    bool Write(const std::string &spelled, const std::string &bytes);
    // Creates the folders of a file that a maker writes itself.
    bool MakeFolders(const std::string &spelled);
    // Forgets a file made this run that had to be taken back (a compiler's input).
    void Forget(const std::string &spelled);

    // Removes what the last run made and this one did not, with the folders that leaves empty, and writes the
    // record.
    bool Finish();

    int GetWrittenCount() const { return mWritten; }

private:
    // The entry of the folder that is `name` without regard to letter case (the exact one first, else the first
    // in name order), or `name` when the folder has none.
    std::string SpellingOnDisk(const std::string &folder, const std::string &name) const;

    std::string mRoot;
    std::string mRecordPath;
    std::string mGenerator;
    std::map<std::string, std::string> mSpelling;     // lower-cased path -> its spelling
    std::map<std::string, std::string> mOldRecipes;   // spelled path -> recipe key of the last run
    std::set<std::string> mOwned;                     // what the last run made
    std::map<std::string, std::string> mNewRecipes;   // what this run makes
    int mWritten = 0;
};

}  // namespace Vesk
