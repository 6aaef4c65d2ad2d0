// Pictures of the meter card, the meter row, the loudness panel and a waveform with a made-up
// history, written into the build folder for people to look at.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/meters/LoudnessMeterContainer.h"
#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/analysers/meters/MeterRowWithSliders.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace meter_snapshots_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

/** A backdrop like the editor's, so translucent cards look as they do there. */
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // Both colours are opaque, so wherever the content is translucent or empty the picture
        // shows this gradient.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0420), 0, 0, juce::Colour (0xff2a0c4e), (float) getWidth(),
                                                 (float) getHeight(), false));
        g.fillAll();
    }
};

// Borrows the content: moves it into a backdrop with a 10 px margin on each side, resizes it to w
// x h and writes the picture. Afterwards the content has no parent but keeps the new size.
juce::Image shoot (juce::Component& content, int w, int h, const juce::String& name)
{
    Backdrop backdrop;
    backdrop.setSize (w + 20, h + 20);
    backdrop.addAndMakeVisible (content);
    content.setBounds (10, 10, w, h);
    auto image = ui::snapshotToPng (backdrop, name);
    backdrop.removeChildComponent (&content);
    return image;
}

// Writes twelve bursts of 800 samples and ticks the meters after each, so the levels build up over
// several frames and not from one large block.
void feedMeters (ZAROLimiterAudioProcessor& processor, MeterBlockBase& meters, float inputLevel, float outputLevel)
{
    MeterSampleRing::Values v;
    for (int frame = 0; frame < 12; ++frame)
    {
        for (int i = 0; i < 800; ++i)
        {
            // Runs from 0 to just under 1 and starts again in each frame. Times 40 that is a
            // little over six sine cycles. The right channel uses 33 and 0.7 of the level, so the
            // two bars of a pair differ: 0.5 on the left goes with 0.35 on the right.
            const float phase = (float) i / 800.0f;
            v.inputLeft = inputLevel * std::sin (phase * 40.0f);
            v.inputRight = 0.7f * inputLevel * std::sin (phase * 33.0f);
            v.outputLeft = outputLevel * std::sin (phase * 40.0f);
            v.outputRight = 0.7f * outputLevel * std::sin (phase * 33.0f);
            v.gainA = v.gainB = 1.0f;
            processor.meterRing.write (v);
        }
        meters.tick();
    }
}

// The checks are loose: two ink counts and one readout. A changed look can pass them and shows
// only in the pictures; the row's picture is not checked at all.
TEST (MeterSnapshots, CardRowLoudnessPanelAndWaveform)
{
    ProcessorAndParent p;
    p.setParameter ("input", -6.5f);
    p.setParameter ("output", 2.0f);

    MeterContainerWithSliders card ({}, p.processor(), p.tree(), MeterBlockBase::Source::Editor);
    card.setRowToggleCallback ([] {});
    card.setSize (315, 295);
    feedMeters (p.processor(), card, 0.5f, 0.8f);
    const auto cardImage = shoot (card, 315, 295, "meter_card");
    // The rectangle is the card without the backdrop's 10 px margin.
    EXPECT_GT (countInk (cardImage, { 10, 10, 315, 295 }), 1000);

    MeterRowWithSliders row ({}, p.processor(), p.tree(), MeterBlockBase::Source::Editor);
    row.setRowToggleCallback ([] {});
    row.setSize (766, 80);
    feedMeters (p.processor(), row, 0.3f, 0.9f);
    shoot (row, 766, 80, "meter_row");

    LoudnessMeterContainer loudness ("Loudness", p.processor(), p.tree(), nullptr, LoudnessMeterContainer::Source::Analyser, false);
    p.setParameter (LoudnessMeterContainer::enabledParameterId, 1.0f);
    const float published[12] { -18.2f, -19.5f, -21.0f, 6.4f, -1.2f, -1.9f, -14.1f, -15.0f, -16.3f, 5.1f, -0.4f, -0.6f };
    // The figures go straight into the processor's display values, so no audio has to be run. The
    // first one, -18.2, is the text checked below.
    for (size_t i = 0; i < 12; ++i)
        p.processor().loudnessDisplayValues[i].store (published[i]);
    p.parent.addAndMakeVisible (loudness);
    loudness.setSize (564, 260);
    // The ticks are called by hand, so the panel's progress does not depend on a running message
    // loop.
    for (int tick = 0; tick < 8; ++tick)
        loudness.timerCallback();
    juce::Thread::sleep (110);
    for (auto* section : { &loudness.getInputSection(), &loudness.getOutputSection(), &loudness.getDeltaSection() })
        section->updateValueDisplay (true);
    EXPECT_EQ (loudness.getInputSection().getValueLabel (0).getText(), "-18.2");
    p.parent.removeChildComponent (&loudness);
    shoot (loudness, 564, 260, "loudness_panel");

    SharedWaveformContainer waveform (p.tree(), p.processor(), WaveformComponent::ConsumerMode::GraphTile);
    auto& history = waveform.waveform->getHistory();
    WaveformSampleRing::Values v;
    v.gainA = v.gainB = 1.0f;
    for (int point = 0; point < 260; ++point)
    {
        // A phrase that swells and decays, with a few sharp hits.
        const float envelope = 0.08f + 0.5f * std::pow (std::sin ((float) point * 0.045f), 2.0f) + (point % 47 == 0 ? 0.4f : 0.0f);
        // Each of the 260 steps folds in 1024 equal samples. The envelope starts from 0.08, swells
        // by up to 0.5 and gains 0.4 at steps 0, 47, 94, 141, 188 and 235, so it stays at or below
        // 0.98.
        for (int i = 0; i < 1024; ++i)
        {
            v.inputLeft = v.inputRight = envelope * 0.8f;
            v.outputLeft = v.outputRight = envelope;
            // Folds directly into the history without passing through the sample ring, using the
            // floor that the waveform itself reports.
            history.fold (v, waveform.waveform->getDbFloor());
        }
    }
    p.parent.addAndMakeVisible (waveform);
    // Called by hand, and only after the history is filled, since the peaks to label come from it.
    waveform.waveform->updatePeakCallouts();
    p.parent.removeChildComponent (&waveform);
    const auto waveImage = shoot (waveform, 700, 320, "waveform_view");
    EXPECT_GT (countInk (waveImage, { 80, 60, 500, 200 }), 1000);
}
} // namespace meter_snapshots_test
