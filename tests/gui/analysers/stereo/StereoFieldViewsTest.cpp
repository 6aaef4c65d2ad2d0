/*
 * Checks the vectorscope and polar level views, and the correlation and balance meters, by feeding
 * sample pairs and then looking at bounds, meter values and drawn pixels. Pairs go in through
 * pushSample or addSamplePair, a tick moves the meters, and a paint turns stored pairs into a
 * picture. The meter tests call the tick themselves or pass the time in, so the expected values
 * follow from 16 ms steps and not from the machine's speed. The views' timers run on screen, so a
 * test that needs a running clock first opens a window. The last test lets real timers run and
 * counts repaints.
 */
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/stereo/PolarLevelComponent.h"
#include "ui/analysers/stereo/SharedPolarLevelContainer.h"
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stereo_field_views_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
namespace Graph = TemplateConstantsV2::Graph;

// One period is 2 pi / 0.05, about 126 samples, so a batch of 512 or 1024 pairs spans several
// swings and gives the meters a steady signal.
float tone (int i) { return std::sin (0.05f * (float) i); }

TEST (VectorscopeContainer, LaysOutAndShowsMonoBelowTheCentre)
{
    ui::ProcessorDouble processor;
    SharedVectorscopeContainer container (processor.state, false);
    container.setSize (300, 400);
    auto& frame = container.getFrame();
    // The block is centred in the height: title 20, gap 8, scope 252, gap 8 and balance 36 make
    // 324, and (400 - 324) / 2 = 38. Across, the scope's 252, a gap of 8 and the correlation
    // meter's 40 fill the 300.
    EXPECT_EQ (frame.title.getBounds(), juce::Rectangle<int> (0, 38, 252, 20));
    EXPECT_EQ (container.getScope().getBounds(), juce::Rectangle<int> (0, 66, 252, 252));
    EXPECT_EQ (frame.correlation.getBounds(), juce::Rectangle<int> (260, 66, 40, 252));
    EXPECT_EQ (frame.balance.getBounds(), juce::Rectangle<int> (0, 326, 252, 36));
    EXPECT_EQ (frame.title.getText(), "Lissajous");

    container.setActive (true);
    EXPECT_FALSE (container.getScope().isTimerRunning()) << "off screen the scope has no clock";
    {
        // The window lives for this block; afterwards the container is off screen again, and the
        // pairs below are drawn by the snapshot without a running clock.
        ui::TestWindow window (container, 300, 400);
        EXPECT_TRUE (container.getScope().isTimerRunning());
    }
    for (int i = 0; i < 4096; ++i)
        container.pushSample (0.6f, 0.6f);

    auto image = ui::snapshotToPng (container, "vectorscope_mono");
    const auto scope = container.getScope().getBounds();
    const auto r = VectorscopePoints::diamondRadius ((float) scope.getWidth(), (float) scope.getHeight());
    // The expected dot comes from the scope's own point mapping, so the test follows a change of
    // radius; the checks on y and on the mirrored pixel pin the direction separately.
    const auto [x, y] = VectorscopePoints::dotCentre ({ 0.6f, 0.6f }, scope.getWidth() / 2.0f, scope.getHeight() / 2.0f, r);
    const auto dot = ui::pixelAt (image, scope.getX() + (int) x, scope.getY() + (int) y);
    EXPECT_TRUE (ui::coloursClose (dot, Graph::VECTORSCOPE_POINT, 64)) << dot.toDisplayString (true);
    // The scope is 252 high, so its centre is at 126 and the dot has to lie lower than 176. That
    // keeps it well away from the mirrored pixel, which must not show the point colour.
    EXPECT_GT (y, scope.getHeight() / 2.0f + 50.0f);
    const auto above = ui::pixelAt (image, scope.getX() + (int) x, scope.getY() + scope.getHeight() - (int) y);
    EXPECT_FALSE (ui::coloursClose (above, Graph::VECTORSCOPE_POINT, 64));

    // Turning off empties the ring and stops the scope's timer; a second off does nothing.
    container.setActive (false);
    EXPECT_FALSE (container.getScope().isTimerRunning());
    EXPECT_EQ (container.getScope().getPoints().getWriteIndex(), 0);
    // The return value tells whether the state changed, so switching off what is already off gives
    // false.
    EXPECT_FALSE (container.getScope().setActive (false));
}

TEST (VectorscopeContainer, MetersFollowTheFeedOnTimerTicks)
{
    ui::ProcessorDouble processor;
    SharedVectorscopeContainer container (processor.state, false);
    container.setSize (300, 400);
    container.setActive (true);
    // The right channel is the left one negated: correlation aims at -1, while equal energy on
    // both sides keeps the balance at 0.
    for (int i = 0; i < 1024; ++i)
        container.pushSample (tone (i), -tone (i));
    // One tick moves both meters (the first step counts as 16 ms): correlation towards -1.
    container.timerCallback();
    // A first step of 16 ms against a time constant of 28 ms covers 1 - exp(-16 / 28), about 0.435
    // of the way from 0 to -1, so the meter reads about -0.435.
    EXPECT_NEAR (container.getFrame().correlation.getValue(), -(1.0f - std::exp (-16.0f / 28.0f)), 1e-4f);
    EXPECT_EQ (container.getFrame().balance.getValue(), 0.0f);

    // Without new pairs a tick changes nothing.
    const auto held = container.getFrame().correlation.getValue();
    container.timerCallback();
    EXPECT_EQ (container.getFrame().correlation.getValue(), held);

    // Infinite and NaN samples reach the meters as 0.
    const auto inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 600; ++i)
        container.pushSample (inf, std::numeric_limits<float>::quiet_NaN());
    container.timerCallback();
    // The target is checked, not the value, because the shown value still eases down from the
    // earlier reading and is not 0 after one tick.
    EXPECT_EQ (container.getFrame().correlation.getTarget(), 0.0f);
    EXPECT_EQ (container.getFrame().balance.getTarget(), 0.0f);
}

TEST (VectorscopeContainer, SmallContainersAndLayersStayDefined)
{
    ui::ProcessorDouble processor;
    SharedVectorscopeContainer container (processor.state, false);
    container.setSize (40, 60);
    // The correlation meter's 40 px already use up the whole width, so nothing is left for the
    // scope; rendering has to cope with a child of zero width.
    EXPECT_EQ (container.getScope().getWidth(), 0);
    ui::render (container);

    // The layer key follows the palette: a new point colour rebuilds at the next paint.
    container.setSize (200, 200);
    auto& scope = container.getScope();
    // The bounds are set on the scope directly, so the paints below depend on its own cache and
    // not on the container's layout. The first paint builds the layer and the second reuses it.
    scope.setBounds (0, 0, 120, 120);
    ui::paintInto (scope);
    ui::paintInto (scope);
    EXPECT_EQ (scope.getLayers().getBuildCount(), 1);
    const auto saved = Graph::VECTORSCOPE_POINT;
    Graph::VECTORSCOPE_POINT = juce::Colours::orange;
    ui::paintInto (scope);
    // The colour is a shared global: it is put back before the check, so that later tests see the
    // usual palette whatever the result.
    Graph::VECTORSCOPE_POINT = saved;
    EXPECT_EQ (scope.getLayers().getBuildCount(), 2);
}

TEST (CorrelationAndBalanceMeters, DotsSitWhereTheValuesSay)
{
    juce::Component parent;
    SharedMetering::PolarityLineDisplay correlation;
    SharedMetering::StereoBalanceDisplay balance;
    parent.addAndMakeVisible (correlation);
    parent.addAndMakeVisible (balance);
    correlation.setSize (40, 200);
    balance.setSize (200, 36);

    // Nothing drawn without a parent.
    SharedMetering::PolarityLineDisplay orphan;
    orphan.setSize (40, 200);
    EXPECT_FALSE (paintsAnything (ui::paintInto (orphan)));

    // A hundred ticks of 16 ms stand for 1.6 s, long enough for the smoothing to come within 0.001
    // of its target. The time is passed in, so no waiting is needed.
    for (int tick = 0; tick < 100; ++tick)
    {
        for (int i = 0; i < 512; ++i)
        {
            // Equal channels drive the correlation to +1; a silent left channel drives the balance
            // to +1, which is the right end.
            correlation.addSamplePair (tone (i), tone (i));
            balance.addSamplePair (0.0f, tone (i));
        }
        correlation.updateValueAt (16.0 * (tick + 1));
        balance.updateValueAt (16.0 * (tick + 1));
    }
    EXPECT_NEAR (correlation.getValue(), 1.0f, 1e-3f);
    EXPECT_NEAR (balance.getValue(), 1.0f, 1e-3f);

    const auto top = ui::paintInto (correlation);
    // The correlation meter is 200 high and +1 sits at its top, hence a pixel 2 px down. On the
    // balance meter full right is looked for at 95 % of the width, x = 190, at half the height.
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (top, 5, 2), TemplateConstantsV2::WindowMeter::POLARITY_INDICATOR, 40));
    const auto right = ui::paintInto (balance);
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (right, (int) (0.95f * 200), 18), TemplateConstantsV2::WindowMeter::BALANCE_INDICATOR, 40));
}

TEST (PolarLevelContainer, DrawsTheEnergyOfEachDirection)
{
    ui::ProcessorDouble processor;
    SharedPolarLevelContainer container (processor.state, false);
    container.setSize (400, 300);
    // The display leaves 48 px on its right, 400 - 48 = 352, and is half as high as wide: 176.
    EXPECT_EQ (container.getDisplay().getBounds(), juce::Rectangle<int> (0, 54, 352, 176));
    EXPECT_EQ (container.getFrame().title.getText(), "Polar Level");
    EXPECT_FALSE (container.getDisplay().isTimerRunning());

    // Left only, then a little right only: rays on both diagonals.
    for (int i = 0; i < 800; ++i)
        container.pushSample (0.9f * tone (i), 0.0f);
    for (int i = 0; i < 200; ++i)
        container.pushSample (0.0f, 0.5f * tone (i));
    const auto image = ui::snapshotToPng (container, "polar_level_left_and_right");

    const auto display = container.getDisplay().getBounds();
    const auto w = (float) display.getWidth(), h = (float) display.getHeight();
    // This repeats the display's geometry for 352 x 176: the radius is the smaller of 139.6 and
    // 158.4, and the centre lies at (176, 149.6).
    const auto r = std::min (0.85f * h - 10.0f, 0.45f * w);
    const auto cx = 0.5f * w, cy = 0.85f * h;
    int lit = 0;
    for (float t = 0.3f; t < 0.7f; t += 0.02f)
    {
        // 0.7071 is the sine and cosine of 45 degrees, so the samples walk up the left diagonal.
        // At t = 0.3 the offset is about 29.6 px each way, which gives (146, 120) inside the
        // display.
        const auto x = display.getX() + (int) (cx - t * r * 0.7071f), y = display.getY() + (int) (cy - t * r * 0.7071f);
        lit += brightness (image, x, y) > 120 ? 1 : 0;
    }
    EXPECT_GT (lit, 5) << "left-only energy along the upper-left diagonal";

    container.getDisplay().setEnabled (false);
    {
        ui::TestWindow window (container, 400, 300);
        container.getDisplay().setEnabled (true);
        EXPECT_TRUE (container.getDisplay().isTimerRunning());
    }
    EXPECT_FALSE (container.getDisplay().isTimerRunning()) << "off screen the display has no clock";
    // None of the pairs pushed before the switching is left in the analysis, so old energy does
    // not come back with the next picture.
    EXPECT_FALSE (container.getDisplay().getAnalysis().getRecords()[0].valid);

    // Bad pairs and tiny sizes never fail.
    const auto inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 10; ++i)
        container.pushSample (i % 2 == 0 ? inf : std::numeric_limits<float>::quiet_NaN(), -inf);
    // 48 is the width of the strip beside the display, so the first size leaves the display no
    // width; the others squeeze the height and then both directions.
    for (auto [cw, ch] : { std::pair (48, 300), std::pair (400, 72), std::pair (1, 1) })
    {
        container.setSize (cw, ch);
        ui::render (container);
    }
}
// A tick repaints where the last frame drew and the next one can draw, not the whole half disc:
// mono pairs draw straight up, so the half disc's left end is left alone until pairs reach it.
TEST (PolarLevelDisplay, TicksRepaintWhereTheEnergyIs)
{
    PolarLevelComponent display;
    HalfDiscRepaintWatch watch (display, { 50, 160, 20, 15 });
    auto& overSpoke = watch.overSpoke;
    auto& overLeftEnd = watch.overLeftEnd;
    display.setEnabled (false);
    display.setEnabled (true); // repaints the whole display once
    ASSERT_TRUE (pumpUntil ([&] { return overSpoke.paints > 0 && overLeftEnd.paints > 0; }, 2000));
    // Repaints still queued from switching on are let through before the counts are taken as a
    // baseline.
    pumpMessages (100);

    // Ten frames of new pairs each repaint the spoke; a stray repaint of the whole window may
    // reach the left end once, the ticks do not.
    const auto spokePaints = overSpoke.paints, leftEndPaints = overLeftEnd.paints;
    for (int frame = 0; frame < 10; ++frame)
    {
        // The count is read before the pairs go in and the loop waits for it to rise, so two
        // batches cannot merge into one repaint and ten frames give at least ten.
        const auto before = overSpoke.paints;
        for (int i = 0; i < 400; ++i)
            display.pushSample (0.9f * tone (i), 0.9f * tone (i));
        ASSERT_TRUE (pumpUntil ([&] { return overSpoke.paints > before; }, 2000));
    }
    EXPECT_GE (overSpoke.paints - spokePaints, 10);
    EXPECT_LE (overLeftEnd.paints - leftEndPaints, 1);

    const auto leftEndBefore = overLeftEnd.paints;

    // Opposite polarity: sharp rays along the baseline to both its ends.
    for (int i = 0; i < 1600; ++i)
        display.pushSample (0.9f * tone (i), -0.9f * tone (i));
    EXPECT_TRUE (pumpUntil ([&] { return overLeftEnd.paints > leftEndBefore; }, 2000));
}
} // namespace stereo_field_views_test
