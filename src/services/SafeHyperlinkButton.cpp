/*
 * Sends both click overloads to ExternalLinkLauncher with the stored destination; the base class
 * gets an empty URL, so it holds no address of its own to open.
 */
#include "services/SafeHyperlinkButton.h"

#include "services/ExternalLinkLauncher.h"

SafeHyperlinkButton::SafeHyperlinkButton (const juce::String& caption, const juce::String& target)
    : juce::HyperlinkButton (caption, juce::URL())
{
    setDestination (target);
}

void SafeHyperlinkButton::setDestination (const juce::String& target)
{
    destination = target;
    setTooltip (target);
}

void SafeHyperlinkButton::clicked()
{
    ExternalLinkLauncher::getInstance().openLink (destination);
}

void SafeHyperlinkButton::clicked (const juce::ModifierKeys&)
{
    clicked();
}
