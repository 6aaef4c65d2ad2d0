// The meter card and the meter row: values from the ring fallback through their own cursors,
// registration with the processor, the metering reset, language, activity and layout.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/analysers/meters/MeterRowWithSliders.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace meter_card_and_row_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
using Source = MeterBlockBase::Source;

float db (float gain) { return 20.0f * std::log10 (gain); }

TEST (MeterCard, BeforeAnyAudioEverythingReadsSilence)
{
    ProcessorAndParent p;
    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
    card.setSize (315, 295);
    p.parent.addAndMakeVisible (card);

    // A tick with an empty ring must leave all twelve values at the floor.
    card.tick();
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ (card.getDisplayValues()[i], -100.0f) << i;

    // Painted several times, so that a readout drifting away from the floor on a later paint would
    // show up too.
    for (int paint = 0; paint < 3; ++paint)
        ui::render (card);
    EXPECT_EQ (card.getInputSection()->getMeter().getLeft().lastReadout, -100.0f);
    EXPECT_EQ (card.getOutputSection()->getMeter().getRight().lastReadout, -100.0f);
    EXPECT_EQ (Gui::CompositeMeter::readoutText (-100.0f), "-inf");
}

TEST (MeterCard, EachKindDrainsItsOwnCursorOfTheMeterRing)
{
    ProcessorAndParent p;
    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
    MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
    MeterContainerWithSliders tile ("METERS", p.processor(), p.tree(), Source::Analyser); // off screen: ticked by hand

    // Each kind has a fixed cursor of its own. If two shared one, the first to tick would take the
    // frames and the other would miss them.
    EXPECT_EQ (card.getRingCursor(), 0);
    EXPECT_EQ (row.getRingCursor(), 1);
    EXPECT_EQ (tile.getRingCursor(), 2);

    // Written once and read three times: each tick empties only its own cursor, so all three
    // meters see the same 100 frames.
    writeFrames (p.processor().meterRing, 100, 0.5f, 0.25f);
    for (MeterBlockBase* meters : { static_cast<MeterBlockBase*> (&card), static_cast<MeterBlockBase*> (&row),
                                    static_cast<MeterBlockBase*> (&tile) })
    {
        meters->tick();
        EXPECT_NEAR (meters->getDisplayValues()[0], db (0.5f), 1e-4f);
        EXPECT_NEAR (meters->getDisplayValues()[7], db (0.25f), 1e-4f);
        // The ring fallback fills in peaks only, so this value stays at the floor even though the
        // frames were loud.
        EXPECT_EQ (meters->getDisplayValues()[2], -100.0f) << "RMS values wait for the engine";
    }

    EXPECT_EQ (p.processor().meterRing.getNumAvailable (0), 0);
    EXPECT_EQ (p.processor().meterRing.getNumAvailable (1), 0);
    EXPECT_EQ (p.processor().meterRing.getNumAvailable (2), 0);

    card.setActive (false);
    // These frames are at full scale and would read 0 dB. A value still near -6.02 shows that the
    // inactive card did not take them.
    writeFrames (p.processor().meterRing, 10, 1.0f, 1.0f);
    card.tick();
    EXPECT_NEAR (card.getDisplayValues()[0], db (0.5f), 1e-4f) << "an inactive card does nothing";
    EXPECT_FALSE (card.getDriveSection()->meterActive);
}

TEST (MeterCard, TheEditorsCardAndRowRegisterWithTheProcessorForTheirLives)
{
    ProcessorAndParent p;
    {
        MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
        MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
        EXPECT_EQ (p.processor().registeredMeterCard, &card);
        EXPECT_EQ (p.processor().registeredMeterRow, &row);

        // The tile is of the same class as the card, so it is the source it was built with, not
        // its type, that decides whether it registers.
        MeterContainerWithSliders tile ("METERS", p.processor(), p.tree(), Source::Analyser);
        EXPECT_EQ (p.processor().registeredMeterCard, &card) << "analyser cards do not register";
    }
    EXPECT_EQ (p.processor().registeredMeterCard, nullptr);
    EXPECT_EQ (p.processor().registeredMeterRow, nullptr);
}

TEST (MeterCard, TheProcessorsMeteringResetReachesOnlyMetersThatAreShown)
{
    ProcessorAndParent p;
    p.processor().setPlayConfigDetails (2, 2, 48000.0, 256);
    p.processor().prepareToPlay (48000.0, 256);

    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
    MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
    // Only the card gets a parent. The row is registered with the processor as well, but stays
    // without one, and that is the difference under test.
    p.parent.addAndMakeVisible (card);

    writeFrames (p.processor().meterRing, 50, 0.5f, 0.5f);
    card.tick();
    // The row must hold a reading above the floor too, or being left alone would look the same as
    // being reset.
    row.tick();
    ASSERT_GT (card.getDisplayValues()[0], -100.0f);

    // Releasing the processor starts the metering reset. Messages are then pumped until the card
    // shows it; a timeout is reported by the comparison after the wait.
    p.processor().releaseResources();
    pumpUntil ([&] { return card.getDisplayValues()[0] == -100.0f; }, 2000);

    EXPECT_EQ (card.getDisplayValues(), MeterValueFeed::initialValues());
    EXPECT_GT (row.getDisplayValues()[0], -100.0f) << "the row has no parent: left as it is";
}

TEST (MeterCard, LayoutsFollowTheHostKind)
{
    ProcessorAndParent p;
    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
    card.setSize (250, 295);
    EXPECT_EQ (card.getInputSection()->getX(), 0);
    EXPECT_EQ (card.getOutputSection()->getBounds(), juce::Rectangle<int> (107, 0, 101, 295));
    // The first two sections keep their width of 101 and the drive takes what is left: 250 - 214 =
    // 36.
    EXPECT_EQ (card.getDriveSection()->getBounds(), juce::Rectangle<int> (214, 0, 36, 295));
    EXPECT_EQ (card.getLockButtons()[1]->getBounds(), juce::Rectangle<int> (110, 4, 18, 18));

    MeterContainerWithSliders tile ("METERS", p.processor(), p.tree(), Source::Analyser);
    tile.setSize (335, 370);
    // A tile is inset by 10 on every side, which leaves 315 across: three sections of 101 and two
    // gaps of 6.
    EXPECT_EQ (tile.getInputSection()->getBounds(), juce::Rectangle<int> (10, 10, 101, 350));
    EXPECT_EQ (tile.getDriveSection()->getBounds(), juce::Rectangle<int> (224, 10, 101, 350));

    MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
    row.setSize (400, 80);
    // Two gaps of 6 leave 388 for three parts. That is 129 each, and the last part takes the odd
    // pixel to make 130.
    EXPECT_EQ (row.getInputSection()->getBounds(), juce::Rectangle<int> (0, 0, 129, 80));
    EXPECT_EQ (row.getOutputSection()->getBounds(), juce::Rectangle<int> (135, 0, 129, 80));
    EXPECT_EQ (row.getSpacerPanel()->getBounds(), juce::Rectangle<int> (270, 0, 130, 80));
}

TEST (MeterCard, SectionsLockButtonsAndTheDriveMeterAreSetUpAsTheirParametersSay)
{
    ProcessorAndParent p;
    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);

    EXPECT_TRUE (card.getInputSection()->getSlider()->getTooltip().isEmpty()) << "no tooltip until the first language notice";

    const auto locks = card.getLockButtons();
    ASSERT_EQ (locks.size(), 3u);
    EXPECT_EQ (locks[2]->getTooltip(), "Lock Drive during preset loading");
    // The click is posted, so the parameter changes only once messages have run.
    locks[0]->toggleButton.triggerClick();
    pumpMessages (20);
    EXPECT_GT (p.tree().getRawParameterValue ("input_lock")->load(), 0.5f);

    auto& drive = card.getDriveSection()->getMeter();
    EXPECT_TRUE (drive.isInvertedFill() && drive.isReductionReadout());
    EXPECT_EQ (drive.getMinDb(), 0.0f);
    // The meter's range ends at 20 like the slider's, so both cover the same span of drive.
    EXPECT_EQ (drive.getMaxDb(), 20.0f);
    EXPECT_EQ (card.getDriveSection()->getSlider()->getMaximum(), 20.0);
    EXPECT_EQ (card.getInputSection()->getTitleLabel().getText(), "INPUT");
}

TEST (MeterCard, ALanguageChangeRetitlesSectionsAndSetsSliderTooltips)
{
    ProcessorAndParent p;
    MeterContainerWithSliders card ({}, p.processor(), p.tree(), Source::Editor);
    MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
    card.setSize (315, 295);

    // The value is the index into the string tables, hence the [1] in the expectations. Setting it
    // is followed by direct notices, and neither meter needs a parent to act on them, unlike the
    // loudness panel.
    p.setParameter ("current_language", 1.0f);
    card.localeChanged();
    row.localeChanged();

    EXPECT_EQ (card.getInputSection()->getTitleLabel().getText(), juce::String::fromUTF8 (LocaleStrings::metercontainer_input[1]));
    EXPECT_EQ (card.getDriveSection()->getTitleLabel().getText(), juce::String::fromUTF8 (LocaleStrings::metercontainer_drive[1]));
    EXPECT_EQ (row.getOutputSection()->getTitleLabel().getText(), juce::String::fromUTF8 (LocaleStrings::metercontainer_output[1]));
    EXPECT_EQ (card.getOutputSection()->getSlider()->getTooltip(), juce::String::fromUTF8 (TooltipStrings::meter_output[1]));

    // From another thread the work is posted to the message thread.
    p.setParameter ("current_language", 0.0f);
    std::thread other ([&card] { card.localeChanged(); });
    // The message thread is blocked in this join, so the call on the other thread must only post
    // its work and return. Waiting there for the message thread would deadlock.
    other.join();
    pumpUntil ([&] { return card.getInputSection()->getTitleLabel().getText() == "INPUT"; }, 2000);
    EXPECT_EQ (card.getInputSection()->getTitleLabel().getText(), "INPUT");
}

TEST (MeterCard, CardsTakeFramesOnlyWhileActiveAndOnScreen)
{
    ProcessorAndParent p;
    MeterContainerWithSliders tile ("METERS", p.processor(), p.tree(), Source::Analyser);
    EXPECT_FALSE (tile.isTicking()) << "not on screen: no frames";

    // Declared after the tile, so the window is gone before the tile it shows.
    ui::TestWindow window (tile, 335, 370);
    EXPECT_TRUE (tile.isTicking());
    writeFrames (p.processor().meterRing, 20, 0.5f, 0.5f);
    // Nothing ticks by hand here: the value can only rise if the window really delivers frames.
    EXPECT_TRUE (pumpUntil ([&] { return tile.getDisplayValues()[0] > -100.0f; }, 2000));

    // On screen but inactive, the tile must stop taking frames; both conditions have to hold.
    tile.setActive (false);
    EXPECT_FALSE (tile.isTicking());
    tile.setActive (true);
    EXPECT_TRUE (tile.isTicking());
}

TEST (MeterRow, TheLayoutArrowLivesInTheSpacerWhileACallbackIsSet)
{
    ProcessorAndParent p;
    MeterRowWithSliders row ({}, p.processor(), p.tree(), Source::Editor);
    row.setSize (400, 80);
    // Without a callback the arrow would have nothing to do, so it starts hidden.
    EXPECT_FALSE (row.getLayoutToggleButton().isVisible());

    int calls = 0;
    row.setRowToggleCallback ([&calls] { ++calls; });
    auto& arrow = row.getLayoutToggleButton();
    EXPECT_TRUE (arrow.isVisible());
    // Only the centre is compared, so the arrow's edges may reach past the spacer.
    EXPECT_TRUE (row.getSpacerPanel()->getBounds().contains (arrow.getBounds().getCentre()));

    arrow.toggleButton.triggerClick();
    pumpMessages (20);
    EXPECT_EQ (calls, 1);

    // Clearing the callback hides the arrow again, so it cannot be clicked with nothing behind it.
    row.setRowToggleCallback (nullptr);
    EXPECT_FALSE (arrow.isVisible());
}
} // namespace meter_card_and_row_test
