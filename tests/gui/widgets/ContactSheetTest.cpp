/*
 * Paints a gallery of widgets in four states into one image, saves it as a PNG and then checks a
 * few pixels of it. Each row is registered with a painter callback, and nothing is drawn until
 * build() calls the painters row by row and state by state. The painters capture the widgets by
 * reference, so these must outlive build(). The pixel checks find their cells by row number, which
 * makes the order of the addRow calls part of the test.
 */
#include "WidgetTestSupport.h"
#include "support/ProcessorDouble.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HelpPanel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"
#include "ui/widgets/SegmentedPillControl.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

namespace contact_sheet_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

// The values double as column numbers: build() casts 0 to 3 to State and cellOrigin multiplies by
// it. A reordered enum moves the columns, and a new state needs a wider sheet and a longer loop.
enum State { Off, On, Hover, Disabled };
constexpr int cellWidth = 240, cellHeight = 56, margin = 8;

/** Every widget in its four states, one row each; cells hold the widget at (margin, margin). */
class ContactSheet
{
public:
    using Painter = std::function<juce::Image (State)>;

    // Stores the painter without calling it. The position of the call sets the row index that
    // cellOrigin expects.
    void addRow (const juce::String& name, Painter painter) { rows.push_back ({ name, std::move (painter) }); }

    juce::Image build()
    {
        // The left 130 px hold the row names, followed by four cells of 240 px, so the sheet is
        // 1090 px wide. Twelve rows of 56 px make it 672 px high.
        juce::Image sheet (juce::Image::ARGB, 130 + 4 * cellWidth, (int) rows.size() * cellHeight, true);
        juce::Graphics g (sheet);
        g.fillAll (TC::CorePalette::DARK_BG);

        for (size_t r = 0; r < rows.size(); ++r)
        {
            const auto y = (int) r * cellHeight;
            g.setColour (TC::Text::SECONDARY);
            g.setFont (12.0f);
            g.drawText (rows[r].name, 4, y, 122, cellHeight, juce::Justification::centredLeft);

            for (int s = 0; s < 4; ++s)
                g.drawImageAt (rows[r].painter ((State) s), cellOrigin ((int) r, (State) s).x, cellOrigin ((int) r, (State) s).y);
        }

        return sheet;
    }

    // Top left corner of the widget inside its cell, with the margin already added. Row 0 in state
    // On gives x = 130 + 240 + 8 = 378 and y = 8.
    static juce::Point<int> cellOrigin (int row, State state) { return { 130 + (int) state * cellWidth + margin, row * cellHeight + margin }; }

private:
    struct Row { juce::String name; Painter painter; };
    std::vector<Row> rows;
};

// Paints a button in one state under a temporary parent. Disabling goes through the parent, so the
// button must react to an ancestor and its own enabled flag stays untouched for the next cell. The
// hover flag is also passed for Disabled, so a hover fill that wrongly appears there would show.
// The toggle state is set here and overrides what the painter chose.
template <typename ButtonType>
juce::Image buttonCell (ButtonType& button, State state)
{
    juce::Component parent;
    parent.addAndMakeVisible (button);
    button.setToggleState (state == On, juce::dontSendNotification);
    parent.setEnabled (state != Disabled);
    auto image = paintState (button, state == Hover || state == Disabled, false);
    parent.removeChildComponent (&button);
    return image;
}

// Variant for widgets that are not painted through paintState. It handles only the disabled state;
// the painter has to apply On beforehand, and the Hover cell is rendered with the same settings as
// Off.
juce::Image componentCell (juce::Component& c, State state)
{
    juce::Component parent;
    parent.addAndMakeVisible (c);
    parent.setEnabled (state != Disabled);
    auto image = render (c);
    parent.removeChildComponent (&c);
    return image;
}

TEST (WidgetContactSheet, EveryWidgetInItsStatesWithPixelChecks)
{
    // Declared before the widgets that refer to it, so it is destroyed after them.
    ProcessorDouble processor;
    ContactSheet sheet;

    HorizontalButton pill ("Pill");
    pill.setSize (140, 30);
    pill.setStateTexts ("OFF", "ON");
    sheet.addRow ("HorizontalButton", [&] (State s) { pill.setToggleState (s == On, juce::dontSendNotification); return buttonCell (pill, s); });

    HorizontalButton tab ("Tab");
    tab.setTabUnderline (true);
    tab.setSize (100, 36);
    sheet.addRow ("tab look", [&] (State s) { return buttonCell (tab, s); });

    HorizontalButton badge ("BETA");
    badge.setSize (80, 22);
    badge.setBadgeStyle (true);
    sheet.addRow ("badge", [&] (State s) { return buttonCell (badge, s); });

    HorizontalButtonWToggle nested ("Spectrum analyser");
    nested.setSize (200, 32);
    nested.setNestedToggleVisible (true);
    // In the On cell both toggles are on: the nested one is set here, the button's own in
    // buttonCell.
    sheet.addRow ("WToggle", [&] (State s) { nested.setNestedToggleOn (s == On); return buttonCell (nested, s); });

    HorizontalButtonWDualToggle dual ("Factory / Neutral reference curve");
    dual.setSize (220, 36);
    dual.setDropdownVisible (true);
    dual.setArrowsVisible (true, true);
    dual.setProductStateButtonsVisible (true);
    // Slot 1 is active while slot 0 is marked as holding a state, so the two indications fall on
    // different slots.
    dual.setActiveSlotIndex (1);
    dual.setSlotHasState (0, true);
    sheet.addRow ("WDualToggle", [&] (State s) { dual.setCopyArmed (s == On); return buttonCell (dual, s); });

    SegmentedPillControl segments;
    segments.setSegments ({ "Curve", "Target", "Delta" });
    segments.setSize (220, 28);
    // On selects the last segment, the other states the first.
    sheet.addRow ("SegmentedPill", [&] (State s) { segments.setSelectedIndex (s == On ? 2 : 0); return componentCell (segments, s); });

    // Each icon style gets its own button, held by pointer because JUCE components cannot be
    // copied.
    std::vector<std::unique_ptr<ToggleIconButtonComponent>> icons;
    for (auto style : { ToggleIconButtonComponent::DesignStyle::GradientDisc, ToggleIconButtonComponent::DesignStyle::ScopeDisc,
                        ToggleIconButtonComponent::DesignStyle::OutlineRing, ToggleIconButtonComponent::DesignStyle::PinkDisc,
                        ToggleIconButtonComponent::DesignStyle::DarkDisc, ToggleIconButtonComponent::DesignStyle::Flat })
    {
        icons.push_back (std::make_unique<ToggleIconButtonComponent>());
        icons.back()->designStyle = style;
        icons.back()->setSize (36, 36);
    }
    // Six icons at a pitch of 38 px take 228 px, which fits the 232 px left in a cell after the
    // margin. The gradient disc comes first, at x = 0, where the tint check at the end looks for
    // it.
    sheet.addRow ("icon toggles", [&] (State s)
    {
        juce::Image row (juce::Image::ARGB, 6 * 38, 36, true);
        juce::Graphics g (row);
        for (size_t i = 0; i < icons.size(); ++i)
            g.drawImageAt (buttonCell (*icons[i], s), (int) i * 38, 0);
        return row;
    });

    ArrowButtonComponent arrow;
    arrow.setSize (30, 30);
    LockButtonComponent lock;
    lock.setSize (30, 30);
    // Two 30 px widgets share the cell, with the lock starting at x = 40.
    sheet.addRow ("arrow, lock", [&] (State s)
    {
        arrow.toggleButton.setToggleState (s == On, juce::dontSendNotification);
        lock.toggleButton.setToggleState (s == On, juce::dontSendNotification);
        juce::Image row (juce::Image::ARGB, 70, 30, true);
        juce::Graphics g (row);
        g.drawImageAt (componentCell (arrow, s), 0, 0);
        g.drawImageAt (componentCell (lock, s), 40, 0);
        return row;
    });

    ToggleButtonContainer container ("Meter");
    container.setSize (150, 34);
    sheet.addRow ("ToggleButtonContainer", [&] (State s)
    {
        container.toggleButton.setToggleState (s == On, juce::dontSendNotification);
        return componentCell (container, s);
    });

    LabelComponent label;
    label.setText ("Integrated");
    label.setSize (150, 20);
    ScrollingNameLabel name;
    name.setText ("A long preset name that scrolls");
    name.setSize (150, 20);
    // The labels are stacked with a gap of 2 px: 20 + 2 + 20 = 42, within the 48 px below the
    // margin.
    sheet.addRow ("labels", [&] (State s)
    {
        juce::Image row (juce::Image::ARGB, 150, 42, true);
        juce::Graphics g (row);
        g.drawImageAt (componentCell (label, s), 0, 0);
        g.drawImageAt (componentCell (name, s), 0, 22);
        return row;
    });

    EventDrivenTooltip tooltip;
    juce::Component tooltipTarget;
    tooltipTarget.setBounds (0, 0, 60, 20);
    // The state is ignored, so the four cells repeat the same steps. The tooltip is shown before
    // it is painted and detached again so that the next cell starts afresh.
    sheet.addRow ("tooltip", [&] (State)
    {
        tooltip.showTooltip ("Output gain in decibels", &tooltipTarget);
        auto image = paintInto (tooltip);
        tooltip.detachFromComponent (nullptr);
        return image;
    });

    HelpPanel help (processor.state, processor);
    help.setSize (224, 40);
    // The same panel is reused across the cells, so the text shown for On has to be cleared again
    // for the states after it.
    sheet.addRow ("HelpPanel", [&] (State s)
    {
        if (s == On)
            help.showTooltipText ("Output gain in dB.");
        else
            help.clearTooltip();
        return componentCell (help, s);
    });

    // The painters run here, while all captured widgets are still alive.
    const auto image = sheet.build();
    const auto file = savePng (image, "widget_contact_sheet");
    EXPECT_TRUE (file.existsAsFile());

    // Active pill: pink gradient over the dark base near its left end (no caption there).
    {
        const auto origin = ContactSheet::cellOrigin (0, On);
        const int x = 15, y = 8;
        // The gradient runs from corner to corner of the 140 x 30 pill and is laid over the dark
        // fill, so the expected colour depends on the sample position. Changing the pill size
        // above means changing the end point here and in the hover check.
        const auto expected = TC::Button::DARK_FILL.overlaidWith (
            gradientAt (TC::Button::PINK_GRADIENT_1, { 0, 0 }, TC::Button::PINK_GRADIENT_2, { 140, 30 }, x, y));
        EXPECT_TRUE (coloursClose (pixelAt (image, origin.x + x, origin.y + y), expected, 6))
            << pixelAt (image, origin.x + x, origin.y + y).toDisplayString (true);

        const auto offOrigin = ContactSheet::cellOrigin (0, Off);
        EXPECT_TRUE (coloursClose (pixelAt (image, offOrigin.x + x, offOrigin.y + y), TC::Button::DARK_FILL, 2));

        const auto hover = ContactSheet::cellOrigin (0, Hover);
        const auto hoverExpected = TC::Button::DARK_FILL.overlaidWith (
            gradientAt (TC::Button::HOVER_FILL_1, { 0, 0 }, TC::Button::HOVER_FILL_2, { 140, 30 }, x, y));
        EXPECT_TRUE (coloursClose (pixelAt (image, hover.x + x, hover.y + y), hoverExpected, 6));

        const auto disabled = ContactSheet::cellOrigin (0, Disabled);
        // A disabled pill is drawn at half opacity, so its colour lies midway between the sheet
        // background and the dark fill. As buttonCell also passes the hover flag, a match here
        // means that the hover fill is left out.
        const auto veiled = TC::CorePalette::DARK_BG.interpolatedWith (TC::Button::DARK_FILL, 0.5f);
        EXPECT_TRUE (coloursClose (pixelAt (image, disabled.x + x, disabled.y + y), veiled, 4));
    }

    // Icon tint: the power glyph's bar (x 11..13, y 2..12 of 24) in the gradient disc's icon area.
    {
        // Row 6 is the icon row, counted from 0. Adding a row above it shifts this index.
        const auto origin = ContactSheet::cellOrigin (6, Off);
        // A 36 px button with 5 px of inset leaves 26 px for a 24 unit glyph, a scale of about
        // 1.083. The sample lands at x = 18 and y near 11.5, well inside the bar, which covers
        // about x 17 to 19 and y 7 to 18.
        const auto scale = (36.0f - 10.0f) / 24.0f;
        const int x = juce::roundToInt (5.0f + 12.0f * scale), y = juce::roundToInt (5.0f + 6.0f * scale);
        const auto pixel = pixelAt (image, origin.x + x, origin.y + y);
        EXPECT_TRUE (coloursClose (pixel, TC::Button::ICON_COLOR, 8)) << pixel.toDisplayString (true);
    }
}
} // namespace contact_sheet_test
