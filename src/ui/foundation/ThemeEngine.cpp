/*
 * Derives a whole palette from a few seed colours by carrying over how each template colour
 * differs from its anchor, the default colour its seed replaces. buildPalette() first softens the
 * seeds with applyPastelAmount(), then sends most entries through deriveColour(), while text and
 * warning colours are picked from fixed values. The default seeds skip the calculation and give
 * the template colours exactly. The remaining functions are stateless helpers for sunlight shifts
 * and for choosing text that suits a fill.
 */
#include "ui/foundation/ThemeEngine.h"

#include "ui/constants/TemplateConstantsV2Default.h"

#include <cmath>

namespace Theme
{
namespace D = TemplateConstantsV2Default::Argb;

namespace Detail
{
    float clamp01 (float x)
    {
        if (! (x > 0.0f)) // also catches NaN
            return 0.0f;
        return x > 1.0f ? 1.0f : x;
    }

    namespace
    {
        // NaN fails the comparison and comes out as lo, which is why applySunlight() tests for NaN
        // before calling this.
        float clampRange (float x, float lo, float hi)
        {
            if (! (x > lo))
                return lo;
            return x > hi ? hi : x;
        }

        // Moves saturation only down towards the cap and brightness only up towards the floor; a
        // colour already within both keeps its values. Saturation 0.8 with cap 0.42 and weight
        // 0.35 becomes 0.8 - 0.38 * 0.35 = 0.667.
        juce::Colour pastelAdjusted (juce::Colour c, float weight, float saturationCap, float brightnessFloor)
        {
            const auto h = c.getHue();
            const auto s = c.getSaturation();
            const auto v = c.getBrightness();
            const auto newS = s + (std::min (saturationCap, s) - s) * weight;
            const auto newV = v + (std::max (brightnessFloor, v) - v) * weight;
            return juce::Colour (h, newS, newV, c.getAlpha());
        }

        // The source numbers must mean the same here and in seedFor(), because deriveColour()
        // compares the two results; any other number falls back to the background.
        juce::uint32 anchorFor (int source)
        {
            switch (source)
            {
                case 1: return D::MasterTint::BACKGROUND_COLOR_1;
                case 2: return D::CorePalette::ACCENT_PINK;
                case 3: return D::CorePalette::ACCENT_PURPLE;
                default: return D::CorePalette::DARK_BG;
            }
        }

        juce::Colour seedFor (const ThemeSeeds& seeds, int source)
        {
            switch (source)
            {
                case 1: return seeds.panelTint;
                case 2: return seeds.accentPrimary;
                case 3: return seeds.accentSecondary;
                default: return seeds.backgroundBase;
            }
        }
    } // namespace

    ThemeSeeds applyPastelAmount (ThemeSeeds seeds)
    {
        const auto p = clamp01 (seeds.pastelAmount);
        // Light backgrounds are left as they are. A dark one is raised to 0.23 at most, so
        // softening cannot flip the light or dark choice that buildPalette() makes afterwards.
        if (p <= 0.0f || seeds.backgroundBase.getBrightness() > 0.5f)
            return seeds;

        seeds.backgroundBase = pastelAdjusted (seeds.backgroundBase, p, 0.38f, 0.23f);
        seeds.panelTint = pastelAdjusted (seeds.panelTint, clamp01 (0.35f * p), 0.42f, 0.30f);
        seeds.accentPrimary = pastelAdjusted (seeds.accentPrimary, clamp01 (0.15f * p), 0.70f, 0.88f);
        seeds.accentSecondary = pastelAdjusted (seeds.accentSecondary, clamp01 (0.20f * p), 0.64f, 0.68f);
        return seeds;
    }

    bool isDefaultSeedSet (const ThemeSeeds& seeds)
    {
        // The colours must match exactly, alpha included; only the amounts have a tolerance.
        return seeds.backgroundBase.getARGB() == anchorFor (0)
            && seeds.panelTint.getARGB() == anchorFor (1)
            && seeds.accentPrimary.getARGB() == anchorFor (2)
            && seeds.accentSecondary.getARGB() == anchorFor (3)
            && std::abs (seeds.pastelAmount) < 0.0001f
            && std::abs (seeds.sunlightBasePastel) < 0.0001f
            && std::abs (seeds.sunlightStackedPastel) < 0.0001f
            && ! seeds.sunlightPanelBacking;
    }

    juce::Colour deriveColour (const ThemeSeeds& seeds, const ThemeRecipe& recipe)
    {
        const auto& t = recipe.templateColour;
        // The shortcut is needed for exact template colours: the calculation below keeps only 0.4
        // of a hue difference, so even the anchors as seeds would shift some hues.
        if (isDefaultSeedSet (seeds))
            return t;

        const juce::Colour anchor (anchorFor (recipe.source));
        const auto seed = seedFor (seeds, recipe.source);

        const auto hA = anchor.getHue(), sA = anchor.getSaturation(), vA = anchor.getBrightness();
        const auto hT = t.getHue(), sT = t.getSaturation(), vT = t.getBrightness();
        const auto hS = seed.getHue(), sS = seed.getSaturation(), vS = seed.getBrightness();

        float hue, saturation;
        // A nearly grey anchor has no useful hue to compare with, and dividing by its saturation
        // would blow up, so the seed's own hue and saturation are taken.
        if (sA < 0.05f)
        {
            hue = hS;
            saturation = sS;
        }
        else
        {
            // Hue is a circle from 0 to 1, so the difference is wrapped to the shorter way round.
            // Template 0.95 and anchor 0.05 give 0.9, wrapped to -0.1; with a seed hue of 0.02 the
            // result is -0.02, wrapped to 0.98.
            auto d = hT - hA;
            if (d > 0.5f)
                d -= 1.0f;
            if (d < -0.5f)
                d += 1.0f;

            hue = hS + 0.4f * d;
            while (hue < 0.0f)
                hue += 1.0f;
            while (hue >= 1.0f)
                hue -= 1.0f;

            // Saturation keeps the template's ratio to the anchor, whereas brightness below keeps
            // the difference: 0.3 against an anchor of 0.1 puts a seed of 0.5 at 0.7. Alpha comes
            // from the template, not from the seed.
            saturation = clamp01 (sT / sA * sS);
        }

        const auto brightness = clamp01 (vT - vA + vS);
        return juce::Colour::fromHSV (hue, saturation, brightness, (float) t.getAlpha() / 255.0f);
    }

    // Positive v washes the colour out and lightens it, negative v saturates and darkens it, and 0
    // keeps both. With v = 0.5, saturation 0.6 becomes 0.6 * 0.675 = 0.405 and brightness 0.4
    // becomes 0.4 + 0.6 * 0.09 = 0.454. The given alpha replaces the colour's own.
    juce::Colour applySunlight (juce::Colour colour, float v, juce::uint8 alpha)
    {
        const auto t = std::isnan (v) ? 0.0f : clampRange (v, -1.0f, 1.0f);
        const auto h = colour.getHue();
        auto s = colour.getSaturation();
        auto b = colour.getBrightness();

        if (t >= 0.0f)
        {
            s = s * (1.0f - 0.65f * t);
            b = b + (1.0f - b) * 0.18f * t;
        }
        else
        {
            s = s + (1.0f - s) * 0.35f * (-t);
            // t is negative here, so the factor falls to 0.82 at -1.
            b = b * (1.0f + 0.18f * t);
        }

        return juce::Colour (h, clamp01 (s), clamp01 (b), alpha);
    }

    // The weights add up to 1, so white gives 1 and black 0. Pure green gives about 0.83 and pure
    // blue about 0.26, so they fall on opposite sides of the 0.55 limit used below. Alpha is
    // ignored.
    float perceivedBrightness (juce::Colour c)
    {
        const auto r = (float) c.getRed() / 255.0f;
        const auto g = (float) c.getGreen() / 255.0f;
        const auto b = (float) c.getBlue() / 255.0f;
        return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    }

    juce::Colour legibleTextColour (juce::Colour fill)
    {
        return perceivedBrightness (fill) < 0.55f ? juce::Colour (0xffffffffu) : juce::Colour (0xff111827u);
    }

    juce::Colour contrastTextColour (juce::Colour fill)
    {
        return perceivedBrightness (fill) < 0.55f ? juce::Colour (D::Text::PRIMARY) : juce::Colour (D::CorePalette::NEAR_BLACK);
    }

    bool isLightBackground (juce::Colour backgroundBase)
    {
        // This is HSV brightness, the largest channel, not perceivedBrightness(): a grey of 128 is
        // light, one of 127 dark. applyPastelAmount() and buildPalette() repeat the same test, so
        // the limit has to change in all three.
        return backgroundBase.getBrightness() > 0.5f;
    }
} // namespace Detail

namespace ThemeEngine
{
    ThemePalette buildPalette (const ThemeSeeds& seeds)
    {
        const auto s = Detail::applyPastelAmount (seeds);
        const auto derive = [&s] (int source, juce::uint32 templateArgb)
        {
            return Detail::deriveColour (s, ThemeRecipe { source, juce::Colour (templateArgb) });
        };

        ThemePalette p;
        // A template that equals its anchor comes out as the seed itself, apart from rounding and
        // alpha; the other templates of that source keep their offsets from it.
        p.darkBg = derive (0, D::CorePalette::DARK_BG);
        p.darkBgRaised = derive (0, D::CorePalette::DARK_BG_RAISED);
        p.darkPurpleBlack = derive (0, D::CorePalette::DARK_PURPLE_BLACK);
        p.backgroundColor1 = derive (1, D::MasterTint::BACKGROUND_COLOR_1);
        p.darkNavy = derive (1, D::CorePalette::DARK_NAVY);
        p.borderAccent1 = derive (3, D::MasterTint::BORDER_ACCENT_1);
        p.borderGray = derive (0, 0xff666666u);

        const auto light = s.backgroundBase.getBrightness() > 0.5f;
        p.textPrimary = light ? juce::Colour (0xff111827u) : juce::Colour (D::Text::PRIMARY);
        p.textSecondary = light ? juce::Colour (0xff374151u) : juce::Colour (D::Text::SECONDARY);
        p.textHint = light ? juce::Colour (0xff6b7280u) : juce::Colour (D::Text::HINT);

        p.accentPink = derive (2, D::CorePalette::ACCENT_PINK);
        p.accentPinkBright = derive (2, D::CorePalette::ACCENT_PINK_BRIGHT);
        p.accentPurple = derive (3, D::CorePalette::ACCENT_PURPLE);
        p.hoverPurple = derive (3, D::CorePalette::HOVER_PURPLE);
        p.purpleMagenta = derive (2, D::CorePalette::PURPLE_MAGENTA);
        p.success = derive (3, D::Status::SUCCESS);
        p.warningOrange = juce::Colour (D::Status::WARNING_ORANGE);
        p.danger = juce::Colour (D::Status::DANGER);
        p.leftChannel = derive (2, D::CorePalette::LEFT_CHANNEL);
        p.rightChannel = derive (3, D::CorePalette::RIGHT_CHANNEL);
        p.waveformPurple = derive (3, D::CorePalette::WAVEFORM_PURPLE);
        p.waveformPink = derive (2, D::CorePalette::WAVEFORM_PINK);
        return p;
    }
} // namespace ThemeEngine
} // namespace Theme
