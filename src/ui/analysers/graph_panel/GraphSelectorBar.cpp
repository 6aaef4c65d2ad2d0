/*
 * Lays out, titles and paints a bar of buttons that it doesn't own. The static row functions
 * settle how many rows a button count and width need, and both heightFor and resized use them, so
 * a bar given the height from heightFor has exactly the room its layout fills. A click or
 * setCollapsed changes the collapsed flag, and resized then picks the visible buttons and passes
 * them row by row to placeRow, which sets their bounds and then lets applyAdaptiveText choose a
 * title for the new width. The bar doesn't change its own height on a fold; its owner can do that
 * from onCollapsedChanged.
 */
#include "ui/analysers/graph_panel/GraphSelectorBar.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <cmath>

namespace
{
// A bar keeps 12 px free vertically, of which top is the upper 6. Two rows fill 30 + 8 + 30 = 68
// px, and with the 12 this gives the 80 that heightFor returns.
constexpr int rowHeight = 30, rowGap = 8, edge = 8, top = 6;

juce::Colour withAlphaScaled (juce::Colour c, float factor)
{
    // The cast picks the 0 to 255 overload of withAlpha, as the float one expects 0 to 1. An alpha
    // of 255 scaled by 0.48 gives 122, and a factor above 1 stops at 255.
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * factor)));
}
} // namespace

const char* GraphSelectorBar::expandIconSvg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"#FFFFFF\" "
           "d=\"M16.59 8.59L12 13.17 7.41 8.59 6 10l6 6 6-6z\"/></svg>";
}

const char* GraphSelectorBar::collapseIconSvg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"#FFFFFF\" "
           "d=\"M12 8l-6 6 1.41 1.41L12 10.83l4.59 4.58L18 14z\"/></svg>";
}

GraphSelectorBar::GraphSelectorBar()
{
    setTransparentFill (true);
    setBorderThickness (0.0f);

    title.setFont (juce::Font (12.5f, juce::Font::bold));
    title.setJustificationType (juce::Justification::centredLeft);
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    title.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    title.setInterceptsMouseClicks (false, false);
    addChildComponent (title);

    collapseButton = std::make_unique<ToggleIconButtonComponent>();
    collapseButton->designStyle = ToggleIconButtonComponent::DesignStyle::Flat;
    // The collapsed field is the state, so the button must not keep a toggle state of its own
    // beside it.
    collapseButton->setClickingTogglesState (false);
    collapseButton->onClick = [safe = juce::Component::SafePointer<GraphSelectorBar> (this)]
    {
        if (auto* bar = safe.getComponent())
        {
            bar->collapsed = ! bar->collapsed;
            bar->updateCollapseIcon();
            bar->resized();
            bar->repaint();
            // Called last, when the flag, icon and layout already agree, so the receiver can read
            // the bar or resize it.
            if (bar->onCollapsedChanged)
                bar->onCollapsedChanged (bar->collapsed);
        }
    };
    // Added hidden, since resized shows it once the buttons need a second row.
    addChildComponent (*collapseButton);
    updateCollapseIcon();

    LocaleManager::getInstance().addLocaleListener (this);
    refreshLocalizedText();
}

GraphSelectorBar::~GraphSelectorBar()
{
    // Unregistered first, so that no locale change reaches a bar whose parts are going.
    LocaleManager::getInstance().removeLocaleListener (this);
    collapseButton->onClick = nullptr;
    collapseButton.reset();
}

void GraphSelectorBar::setCollapsed (bool shouldBeCollapsed)
{
    // An unchanged state costs no layout, so the owner may pass its state on repeatedly.
    if (collapsed == shouldBeCollapsed)
        return;
    collapsed = shouldBeCollapsed;
    updateCollapseIcon();
    resized();
    repaint();
}

void GraphSelectorBar::updateCollapseIcon()
{
    collapseButton->setIconFromSvg (collapsed ? expandIconSvg() : collapseIconSvg());
}

//==============================================================================
int GraphSelectorBar::buttonsPerRow (int buttonCount, int available) noexcept
{
    // A count of zero is treated as one here and in rowsFor, so the limits stay in order and the
    // division in rowsFor has a divisor of at least 1.
    const int n = juce::jmax (buttonCount, 1);
    // The 62 is a 54 px button with its 8 px gap. A width of 115 holds one button and 116 holds
    // two; below 54 the answer is still one.
    const int fit = 1 + (available >= 54 ? (available - 54) / 62 : 0);
    return juce::jlimit (1, n, fit);
}

int GraphSelectorBar::rowsFor (int buttonCount, int available) noexcept
{
    const int n = juce::jmax (buttonCount, 1);
    const int per = buttonsPerRow (n, available);
    // Division rounded up: 8 buttons at 3 per row give (8 + 2) / 3 = 3 rows.
    return (n + per - 1) / per;
}

bool GraphSelectorBar::isMultiRow (int buttonCount, int barWidth) noexcept
{
    // Measured at the full usable width, without the collapse button, because that button appears
    // as a result of this answer.
    return buttonCount > 0 && rowsFor (buttonCount, usableWidth (barWidth)) >= 2;
}

int GraphSelectorBar::expandedRows (int buttonCount, int barWidth) noexcept
{
    if (! isMultiRow (buttonCount, barWidth))
        return 1;
    // Taking the 32 px can add a row. With 8 buttons in a bar 256 wide, 240 px hold 4 per row and
    // so 2 rows, but the remaining 208 px hold 3 per row and so 3 rows.
    return rowsFor (buttonCount, usableWidth (barWidth) - 32);
}

int GraphSelectorBar::heightFor (int buttonCount, int barWidth, bool isCollapsed) noexcept
{
    if (buttonCount <= 0)
        return 42;
    // Folding lowers the bar just when there is more than one row to fold; a single-row bar keeps
    // its height in both states.
    const int rows = isCollapsed && isMultiRow (buttonCount, barWidth) ? 1 : expandedRows (buttonCount, barWidth);
    return rowHeight * rows + rowGap * juce::jmax (rows, 1) + 4;
}

//==============================================================================
void GraphSelectorBar::resized()
{
    const int w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;

    const int n = (int) buttons.size();
    // The height between the 6 px margins, or 0 for a bar lower than 12 px.
    const int inner = juce::jmax (h, 12) - 12;
    const int available = usableWidth (w);
    int rowWidth = available;
    const bool multiRow = isMultiRow (n, w);

    if (multiRow)
    {
        const int s = juce::jmin (available, 24);
        rowWidth = available - s;
        // The 24 px slot and this 8 px gap are the 32 px that expandedRows subtracts. The two must
        // stay equal, or rows are counted for another width than they are placed in.
        rowWidth -= juce::jmin (rowWidth, 8);
        // Centred in its slot and in the bar's height: at 256 by 42 it sits at x 224, y 9. If
        // fewer than 24 px are usable, the button keeps its size and is shifted to stay centred on
        // the smaller slot.
        collapseButton->setBounds (juce::jmax (w, 16) - edge - s - (24 - s) / 2, top + (juce::jmax (h, 12) - 36) / 2, 24, 24);
        collapseButton->setVisible (true);
    }
    else
    {
        collapseButton->setVisible (false);
    }

    if (collapsed && multiRow)
    {
        // The folded row follows the toggle states as they are at this layout, so a button toggled
        // while folded appears or vanishes at the next resized call.
        shownButtons.clear();
        for (auto* b : buttons)
        {
            b->setVisible (b->getToggleState());
            if (b->getToggleState())
                shownButtons.push_back (b);
        }

        // With nothing toggled on, the row would be blank, so the title takes its place.
        if (shownButtons.empty())
        {
            title.setBounds (edge, top, rowWidth, inner);
            title.setVisible (true);
            return;
        }

        title.setVisible (false);
        const int rh = juce::jmax (0, juce::jmin (inner, rowHeight));
        if (rowWidth >= 1 && inner > 0)
            placeRow (shownButtons, rowWidth, top + juce::jmax ((inner - rh) / 2, 0), rh);
        return;
    }

    title.setVisible (false);
    for (auto* b : buttons)
        b->setVisible (true);
    // Without buttons per would come out as 0, so the row arithmetic is left out.
    if (n == 0)
        return;

    const int rows = expandedRows (n, w);
    // Spreads the buttons over the rows instead of filling the first ones: 7 buttons in 3 rows go
    // 3, 3, 1, and 8 go 3, 3, 2.
    const int per = (n + rows - 1) / rows;
    int remaining = inner, y = top;

    for (int first = 0, row = 0; first < n; first += per, ++row)
    {
        // Rows are cut to the height left. In a bar 60 high, inner is 48, so the first row takes
        // 30, the gap 8 and the second row gets 10.
        const int rh = juce::jmin (remaining, rowHeight);
        const std::vector<juce::Button*> slice (buttons.begin() + first, buttons.begin() + juce::jmin (n, first + per));
        if (remaining > 0)
            placeRow (slice, rowWidth, y, rh);

        const bool last = first + per >= n;
        remaining -= rh;
        y += rh;
        if (! last)
        {
            const int g = juce::jmin (remaining, rowGap);
            remaining -= g;
            y += g;
        }
    }
}

void GraphSelectorBar::placeRow (const std::vector<juce::Button*>& row, int width, int y, int rh)
{
    const int k = (int) row.size();
    if (k == 0)
        return;

    // Width shared out after the k - 1 gaps, held between 54 and 120. Two buttons in 400 px would
    // get 196 each and are cut to 120.
    const int bw = juce::jlimit (54, 120, (width + 8 - 8 * k) / k);
    // Centres what the limit leaves over: those two buttons and their gaps count 256 of 408, so
    // the row starts 76 px in.
    const int offset = juce::jmin (juce::jmax (((width + 8) - (bw + 8) * k) / 2, 0), width);
    int x = edge + offset;
    int space = width - offset;

    for (auto* b : row)
    {
        // When even 54 px each is too much, later buttons get what is left, down to 0, so the row
        // never runs past width and under the collapse button.
        const int bwNow = juce::jmin (bw, space);
        b->setBounds (x, y, bwNow, rh);
        x += bwNow;
        space -= bwNow;
        const int g = juce::jmin (8, space);
        x += g;
        space -= g;
        // Comes after setBounds because the choice of text depends on the button's new width.
        applyAdaptiveText (*b);
    }
}

void GraphSelectorBar::applyAdaptiveText (juce::Button& button)
{
    for (auto& entry : adaptiveTexts)
    {
        // A button without a width can't be judged, so its entry stays as it is until a layout
        // gives it room.
        if (entry.button != &button || button.getWidth() <= 0)
            continue;

        const auto longWidth = juce::Font (10.5f, juce::Font::bold).getStringWidthFloat (entry.longText);
        // The long text needs 12 px of room beside it: at a measured 60.3 px it is used from a
        // width of 73 and gives way to the short one at 72.
        const bool useShort = button.getWidth() < (int) std::ceil (longWidth) + 12;

        // Skips setting the same text again at each layout. After changing an entry's texts, clear
        // applied, or the old title stays until the choice flips.
        if (entry.applied && entry.usingShort == useShort)
            return;

        const auto& text = useShort ? entry.shortText : entry.longText;
        if (auto* pill = dynamic_cast<HorizontalButton*> (&button))
            pill->setStateTexts (text, text);
        else if (auto* toggle = dynamic_cast<HorizontalButtonWToggle*> (&button))
            toggle->setStateTexts (text, text);
        else if (button.getButtonText() != text)
        {
            button.setButtonText (text);
            button.repaint();
        }

        entry.applied = true;
        entry.usingShort = useShort;
        return;
    }
}

//==============================================================================
void GraphSelectorBar::paintContent (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w < 2.0f || h < 2.0f)
        return;

    namespace RP = TemplateConstantsV2::RoundedPanel;
    // At most half the shorter side, so a bar 20 px high gets a radius of 10 instead of 15.
    const float corner = juce::jmin (juce::jmin (w, h) / 2.0f, 15.0f);

    g.setGradientFill (juce::ColourGradient (withAlphaScaled (RP::BG_GRADIENT_1, 0.48f), 0.0f, 0.0f,
                                             withAlphaScaled (RP::BG_GRADIENT_2, 0.48f), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    juce::ColourGradient border (withAlphaScaled (RP::BORDER_GRADIENT_1, 0.72f), 0.0f, 0.0f,
                                 withAlphaScaled (RP::BORDER_GRADIENT_4, 0.72f), w, h, false);
    border.addColour (0.08, withAlphaScaled (RP::BORDER_GRADIENT_2, 0.72f));
    border.addColour (0.87, withAlphaScaled (RP::BORDER_GRADIENT_3, 0.72f));
    g.setGradientFill (border);
    // Inset by half a pixel so the stroke's centre line lies inside the bar's bounds.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), corner, 1.4f);
}

void GraphSelectorBar::refreshThemeColours()
{
    // The label keeps the colour it was given, so it must be set again, while paintContent reads
    // the panel colours at each paint.
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    title.repaint();
    collapseButton->refreshThemeColours();
    repaint();
}

void GraphSelectorBar::localeChanged()
{
    // A true result means the work was handed to the message thread, where the label may be
    // changed; otherwise it is done right here.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (GraphSelectorBar& bar) { bar.refreshLocalizedText(); }))
        return;
    refreshLocalizedText();
}

void GraphSelectorBar::refreshLocalizedText()
{
    title.setText (localeText ("graphselectorbar_title"), juce::dontSendNotification);
}
