#include "processor/AnalyserWindowSlots.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/WindowingFramework.h"

#include <algorithm>

namespace
{
const char* const windowTitles[] = { "Vectorscope", "Polar Sample", "Polar Level", "Spectrum",
                                     "Spectrogram", "Waveform", "Metering", "Loudness" };

void setParameter (juce::AudioProcessorValueTreeState& tree, const char* id, float value)
{
    if (auto* parameter = tree.getParameter (id))
        parameter->setValueNotifyingHost (value);
}
} // namespace

/** A plain window until the analyser views join it; closing it only hides it, and the slot's
    owner learns of that on the next message-loop turn, so nobody deletes the window inside its
    own close handler. */
class AnalyserWindowSlots::Window : public ZAROWindowing::ZAROMeterWindow
{
public:
    Window (AnalyserWindowSlots& ownerToUse, Kind kindToUse)
        : ZAROWindowing::ZAROMeterWindow (juce::String ("MendoraEQ - ") + windowTitles[kindToUse]),
          owner (&ownerToUse), kind (kindToUse)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, false);
        centreWithSize (480, 320);
    }

    void closeButtonPressed() override
    {
        setVisible (false);
        juce::MessageManager::callAsync ([weak = owner, k = kind]
        {
            if (auto* slots = weak.get())
                slots->windowHiddenByUser (k);
        });
    }

private:
    juce::WeakReference<AnalyserWindowSlots> owner;
    Kind kind;
};

AnalyserWindowSlots::AnalyserWindowSlots (juce::AudioProcessorValueTreeState& tree) : parameters (tree) {}

AnalyserWindowSlots::~AnalyserWindowSlots()
{
    deleteAllWindows();
}

void AnalyserWindowSlots::deleteAllWindows()
{
    if (std::none_of (windows.begin(), windows.end(), [] (const auto& w) { return w != nullptr; }))
        return;

    // The processor may go on a host thread; windows are only touched with the message
    // manager locked. The meters' windows go first, the stereo-field ones last.
    const juce::MessageManagerLock lock;

    for (const auto kind : { loudness, metering, waveform, spectrogram, spectrum, polarLevel, polarSample, vectorscope })
        windows[(size_t) kind].reset();
}

const char* AnalyserWindowSlots::parameterId (Kind kind) noexcept
{
    static const char* const ids[] = { "lissajousButton",    "polarSampleButton",   "polarLevelButton",     "spectrumButton",
                                       "spectrogramButton",  "waveformGraphButton", "meteringWindowButton", "loudnessWindowButton" };
    return kind >= 0 && kind < kindCount ? ids[kind] : "";
}

juce::TopLevelWindow* AnalyserWindowSlots::open (Kind kind)
{
    if (kind < 0 || kind >= kindCount)
        return nullptr;

    auto& slot = windows[(size_t) kind];
    if (slot == nullptr)
        slot = std::make_unique<Window> (*this, kind);

    slot->setVisible (true);
    slot->toFront (true);

    if (auto* parameter = parameters.getParameter (parameterId (kind)); parameter != nullptr && parameter->getValue() < 0.99f)
        parameter->setValueNotifyingHost (1.0f);

    return windows[(size_t) kind].get();
}

void AnalyserWindowSlots::close (Kind kind)
{
    if (get (kind) == nullptr)
        return;

    if (auto* parameter = parameters.getParameter (parameterId (kind)); parameter != nullptr && parameter->getValue() > 0.01f)
        parameter->setValueNotifyingHost (0.0f);

    deleteWindow (kind);
}

void AnalyserWindowSlots::deleteWindow (Kind kind)
{
    if (kind >= 0 && kind < kindCount)
        windows[(size_t) kind].reset();
}

juce::TopLevelWindow* AnalyserWindowSlots::get (Kind kind) const noexcept
{
    return kind >= 0 && kind < kindCount ? windows[(size_t) kind].get() : nullptr;
}

void AnalyserWindowSlots::windowHiddenByUser (Kind kind)
{
    if (get (kind) != nullptr && ! get (kind)->isVisible())
        setParameter (parameters, parameterId (kind), 0.0f);
}

//==============================================================================
AnalyserWindowSlots& ZAROLimiterAudioProcessor::getAnalyserWindows()
{
    if (analyserWindows == nullptr)
        analyserWindows = std::make_unique<AnalyserWindowSlots> (apvts);
    return *analyserWindows;
}

juce::TopLevelWindow* ZAROLimiterAudioProcessor::openVectorscopeWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::vectorscope); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openPolarSampleWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::polarSample); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openPolarLevelWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::polarLevel); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openFFTWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::spectrum); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openSpectrogramWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::spectrogram); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openWaveformWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::waveform); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openMeteringWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::metering); }
juce::TopLevelWindow* ZAROLimiterAudioProcessor::openLoudnessMeterWindow() { return getAnalyserWindows().open (AnalyserWindowSlots::loudness); }

void ZAROLimiterAudioProcessor::closeSpectrogramWindow() { getAnalyserWindows().close (AnalyserWindowSlots::spectrogram); }
void ZAROLimiterAudioProcessor::closeWaveformWindow() { getAnalyserWindows().close (AnalyserWindowSlots::waveform); }
void ZAROLimiterAudioProcessor::closeMeteringWindow() { getAnalyserWindows().close (AnalyserWindowSlots::metering); }
void ZAROLimiterAudioProcessor::closeLoudnessMeterWindow() { getAnalyserWindows().close (AnalyserWindowSlots::loudness); }
