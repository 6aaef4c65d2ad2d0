// What the editor's meters cost at rest: a meter row on screen takes its frames, but while the
// levels are silent and unchanged it asks for no paint at all; a signal brings paints back.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/meters/MeterRowWithSliders.h"

#include <gtest/gtest.h>

namespace meter_repaint_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

TEST (MeterRepaint, ASilentRowOnScreenRequestsNoRepaintUntilASignalArrives)
{
    ProcessorAndParent p;
    MeterRowWithSliders row ({}, p.processor(), p.tree(), MeterBlockBase::Source::Editor);
    ui::PaintCounter counter;
    juce::Component root;
    root.addAndMakeVisible (row);
    root.addAndMakeVisible (counter);
    ui::TestWindow window (root, 800, 100);
    row.setBounds (0, 10, 766, 80);
    counter.setBounds (row.getBounds());

    ASSERT_TRUE (row.isTicking()) << "on screen and active: the row takes frames";
    pumpMessages (300); // the first frames show the readouts once

    const auto settled = counter.paints;
    pumpMessages (400);
    EXPECT_TRUE (row.isTicking());
    EXPECT_EQ (counter.paints, settled) << "silence at rest: no paint";

    writeFrames (p.processor().meterRing, 200, 0.5f, 0.5f);
    EXPECT_TRUE (pumpUntil ([&] { return counter.paints > settled; }, 2000)) << "a signal is drawn";
    EXPECT_EQ (p.processor().meterRing.getNumAvailable (MeterBlockBase::editorRowCursor), 0) << "taken by the row's frames";
}
} // namespace meter_repaint_test
