#include "processor/ZaroLimiterProcessor.h"
#include "support/ParameterTestSupport.h"
#include "support/TestSupport.h"
#include "ui/editor/MasterEditor.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace editor_closed_during_audio_test
{
using namespace mendora::test;

// The host closes and reopens the editor while audio runs, curves are being designed and the
// language changes: the engine's response notices, the locale notices and the parameter
// updates posted for a closed editor must find nothing of it (checked under AddressSanitizer
// as well as in the normal suite).
TEST (EditorClosedDuringAudio, PostedNoticesOutliveNoEditor)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    mendora::test::setPlainValue (tree, "postdsp_fir_size", 0.0f);
    processor.prepareToPlay (48000.0, 256);

    std::vector<float> frequencies, left, right;

    for (int i = 0; i <= 60; ++i)
    {
        const auto f = 20.0 * std::pow (1000.0, i / 60.0);
        frequencies.push_back ((float) f);
        left.push_back ((float) (3.0 * std::sin (std::log10 (f))));
        right.push_back ((float) (-2.0 * std::cos (std::log10 (f))));
    }

    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            buffer.clear();
            buffer.setSample (0, 0, 0.5f);
            processor.processBlock (buffer, midi);
            std::this_thread::yield();
        }
    });

    auto& locales = LocaleManager::getInstance();
    const char* languages[] = { "de", "fr", "en" };

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (dynamic_cast<MasterEditor*> (editor.get()), nullptr);
        editor->setVisible (true);
        pumpMessages (30);

        // Leave notices in flight: a new curve (its design ends on the worker and is adopted
        // by the audio thread), a language change and parameter moves the panels show.
        engine.storeCorrectionBlobInVTS (frequencies, round % 2 == 0 ? left : right, right, "curve " + juce::String (round));
        locales.loadLocale (languages[round]);
        mendora::test::setPlainValue (tree, "postdsp_gain_db", (float) round - 1.0f);
        mendora::test::setPlainValue (tree, "postdsp_wet_dry", 50.0f + 10.0f * (float) round);

        if (round == 1)
            pumpUntil ([&] { return engine.ready.load(); }, 5000); // the design lands while the editor is open

        editor.reset();
        EXPECT_TRUE (pumpUntil ([&] { return engine.ready.load(); }, 15000));
        pumpMessages (50);
    }

    stop = true;
    audio.join();
    locales.loadLocale ("en");
    pumpMessages (30);

    EXPECT_EQ (engine.getLoadedFileName(), "curve 2");
}
} // namespace editor_closed_during_audio_test
