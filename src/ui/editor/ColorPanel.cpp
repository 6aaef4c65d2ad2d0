/*
 * Draws the theme's four seed colours as labelled swatches, with a title, a close icon and a done
 * button, and turns stored JSON into theme seeds. The constructor builds the row list, readSeeds
 * copies colours from the state tree into it, resized gives each row its rectangle and paint draws
 * from that list. Labels and buttons hold copies of their colours and texts, so a theme or locale
 * change has to come through refreshThemeColours or localeChanged. varToSeeds is static and
 * touches no panel.
 */
#include "ui/editor/ColorPanel.h"

#include "processor/PathConstants.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/widgets/WidgetIcons.h"

#include <cmath>

namespace
{
// A missing member gives a void var, which is not a string, so it ends at the fallback just like
// text that fails to parse. Parsing goes into a local, so a failed attempt can't leave its mark on
// the result.
juce::Colour colourMember (const juce::var& object, const char* name, juce::Colour fallback)
{
    const auto value = object.getProperty (name, {});
    juce::Colour parsed;
    if (value.isString() && Theme::Detail::parseCssHex (value.toString(), parsed))
        return parsed;
    return fallback;
}

// Text counts as a number here: "0.5" reads as 0.5 and "abc" as 0, while a bool gives 0 or 1. With
// a range of 0 to 1, a stored 1.7 comes back as 1.
float numberMember (const juce::var& object, const char* name, float low, float high)
{
    const auto value = object.getProperty (name, {});
    double number = 0.0;
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        number = static_cast<double> (value);
    else if (value.isString())
        number = value.toString().getDoubleValue();
    // jlimit would let NaN through, since comparisons with it are false, so non-finite values
    // become 0 first.
    if (! std::isfinite (number))
        number = 0.0;
    return juce::jlimit (low, high, static_cast<float> (number));
}

} // namespace

namespace TC = TemplateConstantsV2;

ColorPanel::ColorPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);

    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);
    subtitleLabel.setFont (juce::Font (12.0f));
    subtitleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (subtitleLabel);

    closeButton.setClickingTogglesState (false);
    closeButton.setIconFromSvg (WidgetIcons::closeCross());
    closeButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton.onClick = [this] { closeRequested(); };
    addAndMakeVisible (closeButton);

    doneButton.onClick = [this] { closeRequested(); };
    addAndMakeVisible (doneButton);

    // The rows must exist before readSeeds, which writes into them, and before setSize, which
    // calls resized and so places them. Their order has to match the colour array in readSeeds.
    rows = { { "colorpanel_background_row", "colorpanel_background_row_description", {}, {} },
             { "colorpanel_panel_tint_row", "colorpanel_panel_tint_row_description", {}, {} },
             { "colorpanel_primary_accent_row", "colorpanel_primary_accent_row_description", {}, {} },
             { "colorpanel_secondary_accent_row", "colorpanel_secondary_accent_row_description", {}, {} } };
    readSeeds();

    setSize (480, 896);
    localeChanged();
    refreshThemeColours();
}

ColorPanel::~ColorPanel() { LocaleManager::getInstance().removeLocaleListener (this); }

void ColorPanel::closeRequested()
{
    if (onCloseRequested)
        onCloseRequested();
}

// Rows and colours are paired by index, so a new row needs its colour at the same place in the
// array; a fifth row alone would read past the end.
void ColorPanel::readSeeds()
{
    const auto seeds = Theme::ThemeManager::readSeedsFromValueTree (valueTreeState.state, Theme::ThemeSeeds::defaults());
    const juce::Colour colours[] = { seeds.backgroundBase, seeds.panelTint, seeds.accentPrimary, seeds.accentSecondary };
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].colour = colours[i];
}

void ColorPanel::paint (juce::Graphics& g)
{
    if (! drawerPresentation)
        g.fillAll (TC::MobileUI::OVERLAY_DIM);

    for (const auto& row : rows)
    {
        // Once the height is used up, resized hands out empty rectangles, so rows that don't fit
        // are not drawn.
        if (row.bounds.isEmpty())
            continue;
        auto area = row.bounds;
        if (! drawerPresentation)
        {
            g.setColour (TC::MobileUI::SUB_CARD_FILL);
            g.fillRoundedRectangle (area.toFloat(), 10.0f);
        }
        area.reduce (10, 4);
        // The swatch is a square cut from the right end: a 44 px row has 36 px left after the
        // reduce, which gives 30 by 30; a compact 30 px row gives 16 by 16.
        const auto swatch = area.removeFromRight (area.getHeight()).reduced (3).toFloat();
        g.setColour (row.colour);
        g.fillRoundedRectangle (swatch, 6.0f);
        g.setColour (TC::Text::PRIMARY.withAlpha (0.5f));
        g.drawRoundedRectangle (swatch, 6.0f, 1.0f);

        g.setColour (TC::Text::PRIMARY);
        g.setFont (juce::Font (13.0f, juce::Font::bold));
        if (compactLayout)
        {
            g.drawText (localeText (row.titleKey), area, juce::Justification::centredLeft, true);
        }
        else
        {
            // removeFromTop also shrinks area, which leaves the lower half for the description.
            g.drawText (localeText (row.titleKey), area.removeFromTop (area.getHeight() / 2), juce::Justification::bottomLeft, true);
            g.setColour (TC::Text::SECONDARY);
            g.setFont (juce::Font (11.0f));
            g.drawText (localeText (row.descriptionKey), area, juce::Justification::topLeft, true);
        }
    }
}

// Each part is cut from the top of what is left, so a changed height moves all that follows: the
// first row starts at 12 + 40 + 22 + 10 = 84 normally and at 8 + 32 + 4 = 44 in the compact
// layout. compactLayout is a plain field, so the bounds follow it only when this runs again.
void ColorPanel::resized()
{
    auto area = getLocalBounds().reduced (14, compactLayout ? 8 : 12);
    auto header = area.removeFromTop (compactLayout ? 32 : 40);
    closeButton.setBounds (header.removeFromRight (32).withSizeKeepingCentre (32, 32));
    titleLabel.setBounds (header);
    subtitleLabel.setVisible (! compactLayout);
    if (! compactLayout)
        subtitleLabel.setBounds (area.removeFromTop (22));
    area.removeFromTop (compactLayout ? 4 : 10);

    for (auto& row : rows)
    {
        row.bounds = area.removeFromTop (rowHeight());
        area.removeFromTop (compactLayout ? 2 : 6);
    }
    doneButton.setBounds (area.removeFromTop (compactLayout ? 30 : 36).removeFromRight (120).withTrimmedTop (4));
}

void ColorPanel::refreshThemeColours()
{
    // Read again before the repaint, because paint takes the swatch colours from the rows and not
    // from the state tree.
    readSeeds();
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    subtitleLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    doneButton.setColour (juce::TextButton::buttonColourId, TC::Button::DARK_FILL);
    doneButton.setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    closeButton.refreshThemeColours();
    repaint();
}

void ColorPanel::localeChanged()
{
    titleLabel.setText (localeText ("colorpanel_title"), juce::dontSendNotification);
    subtitleLabel.setText (localeText ("colorpanel_subtitle"), juce::dontSendNotification);
    doneButton.setButtonText (localeText ("colorpanel_done"));
    closeButton.setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, valueTreeState));
    // paint looks up the row texts itself, so they need only the repaint.
    repaint();
}

juce::File ColorPanel::getThemeFile()
{
    return PathConstants::getStateDirectory().getChildFile ("color_theme.json");
}

bool ColorPanel::varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds)
{
    if (value.getDynamicObject() == nullptr)
        return false;

    // Gaps are filled from the defaults and not from what seeds held before, so the result depends
    // on value alone.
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
