// A counted handle on a cache entry, or on an item held directly (optionally owned). The cache never frees an
// entry a handle counts on; the handle never frees a cached item (the cache's purge does).
#pragma once

#include "media/SharedItem.h"

namespace Vesk {

template <typename T>
class SharedItemRef {
public:
    SharedItemRef() = default;
    // A copy counts on the same entry; a directly held item is shared, but stays owned by the original.
    SharedItemRef(const SharedItemRef &other) { *this = other; }
    SharedItemRef &operator=(const SharedItemRef &other) {
        if (this == &other)
            return *this;
        if (other.mEntry)
            SetEntry(other.mEntry);
        else
            SetDirect(other.mDirect, false);
        return *this;
    }
    virtual ~SharedItemRef() { Release(); }

    // The directly held item if there is one, else the entry's.
    T *Get() const {
        if (mDirect)
            return mDirect;
        return mEntry ? mEntry->mItem.get() : nullptr;
    }

    // Counts on the entry instead of what was held before.
    void SetEntry(SharedItem<T> *entry) {
        if (entry)
            ++entry->mRefCount;  // first: the entry may be the one held now
        Release();
        mEntry = entry;
    }

    // Holds an item that no cache knows, deleted with the handle when owned.
    void SetDirect(T *item, bool owned) {
        Release();
        mDirect = item;
        mOwnsDirect = item && owned;
    }

    void Release() {
        if (mOwnsDirect) {
            static_assert(sizeof(T) > 0, "the item's class must be complete where a handle is released");
            delete mDirect;
        }
        if (mEntry)
            --mEntry->mRefCount;
        mEntry = nullptr;
        mDirect = nullptr;
        mOwnsDirect = false;
    }

private:
    SharedItem<T> *mEntry = nullptr;
    T *mDirect = nullptr;
    bool mOwnsDirect = false;
};

}  // namespace Vesk
