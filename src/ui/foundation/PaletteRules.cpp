/*
 * Runs the palette table from its first row to its last, evaluating one formula per row and
 * writing the result straight into the shared colour the row points at. Because each result lands
 * before the next row is read, moving a row can change the colours built on it. Rows that a pass
 * skips keep whatever value they already hold.
 */
#include "ui/foundation/PaletteRules.h"

#include "ui/foundation/LightModeColours.h"
#include "ui/foundation/ThemeEngine.h"

#include <iterator>

namespace Theme
{
namespace
{
    // A number that matches no named case falls back to the background seed, which is also how
    // bgSeed itself is served.
    juce::Colour paletteSeedColour (const ThemeSeeds& seeds, int which)
    {
        switch (which)
        {
            case tintSeed: return seeds.panelTint;
            case primarySeed: return seeds.accentPrimary;
            case secondarySeed: return seeds.accentSecondary;
            default: return seeds.backgroundBase;
        }
    }

    // Reads just the fields its kind uses and dereferences the pointers unchecked, so formulas
    // should come from the factories, which fill them in.
    juce::Colour evaluatePaletteFormula (const PaletteFormula& f, const PaletteRuleInputs& in, const LightModeColours& light)
    {
        using Kind = PaletteFormula::Kind;
        switch (f.kind)
        {
            case Kind::none:
            case Kind::sameAsDark: break;
            case Kind::copy: return *f.source;
            case Kind::argb: return juce::Colour (f.value);
            case Kind::role: return in.palette.*(f.paletteRole);
            case Kind::derive: return Detail::deriveColour (in.pastelAdjusted, ThemeRecipe { f.seed, juce::Colour (f.value) });
            case Kind::seed: return paletteSeedColour (in.seeds, f.seed);
            // Here the seed field holds a PaletteSunlightAmount, not a palette seed.
            case Kind::sunlight:
                return Detail::applySunlight (*f.source,
                                              f.seed == stackedAmount ? in.seeds.sunlightStackedPastel : in.seeds.sunlightBasePastel,
                                              (juce::uint8) f.alpha);
            case Kind::overlay: return f.source->overlaidWith (*f.overlaid);
            case Kind::legible: return Detail::legibleTextColour (*f.source);
            case Kind::surface: return light.surface (f.x, f.y, f.z);
            case Kind::shade: return light.shade (f.x, f.y);
            case Kind::tone: return light.tone (f.x);
            case Kind::accent: return light.accent (paletteSeedColour (in.seeds, f.seed), f.x);
            case Kind::atmosphere: return light.atmosphere (paletteSeedColour (in.seeds, f.seed), f.x, f.y);
        }
        // applyPaletteTable resolves none and sameAsDark beforehand, so a row whose dark formula
        // is itself sameAsDark would end up here.
        jassertfalse;
        return {};
    }
} // namespace

void applyPaletteTable (PalettePass pass, const PaletteRuleInputs& inputs)
{
    const LightModeColours light (inputs.seeds);
    const auto table = themePaletteTable();

    for (size_t i = 0; i < table.size; ++i)
    {
        const auto& row = table.rows[i];
        const auto* f = pass == PalettePass::dark ? &row.dark : &row.light;

        // This comes before the none test so that a row borrowing an empty dark formula is skipped
        // too.
        if (f->kind == PaletteFormula::Kind::sameAsDark)
            f = &row.dark;
        if (f->kind == PaletteFormula::Kind::none)
            continue;

        // Zero is a real override that makes the colour fully transparent; a negative alpha keeps
        // the computed one.
        const auto colour = evaluatePaletteFormula (*f, inputs, light);
        *row.target = f->alpha >= 0 ? colour.withAlpha ((juce::uint8) f->alpha) : colour;
    }
}
} // namespace Theme
