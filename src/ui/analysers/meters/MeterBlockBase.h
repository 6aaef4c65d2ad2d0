#pragma once

#include "processor/MeterDisplayResetTarget.h"
#include "ui/analysers/meters/MeterSectionBase.h"
#include "ui/analysers/meters/MeterValueFeed.h"
#include "ui/foundation/FrameClock.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/LockButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ZAROLimiterAudioProcessor;

/** What the meter card and the meter row share: the eighteen display values their sections'
    getters read, filled every tick from the engine's meter slot of their source or from their
    own cursor of the processor's meter ring; their frames from the editor's frame clock while
    the block is active and on screen; the lock buttons; the registration through which the
    processor's metering reset finds the editor's meters; language and theme.

    The bar ballistics are not reset anywhere: a reset only drops the display values, and the
    bars fall from where they are at the next frames. Message thread only. */
class MeterBlockBase : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public juce::ChangeListener,
                       public LocaleListener,
                       public MeterDisplayResetTarget
{
public:
    enum class Source
    {
        Editor = 0,   // engine slot 0; registered with the processor
        Analyser = 1  // engine slot 1, ring cursor 2 shared by all such cards
    };

    ~MeterBlockBase() override;

    /** Engine slot when ready, else the ring fallback. */
    void updateMeterValuesFromSource();

    /** One frame: while active, new values, then a frame of every section's meter. */
    void tick();

    /** The processor's posted metering reset: levels back to -100, gain reductions to 0, the
        sections refreshed, a repaint while active. */
    void resetMeteringState();
    void resetMeterDisplay() override { resetMeteringState(); }

    /** The editor's activity switch: this block and each of its sections. */
    void setActive (bool shouldBeActive);

    /** Whether frames arrive now: active and on screen. */
    bool isTicking() const noexcept { return frames.isTicking(); }

    /** Shows the layout arrow for a callback, hides it for an empty one. The editor switches
        between card and row with it. */
    virtual void setRowToggleCallback (std::function<void()> callback) = 0;

    void localeChanged() override;
    void refreshThemeColours() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    Source getSource() const noexcept { return source; }
    const MeterValueFeed::DisplayValues& getDisplayValues() const noexcept { return displayValues; }
    int getRingCursor() const noexcept { return ringCursor; }
    int getEngineSlot() const noexcept { return (int) source; }

    /** The sections in the order input, output (, drive). */
    virtual std::vector<MeterSectionBase*> getSections() const = 0;
    virtual std::vector<LockButtonComponent*> getLockButtons() const = 0;

    /** False: the tick does nothing. */
    bool metersActive = true;

    /** Kept with the block; it draws no title of its own. */
    juce::String title;

    /** The editor's layout switch, called by the layout arrow. */
    std::function<void()> onLayoutToggle;

    static constexpr int editorCardCursor = 0;
    static constexpr int editorRowCursor = 1;
    static constexpr int analyserCursor = 2;

protected:
    /** editorCursor: this kind's cursor when built for the editor. registration: the
        processor's pointer this kind sets for the editor. */
    MeterBlockBase (const juce::String& title, ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree,
                    Source source, int editorCursor, juce::Component* ZAROLimiterAudioProcessor::*registration);

    /** Getter of one display value for a section. */
    MeterSectionBase::Getter valueGetter (size_t index) const;

    /** A lock button on a bool parameter, with its tooltip, added as a visible child. */
    std::unique_ptr<LockButtonComponent> makeLock (const juce::String& parameterId, const juce::String& tooltip);

    /** Called by the kinds as the last step of their construction. */
    void finishConstruction();

    /** The card lays each section out again after a new title. */
    virtual bool relayoutSectionsOnLanguageChange() const { return false; }

    virtual void repaintExtras() {}

    const Source source;
    ZAROLimiterAudioProcessor& processor;
    // A window left to the message thread may outlive the processor: read it only while this is true.
    const std::shared_ptr<std::atomic<bool>> processorAlive;
    juce::AudioProcessorValueTreeState& valueTreeState;
    MeterValueFeed::DisplayValues displayValues;

private:
    void applyLanguage();

    const int ringCursor;
    juce::Component* ZAROLimiterAudioProcessor::*const registration;
    FrameClock::Subscription frames { *this, [this] { tick(); }, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterBlockBase)
};
