#include "ui/bars/BottomMenuComponent.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

BottomMenuComponent::BottomMenuComponent (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor&)
    : parameters (tree)
{
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addLocaleListener (this);

    menuButton = std::make_unique<HorizontalButton> ("MENU");
    menuButton->setClickingTogglesState (true);
    menuButton->addListener (this);
    addAndMakeVisible (*menuButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    arrowButton->directionForced = true;
    setArrowExpanded (false);
    arrowButton->toggleButton.addListener (this);
    addAndMakeVisible (*arrowButton);

    popup = std::make_unique<BottomMenuPopup> (parameters);
    juce::Component::SafePointer<BottomMenuComponent> safe (this);
    popup->onDismiss = [safe]
    {
        if (safe != nullptr)
            safe->dismissPopup();
    };
    popup->setVisible (false);
    localeChanged();
}

BottomMenuComponent::~BottomMenuComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    if (popup != nullptr)
        popup->onDismiss = nullptr;
    arrowButton->toggleButton.removeListener (this);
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
    const int h = std::min (getHeight(), 30);
    const int y = (getHeight() - h) / 2;
    menuButton->setBounds (0, y, getWidth(), h);
    arrowButton->setBounds (getWidth() - 24, y + (h - 20) / 2, 20, 20);
    arrowButton->toFront (false);
}

void BottomMenuComponent::buttonClicked (juce::Button* button)
{
    if (button == &arrowButton->toggleButton)
    {
        menuButton->setToggleState (! menuButton->getToggleState(), juce::sendNotificationSync);
        return;
    }
    if (button != menuButton.get())
        return;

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
    const int y = r.getY() >= height + 4 ? r.getY() - (height + 4) : r.getBottom() + 4;
    popup->setBounds (r.getX(), y, 240, height);
}

void BottomMenuComponent::dismissPopup()
{
    popupOpen = false;
    menuButton->setToggleState (false, juce::dontSendNotification);
    setArrowExpanded (false);
    popup->setVisible (false);
}

void BottomMenuComponent::localeChanged()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || ! mm->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BottomMenuComponent> (this)]
        {
            if (safe != nullptr)
                safe->localeChanged();
        });
        return;
    }

    const auto text = LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_menu, parameters);
    if (menuButton->getButtonText() != text)
    {
        menuButton->setStateTexts (text, text);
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
