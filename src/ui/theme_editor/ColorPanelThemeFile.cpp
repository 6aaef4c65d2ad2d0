#include "ui/theme_editor/ColorPanel.h"

#include "processor/JsonTextGuard.h"
#include "processor/PathConstants.h"
#include "services/LockedFileAccess.h"
#include "ui/foundation/ThemeManager.h"

#include <cmath>
#include <optional>

// The theme file: one JSON object with "version", "current" and "userSlots", shared by every
// editor of both deliverables. Writes merge into what the file holds under a lock, so that
// two panels or processes saving at once keep each other's changes.

namespace
{
const char* const themeFileColourKeys[] = { "backgroundBase", "panelTint", "accentPrimary", "accentSecondary" };
juce::Colour Theme::ThemeSeeds::* const themeFileColourFields[] = { &Theme::ThemeSeeds::backgroundBase, &Theme::ThemeSeeds::panelTint,
                                                                    &Theme::ThemeSeeds::accentPrimary, &Theme::ThemeSeeds::accentSecondary };

struct ThemeFileNumberField
{
    const char* key;
    float Theme::ThemeSeeds::*field;
    float low;
};

const ThemeFileNumberField themeFileNumberFields[] = { { "pastelAmount", &Theme::ThemeSeeds::pastelAmount, 0.0f },
                                                       { "sunlightBasePastel", &Theme::ThemeSeeds::sunlightBasePastel, -1.0f },
                                                       { "sunlightStackedPastel", &Theme::ThemeSeeds::sunlightStackedPastel, -1.0f } };

/** The leading decimal number of the value's text (0 when there is none), limited to the range. */
float readThemeFileNumber (const juce::var& value, float low)
{
    auto number = value.toString().getDoubleValue();
    if (! std::isfinite (number))
        number = 0.0;
    return juce::jlimit (low, 1.0f, (float) number);
}

/** The file's root when it is an object or an array; a missing file, a plain value or text
    that is not JSON gives void. A file too large or too deeply nested to parse safely gives
    nothing: it is not a file this program wrote, so it is neither read nor replaced. */
std::optional<juce::var> readThemeFileRoot (const juce::File& file)
{
    if (! file.existsAsFile())
        return juce::var();

    juce::var parsed;
    const auto outcome = JsonTextGuard::parse (file, parsed);
    if (outcome == JsonTextGuard::Outcome::refused)
        return std::nullopt;
    if (outcome != JsonTextGuard::Outcome::parsed)
        return juce::var();

    // An array also counts as an object to var::isObject(): test the two apart.
    if (parsed.isArray() || parsed.getDynamicObject() != nullptr)
        return parsed;
    return juce::var();
}

ColorPanel::UserSlots userSlotsFromArray (const juce::var& slots)
{
    ColorPanel::UserSlots result;
    if (auto* entries = slots.getArray())
    {
        for (int i = 0; i < ColorPanel::numUserSlots && i < entries->size(); ++i)
        {
            auto seeds = Theme::ThemeSeeds::defaults();
            if (ColorPanel::varToSeeds (entries->getReference (i), seeds))
                result[(size_t) i] = seeds;
        }
    }
    return result;
}
} // namespace

juce::File ColorPanel::getThemeFile()
{
    return PathConstants::getStateDirectory().getChildFile ("color_theme.json");
}

juce::var ColorPanel::seedsToVar (const Theme::ThemeSeeds& seeds)
{
    auto* object = new juce::DynamicObject();
    for (size_t i = 0; i < std::size (themeFileColourKeys); ++i)
        object->setProperty (themeFileColourKeys[i], Theme::Detail::toCssHex (seeds.*themeFileColourFields[i]));
    for (const auto& number : themeFileNumberFields)
        object->setProperty (number.key, (double) (seeds.*number.field));
    object->setProperty ("sunlightPanelBacking", seeds.sunlightPanelBacking);
    return juce::var (object);
}

bool ColorPanel::varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds)
{
    auto* object = value.getDynamicObject();
    if (object == nullptr)
        return false;

    auto result = Theme::ThemeSeeds::defaults();
    for (size_t i = 0; i < std::size (themeFileColourKeys); ++i)
        if (object->hasProperty (themeFileColourKeys[i]))
            Theme::Detail::parseCssHex (object->getProperty (themeFileColourKeys[i]).toString(), result.*themeFileColourFields[i]);

    for (const auto& number : themeFileNumberFields)
        if (object->hasProperty (number.key))
            result.*number.field = readThemeFileNumber (object->getProperty (number.key), number.low);

    result.sunlightPanelBacking = (bool) object->getProperty ("sunlightPanelBacking");
    seeds = result;
    return true;
}

ColorPanel::UserSlots ColorPanel::readUserSlots (const juce::File& file)
{
    const auto root = readThemeFileRoot (file);
    if (! root.has_value() || root->getDynamicObject() == nullptr)
        return {};
    return userSlotsFromArray (root->getProperty ("userSlots", {}));
}

std::optional<ColorPanel::UserSlots> ColorPanel::writeThemeFile (const juce::File& file, const ThemeFileChange& change)
{
    const auto folder = file.getParentDirectory();
    if (! LockedFileAccess::makeFolder (folder))
        return {};

    // Without the lock the write could drop another process's change: write nothing then.
    const LockedFileAccess::ScopedLock lock (folder.getChildFile ("." + file.getFileName() + ".lock"));
    if (! lock.isHeld())
        return {};

    const auto fileRoot = readThemeFileRoot (file);
    if (! fileRoot.has_value() || fileRoot->isArray())
        return {}; // not a theme file this program wrote: never overwritten

    auto root = *fileRoot;
    if (root.getDynamicObject() == nullptr)
        root = juce::var (new juce::DynamicObject());

    auto* object = root.getDynamicObject();
    object->setProperty ("version", 2);

    if (change.replaceCurrent || ! object->hasProperty ("current"))
        object->setProperty ("current", seedsToVar (change.current));

    juce::Array<juce::var> slots;
    const auto stored = object->getProperty ("userSlots");
    for (int i = 0; i < numUserSlots; ++i)
    {
        if (auto* entries = stored.getArray())
            slots.add (i < entries->size() ? entries->getReference (i) : juce::var());
        else if (const auto& own = change.slotsWhenFileHasNone[(size_t) i])
            slots.add (seedsToVar (*own));
        else
            slots.add (juce::var());
    }

    if (juce::isPositiveAndBelow (change.slot, numUserSlots))
        slots.set (change.slot, change.slotSeeds.has_value() ? seedsToVar (*change.slotSeeds) : juce::var());

    object->setProperty ("userSlots", slots);

    // A failed write leaves the old file whole; the merged slots stand in memory either way.
    (void) LockedFileAccess::writeAtomically (file, juce::JSON::toString (root, true, 15));
    return userSlotsFromArray (object->getProperty ("userSlots"));
}

void ColorPanel::saveToFile()
{
    ThemeFileChange change;
    change.current = workingSeeds;
    change.slotsWhenFileHasNone = userSlots;

    if (const auto merged = writeThemeFile (getThemeFile(), change))
    {
        userSlots = *merged;
        updateUserSlotButtonText();
    }
}
