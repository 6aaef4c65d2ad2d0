/*
 * Holds the current seeds and palette, pushes them into the shared colours and converts seeds to
 * and from state-tree properties. A change enters through setSeeds, which rebuilds the palette,
 * rewrites the shared colours and then notifies listeners. readSeedsFromValueTree merely returns
 * seeds, so a caller restoring a tree has to hand the result to setSeeds for the theme to change.
 * The hex helpers at the end give colours their text form, which drops alpha when writing.
 */
#include "ui/foundation/ThemeManager.h"

#include "ui/foundation/ThemeEngine.h"

#include <cmath>

namespace Theme
{
// These strings are the keys inside stored trees: after a rename, readSeedsFromValueTree would
// find nothing under the new key in an older tree and return the default for that seed.
const juce::Identifier ThemeManager::backgroundBaseProperty { "theme_seed_background_base" };
const juce::Identifier ThemeManager::panelTintProperty { "theme_seed_panel_tint" };
const juce::Identifier ThemeManager::accentPrimaryProperty { "theme_seed_accent_primary" };
const juce::Identifier ThemeManager::accentSecondaryProperty { "theme_seed_accent_secondary" };
const juce::Identifier ThemeManager::pastelAmountProperty { "theme_seed_pastel_amount" };
const juce::Identifier ThemeManager::sunlightBasePastelProperty { "theme_seed_sunlight_base_pastel" };
const juce::Identifier ThemeManager::sunlightStackedPastelProperty { "theme_seed_sunlight_stacked_pastel" };
const juce::Identifier ThemeManager::sunlightPanelBackingProperty { "theme_seed_sunlight_panel_backing" };

ThemeManager& ThemeManager::getInstance()
{
    static ThemeManager instance;
    return instance;
}

// Initialisation follows the member order in the class, seeds before palette, and buildPalette
// reads seeds, so swapping those two declarations would hand it seeds that are not yet
// constructed. No change message goes out here.
ThemeManager::ThemeManager()
    : seeds (ThemeSeeds::defaults()),
      palette (ThemeEngine::buildPalette (seeds))
{
    applyPaletteToTemplateConstantsV2();
}

ThemeManager::~ThemeManager() = default;

void ThemeManager::setSeeds (const ThemeSeeds& requested)
{
    // Done before the comparison because a NaN differs from everything, itself included: close
    // would fail on each call, and repeating the same request would rebuild and notify every time.
    const auto next = requested.withFiniteValues();
    // Compared with the stored seeds, not the last request: 0.50005 after 0.5 is dropped, but a
    // further step to 0.5002 lies 0.0002 from the kept 0.5 and goes through.
    const auto close = [] (float a, float b) { return std::abs (a - b) < 0.0001f; };

    if (next.backgroundBase == seeds.backgroundBase
        && next.panelTint == seeds.panelTint
        && next.accentPrimary == seeds.accentPrimary
        && next.accentSecondary == seeds.accentSecondary
        && close (next.pastelAmount, seeds.pastelAmount)
        && close (next.sunlightBasePastel, seeds.sunlightBasePastel)
        && close (next.sunlightStackedPastel, seeds.sunlightStackedPastel)
        && next.sunlightPanelBacking == seeds.sunlightPanelBacking)
        return;

    // The palette and the shared-colour pass both read the new seeds, so these are stored first;
    // the message comes last, once the colours are finished.
    seeds = next;
    palette = ThemeEngine::buildPalette (seeds);
    applyPaletteToTemplateConstantsV2();
    sendChangeMessage();
}

void ThemeManager::saveToValueTree (juce::ValueTree& tree) const
{
    tree.setProperty (backgroundBaseProperty, Detail::toCssHex (seeds.backgroundBase), nullptr);
    tree.setProperty (panelTintProperty, Detail::toCssHex (seeds.panelTint), nullptr);
    tree.setProperty (accentPrimaryProperty, Detail::toCssHex (seeds.accentPrimary), nullptr);
    tree.setProperty (accentSecondaryProperty, Detail::toCssHex (seeds.accentSecondary), nullptr);
    tree.setProperty (pastelAmountProperty, (double) seeds.pastelAmount, nullptr);
    tree.setProperty (sunlightBasePastelProperty, (double) seeds.sunlightBasePastel, nullptr);
    tree.setProperty (sunlightStackedPastelProperty, (double) seeds.sunlightStackedPastel, nullptr);
    tree.setProperty (sunlightPanelBackingProperty, seeds.sunlightPanelBacking, nullptr);
}

juce::Colour ThemeManager::readColour (const juce::ValueTree& tree, const juce::Identifier& property, juce::Colour defaultColour)
{
    // The default makes a round trip through text, which costs it its alpha: with 0x80112233 an
    // absent property yields 0xff112233, while present but unreadable text yields 0x80112233 as it
    // was.
    const auto text = tree.getProperty (property, Detail::toCssHex (defaultColour)).toString();
    auto result = defaultColour;
    return Detail::parseCssHex (text, result) ? result : defaultColour;
}

ThemeSeeds ThemeManager::readSeedsFromValueTree (const juce::ValueTree& tree, const ThemeSeeds& defaults)
{
    // A tree restored from XML holds numbers and flags as text, so text is read too.
    const auto readNumber = [&tree] (const juce::Identifier& id, float fallback, float lo, float hi)
    {
        const auto& v = tree.getProperty (id);
        double d;
        if (v.isDouble() || v.isInt() || v.isInt64() || v.isBool())
        {
            d = (double) v;
        }
        else if (v.isString())
        {
            const auto text = v.toString().trim();
            // getDoubleValue gives 0 for text without a number, which would pass for a real
            // setting; this filter sends such text, "nan" and "inf" included, to the fallback
            // instead.
            if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE") || ! text.containsAnyOf ("0123456789"))
                return fallback;
            d = text.getDoubleValue();
        }
        else
        {
            return fallback;
        }

        if (! std::isfinite (d))
            return fallback;
        // Limited as a double, before narrowing, so 1e300 becomes the upper limit rather than
        // overflowing float. A stored pastel amount of 1.7 gives 1.
        return (float) juce::jlimit ((double) lo, (double) hi, d);
    };

    ThemeSeeds s = defaults.withFiniteValues();
    s.backgroundBase = readColour (tree, backgroundBaseProperty, defaults.backgroundBase);
    s.panelTint = readColour (tree, panelTintProperty, defaults.panelTint);
    s.accentPrimary = readColour (tree, accentPrimaryProperty, defaults.accentPrimary);
    s.accentSecondary = readColour (tree, accentSecondaryProperty, defaults.accentSecondary);
    s.pastelAmount = readNumber (pastelAmountProperty, juce::jlimit (0.0f, 1.0f, s.pastelAmount), 0.0f, 1.0f);
    s.sunlightBasePastel = readNumber (sunlightBasePastelProperty, juce::jlimit (-1.0f, 1.0f, s.sunlightBasePastel), -1.0f, 1.0f);
    s.sunlightStackedPastel = readNumber (sunlightStackedPastelProperty, juce::jlimit (-1.0f, 1.0f, s.sunlightStackedPastel), -1.0f, 1.0f);

    // An integer 2 counts as true, but text such as "yes", a floating-point value or an absent
    // property leaves the default flag in place.
    const auto& backing = tree.getProperty (sunlightPanelBackingProperty);
    if (backing.isBool() || backing.isInt() || backing.isInt64())
    {
        s.sunlightPanelBacking = (bool) backing;
    }
    else if (backing.isString())
    {
        const auto text = backing.toString().trim();
        if (text == "1" || text.equalsIgnoreCase ("true"))
            s.sunlightPanelBacking = true;
        else if (text == "0" || text.equalsIgnoreCase ("false"))
            s.sunlightPanelBacking = false;
    }
    return s;
}

void ThemeManager::pruneEditorRoots()
{
    editorRoots.erase (std::remove_if (editorRoots.begin(), editorRoots.end(),
                                       [] (const auto& p) { return p == nullptr; }),
                       editorRoots.end());
}

namespace Detail
{
    bool parseCssHex (juce::String text, juce::Colour& result)
    {
        text = text.trim().removeCharacters (" \t\r\n");

        if (text.startsWithChar ('#'))
            text = text.substring (1);
        else if (text.startsWithIgnoreCase ("0x"))
            text = text.substring (2);

        // Eight digits are read with alpha last, even after a 0x prefix: "0xff112233" gives red
        // ff, green 11, blue 22 and alpha 33, not the ARGB order of a juce::Colour literal.
        if (text.length() != 6 && text.length() != 8)
            return false;
        if (! text.containsOnly ("0123456789abcdefABCDEF"))
            return false;

        const auto pair = [&text] (int index) { return (juce::uint8) text.substring (index, index + 2).getHexValue32(); };
        const auto alpha = text.length() == 8 ? pair (6) : (juce::uint8) 0xff;
        result = juce::Colour (pair (0), pair (2), pair (4), alpha);
        return true;
    }

    juce::String toCssHex (juce::Colour colour)
    {
        // Padding keeps each channel at two digits: red 5 becomes "05". Without it the string
        // would be shorter than the six digits parseCssHex demands.
        return "#" + juce::String::toHexString (colour.getRed()).paddedLeft ('0', 2).toUpperCase()
             + juce::String::toHexString (colour.getGreen()).paddedLeft ('0', 2).toUpperCase()
             + juce::String::toHexString (colour.getBlue()).paddedLeft ('0', 2).toUpperCase();
    }
} // namespace Detail
} // namespace Theme
