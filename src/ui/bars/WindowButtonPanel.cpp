/*
 * Runs the graphs pill, its arrow and the popup they open. Clicks on either button end up in the
 * pill's toggle state, from which buttonClicked derives popupOpen, the arrow's direction and the
 * popup's visibility. The popup is owned here but becomes a child of the top-level component on
 * first opening, so it can extend past this panel. On destruction the window parameters are
 * brought into line with the windows that are really visible.
 */
#include "ui/bars/WindowButtonPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

WindowButtonPanel::WindowButtonPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& owner)
    : parameters (tree), processor (owner)
{
    LocaleManager::getInstance().addLocaleListener (this);

    graphsButton = std::make_unique<HorizontalButton> ("GRAPHS");
    // The pill flips its own state before listeners are told, so buttonClicked reads the new
    // state.
    graphsButton->setClickingTogglesState (true);
    graphsButton->addListener (this);
    addAndMakeVisible (*graphsButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    arrowButton->directionForced = true;
    setArrowExpanded (false);
    arrowButton->toggleButton.addListener (this);
    addAndMakeVisible (*arrowButton);

    popup = std::make_unique<GraphButtonPopup> (parameters, processor);
    popup->setVisible (false);
    // The popup's callback holds only a weak reference, so it does nothing once the panel is gone.
    juce::WeakReference<WindowButtonPanel> weak (this);
    popup->onClose = [weak]
    {
        if (weak != nullptr)
            weak->closePopup();
    };

    setBorderThickness (1.4f);
    repaint();
    setLookAndFeel (&lookAndFeel);
    // Must come after the buttons and the popup are created, as it dereferences all three.
    refreshThemeColours();
}

WindowButtonPanel::~WindowButtonPanel()
{
    // The popup still listens: its toggles follow the parameters and run their actions.
    syncWindowParameters();

    LocaleManager::getInstance().removeLocaleListener (this);
    // The look-and-feel is a member and dies before the Component base, so it must be detached
    // here.
    setLookAndFeel (nullptr);
    // Cuts the way back into closePopup before the objects that method uses are destroyed.
    if (popup != nullptr)
        popup->onClose = nullptr;
    arrowButton->toggleButton.removeListener (this);
    popup.reset();
    arrowButton.reset();
    graphsButton.reset();
}

// Sets each window parameter to 1 if its window exists and is visible, and to 0 otherwise. A
// parameter left at 1 for a window that no longer exists is therefore reset to 0.
void WindowButtonPanel::syncWindowParameters()
{
    auto& windows = processor.getAnalyserWindows();
    for (int i = 0; i < AnalyserWindowSlots::kindCount; ++i)
    {
        const auto kind = (AnalyserWindowSlots::Kind) i;
        auto* parameter = parameters.getParameter (AnalyserWindowSlots::parameterId (kind));
        if (parameter == nullptr)
            continue;

        if (auto* window = windows.get (kind))
        {
            const float target = window->isVisible() ? 1.0f : 0.0f;
            // The tolerance avoids telling the host about a value that has not really changed.
            if (std::abs (parameter->getValue() - target) > 0.01f)
                parameter->setValueNotifyingHost (target);
        }
        else if (parameter->getValue() > 0.01f)
        {
            parameter->setValueNotifyingHost (0.0f);
        }
    }
}

void WindowButtonPanel::setArrowExpanded (bool expanded)
{
    arrowButton->forcedDirection = expanded ? 1 : 0;
    arrowButton->toggleButton.repaint();
    arrowButton->repaint();
}

void WindowButtonPanel::resized()
{
    const int width = getWidth(), height = getHeight();
    const int y0 = std::max ((height - 40) / 2, 0);
    const int pillWidth = std::max (width - 10, 0);
    // In a panel of 200 by 40 the pill covers x 5 to 195 and the arrow x 171 to 191, inside the
    // pill's right end. A taller panel centres the 40 px row.
    graphsButton->setBounds (5, y0 + 5, pillWidth, 30);
    arrowButton->setBounds (pillWidth - 19, y0 + 10, 20, 20);
    // The arrow overlaps the pill and must lie above it to be seen and clicked.
    arrowButton->toFront (false);
}

void WindowButtonPanel::buttonClicked (juce::Button* button)
{
    if (button == &arrowButton->toggleButton)
    {
        // The synchronous notification re-enters this method for the pill, so both buttons share
        // the code below.
        graphsButton->setToggleState (! graphsButton->getToggleState(), juce::sendNotificationSync);
        return;
    }
    if (button != graphsButton.get())
        return;

    popupOpen = graphsButton->getToggleState();
    setArrowExpanded (popupOpen);

    if (! popupOpen)
    {
        popup->setVisible (false);
        return;
    }

    auto* top = getTopLevelComponent();
    // Also moves the popup if the panel now sits under a different top-level component.
    if (top != nullptr && top != this && popup->getParentComponent() != top)
    {
        popup->setVisible (true);
        top->addAndMakeVisible (*popup);
    }

    if (auto* host = popup->getParentComponent())
    {
        const auto r = host->getLocalArea (this, getLocalBounds());
        // 204 is the popup's width plus a 4 px gap. With the panel's right edge at 300 in a host
        // 1000 wide, x is 304; with the edge at 900 the popup would not fit, so x becomes 800.
        const int x = r.getRight() + 204 <= host->getWidth() ? r.getRight() + 4 : std::max (host->getWidth() - popupWidth, 0);
        // 242 is the popup's height plus 4 px, so its bottom edge sits just above the panel's top
        // unless the host's upper edge stops it.
        const int y = std::max (r.getY() - 242, 0);
        popup->setBounds (x, y, popupWidth, popupHeight);
    }
    popup->setVisible (true);
    popup->toFront (true);
}

void WindowButtonPanel::closePopup()
{
    popupOpen = false;
    // No notification, so buttonClicked does not run; the arrow and the popup are therefore
    // updated here.
    graphsButton->setToggleState (false, juce::dontSendNotification);
    setArrowExpanded (false);
    popup->setVisible (false);
}

void WindowButtonPanel::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (WindowButtonPanel& self)
                                                     {
                                                         // By the time a deferred call runs, the panel may
                                                         // have been taken out of its parent; it is then
                                                         // skipped.
                                                         if (self.getParentComponent() != nullptr)
                                                             self.localeChanged();
                                                     }))
        return;

    const auto text = LocaleStrings::getLocalizedText (LocaleStrings::navigationpanel_column1, parameters);
    if (graphsButton->getButtonText() != text)
    {
        graphsButton->setStateTexts (text, text);
        graphsButton->repaint();
    }
    setArrowExpanded (popupOpen);
    repaint();
}

void WindowButtonPanel::refreshThemeColours()
{
    graphsButton->refreshThemeColours();
    popup->refreshThemeColours();
    arrowButton->repaint();
    repaint();
}
