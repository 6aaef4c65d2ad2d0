#pragma once

#include "ui/analysers/meters/MeterSectionBase.h"
#include "ui/widgets/ArrowButtonComponent.h"

/** The vertical meter section: the title centred over two bar columns, the gain slider
    between them, readout numbers (or a badge) under the bars, and an optional arrow in the
    top right corner that switches the editor's meters between card and row.

    Meter range: 0..20 dB filled from the top for an inverted (gain-reduction) section, else
    -100..6 dB; readout numbers only without a badge. */
class MeterSectionWithSlider : public MeterSectionBase
{
public:
    MeterSectionWithSlider (const juce::String& title, ZAROLimiterAudioProcessor& processor, Getter g1, Getter g2, Getter g3,
                            Getter g4, Getter g5, Getter g6, juce::AudioProcessorValueTreeState* tree,
                            const juce::String& parameterId, bool reductionReadout, bool invertedMeter,
                            const juce::String& badgeText);
    ~MeterSectionWithSlider() override;

    void resized() override;

    /** Shows the arrow for a callback (read when clicked), hides it for an empty one. */
    void setRowToggleCallback (std::function<void()> callback);

    /** Replaces the badge; the label shows a new text only when it is not empty. */
    void setBadgeText (const juce::String& text);

    bool isRowToggleShown() const noexcept { return showRowToggle; }
    ArrowButtonComponent& getRowToggleButton() noexcept { return rowToggleButton; }
    const juce::Label& getBadgeLabel() const noexcept { return badgeLabel; }
    const juce::String& getBadgeText() const noexcept { return badgeText; }

    static constexpr const char* rowToggleTooltip =
        "Change metering panel between row and column layout. Toggle between horizontal and vertical meter arrangements.";

    void refreshThemeColours() override;

private:
    void applyThemeColours() override;

    juce::String badgeText;
    juce::Label badgeLabel;
    ArrowButtonComponent rowToggleButton;
    bool showRowToggle = false;
    std::function<void()> rowToggleCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionWithSlider)
};
