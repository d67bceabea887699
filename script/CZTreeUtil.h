/*
 * Templates that deep-copy and persist the owned children of tree nodes, so that each node's copy
 * constructor and Serialize can handle a single child or a list of children in one call. The
 * Serialize helpers branch on the archive's direction, so one body both loads and stores the same
 * layout.
 */
#pragma once
// Small helpers shared by the statement and expression nodes.
#include <memory>
#include <vector>

#include "persist/CPSArchive.h"

// A deep copy of an optional child through its own Clone.
template <typename T>
std::unique_ptr<T> CloneChild(const std::unique_ptr<T>& child) {
    // An absent child gives an absent copy, so optional children such as an else branch stay
    // optional.
    return std::unique_ptr<T>(child ? static_cast<T*>(child->Clone()) : nullptr);
}

template <typename T>
std::vector<std::unique_ptr<T>> CloneChildren(const std::vector<std::unique_ptr<T>>& children) {
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(children.size());
    // Null entries are kept as null, so the copy has the same count and order as the source.
    for (const auto& child : children) copies.push_back(CloneChild(child));
    return copies;
}

// Reads or writes an owned child.
template <typename T>
void SerializeChild(CPSArchive& ar, std::unique_ptr<T>& child) {
    // Loading replaces whatever the pointer held with a new owned object read from the archive.
    if (ar.IsLoading())
        ar.ReadOwnedObject(child);
    else
        ar.WriteObject(child.get());
}

template <typename T>
void SerializeChildren(CPSArchive& ar, std::vector<std::unique_ptr<T>>& children) {
    if (ar.IsLoading())
        ar.ReadOwnedObjectVector(children);
    else
        ar.WriteObjectVector(children);
}

inline void SerializeInt(CPSArchive& ar, int32_t& value) {
    if (ar.IsLoading())
        ar >> value;
    else
        ar << value;
}

inline void SerializeText(CPSArchive& ar, CString& value) {
    if (ar.IsLoading())
        ar >> value;
    else
        ar << value;
}

inline void SerializeBool(CPSArchive& ar, bool& value) {
    if (ar.IsLoading())
        ar >> value;
    else
        ar << value;
}
