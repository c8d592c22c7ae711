#pragma once
// Values that the laws divide by or take roots of, checked before a run: the
// database takes them as they stand, and a run must not carry inf or NaN.

#include <string>

#include "model/material.h"

/// What of the material its laws cannot use, in words for a message naming the
/// material; empty when every value its flags bring into play can be used. The
/// mechanical values count only for a run with mechanics.
std::string Unusable_Material_Value(const Material_Record& material, bool with_mechanics = true);
