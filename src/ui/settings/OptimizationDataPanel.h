/*
 * Declares the drawer that holds the optimisation diagnostics, which its owner closes through a
 * callback and refreshes before showing.
 */
#pragma once

#include "ui/settings/OptimizationPanel.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <functional>
#include <memory>

/** The optimisation data drawer: title, close button and the diagnostics panel. */
class OptimizationDataPanel : public juce::Component,
                              public Theme::ThemeRefreshable,
                              public LocaleListener
{
public:
    OptimizationDataPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor);
    ~OptimizationDataPanel() override;

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Any thread: the diagnostics show current figures at once. */
    void prepareToShow();

    /* Called by the close button; while it is empty a click does nothing. The destructor clears
       it. */
    std::function<void()> onClose;
    juce::Label titleLabel;
    ToggleIconButtonComponent closeButton;
    std::unique_ptr<OptimizationPanel> optimizationPanel;

private:
    /* Kept as a reference for looking up translations in localeChanged, so the tree must outlive
       this panel. */
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationDataPanel)
};
