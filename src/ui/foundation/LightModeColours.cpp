/*
 * Derives light-mode colours by shifting the brightness of the seed background and limiting
 * saturation. The constructor splits the seeds into hue, saturation and brightness once; the
 * methods then work from those numbers alone, with atmosphere built on surface and accent.
 */
#include "ui/foundation/LightModeColours.h"

#include "ui/foundation/ThemeEngine.h"

namespace Theme
{
namespace
{
    float clampTo (float x, float lo, float hi)
    {
        // Written as a negated comparison so that NaN also gives the lower bound.
        if (! (x > lo))
            return lo;
        return x > hi ? hi : x;
    }

    juce::uint8 largestChannel (juce::Colour c)
    {
        return juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
    }

    juce::Colour hsb (float h, float s, float v)
    {
        return juce::Colour (h, s, v, (juce::uint8) 0xff);
    }
} // namespace

LightModeColours::LightModeColours (const ThemeSeeds& seeds)
    : hb (seeds.backgroundBase.getHue()),
      sb (seeds.backgroundBase.getSaturation()),
      vb (seeds.backgroundBase.getBrightness()),
      ht (seeds.panelTint.getHue()),
      st (seeds.panelTint.getSaturation()),
      tintIsBlack (largestChannel (seeds.panelTint) == 0)
{
}

juce::Colour LightModeColours::accent (juce::Colour seed, float v) const
{
    // Near-grey seeds have an unstable hue, which the raised saturation below would turn into a
    // vivid, arbitrary colour.
    if (largestChannel (seed) == 0 || seed.getSaturation() < 0.08f)
        return juce::Colour (0xff4b5563u);

    // A seed saturation of 0.6 gives 0.564; 0.3 gives 0.282, which is raised to 0.46.
    return hsb (seed.getHue(), clampTo (0.94f * seed.getSaturation(), 0.46f, 0.92f), v);
}

juce::Colour LightModeColours::surface (float dv, float dt, float k) const
{
    const auto base = hsb (hb, clampTo (0.08f * sb, 0.0f, 0.22f), Detail::clamp01 (vb + dv));
    // Black has no hue of its own, so its wash stays grey instead of taking on a red cast from hue
    // 0.
    const auto washSaturation = tintIsBlack ? 0.0f : clampTo (0.18f * st, 0.0f, 0.2f);
    const auto wash = hsb (ht, washSaturation, Detail::clamp01 (vb + dt));
    return base.interpolatedWith (wash, k).withAlpha ((juce::uint8) 0xff);
}

juce::Colour LightModeColours::shade (float ks, float dv) const
{
    return hsb (hb, clampTo (ks * sb, 0.0f, 0.18f), clampTo (vb + dv, 0.18f, 1.0f));
}

juce::Colour LightModeColours::tone (float dv) const
{
    return hsb (hb, clampTo (0.18f * sb, 0.0f, 1.0f), Detail::clamp01 (vb + dv));
}

juce::Colour LightModeColours::atmosphere (juce::Colour seed, float v, float k) const
{
    const auto base = surface (-0.035f, -0.025f, 0.12f);
    const auto glow = accent (seed, clampTo (v, 0.38f, 0.86f));
    return base.interpolatedWith (glow, k).withAlpha ((juce::uint8) 0xff);
}
} // namespace Theme
