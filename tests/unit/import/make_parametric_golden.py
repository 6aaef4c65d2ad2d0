#!/usr/bin/python3
"""Writes the reference curves the parametric-import tests compare against.

Evaluates the Audio EQ Cookbook peaking / shelf biquads with numpy at 48 kHz on the 512-point
log grid from 20 Hz to 20 kHz, independently of the C++ reader. Run with Debian's python:
    /usr/bin/python3 tests/unit/import/make_parametric_golden.py
"""
import os
import re

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data", "import"))
RATE = 48000.0
DEFAULT_Q = float(np.float32(1.0 / np.sqrt(2.0)))


def f32(value):
    # The reader keeps every number as a float before designing in double.
    return float(np.float32(value))


def cookbook(kind, fc, gain, q):
    a = 10.0 ** (gain / 40.0)
    w0 = 2.0 * np.pi * fc / RATE
    alpha = np.sin(w0) / (2.0 * q)
    c = np.cos(w0)
    s = 2.0 * np.sqrt(a) * alpha
    if kind == "peak":
        b = [1 + alpha * a, -2 * c, 1 - alpha * a]
        den = [1 + alpha / a, -2 * c, 1 - alpha / a]
    elif kind == "low":
        b = [a * ((a + 1) - (a - 1) * c + s), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - s)]
        den = [(a + 1) + (a - 1) * c + s, -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - s]
    else:
        b = [a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - s)]
        den = [(a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s]
    return np.array(b) / den[0], np.array(den) / den[0]


def curve(preamp, filters):
    freqs = 10.0 ** (np.log10(20.0) + 3.0 * np.arange(512) / 511.0)
    z = np.exp(-1j * 2.0 * np.pi * freqs / RATE)
    level = np.full(512, f32(preamp))
    for kind, fc, gain, q in filters:
        b, a = cookbook(kind, f32(fc), f32(gain), f32(q))
        h = (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
        level += 20.0 * np.log10(np.maximum(np.abs(h), 1e-12))
    return freqs, level


def autoeq_filters(path):
    """The AutoEQ file holds only well-formed ON lines: read them with a plain pattern."""
    kinds = {"PK": "peak", "LSC": "low", "HSC": "high"}
    preamp, filters = 0.0, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"Preamp:\s*(\S+)", line)
            if m:
                preamp = float(m.group(1))
            m = re.match(r"Filter \d+: ON (\w+) Fc (\S+) Hz Gain (\S+) dB Q (\S+)", line)
            if m:
                filters.append((kinds[m.group(1)], float(m.group(2)), float(m.group(3)), float(m.group(4))))
    return preamp, filters


def write(name, freqs, level):
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        f.write("# frequency Hz, level dB (numpy cookbook reference)\n")
        for fr, lv in zip(freqs, level):
            f.write("%.9g, %.9f\n" % (fr, lv))


def main():
    write("golden-over-ear-a-parametric.txt", *curve(*autoeq_filters(os.path.join(DATA, "over-ear-a ParametricEQ.txt"))))

    # apo-config.txt: the filters that survive its comments, OFF and unknown types, missing
    # Q (default 1/sqrt(2)), out-of-range values and overflowing gains; an unreadable Q
    # ("abc", or 1e39 which no float holds) is the default Q too. The last readable Preamp
    # line (-2 dB) wins.
    apo = [
        ("low", 105, 6.4, 0.70),
        ("peak", 1000, -6, 1),
        ("high", 10000, -2.5, DEFAULT_Q),
        ("peak", 60, 1.5, DEFAULT_Q),
        ("peak", 5000, 2.5, 4),
        ("high", 12000, 1, 0.5),
        ("peak", 7000, 4, DEFAULT_Q),
    ]
    write("golden-apo-config.txt", *curve(-2.0, apo))


if __name__ == "__main__":
    main()
