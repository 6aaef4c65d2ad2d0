/*
 * Lets the standalone holder run without sound hardware. StandaloneFakesScope installs factories
 * for the device type and the processor, so it has to exist before the holder is built. The type
 * then hands out a device whose start and stop do no more than notify the callback, and the test
 * supplies the audio blocks itself. recorder() gets the holder's processor back, so the test can
 * read what was recorded. The processor's instance counts are static and run on from one test to
 * the next.
 */
#pragma once

// Stand-ins for the standalone program's tests: an audio device that never runs by itself
// (tests drive the holder's callbacks directly) and a processor that records what the holder
// does to it.

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/StateFileIO.h"

#include <vector>

namespace juce
{
// GoogleTest finds PrintTo through the namespace of the argument's type, so this has to sit in
// juce. Failed comparisons of files then show the path.
inline void PrintTo (const File& file, std::ostream* out) { *out << file.getFullPathName(); }
} // namespace juce

namespace mendora::test
{
// Has no thread and asks for no audio block. The callback pointer doubles as the playing flag: it
// is set from start() until stop().
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice (int numInputs, int numOutputs, double sampleRate = 48000.0, int blockSize = 256)
        : juce::AudioIODevice ("Fake Device", "Fake"), ins (numInputs), outs (numOutputs),
          rate (sampleRate), block (blockSize)
    {
    }

    // A callback that is still attached hears audioDeviceStopped before the device goes.
    ~FakeAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return names ("Out", outs); }
    juce::StringArray getInputChannelNames() override { return names ("In", ins); }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0, 96000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 64, 128, 256, 512 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                       double sampleRate, int bufferSize) override
    {
        activeIns = inputChannels;
        // Clears the 64 bits from the channel count upwards, so a request can't switch on channels
        // the device lacks. With 2 inputs, a mask of channels 0 to 3 is cut down to 0 and 1.
        activeIns.setRange (ins, 64, false);
        activeOuts = outputChannels;
        activeOuts.setRange (outs, 64, false);
        // Zero or less means no preference: the rate stays as it was, and so does the block size
        // below.
        rate = sampleRate > 0 ? sampleRate : rate;
        block = bufferSize > 0 ? bufferSize : block;
        opened = true;
        return {};
    }

    void close() override
    {
        // The callback is stopped while isOpen() still says true.
        stop();
        opened = false;
    }

    bool isOpen() override { return opened; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        // A second start while one callback is attached is ignored, so a new callback needs stop()
        // first. The pointer is stored after the notification, so isPlaying() is still false
        // inside audioDeviceAboutToStart.
        if (newCallback != nullptr && callback == nullptr)
        {
            newCallback->audioDeviceAboutToStart (this);
            callback = newCallback;
        }
    }

    void stop() override
    {
        // The pointer is cleared before the callback is told, so a stop() made from inside
        // audioDeviceStopped finds nothing left to do, and one start gives one stop.
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }

    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return block; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOuts; }
    juce::BigInteger getActiveInputChannels() const override { return activeIns; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    // Changes what the getters report without telling the callback, as if the format had changed
    // under a running device. The callback finds out when it next asks the device.
    void setCurrentFormat (double newRate, int newBlock)
    {
        rate = newRate;
        block = newBlock;
    }

private:
    static juce::StringArray names (const juce::String& prefix, int count)
    {
        juce::StringArray result;

        for (int i = 0; i < count; ++i)
            result.add (prefix + " " + juce::String (i + 1));

        return result;
    }

    int ins, outs;
    double rate;
    int block;
    bool opened = false;
    juce::BigInteger activeIns, activeOuts;
    juce::AudioIODeviceCallback* callback = nullptr;
};

class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    FakeAudioDeviceType (int numInputs = 2, int numOutputs = 2)
        : juce::AudioIODeviceType ("Fake"), ins (numInputs), outs (numOutputs)
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "Fake Device" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    // There is one device name, so whichever device is passed counts as index 0; -1 stands for no
    // device.
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return device != nullptr ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }

    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName) override
    {
        // One matching name is enough, so a setup with just an output or just an input still gets
        // the device. The device has both directions either way, and the caller owns it.
        if (outputName != "Fake Device" && inputName != "Fake Device")
            return nullptr;

        return new FakeAudioDevice (ins, outs);
    }

private:
    int ins, outs;
};

/** Stereo in, stereo out. Records preparations and the input it was given, outputs fixed
    levels per channel (0.5 left, -0.25 right), and keeps its state as plain bytes. */
class RecordingProcessor : public juce::AudioProcessor
{
public:
    RecordingProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        ++liveInstances;
    }

    // Numbers the processors from 1 in the order they are made. Destruction lowers liveInstances
    // but not instancesMade, so a replacement has a higher serial than the processor before it.
    const int serial = ++instancesMade;
    static inline int instancesMade = 0;

    ~RecordingProcessor() override { --liveInstances; }

    static inline int liveInstances = 0;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override
    {
        // Adds one entry for each call, so repeated preparations and their order stay visible.
        preparations.push_back ({ sampleRate, samplesPerBlock });
        prepared = true;
    }

    void releaseResources() override
    {
        ++releases;
        prepared = false;
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        ++blocksProcessed;
        // Stays true once set: a single block before prepareToPlay or after releaseResources still
        // shows at the end of the test.
        processedWhileUnprepared = processedWhileUnprepared || ! prepared;
        // Input and output share the buffer, so the input has to be copied before the fill below
        // overwrites it.
        lastInput.makeCopyOf (buffer);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel),
                                               channel == 0 ? 0.5f : (channel == 1 ? -0.25f : 0.0f),
                                               buffer.getNumSamples());
    }
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override
    {
        struct Editor : public juce::AudioProcessorEditor
        {
            explicit Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (400, 300); }
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
        };

        // The caller owns the editor.
        return new Editor (*this);
    }

    bool hasEditor() const override { return true; }
    const juce::String getName() const override { return "Recording"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override { destData = state; }

    void setStateInformation (const void* data, int sizeInBytes) override
    {
        ++stateRestores;
        // Replaces the whole state with a copy of the bytes and doesn't look at what they contain.
        // getStateInformation hands the same bytes out again, so a round trip can be compared byte
        // for byte.
        state = juce::MemoryBlock (data, (size_t) sizeInBytes);
    }

    // The 13 bytes are the text without its terminating zero.
    juce::MemoryBlock state { "default state", 13 };
    std::vector<std::pair<double, int>> preparations;
    int releases = 0, blocksProcessed = 0, stateRestores = 0;
    bool prepared = false, processedWhileUnprepared = false;
    juce::AudioBuffer<float> lastInput;
};

/** Makes holders built while it lives use the fakes, and starts every test with an empty
    state folder. */
struct StandaloneFakesScope
{
    explicit StandaloneFakesScope (int deviceInputs = 2, int deviceOutputs = 2)
    {
        // The counts are captured by value because the factory is called after this constructor
        // has returned.
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = [deviceInputs, deviceOutputs]
        { return std::make_unique<FakeAudioDeviceType> (deviceInputs, deviceOutputs); };
        CustomStandalonePluginHolder::processorFactoryForTests() = []
        { return std::make_unique<RecordingProcessor>(); };
        clearStateFolder();
    }

    ~StandaloneFakesScope()
    {
        // Leaves the factories empty instead of bringing back earlier ones, so scopes can't be
        // nested: the end of an inner one would take the fakes from the outer one.
        CustomStandalonePluginHolder::deviceTypeFactoryForTests() = nullptr;
        CustomStandalonePluginHolder::processorFactoryForTests() = nullptr;
        clearStateFolder();
    }

    // Only ever inside the temporary home the test programs run with.
    static void clearStateFolder()
    {
        // TemporaryHome gives its folder a name with this text in it. With a state folder anywhere
        // else, nothing is deleted.
        if (stateFolder().getFullPathName().contains ("mendora-test-home"))
            stateFolder().deleteRecursively();
    }

    static juce::File stateFolder() { return CustomStandalonePluginHolder::getStateDirectory(); }
    static juce::File stateFile (const juce::String& name) { return stateFolder().getChildFile (name); }

    static void writeStateFile (const juce::String& name, const juce::String& content)
    {
        // clearStateFolder() may have removed the folder, and the file can't be written without
        // it.
        stateFolder().createDirectory();
        stateFolder().getChildFile (name).replaceWithText (content);
    }

    static RecordingProcessor& recorder (CustomStandalonePluginHolder& holder)
    {
        // The holder must have a processor. If it isn't a RecordingProcessor, because no scope was
        // alive when the holder was built, the cast throws std::bad_cast.
        return dynamic_cast<RecordingProcessor&> (*holder.processor);
    }
};
} // namespace mendora::test
