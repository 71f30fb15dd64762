// A cache of shared items (images, fonts): one entry per upper-cased (path, variant), made on first request,
// counted by handles and purged once nobody counts on it. Safe to use from several threads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/Strings.h"
#include "kit/KitSysLock.h"
#include "media/SharedItem.h"
#include "media/SharedItemRef.h"

namespace Vesk {

template <typename T>
class SharedItemCache {
public:
    SharedItemCache() = default;
    ~SharedItemCache() { Purge(true); }
    SharedItemCache(const SharedItemCache &) = delete;
    SharedItemCache &operator=(const SharedItemCache &) = delete;

    // Deletes the items no handle counts on; with `all`, every item (no handle may be left then).
    void Purge(bool all) {
        mLock.acquire();
        for (auto it = mItems.begin(); it != mItems.end();) {
            if (all || it->second.mRefCount <= 0)
                it = mItems.erase(it);
            else
                ++it;
        }
        mLock.release();
    }

    // Whether (path, variant) has an entry, with its item or without (one that could not be made).
    bool HasEntry(const std::wstring &path, const std::wstring &variant) {
        mLock.acquire();
        const bool found = mItems.count(Key(ToUpper(path), ToUpper(variant))) != 0;
        mLock.release();
        return found;
    }

protected:
    // Points the handle at the entry of (path, variant); a new entry's item comes from `make`. `created` tells
    // whether this call made the entry.
    template <typename Make>
    void GetEntry(SharedItemRef<T> &handle, const std::wstring &path, const std::wstring &variant, bool *created,
                  Make make) {
        mLock.acquire();
        auto [entry, inserted] = mItems.try_emplace(Key(ToUpper(path), ToUpper(variant)));
        handle.SetEntry(&entry->second);
        mLock.release();
        if (created)
            *created = inserted;
        if (!inserted)
            return;
        // Made outside the lock: loading takes long (a font loads its pages through the image cache), and the
        // entry already counts the handle.
        std::unique_ptr<T> item(make());
        mLock.acquire();
        entry->second.mItem = std::move(item);
        mLock.release();
    }

private:
    using Key = std::pair<std::wstring, std::wstring>;

    std::map<Key, SharedItem<T>> mItems;
    KitSysLock mLock;
};

}  // namespace Vesk
