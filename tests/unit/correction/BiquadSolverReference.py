#!/usr/bin/python3
# Writes the golden values the cascade design tests compare with: the band gain solver with
# numpy's SVD least squares in place of the pivoted QR, and the level normalisation gain with
# numpy's FFT and Kaiser window. Run with Debian's python (/usr/bin/python3) from this folder;
# CI never runs it, the output file is committed.
import os
import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "correction",
                   "biquad_solver_golden.txt")

STD_FC = [19.69, 24.8, 31.25, 39.37, 49.61, 62.5, 78.75, 99.21, 125, 157.5, 198.4, 250, 315, 396.9,
          500, 630, 793.7, 1000, 1260, 1587, 2000, 2520, 3175, 4000, 5040, 6350, 8000, 10080, 12700,
          16000, 20160]
STD_BW = [57.66707474929425, 72.63362215099602, 91.54600992560657, 115.3592822398172,
          145.33007615506384, 183.09201985121314, 230.6557326265626, 290.59732045705584,
          366.1840397024263, 461.37429710619705, 581.2574727671836, 732.6194068171397,
          922.9999216246813, 1162.3892818282234, 1464.6104951035616, 1845.3715247186444,
          2324.7785636564467, 2929.220990207123, 3690.743049437289, 4650.185445843612,
          5858.441980414246, 7382.742735936014, 9299.114254625787, 11718.140597889927,
          14765.485471872027, 17881.945384233102, 22003.71494574291, 26722.38711143478,
          31654.687577570756, 35745.04121254467, 34997.342160990294]
ALT_FC = [28, 40.32939381391488, 58.08785733563703, 83.66600265340756, 120.50711320876141,
          173.5706723562202, 249.99999999999994, 314.99999999999994, 373.4619095156037,
          442.77396145727243, 524.949870252766, 622.3770823637029, 737.8861384707886,
          874.8329088203045, 1037.1960909051447, 1229.6928020684288, 1457.9156253272024,
          1728.49508999153, 2049.292307608197, 2429.627359857125, 2880.5500737257044,
          3415.161050758459, 4048.9922772049795, 4800.45837288541, 5691.391588850646,
          6747.676097057797, 8000.000000000004, 10079.999999999995, 11758.367120223395,
          13716.190211701427, 16000.00000000001]
ALT_BW = [129.09807224154127, 185.9445355730842, 267.82251438115804, 385.75427338252126,
          555.6155716658674, 800.2728285305805, 908.740048355896, 783.6804320237932,
          799.9277081250657, 948.3889820661185, 1124.4036831935662, 1333.085544736018,
          1580.497374872261, 1873.8271987434691, 2221.597091253999, 2633.9107678540736,
          3122.7471265285353, 3702.3082692308244, 4389.4321137852485, 5204.0815838201615,
          6169.924589106261, 7315.0216463964825, 8672.641118130803, 10282.225754033912,
          12190.53861641908, 14453.021681624037, 20518.037952468967, 23962.94711710725,
          22779.283976587158, 26572.141243306865, 30996.52697512245]


def section(G, wc, bw):
    beta = np.tan(bw / 2)
    if abs(G - 1) >= 1e-12:
        g = 20 * np.log10(abs(G))
        GB = 10 ** (0.4 * g / 20)
        beta *= np.sqrt(abs((GB ** 2 - 1) / (G ** 2 - GB ** 2)))
    b = np.array([1 + G * beta, -2 * np.cos(wc), 1 - G * beta]) / (1 + beta)
    a = np.array([1.0, b[1], (1 - beta) / (1 + beta)])
    return b, a


def matrix(gains, wc, wd, bw):
    A = np.zeros((len(wd), len(gains)))
    z1 = np.exp(-1j * np.asarray(wd))
    for j, G in enumerate(gains):
        gdb = 20 * np.log10(abs(G))
        if abs(gdb) < 1e-12:
            gdb = 1e-12
        b, a = section(G, wc[j], bw[j])
        H = (b[0] + b[1] * z1 + b[2] * z1 ** 2) / (a[0] + a[1] * z1 + a[2] * z1 ** 2)
        A[:, j] = np.abs(20 * np.log10(np.abs(H)) / gdb)
    return A


def solve(T, F, layout):
    fc = np.array(STD_FC if layout == 0 else ALT_FC, dtype=float)
    bwr = np.array(STD_BW if layout == 0 else ALT_BW, dtype=float)
    wc = 2 * np.pi * fc / F
    bw = bwr / F
    fd = np.empty(61)
    fd[0::2] = fc
    fd[1::2] = np.sqrt(fc[:-1] * fc[1:])
    wd = 2 * np.pi * fd / F
    t = np.empty(61)
    t[0::2] = T
    t[1::2] = (T[:-1] + T[1:]) / 2
    x1 = np.linalg.lstsq(matrix(np.full(31, 7.079457843841379), wc, wd, bw), t, rcond=None)[0]
    x1 = np.where(np.abs(x1) < 1e-6, 1e-6, x1)
    x2 = np.linalg.lstsq(matrix(10 ** (x1 / 20), wc, wd, bw), t, rcond=None)[0]
    num = np.zeros(93)
    den = np.zeros(93)
    for j in range(31):
        b, a = section(10 ** (x2[j] / 20), wc[j], bw[j])
        num[[j, j + 31, j + 62]] = b
        den[[j, j + 31, j + 62]] = a
    return num, den


def curve(shape, k):
    # Same formula as the C++ test's testCurve().
    a, w1, p1, b, w2, offset = shape
    k = np.arange(8193, dtype=float)
    return a * np.sin(k * w1 + p1) + b * np.cos(k * w2) + offset


def normalisation_gain(left, right, N, fs):
    M = N // 2 + 1
    f = np.arange(M) * (fs / 2) / (M - 1)
    p = f / 2.44140625
    grid = np.arange(8193, dtype=float)

    def spectrum(v):
        vals = np.interp(p, grid, v)  # clamps at both ends like the routine
        a = 10 ** (np.maximum(vals, -100) / 20)
        X = np.zeros(N)
        X[:M] = a
        X[N - np.arange(1, M - 1)] = a[1:M - 1]
        h = np.real(np.fft.ifft(X))
        y = np.roll(h, N // 2)
        return np.sum((y * np.kaiser(N, 6)) ** 2)

    return 20 * np.log10(np.sqrt(2 / (spectrum(left) + spectrum(right))))


def main():
    rng = np.random.default_rng(20261216)
    lines = []
    cases = [(44100, 0), (48000, 1), (96000, 0), (176400, 1), (192000, 0), (384000, 1),
             (88200, 1), (352800, 0), (44100, 1), (192000, 1)]
    for F, layout in cases:
        T = rng.uniform(-6, 6, 31)
        num, den = solve(T, F, layout)
        lines.append("solver %r %d" % (float(F), layout))
        lines.append(" ".join(repr(float(v)) for v in T))
        lines.append(" ".join(repr(float(v)) for v in num))
        lines.append(" ".join(repr(float(v)) for v in den))
    shapes = [((3.0, 0.0021, 0.3, 2.0, 0.0007, -4.0), (2.5, 0.0013, 1.1, 1.0, 0.0031, 1.5), 4096, 48000.0),
              ((6.0, 0.0005, 0.0, 4.0, 0.0100, 10.0), (6.0, 0.0005, 0.0, 4.0, 0.0100, 16.0), 4094, 44100.0),
              ((20.0, 0.0040, 2.0, 50.0, 0.0002, -90.0), (1.0, 0.0100, 0.5, 1.0, 0.0300, 0.0), 64, 96000.0),
              ((3.0, 0.0021, 0.3, 2.0, 0.0007, -4.0), (2.5, 0.0013, 1.1, 1.0, 0.0031, 1.5), 65536, 192000.0),
              ((1.0, 0.0300, 0.7, 3.0, 0.0011, 2.0), (4.0, 0.0009, 0.2, 2.0, 0.0017, -3.0), 3000, 44100.0)]
    for ls, rs, N, fs in shapes:
        g = normalisation_gain(curve(ls, None), curve(rs, None), N, fs)
        lines.append("gain %d %r %s %s %r" % (N, fs, " ".join(map(repr, ls)), " ".join(map(repr, rs)), float(g)))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
