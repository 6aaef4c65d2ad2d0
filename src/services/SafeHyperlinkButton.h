#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A hyperlink whose click opens its destination through ExternalLinkLauncher: only safe
    addresses, never through a shell (the framework's own click does that on Linux). */
class SafeHyperlinkButton : public juce::HyperlinkButton
{
public:
    SafeHyperlinkButton (const juce::String& caption, const juce::String& destination);

    void setDestination (const juce::String& destination);
    const juce::String& getDestination() const noexcept { return destination; }

protected:
    void clicked() override;
    void clicked (const juce::ModifierKeys&) override;

private:
    juce::String destination;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeHyperlinkButton)
};
