/*
 * Runs the meters' shared cycle: a frame fills displayValues from the processor, then each section
 * refreshes and reads them through getters bound to that array. Construction leaves frames off
 * until the derived class has built its sections and calls finishConstruction. Activity, metering
 * resets, language and theme changes all reach the sections through getSections, whose order must
 * match the text table here. An editor block also enters itself in the processor's registration
 * pointer and withdraws on destruction.
 */
#include "ui/analysers/meters/MeterBlockBase.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/TooltipStrings.h"

namespace
{
// Paired with getSections by index; a block with two sections uses just the first two entries.
struct SectionTexts
{
    const char* const* title;
    const char* const* tooltip;
};

// Input, output, drive.
const SectionTexts sectionTexts[] { { LocaleStrings::metercontainer_input, TooltipStrings::meter_input },
                                    { LocaleStrings::metercontainer_output, TooltipStrings::meter_output },
                                    { LocaleStrings::metercontainer_drive, TooltipStrings::meter_drive } };
} // namespace

MeterBlockBase::MeterBlockBase (const juce::String& titleText, ZAROLimiterAudioProcessor& owner, juce::AudioProcessorValueTreeState& tree,
                                Source sourceToUse, int editorCursor, juce::Component* ZAROLimiterAudioProcessor::*registrationToUse)
    : title (titleText),
      source (sourceToUse),
      processor (owner),
      processorAlive (owner.processorAliveFlag),
      valueTreeState (tree),
      displayValues (MeterValueFeed::initialValues()),
      ringCursor (sourceToUse == Source::Editor ? editorCursor : analyserCursor),
      registration (registrationToUse)
{
    setBorderThickness (1.4f);

    LocaleManager::getInstance().addLocaleListener (this);
    Theme::ThemeManager::getInstance().addChangeListener (this);

    // Analyser blocks stay out of the registration, so they cannot displace the editor's pointer.
    if (source == Source::Editor)
        processor.*registration = this;
}

MeterBlockBase::~MeterBlockBase()
{
    // Frames stop first: the derived part with its sections is already gone here, and a tick would
    // call the pure virtual getSections.
    frames.setEnabled (false);
    LocaleManager::getInstance().removeLocaleListener (this);
    Theme::ThemeManager::getInstance().removeChangeListener (this);

    // Clears the pointer only if it is still this block, so a block registered later keeps its
    // entry.
    if (source == Source::Editor && processor.*registration == this)
        processor.*registration = nullptr;
}

void MeterBlockBase::finishConstruction()
{
    // A frame needs the finished sections, so enabling waits until the derived constructor has
    // made them.
    frames.setEnabled (metersActive);
}

MeterSectionBase::Getter MeterBlockBase::valueGetter (size_t index) const
{
    jassert (index < displayValues.size());
    // Captures this and reads the array at call time, so a getter follows each update but must not
    // be called after the block is gone.
    return [this, index] { return displayValues[index]; };
}

std::unique_ptr<LockButtonComponent> MeterBlockBase::makeLock (const juce::String& parameterId, const juce::String& tooltip)
{
    auto lock = std::make_unique<LockButtonComponent>();
    // Without such a parameter the button is still made and shown, only unattached.
    if (valueTreeState.getParameter (parameterId) != nullptr)
        lock->setParameterAttachment (valueTreeState, parameterId);
    lock->setTooltip (tooltip);
    addAndMakeVisible (*lock);
    return lock;
}

void MeterBlockBase::updateMeterValuesFromSource()
{
    // The flag is shared, so it can be read even after the processor is destroyed; the reference
    // below cannot.
    if (! processorAlive->load())
        return;
    MeterValueFeed::update (processor, getEngineSlot(), ringCursor, displayValues);
}

void MeterBlockBase::tick()
{
    if (! metersActive)
        return;

    // Values come before the sections, or each frame would show the previous frame's levels.
    updateMeterValuesFromSource();
    for (auto* section : getSections())
        section->refreshMeterDisplay();
}

void MeterBlockBase::resetMeteringState()
{
    displayValues = MeterValueFeed::initialValues();

    for (auto* section : getSections())
        section->refreshMeterDisplay();

    if (metersActive)
        repaint();
}

void MeterBlockBase::setActive (bool shouldBeActive)
{
    metersActive = shouldBeActive;
    // Sections carry their own flag, set here before frames may start again.
    for (auto* section : getSections())
        section->meterActive = shouldBeActive;
    frames.setEnabled (shouldBeActive);
}

void MeterBlockBase::localeChanged()
{
    // When the call is deferred, the lambda does the work later; going on here as well would apply
    // the language twice.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (MeterBlockBase& block) { block.applyLanguage(); }))
        return;

    applyLanguage();
}

void MeterBlockBase::applyLanguage()
{
    const auto sections = getSections();

    for (size_t i = 0; i < sections.size() && i < std::size (sectionTexts); ++i)
    {
        sections[i]->title = LocaleStrings::getLocalizedText (sectionTexts[i].title, valueTreeState);
        // The new title must be in place before the optional resized, so that the layout is worked
        // out from the new text.
        sections[i]->updateValueDisplay (true);
        if (relayoutSectionsOnLanguageChange())
            sections[i]->resized();
    }

    for (size_t i = 0; i < sections.size() && i < std::size (sectionTexts); ++i)
        if (auto* slider = sections[i]->getSlider())
            slider->setTooltip (TooltipStrings::getTooltipText (sectionTexts[i].tooltip, valueTreeState));

    repaint();
}

void MeterBlockBase::refreshThemeColours()
{
    for (auto* section : getSections())
        section->refreshThemeColours();
    for (auto* lock : getLockButtons())
        lock->repaint();
    repaintExtras();
    repaint();
}

void MeterBlockBase::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (broadcaster == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}
