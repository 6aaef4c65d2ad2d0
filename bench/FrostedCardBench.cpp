// The frosted-glass card at the editor's default size (960 x 780): capturing the backdrop
// (snapshot at a quarter scale, Stack Blur radius 5, saturation pass), composing the card
// (at physical scale 1 and 2) and repainting it from its cache; the blur alone for scale.
#include <benchmark/benchmark.h>

#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/StackBlur.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace frosted_card_bench
{
constexpr int editorWidth = 960;
constexpr int editorHeight = 780;

// Something with detail behind the overlay: gradients and a grid of cards.
struct Backdrop : public juce::Component
{
    // The size set here is what getLocalBounds hands to the card in the benchmarks. Being opaque
    // obliges paint to cover every pixel, which its fillAll does.
    Backdrop()
    {
        setOpaque (true);
        setSize (editorWidth, editorHeight);
    }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff060010), 0, 0, juce::Colour (0xff4e198e), (float) getWidth(), (float) getHeight(), false));
        g.fillAll();

        // Steps of 160 by 120 around 140 by 100 cards leave 20 pixel gaps. At 960 x 780 that makes
        // 6 columns (x 20 to 820) and 7 rows (y 20 to 740), the last row cut off by the bottom
        // edge.
        for (int y = 20; y < getHeight(); y += 120)
            for (int x = 20; x < getWidth(); x += 160)
            {
                // The hue runs from 40 / 1800, about 0.02, to 1560 / 1800, about 0.87, so it stays
                // below 1 and does not wrap. The 0.6 alpha lets the gradient show through.
                g.setColour (juce::Colour::fromHSV ((float) (x + y) / 1800.0f, 0.8f, 0.9f, 0.6f));
                g.fillRoundedRectangle ((float) x, (float) y, 140.0f, 100.0f, 12.0f);
            }
    }
};

void BM_FrostedCardCapture (benchmark::State& state)
{
    Backdrop backdrop;
    FrostedGlassCard card;
    card.setBounds (backdrop.getLocalBounds());

    for (auto _ : state)
    {
        card.captureBackgroundForArea (&backdrop, backdrop.getLocalBounds());
        benchmark::DoNotOptimize (card.getBackgroundImage());
    }

    state.SetLabel ("960x780 backdrop, scale 0.25, radius 20");
}
BENCHMARK (BM_FrostedCardCapture)->Unit (benchmark::kMillisecond);

void BM_FrostedCardCompose (benchmark::State& state)
{
    const auto scale = (float) state.range (0);
    Backdrop backdrop;
    FrostedGlassCard card;
    card.setBounds (backdrop.getLocalBounds());
    // Captured once outside the timed loop, so the iterations pay for composing and not for the
    // snapshot and blur.
    card.captureBackgroundForArea (&backdrop, backdrop.getLocalBounds());
    // The target is sized in physical pixels, 1920 x 1560 at scale 2, while the card keeps its
    // logical bounds; the transform on the Graphics bridges the two.
    juce::Image target (juce::Image::ARGB, juce::roundToInt (editorWidth * scale), juce::roundToInt (editorHeight * scale), true);

    for (auto _ : state)
    {
        card.setTint (juce::Colour (0x66000000)); // drops the cache: a full rebuild each time
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        card.paint (g);
    }

    state.SetLabel ("rebuild and draw at physical scale " + std::to_string ((int) scale));
}
BENCHMARK (BM_FrostedCardCompose)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

void BM_FrostedCardCachedRepaint (benchmark::State& state)
{
    Backdrop backdrop;
    FrostedGlassCard card;
    card.setBounds (backdrop.getLocalBounds());
    card.captureBackgroundForArea (&backdrop, backdrop.getLocalBounds());
    juce::Image target (juce::Image::ARGB, editorWidth, editorHeight, true);

    for (auto _ : state)
    {
        juce::Graphics g (target);
        card.paint (g);
    }
}
BENCHMARK (BM_FrostedCardCachedRepaint)->Unit (benchmark::kMillisecond);

void BM_StackBlur (benchmark::State& state)
{
    const auto width = (int) state.range (0);
    const auto height = (int) state.range (1);
    const auto radius = (int) state.range (2);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Random random (7);

    {
        // The inner scope ends the BitmapData's access to the pixels before the blur is timed.
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                data.setPixelColour (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    }

    for (auto _ : state)
        StackBlur::apply (image, radius);

    // Items are pixels, so the rates of the two sizes compare directly although 960 x 780 has 16
    // times the pixels of 240 x 195.
    state.SetItemsProcessed (state.iterations() * width * height);
}
// The first set is the second at quarter scale: 960 / 4, 780 / 4 and radius 20 / 4.
BENCHMARK (BM_StackBlur)->Args ({ 240, 195, 5 })->Args ({ 960, 780, 20 })->Unit (benchmark::kMicrosecond);
} // namespace frosted_card_bench
