/*
 * Assembles the three-section meter card on top of MeterBlockBase. The constructor gives each
 * section six neighbouring display values, adds the locks and only then lets frames start. Later
 * frames, resets and language changes come from the base through getSections, while resized takes
 * its rectangles from MeterLayouts::card.
 */
#include "ui/analysers/meters/MeterContainerWithSliders.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/meters/MeterLayouts.h"

MeterContainerWithSliders::MeterContainerWithSliders (const juce::String& titleText, ZAROLimiterAudioProcessor& owner,
                                                      juce::AudioProcessorValueTreeState& tree, Source sourceToUse)
    : MeterBlockBase (titleText, owner, tree, sourceToUse, editorCardCursor, &ZAROLimiterAudioProcessor::registeredMeterCard)
{
    // The eighteen values split into three runs of six: input 0 to 5, output 6 to 11, drive 12 to
    // 17. Overlapping starts would make two sections show the same reading.
    inputSection = makeSection ("INPUT", 0, "input", false);
    outputSection = makeSection ("OUTPUT", 6, "output", false);
    driveSection = makeSection ("DRIVE", 12, "drive", true);

    // Locks are added after the sections and so lie in front of them; resized places them inside
    // the sections' top left corners.
    inputLock = makeLock ("input_lock", "Lock Input Gain during preset loading");
    outputLock = makeLock ("output_lock", "Lock Output Gain during preset loading");
    driveLock = makeLock ("drive_lock", "Lock Drive during preset loading");

    // Must stay last, since a frame dereferences each pointer from getSections.
    finishConstruction();
}

MeterContainerWithSliders::~MeterContainerWithSliders() = default;

std::unique_ptr<MeterSectionWithSlider> MeterContainerWithSliders::makeSection (const juce::String& sectionTitle, size_t first,
                                                                                const juce::String& parameterId, bool reduction)
{
    auto section = std::make_unique<MeterSectionWithSlider> (sectionTitle, processor, valueGetter (first), valueGetter (first + 1),
                                                             valueGetter (first + 2), valueGetter (first + 3),
                                                             valueGetter (first + 4), valueGetter (first + 5), &valueTreeState,
                                                             parameterId, reduction, reduction, juce::String());
    addAndMakeVisible (*section);
    return section;
}

void MeterContainerWithSliders::setRowToggleCallback (std::function<void()> callback)
{
    // Copied here and moved only afterwards, so both the block and the drive section hold a usable
    // callback.
    onLayoutToggle = callback;
    if (driveSection != nullptr)
        driveSection->setRowToggleCallback (std::move (callback));
}

void MeterContainerWithSliders::setSectionsFillWidth (bool shouldFill)
{
    if (sectionsFillWidth == shouldFill)
        return;
    sectionsFillWidth = shouldFill;
    // The component's size has not changed, so no resize would follow by itself.
    resized();
}

void MeterContainerWithSliders::resized()
{
    // Analyser cards ask for the inset; the editor's card starts at its own edge.
    const auto layout = MeterLayouts::card (getWidth(), getHeight(), source == Source::Analyser, sectionsFillWidth);

    inputSection->setBounds (layout.sections[0]);
    outputSection->setBounds (layout.sections[1]);
    driveSection->setBounds (layout.sections[2]);
    inputLock->setBounds (layout.locks[0]);
    outputLock->setBounds (layout.locks[1]);
    driveLock->setBounds (layout.locks[2]);
}

std::vector<MeterSectionBase*> MeterContainerWithSliders::getSections() const
{
    // Input, output, drive: the base assigns titles and tooltips by this position.
    return { inputSection.get(), outputSection.get(), driveSection.get() };
}

std::vector<LockButtonComponent*> MeterContainerWithSliders::getLockButtons() const
{
    return { inputLock.get(), outputLock.get(), driveLock.get() };
}
