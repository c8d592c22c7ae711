#pragma once
// What every edit of the design asks first, and how it adds a numbered item.

#include "base/list.h"

/// Edits wait while a run computes: the model is the run's.
bool Design_Locked();

/// Adds item after the first count entries of list, dropping any beyond them,
/// and counts it; its number.
template <class T>
int Append(List<T>& list, int& count, const T& item) {
    list.Resize(count);
    count = list.Add(item);
    return count;
}
