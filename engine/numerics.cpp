#include "engine/numerics.h"

#include <gmp.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace nak {

double _d0(const Dyn& v) {
    if (!v.is_number()) throw std::invalid_argument("not a number");
    return v.get<double>();
}

double pyMod(double a, double m) {
    double r = std::fmod(a, m);
    if (r != 0.0 && ((r < 0) != (m < 0))) r += m;
    if (r == 0.0) r = std::copysign(0.0, m);
    return r;
}

namespace {

// Exact q / P rounding for the rare cases that do not fit 128 bits.
double roundBig(uint64_t m, int negExp, int nd) {
    mpz_t N, D, q, r, twoR;
    mpz_inits(N, D, q, r, twoR, nullptr);
    mpz_ui_pow_ui(N, 10, static_cast<unsigned long>(nd));
    mpz_t P;
    mpz_init_set(P, N);
    mpz_mul_ui(N, N, static_cast<unsigned long>(m));
    mpz_set_ui(D, 0);
    mpz_setbit(D, static_cast<mp_bitcnt_t>(negExp));
    mpz_tdiv_qr(q, r, N, D);
    mpz_mul_2exp(twoR, r, 1);
    int c = mpz_cmp(twoR, D);
    if (c > 0 || (c == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
    // q and P converted to the nearest double (mpz_get_d truncates, so go through text)
    auto nearest = [](const mpz_t z) {
        char* s = mpz_get_str(nullptr, 10, z);
        double d = std::strtod(s, nullptr);
        void (*freefunc)(void*, size_t);
        mp_get_memory_functions(nullptr, nullptr, &freefunc);
        freefunc(s, std::strlen(s) + 1);
        return d;
    };
    double res = nearest(q) / nearest(P);
    mpz_clears(N, D, q, r, twoR, P, nullptr);
    return res;
}

}  // namespace

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double pyRound(double v, int nd) {
    if (std::isnan(v) || std::isinf(v) || v == 0.0) return v;
    if (nd < 0) nd = 0;
    // Fast path: with P = 10^nd exact, y = v*P rounded and e = fma(v, P, -y)
    // its exact error, y + e is the exact product and decides the tie.
    if (nd <= 22) {
        const double P = kPow10[nd];
        const double a = std::fabs(v);
        const double y = a * P;
        if (y < 4503599627370496.0 && a > 1e-280) {
            const double e = std::fma(a, P, -y);
            const double f = std::floor(y);
            const double d = y - f;  // exact below 2^52
            double q = f;
            if (d != 0.0) {
                const double t = (d - 0.5) + e;  // sign of the exact (y + e) - (f + 0.5)
                if (t > 0 || (t == 0 && std::fmod(f, 2.0) != 0.0)) q = f + 1;
            }  // d == 0: y + e lies within a quarter of the whole number f
            const double mag = q / P;
            return std::signbit(v) ? -mag : mag;
        }
    }
    return pyRoundExact(v, nd);
}

double pyRoundExact(double v, int nd) {
    if (std::isnan(v) || std::isinf(v) || v == 0.0) return v;
    if (nd < 0) nd = 0;
    int ex = 0;
    double frac = std::frexp(std::fabs(v), &ex);
    uint64_t m = static_cast<uint64_t>(std::ldexp(frac, 53));
    int e = ex - 53;
    while (e < 0 && (m & 1u) == 0) { m >>= 1; ++e; }
    if (e >= 0) return v;
    int negExp = -e;
    double mag;
    if (nd <= 19) {
        unsigned __int128 P = 1;
        for (int i = 0; i < nd; ++i) P *= 10;
        if (negExp > 127) {
            mag = 0.0;  // |v| * 10^nd is far below one half
        } else {
            unsigned __int128 N = static_cast<unsigned __int128>(m) * P;
            unsigned __int128 D = static_cast<unsigned __int128>(1) << negExp;
            unsigned __int128 q = N >> negExp;
            unsigned __int128 r = N & (D - 1);
            unsigned __int128 twoR = r << 1;  // r < 2^127, no overflow
            if (twoR > D || (twoR == D && (q & 1))) q += 1;
            mag = static_cast<double>(q) / static_cast<double>(P);
        }
    } else {
        mag = roundBig(m, negExp, nd);
    }
    return std::signbit(v) ? -mag : mag;
}

long long pyInt(double v) {
    if (!std::isfinite(v)) throw std::domain_error("pyInt of a non-finite value");
    double r = pyRound(v, 0);
    if (r >= 9.2233720368547758e18) return LLONG_MAX;
    if (r <= -9.2233720368547758e18) return LLONG_MIN;
    return static_cast<long long>(r);
}

std::string gFmt(double x) {
    if (std::isinf(x)) throw std::domain_error("gFmt of an infinite value");
    if (std::isnan(x)) return "nan";
    if (x == std::nearbyint(x)) {
        if (x == 0.0) return "0";
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    // Six significant digits with exact ties going away from zero. Thirty
    // digits settle the seventh unless they read 5000… or 4999…; only then
    // is the exact expansion (at most 767 significant digits) printed.
    auto expand = [](double a, int precision, std::string& digits, int& exp10) {
        char buf[820];
        std::snprintf(buf, sizeof buf, "%.*e", precision, a);
        const char* e = std::strchr(buf, 'e');
        exp10 = std::atoi(e + 1);
        digits.clear();
        for (const char* c = buf; c < e; ++c)
            if (*c >= '0' && *c <= '9') digits.push_back(*c);
    };
    std::string digits;
    int exp10 = 0;
    expand(std::fabs(x), 30, digits, exp10);
    const auto uniform = [&](char first, char rest) {
        if (digits[6] != first) return false;
        for (size_t i = 7; i < digits.size(); ++i)
            if (digits[i] != rest) return false;
        return true;
    };
    if (uniform('5', '0') || uniform('4', '9')) expand(std::fabs(x), 780, digits, exp10);
    long d = std::stol(digits.substr(0, 6));
    if (digits[6] >= '5') ++d;
    if (d >= 1000000) { d /= 10; ++exp10; }
    std::string six = std::to_string(d);
    std::string out = x < 0 ? "-" : "";
    if (exp10 >= -6 && exp10 <= 5) {
        if (exp10 >= 0) {
            out += six.substr(0, exp10 + 1);
            if (exp10 < 5) {
                out += '.';
                out += six.substr(exp10 + 1);
            }
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-exp10 - 1), '0');
            out += six;
        }
        if (out.find('.') == std::string::npos) return out;
        size_t end = out.find_last_not_of('0');
        out.erase(end + 1);
        if (!out.empty() && out.back() == '.') out.pop_back();
        return out;
    }
    // Exponential form: trailing zeros come off the mantissa only.
    std::string mant = six.substr(0, 1) + "." + six.substr(1);
    size_t end = mant.find_last_not_of('0');
    mant.erase(end + 1);
    if (mant.back() == '.') mant.pop_back();
    out += mant + "e" + (exp10 < 0 ? "-" : "+") + std::to_string(std::abs(exp10));
    return out;
}

}  // namespace nak
