// The composite meter as drawn: which getters it reads, what silence and over-range look like,
// that bad rectangles and values draw nothing odd, and which frames ask for a repaint.
#include "analysers/AnalyserTestSupport.h"

#include "support/DrawnText.h"
#include "ui/analysers/meters/CompositeMeter.h"
#include "ui/analysers/meters/MeterTextFormat.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/UiTypeface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace composite_meter_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
using Meter = Gui::CompositeMeter;

// Getters for one channel that count their reads, so a test can tell what the meter asked for as
// well as what it drew. The values start at -100, the bottom of the range InputMeter uses, so an
// untouched source is silence.
struct CountingSources
{
    float peak = -100.0f, average = -100.0f, readout = -100.0f;
    int peakCalls = 0, averageCalls = 0, readoutCalls = 0;

    Meter::ChannelSources make()
    {
        // The lambdas keep a pointer to this object: it must stay at its address and outlive the
        // meter that holds them. Values changed later are seen at the next read.
        return { [this] { ++peakCalls; return peak; }, [this] { ++averageCalls; return average; },
                 [this] { ++readoutCalls; return readout; } };
    }
    int calls() const { return peakCalls + averageCalls + readoutCalls; }
};

/** An input meter like the card's: 48 x 300 bars side by side with readouts under them. */
struct InputMeter
{
    // The meter's range runs from -100 to 6, and both channels get their own counters.
    explicit InputMeter (Meter::Mode mode = Meter::Mode::Stereo, bool showReadout = true)
        : meter (mode, left.make(), right.make(), showReadout, false, false, -100.0f, 6.0f, false)
    {
        // Two columns of 48 with a gap of 5 make the width of 101; the readouts take y 300 to 325,
        // below the bars.
        meter.setSize (101, 330);
        meter.setChannelBounds ({ 0, 0, 48, 300 }, { 53, 0, 48, 300 }, { 0, 300, 48, 25 }, { 53, 300, 48, 25 });
    }

    /** Runs the frames, then paints what they left. */
    juce::Image afterFrames (int frames)
    {
        // The meter keeps its state between calls, so frames from several calls add up.
        for (int i = 0; i < frames; ++i)
            meter.advanceFrame();
        return ui::paintInto (meter);
    }

    // The sources must stand before the meter: members are built in this order and destroyed in
    // reverse, and the meter's getters point into both.
    CountingSources left, right;
    Meter meter;
};

TEST (CompositeMeter, MonoNeverReadsTheRightChannelAndHiddenReadoutsAreNeverRead)
{
    InputMeter mono (Meter::Mode::Mono);
    mono.afterFrames (3);
    EXPECT_EQ (mono.right.calls(), 0);
    // Three frames give three reads; separate reads for the bar and its text would give six.
    EXPECT_EQ (mono.left.peakCalls, 3) << "peak bar and value text share one read";
    EXPECT_EQ (mono.left.averageCalls, 3);
    EXPECT_EQ (mono.left.readoutCalls, 3);

    InputMeter noReadout (Meter::Mode::Stereo, false);
    noReadout.afterFrames (2);
    EXPECT_EQ (noReadout.left.readoutCalls + noReadout.right.readoutCalls, 0);

    // Readouts are switched on here, but the left rectangle is wholly empty and the right one has
    // no width, which must stop the reads just as the flag does.
    InputMeter emptyReadout;
    emptyReadout.meter.setChannelBounds ({ 0, 0, 48, 300 }, { 53, 0, 48, 300 }, {}, { 53, 300, 0, 25 });
    emptyReadout.afterFrames (2);
    EXPECT_EQ (emptyReadout.left.readoutCalls + emptyReadout.right.readoutCalls, 0);

    InputMeter noBars;
    // The left bar has zero width and the right one a negative height. Both readout rectangles are
    // valid, so only the bars can be the reason that nothing is read.
    noBars.meter.setChannelBounds ({ 0, 0, 0, 300 }, { 53, 0, 48, -4 }, { 0, 300, 48, 25 }, { 53, 300, 48, 25 });
    noBars.afterFrames (2);
    EXPECT_EQ (noBars.left.calls() + noBars.right.calls(), 0) << "an empty bar rectangle hides the whole channel";
    EXPECT_EQ (noBars.meter.getLeft().peakLayer.frameCounter, 0) << "and its layers do not advance";
}

TEST (CompositeMeter, SilenceShowsEmptyBarsAndMinusInfWhileALoudSignalFillsAndWarns)
{
    InputMeter silent;
    const auto quiet = silent.afterFrames (6);
    EXPECT_EQ (countInk (quiet, { 0, 0, 101, 300 }), 0) << "no bars and no value text";
    EXPECT_EQ (silent.meter.getLeft().lastReadout, -100.0f);
    EXPECT_EQ (Meter::readoutText (silent.meter.getLeft().lastReadout), "-inf");
    EXPECT_EQ (countInk (quiet, { 0, 300, 101, 25 }), 0) << "the \"-inf\" readout is transparent";

    InputMeter loud;
    loud.left.peak = loud.right.peak = 1.0f;
    loud.left.average = loud.right.average = -3.0f;
    loud.left.readout = loud.right.readout = -3.0f;
    const auto image = loud.afterFrames (10);

    // The area holds 44 x 270 = 11,880 pixels and more than 8,800 must be inked, about three
    // quarters of it.
    EXPECT_GT (countInk (image, { 2, 20, 44, 270 }), 44 * 200) << "the left bar is nearly full";
    EXPECT_GT (countInk (image, { 0, 300, 48, 25 }), 10) << "a readout number";
    EXPECT_GT (countPixelsNear (image, TemplateConstantsV2::Meter::TEXT_POSITIVE, 40), 5) << "the held value above 0.01 dB in red";
    EXPECT_FLOAT_EQ (loud.meter.getLeft().lastReadout, -3.0f);
}

// A left-only signal: the silent right channel keeps its column with its floor reading, as
// the left one does beside a silent left; silence on both sides stays unlabelled.
TEST (CompositeMeter, ASilentChannelBesideASignalShowsItsFloorReading)
{
    struct Case
    {
        const char* name;
        float left, right;
        bool leftInk, rightInk;
    };
    const Case cases[] = {
        { "left only", -12.0f, -100.0f, true, true },
        { "right only", -100.0f, -20.0f, true, true },
        { "both", -12.0f, -20.0f, true, true },
        { "neither", -100.0f, -100.0f, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        InputMeter meter;
        meter.left.peak = meter.left.average = meter.left.readout = c.left;
        meter.right.peak = meter.right.average = meter.right.readout = c.right;
        const auto image = meter.afterFrames (6);
        // Comparing the two booleans lets one line check presence and absence: up to 10 inked
        // pixels count as no readout.
        EXPECT_EQ (countInk (image, { 0, 300, 48, 25 }) > 10, c.leftInk);
        EXPECT_EQ (countInk (image, { 53, 300, 48, 25 }) > 10, c.rightInk);
        // Only the "right only" case gets in here, with -100 on the left beside -20 on the right;
        // the mirrored case is checked by its ink alone.
        if (c.left <= -99.0f && c.right > -99.0f)
        {
            EXPECT_EQ (meter.meter.getLeft().look.readoutText, "-inf");
            EXPECT_EQ (meter.meter.getLeft().look.readoutArgb, TemplateConstantsV2::Text::PRIMARY.getARGB());
        }
    }

    // A gain-reduction readout keeps "no reduction" unlabelled beside a reduction.
    Meter reduction (Meter::Mode::Stereo, { [] { return -6.0f; }, [] { return -6.0f; }, [] { return 3.0f; } },
                     { [] { return -100.0f; }, [] { return -100.0f; }, [] { return 0.0f; } }, true, true, true, -100.0f, 6.0f, false);
    reduction.setSize (101, 330);
    reduction.setChannelBounds ({ 0, 0, 48, 300 }, { 53, 0, 48, 300 }, { 0, 300, 48, 25 }, { 53, 300, 48, 25 });
    for (int i = 0; i < 6; ++i)
        reduction.advanceFrame();
    // The left readout is 3 and the right one 0. On the signal meters above, the resting column
    // would show its floor reading; here it must stay blank.
    EXPECT_EQ (countInk (ui::paintInto (reduction), { 53, 300, 48, 25 }), 0);
}

// "-10.5" is wider than a column at the full value size: it is drawn smaller, whole, not
// shortened to "-10...", which reads as another level.
TEST (CompositeMeter, AHeldValueWiderThanItsColumnIsDrawnWhole)
{
    // Text widths depend on the typeface, so it is installed before any meter is built or
    // measured.
    UiTypeface::installAsDefault(); // as the editor's looks do
    for (const float level : { -10.5f, -42.7f, -3.0f })
    {
        InputMeter meter;
        // Columns as narrow as the meter card's in a graph tile.
        meter.meter.setChannelBounds ({ 0, 0, 40, 300 }, { 45, 0, 40, 300 }, { 0, 300, 40, 25 }, { 45, 300, 40, 25 });
        meter.left.peak = meter.left.average = meter.left.readout = level;
        meter.right.peak = meter.right.average = meter.right.readout = level;
        meter.afterFrames (6);
        // Works on the strings as drawn, not on pixels: a shortened "-10..." would not equal the
        // full text, and the fault search then looks at the same lines.
        const auto lines = ui::recordDrawnText (meter.meter);
        const auto text = MeterTextFormat::oneDecimal (level);
        EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [&] (const ui::DrawnLine& line) { return line.text.trim() == text; })) << text;
        const auto faults = ui::findTextFaults (lines, ui::KnownTexts::ofInterface());
        EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
    }
}

TEST (CompositeMeter, AnInvertedMeterWithoutReductionDrawsNothing)
{
    CountingSources left, right;
    left.peak = left.average = left.readout = right.peak = right.average = right.readout = 0.0f;
    // This range starts at 0, so sources at 0 rest at its bottom, as -100 does on the input meter.
    Meter drive (Meter::Mode::Stereo, left.make(), right.make(), true, true, true, 0.0f, 20.0f, false);
    drive.setSize (101, 330);
    drive.setChannelBounds ({ 0, 0, 48, 300 }, { 53, 0, 48, 300 }, { 0, 300, 48, 25 }, { 53, 300, 48, 25 });

    for (int i = 0; i < 6; ++i)
        drive.advanceFrame();
    const auto image = ui::paintInto (drive);
    EXPECT_EQ (countInk (image, drive.getLocalBounds()), 0) << "no bar, no value text, a transparent readout";
}

TEST (CompositeMeter, NonFiniteGettersAndEmptyGettersDrawAsTheFloor)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The left channel gets NaN and positive infinity, which must not fill the bar. The right one
    // gets three empty getters; calling an empty std::function throws, so the meter has to test
    // them first.
    Meter meter (Meter::Mode::Stereo, { [nan] { return nan; }, [] { return std::numeric_limits<float>::infinity(); }, [nan] { return nan; } },
                 {}, true, false, false, -100.0f, 6.0f, true);
    meter.setSize (300, 60);
    meter.setChannelBounds ({ 43, 0, 257, 20 }, { 43, 24, 257, 20 }, { 0, 0, 43, 20 }, { 0, 24, 43, 20 });

    for (int i = 0; i < 8; ++i)
        meter.advanceFrame();
    const auto image = ui::paintInto (meter);

    EXPECT_TRUE (std::isfinite (meter.getLeft().averageLayer.level));
    EXPECT_EQ (countInk (image, meter.getLocalBounds()), 0);
    EXPECT_EQ (meter.getRight().lastReadout, -100.0f) << "an empty readout getter reads -100";
    // Both start as true, so the expectation passes only if the meter really reports false for
    // each.
    bool clicks = true, childClicks = true;
    meter.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks) << "a pure drawing";
}

TEST (CompositeMeter, AFrameRepaintsOnlyWhenTheDrawingChanges)
{
    InputMeter meter;
    EXPECT_TRUE (meter.meter.advanceFrame()) << "the first frame shows the readouts";
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_FALSE (meter.meter.advanceFrame()) << "silence at rest repaints nothing, frame " << frame;

    meter.left.peak = meter.left.average = meter.left.readout = -12.0f;
    EXPECT_TRUE (meter.meter.advanceFrame()) << "a signal arrives";

    // A steady signal settles: the bars stop within a few hundred frames, and so do the paints.
    int lastRepaint = 0;
    // Keeps the number of the last frame that asked for a repaint. A result below 400 means that
    // at least the final 201 of the 600 frames were quiet in a row.
    for (int frame = 1; frame <= 600; ++frame)
        if (meter.meter.advanceFrame())
            lastRepaint = frame;
    EXPECT_LT (lastRepaint, 400);
    EXPECT_FALSE (meter.meter.advanceFrame());

    // The signal goes: the bars fall away, then the paints stop again.
    meter.left.peak = meter.left.average = meter.left.readout = -100.0f;
    EXPECT_TRUE (meter.meter.advanceFrame());
    // Stops as soon as the signal is gone; the limit of 600 keeps a bar that never falls from
    // hanging the test, and the next expectation then fails.
    for (int frame = 0; frame < 600 && meter.meter.isShowingSignal(); ++frame)
        meter.meter.advanceFrame();
    EXPECT_FALSE (meter.meter.isShowingSignal());
    // The result is ignored, since this frame may still repaint for the last change; the one after
    // it must not.
    meter.meter.advanceFrame();
    EXPECT_FALSE (meter.meter.advanceFrame());
    EXPECT_EQ (countInk (ui::paintInto (meter.meter), { 0, 0, 101, 300 }), 0);
}
} // namespace composite_meter_test
