#include "dsp/correction/PostDSPEQFirDesign.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>

// Interim design (frequency sampling, cepstral minimum phase) until the product's FIR design
// routine is wired in.
namespace PostDSPEQFirDesign
{
namespace
{
double gridValue (const double* db, double frequency)
{
    const auto p = frequency / 2.44140625;
    if (p <= 0.0) return db[0];
    if (p >= 8192.0) return db[8192];
    const auto i = (int) p;
    const auto t = p - i;
    return db[i] + (db[i + 1] - db[i]) * t;
}

void designOne (const double* db, int n, double fs, bool linear, std::vector<double>& out)
{
    // Large transform for the spectrum so the minimum-phase cepstrum does not alias.
    const int order = juce::jmax (juce::roundToInt (std::log2 ((double) n)) + 2, 12);
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<std::complex<float>> a ((size_t) size), b ((size_t) size);

    for (int k = 0; k <= size / 2; ++k)
    {
        const auto level = juce::jmax (-100.0, gridValue (db, k * fs / size));
        a[(size_t) k] = (float) (linear ? std::pow (10.0, level / 20.0) : level * std::log (10.0) / 20.0);
        if (k > 0 && k < size / 2)
            a[(size_t) (size - k)] = a[(size_t) k];
    }

    out.assign ((size_t) n, 0.0);

    if (linear)
    {
        fft.perform (a.data(), b.data(), true);

        for (int i = 0; i < n; ++i)
        {
            const auto lag = i - n / 2;
            const auto h = b[(size_t) ((lag + size) % size)].real();
            const auto w = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (i + 0.5) / n);
            out[(size_t) i] = h * w;
        }
        return;
    }

    // Real cepstrum of the log magnitude, folded to make it causal, back to a spectrum.
    fft.perform (a.data(), b.data(), true);

    for (int i = 1; i < size / 2; ++i)
    {
        b[(size_t) i] *= 2.0f;
        b[(size_t) (size - i)] = 0.0f;
    }

    fft.perform (b.data(), a.data(), false);

    for (auto& v : a)
        v = std::exp (v);

    fft.perform (a.data(), b.data(), true);

    const int fade = juce::jmax (1, n / 8);

    for (int i = 0; i < n; ++i)
    {
        double w = 1.0;
        if (i >= n - fade)
            w = 0.5 + 0.5 * std::cos (juce::MathConstants<double>::pi * (i - (n - fade) + 1) / fade);
        out[(size_t) i] = b[(size_t) i].real() * w;
    }
}
} // namespace

bool derive (const double* leftDb,
             const double* rightDb,
             int firSize,
             double sampleRate,
             bool linearPhase,
             std::vector<double>& left,
             std::vector<double>& right,
             juce::String& error)
{
    if (firSize < 2 || firSize > 65536 || (firSize % 2) != 0)
    {
        error = "firSize must be an even integer between 2 and 65536.";
        return false;
    }

    if (! std::isfinite (sampleRate) || ! (sampleRate > 0.0))
    {
        error = "sampleRate must be a finite positive value.";
        return false;
    }

    for (int i = 0; i < 8193; ++i)
    {
        if (! std::isfinite (leftDb[i]) || ! std::isfinite (rightDb[i]))
        {
            error = "leftResponseDb and rightResponseDb must contain only finite values.";
            return false;
        }
    }

    designOne (leftDb, firSize, sampleRate, linearPhase, left);
    designOne (rightDb, firSize, sampleRate, linearPhase, right);

    for (size_t i = 0; i < left.size(); ++i)
    {
        if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
        {
            error = "Generated PostDSPEQ IR contains non-finite values.";
            return false;
        }
    }

    return true;
}
} // namespace PostDSPEQFirDesign
