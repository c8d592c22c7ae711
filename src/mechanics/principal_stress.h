#pragma once
// The principal stresses of an in-plane stress state, in single precision as
// the result files hold them.

/// (sxx + syy) / 2 + √(((sxx − syy) / 2)² + sxy²)
float Principal_Stress_Max(float sxx, float syy, float sxy);
/// (sxx + syy) / 2 − √(((sxx − syy) / 2)² + sxy²)
float Principal_Stress_Min(float sxx, float syy, float sxy);
