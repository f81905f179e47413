// Number and money formats with Indian digit grouping (12,34,567).
#include <cmath>
#include <cstdio>
#include <string>

#include "i18n/i18n.h"

namespace nak {

namespace {

// The negation is done in unsigned arithmetic, because -n would overflow for the smallest long
// long; here that value gives 2^63.
unsigned long long magnitude(long long n) {
    return n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
}

// The digits of m grouped: the last three, then groups of two.
std::string grouped(unsigned long long m) {
    const std::string d = std::to_string(m);
    if (d.size() <= 3) return d;
    std::string head = d.substr(0, d.size() - 3);
    std::string out;
    // An odd-sized head starts with one digit so that the rest splits evenly into pairs: 123456
    // has head "123" and gives "1,23,456", 1234567 has head "1234" and gives "12,34,567".
    const size_t first = head.size() % 2 == 0 ? 2 : 1;
    out += head.substr(0, first);
    for (size_t i = first; i < head.size(); i += 2) out += "," + head.substr(i, 2);
    return out + "," + d.substr(d.size() - 3);
}

// m / 10^scaleDigits with `decimals` decimals, exact ties away from zero.
std::string fixedOf(unsigned long long m, int scaleDigits, int decimals) {
    // Needs scaleDigits >= decimals; the loop divides away only the digits that will not be shown.
    unsigned long long unit = 1;
    for (int i = 0; i < scaleDigits - decimals; ++i) unit *= 10;
    // Integer arithmetic keeps ties exact: for m = 1250, scale 3 and one decimal, unit is 100, q
    // is 12 and the remainder 50 rounds it up to 13, shown as "1.3".
    const unsigned long long q = m / unit + (m % unit * 2 >= unit ? 1 : 0);  // value × 10^decimals, rounded
    unsigned long long p = 1;
    for (int i = 0; i < decimals; ++i) p *= 10;
    // The fraction loses its leading zeros as a number, so they are put back: q = 105 with two
    // decimals gives "1.05", not "1.5".
    std::string frac = std::to_string(q % p);
    while (static_cast<int>(frac.size()) < decimals) frac = "0" + frac;
    return std::to_string(q / p) + "." + frac;
}

}  // namespace

std::string _inr(long long n) { return (n < 0 ? "-" : "") + grouped(magnitude(n)); }

std::string _num(double x) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-∞" : "∞");
    char buf[64];
    // Rounding comes before grouping, so a carry into a new digit is grouped correctly: 999.9996
    // becomes "1000.000" and then "1,000".
    std::snprintf(buf, sizeof buf, "%.3f", std::fabs(x));
    std::string s = buf;
    const size_t dot = s.find('.');
    std::string frac = s.substr(dot + 1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    const std::string whole = s.substr(0, dot);
    std::string out;
    if (whole.size() <= 3) {
        out = whole;
    } else {
        const std::string head = whole.substr(0, whole.size() - 3);
        const size_t first = head.size() % 2 == 0 ? 2 : 1;
        out = head.substr(0, first);
        for (size_t i = first; i < head.size(); i += 2) out += "," + head.substr(i, 2);
        out += "," + whole.substr(whole.size() - 3);
    }
    if (!frac.empty()) out += "." + frac;
    // The sign is decided on the rounded text, so -0.0004 shows as "0" and not as "-0".
    const bool negative = x < 0 && (out.find_first_not_of("0.,") != std::string::npos);
    return (negative ? "-" : "") + out;
}

std::string money(long long n) { return (n < 0 ? "-₹" : "₹") + grouped(magnitude(n)); }

std::string moneyShort(long long n) {
    const unsigned long long m = magnitude(n);
    const std::string sign = n < 0 ? "-" : "";
    // The unit is chosen from the unrounded amount: 99999 is still in thousands and shows as
    // "₹100.0 K", while 100000 shows as "₹1.00 L".
    if (m > 9999999ULL) return sign + "₹" + fixedOf(m, 7, 2) + " Cr";
    if (m > 99999ULL) return sign + "₹" + fixedOf(m, 5, 2) + " L";
    if (m < 1000ULL) return sign + "₹" + std::to_string(m);
    return sign + "₹" + fixedOf(m, 3, 1) + " K";
}

}  // namespace nak
