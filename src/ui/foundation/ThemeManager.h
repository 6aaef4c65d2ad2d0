#pragma once

#include "ui/foundation/ThemePalette.h"
#include "ui/foundation/ThemeSeeds.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Theme
{
/** The process-wide owner of the current theme: its seeds and the palette derived from them.
    It rewrites the shared palette colours when the seeds change and then tells its change
    listeners (asynchronously, one coalesced message). In the plug-in every instance of a host
    process shares this one manager, hence one theme. Message thread only. */
class ThemeManager : public juce::ChangeBroadcaster
{
public:
    /** The one manager, built on first use; building it applies the default theme. */
    static ThemeManager& getInstance();

    ~ThemeManager() override;

    /** Changes the theme unless the seeds are equal to the current ones (colours as 32-bit
        values, floats within 0.0001, the same flag). Floats that are not numbers are replaced
        by their default 0 first, infinite ones by the end of their range. Persisting is the caller's job. */
    void setSeeds (const ThemeSeeds& newSeeds);

    /** Writes the eight "theme_seed_" properties of the current seeds. */
    void saveToValueTree (juce::ValueTree& tree) const;

    /** Reads one colour property written by saveToValueTree: an absent property gives the
        default with alpha 0xff, unreadable text gives the default unchanged. */
    static juce::Colour readColour (const juce::ValueTree& tree, const juce::Identifier& property, juce::Colour defaultColour);

    /** Reads all eight seed properties, each missing or unreadable one from the given
        defaults; the pastel amount is limited to 0..1 and the sunlight values to -1..1, and
        a value that is not a finite number reads as its default. */
    static ThemeSeeds readSeedsFromValueTree (const juce::ValueTree& tree, const ThemeSeeds& defaults);

    /** Removes the editor roots whose component has been deleted, keeping the rest in order. */
    void pruneEditorRoots();

    /** Rewrites the shared palette colours from the seeds and the palette. */
    void applyPaletteToTemplateConstantsV2();

    /** The light-mode table: run last in a pass whose background seed is light. */
    void applyLightModeOverrides();

    ThemeSeeds seeds;
    ThemePalette palette;
    bool seedsInitialised = false;
    std::vector<juce::Component::SafePointer<juce::Component>> editorRoots;

    /** Property names of the seeds in a state tree. */
    static const juce::Identifier backgroundBaseProperty, panelTintProperty, accentPrimaryProperty,
        accentSecondaryProperty, pastelAmountProperty, sunlightBasePastelProperty,
        sunlightStackedPastelProperty, sunlightPanelBackingProperty;

private:
    ThemeManager();

    JUCE_DECLARE_NON_COPYABLE (ThemeManager)
};

namespace Detail
{
    /** Reads "#RRGGBB", "RRGGBB", "0xRRGGBB" or the same with a trailing alpha pair (RRGGBBAA);
        blanks anywhere are ignored. On failure returns false and leaves the output alone. */
    bool parseCssHex (juce::String text, juce::Colour& result);

    /** "#RRGGBB" in upper case, without the alpha. */
    juce::String toCssHex (juce::Colour colour);
} // namespace Detail
} // namespace Theme
