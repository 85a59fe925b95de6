#!/usr/bin/env python3
"""An independent model of the eight projections, for the table of expected pixels in
tests/illusion/cloud/PointCloudTest.cpp.

The projections are evaluated the way the rules state them: in 80-bit extended floating
point (a 64-bit significand), strictly left to right, every operation rounded to nearest
with ties to even; the sine and cosine of the 32-bit float angle computed to about 300
bits and rounded to 64; the result rounded to an integer with ties to even. Here every
value is an exact fraction and every rounding is done by hand, so nothing of the C++
code or of the machine's floating point takes part. Standard library only.

    tools/projection_model.py          prints the table (the rows in CASES below)
    tools/projection_model.py --search 1   looks for new rows (see the families below)

For each row the model also evaluates the same formula in 64-bit double arithmetic, with
the sine and cosine taken in double, and in the reordered forms the rules exclude; it
says which of them give another pixel, so a row's purpose can be checked by anyone.
A row whose angle is not tiny must keep its pixel when the sine or the cosine is off by
two units in the last place, so that any accurate library sine gives the same pixel. The
rows that depend on the last bit of the sine or cosine have tiny angles, where both are
the first terms of their series, a - a^3/6 and 1 - a^2/2, rounded: exactly what every
library returns.
"""

import argparse
import random
import struct
import sys
from fractions import Fraction

# ---------------------------------------------------------------- exact arithmetic


def round_to(value, bits):
    """value rounded to the nearest number with a `bits`-bit significand, ties to even."""
    if value == 0:
        return Fraction(0)
    sign = -1 if value < 0 else 1
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    scale = Fraction(2) ** (bits - 1 - exponent)  # value * scale lies in [2^(bits-1), 2^bits)
    scaled = value * scale
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rest
    if twice > scaled.denominator or (twice == scaled.denominator and whole % 2 == 1):
        whole += 1
    return sign * Fraction(whole) / scale


def ulp(value, bits):
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    return Fraction(2) ** (exponent - bits + 1)


class Arith:
    """Floating point with a `bits`-bit significand: every result rounded to nearest, ties to even."""

    def __init__(self, bits):
        self.bits = bits

    def r(self, v):
        return round_to(v, self.bits)

    def add(self, a, b):
        return self.r(a + b)

    def sub(self, a, b):
        return self.r(a - b)

    def mul(self, a, b):
        return self.r(a * b)

    def div(self, a, b):
        return self.r(Fraction(a) / b)


EXT = Arith(64)
DOUBLE = Arith(53)


def round_even(v):
    """R(v): the nearest integer, ties to even."""
    floor = v.numerator // v.denominator
    rest = v - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2 == 1):
        floor += 1
    return floor


def float32(x):
    """The 32-bit float nearest to x, as an exact fraction."""
    return Fraction(struct.unpack("<f", struct.pack("<f", x))[0])


def float32_hex(f):
    """A C++ hexadecimal float literal for the float32 value f."""
    if f == 0:
        return "0.0f"
    text = float(f).hex()  # exact: every float32 is a double
    mantissa, exponent = text.split("p")
    mantissa = mantissa.rstrip("0").rstrip(".") if "." in mantissa else mantissa
    return f"{mantissa}p{exponent}f"


# ------------------------------------------------- sine and cosine to about 300 bits

BITS = 320
ONE = 1 << BITS


def _atan_inverse(n):
    """atan(1/n) in fixed point with BITS fraction bits."""
    total, term, k, sign = 0, ONE // n, 1, 1
    while term:
        total += sign * (term // k)
        term //= n * n
        k += 2
        sign = -sign
    return total


PI_FIXED = 16 * _atan_inverse(5) - 4 * _atan_inverse(239)  # Machin


def sin_cos(angle):
    """The sine and cosine of the exact fraction `angle`, each exact to about 2^-300."""
    a = angle.numerator * ONE // angle.denominator
    half_pi = PI_FIXED // 2
    quarter = (a + half_pi // 2) // half_pi  # nearest multiple of pi/2
    r = a - quarter * half_pi  # |r| <= pi/4
    s, c = 0, 0
    term, k = ONE, 0  # r^k / k!, fixed point
    while term:
        if k % 2 == 1:
            s += term if k % 4 == 1 else -term
        else:
            c += term if k % 4 == 0 else -term
        k += 1
        term = term * r // ONE // k
    s, c = Fraction(s, ONE), Fraction(c, ONE)
    for _ in range(quarter % 4):
        s, c = c, -s
    return s, c


# ------------------------------------------------------------- the eight projections


def project(mode, X, Y, Z, s, c, w, W, H, ar=EXT, order="rules", R=round_even):
    """(x, y) by the rules, with s, c, w already in the working precision of `ar`.
    order names a reordered form to evaluate instead (for the checks only);
    R is the final rounding (the identity shows the values before it)."""
    X, Y, Z, W = Fraction(X), Fraction(Y), Fraction(Z), Fraction(W)
    CX, CY = int(W) // 2, H // 2
    cx, cy = Fraction(CX), Fraction(CY)
    m, d, a, sb = ar.mul, ar.div, ar.add, ar.sub
    if mode == 0:
        return CX + R(m(d(m(X, s), 500), cx)), CY + R(m(d(Y, 500), cy))
    if mode == 1:
        if order == "mode 1 x: X * W / 1000":
            x = R(a(d(m(X, W), 1000), d(W, 2)))
        else:
            x = R(a(d(m(d(X, 500), W), 2), d(W, 2)))
        return x, CY + R(m(d(m(Y, s), 500), cy))
    if mode == 2:
        return CX + R(a(m(d(m(X, s), 500), cx), d(Z, 20))), CY + R(a(m(d(m(Y, c), 500), cy), d(Z, 20)))
    if mode == 3:
        return (CX + R(m(d(a(m(X, s), d(m(Z, c), 2)), 500), cx)),
                CY + R(a(m(d(m(Y, c), 500), cy), d(Z, 20))))
    if mode == 4:
        if order == "mode 4 x: Z first":
            sx = a(a(Z, m(X, s)), m(Y, c))
        else:
            sx = a(a(m(X, s), m(Y, c)), Z)
        if order == "mode 4 y: Y*s before Z*s":
            sy = a(a(m(X, c), m(Y, s)), m(Z, s))
        else:
            sy = a(a(m(X, c), m(Z, s)), m(Y, s))
        return CX + R(m(d(sx, 500), cx)), CY + R(m(d(sy, 500), cy))
    if mode == 5:
        if order == "mode 5 x: Z * (w * c)":
            depth = m(Z, m(w, c))
        else:
            depth = m(m(Z, w), c)
        return CX + R(m(d(a(m(X, s), depth), 500), cx)), CY + R(m(d(Y, 500), cy))
    if mode == 6:
        return (CX + R(m(d(a(m(X, s), m(Y, c)), 500), cx)),
                CY + R(m(d(sb(m(Y, s), m(X, c)), 500), cy)))
    if mode == 7:
        return (CX + R(m(d(a(a(m(X, s), m(Y, c)), m(Z, w)), 500), cx)),
                CY + R(m(d(a(sb(m(Y, s), m(X, c)), m(Z, w)), 500), cy)))
    return int(X), int(Y)


REORDERED = {1: ["mode 1 x: X * W / 1000"], 4: ["mode 4 x: Z first", "mode 4 y: Y*s before Z*s"],
             5: ["mode 5 x: Z * (w * c)"]}

TINY = Fraction(1, 2**20)  # below this the sine and cosine follow from two terms of their series


class Case:
    def __init__(self, name, mode, X, Y, Z, angle, wobble, W, H):
        self.name, self.mode = name, mode
        self.X, self.Y, self.Z, self.W, self.H = X, Y, Z, W, H
        self.angle, self.wobble = angle, wobble  # exact float32 values (fractions)
        exact_s, exact_c = sin_cos(angle)
        self.s, self.c = round_to(exact_s, 64), round_to(exact_c, 64)
        self.sd, self.cd = round_to(exact_s, 53), round_to(exact_c, 53)  # the sine taken in double

    def run(self, s=None, c=None, ar=EXT, order="rules", R=round_even):
        s = self.s if s is None else s
        c = self.c if c is None else c
        if ar is DOUBLE:
            s, c = round_to(s, 53), round_to(c, 53)
        return project(self.mode, self.X, self.Y, self.Z, s, c, self.wobble, self.W, self.H, ar, order, R)

    def expected(self):
        return self.run()

    def robust(self):
        """Unchanged with the sine or the cosine two units in the last place off."""
        if abs(self.angle) < TINY:
            return True
        want = self.expected()
        for ds in (-2, -1, 1, 2):
            if self.s != 0 and self.run(s=self.s + ds * ulp(self.s, 64)) != want:
                return False
            if self.c != 0 and self.run(c=self.c + ds * ulp(self.c, 64)) != want:
                return False
        return True

    def differences(self):
        """Which other ways of evaluating give another pixel."""
        want = self.expected()
        found = []
        if self.run(ar=DOUBLE) != want:
            found.append("double")
        if self.run(s=self.sd, c=self.cd) != want:
            found.append("sine in double")
        for order in REORDERED.get(self.mode, []):
            if self.run(order=order) != want:
                found.append(order)
        return found

    def row(self, indent="      "):
        """The row as the C++ table writes it, on two lines."""
        x, y = self.expected()
        others = ", ".join(self.differences())
        return (f'{indent}{{"{self.name}",' + (f"  // other pixel: {others}" if others else "") + "\n"
                f'{indent} {{{self.X}, {self.Y}, {self.Z}, 0}}, {self.mode}, {float32_hex(self.angle)}, '
                f'{float32_hex(self.wobble)}, FrameGeometry::Of({self.W}, {self.H}), {{{x}, {y}}}}},')


# ----------------------------------------------------------------------- the table

def hexf(text):
    """A float32 value written as a hexadecimal float."""
    value = Fraction(float.fromhex(text))
    assert float32(float(value)) == value, text
    return value


# (name, mode, X, Y, Z, angle, wobble, W, H), found by --search 1 and named by their family.
CASES = [
    ("mode 0, every term at work", 0, -311, -150, -273, hexf("0x1.5dc12ep+2"), hexf("0x1.8a73dp-1"), 296, 699),
    ("mode 1, every term at work", 1, -477, 241, -376, hexf("0x1.4e55f2p+2"), hexf("-0x1.34785p-1"), 304, 1123),
    ("mode 2, every term at work", 2, 273, -196, -366, hexf("0x1.549f18p+1"), hexf("0x1.c66a6ap-1"), 626, 1057),
    ("mode 3, every term at work", 3, -115, 81, 478, hexf("0x1.606928p+2"), hexf("-0x1.6e73b4p-2"), 801, 1196),
    ("mode 4, every term at work", 4, 453, 321, -265, hexf("0x1.520b04p+1"), hexf("0x1.cf04d6p-2"), 377, 575),
    ("mode 5, every term at work", 5, 64, 359, -418, hexf("0x1.30ad7cp+1"), hexf("0x1.a8e726p-2"), 950, 230),
    ("mode 6, every term at work", 6, 42, 380, 351, hexf("0x1.f7d23cp+0"), hexf("-0x1.de998ap-1"), 989, 404),
    ("mode 7, every term at work", 7, -227, 453, 255, hexf("0x1.073954p+2"), hexf("-0x1.b45d0cp-2"), 1077, 1040),
    ("mode 0, y a tie that double rounds the other way", 0, -472, -70, 339, hexf("0x1.59500ap+1"), hexf("-0x1.157318p-2"), 738, 551),
    ("mode 5, y a tie that double rounds the other way", 5, -92, -325, 26, hexf("0x1.24eafcp+1"), hexf("-0x1.28c9dep-3"), 209, 380),
    ("mode 1, x a tie that double rounds the other way", 1, -360, -402, 43, hexf("0x1.df025ap-2"), hexf("0x1p-1"), 325, 318),
    ("mode 2, y just below a tie by the 80-bit cosine", 2, 159, 255, 40, hexf("0x1.2ee86ep-29"), hexf("0x1p-1"), 241, 501),
    ("mode 3, y just below a tie by the 80-bit cosine", 3, -52, 250, -220, hexf("0x1.849c08p-29"), hexf("0x1p-1"), 755, 883),
    ("mode 4, x a tie that double rounds the other way", 4, -75, 165, 485, hexf("0x1.bbb8cp-53"), hexf("0x1.8p-1"), 1111, 254),
    ("mode 6, x a tie that double rounds the other way", 6, -320, -101, 316, hexf("0x1.29d6a8p-56"), hexf("0x1.8p-1"), 500, 725),
    ("mode 7, x a tie that double rounds the other way", 7, -203, -333, -351, hexf("0x1.1e41b2p-60"), hexf("0x1.8p-1"), 1200, 357),
    ("mode 4, x depends on adding Z last", 4, -38, 170, 316, hexf("0x1.ba331p-62"), hexf("0x1p-2"), 250, 1197),
    ("mode 4, y depends on adding Z * s before Y * s", 4, -430, -170, 64, hexf("0x1p-62"), hexf("0x1p-1"), 500, 950),
    ("mode 5, x depends on (Z * w) * c", 5, 416, 132, 221, hexf("0x1.8p-32"), hexf("0x1.1a5a5ap-5"), 2561, 517),
]


def print_table():
    """The rows as the C++ test writes them; says which rows are not robust."""
    robust = True
    for args in CASES:
        case = Case(*args)
        print(case.row())
        if not case.robust():
            print(f"      // NOT ROBUST: {case.name}")
            robust = False
    return 0 if robust else 1


# ----------------------------------------------------------------------- searching
# Each family draws candidate rows at random (seeded, so a search repeats) and keeps the
# first that does what the family is for. A tie is built in by choosing the integers so
# that the exact value of one coordinate is a half; the roundings of the working
# precision then decide which way it goes.


def before_rounding(case):
    return case.run(R=lambda v: v)


def clear(v, margin=Fraction(1, 20)):
    """True when v is at least `margin` away from every tie."""
    frac = v - (v.numerator // v.denominator)
    return abs(frac - Fraction(1, 2)) > margin


def nonzero(rng, low=20, high=499):
    return rng.choice((-1, 1)) * rng.randint(low, high)


def generic_angle(rng):
    """A float angle in one of the four quadrants, away from their ends."""
    quadrant = rng.randint(0, 3)
    return float32(quadrant * 1.5707963 + rng.uniform(0.2, 1.37))


def draw_generic(rng, mode):
    case = Case("", mode, nonzero(rng), nonzero(rng), nonzero(rng), generic_angle(rng),
                float32(rng.choice((-1, 1)) * rng.uniform(0.1, 0.95)), rng.randint(200, 1200), rng.randint(200, 1200))
    return case if all(clear(v) for v in before_rounding(case)) and case.robust() else None


def half_pair(rng, low=20, high=499):
    """Integers (Y, CY) with Y * CY / 500 a half: Y * CY = 250 modulo 500."""
    while True:
        Y, C = nonzero(rng, low, high), rng.randint(100, 600)
        if (Y * C) % 500 == 250:
            return Y, C


def draw_angle_free_y(rng, mode):
    """Modes 0 and 5: y = CY + R(Y / 500 * CY) at a tie; the angle only moves x."""
    Y, CY = half_pair(rng)
    case = Case("", mode, nonzero(rng), Y, nonzero(rng), generic_angle(rng),
                float32(rng.choice((-1, 1)) * rng.uniform(0.1, 0.95)), rng.randint(200, 1200), 2 * CY + rng.randint(0, 1))
    return case if clear(before_rounding(case)[0]) and case.robust() else None


def draw_mode1_x(rng, mode):
    """Mode 1: x = R(X / 500 * W / 2 + W / 2) at a tie: W * (X + 500) = 500 modulo 1000."""
    while True:
        X, W = nonzero(rng), rng.randint(200, 1200)
        if (W * (X + 500)) % 1000 == 500:
            break
    case = Case("", 1, X, nonzero(rng), nonzero(rng), generic_angle(rng), float32(0.5), W, rng.randint(200, 1200))
    return case if clear(before_rounding(case)[1]) and case.robust() else None


def draw_small_cosine(rng, mode):
    """Modes 2 and 3: y = CY + R(Y * c / 500 * CY + Z / 20) with c = 1 - a^2/2, which a
    double cosine rounds to 1: a tie in double, just below it in 80 bits."""
    Y, CY = half_pair(rng)
    Z = 20 * rng.choice((-1, 1)) * rng.randint(1, 24)  # Z / 20 a whole number
    angle = float32(rng.uniform(1.0, 4.0) * 2.0**-30)
    case = Case("", mode, nonzero(rng), Y, Z, angle, float32(0.5), rng.randint(200, 1200), 2 * CY + rng.randint(0, 1))
    return case if clear(before_rounding(case)[0]) else None


def draw_tiny_sine(rng, mode):
    """Modes 4, 6 and 7: a tiny angle, so that X * s (and Z * s) come down to the last
    bits of a sum whose exact value makes a tie."""
    W = rng.randint(200, 1200)
    CX = W // 2
    X, Y, Z = nonzero(rng), nonzero(rng), nonzero(rng)
    w = float32(rng.choice((0.25, 0.5, 0.75, -0.25, -0.5, -0.75)))
    base = {4: Y + Z, 6: Y, 7: Y + Z * w}[mode]
    if (base * CX) % 500 != 250:
        return None
    angle = float32(rng.uniform(1.0, 2.0) * 2.0**-rng.randint(52, 64))
    case = Case("", mode, X, Y, Z, angle, w, W, rng.randint(200, 1200))
    return case if clear(before_rounding(case)[1]) else None


def draw_tiny_sine_y(rng, mode):
    """Mode 4 y: (X * c + Z * s + Y * s) / 500 * CY with X * CY / 500 a half and c = 1.
    Z * s is exactly half a unit in the last place of X (Z a power of two), a tie that
    rounds to even; Y * s is most of a unit: which term is added first decides where the
    sum ends."""
    X, CY = half_pair(rng, 256, 499)
    Z = rng.choice((-1, 1)) * 2 ** rng.randint(5, 8)
    angle = ulp(Fraction(X), 64) / (2 * Z)
    case = Case("", 4, X, nonzero(rng), Z, angle, float32(0.5), rng.randint(200, 1200), 2 * CY + rng.randint(0, 1))
    return case if clear(before_rounding(case)[0]) else None


# (T, CX) with T / 500 * CX a half and T a dyadic fraction up to 16.
DYADIC_TIES = [(T, CX) for CX in range(100, 1501) for k in range(40)
               for T in [Fraction(500 * (2 * k + 1), 2 * CX)] if T <= 16 and not T.denominator & (T.denominator - 1)]


def draw_mode5_depth(rng, mode):
    """Mode 5 x: (X * s + Z * w * c) / 500 * CX. For a just above 2^-32 the cosine is one
    unit below 1, and Z * (w * c) can end one unit lower than (Z * w) * c. X, a, Z and w
    are chosen so that X * a + Z * w is exactly a value T that the rules take to a tie."""
    T, CX = rng.choice(DYADIC_TIES)
    T *= rng.choice((-1, 1))
    Z = nonzero(rng, 100, 499)
    w0 = float32(float(T / Z))
    w = w0 + rng.randint(-4, 4) * ulp(w0, 24)
    rest = T - Z * w  # to be X * a
    if rest == 0 or abs(w) > 1:
        return None
    for X in rng.sample(range(1, 500), 499):
        angle = rest / X
        if Fraction(2**-32) < abs(angle) < Fraction(17, 10) * Fraction(2**-32) and float32(float(angle)) == angle:
            case = Case("", 5, X, nonzero(rng), Z, angle, w, 2 * CX + rng.randint(0, 1), rng.randint(200, 1200))
            return case if clear(before_rounding(case)[1]) else None
    return None


FAMILIES = {
    "generic": (draw_generic, range(8), lambda case: True),
    "angle-free y": (draw_angle_free_y, (0, 5), lambda case: "double" in case.differences()),
    "mode 1 x": (draw_mode1_x, (1,), lambda case: {"double", "mode 1 x: X * W / 1000"} <= set(case.differences())),
    "small cosine": (draw_small_cosine, (2, 3), lambda case: {"double", "sine in double"} <= set(case.differences())),
    "tiny sine": (draw_tiny_sine, (4, 6, 7), lambda case: "double" in case.differences()),
    "tiny sine, sum order": (draw_tiny_sine, (4,), lambda case: "mode 4 x: Z first" in case.differences()),
    "mode 4 y, sum order": (draw_tiny_sine_y, (4,), lambda case: "mode 4 y: Y*s before Z*s" in case.differences()),
    "mode 5 depth order": (draw_mode5_depth, (5,), lambda case: "mode 5 x: Z * (w * c)" in case.differences()),
}


def search(seed, tries):
    rng = random.Random(seed)
    for family, (draw, modes, wanted) in FAMILIES.items():
        for mode in modes:
            for _ in range(tries):
                case = draw(rng, mode)
                if case is not None and wanted(case):
                    case.name = f"mode {mode}: {family}"
                    print(case.row(""), flush=True)
                    break
            else:
                print(f"// mode {mode}, {family}: nothing in {tries} tries", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--search", type=int, metavar="SEED", help="look for new rows from this seed")
    parser.add_argument("--tries", type=int, default=50000)
    args = parser.parse_args()
    if args.search is not None:
        search(args.search, args.tries)
        return 0
    return print_table()


if __name__ == "__main__":
    sys.exit(main())
