#!/usr/bin/python3
# Writes the spectrogram rows that the analysis golden test compares with, from an independent
# numpy model of the analysis: framework window tables, a double-precision FFT, then the
# one-sided scaling, log-frequency interpolation, averaging, envelope and history clamp in
# single precision. Run with Debian's python (/usr/bin/python3) from any folder; CI never runs
# it, the output file is committed.
import math
import os

import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "spectrogram_golden.txt")
F32 = np.float32


def noise(seed, count):
    """The test's noise: a 32-bit linear congruential generator, top 24 bits to [-1, 1)."""
    state = seed
    out = np.empty(count, dtype=F32)
    for n in range(count):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        out[n] = F32((state >> 8) / 16777216.0 * 2.0 - 1.0)
    return out


def stereo_signal(count):
    nl = noise(12345, count)
    nr = noise(67890, count)
    left = F32(0.5) * nl
    right = F32(0.25) * nl + F32(0.5) * nr
    return left, right


def window_table(kind, size):
    """The framework's windowing tables (normalised to a mean of 1) in single precision."""
    i = np.arange(size)

    def ncos(order):
        arg = (np.float32(order) * i.astype(F32)) * F32(math.pi) / F32(size - 1)
        return np.cos(arg.astype(F32)).astype(F32)

    if kind == 0:
        w = np.ones(size, dtype=F32)
    elif kind == 1:
        half = F32(0.5) * F32(size - 1)
        w = (F32(1.0) - np.abs((i.astype(F32) - half) / half)).astype(F32)
    elif kind == 2:
        w = (0.5 - 0.5 * ncos(2).astype(np.float64)).astype(F32)
    elif kind == 3:
        w = (0.54 - 0.46 * ncos(2).astype(np.float64)).astype(F32)
    elif kind == 4:
        a = 0.16
        w = (0.5 * (1 - a) - 0.5 * ncos(2).astype(np.float64) + 0.5 * a * ncos(4).astype(np.float64)).astype(F32)
    elif kind == 5:
        c2, c4, c6 = (ncos(k).astype(np.float64) for k in (2, 4, 6))
        w = (0.35875 - 0.48829 * c2 + 0.14128 * c4 - 0.01168 * c6).astype(F32)
    elif kind == 6:
        c2, c4, c6, c8 = (ncos(k).astype(np.float64) for k in (2, 4, 6, 8))
        w = (1.0 - 1.93 * c2 + 1.29 * c4 - 0.388 * c6 + 0.028 * c8).astype(F32)
    else:
        w = np.ones(size, dtype=F32)  # Kaiser with beta 0 is flat

    total = F32(0.0)
    for value in w:  # the framework sums in single precision, in order
        total = F32(total + value)
    return (w * F32(F32(size) / total)).astype(F32)


class Analyser:
    def __init__(self, order, window, rate, mode, averaging, release, floor):
        self.n = 1 << order
        self.hop = int(round(0.75 * self.n))
        self.points = self.n // 2
        self.window = window_table(window, self.n)
        power = float(np.sum(self.window.astype(np.float64) ** 2))
        self.scale = F32(self.n * self.n / (1024.0 * 1.25 * 1.25 * power))
        self.rate = rate
        self.mode = mode
        self.alpha = F32(1.0 - math.exp(-1.0 / (60.0 * averaging)))
        self.attack = F32(1.0 - math.exp(-1.0 / (60.0 * 0.01)))
        self.release = F32(1.0 - math.exp(-1.0 / (60.0 * release)))
        self.floor = F32(floor)
        self.windows = np.zeros((5, self.n), dtype=F32)
        self.smoothed = np.full((5, self.points), F32(-100.0), dtype=F32)
        self.fill = 0
        self.rows = []

        l = np.arange(self.points)
        f = (F32(20.0) * np.power(F32(1000.0), (l.astype(F32) / F32(self.points)).astype(F32))).astype(F32)
        width = F32(rate / self.n)
        self.below = f.astype(np.float64) < rate / 2.0
        x = (f / width).astype(F32)
        self.bin = np.minimum(x.astype(np.int64), self.n // 2)
        self.frac = (x - self.bin.astype(F32)).astype(F32)

    def push(self, left, right):
        s = F32((left + right) * F32(0.5))
        derived = [s, left, right, s, F32((left - right) * F32(0.5))]
        pos = self.n - self.hop + self.fill
        for c in range(5):
            self.windows[c, pos] = derived[c]
        self.fill += 1
        if self.fill >= self.hop:
            self.frame()

    def frame(self):
        for c in range(5):
            work = ((self.windows[c] * self.window).astype(F32) * self.scale).astype(F32)
            mags = np.abs(np.fft.fft(work.astype(np.float64))).astype(F32)
            bins = mags[: self.n // 2 + 2].copy()
            bins[0] = F32(bins[0] * F32(1.0 / self.n))
            bins[self.n // 2] = F32(bins[self.n // 2] * F32(1.0 / self.n))
            bins[1 : self.n // 2] = (bins[1 : self.n // 2] * F32(2.0 / self.n)).astype(F32)
            self.smooth(c, bins)

        source = self.smoothed[self.mode]
        row = np.where(np.isfinite(source), source, self.floor)
        row = np.where(row < self.floor, self.floor, np.minimum(row, F32(0.0))).astype(F32)
        self.rows.append(row)

        self.fill = 0
        self.windows[:, : self.n - self.hop] = self.windows[:, self.hop :]
        self.windows[:, self.n - self.hop :] = 0

    def smooth(self, c, bins):
        lower = bins[self.bin]
        upper = bins[np.minimum(self.bin + 1, len(bins) - 1)]
        m = ((F32(1.0) - self.frac) * lower + self.frac * upper).astype(F32)
        m = np.where(self.below, m, F32(0.0)).astype(F32)
        prev = self.smoothed[c]
        u = np.where(prev > F32(-100.0), np.power(F32(10.0), (prev / F32(20.0)).astype(F32)), F32(0.0)).astype(F32)
        v = (self.alpha * m + (F32(1.0) - self.alpha) * u).astype(F32)
        with np.errstate(divide="ignore", invalid="ignore"):
            db = (F32(20.0) * np.log10(v)).astype(F32)
        level = np.where(v > 0, np.maximum(db, F32(-100.0)), F32(-100.0)).astype(F32)
        level = np.minimum(level, F32(0.0))
        coeff = np.where(level > prev, self.attack, self.release).astype(F32)
        self.smoothed[c] = (prev + (level - prev) * coeff).astype(F32)


# name, fft order, window, sample rate, channel mode, averaging s, release s, floor dB, frames, rows kept
CASES = [
    ("hann1024_stereo", 10, 2, 44100.0, 0, 0.3, 0.05, -100.0, 12, [0, 5, 11]),
    ("blackman2048_side", 11, 4, 48000.0, 4, 0.3, 0.05, -100.0, 7, [0, 3, 6]),
    ("flattop1024_left_22k", 10, 6, 22050.0, 1, 0.02, 0.5, -60.0, 9, [1, 8]),
]


def main():
    longest = max((1 << c[1]) * 3 // 4 * c[8] for c in CASES)
    left, right = stereo_signal(longest)
    lines = ["# spectrogram analysis golden rows, written by generate_golden.py",
             "# case <name> <order> <window> <rate> <mode> <averaging> <release> <floor> <samples>",
             "# row <index> <value 0> <value 1> ..."]
    for name, order, window, rate, mode, averaging, release, floor, frames, kept in CASES:
        analyser = Analyser(order, window, rate, mode, averaging, release, floor)
        samples = analyser.hop * frames
        for n in range(samples):
            analyser.push(left[n], right[n])
        assert len(analyser.rows) == frames
        lines.append("case %s %d %d %.1f %d %.2f %.2f %.1f %d" % (name, order, window, rate, mode, averaging, release, floor, samples))
        for k in kept:
            lines.append("row %d " % k + " ".join("%.6f" % v for v in analyser.rows[k]))
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
