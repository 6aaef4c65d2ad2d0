/*
 * Translates a graph kind into its fixed layout name and into the table of its localised titles.
 * Both lookups return nullptr when they have no entry, and they differ for mobile, which has a
 * layout name but no title table.
 */
#include "ui/analysers/GraphKind.h"

#include "ui/foundation/LocaleStrings.h"

namespace GraphKinds
{
const char* layoutName (GraphKind kind) noexcept
{
    // The order must follow the enum's values, since index (kind) is the subscript; a kind added
    // in the middle of the enum needs its name at the same position here.
    static const char* const names[] = { "vectorscope", "polar_sample", "polar_level", "spectrum", "spectrogram",
                                         "waveform",    "metering",     "loudness",    "mobile" };
    const auto i = index (kind);
    // mobile marks the last valid entry, so an out-of-range value cast to GraphKind gives nullptr
    // instead of a read past the array.
    return i >= 0 && i <= index (GraphKind::mobile) ? names[i] : nullptr;
}

const char* const* titleTable (GraphKind kind) noexcept
{
    switch (kind)
    {
        case GraphKind::vectorscope: return LocaleStrings::windowbuttonpanel_vectorscope;
        case GraphKind::polarSample: return LocaleStrings::windowbuttonpanel_polar_sample;
        case GraphKind::polarLevel: return LocaleStrings::windowbuttonpanel_polar_level;
        case GraphKind::spectrum: return LocaleStrings::windowbuttonpanel_spectrum;
        case GraphKind::spectrogram: return LocaleStrings::windowbuttonpanel_spectrogram;
        case GraphKind::waveform: return LocaleStrings::windowbuttonpanel_waveform;
        case GraphKind::metering: return LocaleStrings::windowbuttonpanel_metering;
        case GraphKind::loudness: return LocaleStrings::windowbuttonpanel_loudness;
        case GraphKind::mobile: break;
    }
    return nullptr;
}
} // namespace GraphKinds
