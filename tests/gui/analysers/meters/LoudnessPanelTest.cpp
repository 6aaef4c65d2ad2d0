// The loudness panel: ramps, throttled readouts, the switch, the reset and the layout.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/graph_panel/GraphLayoutEngine.h"
#include "ui/analysers/meters/LoudnessMeterContainer.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace loudness_panel_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

// A loudness panel driven wholly by hand. A test publishes raw values into the processor, ticks
// the panel so that its ramps move towards them, then asks the sections to refresh and reads their
// labels. The panel and its three value sections have their timers stopped, and those sections
// read the fake time in now, so no result depends on real time.
struct Panel
{
    Panel()
    {
        // The tests start from a running measurement; with the switch off, published values would
        // not reach the ramps.
        p.setParameter (LoudnessMeterContainer::enabledParameterId, 1.0f);
        panel.setSize (600, 200);
        // The parent matters beyond visibility: a panel without one ignores language changes.
        p.parent.addAndMakeVisible (panel);
        panel.stopTimer(); // ticked by hand
        for (auto* section : { &panel.getInputSection(), &panel.getOutputSection(), &panel.getDeltaSection() })
        {
            section->stopTimer();
            // The lambda keeps a pointer to this fixture, so the fixture must stay where it was
            // built for as long as its sections live.
            section->clock = [this] { return now; };
        }
    }

    // Indices 0 to 5 are the input and 6 to 11 the output, in the same order. Within each half,
    // offset 2 is integrated loudness, 3 the loudness range and 4 a true peak.
    void publish (std::initializer_list<std::pair<size_t, float>> values)
    {
        for (const auto& [index, value] : values)
            p.processor().loudnessDisplayValues[index].store (value);
    }

    // Time moves before the callback, so a tick sees its own time: after six ticks now has grown
    // by 96.
    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            now += 16;
            panel.timerCallback();
        }
    }

    // Reads the label as it stands and refreshes nothing. To see a settled value, move now on and
    // call updateValueDisplay first.
    juce::String inputReadout (int row) const { return panel.getInputSection().getValueLabel (row).getText(); }

    // Declared before the panel, which is built from this processor and tree and so has to be
    // destroyed before them.
    ProcessorAndParent p;
    juce::uint32 now = 1000;
    LoudnessMeterContainer panel { "Loudness", p.processor(), p.tree(), nullptr, LoudnessMeterContainer::Source::Analyser, false };
};

TEST (LoudnessPanel, AChangeRampsInSixTicksButReadoutsChangeAtMostEvery100Ms)
{
    Panel t;
    // With every target at its floor, the first six ticks bring the ramps to the initial values,
    // and the later change starts from a known -60.
    for (size_t i = 0; i < 12; ++i)
        t.p.processor().loudnessDisplayValues[i].store (LoudnessPanelValues::floorFor (i));
    t.ticks (6);
    EXPECT_EQ (t.panel.getDisplayedValues(), LoudnessPanelValues::initial()) << "the ramps start at 0 and settle in six ticks";

    // From -60 to -20 each tick adds 40/6, about 6.67: -53.3, -46.7, -40, -33.3, -26.7, -20. The
    // seventh tick must not overshoot.
    t.publish ({ { 0, -20.0f } });
    std::vector<float> ramp;
    std::vector<juce::String> shown;
    for (int tick = 0; tick < 7; ++tick)
    {
        t.ticks (1);
        ramp.push_back (t.panel.getDisplayedValues()[0]);
        shown.push_back (t.inputReadout (0));
    }

    EXPECT_NEAR (ramp[0], -60.0f + 40.0f / 6.0f, 1e-3f);
    // Compared exactly, because the sixth tick has to land on the target itself and not on a sum
    // with rounding error.
    EXPECT_EQ (ramp[5], -20.0f) << "six ticks, about 96 ms";
    EXPECT_EQ (ramp[6], -20.0f);

    // 16 ms ticks: the text changes on ticks whose time is at least 100 ms after the last change.
    int changes = 0;
    // Only differences between neighbouring texts count. Without the throttle, the six ramp values
    // would give five changes over these seven ticks.
    for (size_t i = 1; i < shown.size(); ++i)
        changes += shown[i] != shown[i - 1] ? 1 : 0;
    EXPECT_LE (changes, 2) << "at most one new text per 100 ms over 112 ms";
    // Moves past the 100 ms limit, so the refresh can show the settled value rather than one from
    // the middle of the ramp.
    t.now += 200;
    t.panel.getInputSection().updateValueDisplay (true);
    EXPECT_EQ (t.inputReadout (0), "-20.0");
}

TEST (LoudnessPanel, FloorsDashesAndDeltas)
{
    Panel t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Puts a value on each side of the dash limit (-99.0 and -98.9) and non-finite values where
    // the floors differ: integrated loudness, range and true peak.
    t.publish ({ { 0, -99.0f }, { 1, -98.9f }, { 2, nan }, { 3, nan }, { 4, -std::numeric_limits<float>::infinity() }, { 5, nan },
                 { 6, -14.0f }, { 7, -98.9f }, { 8, -23.0f }, { 9, 6.0f }, { 10, -1.0f }, { 11, -2.0f } });

    // Settle every ramp, then show.
    t.ticks (12);
    t.now += 200;
    for (auto* section : { &t.panel.getInputSection(), &t.panel.getOutputSection(), &t.panel.getDeltaSection() })
        section->updateValueDisplay (true);

    const auto& shown = t.panel.getDisplayedValues();
    // A NaN let into a ramp would stay in its arithmetic for good, so each non-finite input is
    // replaced by the floor of its own kind: -60, 0 or -100.
    EXPECT_EQ (shown[2], -60.0f) << "non-finite integrated loudness shows its floor";
    EXPECT_EQ (shown[3], 0.0f);
    EXPECT_EQ (shown[4], -100.0f) << "a true peak of minus infinity is shown at -100";
    EXPECT_EQ (shown[5], -100.0f);

    EXPECT_EQ (t.inputReadout (0), "---") << "exactly -99";
    EXPECT_EQ (t.inputReadout (1), "-98.9");
    // The input shows dashes here, yet the delta still uses the number behind them: -14 - (-99) =
    // 85.
    EXPECT_EQ (t.panel.getDeltaSection().getValueLabel (0).getText(), "85.0") << "output minus input of the displayed values";
    // The input range was NaN and counts as its floor of 0, so the delta is 6 - 0.
    EXPECT_EQ (t.panel.getDeltaSection().getValueLabel (3).getText(), "6.0");
}

// Off, nothing is measured: every readout shows "---" (never the initial -60.0 or a frozen
// figure) and the true-peak bars are empty; the ramps keep their values and on resumes them.
TEST (LoudnessPanel, TheSwitchOffShowsNoMeasurementAndOnResumesFromThere)
{
    Panel t;
    t.publish ({ { 0, -30.0f }, { 3, 4.0f }, { 4, -3.0f }, { 6, -20.0f } });
    // Six ticks finish the ramps, so the values kept here are the published targets and not points
    // on the way.
    t.ticks (6);
    const auto frozen = t.panel.getDisplayedValues();
    // Moves the fake clock past the throttle and refreshes all three sections, so the labels read
    // next are current.
    const auto showAll = [&t]
    {
        t.now += 200;
        for (auto* section : { &t.panel.getInputSection(), &t.panel.getOutputSection(), &t.panel.getDeltaSection() })
            section->updateValueDisplay (true);
    };
    showAll();
    EXPECT_EQ (t.inputReadout (0), "-30.0");
    // Output minus input: -20 - (-30) = 10.
    EXPECT_EQ (t.panel.getDeltaSection().getValueLabel (0).getText(), "10.0");

    t.p.setParameter (LoudnessMeterContainer::enabledParameterId, 0.0f);
    // A new value arrives while the switch is off. Ten ticks would be enough to reach it, so
    // unchanged values show that the ramps stand still.
    t.publish ({ { 0, -10.0f } });
    t.ticks (10);
    showAll();
    EXPECT_EQ (t.panel.getDisplayedValues(), frozen);
    for (auto* section : { &t.panel.getInputSection(), &t.panel.getOutputSection(), &t.panel.getDeltaSection() })
        for (int row = 0; row < LoudnessQuadValueSection::rowCount; ++row)
            EXPECT_EQ (section->getValueLabel (row).getText(), "---") << section->title << " row " << row;
    for (auto* section : { &t.panel.getInputTruePeakSection(), &t.panel.getOutputTruePeakSection() })
        for (const auto* channel : { &section->getMeter().getLeft(), &section->getMeter().getRight() })
        {
            // The bars pull their values through these callbacks. The input true peak is still
            // held at -3 in the displayed values, so the floor must come from the switch and not
            // from the ramps.
            EXPECT_EQ (channel->sources.peakSource(), -100.0f) << "the bars are fed the floor";
            EXPECT_EQ (channel->sources.averageSource(), -100.0f);
        }

    t.p.setParameter (LoudnessMeterContainer::enabledParameterId, 1.0f);
    t.ticks (1);
    // The ramp goes on from the held -30 towards -10, so one tick adds 20/6 and gives about
    // -26.67. A restart from the initial -60 would give another figure.
    EXPECT_NEAR (t.panel.getDisplayedValues()[0], -30.0f + 20.0f / 6.0f, 1e-3f);
    t.ticks (6);
    showAll();
    EXPECT_EQ (t.inputReadout (0), "-10.0");
}

// A panel built while the switch is off, as at a first start, never reads like a measurement.
TEST (LoudnessPanel, APanelBuiltSwitchedOffShowsDashes)
{
    Panel t;
    t.p.setParameter (LoudnessMeterContainer::enabledParameterId, 0.0f);
    // Built after the parameter has gone to 0, so this panel has never seen the switch on. The
    // fixture's own panel was built before its constructor set the parameter.
    LoudnessMeterContainer fresh ("Loudness", t.p.processor(), t.p.tree(), nullptr, LoudnessMeterContainer::Source::Analyser, false);
    t.p.parent.addAndMakeVisible (fresh);
    // Input and output are equal, so a live delta would read 0.0, a believable figure. The dashes
    // therefore have to come from the switch.
    t.publish ({ { 0, -14.0f }, { 6, -14.0f } });
    fresh.timerCallback();
    fresh.getInputSection().updateValueDisplay (true);
    fresh.getDeltaSection().updateValueDisplay (true);
    EXPECT_EQ (fresh.getInputSection().getValueLabel (0).getText(), "---");
    EXPECT_EQ (fresh.getInputSection().getValueLabel (3).getText(), "---");
    EXPECT_EQ (fresh.getDeltaSection().getValueLabel (0).getText(), "---");
}

TEST (LoudnessPanel, ResetShowsTheResetValuesAtOnceWhateverTheSwitchAndAudio)
{
    // afterwards is the text expected once the ramps have settled without audio. It is null for
    // the audio case, which leaves the loop before using it.
    struct Scenario { bool switchOn, audio; const char* afterwards; };
    for (const auto& s : { Scenario { true, false, "---" }, Scenario { false, false, "---" }, Scenario { true, true, nullptr } })
    {
        // A new fixture for each scenario, so no reset value or switch state carries over to the
        // next.
        Panel t;
        t.p.processor().setPlayConfigDetails (2, 2, 48000.0, 512);
        t.p.processor().prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        // A fixed seed gives the same noise on every run.
        juce::Random random (7);
        const auto play = [&] (int blocks)
        {
            for (int b = 0; b < blocks; ++b)
            {
                // The block is filled again each time because processBlock works in place and
                // leaves its output in the buffer. Noise of up to 0.2 peaks near -14 dB, far above
                // the -60 that is waited for below.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 512; ++i)
                        block.setSample (ch, i, 0.2f * (random.nextFloat() * 2.0f - 1.0f));
                t.p.processor().processBlock (block, midi);
            }
        };

        if (s.audio)
        {
            // The loudness workers publish through the next blocks; wait by condition.
            play (40);
            // Plays one more block per try, since results only come out through later blocks. It
            // gives up after 500 tries, and the assertion that follows then reports the failure.
            for (int i = 0; i < 500 && t.p.processor().loudnessDisplayValues[4].load() <= -60.0f; ++i)
            {
                juce::Thread::sleep (2);
                play (1);
            }
            ASSERT_GT (t.p.processor().loudnessDisplayValues[4].load(), -60.0f);
        }
        else
        {
            // These values differ from the reset values, so a reset that did nothing would be
            // noticed.
            t.publish ({ { 0, -18.0f }, { 1, -19.0f }, { 3, 7.0f }, { 4, -1.0f }, { 9, 5.0f } });
        }
        // Ticked before the switch is set: switched off, the ramps would not take these values and
        // there would be nothing on display to reset.
        t.ticks (6);
        t.p.setParameter (LoudnessMeterContainer::enabledParameterId, s.switchOn ? 1.0f : 0.0f);

        t.panel.getResetButton().toggleButton.triggerClick();
        pumpMessages (10);

        // No tick has been made since the click, so the displayed values must have been set
        // directly; a ramp would need six ticks.
        EXPECT_EQ (t.panel.getDisplayedValues(), LoudnessPanelValues::initial()) << s.switchOn << s.audio;
        EXPECT_FALSE (t.panel.getResetButton().toggleButton.getToggleState()) << "the button springs back";
        // Indices 3 and 9, the two loudness ranges, reset to 0 and the rest to -100. The stored
        // loudness is thus lower than the -60 the panel displays right after a reset.
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ (t.p.processor().loudnessDisplayValues[i].load(), i % 6 == 3 ? 0.0f : -100.0f) << i;

        t.now += 200;
        t.panel.getInputSection().updateValueDisplay (true);
        EXPECT_EQ (t.inputReadout (0), s.switchOn ? "-60.0" : "---");
        EXPECT_EQ (t.inputReadout (3), s.switchOn ? "0.0" : "---");

        if (s.audio)
        {
            // Measuring goes on: the readings restart from the reset values, not the old ones.
            play (4);
            const auto measured = t.p.processor().loudnessDisplayValues[4].load();
            t.ticks (1);
            // One sixth of the way from -100 to the new reading: a measured -16 would give -100 +
            // 84/6 = -86. Starting from the old reading would land elsewhere.
            EXPECT_NEAR (t.panel.getDisplayedValues()[4], -100.0f + (measured + 100.0f) / 6.0f, 1e-3f);
            continue;
        }

        // With no audio: switched on, the readings ramp down to "---"; off, nothing is shown.
        t.ticks (6);
        // The loudness ramp has now gone from the displayed -60 to the stored -100, which lies
        // below the dash limit and so reads as dashes.
        t.now += 200;
        t.panel.getInputSection().updateValueDisplay (true);
        EXPECT_EQ (t.inputReadout (0), s.afterwards) << s.switchOn;
    }
}

TEST (LoudnessPanel, LayoutPutsFiveColumnsThenTheTwoButtons)
{
    Panel t;
    t.panel.setSize (600, 200);
    // Columns are 101 wide with gaps of 6, so they start at 0, 107, 214, 321 and 428. The last
    // ends at 529 and the buttons stand 5 further on.
    EXPECT_EQ (t.panel.getInputSection().getBounds(), juce::Rectangle<int> (0, 0, 101, 200));
    EXPECT_EQ (t.panel.getOutputTruePeakSection().getBounds(), juce::Rectangle<int> (321, 0, 101, 200));
    EXPECT_EQ (t.panel.getDeltaSection().getX(), 428);
    EXPECT_EQ (t.panel.getEnableSwitch().getBounds(), juce::Rectangle<int> (534, 0, 30, 40));
    EXPECT_EQ (t.panel.getResetButton().getBounds(), juce::Rectangle<int> (534, 40, 30, 40));

    // Too narrow for one row: two columns of whole sections at their least height, which the
    // section view scrolls; none is cut to a sliver at the edge.
    t.panel.setSize (300, 30);
    // The output is the third section, so with two columns it opens the second row at 238 + 6 =
    // 244, and the delta, fifth, opens the third at 488. These positions belong to the scrolled
    // content and may exceed the panel's height of 30.
    EXPECT_EQ (t.panel.getOutputSection().getBounds(), juce::Rectangle<int> (0, 244, 101, 238));
    EXPECT_EQ (t.panel.getDeltaSection().getBounds(), juce::Rectangle<int> (0, 488, 101, 238));
    EXPECT_EQ (t.panel.getSectionView().getBounds(), juce::Rectangle<int> (0, 0, 216, 30));
    EXPECT_EQ (t.panel.getEnableSwitch().getX(), 221);
    EXPECT_EQ (t.panel.getResetButton().getY(), 30);

    EXPECT_TRUE (t.panel.getInputTruePeakSection().getMeter().getReadoutBounds (0).isEmpty()) << "badge instead of readouts";
    EXPECT_EQ (t.panel.getInputSection().getRowTooltipArea (2).getLabel().getTooltip(),
               "Integrated loudness (gated) since last reset");
}

TEST (LoudnessPanel, ALanguageChangeRetitlesTheColumnsAndBadges)
{
    Panel t;
    t.panel.localeChanged();
    EXPECT_EQ (t.panel.getInputSection().getTitleLabel().getText(), localeText ("loudnessmeter_input"));
    EXPECT_EQ (t.panel.getDeltaSection().getTitleLabel().getText(), localeText ("loudnessmeter_delta"));
    EXPECT_EQ (t.panel.getOutputTruePeakSection().getBadgeLabel().getText(), localeText ("loudnessmeter_true_peak"));
    EXPECT_EQ (t.panel.getInputSection().getNameLabel (3).getText(), localeText ("loudnessmeter_lra"));
    EXPECT_EQ (t.panel.getInputSection().getUnitLabel (3).getText(), localeText ("loudnessmeter_lu"));

    LoudnessMeterContainer orphan ("Loudness", t.p.processor(), t.p.tree(), nullptr, LoudnessMeterContainer::Source::Analyser, false);
    // A marker: had the notice been handled, a localised title would have replaced it.
    orphan.getInputSection().title = "changed";
    orphan.localeChanged();
    EXPECT_EQ (orphan.getInputSection().title, "changed") << "no parent: the notice is ignored";
}

// A loudness tile at its smallest leaves its content 40 px less than the tile (6 px margins,
// the 24 px header and a 4 px gap); every title, name, value and unit must still show whole.
TEST (LoudnessPanel, TheSmallestTileShowsEveryReadoutWhole)
{
    Panel t;
    const auto least = GraphLayout::sizesOf (GraphKind::loudness);
    EXPECT_GE (least.minHeight - 40, LoudnessQuadValueSection::minimumHeight);
    t.panel.setSize (least.minWidth - 12, least.minHeight - 40);

    for (auto* section : { &t.panel.getInputSection(), &t.panel.getOutputSection(), &t.panel.getDeltaSection() })
    {
        // A section reaching outside the panel would have to be scrolled to, so at the smallest
        // size all three must lie within its bounds.
        ASSERT_TRUE (t.panel.getLocalBounds().contains (section->getBounds())) << section->title;
        const auto inside = section->getLocalBounds();
        EXPECT_EQ (section->getTitleLabel().getHeight(), LoudnessQuadValueSection::titleHeight) << section->title;
        for (int row = 0; row < LoudnessQuadValueSection::rowCount; ++row)
        {
            const juce::Label* labels[] { &section->getNameLabel (row), &section->getValueLabel (row), &section->getUnitLabel (row) };
            const int heights[] { LoudnessQuadValueSection::nameHeight, LoudnessQuadValueSection::valueHeight,
                                  LoudnessQuadValueSection::unitHeight };
            for (size_t i = 0; i < 3; ++i)
            {
                // The exact height catches a squeezed label and the bounds check below one pushed
                // over the section's edge; either could pass without the other.
                EXPECT_EQ (labels[i]->getHeight(), heights[i]) << section->title << " row " << row;
                EXPECT_TRUE (inside.contains (labels[i]->getBounds())) << section->title << " row " << row;
            }
        }
    }
}
} // namespace loudness_panel_test
