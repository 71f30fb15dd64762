// One entry of a cache of shared items (images, fonts): the item and the number of handles counting on it.
#pragma once

#include <memory>

namespace Vesk {

template <typename T>
class SharedItem {
public:
    std::unique_ptr<T> mItem;  // null until made, or when it could not be made
    int mRefCount = 0;
};

}  // namespace Vesk
