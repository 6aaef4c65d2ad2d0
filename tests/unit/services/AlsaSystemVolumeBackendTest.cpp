/*
 * Runs the platform's volume back end against FakeAlsaMixer, a sound card made up for the tests,
 * and checks both the values it reports and how often it opens the mixer. The open count is the
 * main evidence: queries and drag steps must share one open mixer, and a failed card may cost one
 * new attempt per poll. Each test creates the fake before the back end, so the card is there from
 * the first call and outlives it. Element 0 is the joined volume, while 1 and 2 are the separate
 * channels.
 */
#include "FakeAlsaMixer.h"
#include "services/SystemVolumeControl.h"

#include <gtest/gtest.h>

namespace alsa_system_volume_backend_test
{
using mendora::test::FakeAlsaMixer;
using Availability = SystemVolumeControl::Availability;

/** What the desktop volume section asks in one poll, through the back end. */
void pollOnce (SystemVolumeControl::Backend& mixer, const juce::String& device)
{
    // Comes first because this is the step that takes in changes on the card and tries again after
    // a failure. The queries after it work on what it found.
    mixer.refresh (device);
    mixer.availability (device);
    // Stops at the first element that can be set: 0 on a card with a joined volume, otherwise 1.
    // The results are dropped, as the callers look at the effects on the card.
    for (int element = 0; element < 2; ++element)
        if (mixer.isVolumeSettable (device, element))
        {
            mixer.getVolume (device, element);
            break;
        }
    mixer.isMuteSettable (device, 0);
    mixer.isMuted (device, 0);
    mixer.isMuted (device, 1);
}

struct AlsaCardCase
{
    // Becomes part of the test's name, so it may hold just letters and digits.
    const char* name;
    FakeAlsaMixer::Card card;
    int volumeElement; // 0 joined, 1 (with 2) separate channels
};

class AlsaBackendOnACard : public ::testing::TestWithParam<AlsaCardCase>
{
};

// The mixer is opened once and kept: polls, drag steps and mute checks at every repaint read
// what it holds, and changes made on the desktop arrive through the card's events.
TEST_P (AlsaBackendOnACard, KeepsTheMixerOpenAndFollowsTheDesktop)
{
    const auto& param = GetParam();
    FakeAlsaMixer card (param.card);
    auto mixer = SystemVolumeControl::createPlatformBackend();
    const juce::String device = "Fake Device";

    mixer->refresh (device);
    EXPECT_EQ (mixer->availability (device), Availability::available);
    EXPECT_EQ (mixer->isVolumeSettable (device, 0), param.volumeElement == 0);
    EXPECT_EQ (mixer->isVolumeSettable (device, 1), param.volumeElement == 1);
    EXPECT_FLOAT_EQ (mixer->getVolume (device, param.volumeElement), 0.5f);

    for (int step = 0; step < 10; ++step)
    {
        pollOnce (*mixer, device);
        const auto level = (float) step / 10.0f;
        EXPECT_TRUE (mixer->setVolume (device, param.volumeElement, level));
        // With separate channels each one is set by itself. A joined volume needs the single call
        // above.
        if (param.volumeElement == 1)
        {
            EXPECT_TRUE (mixer->setVolume (device, 2, level));
        }
        // The card counts in whole steps, so the level is rounded to the nearest one instead of
        // being cut off.
        EXPECT_EQ (card.volume (0), std::lround (level * FakeAlsaMixer::maximumVolume)) << step;
    }
    EXPECT_EQ (card.openCount(), 1) << "one open for ten polls and ten drag steps";

    // Changed on the card itself, as another program would do it. The back end takes it up at the
    // refresh, without opening the mixer again.
    card.setVolume (80);
    card.setMuted (true);
    mixer->refresh (device);
    EXPECT_FLOAT_EQ (mixer->getVolume (device, param.volumeElement), 0.8f);
    EXPECT_TRUE (mixer->isMuted (device, param.volumeElement));
    card.setMuted (false);
    mixer->refresh (device);
    EXPECT_FALSE (mixer->isMuted (device, param.volumeElement));
    EXPECT_EQ (card.openCount(), 1);
}

INSTANTIATE_TEST_SUITE_P (Cards, AlsaBackendOnACard,
                          ::testing::Values (AlsaCardCase { "StereoMaster", FakeAlsaMixer::Card::stereoMaster, 1 },
                                             AlsaCardCase { "MonoMaster", FakeAlsaMixer::Card::monoMaster, 0 }),
                          [] (const ::testing::TestParamInfo<AlsaCardCase>& card) { return std::string (card.param.name); });

// A failing card is opened again at the next poll (not at every query), and so is the mixer of
// a newly chosen device.
TEST (AlsaBackend, OpensAgainAfterAnErrorOrADeviceChange)
{
    FakeAlsaMixer card;
    auto mixer = SystemVolumeControl::createPlatformBackend();

    pollOnce (*mixer, "A");
    EXPECT_EQ (card.openCount(), 1);

    card.setUnplugged (true);
    pollOnce (*mixer, "A"); // the events fail: one attempt to open again, which fails too
    EXPECT_EQ (mixer->availability ("A"), Availability::noSoundCard);
    EXPECT_FALSE (mixer->setVolume ("A", 1, 0.3f));
    EXPECT_FLOAT_EQ (mixer->getVolume ("A", 1), 0.0f);
    EXPECT_FALSE (mixer->isMuted ("A", 1));
    // The first open and the failed attempt make two. The four calls since that poll found the
    // card gone and did not try again.
    EXPECT_EQ (card.openCount(), 2);
    pollOnce (*mixer, "A");
    EXPECT_EQ (card.openCount(), 3) << "one attempt per poll while the card is away";

    card.setUnplugged (false);
    pollOnce (*mixer, "A");
    EXPECT_EQ (card.openCount(), 4);
    EXPECT_EQ (mixer->availability ("A"), Availability::available);
    EXPECT_TRUE (mixer->setVolume ("A", 1, 0.3f));
    // 0.3 of the card's 100 steps.
    EXPECT_EQ (card.volume (0), 30) << "element 1 is the left channel";

    // A query for another device opens that device's mixer without waiting for a refresh. The poll
    // that follows finds it open, so the count stays at five.
    mixer->isMuted ("B", 1); // another device: its own mixer, at once
    EXPECT_EQ (card.openCount(), 5);
    pollOnce (*mixer, "B");
    EXPECT_EQ (card.openCount(), 5);
}

TEST (AlsaBackend, SaysWhyTheVolumeCannotBeSet)
{
    struct Case
    {
        FakeAlsaMixer::Card card;
        Availability expected;
    };
    for (const auto& c : { Case { FakeAlsaMixer::Card::withoutControls, Availability::noVolumeControl },
                           Case { FakeAlsaMixer::Card::noCard, Availability::noSoundCard } })
    {
        FakeAlsaMixer card (c.card);
        auto mixer = SystemVolumeControl::createPlatformBackend();
        pollOnce (*mixer, {});
        EXPECT_EQ (mixer->availability ({}), c.expected);
        // Whatever the reason, all three elements answer alike: not settable, a volume of 0 and
        // not muted. The cause is told by availability() alone.
        for (int element = 0; element < 3; ++element)
        {
            EXPECT_FALSE (mixer->isVolumeSettable ({}, element));
            EXPECT_FALSE (mixer->setVolume ({}, element, 0.5f));
            EXPECT_FLOAT_EQ (mixer->getVolume ({}, element), 0.0f);
            EXPECT_FALSE (mixer->isMuted ({}, element));
        }
    }
}
} // namespace alsa_system_volume_backend_test
