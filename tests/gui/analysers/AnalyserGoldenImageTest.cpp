// The stereo-field views and the waveform view paint what they painted before their drawing
// was made cheaper: small renders with fixed data, in three themes, against the committed PNGs
// in tests/data/golden_images. To write them afresh after a deliberate change of look:
//   MENDORA_WRITE_GOLDEN_IMAGES=1 ./tests/mendora_gui_tests --gtest_filter='AnalyserGoldenImages*'
#include "support/GoldenImage.h"
#include "support/TestSupport.h"

#include "ui/analysers/stereo/PolarLevelComponent.h"
#include "ui/analysers/stereo/PolarSampleComponent.h"
#include "ui/analysers/stereo/VectorscopeComponent.h"
#include "ui/analysers/waveform/WaveformComponent.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace analyser_golden_image_test
{
using namespace mendora::test;

/** A repeatable stereo signal: two sines a little apart in phase and level, a slow swing of
    the balance, and a pinch of noise from a fixed generator, so every part of a plot gets dots. */
class TestSignal
{
public:
    std::pair<float, float> next()
    {
        const auto t = 0.0123f * (float) index++;
        seed = seed * 1664525u + 1013904223u;
        const auto noise = ((float) (seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        const auto swing = 0.5f + 0.5f * std::sin (0.37f * t);
        const auto left = 0.9f * swing * std::sin (t) + noise;
        const auto right = 0.7f * std::sin (t + 1.1f) - 0.6f * noise;
        return { left, right };
    }

private:
    int index = 0;
    juce::uint32 seed = 12345u;
};

juce::Image renderOnBackdrop (juce::Component& view, float scale)
{
    const auto width = juce::roundToInt ((float) view.getWidth() * scale);
    const auto height = juce::roundToInt ((float) view.getHeight() * scale);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff14121cu));
    g.addTransform (juce::AffineTransform::scale (scale));
    view.paint (g);
    return image;
}

juce::Image vectorscope (float scale)
{
    VectorscopeComponent view;
    view.setSize (180, 180);
    view.setActive (true);
    TestSignal signal;
    for (int i = 0; i < 4096; ++i)
    {
        const auto [l, r] = signal.next();
        view.pushSample (l, r);
    }
    view.pushSample (1.0f, 1.0f); // the diamond's tips
    view.pushSample (1.0f, 1.0f);
    view.pushSample (-1.0f, 1.0f);
    view.pushSample (-1.0f, 1.0f);
    return renderOnBackdrop (view, scale);
}

juce::Image polarLevel (float scale)
{
    PolarLevelComponent view;
    view.setSize (240, 150);
    TestSignal signal;
    for (int i = 0; i < 1200; ++i)
    {
        const auto [l, r] = signal.next();
        view.pushSample (l, (i % 3 == 0) ? -r : r);
    }
    // The trails fade with every paint; the third shows faded and fresh parts.
    renderOnBackdrop (view, scale);
    renderOnBackdrop (view, scale);
    return renderOnBackdrop (view, scale);
}

juce::Image polarSample (float scale, bool party, bool threeD)
{
    // The toggles' widths, which the drawing keeps clear of, follow the typeface and the
    // language: the editor's typeface and English, whatever ran before in this process.
    UiTypeface::installAsDefault();
    LocaleManager::getInstance().loadLocale ("en");
    mendora::test::pumpMessages (20);
    PolarSampleComponent view;
    juce::Random sparkDirections (77); // the same sparks every time
    view.setSparkRandomForTest (sparkDirections);
    view.setSize (240, 140);
    view.setVisible (true);
    view.setActive (true);
    if (party)
        view.getPartyButton().setToggleState (true, juce::sendNotificationSync);
    if (threeD)
    {
        view.getThreeDButton().setToggleState (true, juce::sendNotificationSync);
        view.setSmoothedLevelForTest (0.8f);
    }

    TestSignal signal;
    for (int tick = 0; tick < 4; ++tick)
    {
        for (int i = 0; i < 1200; ++i)
        {
            const auto [l, r] = signal.next();
            view.pushSample (1.4f * l, (i % 5 == 0) ? -r : r);
        }
        view.timerCallback();
    }
    return renderOnBackdrop (view, scale);
}

juce::Image waveform (float scale)
{
    LocaleManager::getInstance().initialize ("en");
    WaveformComponent view;
    view.setSampleRate (48000.0);
    view.setSize (360, 220);
    for (juce::Button* button : { (juce::Button*) &view.getOnButton(), (juce::Button*) &view.getInputButton(), (juce::Button*) &view.getOutputButton(), (juce::Button*) &view.getGainReductionButton() })
        button->setToggleState (true, juce::dontSendNotification);

    WaveformSampleRing::Values v;
    const auto points = (int) (6.0 * 48000.0 / WaveformModel::recordsPerPoint);
    for (int p = 0; p < points; ++p)
    {
        const auto level = 0.04f + 0.5f * std::abs (std::sin ((float) p * 0.05f)) + (p % 37 == 0 ? 0.4f : 0.0f);
        v.inputLeft = v.inputRight = level;
        v.outputLeft = v.outputRight = 0.7f * level;
        v.gainA = v.gainB = 1.0f - 0.6f * std::max (0.0f, std::sin ((float) p * 0.031f));
        for (int i = 0; i < WaveformModel::recordsPerPoint; ++i)
            view.getHistory().fold (v, view.getDbFloor());
        if (p % 8 == 0)
            view.updatePeakCallouts();
    }
    view.updatePeakCallouts();
    return renderOnBackdrop (view, scale);
}

struct ThemeCase
{
    const char* name;
    int factoryIndex;
};

constexpr ThemeCase goldenThemes[] = { { "default", 0 }, { "amber", 3 }, { "light", 7 } };

struct ScopedTheme
{
    explicit ScopedTheme (int factoryIndex) { Theme::ThemeManager::getInstance().setSeeds (ColorPanel::factoryTheme (factoryIndex)); }
    ~ScopedTheme() { Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults()); }
};

struct ViewCase
{
    const char* name;
    std::function<juce::Image (float)> render;
};

const ViewCase goldenViews[] = {
    { "stereo/vectorscope", vectorscope },
    { "stereo/polar_level", polarLevel },
    { "stereo/polar_sample", [] (float s) { return polarSample (s, false, false); } },
    { "stereo/polar_sample_party", [] (float s) { return polarSample (s, true, false); } },
    { "stereo/polar_sample_3d", [] (float s) { return polarSample (s, false, true); } },
    { "waveform/waveform", waveform },
};

// Anti-aliased edges may round a little differently, and where shapes of one colour overlap
// within a pixel the coverage may add up a little differently; shapes, colours and places may not.
constexpr ui::GoldenTolerance tolerance { 40, 0.75, 0.005 };

TEST (AnalyserGoldenImages, EachViewInEachTheme)
{
    for (const auto& theme : goldenThemes)
    {
        const ScopedTheme scopedTheme (theme.factoryIndex);
        for (const auto& view : goldenViews)
            EXPECT_TRUE (ui::matchesGoldenImage (view.render (1.0f), juce::String (view.name) + "_" + theme.name, tolerance));
    }
}

TEST (AnalyserGoldenImages, AtTwiceThePixelDensity)
{
    const ScopedTheme scopedTheme (0);
    for (const auto& view : goldenViews)
        EXPECT_TRUE (ui::matchesGoldenImage (view.render (2.0f), juce::String (view.name) + "_2x", tolerance));
}
} // namespace analyser_golden_image_test
