/*
 * Feeds sample pairs to the analyser under one lock and hands its curves to the paint side
 * whenever the frame count has moved past the last published one.
 */
#include "ui/analysers/spectrum/SpectrumAnalysisFeed.h"

SpectrumAnalysisFeed::SpectrumAnalysisFeed()
{
    // Fills the front buffer with full-length silent curves, so getLevels has something to draw
    // before the first frame.
    publishLevels();
    published.acquire();
}

SpectrumAnalysisFeed::~SpectrumAnalysisFeed() = default;

void SpectrumAnalysisFeed::pushSample (float left, float right)
{
    const juce::ScopedLock sl (analysisLock);
    analyser.pushSample (left, right);
    // Most pairs complete no frame: at size 2048 the hop is 1536, so at most one pair in 1536
    // publishes.
    if (analyser.getFrameCount() != publishedFrames)
        publishLevels();
}

void SpectrumAnalysisFeed::takeRecords (const Pair* pairs, int count)
{
    const juce::ScopedLock sl (analysisLock);
    for (int i = 0; i < count; ++i)
        analyser.pushSample (pairs[i].left, pairs[i].right);

    // One hand-over per block: the paint only ever wants the newest curves.
    if (analyser.getFrameCount() != publishedFrames)
        publishLevels();
}

void SpectrumAnalysisFeed::recordsLost()
{
    const juce::ScopedLock sl (analysisLock);
    analyser.restartAfterBreak();
}

void SpectrumAnalysisFeed::publishLevels()
{
    // Called with the analysis lock held, which makes every caller the single writer.
    auto& levels = published.back();
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        const auto& source = analyser.getLevels (c);
        // Copies whatever length the curve has now, since a size change alters it, e.g. 1024
        // points to 2048.
        levels.curves[(size_t) c].assign (source.begin(), source.end());
    }

    unsigned mask = 0;
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        mask |= analyser.isAnalysed (c) ? 1u << c : 0u;
    levels.analysedMask = mask;

    publishedFrames = analyser.getFrameCount();
    published.publish();
}
