#pragma once

#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/widgets/LabelComponent.h"

#include <array>
#include <functional>

/** One column of the loudness panel: a title and four readouts (momentary, short-term,
    integrated loudness in LUFS and the loudness range in LU), each with its name, value,
    unit and tooltip. Readouts change at most every 100 ms, whoever asks; its own 33 ms
    timer asks too while the section is on screen. Message thread only. */
class LoudnessQuadValueSection : public RoundedPanelBase,
                                 public juce::Timer
{
public:
    using Source = std::function<float()>;

    LoudnessQuadValueSection (const juce::String& title, Source momentary, Source shortTerm, Source integrated,
                              Source loudnessRange);
    ~LoudnessQuadValueSection() override;

    void resized() override;
    void timerCallback() override { updateValueDisplay (true); }

    /** Reads the four sources and shows them, unless the section has no parent or refreshed
        less than 100 ms ago. The flag changes nothing. */
    void updateValueDisplay (bool force);

    /** The title and the localized row names and units. */
    void refreshLocalizedText();
    void applyThemeColours();

    /** Shows the value's text on the label when it differs from the last one shown. */
    static void applyValueText (juce::Label& label, juce::String& lastText, float value);

    juce::String title;

    /** The clock of the 100 ms throttle; tests give their own. */
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

    static constexpr int rowCount = 4;
    static constexpr int titleHeight = 20, titleGap = 2;
    static constexpr int nameHeight = 18, valueHeight = 22, unitHeight = 14;
    /** The least height that shows the title and every readout's name, value and unit whole. */
    static constexpr int minimumHeight = titleHeight + titleGap + rowCount * (nameHeight + valueHeight + unitHeight);
    const juce::Label& getValueLabel (int row) const { return valueLabels[(size_t) row]; }
    const juce::Label& getNameLabel (int row) const { return nameLabels[(size_t) row]; }
    const juce::Label& getUnitLabel (int row) const { return unitLabels[(size_t) row]; }
    const juce::Label& getTitleLabel() const { return titleLabel; }
    LabelComponent& getRowTooltipArea (int row) const { return *rowTooltips[(size_t) row]; }

private:
    std::array<Source, rowCount> sources;
    std::array<float, rowCount> lastValues { -100.0f, -100.0f, -100.0f, 0.0f };
    juce::uint32 lastRefreshMs = 0;
    std::array<juce::String, rowCount> lastTexts;

    juce::Font titleFont { 16.0f, juce::Font::plain };
    juce::Font nameFont { 13.0f, juce::Font::bold };
    juce::Font valueFont { 18.0f, juce::Font::bold };
    juce::Font unitFont { 10.0f, juce::Font::plain };

    juce::Label titleLabel;
    std::array<juce::Label, rowCount> nameLabels, unitLabels, valueLabels;
    std::array<std::unique_ptr<LabelComponent>, rowCount> rowTooltips;

    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessQuadValueSection)
};
