/*
 * Runs one audio processor against the system's audio device and keeps its state on disk. The
 * constructor creates the processor, registers for device callbacks, opens the saved device and
 * restores the saved processor state, in that order, since each step relies on the one before.
 * From then on the device callback moves audio and MIDI through the processor, while a timer
 * compares snapshots of both states with what was last written. callbackLock guards preparing,
 * releasing, processing and the final deletion of the processor. The save and load commands work
 * on files the user picks, apart from the automatic ones.
 */
#include "standalone/CustomStandalonePluginHolder.h"

#include "processor/PathConstants.h"
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/StateFileIO.h"

CustomStandalonePluginHolder::DeviceTypeFactory& CustomStandalonePluginHolder::deviceTypeFactoryForTests()
{
    // One function-local instance serves the whole program and starts empty, which tests false; a
    // test has to fill it before it constructs a holder.
    static DeviceTypeFactory factory;
    return factory;
}

CustomStandalonePluginHolder::ProcessorFactory& CustomStandalonePluginHolder::processorFactoryForTests()
{
    static ProcessorFactory factory;
    return factory;
}

CustomStandalonePluginHolder::CustomStandalonePluginHolder()
{
    // A provisional rate, so the collector can take messages before a device is running;
    // prepareProcessorForDevice resets it to the device's real rate.
    midiCollector.reset (44100.0);

    PathConstants::ensureStateDirectoryExists();

    // A juce::Value tells its listeners later, from the message loop. Until that happens
    // muteInputFlag keeps its initial true, so the input starts out muted.
    shouldMuteInput.addListener (this);
    shouldMuteInput = true;

    // Has to come before restoreDeviceState and restoreProcessorState, which use the processor
    // without a null check.
    createProcessor();

    // JUCE fills in the system's device types only while its list is empty, so a type added here,
    // before initialise, takes their place.
    if (auto& factory = deviceTypeFactoryForTests())
        deviceManager.addAudioDeviceType (factory());

    // Registered before the device is opened, so that opening it already reaches
    // audioDeviceAboutToStart.
    deviceManager.addAudioCallback (this);
    deviceManager.addMidiInputDeviceCallback ({}, &midiCollector);

    restoreDeviceState();
    restoreProcessorState();

    {
        // Opening the device may have prepared the processor before its saved state was loaded.
        // Releasing first clears processorPrepared; otherwise prepareProcessorForDevice would find
        // the same rate and block size and return early, and prepareToPlay would not run again
        // with the restored state.
        const juce::ScopedLock lock (callbackLock);
        releaseProcessor();
        prepareProcessorForDevice (deviceManager.getCurrentAudioDevice());
    }

    // What the files hold now is the baseline: only a later change is written.
    deviceStateChange.setWritten (deviceStateSnapshot());

    // The baseline is taken from the processor rather than from the file's bytes, so a state that
    // reads back in a different form does not count as a change.
    if (processor != nullptr)
    {
        juce::MemoryBlock data;
        processor->getStateInformation (data);
        pluginStateChange.setWritten (data);
    }

    // Started last, so that no poll compares against a baseline that has not been set.
    startTimer (statePollMillis);
}

CustomStandalonePluginHolder::~CustomStandalonePluginHolder()
{
    // Ends the polling before the processor it takes snapshots of goes away.
    stopTimer();

    {
        // Deleted under the lock, so neither a device block nor a restart can reach it.
        const juce::ScopedLock lock (callbackLock);
        releaseProcessor();
        processor.reset();
    }

    // Writes at once, without waiting for the settle time, so a device or mute change made just
    // before quitting is kept.
    storeDeviceState();

    deviceManager.removeMidiInputDeviceCallback ({}, &midiCollector);
    deviceManager.removeAudioCallback (this);
    shouldMuteInput.removeListener (this);
}

//==============================================================================
juce::File CustomStandalonePluginHolder::getStateDirectory()
{
    return PathConstants::getStateDirectory();
}

juce::File CustomStandalonePluginHolder::getPluginStateFile()
{
    return getStateDirectory().getChildFile ("plugin_state.bin");
}

juce::File CustomStandalonePluginHolder::getAudioDeviceStateFile()
{
    return getStateDirectory().getChildFile ("audio_device_state.xml");
}

juce::File CustomStandalonePluginHolder::getWindowStateFile()
{
    return getStateDirectory().getChildFile ("window_state.xml");
}

//==============================================================================
void CustomStandalonePluginHolder::createProcessor()
{
    if (auto& factory = processorFactoryForTests())
        processor = factory();
    else
        processor = std::make_unique<ZAROLimiterAudioProcessor>();

    // The host feeds a single input and a single output bus, so side chains and auxiliary buses
    // are switched off.
    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (44100.0, 512);

    // Sound can travel from the speakers back into the microphone only if the processor has both
    // an input and an output. The settings panel shows its mute toggle on this condition.
    hasPotentialFeedbackLoop = processor->getMainBusNumInputChannels() > 0
                               && processor->getMainBusNumOutputChannels() > 0;
}

// Reports how many channels the processing buffer needs per direction. It reads the default layout
// of the main bus, not the current one, so the answer stays the same after
// prepareProcessorForDevice changes the layout. Two is the minimum: a mono bus with a default size
// of 1 still yields 2.
void CustomStandalonePluginHolder::getBufferChannelCounts (int& ins, int& outs) const
{
    ins = outs = 2;

    if (processor == nullptr)
        return;

    const auto channelsOf = [this] (bool isInput)
    {
        if (auto* bus = processor->getBus (isInput, 0))
            return bus->getDefaultLayout().size();

        return isInput ? processor->getTotalNumInputChannels() : processor->getTotalNumOutputChannels();
    };

    ins = juce::jmax (2, channelsOf (true));
    outs = juce::jmax (2, channelsOf (false));
}

// Fits the buffer, the MIDI collector and the processor to the device's rate and block size.
// Callers hold callbackLock, because the device callback uses all three. A null device changes
// nothing.
void CustomStandalonePluginHolder::prepareProcessorForDevice (juce::AudioIODevice* device)
{
    if (device == nullptr)
        return;

    const auto rate = device->getCurrentSampleRate();
    const auto block = device->getCurrentBufferSizeSamples();

    int ins = 2, outs = 2;
    getBufferChannelCounts (ins, outs);
    // One buffer serves input and output, so it takes the larger count. The last argument keeps
    // the existing allocation when it is big enough.
    processingBuffer.setSize (juce::jmax (ins, outs), block, false, false, true);
    processingBuffer.clear();

    midiCollector.reset (rate);

    if (processor == nullptr)
        return;

    if (processorPrepared)
    {
        // Spares the processor a needless restart: 48000 against 48000.5 at an equal block size
        // returns here, while 44100 against 48000, or a new block size, releases it and prepares
        // it again.
        if (block == preparedBlockSize && std::abs (rate - preparedSampleRate) <= 1.0)
            return;

        processor->releaseResources();
        processorPrepared = false;
    }

    processor->setRateAndBufferSizeDetails (rate, block);

    getBufferChannelCounts (ins, outs);

    // Widens a bus that has fewer channels than the buffer. A mono input has a total of 1 while
    // ins is 2, so a stereo layout is requested. Layouts are changed here, before prepareToPlay,
    // while the processor is not prepared.
    if (processor->getTotalNumInputChannels() != ins)
        if (auto* bus = processor->getBus (true, 0))
            bus->setCurrentLayout (juce::AudioChannelSet::canonicalChannelSet (ins));

    if (processor->getTotalNumOutputChannels() != outs)
        if (auto* bus = processor->getBus (false, 0))
            bus->setCurrentLayout (juce::AudioChannelSet::canonicalChannelSet (outs));

    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (rate, block);

    processor->prepareToPlay (rate, block);
    // Remembered for the comparison above when the device next starts.
    processorPrepared = true;
    preparedSampleRate = rate;
    preparedBlockSize = block;
}

// Can be called repeatedly: releaseResources runs only if a prepare came before it. Clearing the
// flag also makes the device callback play silence until the next prepare.
void CustomStandalonePluginHolder::releaseProcessor()
{
    if (processor != nullptr && processorPrepared)
        processor->releaseResources();

    processorPrepared = false;
    preparedSampleRate = 0.0;
    preparedBlockSize = 0;
}

//==============================================================================
void CustomStandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                                                     float* const* outputs, int numOutputs,
                                                                     int numSamples,
                                                                     const juce::AudioIODeviceCallbackContext&)
{
    // Done before the lock and the early return below, so a block that is not processed plays
    // silence instead of whatever the driver left in its buffers.
    for (int i = 0; i < numOutputs; ++i)
        if (outputs != nullptr && outputs[i] != nullptr && numSamples > 0)
            juce::FloatVectorOperations::clear (outputs[i], numSamples);

    // Keeps the processor from being prepared, released or deleted in the middle of a block.
    const juce::ScopedLock lock (callbackLock);

    if (processor == nullptr || numSamples <= 0 || numOutputs <= 0 || ! processorPrepared)
        return;

    juce::MidiBuffer midi;
    // Takes the MIDI that arrived since the last block and places it at sample positions within
    // this one.
    midiCollector.removeNextBlockOfMessages (midi, numSamples);

    int ins = 2, outs = 2;
    getBufferChannelCounts (ins, outs);
    // The block may differ in length from the prepared one. A block that fits the memory already
    // held causes no allocation on the audio thread.
    processingBuffer.setSize (juce::jmax (ins, outs), numSamples, false, false, true);

    // Channels that get no input below must hold silence, not the previous block's output.
    if (! processingBuffer.hasBeenCleared())
        processingBuffer.clear();

    // While muted, the processor still runs, on silence, so its MIDI handling and any tail
    // continue.
    if (inputs != nullptr && numInputs > 0 && ! muteInputFlag.load())
    {
        // Surplus channels on either side are ignored: with ins at 2, a device with 4 inputs
        // delivers its first 2.
        const auto numToCopy = juce::jmin (ins, numInputs);

        for (int i = 0; i < numToCopy; ++i)
            if (inputs[i] != nullptr)
                processingBuffer.copyFrom (i, 0, inputs[i], numSamples);

        // A mono device feeds both sides.
        if (numInputs == 1 && inputs[0] != nullptr && processingBuffer.getNumChannels() > 1)
            processingBuffer.copyFrom (1, 0, inputs[0], numSamples);
    }

    // Works in place: the buffer holds the input before the call and the output after it, and midi
    // likewise.
    processor->processBlock (processingBuffer, midi);

    // Device outputs beyond the buffer keep the silence written at the top. With 2 buffer channels
    // and 6 outputs, outputs 2 to 5 stay silent.
    const auto numToPlay = juce::jmin (processingBuffer.getNumChannels(), numOutputs);

    for (int i = 0; i < numToPlay; ++i)
        if (outputs != nullptr && outputs[i] != nullptr)
            juce::FloatVectorOperations::copy (outputs[i], processingBuffer.getReadPointer (i), numSamples);

    // Whatever the processor left in the buffer goes out at once, without its position inside the
    // block.
    if (! midi.isEmpty())
        if (auto* midiOut = deviceManager.getDefaultMidiOutput())
            for (const auto metadata : midi)
                midiOut->sendMessageNow (metadata.getMessage());
}

void CustomStandalonePluginHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const juce::ScopedLock lock (callbackLock);
    prepareProcessorForDevice (device);
}

void CustomStandalonePluginHolder::audioDeviceStopped()
{
    const juce::ScopedLock lock (callbackLock);
    // The next start therefore prepares the processor in full, even at the same rate and block
    // size.
    releaseProcessor();

    if (processingBuffer.getNumChannels() > 0 || processingBuffer.getNumSamples() > 0)
        processingBuffer.setSize (0, 0);
}

void CustomStandalonePluginHolder::valueChanged (juce::Value& value)
{
    // Copies the mute into an atomic, because the audio thread must not read a juce::Value.
    muteInputFlag = (bool) value.getValue();
}

//==============================================================================
void CustomStandalonePluginHolder::restoreDeviceState()
{
    auto savedState = StateFileIO::readXml (getAudioDeviceStateFile());

    // A file without the attribute counts as muted, and with no file the value stays true, so the
    // input opens only where that was saved.
    if (savedState != nullptr)
        shouldMuteInput = savedState->getBoolAttribute ("shouldMuteInput", true);

    const auto inputRequired = processor->getMainBusNumInputChannels() > 0;
    const auto ins = processor->getMainBusNumInputChannels();
    auto outs = processor->getMainBusNumOutputChannels();

    // The device callback is what drives processBlock, so a pure MIDI effect needs a device too:
    // counts of 0 and 0 become 0 and 1.
    if (ins == 0 && outs == 0 && processor->isMidiEffect())
        outs = 1;

    // XML with another root tag is not handed to the device manager, which then opens the default
    // device.
    const auto* deviceSetup = savedState != nullptr && savedState->getTagName().equalsIgnoreCase ("DEVICESETUP")
                                  ? savedState.get()
                                  : nullptr;

    // A device that cannot be opened leaves the program without audio; nothing is shown.
    (void) deviceManager.initialise (inputRequired ? ins : 0, outs, deviceSetup, true, {}, nullptr);
}

void CustomStandalonePluginHolder::restoreProcessorState()
{
    juce::MemoryBlock data;

    // With an unreadable or empty file the processor keeps the state it was created with.
    if (StateFileIO::readBlob (getPluginStateFile(), data) && data.getSize() > 0)
        processor->setStateInformation (data.getData(), (int) data.getSize());
}

juce::MemoryBlock CustomStandalonePluginHolder::deviceStateSnapshot() const
{
    // Only explicit settings are kept; after a start on the default devices nothing is written.
    juce::MemoryOutputStream text;

    if (auto deviceState = deviceManager.createStateXml())
    {
        // The mute travels as an extra attribute of the device XML, so toggling it alters the
        // snapshot and gets saved like a device change.
        deviceState->setAttribute ("shouldMuteInput", (bool) shouldMuteInput.getValue() ? "1" : "0");
        deviceState->writeTo (text, juce::XmlElement::TextFormat());
    }

    return text.getMemoryBlock();
}

void CustomStandalonePluginHolder::storeDeviceState()
{
    const auto snapshot = deviceStateSnapshot();

    // An empty snapshot leaves the existing file alone. setWritten follows only a successful
    // write, so after a failure the next poll still sees a difference and tries again.
    if (! snapshot.isEmpty() && StateFileIO::writeBlob (getAudioDeviceStateFile(), snapshot.getData(), snapshot.getSize()))
        deviceStateChange.setWritten (snapshot);
}

void CustomStandalonePluginHolder::timerCallback()
{
    writeSettledState (juce::Time::currentTimeMillis());
}

void CustomStandalonePluginHolder::setPollingSlowly (bool slowly)
{
    // Gives 1000 ms when slow and 500 ms otherwise. The timer is left alone if the interval is
    // unchanged, since startTimer would restart its countdown.
    const auto interval = slowly ? settledStateMillis / 2 : statePollMillis;
    if (getTimerInterval() != interval)
        startTimer (interval);
}

void CustomStandalonePluginHolder::writeSettledState (juce::int64 nowMillis)
{
    // With a poll every 500 ms, a change first seen at 500 is written at 2500, when 2000 ms have
    // passed without another.
    if (deviceStateChange.shouldWrite (deviceStateSnapshot(), nowMillis))
        storeDeviceState();

    if (processor == nullptr)
        return;

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    // shouldWrite comes first because it must note the snapshot on each poll; the write happens
    // only when it returns true.
    if (pluginStateChange.shouldWrite (data, nowMillis)
        && StateFileIO::writeBlob (getPluginStateFile(), data.getData(), data.getSize()))
        pluginStateChange.setWritten (data);
}

// Writes immediately, settled or not. Recording the result keeps the next poll from writing the
// same bytes again.
void CustomStandalonePluginHolder::savePluginState()
{
    if (processor == nullptr)
        return;

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    if (StateFileIO::writeBlob (getPluginStateFile(), data.getData(), data.getSize()))
        pluginStateChange.setWritten (data);
}

//==============================================================================
namespace
{
juce::String getFilePatterns (const juce::String& fileSuffix)
{
    if (fileSuffix.isEmpty())
        return {};

    // Accepts a suffix with or without its dot: "abc" and ".abc" both become "*.abc".
    return (fileSuffix.startsWithChar ('.') ? "*" : "*.") + fileSuffix;
}
} // namespace

void CustomStandalonePluginHolder::askUserToSaveState (const juce::String& fileSuffix)
{
    const ChooserRequest request { juce::translate ("Save current state"), getLastFile(),
                                   getFilePatterns (fileSuffix), true };

    // The test path answers synchronously and shows no window, but goes through the same
    // completion as the real chooser.
    if (chooserBypassForTests != nullptr)
    {
        const auto chosen = chooserBypassForTests (request);

        if (chosen != juce::File())
            saveStateToChosenFile (chosen);

        return;
    }

    // Held in a member because launchAsync returns at once and the chooser must live until its
    // callback runs.
    stateFileChooser = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.filePatterns);
    stateFileChooser->launchAsync (juce::FileBrowserComponent::saveMode
                                       | juce::FileBrowserComponent::canSelectFiles
                                       | juce::FileBrowserComponent::warnAboutOverwriting,
                                   [this] (const juce::FileChooser& chooser)
                                   {
                                       // An empty result means the user cancelled, so neither the
                                       // state nor the remembered file changes.
                                       if (chooser.getResult() == juce::File())
                                           return;

                                       saveStateToChosenFile (chooser.getResult());
                                   });
}

void CustomStandalonePluginHolder::askUserToLoadState (const juce::String& fileSuffix)
{
    const ChooserRequest request { juce::translate ("Load a saved state"), getLastFile(),
                                   getFilePatterns (fileSuffix), false };

    if (chooserBypassForTests != nullptr)
    {
        const auto chosen = chooserBypassForTests (request);

        if (chosen != juce::File())
            loadStateFromChosenFile (chosen);

        return;
    }

    // Uses the same member as saving, so opening one chooser discards the previous one.
    stateFileChooser = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.filePatterns);
    stateFileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                   [this] (const juce::FileChooser& chooser)
                                   {
                                       if (chooser.getResult() == juce::File())
                                           return;

                                       loadStateFromChosenFile (chooser.getResult());
                                   });
}

void CustomStandalonePluginHolder::saveStateToChosenFile (const juce::File& file)
{
    // Remembered before the write, so the next chooser starts here even if writing fails.
    setLastFile (file);

    juce::MemoryBlock data;

    if (processor != nullptr)
        processor->getStateInformation (data);

    // pluginStateChange is left untouched, because it tracks the automatic state file and not this
    // one.
    if (! StateFileIO::writeBlob (file, data.getData(), data.getSize()))
        showStateError ("Error whilst saving", "Couldn't write to the specified file!");
}

void CustomStandalonePluginHolder::loadStateFromChosenFile (const juce::File& file)
{
    setLastFile (file);

    juce::MemoryBlock data;

    if (! StateFileIO::readBlob (file, data))
    {
        showStateError ("Error whilst loading", "Couldn't read from the specified file!");
        return;
    }

    // If this changes the state, the poll notices the difference and copies it to the automatic
    // file once it has settled.
    if (processor != nullptr)
        processor->setStateInformation (data.getData(), (int) data.getSize());
}

void CustomStandalonePluginHolder::showStateError (const juce::String& title, const juce::String& message)
{
    // Translates here, so callers pass the plain English text. Keeping the box in a member lets
    // getOpenAlertWindow find it.
    messageBox = MessageBoxes::showScopedAsync (MessageBoxes::makeOptionsOk (juce::MessageBoxIconType::WarningIcon,
                                                                             juce::translate (title),
                                                                             juce::translate (message)));
}

juce::File CustomStandalonePluginHolder::getLastFile() const
{
    if (auto windowState = StateFileIO::readXml (getWindowStateFile()))
    {
        // Only an absolute path names a file; anything else would resolve against wherever
        // the program happens to run.
        const auto path = windowState->getStringAttribute ("lastStateFile");

        if (windowState->hasAttribute ("lastStateFile") && juce::File::isAbsolutePath (path))
            return juce::File (path);
    }

    // Used when there is no window state, no stored path or a relative one.
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void CustomStandalonePluginHolder::setLastFile (const juce::FileChooser& chooser)
{
    setLastFile (chooser.getResult());
}

void CustomStandalonePluginHolder::setLastFile (const juce::File& chosenFile)
{
    // Reads the file first and changes one attribute, so the other window settings in it survive.
    auto windowState = StateFileIO::readXml (getWindowStateFile());

    if (windowState == nullptr)
        windowState = std::make_unique<juce::XmlElement> ("WindowState");

    windowState->setAttribute ("lastStateFile", chosenFile.getFullPathName());
    (void) StateFileIO::writeXml (getWindowStateFile(), *windowState);
}
