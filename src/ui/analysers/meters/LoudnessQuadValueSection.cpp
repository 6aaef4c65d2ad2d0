/*
 * Builds one loudness column from four callbacks and keeps its labels current. The timer and
 * outside callers meet in updateValueDisplay, which throttles them through one shared timestamp,
 * reads the sources and passes each value to applyValueText. That step touches a label only when
 * its formatted text changes. Row index ties everything together: texts, sources, labels, last
 * values and tooltip areas all use the same order.
 */
#include "ui/analysers/meters/LoudnessQuadValueSection.h"

#include "ui/analysers/meters/LoudnessPanelValues.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

namespace
{
namespace Palette = TemplateConstantsV2;

struct RowText
{
    const char* nameKey;
    const char* unitKey;
    const char* tooltip;
};

// Indexed by row in step with the sources: momentary, short-term, integrated, range. Moving an
// entry here without moving its source would put the wrong name and unit on a value.
const RowText rowTexts[LoudnessQuadValueSection::rowCount] {
    { "loudnessmeter_momentary", "loudnessmeter_lufs", "Momentary loudness measured over 400ms window" },
    { "loudnessmeter_short_term", "loudnessmeter_lufs", "Short-term loudness measured over 3 second window" },
    { "loudnessmeter_integrated", "loudnessmeter_lufs", "Integrated loudness (gated) since last reset" },
    { "loudnessmeter_lra", "loudnessmeter_lu", "Loudness Range - dynamic range of the program" },
};

void setUpLabel (juce::Label& label, const juce::Font& font)
{
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    label.setBorderSize ({});
    // A scale of 1 forbids squeezing the text to fit; the constructor relaxes this for the row
    // names alone.
    label.setMinimumHorizontalScale (1.0f);
    // The row's tooltip area under the labels takes the hover.
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

LoudnessQuadValueSection::LoudnessQuadValueSection (const juce::String& titleText, Source momentary, Source shortTerm,
                                                    Source integrated, Source loudnessRange)
    : title (titleText),
      sources { std::move (momentary), std::move (shortTerm), std::move (integrated), std::move (loudnessRange) }
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);

    setUpLabel (titleLabel, titleFont);
    for (int row = 0; row < rowCount; ++row)
    {
        setUpLabel (nameLabels[(size_t) row], nameFont);
        // Some languages name a measurement in a word longer than the column: narrowed, whole.
        nameLabels[(size_t) row].setMinimumHorizontalScale (0.7f);
        setUpLabel (valueLabels[(size_t) row], valueFont);
        setUpLabel (unitLabels[(size_t) row], unitFont);
    }

    // The tooltip areas are added before the labels, so they lie behind them and cover none of the
    // text. The labels let the mouse through, which is how the hover still reaches these areas.
    for (int row = 0; row < rowCount; ++row)
    {
        auto& tooltipArea = rowTooltips[(size_t) row];
        tooltipArea = std::make_unique<LabelComponent>();
        tooltipArea->setText ({}); // only there for its tooltip
        tooltipArea->getLabel().setTooltip (rowTexts[row].tooltip);
        addAndMakeVisible (*tooltipArea);
    }

    addAndMakeVisible (titleLabel);
    for (int row = 0; row < rowCount; ++row)
    {
        addAndMakeVisible (nameLabels[(size_t) row]);
        addAndMakeVisible (valueLabels[(size_t) row]);
        addAndMakeVisible (unitLabels[(size_t) row]);
    }

    refreshLocalizedText();
    applyThemeColours();
    // Shows the starting values without calling a source: the three loudness rows hold -100 and so
    // read "---", while the range starts from 0.
    for (int row = 0; row < rowCount; ++row)
        applyValueText (valueLabels[(size_t) row], lastTexts[(size_t) row], lastValues[(size_t) row]);

    // Sets the timer for the state at construction; later changes come through the watcher's
    // callback.
    followScreen();
}

LoudnessQuadValueSection::~LoudnessQuadValueSection()
{
    stopTimer();
}

void LoudnessQuadValueSection::followScreen()
{
    // Safe to repeat: a running timer is left alone, so repeated notifications don't restart its
    // interval.
    if (! onScreen.isOnScreen())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (33);
}

void LoudnessQuadValueSection::updateValueDisplay (bool)
{
    // Leaves before the timestamp is touched, so a call without a parent does not delay the first
    // refresh after the section is added.
    if (getParentComponent() == nullptr)
        return;

    const auto now = clock();
    // Zero means no refresh yet, so the first call passes even if the clock reads 50. The unsigned
    // subtraction stays right when the millisecond counter wraps. With ticks 33 ms apart after a
    // refresh at 1000, those at 1033, 1066 and 1099 are refused and 1132 passes.
    if (lastRefreshMs != 0 && now - lastRefreshMs < 100)
        return;

    lastRefreshMs = now;
    applyThemeColours();

    for (size_t row = 0; row < (size_t) rowCount; ++row)
    {
        // An empty source gives -100, which readoutText turns into "---"; this also keeps an empty
        // std::function from being called.
        lastValues[row] = sources[row] ? sources[row]() : -100.0f;
        applyValueText (valueLabels[row], lastTexts[row], lastValues[row]);
    }
}

void LoudnessQuadValueSection::applyValueText (juce::Label& label, juce::String& lastText, float value)
{
    // Compares the formatted text, not the number, so changes too small to show in one decimal
    // cost no label update.
    const auto text = LoudnessPanelValues::readoutText (value);
    if (text == lastText)
        return;

    lastText = text;
    label.setText (text, juce::dontSendNotification);
}

void LoudnessQuadValueSection::refreshLocalizedText()
{
    titleLabel.setText (title, juce::dontSendNotification);
    for (size_t row = 0; row < (size_t) rowCount; ++row)
    {
        nameLabels[row].setText (localeText (rowTexts[row].nameKey), juce::dontSendNotification);
        unitLabels[row].setText (localeText (rowTexts[row].unitKey), juce::dontSendNotification);
    }
}

void LoudnessQuadValueSection::applyThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
    for (size_t row = 0; row < (size_t) rowCount; ++row)
    {
        nameLabels[row].setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
        valueLabels[row].setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
        unitLabels[row].setColour (juce::Label::textColourId, Palette::Meter::LOUDNESS_LABEL);
    }
}

void LoudnessQuadValueSection::resized()
{
    auto area = getLocalBounds();
    titleLabel.setBounds (area.removeFromTop (titleHeight));
    area.removeFromTop (titleGap);

    // At height 240 the title and gap take 22, leaving 218, so a row gets 54. The last row takes
    // what is left, 56, so the rounding remainder stays within its tooltip area.
    const int rowHeight = area.getHeight() / rowCount;
    for (size_t row = 0; row < (size_t) rowCount; ++row)
    {
        auto rowArea = row + 1 < (size_t) rowCount ? area.removeFromTop (rowHeight) : area;
        rowTooltips[row]->setBounds (rowArea);
        // The tooltip area received the full row above, before these calls cut the name, value and
        // unit strips from it.
        nameLabels[row].setBounds (rowArea.removeFromTop (nameHeight));
        valueLabels[row].setBounds (rowArea.removeFromTop (valueHeight));
        unitLabels[row].setBounds (rowArea.removeFromTop (unitHeight));
    }

    applyThemeColours();
}
