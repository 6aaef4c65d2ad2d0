#include "PaletteRegistry.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/ThemeEngine.h"

#include <gtest/gtest.h>

#include <map>

namespace palette_data_test
{
using namespace mendora::test;
namespace TC = TemplateConstantsV2;

juce::uint32 hexValue (const std::string& text)
{
    return (juce::uint32) std::stoul (text, nullptr, 16);
}

std::string hex (juce::uint32 v)
{
    return juce::String::toHexString ((juce::int64) v).paddedLeft ('0', 8).toStdString();
}

// Compares a table of named values with a fixture, in order, reporting every mismatch.
void expectSameTable (const std::vector<ColourValueEntry>& actual, const char* fixtureName)
{
    const auto fixture = readPaletteFixture (fixtureName);
    ASSERT_FALSE (fixture.empty()) << fixtureName;
    ASSERT_EQ (actual.size(), fixture.size()) << fixtureName;
    for (size_t i = 0; i < fixture.size(); ++i)
    {
        EXPECT_EQ (actual[i].name, fixture[i].first) << fixtureName << " row " << i;
        EXPECT_EQ (hex (actual[i].argb), hex (hexValue (fixture[i].second))) << actual[i].name;
    }
}

TEST (PaletteData, SharedStartUpNumbersMatchEveryListedDefault)
{
    expectSameTable (sharedStartUpNumbers(), "shared_defaults.txt");
    EXPECT_EQ (sharedStartUpNumbers().size(), 429u);
}

// The variables themselves before any theme is applied. Every palette pass makes the browser's
// even rows transparent, so a process in which a theme was already applied skips this check
// (ctest runs each test in its own process, where it always runs).
TEST (PaletteData, SharedVariablesHoldTheirDefaultsBeforeAnyTheme)
{
    if (TC::Browser::ROW_EVEN.getARGB() != 0xff1a0a2au)
        GTEST_SKIP() << "a theme was applied earlier in this process";

    std::vector<ColourValueEntry> current;
    for (const auto& e : sharedColourRegistry())
        current.push_back ({ e.name, e.colour->getARGB() });
    expectSameTable (current, "shared_defaults.txt");
    EXPECT_FALSE (TC::RoundedPanel::MOBILE_BACKING_ENABLED);

    // Defaults taken from fixed and framework colours and from alpha replacements.
    EXPECT_EQ (TC::RoundedPanel::BG_GRADIENT_1.getARGB(), 0x574e198eu);
    EXPECT_EQ (TC::Dropdown::SEPARATOR_DARK.getARGB(), 0x33000000u);
    EXPECT_EQ (TC::RoundedPanel::MOBILE_BACKING_BASE_BORDER.getARGB(), 0x57ffffffu);
    EXPECT_EQ (TC::Onboarding::QuorvaleFlow::PLACEHOLDER_TEXT.getARGB(), 0xccd3d3d3u);
    EXPECT_EQ (TC::DialogOverlay::RADIAL_EDGE.getARGB(), 0x00aa14f0u);
}

// Fixed colours and theme defaults as captured during another unit's static initialisation:
// a fixed colour defined from a shared one must still show the shared start-up value there.
TEST (PaletteData, FixedColoursSeenDuringStaticInitialisationMatchTheTable)
{
    expectSameTable (fixedColoursSeenAtStartUp(), "fixed_colours.txt");
    expectSameTable (themeDefaultsSeenAtStartUp(), "theme_defaults.txt");
}

TEST (PaletteData, FixedColoursAreTheSameInThisUnit)
{
    const auto fixture = readPaletteFixture ("fixed_colours.txt");
    const auto& other = fixedColoursSeenAtStartUp();
    ASSERT_EQ (fixture.size(), other.size());

    // Spot checks through this unit's own copies.
    const std::map<std::string, juce::uint32> here {
        { "Browser::POPUP_BG", TC::Browser::POPUP_BG.getARGB() },
        { "DialogOverlay::COMBO_ARROW", TC::DialogOverlay::COMBO_ARROW.getARGB() },
        { "WindowContainer::CONTROL_LABEL", TC::WindowContainer::CONTROL_LABEL.getARGB() },
        { "RotaryKnob::ARC_TRACK", TC::RotaryKnob::ARC_TRACK.getARGB() },
        { "FrostedGlass::FALLBACK_BG", TC::FrostedGlass::FALLBACK_BG.getARGB() },
        { "Transport::ICON_SVG_SOURCE", TC::Transport::ICON_SVG_SOURCE.getARGB() },
        { "QuorvaleDialog::TOOLTIP_BG", TC::QVDialog::TOOLTIP_BG.getARGB() },
        { "Graph::ZERO_LINE", TC::Graph::ZERO_LINE.getARGB() },
        { "Graph::ZERO_LINE_SECONDARY", TC::Graph::ZERO_LINE_SECONDARY.getARGB() },
        { "AtmosphericB::DARK_OVERLAY", TC::AtmosphericB::DARK_OVERLAY.getARGB() },
    };
    for (const auto& [name, value] : fixture)
        if (auto it = here.find (name); it != here.end())
        {
            EXPECT_EQ (hex (it->second), hex (hexValue (value))) << name;
        }

    for (auto v : { TC::RotaryKnob::LABEL_BACKGROUND, TC::RotaryKnob::VALUE_BACKGROUND, TC::RotaryKnob::VALUE_OUTLINE,
                    TC::Text::COMBOBOX_BACKGROUND, TC::Button::TRANSPARENT_BG })
        EXPECT_EQ (v.getARGB(), 0u);
}

TEST (PaletteData, ContrastPairChoosesByPerceivedBrightness)
{
    const auto choose = [] (juce::Colour fill)
    {
        const auto r = fill.getFloatRed(), g = fill.getFloatGreen(), b = fill.getFloatBlue();
        return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b) < 0.55f
                   ? TemplateConstantsV2Default::Text::PRIMARY
                   : TemplateConstantsV2Default::CorePalette::NEAR_BLACK;
    };
    for (auto fill : { juce::Colours::white, juce::Colours::black, juce::Colour (0xffc315ffu), juce::Colour (0xff8c8c8cu),
                       juce::Colour (0xffa0a0a0u), juce::Colour (0x00ffffffu) })
        EXPECT_EQ (Theme::Detail::contrastTextColour (fill), choose (fill)) << fill.toDisplayString (true);
    EXPECT_EQ (choose (juce::Colours::white), TemplateConstantsV2Default::CorePalette::NEAR_BLACK);
    EXPECT_EQ (choose (juce::Colours::black), TemplateConstantsV2Default::Text::PRIMARY);
    EXPECT_EQ (choose (TemplateConstantsV2Default::CorePalette::ACCENT_PINK), TemplateConstantsV2Default::Text::PRIMARY);
    EXPECT_EQ (TemplateConstantsV2Default::Text::PRIMARY.getARGB(), 0xffffffffu);
    EXPECT_EQ (TemplateConstantsV2Default::CorePalette::NEAR_BLACK.getARGB(), 0xff060010u);
}
} // namespace palette_data_test
