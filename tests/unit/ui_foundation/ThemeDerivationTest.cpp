/*
 * Checks how the theme engine turns a few seed colours into a full palette. Each derived colour
 * belongs to one of four seeds and is computed from that seed, the seed's anchor and the colour's
 * own template; with the default seeds a shortcut returns the template unchanged. A table of roles
 * drives the comparison of whole palettes against an independent double-precision derivation. The
 * remaining tests probe single steps: the end of the shortcut, pastel blending, black and grey
 * seeds, the sunlight adjustment and the choice of text colour.
 */
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/ThemeEngine.h"
#include "ui_foundation/ColourHex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace theme_derivation_test
{
using namespace Theme;
namespace TD = TemplateConstantsV2Default;

// The derivation written out again in double precision from its description, rebuilt
// through the same HSB constructor; results may differ from the engine by rounding only.
juce::Colour referenceDerive (juce::Colour seed, juce::Colour anchor, juce::Colour templ)
{
    const double hA = anchor.getHue(), sA = anchor.getSaturation(), vA = anchor.getBrightness();
    const double hT = templ.getHue(), sT = templ.getSaturation(), vT = templ.getBrightness();
    const double hS = seed.getHue(), sS = seed.getSaturation(), vS = seed.getBrightness();
    const auto clamp01 = [] (double x) { return std::min (1.0, std::max (0.0, x)); };

    double hue, sat;
    // A nearly grey anchor has no useful hue, and dividing by its tiny saturation would blow the
    // ratio up, so hue and saturation come straight from the seed.
    if (sA < 0.05)
    {
        hue = hS;
        sat = sS;
    }
    else
    {
        // Hue is a circle of length 1, so the difference is brought to the shorter way round:
        // template 0.95 against anchor 0.05 gives 0.9, which becomes -0.1.
        auto d = hT - hA;
        if (d > 0.5) d -= 1.0;
        if (d < -0.5) d += 1.0;
        // Adding 2 keeps the sum positive, since fmod keeps the sign of its first argument. Seed
        // hue 0.1 with d = -0.5 gives 0.1 - 0.2 + 2 = 1.9, hence 0.9.
        hue = std::fmod (hS + 0.4 * d + 2.0, 1.0);
        // Saturation keeps its ratio to the anchor: a template of 0.4 against an anchor of 0.8
        // halves the seed's saturation.
        sat = clamp01 (sT / sA * sS);
    }
    // Brightness keeps its difference from the anchor, not its ratio, and is limited to 0..1.
    // Alpha is taken from the template, so the seed's own alpha has no effect.
    return juce::Colour ((float) hue, (float) sat, (float) clamp01 (vT - vA + vS), templ.getAlpha());
}

// Allows one step per colour channel for float against double rounding. Alpha is copied and not
// computed, so it must match exactly.
void expectClose (juce::Colour actual, juce::Colour expected, const char* what)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 1) << what << " " << mendora::test::argbHex (actual) << " vs " << mendora::test::argbHex (expected);
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 1) << what << " " << mendora::test::argbHex (actual) << " vs " << mendora::test::argbHex (expected);
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 1) << what << " " << mendora::test::argbHex (actual) << " vs " << mendora::test::argbHex (expected);
    EXPECT_EQ (actual.getAlpha(), expected.getAlpha()) << what;
}

// One derived palette colour: where it sits in the palette, which seed drives it and which
// template it starts from.
struct Role
{
    const char* name;
    // A pointer to member lets a single loop read any colour out of any palette as
    // p.*(role.member).
    juce::Colour ThemePalette::*member;
    // Index of the driving seed: 0 background, 1 panel tint, 2 primary accent, 3 secondary accent.
    // The seed and anchor arrays in the first-run test must keep this order.
    int source;
    juce::Colour templ;
};

// The table is built at the first call, from inside a running test, so the template colours are
// copied after static initialisation has finished.
const std::vector<Role>& derivedRoles()
{
    static const std::vector<Role> roles {
        { "darkBg", &ThemePalette::darkBg, 0, TD::CorePalette::DARK_BG },
        { "darkBgRaised", &ThemePalette::darkBgRaised, 0, TD::CorePalette::DARK_BG_RAISED },
        { "darkPurpleBlack", &ThemePalette::darkPurpleBlack, 0, TD::CorePalette::DARK_PURPLE_BLACK },
        { "backgroundColor1", &ThemePalette::backgroundColor1, 1, TD::MasterTint::BACKGROUND_COLOR_1 },
        { "darkNavy", &ThemePalette::darkNavy, 1, TD::CorePalette::DARK_NAVY },
        { "borderAccent1", &ThemePalette::borderAccent1, 3, TD::MasterTint::BORDER_ACCENT_1 },
        { "borderGray", &ThemePalette::borderGray, 0, juce::Colour (0xff666666u) },
        { "accentPink", &ThemePalette::accentPink, 2, TD::CorePalette::ACCENT_PINK },
        { "accentPinkBright", &ThemePalette::accentPinkBright, 2, TD::CorePalette::ACCENT_PINK_BRIGHT },
        { "accentPurple", &ThemePalette::accentPurple, 3, TD::CorePalette::ACCENT_PURPLE },
        { "hoverPurple", &ThemePalette::hoverPurple, 3, TD::CorePalette::HOVER_PURPLE },
        { "purpleMagenta", &ThemePalette::purpleMagenta, 2, TD::CorePalette::PURPLE_MAGENTA },
        { "success", &ThemePalette::success, 3, TD::Status::SUCCESS },
        { "leftChannel", &ThemePalette::leftChannel, 2, TD::CorePalette::LEFT_CHANNEL },
        { "rightChannel", &ThemePalette::rightChannel, 3, TD::CorePalette::RIGHT_CHANNEL },
        { "waveformPurple", &ThemePalette::waveformPurple, 3, TD::CorePalette::WAVEFORM_PURPLE },
        { "waveformPink", &ThemePalette::waveformPink, 2, TD::CorePalette::WAVEFORM_PINK },
    };
    return roles;
}

TEST (ThemeDerivation, DefaultSeedsReproduceEveryTemplateBitForBit)
{
    // Rebuilding a colour from hue, saturation and brightness can shift a channel by rounding.
    // Exact equality therefore relies on the shortcut that hands the template back.
    const auto p = ThemeEngine::buildPalette (ThemeSeeds::defaults());
    for (const auto& role : derivedRoles())
        EXPECT_EQ (mendora::test::argbHex (p.*(role.member)), mendora::test::argbHex (role.templ)) << role.name;

    // The text, warning and danger colours are not in the role table, so they are checked one by
    // one.
    EXPECT_EQ (p.textPrimary, TD::Text::PRIMARY);
    EXPECT_EQ (p.textSecondary, TD::Text::SECONDARY);
    EXPECT_EQ (p.textHint, TD::Text::HINT);
    EXPECT_EQ (p.warningOrange.getARGB(), 0xffff9800u);
    EXPECT_EQ (p.danger.getARGB(), 0xffff0000u);
}

TEST (ThemeDerivation, FirstRunSeedsFollowTheDerivationRule)
{
    const auto seeds = ThemeSeeds::firstRun();
    EXPECT_EQ (seeds.backgroundBase.getARGB(), 0xff060010u);
    EXPECT_EQ (seeds.panelTint.getARGB(), 0xff100c2fu);
    EXPECT_EQ (seeds.accentPrimary.getARGB(), 0xffc315ffu);
    EXPECT_EQ (seeds.accentSecondary.getARGB(), 0xff5337b0u);

    const auto p = ThemeEngine::buildPalette (seeds);
    // Both arrays are indexed by Role::source; an entry moved in one but not in the other would
    // pair a seed with the wrong anchor.
    const juce::Colour seedOf[] = { seeds.backgroundBase, seeds.panelTint, seeds.accentPrimary, seeds.accentSecondary };
    const juce::Colour anchorOf[] = { TD::CorePalette::DARK_BG, TD::MasterTint::BACKGROUND_COLOR_1,
                                      TD::CorePalette::ACCENT_PINK, TD::CorePalette::ACCENT_PURPLE };
    // For darkBg the template is also the anchor, so the brightness offset is 0 and the seed
    // itself, 0xff060010, comes out.
    for (const auto& role : derivedRoles())
        expectClose (p.*(role.member), referenceDerive (seedOf[role.source], anchorOf[role.source], role.templ), role.name);

    // Source 0 has a grey anchor: its colours take the background seed's hue and saturation
    // and keep their brightness offset.
    EXPECT_EQ (p.darkBg.getARGB(), 0xff060010u);
    // The primary accent is its default: colours driven by it stay their templates.
    EXPECT_EQ (p.accentPink.getARGB(), 0xffc315ffu);
    EXPECT_EQ (p.textPrimary, TD::Text::PRIMARY);
}

TEST (ThemeDerivation, ShortcutEndsWithAnySunlightValueOrTheFlag)
{
    auto seeds = ThemeSeeds::defaults();
    seeds.sunlightPanelBacking = true;
    // The template is 0xff0c0213 and the seed is a grey. Once the shortcut is off, the result has
    // saturation 0 and the template's brightness 0x13, hence 0xff131313.
    const auto recipe = ThemeRecipe { 0, TD::CorePalette::DARK_PURPLE_BLACK };
    EXPECT_EQ (Detail::deriveColour (seeds, recipe).getARGB(), 0xff131313u);

    seeds = ThemeSeeds::defaults();
    // Half of 0.0001 still counts as zero, so the template comes back untouched.
    seeds.sunlightBasePastel = 0.00005f;
    EXPECT_EQ (Detail::deriveColour (seeds, recipe).getARGB(), 0xff0c0213u);
    // A size of 0.0001 is enough to end the shortcut, and the sign does not matter.
    seeds.sunlightStackedPastel = -0.0001f;
    EXPECT_EQ (Detail::deriveColour (seeds, recipe).getARGB(), 0xff131313u);

    // Sources 1 to 3 keep 40 % of their hue offset from the anchor.
    const auto hover = Detail::deriveColour (seeds, { 3, TD::CorePalette::HOVER_PURPLE });
    // Seed and anchor are equal here, yet the hue moves only 40 % of the way to the template, so
    // the result cannot be the template itself.
    expectClose (hover, referenceDerive (TD::CorePalette::ACCENT_PURPLE, TD::CorePalette::ACCENT_PURPLE, TD::CorePalette::HOVER_PURPLE), "hover");
    EXPECT_NE (hover.getARGB(), TD::CorePalette::HOVER_PURPLE.getARGB());
}

TEST (ThemeDerivation, PastelAmountIsClampedAndOffOnLightBackgrounds)
{
    auto seeds = ThemeSeeds::firstRun();
    // A negative amount acts as 0 and leaves the seeds as they are.
    seeds.pastelAmount = -0.5f;
    const auto unchanged = Detail::applyPastelAmount (seeds);
    EXPECT_EQ (unchanged.backgroundBase, seeds.backgroundBase);
    EXPECT_EQ (unchanged.accentSecondary, seeds.accentSecondary);

    seeds.pastelAmount = 1.0f;
    const auto full = Detail::applyPastelAmount (seeds);
    seeds.pastelAmount = 1.5f;
    // 1.5 must give exactly the result of 1.0, for all four seeds.
    const auto beyond = Detail::applyPastelAmount (seeds);
    EXPECT_EQ (full.backgroundBase, beyond.backgroundBase);
    EXPECT_EQ (full.panelTint, beyond.panelTint);
    EXPECT_EQ (full.accentPrimary, beyond.accentPrimary);
    EXPECT_EQ (full.accentSecondary, beyond.accentSecondary);
    // At full weight the background takes the brightness floor 0.23 and the saturation cap 0.38.
    EXPECT_NEAR (full.backgroundBase.getBrightness(), 0.23f, 0.5f / 255.0f);
    // The first-run background has brightness 16 / 255 and saturation 1, so both limits apply. The
    // tolerance is wide because at brightness 59 / 255 one channel step already moves the
    // saturation by about 1 / 59 = 0.017.
    EXPECT_NEAR (full.backgroundBase.getSaturation(), 0.38f, 0.02f);
    EXPECT_EQ (full.pastelAmount, 1.0f);

    // The amount is still 1.5, so only the light background can be what switches the blending off.
    seeds.backgroundBase = juce::Colour (0xfffafafau);
    const auto light = Detail::applyPastelAmount (seeds);
    EXPECT_EQ (light.accentPrimary, seeds.accentPrimary);
    EXPECT_EQ (light.panelTint, seeds.panelTint);

    // The same light background also makes the palette swap its three text colours for dark ones.
    const auto p = ThemeEngine::buildPalette (seeds);
    EXPECT_EQ (p.textPrimary.getARGB(), 0xff111827u);
    EXPECT_EQ (p.textSecondary.getARGB(), 0xff374151u);
    EXPECT_EQ (p.textHint.getARGB(), 0xff6b7280u);
}

TEST (ThemeDerivation, BlackSeedGivesAGreyOfTheBrightnessOffset)
{
    auto seeds = ThemeSeeds::defaults();
    // A seed that differs from its default ends the shortcut as well; otherwise the bright
    // template would be returned. Black has saturation 0, so the scaled saturation is 0 too.
    seeds.accentPrimary = juce::Colours::black;
    // ACCENT_PINK_BRIGHT (brightness 1.0) against ACCENT_PINK (brightness 1.0): offset 0.
    EXPECT_EQ (Detail::deriveColour (seeds, { 2, TD::CorePalette::ACCENT_PINK_BRIGHT }).getARGB(), 0xff000000u);
    // LEFT_CHANNEL is also at full brightness; WAVEFORM_PINK at 0xf2 / 255 gives a grey 0x0d... limited at 0.
    const auto pink = Detail::deriveColour (seeds, { 2, TD::CorePalette::WAVEFORM_PINK });
    EXPECT_EQ (pink.getRed(), pink.getGreen());
    EXPECT_EQ (pink.getGreen(), pink.getBlue());
    EXPECT_EQ (pink.getARGB(), 0xff000000u);

    seeds.accentPrimary = juce::Colour (0xff404040u);
    const auto grey = Detail::deriveColour (seeds, { 2, TD::CorePalette::WAVEFORM_PINK });
    EXPECT_EQ (grey.getRed(), grey.getBlue());
    // The brightness offset survives on a grey seed: 64 + 242 - 255 = 51, or 0x33, in every
    // channel.
    EXPECT_NEAR ((int) grey.getRed(), 0x40 + 0xf2 - 0xff, 1);
}

TEST (ThemeDerivation, SunlightAdjustmentAndLegibleText)
{
    const juce::Colour c (0xff4e198eu);
    // The third argument becomes the alpha of the result, and an amount of 0 leaves the other
    // channels alone.
    EXPECT_EQ (Detail::applySunlight (c, 0.0f, 0xad).getARGB(), 0xad4e198eu);

    // At +1 the saturation shrinks to 35 % and the brightness moves 18 % of the way to white:
    // about 0.824 to 0.288 and 0.557 to 0.637.
    const auto pastel = Detail::applySunlight (c, 1.0f, 0xad);
    EXPECT_NEAR (pastel.getSaturation(), c.getSaturation() * 0.35f, 0.01f);
    EXPECT_NEAR (pastel.getBrightness(), c.getBrightness() + (1 - c.getBrightness()) * 0.18f, 0.005f);
    EXPECT_EQ (Detail::applySunlight (c, 7.0f, 0xad), pastel);

    // At -1 the saturation moves 35 % of the way to 1 and the brightness falls to 82 %: about
    // 0.824 to 0.886 and 0.557 to 0.457.
    const auto rich = Detail::applySunlight (c, -1.0f, 0xb8);
    EXPECT_NEAR (rich.getSaturation(), c.getSaturation() + (1 - c.getSaturation()) * 0.35f, 0.01f);
    EXPECT_NEAR (rich.getBrightness(), c.getBrightness() * 0.82f, 0.005f);
    EXPECT_EQ (rich.getAlpha(), 0xb8);
    EXPECT_EQ (Detail::applySunlight (c, -3.0f, 0xb8), rich);
    // A value that is not a number acts as 0, so only the alpha changes.
    EXPECT_EQ (Detail::applySunlight (c, std::nanf (""), 0xad).getARGB(), 0xad4e198eu);

    // Dark backgrounds get white text and light ones a near-black.
    EXPECT_EQ (Detail::legibleTextColour (juce::Colour (0xff060010u)).getARGB(), 0xffffffffu);
    EXPECT_EQ (Detail::legibleTextColour (juce::Colour (0xffe0e0e0u)).getARGB(), 0xff111827u);
    EXPECT_EQ (Detail::legibleTextColour (juce::Colour (0x00ffffffu)).getARGB(), 0xff111827u); // alpha ignored
}
} // namespace theme_derivation_test
