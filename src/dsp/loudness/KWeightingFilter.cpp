/*
 * Runs a cascade of two second-order sections per channel, with coefficients designed for the
 * filter's sample rate. Call prepareRun before runChannel: it acts on the flags that reset and
 * release leave behind, so those two design nothing themselves. Both channels share the
 * coefficients and scale values but have four state values each.
 */
#include "dsp/loudness/KWeightingFilter.h"

#include <cmath>

namespace KWeighting
{
void designCoefficients (double fs, double c[12])
{
    // Column-major 2 x 6: index = column * 2 + section.
    auto set = [c] (int section, double b0, double b1, double b2, double a1, double a2)
    {
        c[0 + section] = b0;
        c[2 + section] = b1;
        c[4 + section] = b2;
        c[6 + section] = 1.0;
        c[8 + section] = a1;
        c[10 + section] = a2;
    };

    if (fs == 48000.0)
    {
        set (0, 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585);
        set (1, 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621);
        return;
    }

    // The analogue corner is recovered from the 48 kHz tangent and warped again for fs: at 96 kHz
    // r is 0.5, which halves the angle inside the tangent.
    const double r = 48000.0 / fs;

    {
        const double K = std::tan (std::atan (0.11053183227049433) * r);
        const double Q = 0.7071752369554193;
        const double Vh = 1.5848647011308554;
        const double Vb = 1.2587209302325613;
        const double cc = 1.0000000000000082;
        const double d = 1.0 + K / Q + K * K;
        // At zero frequency the gain is cc, practically 1, and at half the sample rate it is Vh,
        // about 1.585 or 4 dB.
        set (0,
             (Vh + Vb * K / Q + cc * K * K) / d,
             2.0 * (cc * K * K - Vh) / d,
             (Vh - Vb * K / Q + cc * K * K) / d,
             2.0 * (K * K - 1.0) / d,
             (1.0 - K / Q + K * K) / d);
    }
    {
        const double K = std::tan (std::atan (0.002495965915341242) * r);
        const double Q = 0.5003270373250377;
        const double g = 1.0049948987146884;
        const double d = 1.0 + K / Q + K * K;
        set (1, g / d, -2.0 * g / d, g / d, 2.0 * (K * K - 1.0) / d, (1.0 - K / Q + K * K) / d);
    }
}

void setUp (KWeightingFilter& f)
{
    f.state = 1;
    f.setupDone = true;
    f.propertiesChanged = false;
    f.initialCondition = 0.0;
    // A released filter still has sectionsState at 1, so prepareRun does not initialise the states
    // after this call and the zeros must be written here.
    for (auto& s : f.sectionStates)
        s = 0.0;
    designCoefficients (f.sampleRate, f.coefficients);
    for (auto& g : f.scaleValues)
        g = 1.0;
}

void prepareRun (KWeightingFilter& f)
{
    if (f.state != 1)
    {
        setUp (f);
    }
    else if (f.propertiesChanged)
    {
        f.propertiesChanged = false;
        designCoefficients (f.sampleRate, f.coefficients);
    }

    if (f.sectionsState != 1)
    {
        f.sectionsState = 1;
        for (auto& s : f.sectionStates)
            s = f.initialCondition;
    }
}

void runChannel (KWeightingFilter& f, int channel, const double* x, double* y, int n)
{
    const double* c = f.coefficients;
    const double b10 = c[0], b11 = c[2], b12 = c[4], a11 = c[8], a12 = c[10];
    const double b20 = c[1], b21 = c[3], b22 = c[5], a21 = c[9], a22 = c[11];
    const double g1 = f.scaleValues[0], g2 = f.scaleValues[1], g3 = f.scaleValues[2];

    // The states work on local copies and are stored back after the loop, so the next block
    // continues without a break.
    double* z = f.sectionStates + 4 * channel;
    double z11 = z[0], z12 = z[1], z21 = z[2], z22 = z[3];

    for (int i = 0; i < n; ++i)
    {
        const double u = g1 * x[i];
        const double y1 = b10 * u + z11;
        // Transposed direct form II: z11 takes the old z12, so it must be updated first. The
        // leading denominator coefficient is 1 and is not read.
        z11 = b11 * u - a11 * y1 + z12;
        z12 = b12 * u - a12 * y1;

        const double v = g2 * y1;
        const double y2 = b20 * v + z21;
        z21 = b21 * v - a21 * y2 + z22;
        z22 = b22 * v - a22 * y2;

        y[i] = g3 * y2;
    }

    z[0] = z11;
    z[1] = z12;
    z[2] = z21;
    z[3] = z22;
}

void reset (KWeightingFilter& f)
{
    if (f.sectionsState == 1)
        for (auto& s : f.sectionStates)
            s = f.initialCondition;
    // The redesign waits for prepareRun, so the owner may still change sampleRate after this call.
    f.propertiesChanged = true;
}

void release (KWeightingFilter& f)
{
    f.released = true;
    if (f.state == 1)
        f.state = 2;
}
} // namespace KWeighting
