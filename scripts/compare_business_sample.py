#!/usr/bin/python3
"""Byte-compares businessHome between two nakshara binaries over the 300
seeded random inputs of the benchmark (bench/bench_business_sample.cpp).

usage: compare_business_sample.py BASE_BINARY HEAD_BINARY [--print-args]

The sample is drawn exactly as the benchmark draws it (a 32-bit Mersenne
Twister seeded with 29, raw outputs only). Prints each differing input and
exits 1 when any output, error text or exit status differs.
"""
import json
import subprocess
import sys


class MT19937:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.i = 624
        self.mt[0] = seed
        for k in range(1, 624):
            self.mt[k] = (1812433253 * (self.mt[k - 1] ^ (self.mt[k - 1] >> 30)) + k) & 0xFFFFFFFF

    def __call__(self):
        if self.i >= 624:
            for k in range(624):
                y = (self.mt[k] & 0x80000000) | (self.mt[(k + 1) % 624] & 0x7FFFFFFF)
                self.mt[k] = self.mt[(k + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.i = 0
        y = self.mt[self.i]
        self.i += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y


SIDES = ["N", "E", "S", "W"]
BIZ = ["retail", "mall", "showroom", "restaurant", "grocery", "office", "factory", "clinic", "salon", "jewellery"]
ACCESS = ["auto", "auto", "passage", "shop"]
SHARES = [30, 40, 50, 60, 67, 70]


def sample(n):
    g = MT19937(29)
    unit = lambda: g() / 4294967296.0
    between = lambda lo, hi: lo + g() % (hi - lo + 1)
    chance = lambda p: unit() < p
    out = []
    for _ in range(n):
        four = chance(0.15)
        roads = [s for s in SIDES if four or chance(0.55)]
        if not roads:
            roads.append(SIDES[between(0, 3)])
        walls = []
        if chance(0.25):
            walls = [s for s in SIDES if chance(0.4)]
        biz = BIZ[between(0, 9)]
        access = ACCESS[between(0, 3)]
        basement = chance(0.2)
        bedrooms = between(1, 5)
        length = float(between(20, 120))
        breadth = float(between(20, 120))
        com_depth = 0.0 if chance(0.8) else float(between(10, 40))
        gap = 0.0 if chance(0.6) else float(between(3, 12))
        passage = 0.0 if chance(0.7) else float(between(3, 8))
        brahma = chance(0.7)
        share = 0 if chance(0.6) else SHARES[between(0, 5)]
        floors = between(1, 4)
        home_above = 0 if chance(0.5) else between(1, 2)
        home_floors = between(1, 3)
        link = "connected" if chance(0.5) else "gap"
        tilt = 0 if chance(0.7) else between(-15, 15)
        toilets = between(1, 3) if chance(0.3) else None
        out.append([roads, walls, biz, access, basement, bedrooms, length, breadth, com_depth, gap, passage, brahma,
                    share, None, floors, home_above, home_floors, link, tilt, toilets])
    return out


def main():
    args = [json.dumps(a, separators=(",", ":")) for a in sample(300)]
    if "--print-args" in sys.argv:
        print("\n".join(args))
        return 0
    base, head = sys.argv[1], sys.argv[2]
    differing = 0
    for i, a in enumerate(args):
        runs = [subprocess.run([b, "call", "businessHome", "-"], input=a.encode(), capture_output=True, timeout=120)
                for b in (base, head)]
        if any((r.returncode, r.stdout, r.stderr) != (runs[0].returncode, runs[0].stdout, runs[0].stderr)
               for r in runs[1:]):
            differing += 1
            print(f"input {i} differs: {a}")
    print(f"{300 - differing} of 300 businessHome inputs identical")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
