#include "processor/ZaroLimiterProcessor.h"

#include "processor/MeterDisplayResetTarget.h"

#include "services/TaskManager.h"
#include "ui/backgrounds/CrossfeedImageBackground.h"
#include "ui/backgrounds/WaveLayerCache.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ThemeAutoSwitcher.h"

ZAROLimiterAudioProcessor::ZAROLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      processorAliveFlag (std::make_shared<std::atomic<bool>> (true)),
      apvtsOwner (std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Parameters", createParameterLayout())),
      apvts (*apvtsOwner),
      analyserRings (std::make_unique<AnalyserRings>()),
      analyserTaps (std::make_unique<ZAROVisualization::AnalyserTaps> (*analyserRings)),
      vectorscopeRing (analyserRings->vectorscopeRing),
      fftBuffer (analyserRings->fftBuffer),
      waveformRing (analyserRings->waveformRing),
      meterRing (analyserRings->meterRing),
      polarSampleRing (analyserRings->polarSampleRing),
      polarLevelRing (analyserRings->polarLevelRing),
      runningSampleCount (analyserRings->runningSampleCount)
{
    // Construction order matters to the pieces that hook in here:
    //  1-2. buses, broadcasters, alive flag, diagnostics (members above)
    //  3.   main parameter tree "Parameters"
    //  4.   parameter snapshot, latency fields, bypass path, CPU-load history (members)
    //  5.   analyser rings, every slot written once (AnalyserRings), and their taps, whose
    //       analysis thread starts only when a view subscribes
    //  6.   loudness modules and momentary meters
    //  7.   task manager reference
    //  8-11. correction tree, parameter manager, engine and its latency callback
    //  12.  initial state properties
    //  13.  tree listeners on the main parameters
    //  14.  visualization engine with the meter ring
    //  15-18. default correction state, first product-state row, parameter and tree listeners
    //  19.  migrations, then the automatic ones run

    for (auto& value : loudnessDisplayValues)
        value.store (-100.0f);

    loudnessDisplayValues[3].store (0.0f);
    loudnessDisplayValues[9].store (0.0f);

    // 6. Loudness modules and momentary meters.

    // 7. One count on the process-wide task manager for this processor's life.
    TaskManager::getInstance().registerProcessor();

    // 8-11.
    createCorrectionStage();

    // 12.
    writeInitialStateProperties();

    // 14. The engine gets the meter ring now; its two metering threads start with the first prepare.
    visualizationEngine = std::make_unique<ZAROVisualization::ZAROVisualizationEngine>();
    visualizationEngine->setMeterRing (&meterRing);

    // 16. First product-state row; 17. parameter listeners; 18. tree listeners.
    initialiseProductState();
    attachParameterListeners();
    registerProductStatePropertyListeners();

    // 19.
    setUpMigrations();
}

ZAROLimiterAudioProcessor::~ZAROLimiterAudioProcessor()
{
    // 1. Posted work must find the processor gone before anything is torn down.
    processorAliveFlag->store (false);

    // 2. Parameter listeners; 3. product-state listeners.
    detachParameterListeners();
    unregisterProductStatePropertyListeners();

    // 4.
    cancelPendingUpdate();

    // 5. Open pop-out analyser windows go before any analyser thread or ring goes away.
    deletePopOutWindows();

    // 6. The last processor of the process shuts the task dispatchers down, and waits for the
    //    background pictures' recolouring workers, which run this module's code.
    if (TaskManager::getInstance().unregisterProcessor())
    {
        HeroBackground::WaveLayerCache::getInstance().waitForRunningBuilds (5000);
        CrossfeedImageBackground::waitForRunningRecolourings (5000);
    }

    // 7. Members go in reverse order: the loudness meters, the visualization engine (its
    //    threads stop), the ring taps (their analysis thread stops), the rings, then the
    //    correction engine and the trees.
}

//==============================================================================
void ZAROLimiterAudioProcessor::onLatencyChanged()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        const auto pending = pendingLatencySamples.load();

        if (preparedSampleRate.load() > 0.0 && pending >= 0 && pending != reportedLatencySamples.load())
        {
            computedLatencySamples.store (pending);
            reportedLatencySamples.store (pending);
            setLatencySamples (pending);
        }

        return;
    }

    if (! latencyUpdatePending.exchange (true))
        triggerAsyncUpdate();
}

void ZAROLimiterAudioProcessor::reportLatencyOnMessageThread()
{
    if (! latencyUpdatePending.exchange (false))
        return;

    const auto pending = pendingLatencySamples.load();

    if (preparedSampleRate.load() > 0.0 && pending >= 0 && pending != reportedLatencySamples.load())
    {
        reportedLatencySamples.store (pending);
        setLatencySamples (pending);
    }
}

void ZAROLimiterAudioProcessor::handleAsyncUpdate()
{
    // A level-3 reset asked for a fresh prepare; the audio thread holds the gate shut until
    // it is done. A host prepare in the meantime has already cleared the request.
    if (resetPreparePending.exchange (false))
        prepareToPlay (getSampleRate(), getBlockSize());

    reportLatencyOnMessageThread();

    commitPendingProductStateHistory();
}

//==============================================================================
void ZAROLimiterAudioProcessor::deletePopOutWindows()
{
    if (analyserWindows != nullptr)
        analyserWindows->deleteAllWindows();
}

void ZAROLimiterAudioProcessor::resetUIMeteringState()
{
    // Weak references are taken when posting from the message thread; a release on another
    // thread cannot touch components, so its message reads the registrations when it runs.
    // Either way a component deleted in between is skipped.
    using Weak = juce::Component::SafePointer<juce::Component>;
    const bool takenWhenPosted = juce::MessageManager::existsAndIsCurrentThread();
    Weak card (takenWhenPosted ? registeredMeterCard : nullptr);
    Weak row (takenWhenPosted ? registeredMeterRow : nullptr);

    juce::MessageManager::callAsync ([this, alive = processorAliveFlag, takenWhenPosted, card, row]() mutable
                                     {
                                         if (! alive->load())
                                             return;

                                         if (! takenWhenPosted)
                                         {
                                             card = registeredMeterCard;
                                             row = registeredMeterRow;
                                         }

                                         for (auto* target : { card.getComponent(), row.getComponent() })
                                             if (target != nullptr && target->getParentComponent() != nullptr)
                                                 if (auto* resettable = dynamic_cast<MeterDisplayResetTarget*> (target))
                                                     resettable->resetMeterDisplay();
                                     });
}

//==============================================================================
juce::AudioProcessorEditor* ZAROLimiterAudioProcessor::createEditor()
{
    auto* editor = new MasterEditor (*this);
    // The switcher follows the newest editor's processor; that editor's destructor lets go.
    ThemeAutoSwitcher::getInstance().attachTo (apvts);
    return editor;
}
