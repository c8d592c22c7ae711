#pragma once
// Whether a memo's inputs are those it was made from.

#include <cstring>

/// Equal in every bit: -0 differs from 0, and a NaN is equal to itself.
template <class T> bool Same_Bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
