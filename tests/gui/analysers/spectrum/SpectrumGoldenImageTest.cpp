// The spectrum and spectrogram views paint what they painted before their drawing was made
// cheaper: small renders with fixed data, in three themes and at twice the pixel density,
// against the committed PNGs in tests/data/golden_images. To write them afresh after a
// deliberate change of look:
//   MENDORA_WRITE_GOLDEN_IMAGES=1 ./tests/mendora_gui_tests --gtest_filter='SpectrumGoldenImages*'
#include "support/GoldenImage.h"
#include "support/TestSupport.h"

#include "ui/analysers/spectrum/FFTComponent.h"
#include "ui/analysers/spectrogram/SpectrogramComponent.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

namespace spectrum_golden_image_test
{
using namespace mendora::test;

/** A repeatable stereo signal with a spectrum that has something everywhere: three tones (one
    only on the left, so the side channel differs), a slow sweep and a pinch of noise from a
    fixed generator. */
class SpectrumTestSignal
{
public:
    std::pair<float, float> next()
    {
        const auto n = (double) index++;
        seed = seed * 1664525u + 1013904223u;
        const auto noise = ((float) (seed >> 8) / 16777216.0f - 0.5f) * 0.02f;
        sweepPhase += 2.0 * juce::MathConstants<double>::pi * (300.0 + 2700.0 * (1.0 + std::sin (n / 30000.0))) / 44100.0;
        const auto tone = [n] (double hz) { return (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * n / 44100.0); };
        const auto common = 0.3f * tone (110.0) + 0.05f * tone (7000.0) + 0.2f * (float) std::sin (sweepPhase) + noise;
        return { common + 0.1f * tone (1500.0), common - 0.5f * noise };
    }

private:
    long index = 0;
    double sweepPhase = 0.0;
    juce::uint32 seed = 4242u;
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

juce::Image spectrum (float scale, bool allChannels, int width, int height)
{
    LocaleManager::getInstance().initialize ("en");
    FFTComponent view;
    view.setSize (width, height);
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        view.getChannelButton (c).setToggleState (allChannels || c == SpectrumAnalyser::stereo, juce::dontSendNotification);

    SpectrumTestSignal signal;
    for (int i = 0; i < 20000; ++i)
    {
        const auto [l, r] = signal.next();
        view.pushSample (l, r);
    }
    return renderOnBackdrop (view, scale);
}

/** A view setting as the host's parameter would apply it. */
struct SpectrogramSetting
{
    const char* parameterId;
    float value;
};

juce::Image spectrogram (float scale, int width, int height, std::initializer_list<SpectrogramSetting> settings = {})
{
    LocaleManager::getInstance().initialize ("en");
    SpectrogramComponent view;
    view.setSize (width, height);
    for (const auto& setting : settings)
        view.applyParameterValue (setting.parameterId, setting.value);
    SpectrumTestSignal signal;
    auto& analysis = view.getAnalysis();
    for (int i = 0; i < 200 * analysis.getHopSize(); ++i)
    {
        const auto [l, r] = signal.next();
        analysis.pushSample (l, r);
    }
    return renderOnBackdrop (view, scale);
}

struct ThemeCase
{
    const char* name;
    int factoryIndex;
};

constexpr ThemeCase themes[] = { { "default", 0 }, { "amber", 3 }, { "light", 7 } };

/** A theme for the scope, with the interface typeface the editor installs (so the labels come
    out the same whichever test ran first). */
struct ScopedTheme
{
    explicit ScopedTheme (int factoryIndex)
    {
        UiTypeface::installAsDefault();
        Theme::ThemeManager::getInstance().setSeeds (ColorPanel::factoryTheme (factoryIndex));
    }
    ~ScopedTheme() { Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults()); }
};

struct ViewCase
{
    const char* name;
    std::function<juce::Image (float)> render;
    ui::GoldenTolerance tolerance;
};

// The spectrum's curves are written into the pixels instead of drawn as paths: pixels along
// their edges may come out a few levels apart from the path rendering, none by more than 24.
constexpr ui::GoldenTolerance curveTolerance { 24, 0.3 };

// The spectrogram's slices are written into the pixels as thin lines instead of stroked paths:
// where a slice turns sharply (a crest, a jagged noise floor) the path's mitred corner reached
// a little further, so about one pixel in a hundred differs by more than 16 levels; the mean
// difference stays below a third of a level.
constexpr ui::GoldenTolerance sliceTolerance { 144, 0.3, 0.01 };

const ViewCase views[] = {
    { "spectrum/spectrum", [] (float s) { return spectrum (s, true, 340, 250); }, curveTolerance },
    { "spectrum/spectrum_stereo_only", [] (float s) { return spectrum (s, false, 340, 250); }, curveTolerance },
    { "spectrogram/spectrogram", [] (float s) { return spectrogram (s, 340, 250); }, sliceTolerance },
    // The flat waterfall, a box turned the other way round (its level axis at the back) and a
    // placement without floor, walls or box.
    { "spectrogram/spectrogram_classic", [] (float s) { return spectrogram (s, 340, 250, { { "spectrogram_projection", 0.0f } }); }, sliceTolerance },
    { "spectrogram/spectrogram_turned",
      [] (float s) { return spectrogram (s, 340, 250, { { "spectrogram_yaw", 50.0f }, { "spectrogram_pitch", 35.0f }, { "spectrogram_roll", 6.0f } }); },
      sliceTolerance },
    { "spectrogram/spectrogram_front_anchor", [] (float s) { return spectrogram (s, 340, 250, { { "spectrogram_placement", 3.0f } }); }, sliceTolerance },
};

TEST (SpectrumGoldenImages, EachViewInEachTheme)
{
    for (const auto& theme : themes)
    {
        const ScopedTheme scopedTheme (theme.factoryIndex);
        for (const auto& view : views)
            EXPECT_TRUE (ui::matchesGoldenImage (view.render (1.0f), juce::String (view.name) + "_" + theme.name, view.tolerance));
    }
}

TEST (SpectrumGoldenImages, AtTwiceThePixelDensity)
{
    const ScopedTheme scopedTheme (0);
    for (const auto& view : views)
        EXPECT_TRUE (ui::matchesGoldenImage (view.render (2.0f), juce::String (view.name) + "_2x", view.tolerance));
}
} // namespace spectrum_golden_image_test
