#!/usr/bin/env python3
# Derives the coefficients of the engine's tanh below 0.5 (engine/Maths.h):
# tanh x = x + x^3 P(x^2), P the Chebyshev approximation with five
# coefficients of (tanh x - x) / x^3 on s = x^2 in [0, 0.25], each rounded to
# float. Needs mpmath (Debian: python3-mpmath). velmora_maths_check then
# measures the result over every float.
import re
import struct
import mpmath as mp

mp.mp.dps = 50


def p_of_s(s):
    x = mp.sqrt(s)
    return (mp.tanh(x) - x) / (s * x)


poly, error = mp.chebyfit(p_of_s, [mp.mpf('1e-30'), mp.mpf('0.25')], 5, error=True)
print('largest error of P:', mp.nstr(error, 5))
for k, c in enumerate(reversed(poly)):
    f = struct.unpack('f', struct.pack('f', float(c)))[0]
    print('s^%d: %sf' % (k, re.sub(r'0+p', 'p', float(f).hex())))
