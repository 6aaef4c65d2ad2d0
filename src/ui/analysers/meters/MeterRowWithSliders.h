#pragma once

#include "ui/analysers/meters/MeterBlockBase.h"
#include "ui/analysers/meters/MeterRowSectionWithSlider.h"
#include "ui/widgets/ArrowButtonComponent.h"

/** The meter row: INPUT and OUTPUT as horizontal sections next to each other, with their
    gain sliders and lock buttons, and an empty card filling the rest of the row, which holds
    the layout arrow back to the meter card while the editor has set a callback. */
class MeterRowWithSliders : public MeterBlockBase
{
public:
    MeterRowWithSliders (const juce::String& title, ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree,
                         Source source);
    ~MeterRowWithSliders() override;

    void resized() override;

    void setRowToggleCallback (std::function<void()> callback) override;

    std::vector<MeterSectionBase*> getSections() const override;
    std::vector<LockButtonComponent*> getLockButtons() const override;

    MeterRowSectionWithSlider* getInputSection() const noexcept { return inputSection.get(); }
    MeterRowSectionWithSlider* getOutputSection() const noexcept { return outputSection.get(); }
    RoundedPanelBase* getSpacerPanel() const noexcept { return spacerPanel.get(); }
    ArrowButtonComponent& getLayoutToggleButton() noexcept { return layoutToggleButton; }

private:
    void repaintExtras() override;
    std::unique_ptr<MeterRowSectionWithSlider> makeSection (const juce::String& title, size_t firstValue, const juce::String& parameterId);

    std::unique_ptr<MeterRowSectionWithSlider> inputSection, outputSection;
    std::unique_ptr<RoundedPanelBase> spacerPanel;
    std::unique_ptr<LockButtonComponent> inputLock, outputLock;
    ArrowButtonComponent layoutToggleButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowWithSliders)
};
