#pragma once
// The number of a time function as a dialog takes it: at least 1, whole, and
// not above the count of its kind unless the user agrees to add a function.

#include <string>

#include "model/time_function.h"

/// The word by which the time-function wizard knows a kind ("Temperature", "Moisture Potential", ...).
const char* Function_Kind_Word(Function_Kind kind);

/// The question asked when a typed number lies above the count of its kind.
std::string Function_Count_Question(Function_Kind kind, int count);

/// Adds a function of the kind, a copy of the last one, and returns its number.
int Add_Function_Copy(Function_Kind kind);

/// The number to store for a typed value x: below 1 becomes 1; above the
/// count asks whether to add a function, Yes adding a copy of the last one
/// and No keeping the stored number.
int Accept_Function_Number(Function_Kind kind, double x, int stored);
