#!/usr/bin/python3
"""Reference FIR correction designs for the C++ golden tests, computed with numpy's own FFT.

Run with Debian's python (/usr/bin/python3, python3-numpy); it rewrites fir_golden.txt beside
itself. CI never runs it: the file it writes is committed.

The test curves are built from closed forms and an integer LCG, in the same order of
operations as tests/unit/fir_design/FirDesignGoldenTest.cpp, so both sides start from the
same dB values.
"""
import os
import numpy as np

GRID_POINTS = 8193
GRID_STEP_HZ = 2.44140625
KAISER_NORMALISER = 67.23440697647798  # I0(6)


# ---------------------------------------------------------------- test curves
def curve_smooth():
    """A headphone-like correction: a tilt, a broad dip and a resonance in log frequency."""
    left = np.empty(GRID_POINTS)
    right = np.empty(GRID_POINTS)
    for i in range(GRID_POINTS):
        lf = np.log10(max(i * GRID_STEP_HZ, 20.0))
        left[i] = 3.0 * np.sin(2.0 * np.pi * lf / 1.3) - 4.0 * np.exp(-((lf - 3.5) / 0.15) ** 2)
        right[i] = -2.0 * (lf - 3.0) + 6.0 * np.exp(-((lf - 2.2) / 0.05) ** 2)
    return left, right


def curve_edges():
    """Values below the -100 dB floor, a hard step, and a rise at the last grid point only."""
    left = np.zeros(GRID_POINTS)
    right = np.zeros(GRID_POINTS)
    for i in range(GRID_POINTS):
        left[i] = -200.0 if i < 40 else (12.0 if i < 1500 else -6.0)
        right[i] = 6.0 if i < 2000 else -6.0
    left[GRID_POINTS - 1] = 9.0
    right[GRID_POINTS - 1] = -150.0
    return left, right


def curve_random():
    """A smoothed random walk from a 64-bit LCG (integer arithmetic, identical in C++)."""
    mask = (1 << 64) - 1
    state = 0x2545F4914F6CDD1D
    curves = []
    for _ in range(2):
        values = np.empty(GRID_POINTS)
        level = 0.0
        for i in range(GRID_POINTS):
            state = (state * 6364136223846793005 + 1442695040888963407) & mask
            step = float(state >> 33) / 2147483648.0 - 0.5
            level = 0.98 * level + 2.0 * step
            values[i] = level
        curves.append(values)
    return curves[0], curves[1]


CURVES = {"smooth": curve_smooth(), "edges": curve_edges(), "random": curve_random()}


# ---------------------------------------------------------------- the design, from its description
def sample_curve(grid, bins, rate):
    k = np.arange(bins, dtype=float)
    position = np.ones(bins) if bins <= 1 else k * (rate / 2.0) / (bins - 1) / GRID_STEP_HZ + 1.0
    db = np.interp(position - 1.0, np.arange(GRID_POINTS, dtype=float), grid)
    return 10.0 ** (np.maximum(db, -100.0) / 20.0)


def kaiser(n):
    if n == 1:
        return np.ones(1)
    a = (n - 1) / 2.0
    t = (np.arange(n) - a) / a
    return np.i0(6.0 * np.sqrt(np.maximum(0.0, 1.0 - t * t))) / KAISER_NORMALISER


def linear_phase(grid, n, rate):
    half = n // 2
    mag = sample_curve(grid, half + 1, rate)
    spectrum = np.zeros(n)
    spectrum[: half + 1] = mag
    spectrum[n - np.arange(1, half)] = mag[1:half]
    x = np.fft.ifft(spectrum).real
    return np.roll(x, half) * kaiser(n)


def homomorphic_pass(log_magnitude, n):
    cepstrum = np.fft.ifft(log_magnitude).real
    folded = np.zeros(n)
    folded[0] = cepstrum[0]
    folded[1 : n // 2] = 2.0 * cepstrum[1 : n // 2]
    folded[n // 2] = cepstrum[n // 2]
    return np.fft.ifft(np.exp(np.fft.fft(folded))).real


def kaiser_tail(n):
    """The falling half of the same Kaiser window over n points: 1 at index 0. The minimum-phase
    response starts at index 0, so this is the window that tapers its tail."""
    t = np.arange(n) / float(n)
    return np.i0(6.0 * np.sqrt(np.maximum(0.0, 1.0 - t * t))) / np.i0(6.0)


def minimum_phase(grid, n, rate):
    bins = n // 2 + 1
    mag = sample_curve(grid, bins, rate)
    full = np.zeros(n)
    full[:bins] = mag
    full[n - np.arange(1, bins - 1)] = mag[1 : bins - 1]
    first = homomorphic_pass(np.log(np.maximum(full, 1e-12)), n)
    windowed = first * kaiser_tail(n)
    return homomorphic_pass(np.log(np.maximum(np.abs(np.fft.fft(windowed)), 1e-12)), n)


def normalise(left, right):
    el, er = np.sum(left * left), np.sum(right * right)
    if el > 0 and er > 0:
        g = np.sqrt(2.0 / (el + er))
    elif el > 0:
        g = 1.0 / np.sqrt(el)
    elif er > 0:
        g = 1.0 / np.sqrt(er)
    else:
        g = 1.0
    return left * g, right * g


# ---------------------------------------------------------------- cases and output
CASES = [
    ("smooth", 2, 48000.0), ("edges", 2, 48000.0),
    ("smooth", 8, 48000.0), ("edges", 8, 48000.0), ("random", 8, 44100.0),
    ("random", 1000, 48000.0),  # an even length that is not a power of two
    ("smooth", 4096, 48000.0), ("edges", 4096, 96000.0), ("random", 4096, 44100.0),
    ("smooth", 65536, 48000.0), ("random", 65536, 96000.0),
]


def selected_indices(n):
    """All samples of short responses; for long ones the start, the centre, the end and a
    regular stride through the rest."""
    if n <= 1024:
        return list(range(n))
    chosen = set(range(128)) | set(range(n // 2 - 64, n // 2 + 64)) | set(range(n - 32, n))
    chosen |= set(range(0, n, n // 128))
    return sorted(chosen)


def write_channel(out, name, values):
    n = len(values)
    moment = float(np.sum(np.arange(n) * values * values) / n)
    out.write("%s energy %.17g sum %.17g abssum %.17g moment %.17g\n"
              % (name, np.sum(values * values), np.sum(values), np.sum(np.abs(values)), moment))
    indices = selected_indices(n)
    out.write("samples %d\n" % len(indices))
    for i in indices:
        out.write("%d %.17g\n" % (i, values[i]))


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fir_golden.txt")
    with open(path, "w") as out:
        out.write("# FIR correction design references, numpy %s; see generate_golden.py\n" % np.__version__)
        for curve, n, rate in CASES:
            left_db, right_db = CURVES[curve]
            for mode, design in ((1, linear_phase), (2, minimum_phase)):
                left, right = normalise(design(left_db, n, rate), design(right_db, n, rate))
                out.write("case %s %d %.17g %d\n" % (curve, n, rate, mode))
                write_channel(out, "left", left)
                write_channel(out, "right", right)
    print("wrote", path)


if __name__ == "__main__":
    main()
