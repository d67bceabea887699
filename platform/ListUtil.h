#pragma once
// Erasing one pointer from a list of owned objects: the caller deletes the object.
#include <algorithm>
#include <vector>

template <typename T, typename U>
bool RemoveFromList(std::vector<T*>& list, U* object) {
    auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}
