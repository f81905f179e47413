#pragma once
// Rounding and number formatting shared by the whole engine. Every rounding
// rounds half to even on the exact value of the double, never on its decimal
// text.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/dyn.h"

namespace nak {

// Round half to even on the exact value of v at ndigits decimals (ndigits >= 0).
double pyRound(double v, int ndigits = 0);
// The same rounding computed with exact integer arithmetic throughout; pyRound
// takes a floating-point shortcut where it is provably equal.
double pyRoundExact(double v, int ndigits = 0);
// pyRound to a whole number, as an integer. Raises std::domain_error on a
// non-finite value.
long long pyInt(double v);
inline double _r1(double x) { return pyRound(x, 1); }
inline double _r4(double x) { return pyRound(x, 4); }
// sqrt(a*a + b*b), computed directly.
inline double _hyp(double a, double b) { return std::sqrt(a * a + b * b); }
// Short number text in the manner of "%g": 12 for 12.0, 33.3333 for 33.333333.
std::string gFmt(double x);

// Python-style modulo for reals: the result has the sign of m (non-negative for m > 0).
double pyMod(double a, double m);
// Floor division remainder for integers, non-negative for m > 0.
inline long long pyModI(long long a, long long m) { long long r = a % m; return r < 0 ? r + m : r; }

constexpr double kPi = 3.141592653589793;
inline double rad(double deg) { return deg * kPi / 180.0; }

}  // namespace nak
