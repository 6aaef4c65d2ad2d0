#include "support/PluginHostFixture.h"
#include "support/TestSupport.h"
#include "support/TransferMeasurement.h"

#include "dsp/correction/CorrectionCurveBlob.h"
#include "processor/PluginStateBlob.h"
#include "processor/ZaroLimiterProcessor.h"

#include <random>

namespace vst3_correction_test
{
using mendora::test::PluginHostFixture;

constexpr double rate = 48000.0;
constexpr int hostBlockSize = 512;
constexpr int periodOrder = 16;
constexpr int period = 1 << periodOrder;

float leftAt (double f) { const auto x = std::log10 (f); return (float) (4.0 * std::sin (2.2 * x) + 2.0 * std::cos (1.3 * x + 0.4)); }
float rightAt (double f) { const auto x = std::log10 (f); return (float) (3.0 * std::cos (1.9 * x) - 1.5); }

/** A state blob as a host saved it: default main tree, correction tree with a curve and a
    4,096-tap linear-phase FIR selected. */
juce::MemoryBlock stateWithCurve()
{
    ZAROLimiterAudioProcessor source;
    auto& tree = source.getPostDSPEQTree();
    auto set = [&tree] (const char* id, float plain)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id));
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    };
    set ("postdsp_fir_size", 0.0f);
    set ("postdsp_fir_linear_phase", 1.0f);

    std::vector<float> f, l, r;

    for (int i = 0; i <= 200; ++i)
    {
        const auto hz = 10.0 * std::pow (2400.0, i / 200.0);
        f.push_back ((float) hz);
        l.push_back (leftAt (hz));
        r.push_back (rightAt (hz));
    }

    source.getPostDSPEQProcessor().storeCorrectionBlobInVTS (f, l, r, "host curve");
    return PluginStateBlob::write (source.getValueTreeState().copyState(), tree.copyState());
}

/** JUCE's VST3 host keeps a plug-in's component state as Base64 inside its own XML, the way a
    host project file stores it; wrap the blob the same way. */
juce::MemoryBlock asVst3HostState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (state, wrapped);
    return wrapped;
}

TEST_F (PluginHostFixture, Vst3RestoredCurveIsAppliedWithItsLatency)
{
    auto& plugin = instance();
    const auto state = asVst3HostState (stateWithCurve());
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    plugin.prepareToPlay (rate, hostBlockSize);

    // Keep processing, as a host does, until the filter is designed (a 4,096-tap design takes
    // a fraction of a second) and its latency had time to reach the host.
    juce::AudioBuffer<float> buffer (2, hostBlockSize);
    juce::MidiBuffer midi;
    const auto startedMs = juce::Time::getMillisecondCounter();
    mendora::test::pumpUntil ([&]
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        return plugin.getLatencySamples() == 2048 || juce::Time::getMillisecondCounter() - startedMs > 3000;
    }, 20000);

    std::mt19937 random (9);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    std::vector<float> one ((size_t) period);

    for (auto& v : one)
        v = noise (random);

    juce::AudioBuffer<float> output (2, 3 * period);

    for (int start = 0; start < 3 * period; start += hostBlockSize)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < hostBlockSize; ++i)
                buffer.setSample (c, i, one[(size_t) ((start + i) % period)]);

        plugin.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, buffer, c, 0, hostBlockSize);
    }

    const float* const steady[2] { output.getReadPointer (0, 2 * period), output.getReadPointer (1, 2 * period) };
    const auto transfer = mendora::test::measureTransfer (one, steady, periodOrder, rate);
    const auto& centres = transfer.centresHz;

    EXPECT_EQ (transfer.delaySamples, 2048); // the linear-phase design's delay
    EXPECT_EQ (plugin.getLatencySamples(), 2048) << "latency as the host sees it";

    std::vector<double> errors[2];
    double offset = 0.0;

    for (int c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < centres.size(); ++i)
        {
            const auto e = transfer.levelDb[c][i] - (c == 0 ? leftAt (centres[i]) : rightAt (centres[i]));
            errors[c].push_back (e);
            offset += e / (2.0 * (double) centres.size());
        }
    }

    // The design normalises the pair's level; shape and channel difference must hold.
    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < centres.size(); ++i)
            EXPECT_LT (std::abs (errors[c][i] - offset), 0.5) << "channel " << c << " at " << centres[i] << " Hz";
}
} // namespace vst3_correction_test
