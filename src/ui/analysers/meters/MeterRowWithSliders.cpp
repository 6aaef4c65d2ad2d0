/*
 * Assembles two horizontal gain sections, their locks and a filler panel into one row and connects
 * the arrow in the filler to a callback set from outside. The constructor builds the children
 * first and calls finishConstruction() last; from then on resized() and the getters rely on them
 * without null checks. Positions come from MeterLayouts::row(), with only the arrow decided here.
 */
#include "ui/analysers/meters/MeterRowWithSliders.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/meters/MeterLayouts.h"
#include "ui/analysers/meters/MeterSectionWithSlider.h"

MeterRowWithSliders::MeterRowWithSliders (const juce::String& titleText, ZAROLimiterAudioProcessor& owner,
                                          juce::AudioProcessorValueTreeState& tree, Source sourceToUse)
    : MeterBlockBase (titleText, owner, tree, sourceToUse, editorRowCursor, &ZAROLimiterAudioProcessor::registeredMeterRow)
{
    // Each section takes six consecutive values from its start index: INPUT reads 0 to 5, OUTPUT
    // reads 6 to 11.
    inputSection = makeSection ("INPUT", 0, "input");
    outputSection = makeSection ("OUTPUT", 6, "output");

    spacerPanel = std::make_unique<RoundedPanelBase>();
    spacerPanel->setBorderThickness (1.4f);
    addAndMakeVisible (*spacerPanel);

    inputLock = makeLock ("input_lock", "Lock Input Gain during preset loading");
    outputLock = makeLock ("output_lock", "Lock Output Gain during preset loading");

    // Points up: back to the taller card.
    layoutToggleButton.directionForced = true;
    layoutToggleButton.forcedDirection = 0;
    layoutToggleButton.setTooltip (MeterSectionWithSlider::rowToggleTooltip);
    // Tests the stored callback on each click, so a replaced one takes effect without rewiring the
    // button.
    layoutToggleButton.toggleButton.onClick = [this]
    {
        if (onLayoutToggle)
            onLayoutToggle();
    };
    // Added without being shown; setRowToggleCallback() decides the visibility.
    addChildComponent (layoutToggleButton);

    finishConstruction();
}

MeterRowWithSliders::~MeterRowWithSliders()
{
    // The click handler captures this, so it is dropped before the members go.
    layoutToggleButton.toggleButton.onClick = nullptr;
}

std::unique_ptr<MeterRowSectionWithSlider> MeterRowWithSliders::makeSection (const juce::String& sectionTitle, size_t first,
                                                                             const juce::String& parameterId)
{
    // The offsets must follow the getter order of the base class, left before right: peaks at
    // first and first + 1, averages at + 2 and + 3, readouts at + 4 and + 5.
    auto section = std::make_unique<MeterRowSectionWithSlider> (sectionTitle, processor, valueGetter (first), valueGetter (first + 1),
                                                                valueGetter (first + 2), valueGetter (first + 3),
                                                                valueGetter (first + 4), valueGetter (first + 5), &valueTreeState,
                                                                parameterId);
    addAndMakeVisible (*section);
    return section;
}

void MeterRowWithSliders::setRowToggleCallback (std::function<void()> callback)
{
    onLayoutToggle = std::move (callback);
    layoutToggleButton.setVisible (onLayoutToggle != nullptr);
    resized();
}

// Visibility and room are separate for the arrow: in a spacer 25 pixels wide it gets an empty box
// even with a callback set, at 26 it gets its corner. A spacer only 12 pixels high passes 12
// instead of 20 as the title height.
void MeterRowWithSliders::resized()
{
    const auto layout = MeterLayouts::row (getWidth(), getHeight(), source == Source::Analyser);

    inputSection->setBounds (layout.sections[0]);
    outputSection->setBounds (layout.sections[1]);
    spacerPanel->setBounds (layout.spacer);
    inputLock->setBounds (layout.locks[0]);
    outputLock->setBounds (layout.locks[1]);

    // Only where the spacer has room for the whole arrow.
    if (layout.spacer.getWidth() >= 26)
        layoutToggleButton.setBounds (MeterLayouts::cornerToggle (layout.spacer, juce::jmin (layout.spacer.getHeight(), 20)));
    else
        layoutToggleButton.setBounds ({});
}

// The pointers stay owned by the row. Input comes before output here and in getLockButtons(), so
// equal indices belong together.
std::vector<MeterSectionBase*> MeterRowWithSliders::getSections() const
{
    return { inputSection.get(), outputSection.get() };
}

std::vector<LockButtonComponent*> MeterRowWithSliders::getLockButtons() const
{
    return { inputLock.get(), outputLock.get() };
}

void MeterRowWithSliders::repaintExtras()
{
    spacerPanel->repaint();
    layoutToggleButton.repaint();
}
