#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

namespace processor_threading_test
{
// Concurrency checks meant to run under ThreadSanitizer as well as in the normal suite: one
// audio thread writing the rings while three readers drain them and another thread flips the
// parameters the audio path reads.
float inputFor (std::uint64_t frame) { return (float) (frame % 1000) * 0.0005f; }

TEST (ProcessorThreading, OneWriterThreeReadersAndParameterChangesStayConsistent)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->setPlayConfigDetails (2, 2, 48000.0, 128);
    processor->prepareToPlay (48000.0, 128);

    std::atomic<bool> running { true };
    std::atomic<int> tornOrWrong { 0 };
    std::atomic<std::uint64_t> waveformTaken { 0 }, meterTaken { 0 }, stereoTaken { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        std::uint64_t frame = 0;

        for (int block = 0; block < 3000; ++block)
        {
            for (int i = 0; i < 128; ++i)
            {
                buffer.setSample (0, i, inputFor (frame + (std::uint64_t) i));
                buffer.setSample (1, i, -inputFor (frame + (std::uint64_t) i));
            }

            frame += 128;
            processor->processBlock (buffer, midi);
        }

        running = false;
    });

    // The waveform reader knows the input of every frame from its sample index.
    std::thread waveformReader ([&] {
        std::uint64_t last = 0;
        bool first = true;

        // At least one pass: on a busy machine the audio thread may finish before a reader starts.
        do
            processor->waveformRing.drain (3, 2048, [&] (const WaveformSampleRing::Values& v) {
                if (v.inputLeft != inputFor (v.sampleIndex) || v.inputRight != -v.inputLeft || (! first && v.sampleIndex <= last))
                    ++tornOrWrong;

                last = v.sampleIndex;
                first = false;
                ++waveformTaken;
            });
        while (running);
    });

    std::thread meterReader ([&] {
        do
            processor->meterRing.drain (6, 1024, [&] (const MeterSampleRing::Values& v) {
                if (v.inputRight != -v.inputLeft || v.gainA != 1.0f || v.gainB != 1.0f)
                    ++tornOrWrong;

                ++meterTaken;
            });
        while (running);
    });

    std::thread stereoReader ([&] {
        do
        {
            auto check = [&] (const StereoSampleRing::Values& v) {
                if (v.right != -v.left)
                    ++tornOrWrong;

                ++stereoTaken;
            };

            processor->fftBuffer.drain (SharedVisualization::SharedFFTBuffer::SpectrumPanel, 2048, check);
            processor->vectorscopeRing.drain (1, 2048, check);
            processor->polarLevelRing.drain (2, 2048, check);
        }
        while (running);
    });

    std::thread parameters ([&] {
        int i = 0;

        while (running)
        {
            // The host path: a parameter change reaches the snapshot through the tree listener.
            if (auto* bypass = processor->apvts.getParameter ("bypass"))
                bypass->setValueNotifyingHost ((float) (i % 2));

            // Parameters whose changes start or stop audio-path work (meters, leveling,
            // diagnostics) take the same host path.
            for (auto* id : { "loudnessMeterEnabled", "inputLevelingEnabled", "nav4_button" })
                if (auto* parameter = processor->apvts.getParameter (id))
                    parameter->setValueNotifyingHost ((float) ((i / 2) % 2));

            processor->parameterUpdateManager.updateParameter ("nav4_button", (float) ((i / 3) % 2));
            processor->parameterUpdateManager.updateParameter ("loudnessMeterEnabled", (float) ((i / 5) % 2));
            ++i;
            std::this_thread::yield();
        }
    });

    audio.join();
    waveformReader.join();
    meterReader.join();
    stereoReader.join();
    parameters.join();

    EXPECT_EQ (tornOrWrong.load(), 0);
    EXPECT_GT (waveformTaken.load(), 0u);
    EXPECT_GT (meterTaken.load(), 0u);
    EXPECT_GT (stereoTaken.load(), 0u);
    EXPECT_EQ (processor->runningSampleCount.load(), 3000u * 128u);
}
} // namespace processor_threading_test
