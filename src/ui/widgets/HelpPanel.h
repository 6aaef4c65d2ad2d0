/*
 * Keeps the text the panel was asked to show apart from the text on display: currentText is empty
 * while the default message fills the text area.
 */
#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Card of the main editor that shows the tooltip of whatever the pointer is over (fed by the
    editor's tooltip relay), or a localized default message. */
class HelpPanel : public RoundedPanelBase,
                  public Theme::ThemeRefreshable,
                  public LocaleListener
{
public:
    HelpPanel (juce::AudioProcessorValueTreeState& state, juce::AudioProcessor& processor);
    ~HelpPanel() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void localeChanged() override;
    void refreshThemeColours() override;

    void showTooltipText (const juce::String& text);
    void clearTooltip();

    /* Empty while the default message is up, whereas getShownText returns that message. */
    const juce::String& getCurrentText() const { return currentText; }
    juce::String getShownText() const { return textArea.getText(); }
    juce::String getTitle() const;
    juce::TextEditor& getTextArea() { return textArea; }

private:
    void applyThemeColours();
    void showDefaultMessage();
    void setAreaText (const juce::String& text);

    /* Held by reference, so both objects must outlive the panel; the localized lookups read the
       state. */
    juce::AudioProcessorValueTreeState& state;
    juce::AudioProcessor& processor;
    /* Declared before textArea, so it is destroyed after the child that may still look up colours
       through it. */
    ZezUdeLookAndFeel lookAndFeel;
    juce::TextEditor textArea;
    juce::String currentText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
