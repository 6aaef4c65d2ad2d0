/*
 * Picks the title table of an analyser kind with one switch over the enum and gives null for a
 * kind that has no titles.
 */
#include "ui/analysers/graph_panel/GraphKind.h"

#include "ui/foundation/LocaleStrings.h"

namespace GraphKinds
{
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
        // Leaving the switch here gives mobile the same null as a number outside the enum, so a
        // caller must test the result before indexing it.
        case GraphKind::mobile: break;
    }
    return nullptr;
}
} // namespace GraphKinds
