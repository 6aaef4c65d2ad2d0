#pragma once

#include "ui/analysers/meters/MeterBlockBase.h"
#include "ui/analysers/meters/MeterSectionWithSlider.h"

/** The meter card: INPUT, OUTPUT and DRIVE as vertical sections side by side, each with its
    gain slider ("input", "output", "drive") and a lock button over it ("input_lock",
    "output_lock", "drive_lock"). The editor builds one for Source::Editor; the metering tile
    and window build theirs for Source::Analyser, titled "METERS". */
class MeterContainerWithSliders : public MeterBlockBase
{
public:
    MeterContainerWithSliders (const juce::String& title, ZAROLimiterAudioProcessor& processor,
                               juce::AudioProcessorValueTreeState& tree, Source source);
    ~MeterContainerWithSliders() override;

    void resized() override;

    /** Whether the three sections share the whole width (a window of its own) or keep their
        fixed width (editor and tiles, whose layout gives the card its width). */
    void setSectionsFillWidth (bool shouldFill);

    /** The arrow sits in the DRIVE section's top right corner. */
    void setRowToggleCallback (std::function<void()> callback) override;

    std::vector<MeterSectionBase*> getSections() const override;
    std::vector<LockButtonComponent*> getLockButtons() const override;

    MeterSectionWithSlider* getInputSection() const noexcept { return inputSection.get(); }
    MeterSectionWithSlider* getOutputSection() const noexcept { return outputSection.get(); }
    MeterSectionWithSlider* getDriveSection() const noexcept { return driveSection.get(); }

private:
    bool relayoutSectionsOnLanguageChange() const override { return true; }
    std::unique_ptr<MeterSectionWithSlider> makeSection (const juce::String& title, size_t firstValue,
                                                         const juce::String& parameterId, bool reduction);

    std::unique_ptr<MeterSectionWithSlider> inputSection, outputSection, driveSection;
    std::unique_ptr<LockButtonComponent> inputLock, outputLock, driveLock;
    bool sectionsFillWidth = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainerWithSliders)
};
