// The processor's hooks into the editor's displays: the meter display reset it posts when it
// releases its resources, and the pop-out analyser windows it owns and deletes.
#include "processor/MeterDisplayResetTarget.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"

#include <gtest/gtest.h>

#include <map>

#include <thread>

namespace processor_display_hooks_test
{
// The test hands this to the processor as a plain juce::Component pointer, so it has to be both a
// component that can have a parent and a reset target whose calls are counted.
struct FakeMeterDisplay : juce::Component, MeterDisplayResetTarget
{
    void resetMeterDisplay() override { ++resets; }
    int resets = 0;
};

// The member initialiser creates the processor before the constructor body runs, so the body can
// already call prepareToPlay on it.
struct PreparedProcessor
{
    PreparedProcessor()
    {
        processor->setPlayConfigDetails (2, 2, 48000.0, 256);
        processor->prepareToPlay (48000.0, 256);
    }

    std::unique_ptr<ZAROLimiterAudioProcessor> processor = std::make_unique<ZAROLimiterAudioProcessor>();
};

TEST (MeterDisplayReset, ReachesRegisteredComponentsThatHaveAParent)
{
    PreparedProcessor p;
    juce::Component editor;
    FakeMeterDisplay card, row, orphanRow;
    editor.addChildComponent (card);
    editor.addChildComponent (row);

    // The expected row count covers row and orphanRow together, so the 0 in the last case shows
    // that neither of them was reset.
    struct Case { juce::Component* card; juce::Component* row; int expectedCardResets; int expectedRowResets; };
    const Case cases[] {
        { &card, &row, 1, 1 },
        { &card, nullptr, 1, 0 },
        { nullptr, &orphanRow, 0, 0 }, // no parent: not shown, left alone
    };

    for (const auto& c : cases)
    {
        // The displays outlive each case, so the counts start again here. Otherwise the card would
        // read 2 instead of 1 in the second case.
        card.resets = row.resets = orphanRow.resets = 0;
        p.processor->registeredMeterCard = c.card;
        p.processor->registeredMeterRow = c.row;
        p.processor->releaseResources();
        mendora::test::pumpMessages (20);

        EXPECT_EQ (card.resets, c.expectedCardResets);
        EXPECT_EQ (row.resets + orphanRow.resets, c.expectedRowResets);
    }

    // The displays are declared after p and so are destroyed before it. Clearing the registrations
    // keeps the processor from holding pointers to dead components while it is torn down.
    p.processor->registeredMeterCard = p.processor->registeredMeterRow = nullptr;
}

TEST (MeterDisplayReset, SkipsComponentsDeletedBeforeTheMessageRunsAndProcessorsAlreadyGone)
{
    juce::Component editor;
    // Kept outside the blocks because the card it is read from dies at the end of its own block.
    int resetsSeen = 0;

    {
        PreparedProcessor p;
        auto card = std::make_unique<FakeMeterDisplay>();
        editor.addChildComponent (*card);
        p.processor->registeredMeterCard = card.get();
        p.processor->releaseResources();
        card.reset(); // the editor closes before the posted reset runs
        p.processor->registeredMeterCard = nullptr;
        // No count can be read here because the card is gone. What is exercised is that the posted
        // reset runs without touching it.
        mendora::test::pumpMessages (20);
    }

    {
        FakeMeterDisplay card;
        editor.addChildComponent (card);
        {
            PreparedProcessor p;
            p.processor->registeredMeterCard = &card;
            p.processor->releaseResources();
        } // the processor goes first: its posted reset must do nothing
        mendora::test::pumpMessages (20);
        resetsSeen = card.resets;
    }

    EXPECT_EQ (resetsSeen, 0);
}

TEST (MeterDisplayReset, AReleaseOnTheAudioThreadFindsTheComponentsOnTheMessageThread)
{
    PreparedProcessor p;
    juce::Component editor;
    FakeMeterDisplay card;
    editor.addChildComponent (card);
    p.processor->registeredMeterCard = &card;

    std::thread host ([&p] { p.processor->releaseResources(); });
    // Joining first means the release has finished on the other thread before any message is
    // pumped, so the reset that is counted runs from this thread's message loop.
    host.join();
    mendora::test::pumpMessages (20);

    EXPECT_EQ (card.resets, 1);
    p.processor->registeredMeterCard = nullptr;
}

TEST (PopOutWindows, TheDestructorDeletesOpenWindowsInOrderBeforeTheRings)
{
    /** Records each window's deletion as its component base goes. */
    struct DeletionLog : juce::ComponentListener
    {
        std::vector<juce::String> deleted;
        // Shares ownership of the flag, so it can still be read while the processor that created
        // it is being destroyed.
        std::shared_ptr<std::atomic<bool>> alive;
        // Keyed by component address, because by the time the callback runs the window's derived
        // part is already destroyed and only its juce::Component base is left to identify it.
        std::map<juce::Component*, juce::String> names;

        void componentBeingDeleted (juce::Component& c) override
        {
            // Deleted by the destructor, after posted work was disarmed, with the message
            // manager locked.
            EXPECT_FALSE (alive->load());
            EXPECT_TRUE (juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager());
            deleted.push_back (names[&c]);
        }
    } log;

    // Created after log, so the listener outlives the windows that call it, even if a failed
    // assertion leaves the test early.
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    log.alive = processor->processorAliveFlag;
    auto& slots = processor->getAnalyserWindows();

    const std::pair<AnalyserWindowSlots::Kind, const char*> kinds[] {
        { AnalyserWindowSlots::vectorscope, "vectorscope" }, { AnalyserWindowSlots::polarSample, "polar sample" },
        { AnalyserWindowSlots::polarLevel, "polar level" },  { AnalyserWindowSlots::spectrum, "fft" },
        { AnalyserWindowSlots::spectrogram, "spectrogram" }, { AnalyserWindowSlots::waveform, "waveform" },
        { AnalyserWindowSlots::metering, "metering" },       { AnalyserWindowSlots::loudness, "loudness" },
    };

    for (const auto& [kind, name] : kinds)
    {
        auto* window = slots.open (kind);
        ASSERT_NE (window, nullptr) << name;
        log.names[window] = name;
        window->addComponentListener (&log);
    }

    processor.reset();

    // The exact reverse of the order in which the loop opened them: loudness was opened last and
    // goes first, vectorscope was opened first and goes last.
    const std::vector<juce::String> expected { "loudness", "metering", "waveform", "spectrogram",
                                               "fft", "polar level", "polar sample", "vectorscope" };
    EXPECT_EQ (log.deleted, expected);
}
} // namespace processor_display_hooks_test
