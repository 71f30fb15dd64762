/*
 * Keeps a generated tree in step across runs. The constructor loads the last run's record, and
 * Spell fixes one spelling per path. NeedsMaking claims a path for this run and decides whether it
 * must be rebuilt. Write and MakeFolders put files on disk. Finish deletes what was owned but not
 * claimed, then rewrites the record, so every path a caller makes must pass through NeedsMaking
 * first.
 */
#include "TreeWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Strings.h"

namespace Vesk {

namespace {

// A short fixed-length key for a recipe (FNV-1a, 64 bits), stable between runs.
std::string KeyOf(const std::string &recipe) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : recipe)
        hash = (hash ^ c) * 1099511628211ull;
    return FormatString("%016llx", (unsigned long long)hash);
}

const char kGeneratorLine[] = "generator ";

}  // namespace

TreeWriter::TreeWriter(std::string root, std::string record, std::string generator)
    : mRoot(std::move(root)), mRecordPath(std::move(record)), mGenerator(std::move(generator)) {
    // A missing record reads as empty: nothing is owned and every file counts as new.
    std::ifstream in(mRecordPath);
    std::string line;
    bool sameGenerator = false;
    while (std::getline(in, line)) {
        // Recipes count as old only after a generator line naming this generator; every path line
        // is owned whoever made it, so Finish can still remove it.
        if (line.rfind(kGeneratorLine, 0) == 0) {
            // sizeof counts the terminating null, hence the minus one.
            sameGenerator = line.substr(sizeof kGeneratorLine - 1) == mGenerator;
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string path = line.substr(tab + 1);
        mOwned.insert(path);
        // Another build of the generator may make the same recipe differently: everything is made again.
        if (sameGenerator)
            mOldRecipes[path] = line.substr(0, tab);
    }
}

std::string TreeWriter::Spell(const std::string &path) {
    std::string spelled, key;
    size_t start = 0;
    // The <= lets the part after the last slash be read; empty and "." parts from doubled or
    // trailing slashes are dropped.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".")
            continue;
        key += (key.empty() ? "" : "/") + ToLower(part);
        auto known = mSpelling.find(key);
        // Each lower-cased prefix is spelled once and cached, so "Scenes/Bg.png" and then
        // "scenes/BG.PNG" both return the first spelling when the disk has neither.
        if (known == mSpelling.end())
            known = mSpelling.emplace(key, (spelled.empty() ? "" : spelled + "/") + SpellingOnDisk(spelled, part))
                        .first;
        spelled = known->second;
    }
    return spelled;
}

std::string TreeWriter::SpellingOnDisk(const std::string &folder, const std::string &name) const {
    std::error_code error;
    const std::string lower = ToLower(name);
    std::string found = name;
    // A folder that does not exist sets the error and yields no entries, leaving `name`.
    for (const auto &entry : std::filesystem::directory_iterator(FullPath(folder), error)) {
        const std::string onDisk = entry.path().filename().string();
        if (onDisk == name)
            return name;
        if (ToLower(onDisk) == lower && (found == name || onDisk < found))
            found = onDisk;
    }
    return found;
}

bool TreeWriter::NeedsMaking(const std::string &spelled, const std::string &recipe) {
    const std::string key = KeyOf(recipe);
    std::error_code error;
    const bool exists = std::filesystem::exists(FullPath(spelled), error);
    // A file on disk that the last run did not make is left alone; the warning is skipped when
    // this run has already claimed the path.
    if (exists && !mOwned.count(spelled)) {
        if (!mNewRecipes.count(spelled))
            std::fprintf(stderr, "datagen: %s was not made by the generator; left as it is\n", spelled.c_str());
        return false;
    }
    const bool made = mNewRecipes.count(spelled) > 0;
    // Stored before any further check, so the file counts as made this run even when it is not
    // rewritten; a second claim in the same run stores the later key and returns false.
    mNewRecipes[spelled] = key;
    if (made)
        return false;
    auto old = mOldRecipes.find(spelled);
    // Rebuilt when missing, absent from the old record, or made from another recipe.
    return !exists || old == mOldRecipes.end() || old->second != key;
}

bool TreeWriter::MakeFolders(const std::string &spelled) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(FullPath(spelled)).parent_path(), error);
    if (error)
        std::fprintf(stderr, "datagen: cannot make the folder of %s: %s\n", spelled.c_str(), error.message().c_str());
    return !error;
}

bool TreeWriter::Write(const std::string &spelled, const std::string &bytes) {
    if (!MakeFolders(spelled))
        return false;
    std::ofstream out(FullPath(spelled), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", spelled.c_str());
        // Unclaimed again, so the record does not list a file that failed to write, and the next
        // run makes it anew.
        mNewRecipes.erase(spelled);
        return false;
    }
    ++mWritten;
    return true;
}

void TreeWriter::Forget(const std::string &spelled) { mNewRecipes.erase(spelled); }

bool TreeWriter::Finish() {
    std::error_code error;
    for (const std::string &old : mOwned) {
        if (mNewRecipes.count(old))
            continue;
        // Removal errors are ignored; climbing the parents stops at the first folder that cannot
        // be removed, such as one still holding entries.
        std::filesystem::remove(FullPath(old), error);
        // A folder left empty goes too: the game takes every folder below a scene's "closeups" for a close-up.
        for (std::filesystem::path folder = std::filesystem::path(old).parent_path(); !folder.empty();
             folder = folder.parent_path())
            if (!std::filesystem::remove(FullPath(folder.generic_string()), error))
                break;
    }
    std::ostringstream record;
    record << kGeneratorLine << mGenerator << "\n";
    // The map keeps the record sorted by path.
    for (const auto &[path, key] : mNewRecipes)
        record << key << "\t" << path << "\n";
    std::ofstream out(mRecordPath, std::ios::trunc);
    out << record.str();
    out.close();
    if (!out)
        std::fprintf(stderr, "datagen: cannot write the record %s\n", mRecordPath.c_str());
    // Only a failure to write the record makes Finish fail.
    return bool(out);
}

}  // namespace Vesk
