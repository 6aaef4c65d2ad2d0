/*
 * Builds one tap per read cursor of four stereo rings, all attached to one shared analysis thread,
 * and hands them out by cursor number. The taps are created once in the constructor, so a
 * reference from an accessor holds until the destructor clears the lists.
 */
#include "processor/visualization/AnalyserTaps.h"

#include "processor/rings/AnalyserRings.h"

namespace ZAROVisualization
{
AnalyserTaps::AnalyserTaps (AnalyserRings& rings)
    : spectrumTaps (makeTaps (rings.fftBuffer)),
      vectorscopeTaps (makeTaps (rings.vectorscopeRing)),
      polarSampleTaps (makeTaps (rings.polarSampleRing)),
      polarLevelTaps (makeTaps (rings.polarLevelRing))
{
}

AnalyserTaps::~AnalyserTaps()
{
    // The taps go before the thread (they are its clients); each leaves it on destruction.
    spectrumTaps.clear();
    vectorscopeTaps.clear();
    polarSampleTaps.clear();
    polarLevelTaps.clear();
}

template <typename Ring>
AnalyserTaps::TapList AnalyserTaps::makeTaps (Ring& ring)
{
    TapList taps;
    // List position equals cursor number, which pick() relies on; the vectorscope ring's two
    // cursors give taps 0 and 1.
    for (int cursor = 0; cursor < ring.getNumReadCursors(); ++cursor)
        taps.push_back (std::make_unique<StereoRingTap> (thread, ring, cursor));
    return taps;
}

StereoRingTap& AnalyserTaps::pick (TapList& taps, int cursor)
{
    jassert (juce::isPositiveAndBelow (cursor, (int) taps.size()));
    // Index 0 exists in every list, because a ring clamps its cursor count to at least one.
    return *taps[(size_t) (juce::isPositiveAndBelow (cursor, (int) taps.size()) ? cursor : 0)];
}

StereoRingTap& AnalyserTaps::spectrum (int consumer) { return pick (spectrumTaps, consumer); }
StereoRingTap& AnalyserTaps::vectorscope (int cursor) { return pick (vectorscopeTaps, cursor); }
StereoRingTap& AnalyserTaps::polarSample (int cursor) { return pick (polarSampleTaps, cursor); }
StereoRingTap& AnalyserTaps::polarLevel (int cursor) { return pick (polarLevelTaps, cursor); }
} // namespace ZAROVisualization
