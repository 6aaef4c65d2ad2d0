#!/usr/bin/python3
"""SciPy's way to the same kind of filter, for comparison with BM_FirDesignStereo: firwin2
designs a linear-phase FIR from a magnitude curve, minimum_phase turns it into a minimum-phase
one (homomorphic method, default FFT length). One channel, the curve of FirDesignBench.cpp.

Run with Debian's python: /usr/bin/python3 bench/scipy_fir_design_reference.py
"""
import time

import numpy as np
import scipy
from scipy import signal

RATE = 48000.0


def curve():
    freqs = np.arange(8193) * 2.44140625
    lf = np.log10(np.maximum(freqs, 20.0))
    db = 3.0 * np.sin(4.8 * lf) - 4.0 * np.exp(-(((lf - 3.5) / 0.15) ** 2))
    # firwin2 needs the band edges 0 and Nyquist; above 20 kHz the last value holds.
    freqs = np.append(freqs, RATE / 2)
    db = np.append(db, db[-1])
    return freqs, 10.0 ** (db / 20.0)


def design(numtaps, freqs, gains):
    gains = gains.copy()
    if numtaps % 2 == 0:
        gains[-1] = 0.0  # an even-length (type II) linear-phase FIR must be 0 at Nyquist
    linear = signal.firwin2(numtaps, freqs, gains, fs=RATE)
    return signal.minimum_phase(linear)


def best_of(runs, numtaps, freqs, gains):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = design(numtaps, freqs, gains)
        times.append(time.perf_counter() - start)
    return min(times), len(result)


def main():
    freqs, gains = curve()
    print("scipy", scipy.__version__, "numpy", np.__version__)
    for numtaps in (65536, 131071):
        best, length = best_of(3, numtaps, freqs, gains)
        print("firwin2(%d) + minimum_phase -> %d taps: %.1f ms (best of 3)" % (numtaps, length, best * 1e3))


if __name__ == "__main__":
    main()
