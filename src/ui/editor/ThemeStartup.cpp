/*
 * Chooses the theme seeds for the process on the first call and afterwards only copies them into
 * the tree it is given. On that first call the tree's stored seeds are set first, and a readable
 * theme file then replaces them, in the manager and in the tree.
 */
#include "ui/editor/ThemeStartup.h"

#include "processor/JsonTextGuard.h"
#include "ui/editor/ColorPanel.h"
#include "ui/foundation/ThemeManager.h"

namespace ThemeStartup
{
namespace
{
    bool treeHasAnySeed (const juce::ValueTree& state)
    {
        using TM = Theme::ThemeManager;
        for (const auto* id : { &TM::backgroundBaseProperty, &TM::panelTintProperty, &TM::accentPrimaryProperty,
                                &TM::accentSecondaryProperty, &TM::pastelAmountProperty, &TM::sunlightBasePastelProperty,
                                &TM::sunlightStackedPastelProperty, &TM::sunlightPanelBackingProperty })
            if (state.hasProperty (*id))
                return true;
        return false;
    }
} // namespace

void establishThemeSeeds (juce::ValueTree& state, const juce::File& themeFile)
{
    auto& manager = Theme::ThemeManager::getInstance();

    if (manager.seedsInitialised)
    {
        manager.saveToValueTree (state);
        return;
    }

    manager.seedsInitialised = true;

    // No return here: the first-run seeds are saved into the tree, so the read below finds them
    // there instead of falling back to defaults.
    if (! treeHasAnySeed (state) && ! themeFile.existsAsFile())
    {
        manager.setSeeds (Theme::ThemeSeeds::firstRun());
        manager.saveToValueTree (state);
    }

    // Values a host hands back may be NaN; the reader turns those into defaults before limiting.
    manager.setSeeds (Theme::ThemeManager::readSeedsFromValueTree (state, Theme::ThemeSeeds::defaults()));

    if (! themeFile.existsAsFile())
        return;

    // Anyone can edit the file; one that is too large or nests too deeply is left unread.
    juce::var root;
    if (JsonTextGuard::parse (themeFile, root) != JsonTextGuard::Outcome::parsed || root.getDynamicObject() == nullptr)
        return;

    auto fromFile = Theme::ThemeSeeds::defaults();
    // Without a usable "current" entry the seeds set from the tree above stay in force and the
    // file changes nothing.
    if (ColorPanel::varToSeeds (root.getProperty ("current", {}), fromFile))
    {
        manager.setSeeds (fromFile.withFiniteValues());
        manager.saveToValueTree (state);
    }
}

void establishThemeSeeds (juce::ValueTree& state)
{
    establishThemeSeeds (state, ColorPanel::getThemeFile());
}
} // namespace ThemeStartup
