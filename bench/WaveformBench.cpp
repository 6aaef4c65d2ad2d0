// The waveform view's two costs on the message thread: one intake tick of 8,192 ring records
// (its budget is 3 ms) and one paint of a 60-second window at 192 kHz (11,250 points per
// trace), each beside the floor of a plain copy of the same data in the same process; and one
// paint at 800 x 600 with every trace showing and the window full.
#include <benchmark/benchmark.h>

#include "ui/analysers/waveform/WaveformComponent.h"

#include <cmath>
#include <memory>

namespace waveform_bench
{
constexpr int recordsPerTick = WaveformModel::maxRecordsPerIntake;

std::unique_ptr<WaveformSampleRing> filledWaveformRing()
{
    auto ring = std::make_unique<WaveformSampleRing>();
    WaveformSampleRing::Values v;
    v.gainA = v.gainB = 1.0f;
    for (int i = 0; i < 2 * recordsPerTick; ++i)
    {
        v.inputLeft = v.outputLeft = 0.5f * std::sin ((float) i * 0.01f);
        v.inputRight = v.outputRight = 0.4f * std::sin ((float) i * 0.013f);
        ring->write (v);
    }
    return ring;
}

void BM_WaveformIntake8192 (benchmark::State& state)
{
    auto ring = filledWaveformRing();
    WaveformModel::History history;
    WaveformModel::RingFollower follower (*ring, 2);
    double worstMs = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        follower.restartKeeping (recordsPerTick);
        state.ResumeTiming();

        const auto start = juce::Time::getMillisecondCounterHiRes();
        // An unlimited budget: the whole tick is timed, and compared with the 3 ms budget below.
        benchmark::DoNotOptimize (WaveformModel::intake (follower, history, -16.0f, recordsPerTick, 1.0e9));
        worstMs = std::max (worstMs, juce::Time::getMillisecondCounterHiRes() - start);
    }

    state.counters["worst_ms"] = worstMs;
    state.counters["budget_ms"] = WaveformModel::intakeBudgetMs;
    state.SetItemsProcessed (state.iterations() * recordsPerTick);
}
BENCHMARK (BM_WaveformIntake8192)->Unit (benchmark::kMicrosecond);

void BM_WaveformIntakeFloor_PlainCopy (benchmark::State& state)
{
    auto ring = filledWaveformRing();
    std::vector<WaveformSampleRing::Values> copy ((size_t) recordsPerTick);
    const auto first = (ring->writeIndex.load() - recordsPerTick) & (WaveformSampleRing::numSlots - 1);

    for (auto _ : state)
    {
        for (int i = 0; i < recordsPerTick; ++i)
            ring->slots[(size_t) ((first + i) & (WaveformSampleRing::numSlots - 1))].payload.load (copy[(size_t) i]);
        benchmark::DoNotOptimize (copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * recordsPerTick);
}
BENCHMARK (BM_WaveformIntakeFloor_PlainCopy)->Unit (benchmark::kMicrosecond);

/** Switches the view and its three traces on, as their parameters do by default in the product. */
void showEveryTrace (WaveformComponent& view)
{
    for (juce::Button* button : { (juce::Button*) &view.getOnButton(), (juce::Button*) &view.getInputButton(),
                                  (juce::Button*) &view.getOutputButton(), (juce::Button*) &view.getGainReductionButton() })
        button->setToggleState (true, juce::dontSendNotification);
}

struct SixtySecondView
{
    SixtySecondView()
    {
        view.setSampleRate (192000.0);
        for (int i = 0; i < 20; ++i)
            view.zoomOut();
        view.setSize (1200, 360);
        showEveryTrace (view);

        WaveformSampleRing::Values v;
        v.gainA = v.gainB = 1.0f;
        const int points = 12000;
        for (int p = 0; p < points; ++p)
        {
            v.inputLeft = v.inputRight = 0.05f + 0.4f * std::abs (std::sin ((float) p * 0.02f));
            v.outputLeft = v.outputRight = 0.8f * v.inputLeft;
            for (int i = 0; i < WaveformModel::recordsPerPoint; ++i)
                view.getHistory().fold (v, view.getDbFloor());
        }
    }

    WaveformComponent view;
};

void BM_WaveformPaint60sAt192k (benchmark::State& state)
{
    SixtySecondView s;
    juce::Image image (juce::Image::ARGB, s.view.getWidth(), s.view.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        s.view.paint (g);
        benchmark::ClobberMemory();
    }
    state.SetLabel ("11,250 points per trace into 1,125 px");
}
BENCHMARK (BM_WaveformPaint60sAt192k)->Unit (benchmark::kMicrosecond);

// The analyser paint goal: 800 x 600, the default 4.98 s window at 48 kHz full of a signal
// whose level moves all the time, the gain dipping now and then.
void BM_WaveformPaint800x600 (benchmark::State& state)
{
    WaveformComponent view;
    view.setSampleRate (48000.0);
    view.setSize (800, 600);
    showEveryTrace (view);

    WaveformSampleRing::Values v;
    const auto points = (int) (6.0 * 48000.0 / WaveformModel::recordsPerPoint);
    for (int p = 0; p < points; ++p)
    {
        const auto level = 0.05f + 0.45f * std::abs (std::sin ((float) p * 0.05f)) * (0.6f + 0.4f * std::sin ((float) p * 1.3f));
        v.inputLeft = v.inputRight = level;
        v.outputLeft = v.outputRight = 0.8f * level;
        v.gainA = v.gainB = 1.0f - 0.5f * std::max (0.0f, std::sin ((float) p * 0.031f));
        for (int i = 0; i < WaveformModel::recordsPerPoint; ++i)
            view.getHistory().fold (v, view.getDbFloor());
    }

    juce::Image image (juce::Image::ARGB, 800, 600, true);
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_WaveformPaint800x600)->Unit (benchmark::kMillisecond);

void BM_WaveformPaintFloor_CopyOfThePoints (benchmark::State& state)
{
    SixtySecondView s;
    const int count = (int) WaveformModel::nearest (60.0 * 192000.0 / 1024.0);
    std::vector<float> in ((size_t) count), out ((size_t) count), gr ((size_t) count);

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (s.view.getHistory().copyVisible (count, 0, in.data(), out.data(), gr.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_WaveformPaintFloor_CopyOfThePoints)->Unit (benchmark::kMicrosecond);
} // namespace waveform_bench
