#include "ui/foundation/ThemeSeeds.h"

#include "ui/constants/TemplateConstantsV2Default.h"

#include <cmath>

namespace Theme
{
ThemeSeeds ThemeSeeds::defaults()
{
    namespace D = TemplateConstantsV2Default::Argb;
    ThemeSeeds s;
    s.backgroundBase = juce::Colour (D::CorePalette::DARK_BG);
    s.panelTint = juce::Colour (D::MasterTint::BACKGROUND_COLOR_1);
    s.accentPrimary = juce::Colour (D::CorePalette::ACCENT_PINK);
    s.accentSecondary = juce::Colour (D::CorePalette::ACCENT_PURPLE);
    return s;
}

ThemeSeeds ThemeSeeds::firstRun()
{
    ThemeSeeds s;
    s.backgroundBase = juce::Colour (0xff060010u);
    s.panelTint = juce::Colour (0xff100c2fu);
    s.accentPrimary = juce::Colour (0xffc315ffu);
    s.accentSecondary = juce::Colour (0xff5337b0u);
    return s;
}

ThemeSeeds ThemeSeeds::withFiniteValues() const
{
    const auto finiteOrZero = [] (float v) { return std::isfinite (v) ? v : 0.0f; };
    auto s = *this;
    s.pastelAmount = finiteOrZero (pastelAmount);
    s.sunlightBasePastel = finiteOrZero (sunlightBasePastel);
    s.sunlightStackedPastel = finiteOrZero (sunlightStackedPastel);
    return s;
}
} // namespace Theme
