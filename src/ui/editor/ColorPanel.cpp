#include "ui/editor/ColorPanel.h"

#include "processor/PathConstants.h"
#include "ui/foundation/ThemeManager.h"

#include <cmath>

namespace
{
juce::Colour colourMember (const juce::var& object, const char* name, juce::Colour fallback)
{
    const auto value = object.getProperty (name, {});
    juce::Colour parsed;
    if (value.isString() && Theme::Detail::parseCssHex (value.toString(), parsed))
        return parsed;
    return fallback;
}

float numberMember (const juce::var& object, const char* name, float low, float high)
{
    const auto value = object.getProperty (name, {});
    double number = 0.0;
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        number = static_cast<double> (value);
    else if (value.isString())
        number = value.toString().getDoubleValue();
    if (! std::isfinite (number))
        number = 0.0;
    return juce::jlimit (low, high, static_cast<float> (number));
}
} // namespace

juce::File ColorPanel::getThemeFile()
{
    return PathConstants::getStateDirectory().getChildFile ("color_theme.json");
}

bool ColorPanel::varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds)
{
    if (value.getDynamicObject() == nullptr)
        return false;

    const auto defaults = Theme::ThemeSeeds::defaults();
    seeds.backgroundBase = colourMember (value, "backgroundBase", defaults.backgroundBase);
    seeds.panelTint = colourMember (value, "panelTint", defaults.panelTint);
    seeds.accentPrimary = colourMember (value, "accentPrimary", defaults.accentPrimary);
    seeds.accentSecondary = colourMember (value, "accentSecondary", defaults.accentSecondary);
    seeds.pastelAmount = numberMember (value, "pastelAmount", 0.0f, 1.0f);
    seeds.sunlightBasePastel = numberMember (value, "sunlightBasePastel", -1.0f, 1.0f);
    seeds.sunlightStackedPastel = numberMember (value, "sunlightStackedPastel", -1.0f, 1.0f);
    seeds.sunlightPanelBacking = static_cast<bool> (value.getProperty ("sunlightPanelBacking", false));
    return true;
}
