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
    // Not a number: the default 0. Infinite: the end of the range it would be clamped to
    // where used, so it keeps its meaning but stays comparable.
    const auto tame = [] (float v, float lo, float hi)
    {
        if (std::isnan (v))
            return 0.0f;
        return std::isinf (v) ? (v > 0 ? hi : lo) : v;
    };
    auto s = *this;
    s.pastelAmount = tame (pastelAmount, 0.0f, 1.0f);
    s.sunlightBasePastel = tame (sunlightBasePastel, -1.0f, 1.0f);
    s.sunlightStackedPastel = tame (sunlightStackedPastel, -1.0f, 1.0f);
    return s;
}
} // namespace Theme
