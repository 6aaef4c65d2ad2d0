// The desktop volume section of the audio settings drawer on an ALSA sound card: one poll (the
// 500 ms timer's sync with the desktop, then the slider's repaint, which asks for the mute) and
// one drag step (the slider's new value written to the card, then its repaint). The card is a
// mixer in memory behind ALSA's own control interface, so the ALSA calls are real. The peer,
// in the same run, is a back end that opens the card's mixer for every query, as the section's
// back end once did; "opens" counts the mixer opens per poll or step. With the card gone the
// mixer cannot be opened at all: one failed attempt per poll against one per query.
#include <benchmark/benchmark.h>

#if MENDORA_HAVE_FAKE_ALSA_MIXER

#include "FakeAlsaMixer.h"
#include "processor/ZaroLimiterProcessor.h"
#include "services/SystemVolumeControl.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"

namespace desktop_volume_bench
{
/** Every query on a mixer of its own, opened for that query and closed after it. */
class MixerOpenedForEachQuery : public SystemVolumeControl::Backend
{
public:
    SystemVolumeControl::Availability availability (const juce::String& d) override { return fresh()->availability (d); }
    bool isVolumeSettable (const juce::String& d, int e) override { return fresh()->isVolumeSettable (d, e); }
    float getVolume (const juce::String& d, int e) override { return fresh()->getVolume (d, e); }
    bool setVolume (const juce::String& d, int e, float v) override { return fresh()->setVolume (d, e, v); }
    bool isMuteSettable (const juce::String& d, int e) override { return fresh()->isMuteSettable (d, e); }
    bool isMuted (const juce::String& d, int e) override { return fresh()->isMuted (d, e); }

private:
    static std::unique_ptr<SystemVolumeControl::Backend> fresh() { return SystemVolumeControl::createPlatformBackend(); }
};

enum BackendKind
{
    keptMixer = 0,
    mixerForEachQuery = 1
};

/** The section on its card, with the back end under test installed for its lifetime. */
struct VolumeSectionOnACard
{
    VolumeSectionOnACard (BackendKind kind, bool withCard)
        : previous (SystemVolumeControl::exchangeBackend (kind == keptMixer ? SystemVolumeControl::createPlatformBackend()
                                                                              : std::make_unique<MixerOpenedForEachQuery>()))
    {
        card.setUnplugged (! withCard);
        section = std::make_unique<AudioSettingsDrawerPanel::DesktopOutputVolumeSection> (processor.getValueTreeState());
        section->setBounds (0, 0, 396, 74);
    }

    ~VolumeSectionOnACard()
    {
        section.reset();
        SystemVolumeControl::exchangeBackend (std::move (previous));
    }

    void paintSlider()
    {
        juce::Graphics g (canvas);
        section->volumeSlider->paintEntireComponent (g, false);
    }

    mendora::test::FakeAlsaMixer card;
    std::unique_ptr<SystemVolumeControl::Backend> previous;
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<AudioSettingsDrawerPanel::DesktopOutputVolumeSection> section;
    juce::Image canvas { juce::Image::ARGB, 372, 10, true };
};

void setLabels (benchmark::State& state, VolumeSectionOnACard& s, int opensBefore)
{
    state.counters["opens"] = benchmark::Counter ((double) (s.card.openCount() - opensBefore), benchmark::Counter::kAvgIterations);
    state.SetLabel (std::string (state.range (0) == keptMixer ? "kept mixer" : "mixer opened per query")
                    + (state.range (1) != 0 ? ", card with Master" : ", card gone"));
}

void BM_DesktopVolumePoll (benchmark::State& state)
{
    VolumeSectionOnACard s ((BackendKind) state.range (0), state.range (1) != 0);
    s.section->syncFromSystemState();
    const auto opensBefore = s.card.openCount();
    long level = 0;

    for (auto _ : state)
    {
        s.card.setVolume (level = (level + 7) % 100); // the desktop moved: the slider follows
        s.section->syncFromSystemState();
        s.paintSlider();
    }

    setLabels (state, s, opensBefore);
}
BENCHMARK (BM_DesktopVolumePoll)->ArgsProduct ({ { keptMixer, mixerForEachQuery }, { 1, 0 } })->Unit (benchmark::kMicrosecond);

void BM_DesktopVolumeDragStep (benchmark::State& state)
{
    VolumeSectionOnACard s ((BackendKind) state.range (0), state.range (1) != 0);
    s.section->syncFromSystemState();
    auto& slider = *s.section->volumeSlider;
    const auto opensBefore = s.card.openCount();
    int step = 0;

    for (auto _ : state)
    {
        step = (step + 1) % 100;
        slider.setValue (step * 0.01, juce::sendNotificationSync);
        s.paintSlider();
    }

    setLabels (state, s, opensBefore);
}
BENCHMARK (BM_DesktopVolumeDragStep)->ArgsProduct ({ { keptMixer, mixerForEachQuery }, { 1, 0 } })->Unit (benchmark::kMicrosecond);
} // namespace desktop_volume_bench

#endif
