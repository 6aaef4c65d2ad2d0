// The editor's side of the meters: frames only while a meter is requested and on screen, the
// activity switch between card and row, and the layout arrow.
#include "analysers/AnalyserTestSupport.h"

#include "support/OnScreenTestSupport.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace editor_meters_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

// An editor built by the processor and shown in a 960 by 808 window, so that its meter clock can
// run. Each test opens its own, flips one condition such as visibility, minimising or layout, and
// then reads the clock state, the active flags or how many frames each meter has left in the ring.
struct OpenEditor
{
    OpenEditor()
    {
        master.reset (dynamic_cast<MasterEditor*> (p.processor().createEditor()));
        master->setVisible (true);
        main = master->getMainEditor();
        window = std::make_unique<ui::TestWindow> (*master, 960, 808);
    }

    // The window was built around *master, so it has to go before the editor does.
    ~OpenEditor() { window.reset(); }

    // Declared first so that it is destroyed last: the editor belongs to this processor and must
    // not outlive it.
    ProcessorAndParent p;
    std::unique_ptr<MasterEditor> master;
    // Not owned: it comes from master and dangles once master is reset.
    ZAROLimiterAudioProcessorEditorV2* main = nullptr;
    std::unique_ptr<ui::TestWindow> window; // the meters take frames only on screen
};

TEST (EditorMeters, TheClockRunsOnlyWhileAMeterIsRequested)
{
    OpenEditor e;
    ASSERT_NE (e.main, nullptr);
    ASSERT_TRUE (e.main->areMetersVisible());
    EXPECT_TRUE (e.main->isMeterClockRunning());

    // Hiding the meters deactivates the row and the card alike, whichever layout is chosen, so
    // neither is left waiting for a stopped clock.
    e.main->setMeterContainerVisible (false);
    EXPECT_FALSE (e.main->isMeterClockRunning()) << "no wake-ups while nothing it drives is showing";
    EXPECT_FALSE (e.main->getMeterRow()->metersActive);
    EXPECT_FALSE (e.main->getMeterContainer()->metersActive);

    e.main->setMeterContainerVisible (true);
    EXPECT_TRUE (e.main->isMeterClockRunning());

    // Hiding the whole main editor has to stop the clock too, although the meters' own visibility
    // setting is unchanged.
    e.main->setVisible (false);
    EXPECT_FALSE (e.main->isMeterClockRunning());
    e.main->setVisible (true);
    EXPECT_TRUE (e.main->isMeterClockRunning());

    ui::ScopedMinimisedWindows minimised;
    minimised.set (*e.master, true);
    EXPECT_FALSE (e.main->isMeterClockRunning()) << "a minimised window takes no frames";
    minimised.set (*e.master, false);
    EXPECT_TRUE (e.main->isMeterClockRunning());
}

TEST (EditorMeters, TheLayoutArrowsSwitchBetweenRowAndCardAndOnlyTheShownOneIsTicked)
{
    OpenEditor e;
    auto* row = e.main->getMeterRow();
    auto* card = e.main->getMeterContainer();
    ASSERT_TRUE (e.main->isMeterRowLayout());
    EXPECT_TRUE (row->metersActive);
    EXPECT_FALSE (card->metersActive);
    EXPECT_TRUE (card->getDriveSection()->isRowToggleShown()) << "the card shows its layout button";
    EXPECT_EQ (card->getDriveSection()->getRowToggleButton().getTooltip(), juce::String (MeterSectionWithSlider::rowToggleTooltip));

    // Each reads its own cursor: what a meter has taken shows which one the clock ticked.
    auto& ring = e.p.processor().meterRing;
    // Both cursors now have 64 frames waiting. The row's count falls to 0 as it is ticked, while
    // the card's stays at 64.
    writeFrames (e.p.processor().meterRing, 64, 0.5f, 0.5f);
    EXPECT_TRUE (pumpUntil ([&] { return ring.getNumAvailable (MeterBlockBase::editorRowCursor) == 0; }, 2000))
        << "the editor's clock ticks the row";
    EXPECT_EQ (ring.getNumAvailable (MeterBlockBase::editorCardCursor), 64) << "the hidden card is not ticked";

    row->getLayoutToggleButton().toggleButton.triggerClick();
    // triggerClick posts its click, so messages must run before the layout can change.
    pumpMessages (30);
    EXPECT_FALSE (e.main->isMeterRowLayout());
    EXPECT_TRUE (card->isVisible());
    EXPECT_FALSE (row->isVisible());
    EXPECT_TRUE (card->metersActive && card->getInputSection()->meterActive);
    EXPECT_FALSE (row->metersActive);
    // The card takes up the 64 frames left from before the switch, which proves that the clock has
    // moved over to it.
    EXPECT_TRUE (pumpUntil ([&] { return ring.getNumAvailable (MeterBlockBase::editorCardCursor) == 0; }, 2000));
    // The row's cursor stood at 0, so these 64 frames are its whole backlog, and 100 ms of
    // messages must not shrink it.
    writeFrames (e.p.processor().meterRing, 64, 0.5f, 0.5f);
    pumpMessages (100);
    EXPECT_EQ (ring.getNumAvailable (MeterBlockBase::editorRowCursor), 64) << "now the row rests";

    card->getDriveSection()->getRowToggleButton().toggleButton.triggerClick();
    pumpMessages (30);
    EXPECT_TRUE (e.main->isMeterRowLayout());
}

TEST (EditorMeters, ClosingTheEditorLeavesNoMeterRegisteredWithTheProcessor)
{
    OpenEditor e;
    EXPECT_EQ (e.p.processor().registeredMeterCard, e.main->getMeterContainer());
    EXPECT_EQ (e.p.processor().registeredMeterRow, e.main->getMeterRow());
    // The window goes first, then the editor. The processor stays alive in the fixture so that its
    // pointers can still be read, but e.main must not be used from here on.
    e.window.reset();
    e.master.reset();
    EXPECT_EQ (e.p.processor().registeredMeterCard, nullptr);
    EXPECT_EQ (e.p.processor().registeredMeterRow, nullptr);
}
} // namespace editor_meters_test
