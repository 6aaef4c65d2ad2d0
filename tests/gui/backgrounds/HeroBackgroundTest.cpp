/*
 * Checks the hero backgrounds from the bottom up: the cache that builds recoloured wave layers on
 * another thread, the style values derived from a theme, the geometry of the canvas, and the
 * component that puts them together. A build request runs a callback when its layer is ready, so
 * the tests pump messages until that happens, and BuildGate holds builds back where the order of
 * events matters. The cache is one instance for the whole process, so build counts are compared as
 * differences, and most cache tests bring an art of their own.
 */
#include "BackgroundTestSupport.h"

#include "ui/backgrounds/HeroBackground.h"
#include "ui/backgrounds/WaveLayerCache.h"
#include "ui/foundation/ThemeEngine.h"

#include <gtest/gtest.h>

#include <thread>

namespace hero_background_test
{
using namespace mendora::test::ui;
using namespace background_test;
using mendora::test::pumpUntil;
namespace Hero = HeroBackground;

/** A small two-hue wave art of its own, so each test starts with an empty cache slot. The cache
    keys slots by the art's address for the life of the process, as it does for the embedded
    arts, so the bytes are kept until the program ends: a freed address reused by a later art
    would find the earlier art's slot. */
struct TestArt
{
    explicit TestArt (bool decodable = true)
    {
        // The list holds pointers to the blocks, so when it grows the blocks themselves stay put
        // and the addresses handed to earlier arts remain valid.
        auto& png = *keptAlive().emplace_back (std::make_unique<juce::MemoryBlock>());
        if (decodable)
        {
            juce::Image image (juce::Image::ARGB, 96, 32, true);
            juce::Graphics g (image);
            g.setColour (juce::Colour (0xff3e1c96));
            g.fillRect (0, 8, 96, 16);
            g.setColour (juce::Colour (0xffec28d6));
            g.fillRect (0, 24, 96, 8);
            // The stream may leave the block larger than what was written and trims it when
            // destroyed. The block's address and size are therefore read below, after this scope
            // has closed.
            juce::MemoryOutputStream out (png, false);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
        else
        {
            // The text's 20 characters without the terminating zero: enough bytes to be read, but
            // no image format.
            png.append ("not a picture at all", 20);
        }
        art.data = png.getData();
        art.dataSize = (juce::int32) png.getSize();
        art.widthFraction = 1.0f;
        art.bottomOverhang = 100.0f;
        art.keepOrientation = art.keepAspect = true;
    }

    static std::vector<std::unique_ptr<juce::MemoryBlock>>& keptAlive()
    {
        static std::vector<std::unique_ptr<juce::MemoryBlock>> blocks;
        return blocks;
    }

    Hero::WaveArt art;
};

// Styles made here from the same art differ in the primary accent alone, so the accent serves as a
// label that tells the tests which request a build was for.
Hero::Style styleFor (const Hero::WaveArt& art, juce::uint32 accent)
{
    auto seeds = otherDarkTheme();
    seeds.accentPrimary = juce::Colour (accent);
    auto style = Hero::Style::fromTheme (seeds, true, 1.15f);
    style.art = art;
    return style;
}

/** Holds every build until released, noting which style each was for and where it ran. */
struct BuildGate
{
    BuildGate()
    {
        // The hook runs on whichever thread does the build, and it captures this gate, so the gate
        // must stay alive until no build can call it any more.
        Hero::WaveLayerCache::getInstance().setBuildHookForTesting ([this] (const Hero::Style& style)
        {
            {
                // The lock ends before the wait below. If it were held while waiting,
                // builtStyles() would block the message thread, and the test could not get as far
                // as releasing the gate.
                const std::lock_guard<std::mutex> scope (mutex);
                built.push_back (style.seeds.accentPrimary);
                onMessageThread.push_back (juce::MessageManager::getInstance()->isThisTheMessageThread());
            }
            // The limit of 5 s keeps a test that fails before releasing the gate from blocking the
            // build thread for good.
            release.wait (5000);
        });
    }
    // The order matters: the signal frees a build that is being held, clearing the hook keeps
    // later builds out of this gate, and the wait lets a build already inside the hook finish
    // before the mutex and the event are destroyed.
    ~BuildGate()
    {
        release.signal();
        Hero::WaveLayerCache::getInstance().setBuildHookForTesting ({});
        Hero::WaveLayerCache::getInstance().waitForRunningBuilds (5000);
    }

    std::vector<juce::Colour> builtStyles()
    {
        const std::lock_guard<std::mutex> scope (mutex);
        return built;
    }

    // A manual-reset event: once signalled it stays so, and later builds pass straight through. An
    // automatic one would let a single build go and hold the next.
    juce::WaitableEvent release { true };
    std::mutex mutex;
    std::vector<juce::Colour> built;
    std::vector<bool> onMessageThread;
};

TEST (WaveLayerCache, RequestsDuringABuildMergeIntoOneMoreBuildWithTheNewestStyle)
{
    TestArt art;
    auto& cache = Hero::WaveLayerCache::getInstance();
    const auto first = styleFor (art.art, 0xffff0000), second = styleFor (art.art, 0xff00ff00), third = styleFor (art.art, 0xff0000ff);
    std::vector<int> completions;

    {
        BuildGate gate;
        const auto buildsBefore = cache.getBuildCount();
        cache.buildThemedWaveAsync (first, [&] { completions.push_back (1); });
        // The first build must really have started before the next two requests arrive; otherwise
        // they could replace it and a single build would serve all three.
        ASSERT_TRUE (pumpUntil ([&] { return gate.builtStyles().size() == 1; }, 5000));
        cache.buildThemedWaveAsync (second, [&] { completions.push_back (2); });
        cache.buildThemedWaveAsync (third, [&] { completions.push_back (3); });
        gate.release.signal();

        ASSERT_TRUE (pumpUntil ([&] { return completions.size() == 3; }, 5000));
        // Three requests, two builds: the first, already running, and one for the third style. The
        // second style is skipped, yet its callback still runs, in the order of the requests.
        EXPECT_EQ (cache.getBuildCount() - buildsBefore, 2);
        EXPECT_EQ (gate.builtStyles(), (std::vector<juce::Colour> { first.seeds.accentPrimary, third.seeds.accentPrimary }));
        EXPECT_EQ (gate.onMessageThread, (std::vector<bool> { false, false }));
    }
    EXPECT_EQ (completions, (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE (cache.getWaveIfReady (third).isValid());
    // A callback tells that the work has settled, not that the requested style was built: request
    // 2 was completed, but the layer that is ready is the one for the third style.
    EXPECT_FALSE (cache.getWaveIfReady (second).isValid());

    // A style already built completes before the call returns, and nothing more is built.
    const auto builds = cache.getBuildCount();
    bool called = false;
    cache.buildThemedWaveAsync (third, [&] { called = true; });
    EXPECT_TRUE (called);
    EXPECT_EQ (cache.getBuildCount(), builds);
}

TEST (WaveLayerCache, AnArtThatCannotBeDecodedIsNotBuiltAgain)
{
    TestArt broken (false);
    auto& cache = Hero::WaveLayerCache::getInstance();
    int completions = 0;
    cache.buildThemedWaveAsync (styleFor (broken.art, 0xffff0000), [&] { ++completions; });
    ASSERT_TRUE (pumpUntil ([&] { return completions == 1; }, 5000));
    EXPECT_TRUE (cache.hasFailed (broken.art));

    const auto builds = cache.getBuildCount();
    // Another accent makes this a different style, so the refusal shows that failure is remembered
    // per art. The callback of a refused request is not run, which is why the count stays at 1.
    cache.buildThemedWaveAsync (styleFor (broken.art, 0xff00ff00), [&] { ++completions; });
    mendora::test::pumpMessages (50);
    EXPECT_EQ (cache.getBuildCount(), builds);
    EXPECT_EQ (completions, 1);
}

TEST (WaveLayerCache, BuiltLayersLeaveTheDecodedArtUntouched)
{
    TestArt art;
    auto& cache = Hero::WaveLayerCache::getInstance();
    const auto decoded = Hero::decodeArt (art.art);
    const auto before = decoded.createCopy();
    auto lifted = styleFor (art.art, 0xffff8800);
    // The full lift makes the layer differ clearly from the art, so writing into the shared
    // decoded picture by mistake would show up in the comparison.
    lifted.shadowLift = 1.0f;
    const auto layer = cache.buildThemedWave (lifted);
    ASSERT_TRUE (layer.isValid());
    EXPECT_NE (layer.getPixelData(), decoded.getPixelData());
    // Steps of 4 down column 10 pass through each part of the art: transparent at 0 and 4, the
    // first colour from 8 to 20 and the second at 24 and 28.
    for (int y = 0; y < 32; y += 4)
        EXPECT_EQ (decoded.getPixelAt (10, y), before.getPixelAt (10, y));
    EXPECT_EQ (layer.getPixelAt (10, 2).getAlpha(), 0); // transparent stays transparent
}

TEST (HeroStyle, DerivedFromTheDefaultALightAndADarkTheme)
{
    const auto defaults = Hero::Style::fromTheme (Theme::ThemeSeeds::defaults(), true, 1.15f);
    EXPECT_EQ (defaults.backgroundColour, juce::Colour (0xff060010));
    EXPECT_EQ (defaults.glowColour, juce::Colour (0xff650175));
    EXPECT_EQ (defaults.markColourStart, juce::Colour (0xff511ce3));
    EXPECT_EQ (defaults.markColourEnd, juce::Colour (0xffd116ea));
    EXPECT_FLOAT_EQ (defaults.shadowLift, 0.0f);
    EXPECT_TRUE (defaults.waveNeedsRetint());
    // The default theme has the art's own colours, so brightness decides: 1.15 needs another
    // layer, 1.0 can use the art as it is.
    EXPECT_FALSE (Hero::Style::fromTheme (Theme::ThemeSeeds::defaults(), true, 1.0f).waveNeedsRetint());

    auto light = Theme::ThemeSeeds::defaults();
    light.backgroundBase = juce::Colour (0xfff2f0f8);
    // The same 1.15 is asked for, but a light background sets the brightness back to 1.0 and lifts
    // the shadows fully.
    const auto lightStyle = Hero::Style::fromTheme (light, true, 1.15f);
    EXPECT_EQ (lightStyle.backgroundColour, juce::Colour (0xfff2f0f8));
    EXPECT_FLOAT_EQ (lightStyle.brightness, 1.0f);
    EXPECT_EQ (lightStyle.glowColour, Theme::Detail::applyPastelAmount (light).accentPrimary);
    EXPECT_FLOAT_EQ (lightStyle.shadowLift, 1.0f);

    // Glow, mark and mirroring do not make another layer; the background does.
    auto other = defaults;
    other.glowColour = juce::Colours::red;
    other.mirrored = false;
    EXPECT_TRUE (defaults.waveLayerEquals (other));
    other.backgroundColour = juce::Colours::blue;
    EXPECT_FALSE (defaults.waveLayerEquals (other));
}

TEST (HeroStyle, CanvasGeometry)
{
    // Art 1 spans the canvas width and ends just below its bottom.
    const auto art1 = Hero::Style {};
    // Positions are in canvas units of 3508 × 2481, whatever the size of the frame; the frame size
    // matters because it can stretch the two axes differently.
    const auto placement1 = Hero::Renderer::wavePlacement (art1, 3510, 477, 1200.0f, 800.0f);
    EXPECT_NEAR (juce::Point<float> (0.0f, 477.0f).transformedBy (placement1).y, 2481.7f, 0.1f);
    EXPECT_NEAR (juce::Point<float> (3510.0f, 0.0f).transformedBy (placement1).x, 3508.8f, 0.5f);

    // Arts 2 to 4 hang bottomOverhang × N below the bottom and read unmirrored from x = left.
    const float overhangs[] = { 350.0f, 380.0f, 420.0f };
    const int sizes[][2] = { { 2688, 721 }, { 2688, 752 }, { 3038, 1248 } };
    for (int i = 0; i < 3; ++i)
    {
        Hero::Style style;
        style.art = Hero::waveArt (i + 2);
        const auto placement = Hero::Renderer::wavePlacement (style, sizes[i][0], sizes[i][1], 1200.0f, 800.0f);
        // The ratio of the horizontal to the vertical scale, here 0.3421 / 0.3225 = 1.061.
        // Multiplying by it undoes the uneven stretch: for art 2 the overhang is 350 × 1.061 =
        // 371.3 units, so its bottom lies at about 2852.3.
        const auto n = (1200.0f / 3508.0f) / (800.0f / 2481.0f);
        EXPECT_NEAR (juce::Point<float> (0.0f, (float) sizes[i][1]).transformedBy (placement).y, 2481.0f + overhangs[i] * n, 0.5f);
        // Mirrored canvas: x' = 3508 - left for the art's first column.
        EXPECT_NEAR (juce::Point<float> (0.0f, 0.0f).transformedBy (placement).x, 3508.0f, 0.01f);
    }

    // The mark's gradient ends and the mark's extent.
    const auto t = Hero::Renderer::markTransform();
    const auto a = juce::Point<float> (27.8022f, 53.1726f).transformedBy (t);
    const auto b = juce::Point<float> (26.8688f, -0.2992f).transformedBy (t);
    EXPECT_NEAR (a.x, 1275.0f, 0.5f);
    EXPECT_NEAR (a.y, 1099.1f, 0.5f);
    EXPECT_NEAR (b.x, 54.2f, 0.5f);
    EXPECT_NEAR (b.y, -231.2f, 0.5f);
    const auto mark = Hero::Renderer::getLogoMarkPath().getBounds();
    EXPECT_NEAR (mark.getWidth(), 54.0f, 1.0f);
    EXPECT_NEAR (mark.getHeight(), 55.0f, 1.0f);
    // With the even-odd rule, areas enclosed twice become holes in the mark; non-zero winding
    // could fill them in.
    EXPECT_FALSE (Hero::Renderer::getLogoMarkPath().isUsingNonZeroWinding());

    // The glow: 13 stops from alpha byte 50 (0.1961) to 0, stretched by radiusX / radiusY.
    juce::Image scratch (juce::Image::ARGB, 100, 100, true);
    RecordingContext context (scratch, scratch.getBounds());
    {
        juce::Graphics g (context);
        Hero::Renderer::fillGlow (g, { 100.0f, 100.0f }, { 40.0f, 60.0f }, 30.0f, 20.0f, Hero::Style {});
    }
    ASSERT_EQ (context.fills.size(), 1u);
    const auto& glow = context.fills[0].fill;
    ASSERT_TRUE (glow.isGradient());
    EXPECT_EQ (glow.gradient->getNumColours(), 13);
    EXPECT_EQ (glow.gradient->getColour (0).getAlpha(), 50);
    EXPECT_EQ (glow.gradient->getColour (12).getAlpha(), 0);
    // The gradient is a circle of radiusY around the centre: from (40, 60), 20 further down is
    // (40, 80). The transform then widens it by 30 / 20 = 1.5 into the ellipse.
    EXPECT_EQ (glow.gradient->point2, juce::Point<float> (40.0f, 80.0f));
    EXPECT_NEAR (glow.transform.mat00, 1.5f, 1e-5f);
    EXPECT_EQ (glow.gradient->getColour (0).withAlpha ((juce::uint8) 255), juce::Colour (0xff650175).withMultipliedBrightness (1.0f));
}

TEST (HeroStyle, TheMarkStaysInTheTopRightCornerOnScreen)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    auto withMark = Hero::Style::fromTheme (Theme::ThemeSeeds::defaults(), true, 1.15f);
    auto withoutMark = withMark;
    withoutMark.markOpacity = 0.0f;
    const int W = 702, H = 496;
    // An empty wave layer is passed to both frames, so the mark's opacity is the one thing that
    // differs between them.
    const auto a = Hero::Renderer::composeFrame (withMark, {}, W, H);
    const auto b = Hero::Renderer::composeFrame (withoutMark, {}, W, H);

    int differing = 0;
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                ++differing;
                // In this frame the mark may reach 1568 × 702 / 3508 = 313.8 pixels in from the
                // right and 1374 × 496 / 2481 = 274.7 down. Rounded up with a pixel to spare,
                // differences must lie at x ≥ 387 and y ≤ 276.
                EXPECT_GE (x, W - (int) std::ceil (1568.0f * W / 3508.0f) - 1);
                EXPECT_LE (y, (int) std::ceil (1374.0f * H / 2481.0f) + 1);
            }
    // Without a minimum, a mark that is not drawn at all would produce no differences and pass the
    // checks above.
    EXPECT_GT (differing, 100);
}

TEST (HeroBackground, TheDefaultThemeShowsItsLayerInTheFirstFrame)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    QuorvaleHeroBackground hero (Hero::waveArt (3));
    // Asked before any paint or pumping: the layer is there as soon as the constructor returns,
    // with no request pending.
    EXPECT_TRUE (hero.getPainter().isLayerReady());
    EXPECT_FALSE (hero.getPainter().isRequestOutstanding());
    hero.setSize (600, 400);

    const auto frame = recordPaint (hero).image;
    // Top left on screen is only the background (× 1.15) under faint glow.
    const auto background = juce::Colour (0xff060010).withMultipliedBrightness (1.15f);
    EXPECT_TRUE (coloursClose (frame.getPixelAt (300, 5), background, 12)) << frame.getPixelAt (300, 5).toString();
    savePng (frame, "hero_default_theme_style_25");
}

TEST (HeroBackground, AThemeChangeRebuildsOnceOffTheMessageThread)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    TestArt art;
    juce::Component parent;
    QuorvaleHeroBackground hero (art.art);
    parent.addAndMakeVisible (hero);
    hero.setSize (300, 200);
    int appearanceChanges = 0;
    hero.onAppearanceChanged = [&] { ++appearanceChanges; };

    auto& cache = Hero::WaveLayerCache::getInstance();
    {
        BuildGate gate;
        // Released in advance, the gate holds nothing back and serves to record which builds ran
        // and on which thread.
        gate.release.signal();
        const auto builds = cache.getBuildCount();
        // The default theme's layer is ready from the start: wait for the new theme's.
        const auto other = otherDarkTheme();
        Theme::ThemeManager::getInstance().setSeeds (other);
        ASSERT_TRUE (pumpUntil ([&]
        {
            const auto& painter = hero.getPainter();
            return painter.getStyle().seeds.accentPrimary == other.accentPrimary && painter.isLayerReady();
        }, 5000));
        for (int i = 0; i < 5; ++i)
            (void) recordPaint (hero); // paints do not ask again once the layer is there
        mendora::test::pumpMessages (30);
        EXPECT_EQ (cache.getBuildCount() - builds, 1);
        EXPECT_EQ (gate.onMessageThread, std::vector<bool> { false });
    }
    // The callback comes once when the theme changes, so that the colours can be redrawn, and once
    // more when the new layer arrives.
    EXPECT_EQ (appearanceChanges, 2); // the theme, then the layer
    EXPECT_TRUE (hero.getPainter().getWaveLayer().isValid());
}

TEST (HeroBackground, APainterGoneBeforeItsLayerArrivesIsLeftAlone)
{
    ScopedSeeds theme (otherDarkTheme());
    TestArt art;
    {
        BuildGate gate;
        {
            juce::Component parent;
            QuorvaleHeroBackground hero (art.art);
            hero.setSize (200, 100);
            (void) recordPaint (hero);
            // The gate is still holding the build, so the request cannot have completed. The hero
            // is destroyed at the end of this scope with its callback still to come.
            EXPECT_TRUE (hero.getPainter().isRequestOutstanding());
        }
        gate.release.signal();
        // The pumping gives the late completion time to be delivered after the painter has gone;
        // reaching the end without a crash is the result.
        mendora::test::pumpMessages (50);
    }
    SUCCEED();
}

TEST (HeroBackground, AnUndecodableArtDrawsTheRestOfThePicture)
{
    ScopedSeeds theme (otherDarkTheme());
    TestArt broken (false);
    QuorvaleHeroBackground hero (broken.art);
    hero.setSize (200, 120);
    // Several rounds of painting and pumping let the failed build be reported and then painted
    // over again. The frame is composed without the wave, so the frame cache is valid although the
    // layer is never ready.
    for (int i = 0; i < 4; ++i)
    {
        (void) recordPaint (hero);
        mendora::test::pumpMessages (30);
    }
    EXPECT_FALSE (hero.getPainter().isLayerReady());
    EXPECT_TRUE (Hero::WaveLayerCache::getInstance().hasFailed (broken.art));
    EXPECT_TRUE (hero.getPainter().getFrameCache().isValid());

    // With no area there is nothing to compose, and painting must still return quietly.
    hero.setSize (0, 0);
    EXPECT_NO_THROW ((void) recordPaint (hero));
}

TEST (HeroBackground, PicturesOfTheFourStylesUnderTwoThemes)
{
    for (auto themeIndex : { 0, 1 })
    {
        ScopedSeeds theme (themeIndex == 0 ? Theme::ThemeSeeds::defaults() : otherDarkTheme());
        for (int style = 23; style <= 26; ++style)
        {
            auto hero = makeStyle (style, 700, 495);
            // Casting to a reference throws if the index gives another kind of background, so a
            // wrong style fails here at once. The painter belongs to the hero, which lives to the
            // end of this round.
            auto& painter = dynamic_cast<QuorvaleHeroBackground&> (*hero).getPainter();
            (void) recordPaint (*hero);
            ASSERT_TRUE (pumpUntil ([&] { return painter.isLayerReady(); }, 10000)) << style;
            // Under the other theme the first paint may come before the layer is built, so the
            // picture that is saved is painted again once the layer is ready.
            const auto frame = recordPaint (*hero, 1.0f);
            savePng (frame.image, "hero_style_" + juce::String (style) + (themeIndex == 0 ? "_default" : "_other"));

            // Through a 2× transform the frame is composed at twice the pixels.
            (void) recordPaint (*hero, 2.0f);
            // The cache follows physical pixels and not the component's size: 700 × 2 = 1400,
            // which keeps the picture sharp on a high-density screen.
            EXPECT_EQ (painter.getFrameCache().getWidth(), 1400);
        }
    }
}
} // namespace hero_background_test
