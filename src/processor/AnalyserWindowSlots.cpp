/*
 * Opens, shows, closes and deletes the pop-out analyser windows, holding at most one per kind in
 * an array indexed by the kind. Requests enter through the processor's functions at the end, which
 * create the slots object on first use and pass the kind on. Opening builds a window when its slot
 * is empty and otherwise reuses it; closing clears the parameter before the window goes. Deleting
 * all windows empties the slots first, then destroys the windows directly, under the message
 * manager lock, or through a message. The last resort strips the processor of parameters, rings,
 * taps and tree, so it suits only a processor being destroyed.
 */
#include "processor/AnalyserWindowSlots.h"

#include "processor/MessageThreadWait.h"
#include "processor/ZaroLimiterProcessor.h"
#include "processor/rings/AnalyserRings.h"
#include "processor/visualization/AnalyserTaps.h"
#include "ui/analysers/spectrum/FFTWindow.h"
#include "ui/analysers/meters/LoudnessMeterWindow.h"
#include "ui/analysers/meters/MeteringWindow.h"
#include "ui/analysers/stereo/PolarLevelWindow.h"
#include "ui/analysers/stereo/PolarSampleWindow.h"
#include "ui/analysers/spectrogram/SpectrogramWindow.h"
#include "ui/analysers/stereo/VectorscopeWindow.h"
#include "ui/analysers/waveform/WaveformWindow.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include <algorithm>

namespace
{
// A kind missing from this list would stay in its slot when all windows are taken out for
// deletion.
constexpr AnalyserWindowSlots::Kind deletionOrder[] = { GraphKind::loudness, GraphKind::metering, GraphKind::waveform,
                                                        GraphKind::spectrogram, GraphKind::spectrum, GraphKind::polarLevel,
                                                        GraphKind::polarSample, GraphKind::vectorscope };
} // namespace

AnalyserWindowSlots::AnalyserWindowSlots (ZAROLimiterAudioProcessor& processorToUse)
    : processor (processorToUse), parameters (processorToUse.getValueTreeState())
{
}

AnalyserWindowSlots::~AnalyserWindowSlots()
{
    // Left to the array's own destructor, the windows would be deleted on whatever thread runs
    // this, without the lock or the hand-over.
    deleteAllWindows();
}

const char* AnalyserWindowSlots::parameterId (Kind kind) noexcept
{
    // The position in this table is GraphKinds::index of the kind, so the two orders must change
    // together.
    static const char* const ids[] = { "lissajousButton",    "polarSampleButton",   "polarLevelButton",     "spectrumButton",
                                       "spectrogramButton",  "waveformGraphButton", "meteringWindowButton", "loudnessWindowButton" };
    return GraphKinds::isHostable (kind) ? ids[GraphKinds::index (kind)] : "";
}

// The caller dereferences the result without a check, so every hostable kind needs a case here
// that returns a window.
std::unique_ptr<ZAROWindowing::AnalyserPopOutWindow> AnalyserWindowSlots::createWindow (Kind kind)
{
    using namespace ZAROWindowing;
    auto& tree = parameters;
    switch (kind)
    {
        case GraphKind::vectorscope: return std::make_unique<VectorscopeWindow> (processor, tree);
        case GraphKind::polarSample: return std::make_unique<PolarSampleWindow> (processor, tree);
        case GraphKind::polarLevel: return std::make_unique<PolarLevelWindow> (processor, tree);
        case GraphKind::spectrum: return std::make_unique<FFTWindow> (processor, tree);
        case GraphKind::spectrogram: return std::make_unique<SpectrogramWindow> (processor, tree);
        case GraphKind::waveform: return std::make_unique<WaveformWindow> (processor, tree);
        case GraphKind::metering: return std::make_unique<MeteringWindow> (processor, tree);
        case GraphKind::loudness: return std::make_unique<LoudnessMeterWindow> (processor, tree);
        case GraphKind::mobile: break;
    }
    return nullptr;
}

juce::TopLevelWindow* AnalyserWindowSlots::open (Kind kind)
{
    if (! GraphKinds::isHostable (kind))
        return nullptr;

    auto& slot = windows[(size_t) kind];
    if (slot == nullptr)
    {
        // The window stays in a local until it is set up, so an exception on the way leaves the
        // slot empty instead of holding a half-built window.
        auto window = createWindow (kind);
        window->createContentComponent();
        window->setupWindowProperties();

        if (kind == vectorscope || kind == polarSample || kind == polarLevel)
        {
            window->sizeConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
            // The ratio is width to height: at the minimum width of 400 it asks for a height of
            // about 301, which agrees with the minimum size below. The vectorscope may be resized
            // freely above that minimum.
            if (kind != vectorscope)
                window->sizeConstrainer->setFixedAspectRatio ((double) 1.33f);
            // Half the opening size: smaller, the display and its readouts no longer fit.
            window->sizeConstrainer->setMinimumSize (400, 300);
            // The window takes a plain pointer here, so the constrainer is stored in the window
            // itself and must not be replaced while it is set.
            window->setConstrainer (window->sizeConstrainer.get());
        }
        else if (kind == metering)
        {
            window->refreshThemeColours();
        }
        else if (kind == loudness)
        {
            window->tooltip = std::make_unique<EventDrivenTooltip>();
            window->tooltip->setShowDelayMs (900);
            window->tooltip->attachToComponent (window.get());
        }

        // Beside the editor, not centred over it where the next click on its controls would land.
        ChildWindowHelper::placeNewWindowClearOf (*window, nullptr);
        // Moving the pointer does not move the window, so the addresses given to the constrainer
        // and the tooltip above stay valid.
        slot = std::move (window);

        // A window handed to the message thread for later deletion can outlive this object. The
        // weak reference then yields null and the callback does nothing.
        slot->onButtonStateChange = [weak = juce::WeakReference<AnalyserWindowSlots> (this)] (const juce::String& id, bool on)
        {
            if (auto* self = weak.get())
                self->setButtonParameter (id, on);
        };
        slot->onCloseRequested = [weak = juce::WeakReference<AnalyserWindowSlots> (this), kind]
        {
            if (auto* self = weak.get())
                self->close (kind);
        };
    }

    // From here on a new window and one that was already open are treated alike, so a repeated
    // call brings the existing window back to the front.
    slot->setVisible (true);
    slot->toFront (true);

    // The check keeps the host from being notified again when the parameter already says open, for
    // instance after the button itself set it.
    if (auto* parameter = parameters.getParameter (parameterId (kind)); parameter != nullptr && parameter->getValue() < 0.99f)
        parameter->setValueNotifyingHost (1.0f);

    return slot.get();
}

// The ID comes from the window and need not be the window's own. An unknown ID is ignored, and a
// value within 0.01 of the target is not sent again.
void AnalyserWindowSlots::setButtonParameter (const juce::String& id, bool on)
{
    const float target = on ? 1.0f : 0.0f;
    if (auto* parameter = parameters.getParameter (id); parameter != nullptr && std::abs (parameter->getValue() - target) > 0.01f)
        parameter->setValueNotifyingHost (target);
}

void AnalyserWindowSlots::close (Kind kind)
{
    if (get (kind) == nullptr)
        return;

    if (auto* parameter = parameters.getParameter (parameterId (kind)); parameter != nullptr && parameter->getValue() > 0.01f)
        parameter->setValueNotifyingHost (0.0f);

    // The slot is checked again in there, so it does no harm if a listener to the parameter change
    // above has already emptied it.
    deleteWindow (kind);
}

void AnalyserWindowSlots::deleteWindow (Kind kind)
{
    if (! GraphKinds::isHostable (kind) || windows[(size_t) kind] == nullptr)
        return;

    // The covered area has to be read while the window still exists; the repaint has to follow the
    // deletion, when the windows beneath are exposed.
    const auto uncovered = ChildWindowHelper::getCoveredScreenArea (*windows[(size_t) kind]);
    windows[(size_t) kind].reset();
    ChildWindowHelper::repaintWindowsUnder (uncovered);
}

// The slot keeps ownership, so the pointer is good only until the window is closed or deleted.
// Null means an empty slot or a kind that has none.
ZAROWindowing::AnalyserPopOutWindow* AnalyserWindowSlots::get (Kind kind) const noexcept
{
    return GraphKinds::isHostable (kind) ? windows[(size_t) kind].get() : nullptr;
}

void AnalyserWindowSlots::setMessageThreadWaits (int lockMs, int takeOverMs) noexcept
{
    // Negative waits become 0. Both values are static and so apply to the slots of all processor
    // instances in this process.
    lockWaitMs.store (juce::jmax (0, lockMs));
    takeOverWaitMs.store (juce::jmax (0, takeOverMs));
}

void AnalyserWindowSlots::deleteAllWindows()
{
    // With no window open there is nothing to wait for, and the processor keeps its parameters,
    // rings, taps and tree.
    if (std::none_of (windows.begin(), windows.end(), [] (const auto& w) { return w != nullptr; }))
        return;

    // The windows are reset one by one because the order in which a vector destroys its elements
    // is not specified. Nothing is captured, so the messages below can carry a copy past the end
    // of this function.
    const auto deleteInOrder = [] (WindowList& list)
    {
        for (auto& window : list)
            window.reset();
    };

    // Without a message manager no other thread can reach the windows; on the message thread
    // nothing else runs meanwhile.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        // The slots are already empty while the windows are destroyed, so a lookup made during
        // their destruction finds null rather than a dying window.
        auto all = takeWindowsInDeletionOrder();
        deleteInOrder (all);
        return;
    }

    // The processor goes on a host thread. The host's message thread may be waiting for this
    // thread (it freezes if this thread waits for it in turn), so every wait here is bounded,
    // and a thread asked to exit gives up at once.
    {
        juce::MessageManager::Lock lock;
        if (MessageThreadWait::lockWithin (lock, lockWaitMs.load()))
        {
            auto all = takeWindowsInDeletionOrder();
            deleteInOrder (all);
            lock.exit();
            return;
        }
    }

    // No lock: the windows are on screen and only the message thread may delete them. It takes
    // them over when it turns its loop within the wait, and this thread waits until it is done.
    auto handOff = std::make_shared<MessageThreadWait::HandOff<WindowList>> (takeWindowsInDeletionOrder());
    // The message shares ownership of the hand-off, which therefore still exists if the message
    // runs after this thread has given up. In that case the take yields nothing and the message
    // does no work.
    const auto posted = juce::MessageManager::callAsync ([handOff, deleteInOrder]
                                                         {
                                                             if (auto taken = handOff->take())
                                                             {
                                                                 deleteInOrder (*taken);
                                                                 // This comes after the deletion because the waiting
                                                                 // thread goes on to destroy the processor the
                                                                 // windows refer to.
                                                                 handOff->markDone();
                                                             }
                                                         });

    // A message that could not be posted will never take the windows, so they are taken back
    // without waiting. With the starting values, the two waits add up to about 3000 ms before the
    // fallback below.
    auto revoked = posted ? handOff->waitForTakeOver (takeOverWaitMs.load()) : handOff->revoke();
    if (! revoked.has_value())
        return;

    // The message thread did not turn its loop: it may wait for this thread, or be busy and
    // paint the windows at any moment. Nothing of them is touched here but their atomic cut-off
    // from the processor; their deletion goes to the message thread, together with what of the
    // processor their views still hold and release (parameters, tree, rings, taps).
    for (auto& window : *revoked)
        window->detachFromProcessor();

    // The list is wrapped in a shared pointer because the message is stored as a copyable function
    // and a vector of unique pointers cannot be copied. The captures are initialised on this
    // thread, so the processor has given up its objects before the message is posted.
    juce::MessageManager::callAsync ([orphans = std::make_shared<WindowList> (std::move (*revoked)),
                                      held = processor.handOverWhatOrphanedWindowsHold(), deleteInOrder]() mutable
                                     {
                                         // The windows go first, since their views still refer to
                                         // the objects that the second capture keeps alive.
                                         deleteInOrder (*orphans);
                                         held.reset();
                                     });
}

// Moving from a slot leaves it null. With spectrum and loudness open, the list holds loudness and
// then spectrum, and no entries for the empty slots.
AnalyserWindowSlots::WindowList AnalyserWindowSlots::takeWindowsInDeletionOrder()
{
    WindowList taken;
    for (const auto kind : deletionOrder)
        if (auto& window = windows[(size_t) kind]; window != nullptr)
            taken.push_back (std::move (window));
    return taken;
}

//==============================================================================
namespace
{
// Destroyed bottom up: the tree's adapters leave the parameters, the taps' thread stops reading
// the rings, then the rings and the parameters go.
struct OrphanedWindowHold
{
    std::unique_ptr<juce::AudioProcessorParameterGroup> parameters;
    std::unique_ptr<AnalyserRings> rings;
    std::unique_ptr<ZAROVisualization::AnalyserTaps> taps;
    std::unique_ptr<juce::AudioProcessorValueTreeState> tree;
};
} // namespace

// The shared pointer remembers how to destroy the real type even as a pointer to void, so that
// type can stay local to this file. Afterwards the processor's own pointers to rings, taps and
// tree are null, so nothing may use them through it.
std::shared_ptr<void> ZAROLimiterAudioProcessor::handOverWhatOrphanedWindowsHold()
{
    auto hold = std::make_shared<OrphanedWindowHold>();
    // The base class keeps only the addresses of its parameters besides this group, and uses
    // neither while it is destroyed.
    auto& ownParameters = const_cast<juce::AudioProcessorParameterGroup&> (getParameterTree());
    // The group passes on ownership of the parameter objects without moving them in memory, so
    // pointers to them held by the tree remain valid.
    hold->parameters = std::make_unique<juce::AudioProcessorParameterGroup> (std::move (ownParameters));
    hold->rings = std::move (analyserRings);
    hold->taps = std::move (analyserTaps);
    hold->tree = std::move (apvtsOwner);
    return hold;
}

AnalyserWindowSlots& ZAROLimiterAudioProcessor::getAnalyserWindows()
{
    // Creation is not guarded by a lock, so two threads must not make the first call at once.
    if (analyserWindows == nullptr)
        analyserWindows = std::make_unique<AnalyserWindowSlots> (*this);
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

juce::TopLevelWindow* ZAROLimiterAudioProcessor::openAnalyserWindow (GraphKind kind)
{
    switch (kind)
    {
        case GraphKind::vectorscope: return openVectorscopeWindow();
        case GraphKind::polarSample: return openPolarSampleWindow();
        case GraphKind::polarLevel: return openPolarLevelWindow();
        case GraphKind::spectrum: return openFFTWindow();
        case GraphKind::spectrogram: return openSpectrogramWindow();
        case GraphKind::waveform: return openWaveformWindow();
        case GraphKind::metering: return openMeteringWindow();
        case GraphKind::loudness: return openLoudnessMeterWindow();
        case GraphKind::mobile: break;
    }
    // A kind without a window ends here, and callers have to expect null.
    return nullptr;
}

// Closing before anything was opened creates the slots object, finds the slot empty and changes
// nothing.
void ZAROLimiterAudioProcessor::closeSpectrogramWindow() { getAnalyserWindows().close (AnalyserWindowSlots::spectrogram); }
void ZAROLimiterAudioProcessor::closeWaveformWindow() { getAnalyserWindows().close (AnalyserWindowSlots::waveform); }
void ZAROLimiterAudioProcessor::closeMeteringWindow() { getAnalyserWindows().close (AnalyserWindowSlots::metering); }
void ZAROLimiterAudioProcessor::closeLoudnessMeterWindow() { getAnalyserWindows().close (AnalyserWindowSlots::loudness); }
