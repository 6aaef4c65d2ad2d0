/*
 * Runs the MENU pill, its chevron and the popup card they open. A click on either button ends in
 * the pill's toggle state, from which buttonClicked derives popupOpen, the chevron direction and
 * the card's visibility. The card is owned here but is parented to a component further up, so its
 * position is converted into that host's coordinates. Closing from inside the card comes back
 * through onDismiss to dismissPopup, which resets the same state without sending another click.
 */
#include "ui/bars/BottomMenuComponent.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/widgets/WidgetPainting.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
// The pill's own text height, and where the chevron's glyph begins, measured from the pill's
// right end (the glyph sits in the middle of its 20 px box, 4 px in from the end; 2 px kept clear).
constexpr float menuTextHeight = 14.0f;
// Adds up as 4 px from the end, half of the 20 px box, then 4 px for half the glyph and the
// clearance: 4 + 10 + 4 + 2 = 20.
constexpr float chevronGlyphInset = 20.0f;
} // namespace

BottomMenuComponent::BottomMenuComponent (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor&)
    : parameters (tree)
{
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addLocaleListener (this);

    menuButton = std::make_unique<HorizontalButton> ("MENU");
    // JUCE flips the toggle before it calls the listeners, so buttonClicked reads the new state.
    menuButton->setClickingTogglesState (true);
    menuButton->addListener (this);
    addAndMakeVisible (*menuButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    arrowButton->directionForced = true;
    setArrowExpanded (false);
    arrowButton->toggleButton.addListener (this);
    addAndMakeVisible (*arrowButton);

    popup = std::make_unique<BottomMenuPopup> (parameters);
    // The callback holds a SafePointer, which turns null if this component is deleted, so a late
    // dismissal does nothing.
    juce::Component::SafePointer<BottomMenuComponent> safe (this);
    popup->onDismiss = [safe]
    {
        if (safe != nullptr)
            safe->dismissPopup();
    };
    popup->setVisible (false);
    // Must come last, because it dereferences both the pill and the popup.
    localeChanged();
}

BottomMenuComponent::~BottomMenuComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    if (popup != nullptr)
        popup->onDismiss = nullptr;
    arrowButton->toggleButton.removeListener (this);
    // The card may still be a child of the host at this point; a JUCE component detaches itself
    // from its parent when it is destroyed.
    popup.reset();
    arrowButton.reset();
    menuButton.reset();
}

void BottomMenuComponent::setArrowExpanded (bool expanded)
{
    arrowButton->forcedDirection = expanded ? 1 : 0;
    arrowButton->toggleButton.repaint();
    arrowButton->repaint();
}

void BottomMenuComponent::resized()
{
    // The pill is at most 30 px high and centred. With a height of 40, h is 30 and y is 5, which
    // puts the 20 px chevron at y 10, ending 4 px from the right edge.
    const int h = std::min (getHeight(), 30);
    const int y = (getHeight() - h) / 2;
    menuButton->setBounds (0, y, getWidth(), h);
    arrowButton->setBounds (getWidth() - 24, y + (h - 20) / 2, 20, 20);
    arrowButton->toFront (false);
    fitMenuTextBesideChevron();
}

// The text is centred on the whole pill; a translation wider than the English word would run
// under the chevron, so its font shrinks until it ends where the chevron's glyph begins.
void BottomMenuComponent::fitMenuTextBesideChevron()
{
    // Centred text spreads equally both ways, so the room is measured from the middle. At width
    // 120 halfRoom is 40, and text 100 px wide at height 14 shrinks to 14 * 80 / 100 = 11.2. The
    // floor of 8 holds even when the text would need less.
    const auto halfRoom = juce::jmax (0.0f, (float) getWidth() * 0.5f - chevronGlyphInset);
    const auto textWidth = WidgetPainting::boldFont (menuTextHeight).getStringWidthFloat (menuButton->getButtonText());
    const auto height = textWidth * 0.5f <= halfRoom || textWidth <= 0.0f
                            ? menuTextHeight
                            : juce::jmax (8.0f, menuTextHeight * (2.0f * halfRoom) / textWidth);
    if (menuButton->getFontHeight() != height)
        menuButton->setFontHeight (height);
}

void BottomMenuComponent::buttonClicked (juce::Button* button)
{
    if (button == &arrowButton->toggleButton)
    {
        // Forwards the chevron click to the pill. The synchronous notification re-enters this
        // method with menuButton, so opening and closing are handled in one place.
        menuButton->setToggleState (! menuButton->getToggleState(), juce::sendNotificationSync);
        return;
    }
    if (button != menuButton.get())
        return;

    // Has to be set before updatePopupPosition, which returns at once while popupOpen is false.
    popupOpen = menuButton->getToggleState();
    setArrowExpanded (popupOpen);
    if (popupOpen)
    {
        updatePopupPosition();
        popup->setVisible (true);
        popup->toFront (true);
    }
    else
    {
        popup->setVisible (false);
    }
}

void BottomMenuComponent::updatePopupPosition()
{
    if (! popupOpen || popup == nullptr)
        return;

    // Prefers the grandparent, so the card can extend beyond the bar. Without one it falls back to
    // the top-level component, which is this component itself when it has no parent; that case is
    // rejected below.
    juce::Component* host = nullptr;
    if (auto* parent = getParentComponent())
        host = parent->getParentComponent();
    if (host == nullptr)
        host = getTopLevelComponent();
    if (host == nullptr || host == this)
        return;

    if (popup->getParentComponent() != host)
    {
        popup->setVisible (true);
        host->addAndMakeVisible (*popup);
    }

    const int height = popup->getPreferredHeight();
    const auto r = host->getLocalArea (this, getLocalBounds());
    // Goes above the pill if the card and a 4 px gap fit there, otherwise below. For a card 228 px
    // high, a pill at y 600 gives 600 - 232 = 368, while a pill at y 100 puts the card 4 px under
    // its bottom edge.
    const int y = r.getY() >= height + 4 ? r.getY() - (height + 4) : r.getBottom() + 4;
    popup->setBounds (r.getX(), y, popup->getPreferredWidth(), height);
}

void BottomMenuComponent::dismissPopup()
{
    popupOpen = false;
    // No notification is sent, so buttonClicked does not run and the chevron and card are updated
    // by hand here.
    menuButton->setToggleState (false, juce::dontSendNotification);
    setArrowExpanded (false);
    popup->setVisible (false);
}

void BottomMenuComponent::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (BottomMenuComponent& self) { self.localeChanged(); }))
        return;

    const auto text = LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_menu, parameters);
    if (menuButton->getButtonText() != text)
    {
        menuButton->setStateTexts (text, text);
        // A new caption has a new width, so the font is fitted again even though the bounds have
        // not changed.
        fitMenuTextBesideChevron();
        menuButton->repaint();
    }
    popup->localeChanged();
}

void BottomMenuComponent::refreshThemeColours()
{
    menuButton->refreshThemeColours();
    popup->refreshThemeColours();
    arrowButton->repaint();
    repaint();
}
