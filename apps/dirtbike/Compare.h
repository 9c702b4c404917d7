// How expectations compare what the world holds with what a script wrote.
//
// Numbers compare with a tolerance, because most game values are 32-bit floats that sums of
// frame times have rounded: a and b are equal when |a - b| <= 1e-4 * max(1, |a|, |b|), i.e. to
// 1e-4 near zero and to about four significant digits beyond. `<` and `>` need the values to
// differ by more than that; `<=` and `>=` accept equal ones. Text compares exactly, booleans and
// null only with = and !=. Lists and records are equal when every item is (same tolerance).
// Values of different kinds are never equal, and only numbers can be ordered.
#pragma once

#include <string>

#include "apps/dirtbike/Script.h"

namespace dirtbike {

inline constexpr double kNumberTolerance = 1e-4;

bool NumbersEqual(double a, double b);

// Whether `actual OP expected` holds; `note` says why not when the kinds do not fit.
bool Compare(const Json& actual, CompareOp op, const Json& expected, std::string& note);

}  // namespace dirtbike
