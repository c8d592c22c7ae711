#pragma once
// Numbered lists with given entries, for defaults written as member initialisers.

#include <initializer_list>

#include "base/list.h"

/// A flag in a numbered list (a list of bool could not hand out references).
struct Flag {
    bool On = false;
    Flag() = default;
    Flag(bool on) : On(on) {}
    operator bool() const { return On; }
    bool operator==(const Flag&) const = default;
};

/// A list whose entries 1 to n are the given values (entry 0 default).
template <class T>
List<T> Numbered(std::initializer_list<T> items) {
    List<T> list;
    for (const T& item : items) list.Add(item);
    return list;
}

/// A list with entries 0 to count, each a copy of value.
template <class T>
List<T> Filled(int count, const T& value) {
    List<T> list(count);
    for (T& item : list.All()) item = value;
    return list;
}
