// The layout names apart from the titles, so that readers of layout text need no locale tables.
#include "ui/analysers/graph_panel/GraphKind.h"

namespace GraphKinds
{
const char* layoutName (GraphKind kind) noexcept
{
    static const char* const names[] = { "vectorscope", "polar_sample", "polar_level", "spectrum", "spectrogram",
                                         "waveform",    "metering",     "loudness",    "mobile" };
    const auto i = index (kind);
    return i >= 0 && i <= index (GraphKind::mobile) ? names[i] : nullptr;
}
} // namespace GraphKinds
