// Any bytes as the stored text of a correction curve: decoding never crashes, a decoded curve
// has matching columns within the point limits, and writing it again reads back bit for bit.
#include "dsp/correction/CorrectionCurveBlob.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Text that is not UTF-8 never becomes a String here: the state readers refuse it first.
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int) size))
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);

    CorrectionCurveBlob::Curve curve;
    juce::String error;
    if (! CorrectionCurveBlob::decode (text, curve, &error))
    {
        if (error.isEmpty() || ! curve.frequencies.empty())
            std::abort();
        return 0;
    }

    const auto points = curve.frequencies.size();
    if (curve.leftDb.size() != points || curve.rightDb.size() != points
        || points < (size_t) CorrectionCurveBlob::minPoints || points > (size_t) CorrectionCurveBlob::maxPoints)
        std::abort();

    CorrectionCurveBlob::Curve again;
    if (! CorrectionCurveBlob::decode (CorrectionCurveBlob::encode (curve.frequencies, curve.leftDb, curve.rightDb, curve.name),
                                       again)
        || ! sameBits (again.frequencies, curve.frequencies) || ! sameBits (again.leftDb, curve.leftDb)
        || ! sameBits (again.rightDb, curve.rightDb) || again.name != curve.name)
        std::abort();
    return 0;
}
