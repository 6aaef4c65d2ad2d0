#pragma once

#include "ui/foundation/ThemePalette.h"
#include "ui/foundation/ThemeSeeds.h"

#include <cstddef>

/*  The palette passes as data: one table with a row per theme-dependent shared colour, giving
    the formula of the dark pass and, where it writes the colour again, the formula of the
    light-mode pass. A pass runs the rows in table order, so a formula that names another
    shared colour reads the value the same pass has already written to it (or, in the
    light-mode pass, the dark value where that pass leaves the colour alone). */

namespace Theme
{
/** Which seed a formula follows (the theme recipe's source numbers). */
enum PaletteSeed : int
{
    bgSeed = 0,
    tintSeed = 1,
    primarySeed = 2,
    secondarySeed = 3
};

/** Which sunlight amount a backing fill follows. */
enum PaletteSunlightAmount : int
{
    baseAmount = 0,
    stackedAmount = 1
};

/** How one colour is computed. */
struct PaletteFormula
{
    enum class Kind : juce::uint8
    {
        none,        // the pass leaves the colour alone
        sameAsDark,  // the light-mode pass runs the dark formula again, over the light colours
        copy,        // the current value of another shared colour
        argb,        // a fixed number
        role,        // a colour of the manager's derived palette
        derive,      // a designed colour carried over onto the (pastel-adjusted) seeds
        seed,        // a raw seed colour
        sunlight,    // a backing fill for bright surroundings
        overlay,     // one shared colour laid over another
        legible,     // the readable text colour on a shared colour
        surface,     // the light-mode formulas of LightModeColours, from the raw seeds
        shade,
        tone,
        accent,
        atmosphere
    };

    Kind kind = Kind::none;
    const juce::Colour* source = nullptr;
    const juce::Colour* overlaid = nullptr;
    juce::Colour ThemePalette::*paletteRole = nullptr;
    juce::uint32 value = 0;
    int seed = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int alpha = -1; // 0..255 replaces the result's alpha byte
};

struct PaletteRule
{
    juce::Colour* target = nullptr;
    PaletteFormula dark, light;
};

/** What the formulas read besides the shared colours. */
struct PaletteRuleInputs
{
    const ThemeSeeds& seeds;
    const ThemeSeeds& pastelAdjusted;
    const ThemePalette& palette;
};

enum class PalettePass
{
    dark,
    lightMode
};

/** Runs the palette table for one pass. */
void applyPaletteTable (PalettePass pass, const PaletteRuleInputs& inputs);

struct PaletteTableView
{
    const PaletteRule* rows;
    size_t size;
};

/** The table, in the order the passes run it. */
PaletteTableView themePaletteTable();

/** Factories of the table's rows and formulas, one per formula kind. */
namespace PaletteRuleFactory
{
    constexpr PaletteFormula sameInLight { PaletteFormula::Kind::sameAsDark };

    constexpr PaletteRule rule (juce::Colour& target, PaletteFormula dark, PaletteFormula light = {})
    {
        PaletteRule r;
        r.target = &target;
        r.dark = dark;
        r.light = light;
        return r;
    }

    constexpr PaletteFormula formula (PaletteFormula::Kind kind, int alpha = -1)
    {
        PaletteFormula f;
        f.kind = kind;
        f.alpha = alpha;
        return f;
    }

    constexpr PaletteFormula copyOf (const juce::Colour& source, int alpha = -1)
    {
        auto f = formula (PaletteFormula::Kind::copy, alpha);
        f.source = &source;
        return f;
    }

    constexpr PaletteFormula argb (juce::uint32 value, int alpha = -1)
    {
        auto f = formula (PaletteFormula::Kind::argb, alpha);
        f.value = value;
        return f;
    }

    constexpr PaletteFormula fromPalette (juce::Colour ThemePalette::*role, int alpha = -1)
    {
        auto f = formula (PaletteFormula::Kind::role, alpha);
        f.paletteRole = role;
        return f;
    }

    constexpr PaletteFormula derived (PaletteSeed seed, juce::uint32 designedValue)
    {
        auto f = formula (PaletteFormula::Kind::derive);
        f.seed = seed;
        f.value = designedValue;
        return f;
    }

    constexpr PaletteFormula seedColour (PaletteSeed seed, int alpha = -1)
    {
        auto f = formula (PaletteFormula::Kind::seed, alpha);
        f.seed = seed;
        return f;
    }

    constexpr PaletteFormula sunlit (const juce::Colour& source, PaletteSunlightAmount amount, int alpha)
    {
        auto f = formula (PaletteFormula::Kind::sunlight, alpha);
        f.source = &source;
        f.seed = amount;
        return f;
    }

    constexpr PaletteFormula overlaid (const juce::Colour& base, const juce::Colour& over)
    {
        auto f = formula (PaletteFormula::Kind::overlay);
        f.source = &base;
        f.overlaid = &over;
        return f;
    }

    constexpr PaletteFormula legibleOn (const juce::Colour& fill)
    {
        auto f = formula (PaletteFormula::Kind::legible);
        f.source = &fill;
        return f;
    }

    /** LightModeColours::surface (dv, dt, k). */
    constexpr PaletteFormula surface (float dv, float dt, float k, int alpha = -1)
    {
        auto f = formula (PaletteFormula::Kind::surface, alpha);
        f.x = dv;
        f.y = dt;
        f.z = k;
        return f;
    }

    /** LightModeColours::shade (ks, dv), tone (dv), accent (seed, v), atmosphere (seed, v, k). */
    constexpr PaletteFormula shade (float ks, float dv)
    {
        auto f = formula (PaletteFormula::Kind::shade);
        f.x = ks;
        f.y = dv;
        return f;
    }

    constexpr PaletteFormula tone (float dv)
    {
        auto f = formula (PaletteFormula::Kind::tone);
        f.x = dv;
        return f;
    }

    constexpr PaletteFormula accent (PaletteSeed seed, float v)
    {
        auto f = formula (PaletteFormula::Kind::accent);
        f.seed = seed;
        f.x = v;
        return f;
    }

    constexpr PaletteFormula atmosphere (PaletteSeed seed, float v, float k)
    {
        auto f = formula (PaletteFormula::Kind::atmosphere);
        f.seed = seed;
        f.x = v;
        f.y = k;
        return f;
    }
} // namespace PaletteRuleFactory
} // namespace Theme
