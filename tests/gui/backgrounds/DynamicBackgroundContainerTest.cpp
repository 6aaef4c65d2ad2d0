/*
 * Drives the container that owns the current background style, through its parameters and its
 * direct setters, and checks what it shows: a still snapshot with the style hidden, or the live
 * style when unpaused. Parameter changes are posted, so a test pumps messages before it looks at
 * the result, while resizing, rounding corners, theme refreshes and attaching to a parent take
 * effect before the call returns. The later tests cover opacity, the copy of the backdrop kept
 * under see-through styles, the data sources handed to styles, and containers destroyed with
 * changes still pending.
 */
#include "BackgroundTestSupport.h"

#include "processor/rings/SharedFFTBuffer.h"
#include "support/ProcessorDouble.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/CrossfeedImageBackground.h"
#include "ui/backgrounds/DiamondFieldBackground.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <limits>

namespace dynamic_background_container_test
{
using namespace mendora::test::ui;
using namespace background_test;
using mendora::test::pumpMessages;

/** A processor with the background parameters and a parent to attach containers to. */
struct ContainerFixture : public ::testing::Test
{
    // Both members outlive the containers, which are locals of the tests and are destroyed before
    // the fixture.
    ProcessorDouble processor { backgroundParameters() };
    juce::Component parent;

    // The caller owns the container; the parent merely refers to it, and a JUCE component leaves
    // its parent when it is destroyed. The bounds are set after attaching, so the size arrives
    // while the container already has a parent.
    std::unique_ptr<DynamicBackgroundContainer> attach (bool staticMode, int width = 300, int height = 200)
    {
        auto container = std::make_unique<DynamicBackgroundContainer> (processor.state, staticMode);
        parent.setSize (width, height);
        parent.addAndMakeVisible (*container);
        container->setBounds (0, 0, width, height);
        return container;
    }

    // The host side speaks in values from 0 to 1, so the index is divided by the highest one, 26:
    // style 9 goes in as 9 / 26 = 0.346 and comes out as 9 again.
    void setStyle (int index) { processor.setFromHost ("backgroundStyle", (float) index / 26.0f); }
    void setPaused (bool paused) { processor.setFromHost ("bgAnimationPaused", paused ? 1.0f : 0.0f); }
};

TEST_F (ContainerFixture, DefaultsShowAStillSnapshotOfStyle25)
{
    auto container = attach (false);
    ASSERT_NE (container->getBackground(), nullptr);
    EXPECT_EQ (container->getCurrentStyleIndex(), 25);
    EXPECT_TRUE (container->isSnapshotActive());
    EXPECT_FALSE (container->getBackground()->isVisible());
    EXPECT_EQ (container->getSnapshotImage().getWidth(), 300);
    EXPECT_EQ (container->getSnapshotImage().getHeight(), 200);

    const auto shown = render (*container);
    // The snapshot may be a 24-bit picture, so it is converted to ARGB before its pixel is
    // compared with the rendered one.
    EXPECT_EQ (shown.getPixelAt (150, 100), toArgb (container->getSnapshotImage()).getPixelAt (150, 100));
}

TEST_F (ContainerFixture, StyleChangesTruncateAndIgnoreRepeats)
{
    auto container = attach (true);

    // Calling the listener directly hands over raw values, such as 24.9, that would not arrive in
    // this form through setStyle. Truncation makes 24.9 style 24, where rounding would give 25 and
    // hide the change.
    container->parameterChanged ("backgroundStyle", 24.9f);
    EXPECT_EQ (container->getCurrentStyleIndex(), 25); // posted, not yet built
    pumpMessages (20);
    EXPECT_EQ (container->getCurrentStyleIndex(), 24);

    // 24.2 also truncates to 24, the style already shown, so the same object must still be there:
    // a rebuild would lose the state the style has reached.
    auto* built = container->getBackground();
    container->parameterChanged ("backgroundStyle", 24.2f);
    pumpMessages (20);
    EXPECT_EQ (container->getBackground(), built);

    // Out of range, and not a number at all: the fallback style.
    for (auto value : { 30.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // Style 7 is shown before each bad value. Otherwise the fallback from the previous round
        // would still be in place and the check would pass without anything being built.
        container->parameterChanged ("backgroundStyle", 7.0f);
        pumpMessages (10);
        container->parameterChanged ("backgroundStyle", value);
        pumpMessages (10);
        EXPECT_NE (dynamic_cast<DiamondFieldBackground*> (container->getBackground()), nullptr) << value;
    }
}

TEST_F (ContainerFixture, AChangeWhileDetachedShowsOnceAttachedAgain)
{
    auto container = attach (true);
    // Removing the child does not delete it; the test still owns the container, which goes on
    // receiving parameter changes.
    parent.removeChildComponent (container.get());

    setStyle (9);
    pumpMessages (20);
    EXPECT_EQ (container->getCurrentStyleIndex(), 25);

    // The same index again while detached changes nothing either...
    setStyle (9);
    pumpMessages (20);
    EXPECT_EQ (container->getCurrentStyleIndex(), 25);

    // ... but attaching catches up with the parameter.
    parent.addAndMakeVisible (*container);
    EXPECT_EQ (container->getCurrentStyleIndex(), 9);
    EXPECT_TRUE (container->isSnapshotActive());
    EXPECT_TRUE (container->getSnapshotImage().isValid());
}

TEST_F (ContainerFixture, QuickChangesEndOnTheLastOne)
{
    auto container = attach (true);
    // The container starts on 25, so the second change leads back to where it began. Ending on 5
    // would mean that the posted change carried a stale value or that the return was dropped as a
    // repeat.
    setStyle (5);
    setStyle (25);
    pumpMessages (20);
    EXPECT_EQ (container->getCurrentStyleIndex(), 25);
}

TEST_F (ContainerFixture, UnpausingShowsTheLiveStyleAndPausingCapturesTheFrameReached)
{
    // The clock is declared before the container, so it is still in force when the style is
    // destroyed.
    ManualClock clock;
    setStyle (5);
    auto container = attach (false);
    EXPECT_TRUE (container->isSnapshotActive());

    TestWindow window (parent, 300, 200);
    setPaused (false);
    pumpMessages (20);
    auto* style = dynamic_cast<BackgroundStyleBase*> (container->getBackground());
    ASSERT_NE (style, nullptr);
    EXPECT_FALSE (container->isSnapshotActive());
    EXPECT_FALSE (container->getSnapshotImage().isValid());
    EXPECT_TRUE (style->isVisible());
    EXPECT_FALSE (style->isPaused());

    // Time moves by hand and the timer callback is called directly, so the phase does not depend
    // on real time. 45 s after the start at 1000 the phase is 0.75, which makes a full cycle 60 s.
    ManualClock::set (1000 + 45'000);
    style->timerCallback();
    const auto livePhase = style->getPhase();
    EXPECT_NEAR (livePhase, 0.75f, 1e-4f);

    setPaused (true);
    pumpMessages (20);
    EXPECT_TRUE (container->isSnapshotActive());
    EXPECT_FALSE (style->isVisible());
    EXPECT_TRUE (style->isPaused());
    // Had the style gone on running, 90 s would be one and a half cycles and the phase would have
    // moved to 0.5. Paused, it must stay at 0.75 even though the callback is called.
    ManualClock::set (1000 + 90'000);
    style->timerCallback();
    EXPECT_FLOAT_EQ (style->getPhase(), livePhase);

    // The snapshot is the frame at that phase, not the phase-0 one.
    const auto still = toArgb (container->getSnapshotImage());
    const auto phaseZero = BackgroundStyles::renderFrame (5, 300, 200, 0.0f);
    const auto reached = BackgroundStyles::renderFrame (5, 300, 200, livePhase);
    EXPECT_EQ (still.getPixelAt (150, 100), reached.getPixelAt (150, 100));
    // The pixel compared above could look the same at both phases, so a grid with a step of 7
    // pixels is searched for at least one difference from phase 0. The search stops at the first
    // one found.
    bool differsFromPhaseZero = false;
    for (int y = 0; y < 200 && ! differsFromPhaseZero; y += 7)
        for (int x = 0; x < 300 && ! differsFromPhaseZero; x += 7)
            differsFromPhaseZero = still.getPixelAt (x, y) != phaseZero.getPixelAt (x, y);
    EXPECT_TRUE (differsFromPhaseZero);
}

TEST_F (ContainerFixture, WhileTheStyleAnimatesThePanelsOverItAreDrawnFromPictures)
{
    setStyle (5);
    auto container = attach (false);
    juce::Component panel, newcomer, alreadyBuffered;
    // This panel has its own buffering before the container gets to it, so the container must
    // neither count it nor take its picture away.
    alreadyBuffered.setBufferedToImage (true);
    parent.addAndMakeVisible (panel);
    parent.addAndMakeVisible (alreadyBuffered);
    EXPECT_EQ (panel.getCachedComponentImage(), nullptr) << "a still background leaves the panels alone";

    setPaused (false);
    pumpMessages (20);
    ASSERT_FALSE (container->isSnapshotActive());
    EXPECT_NE (panel.getCachedComponentImage(), nullptr);
    parent.addAndMakeVisible (newcomer);
    EXPECT_NE (newcomer.getCachedComponentImage(), nullptr);
    // The two are the panel that was there when the animation began and the newcomer added during
    // it; the panel that buffers itself is left out.
    EXPECT_EQ (container->getOverlayBuffering().getNumBuffered(), 2);

    // A panel that leaves is drawn as before; pausing drops the pictures this made, and only those.
    parent.removeChildComponent (&newcomer);
    EXPECT_EQ (newcomer.getCachedComponentImage(), nullptr);
    setPaused (true);
    pumpMessages (20);
    EXPECT_EQ (panel.getCachedComponentImage(), nullptr);
    EXPECT_NE (alreadyBuffered.getCachedComponentImage(), nullptr);
    EXPECT_EQ (container->getOverlayBuffering().getNumBuffered(), 0);
}

TEST_F (ContainerFixture, StylesThatCoverTheirAreaMakeTheContainerOpaque)
{
    const struct
    {
        int style;
        bool rounded, opaque;
    } cases[] = { { 0, false, true }, { 25, false, true }, { 22, false, true }, { 4, false, false },
                  { 20, false, false }, { 0, true, false } };

    // Each container is built after its style is set, so it reads the parameter when it is
    // constructed and no pumping is needed. Style 0 appears twice to show that rounded corners
    // alone end the opacity, since the corners let the parent show through.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.style) + (c.rounded ? " rounded" : ""));
        setStyle (c.style);
        auto container = attach (true);
        container->setRoundedCorners (c.rounded, 15.0f);
        EXPECT_EQ (container->isOpaque(), c.opaque);
        EXPECT_EQ (container->getBackground()->isOpaque(), c.opaque);
        // An opaque snapshot is a 24-bit picture, copied rather than blended.
        EXPECT_EQ (container->getSnapshotImage().getFormat() == juce::Image::RGB, c.opaque);
    }
}

/** An opaque window content that paints a fill and a frame line behind its children, as the
    editor does, with a see-through layer between it and the container. */
struct OpaqueBackdrop : public juce::Component
{
    // Neither opaque nor painting anything, so the container has to look past its direct parent to
    // find the opaque component behind it.
    juce::Component layer;
    juce::Colour fill { 0xff1a2a3a };

    OpaqueBackdrop()
    {
        // Opaque is a promise to JUCE that paint() covers the whole area, which the fillAll below
        // keeps.
        setOpaque (true);
        addAndMakeVisible (layer);
    }

    void resized() override { layer.setBounds (getLocalBounds()); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (fill);
        g.setColour (juce::Colour (0xffc0c0c0));
        g.drawRect (getLocalBounds(), 2);
    }
};

// Returns the largest difference found in red, green or blue over the whole picture; alpha is not
// compared. For example (10, 20, 30) against (12, 20, 25) gives 5. The loops follow the size of
// the first image, so the second should be the same size; an empty first image gives 0.
int worstChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                std::abs ((int) p.getBlue() - (int) q.getBlue()));
        }
    return worst;
}

TEST_F (ContainerFixture, ALiveSeeThroughStyleComposesOverWhatLiesBehindIt)
{
    for (const auto style : { BackgroundStyle::Aurora, BackgroundStyle::BokehB })
    {
        SCOPED_TRACE ((int) style);
        setStyle ((int) style);
        // Unpausing comes before the container is built, so it can go live from the start. This
        // also undoes the pause that the previous round of the loop ends with.
        setPaused (false);
        OpaqueBackdrop backdrop;
        backdrop.setSize (300, 200);
        DynamicBackgroundContainer container (processor.state, false);
        backdrop.layer.addAndMakeVisible (container);
        container.setBounds (backdrop.getLocalBounds());
        pumpMessages (20);

        auto* live = dynamic_cast<BackgroundStyleBase*> (container.getBackground());
        ASSERT_NE (live, nullptr);
        ASSERT_FALSE (container.isSnapshotActive());
        EXPECT_TRUE (live->hasUnderlay());
        EXPECT_TRUE (container.isOpaque()) << "nothing behind it needs painting";

        // The window shows the style's own see-through frame laid over the backdrop's painting,
        // also after a theme change has given the backdrop another look.
        live->setPhase (0.37f);
        const auto frame = BackgroundStyles::renderFrame ((int) style, 300, 200, 0.37f);
        for (const auto fill : { juce::Colour (0xff1a2a3a), juce::Colour (0xff603010) })
        {
            backdrop.fill = fill;
            // The container paints its own copy of what lies behind it, so a new fill in the
            // backdrop appears after this refresh has taken the copy again.
            container.refreshThemeColours();
            const auto shown = render (backdrop);
            juce::Image expected (juce::Image::ARGB, 300, 200, true);
            {
                juce::Graphics g (expected);
                // Calling paint() directly draws the backdrop without its children, so the
                // container is not part of the expected picture and the reference frame is laid
                // over it once.
                backdrop.paint (g);
                g.drawImageAt (frame, 0, 0);
            }
            // Laying each layer over the backdrop in turn rounds a little differently from laying
            // the finished frame over it.
            EXPECT_LE (worstChannelDifference (shown, expected), 4) << fill.toDisplayString (false);
        }

        // Paused, the snapshot keeps the style's own transparency and the backdrop paints again.
        setPaused (true);
        pumpMessages (20);
        EXPECT_FALSE (live->hasUnderlay());
        EXPECT_FALSE (container.isOpaque());
        EXPECT_EQ (container.getSnapshotImage().getFormat(), juce::Image::ARGB);
    }
}

TEST_F (ContainerFixture, WithoutAnOpaqueParentOrWithRoundedCornersASeeThroughStyleStaysSeeThrough)
{
    setStyle ((int) BackgroundStyle::Aurora);
    setPaused (false);

    auto loose = attach (false); // the fixture's parent is not opaque
    pumpMessages (20);
    ASSERT_FALSE (loose->isSnapshotActive());
    EXPECT_FALSE (dynamic_cast<BackgroundStyleBase*> (loose->getBackground())->hasUnderlay());
    EXPECT_FALSE (loose->isOpaque());

    OpaqueBackdrop backdrop;
    backdrop.setSize (300, 200);
    DynamicBackgroundContainer rounded (processor.state, false);
    backdrop.layer.addAndMakeVisible (rounded);
    rounded.setBounds (backdrop.getLocalBounds());
    // Here the backdrop is opaque, so the rounded corners are the one thing that keeps the style
    // from taking an underlay. Switching them off again below brings the underlay at once, without
    // pumping.
    rounded.setRoundedCorners (true, 15.0f);
    pumpMessages (20);
    EXPECT_FALSE (dynamic_cast<BackgroundStyleBase*> (rounded.getBackground())->hasUnderlay());
    EXPECT_FALSE (rounded.isOpaque());
    rounded.setRoundedCorners (false, 15.0f);
    EXPECT_TRUE (dynamic_cast<BackgroundStyleBase*> (rounded.getBackground())->hasUnderlay());
    EXPECT_TRUE (rounded.isOpaque());
}

TEST_F (ContainerFixture, StaticContainersStayStillWhateverThePauseParameterSays)
{
    setStyle (3);
    auto container = attach (true);
    // The same change makes a container built with staticMode false go live; this one keeps its
    // snapshot and its style runs no timer.
    setPaused (false);
    pumpMessages (20);
    EXPECT_TRUE (container->isSnapshotActive());
    EXPECT_TRUE (container->getSnapshotImage().isValid());
    auto* style = dynamic_cast<BackgroundStyleBase*> (container->getBackground());
    ASSERT_NE (style, nullptr);
    EXPECT_TRUE (style->isStatic());
    EXPECT_FALSE (style->isAnimationTimerRunning());

    // A style change still rebuilds and renders it.
    setStyle (11);
    pumpMessages (20);
    EXPECT_NE (dynamic_cast<AtmosphericBackgroundLabs*> (container->getBackground()), nullptr);
    EXPECT_TRUE (container->getSnapshotImage().isValid());
}

TEST_F (ContainerFixture, RoundedCornersStayTransparentInTheSnapshot)
{
    setStyle (6);
    auto container = attach (true, 240, 160);
    container->setRoundedCorners (true, 15.0f);
    const auto snapshot = toArgb (container->getSnapshotImage());
    // The first and last pixels of a 240 × 160 picture. With a radius of 15 the arc's centre is at
    // (15, 15), and the middle of pixel (0, 0) lies 14.5 × √2 = 20.5 away from it, well outside
    // the curve, so it must be fully transparent and not merely softened.
    EXPECT_EQ (snapshot.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (snapshot.getPixelAt (239, 159).getAlpha(), 0);
    EXPECT_EQ (snapshot.getPixelAt (120, 80).getAlpha(), 255);
    EXPECT_EQ (render (*container).getPixelAt (0, 0).getAlpha(), 0);
}

TEST_F (ContainerFixture, ResizingRendersAgainAndAZeroWidthKeepsThePreviousImage)
{
    auto container = attach (true, 200, 100);
    container->setBounds (0, 0, 320, 180);
    EXPECT_EQ (container->getSnapshotImage().getWidth(), 320);
    // No picture can be made without a width, so the last one, 320 wide, stays and painting still
    // has a valid image.
    container->setBounds (0, 0, 0, 180);
    EXPECT_EQ (container->getSnapshotImage().getWidth(), 320);
    EXPECT_NO_THROW (render (*container));
}

TEST_F (ContainerFixture, AThemeRefreshRendersTheSnapshotWithTheNewPalette)
{
    ScopedSeeds defaultTheme (Theme::ThemeSeeds::defaults());
    setStyle (4);
    auto container = attach (true);
    const auto before = toArgb (container->getSnapshotImage());

    // The second guard nests inside the first and is undone before it, so the seeds are restored
    // in reverse order.
    ScopedSeeds other (otherDarkTheme());
    container->refreshThemeColours();
    const auto after = toArgb (container->getSnapshotImage());
    EXPECT_NE (before.getPixelAt (150, 40), after.getPixelAt (150, 40));
}

TEST_F (ContainerFixture, AStillCrossfeedTakesTheFirstThemeChange)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    setStyle (22);
    auto container = attach (true);
    auto* crossfeed = dynamic_cast<CrossfeedImageBackground*> (container->getBackground());
    ASSERT_NE (crossfeed, nullptr);
    ASSERT_TRUE (container->isSnapshotActive());
    // Plain assignment of a juce::Image shares the pixels, so a real copy keeps the old picture
    // whatever the container does with its snapshot later.
    const auto before = container->getSnapshotImage().createCopy();

    // The theme editor's own repaint comes before the broadcast; the broadcast finds the picture
    // hidden behind its snapshot.
    Theme::ThemeManager::getInstance().setSeeds (otherDarkTheme());
    // No messages have been pumped since setSeeds, so this refresh reaches the container ahead of
    // the broadcast, which is delivered during the wait below.
    container->refreshThemeColours();
    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return crossfeed->hasRemappedLayers(); }, 10000));
    pumpMessages (10);

    EXPECT_EQ (crossfeed->getInstalledRemapAccent(), TemplateConstantsV2::CorePalette::ACCENT_PINK);
    const auto after = container->getSnapshotImage();
    EXPECT_NE (toArgb (after).getPixelAt (150, 100), toArgb (before).getPixelAt (150, 100));
}

TEST_F (ContainerFixture, TheLiveDataStylesReceiveTheirSources)
{
    // The container is given the address of this buffer, so it is declared first and outlives the
    // container.
    SharedVisualization::SharedFFTBuffer ring;
    BackgroundLevelSource levels = [] (BackgroundMeterLevels& out)
    {
        out.inputRmsLeftDb = out.inputRmsRightDb = -6.0f;
        return true;
    };

    setStyle (21);
    auto container = attach (false);
    container->setVisualizationOutput (levels);
    container->setSpectrumSource (&ring);
    // Both sources are set after the style was built, so they must reach the existing style as
    // well as later ones.
    auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (container->getBackground());
    ASSERT_NE (grain, nullptr);
    EXPECT_EQ (grain->getSpectrumSource(), &ring);
    EXPECT_FLOAT_EQ (grain->getGlowScale(), 0.38f);

    // Sources stay with the container and reach the next style built.
    setStyle (18);
    pumpMessages (20);
    auto* hexagons = dynamic_cast<HexagonalGridBackgroundLabs*> (container->getBackground());
    ASSERT_NE (hexagons, nullptr);
    EXPECT_TRUE (hexagons->hasLevelSource());

    setStyle (21);
    pumpMessages (20);
    // The earlier pointer belonged to a style that has since been replaced, so the new one is
    // fetched before it is used. It has the buffer although setSpectrumSource was not called
    // again.
    grain = dynamic_cast<NoiseGrainBackgroundLabs*> (container->getBackground());
    ASSERT_NE (grain, nullptr);
    EXPECT_EQ (grain->getSpectrumSource(), &ring);
}

TEST_F (ContainerFixture, MissingParametersGiveTheFallbackStyleAndAStillPicture)
{
    // First the pause parameter is missing: the style parameter still gives its default, 25. Then
    // the style parameter is missing and the index falls back to 1. Either way the container shows
    // a still picture although it was not built as static.
    for (auto [withPause, withStyle] : { std::pair { false, true }, std::pair { true, false } })
    {
        ProcessorDouble bare { backgroundParameters (withPause, withStyle) };
        DynamicBackgroundContainer container (bare.state, false);
        parent.addAndMakeVisible (container);
        container.setBounds (0, 0, 100, 80);
        EXPECT_TRUE (container.isSnapshotActive());
        EXPECT_EQ (container.getCurrentStyleIndex(), withStyle ? 25 : 1);
        parent.removeChildComponent (&container);
    }
}

TEST_F (ContainerFixture, PostedChangesOutliveTheContainerHarmlessly)
{
    auto container = attach (false);
    container->parameterChanged ("backgroundStyle", 3.0f);
    container->parameterChanged ("bgAnimationPaused", 0.0f);
    // Both changes are posted but not yet handled when the container goes; pumping then delivers
    // them with their target gone. Reaching the next step without a crash is the check.
    container.reset();
    pumpMessages (20);

    // And changes from another thread arrive on the message thread.
    container = attach (true);
    // The thread is joined before messages are pumped, so the change has been posted by then, and
    // it is the pumping on this thread that builds style 12.
    std::thread ([this] { setStyle (12); }).join();
    pumpMessages (20);
    EXPECT_EQ (container->getCurrentStyleIndex(), 12);
}
} // namespace dynamic_background_container_test
