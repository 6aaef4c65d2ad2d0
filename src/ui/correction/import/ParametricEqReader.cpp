/*
 * Turns parametric EQ text into a sampled level curve. Reading the lines collects a preamp and one
 * normalised biquad per usable filter line; the curve step then adds up their levels in dB on a
 * logarithmic frequency grid and appends the same level to both channels. Design and evaluation
 * must use the same rate, kParametricDesignRate, or the filters would land at wrong frequencies.
 * Lines and filters that cannot be used are skipped without a message, but a preamp beyond the
 * level limit sets a flag for the caller.
 */
#include "ui/correction/import/ParametricEqReader.h"

#include "ui/correction/import/CorrectionTextRules.h"

#include <cmath>
#include <algorithm>
#include <limits>

namespace CorrectionImport
{
namespace
{
    constexpr float kDefaultQ = 0.70710677f;
    constexpr double kPi = 3.14159265358979323846;

    bool allFinite (const BiquadCoefficients& c)
    {
        return std::isfinite (c.b0) && std::isfinite (c.b1) && std::isfinite (c.b2)
               && std::isfinite (c.a1) && std::isfinite (c.a2);
    }

    /** e^(-jw) and e^(-2jw) of one grid point, shared by every filter. */
    struct UnitDelays
    {
        // Real (c) and imaginary (s) parts for one and two samples of delay. The sines carry the
        // minus sign of the negative exponent.
        double c1, s1, c2, s2;

        explicit UnitDelays (double w)
            : c1 (std::cos (w)), s1 (-std::sin (w)), c2 (std::cos (2.0 * w)), s2 (-std::sin (2.0 * w))
        {
        }
    };

    /** max(|H|^2, 1e-24), from the squared magnitudes of numerator and denominator so that no
        complex division or hypot is needed. NaN or infinity when the filter has no finite
        response here. */
    double powerGain (const BiquadCoefficients& c, const UnitDelays& z)
    {
        // The denominator below starts at 1.0 because makeCookbookBiquad has already divided by
        // a0.
        const double numRe = c.b0 + c.b1 * z.c1 + c.b2 * z.c2;
        const double numIm = c.b1 * z.s1 + c.b2 * z.s2;
        const double denRe = 1.0 + c.a1 * z.c1 + c.a2 * z.c2;
        const double denIm = c.a1 * z.s1 + c.a2 * z.s2;
        const double power = (numRe * numRe + numIm * numIm) / (denRe * denRe + denIm * denIm);
        // The floor keeps the logarithm finite at a perfect notch and equals -240 dB. NaN fails
        // the comparison and is passed on.
        return power < 1.0e-24 ? 1.0e-24 : power;
    }

    /** Sum of the filters' levels in dB. The logarithm dominates the cost with thousands of
        filters, so the power gains are multiplied and one logarithm is taken whenever the
        product leaves a range where another factor could overflow it. */
    double filtersLevelDb (const std::vector<BiquadCoefficients>& filters, const UnitDelays& z)
    {
        double levelDb = 0.0;
        double product = 1.0;

        for (const auto& filter : filters)
        {
            const double power = powerGain (filter, z);

            // Written as a negation so that NaN goes in here too. A factor within 1e100 times a
            // product within 1e200 stays at or below 1e300, which a double can hold.
            if (! (power >= 1.0e-100 && power <= 1.0e100))
            {
                // An infinite or NaN gain spoils the whole sum on purpose, and
                // appendParametricCurve then drops this grid point.
                levelDb += 10.0 * std::log10 (power);
                continue;
            }

            product *= power;

            if (product > 1.0e200 || product < 1.0e-200)
            {
                levelDb += 10.0 * std::log10 (product);
                product = 1.0;
            }
        }

        // Takes in the factors not yet converted. With no filters the product is still 1 and the
        // level is 0 dB.
        return levelDb + 10.0 * std::log10 (product);
    }

    /** Value of the token after the first token (not the last) equal to the key. */
    bool findKeyedValue (const juce::StringArray& tokens, const char* key, float& value)
    {
        for (int i = 0; i + 1 < tokens.size(); ++i)
            if (tokens[i].equalsIgnoreCase (key))
                return parseFloatToken (tokens[i + 1], value);

        return false;
    }
} // namespace

bool cookbookFilterTypeFromName (const juce::String& name, CookbookFilterType& type)
{
    const auto upper = name.toUpperCase();

    if (upper == "PK" || upper == "PEQ")
        type = CookbookFilterType::peaking;
    else if (upper == "LS" || upper == "LSC" || upper == "LOW_SHELF" || upper == "LOWSHELF")
        type = CookbookFilterType::lowShelf;
    else if (upper == "HS" || upper == "HSC" || upper == "HIGH_SHELF" || upper == "HIGHSHELF")
        type = CookbookFilterType::highShelf;
    else
        return false;

    return true;
}

// Needs q above zero, because alpha divides by it; parseFilterLine checks this before calling.
BiquadCoefficients makeCookbookBiquad (CookbookFilterType type, double frequencyHz, double gainDb, double q)
{
    // Dividing by 40 gives the square root of the amplitude gain, since the formulas apply A
    // twice. For 6 dB, A is about 1.413, and a peaking filter reaches A squared, about 1.995, at
    // its centre.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w0 = 2.0 * kPi * frequencyHz / kParametricDesignRate;
    const double cosW0 = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    const double sqrtAalpha2 = 2.0 * std::sqrt (A) * alpha;

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    switch (type)
    {
        case CookbookFilterType::peaking:
            b0 = 1.0 + alpha * A;
            b1 = -2.0 * cosW0;
            b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A;
            a1 = -2.0 * cosW0;
            a2 = 1.0 - alpha / A;
            break;

        case CookbookFilterType::lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * cosW0 + sqrtAalpha2);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cosW0);
            b2 = A * ((A + 1.0) - (A - 1.0) * cosW0 - sqrtAalpha2);
            a0 = (A + 1.0) + (A - 1.0) * cosW0 + sqrtAalpha2;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cosW0);
            a2 = (A + 1.0) + (A - 1.0) * cosW0 - sqrtAalpha2;
            break;

        case CookbookFilterType::highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * cosW0 + sqrtAalpha2);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cosW0);
            b2 = A * ((A + 1.0) + (A - 1.0) * cosW0 - sqrtAalpha2);
            a0 = (A + 1.0) - (A - 1.0) * cosW0 + sqrtAalpha2;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cosW0);
            a2 = (A + 1.0) - (A - 1.0) * cosW0 - sqrtAalpha2;
            break;
    }

    // Avoids dividing by almost zero. A NaN a0 is not caught here but by the finite check in
    // parseFilterLine.
    if (std::abs (a0) < 1.0e-12)
        return {};

    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

bool parseFilterLine (const juce::String& line, BiquadCoefficients& filter)
{
    // "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1.4" becomes Filter, 1, ON, PK, Fc, 100, Hz and so
    // on. ON is at index 2, the type follows at 3, and the units are separate tokens that no
    // lookup asks for.
    const auto tokens = splitCorrectionTokens (line, " :\t");

    int onIndex = -1;

    for (int i = 0; i < tokens.size(); ++i)
    {
        // Only an OFF in front of ON disables the filter, as the search stops at ON.
        if (tokens[i].equalsIgnoreCase ("OFF"))
            return false;

        if (tokens[i].equalsIgnoreCase ("ON"))
        {
            onIndex = i;
            break;
        }
    }

    if (onIndex < 0 || onIndex + 1 >= tokens.size())
        return false;

    const auto typeName = tokens[onIndex + 1];

    float frequency = 0.0f, gain = 0.0f, q = kDefaultQ;

    if (! findKeyedValue (tokens, "Fc", frequency) || ! findKeyedValue (tokens, "Gain", gain))
        return false;

    // A missing or unreadable Q keeps the default, while a readable Q of zero or less is refused
    // below.
    if (float readQ = 0.0f; findKeyedValue (tokens, "Q", readQ))
        q = readQ;

    // 24000 Hz itself is refused here, unlike in table rows. The negated comparisons also turn
    // away NaN.
    if (! (frequency > 0.0f && frequency < 24000.0f) || ! std::isfinite (gain) || ! (q > 0.0f) || ! std::isfinite (q))
        return false;

    CookbookFilterType type;

    if (! cookbookFilterTypeFromName (typeName, type))
        return false;

    const auto coefficients = makeCookbookBiquad (type, frequency, gain, q);

    // An absurd gain overflows the cookbook terms; such a filter must not reach the curve.
    if (! allFinite (coefficients))
        return false;

    filter = coefficients;
    return true;
}

ParametricEqText readParametricEqLines (const juce::StringArray& lines)
{
    ParametricEqText eq;

    for (const auto& rawLine : lines)
    {
        juce::String line;

        if (! prepareCorrectionLine (rawLine, line))
            continue;

        if (line.startsWithIgnoreCase ("Preamp:"))
        {
            // "Preamp: -6.2 dB" gives -6.2 and dB, and only the first token is read. "-6.2dB" is
            // not a number, so that line changes nothing.
            const auto tokens = splitCorrectionTokens (line.fromFirstOccurrenceOf (":", false, false), " \t");

            if (float preamp = 0.0f; ! tokens.isEmpty() && parseFloatToken (tokens[0], preamp))
            {
                eq.preampDb = preamp;
                // The last readable preamp wins but the flag stays set: 300 followed by -6 leaves
                // preampDb at -6 with levelOutOfRange true.
                eq.levelOutOfRange = eq.levelOutOfRange || ! (std::abs (preamp) <= kMaxCorrectionLevelDb);
            }
        }
        else if (line.startsWithIgnoreCase ("Filter"))
        {
            if (BiquadCoefficients filter; parseFilterLine (line, filter))
                eq.filters.push_back (filter);
        }
    }

    return eq;
}

double parametricCurveFrequency (int index)
{
    // Index 0 gives 20 Hz and the last index 20 kHz, three decades higher; halfway lies about 632
    // Hz. The factor 3.0 comes first so that the division is not done in integers.
    return std::pow (10.0, std::log10 (20.0) + 3.0 * index / (kParametricCurvePoints - 1));
}

double biquadMagnitudeDb (const BiquadCoefficients& c, double frequencyHz)
{
    return 10.0 * std::log10 (powerGain (c, UnitDelays (2.0 * kPi * frequencyHz / kParametricDesignRate)));
}

void appendParametricCurve (const ParametricEqText& eq,
                            std::vector<float>& frequencies,
                            std::vector<float>& leftDb,
                            std::vector<float>& rightDb)
{
    constexpr auto floatMax = static_cast<double> (std::numeric_limits<float>::max());

    for (int i = 0; i < kParametricCurvePoints; ++i)
    {
        const double frequency = parametricCurveFrequency (i);
        const UnitDelays delays (2.0 * kPi * frequency / kParametricDesignRate);
        // Levels in dB add up where gains would multiply, so the preamp is simply another term.
        const double level = eq.preampDb + filtersLevelDb (eq.filters, delays);

        // Such a level has no usable float value. The point is left out of all three vectors
        // together, so they stay aligned but may hold fewer than kParametricCurvePoints new
        // entries.
        if (! std::isfinite (level) || std::abs (level) > floatMax)
            continue;

        frequencies.push_back (static_cast<float> (frequency));
        leftDb.push_back (static_cast<float> (level));
        rightDb.push_back (static_cast<float> (level));
    }
}
} // namespace CorrectionImport
