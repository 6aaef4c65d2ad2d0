/*
 * Tests the divider handle that is dragged to resize neighbouring areas, and the inspector card
 * that holds a graph panel in split mode. The handle is driven by calling its mouse methods
 * directly with events made by a helper, in the order press, drag, release, because it must report
 * nothing until a press has been seen. The card is checked for its geometry, for following its
 * page parameter and for building its tiles from a layout stored beforehand.
 */
#include "GraphPanelTestSupport.h"

#include "ui/analysers/graph_panel/GraphInspectorPanel.h"
#include "ui/constants/TemplateConstantsV2.h"

namespace divider_handle_and_inspector_test
{
using namespace mendora::test;
using namespace mendora::test::graphs;

// Builds a left-button event with both positions relative to the component, which is also named as
// the originator. The press position is passed separately because a drag is measured from it. The
// first mouse source is dereferenced, so the desktop must have one.
juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> pressedAt)
{
    auto& source = *juce::Desktop::getInstance().getMouseSource (0);
    return { source, position, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
             juce::Time::getCurrentTime(), pressedAt, juce::Time::getCurrentTime(), 1, false };
}

TEST (ColumnResizeDivider, ReportsOffsetsAlongItsAxisFromThePressPoint)
{
    // Both orientations get the same movement of (7.6, 30). Orientation 0 follows x and rounds 7.6
    // to 8, while orientation 1 follows y and gives 30.
    for (const auto& [orientation, expected] : { std::pair<int, int> { 0, 8 }, std::pair<int, int> { 1, 30 } })
    {
        ColumnResizeDividerComponent handle;
        handle.orientation = orientation;
        handle.setBounds (0, 0, 8, 200);
        std::vector<int> offsets;
        int starts = 0, ends = 0;
        handle.onDragStart = [&] { ++starts; };
        handle.onDrag = [&] (int o) { offsets.push_back (o); };
        handle.onDragEnd = [&] { ++ends; };

        // Without a press nothing is reported.
        handle.mouseDrag (mouseEvent (handle, { 10.0f, 10.0f }, { 4.0f, 50.0f }));
        // A release without a press must not end a drag that never began, so the end counter stays
        // at 0.
        handle.mouseUp (mouseEvent (handle, { 10.0f, 10.0f }, { 4.0f, 50.0f }));
        EXPECT_TRUE (offsets.empty());
        EXPECT_EQ (ends, 0);

        const juce::Point<float> press { 4.0f, 50.0f };
        handle.mouseDown (mouseEvent (handle, press, press));
        EXPECT_TRUE (handle.dragging);
        handle.mouseDrag (mouseEvent (handle, press + juce::Point<float> (7.6f, 30.0f), press));
        handle.mouseUp (mouseEvent (handle, press + juce::Point<float> (7.6f, 30.0f), press));
        EXPECT_EQ (starts, 1);
        EXPECT_EQ (ends, 1);
        // Exactly one offset for one drag: neither the press nor the release may report a position
        // of its own.
        ASSERT_EQ (offsets.size(), 1u);
        EXPECT_EQ (offsets[0], expected) << "orientation " << orientation;
        EXPECT_FALSE (handle.dragging);
    }
}

TEST (ColumnResizeDivider, GripCursorAndAlpha)
{
    using R = juce::Rectangle<float>;
    // The grip is 2 px thick and centred, (8 - 2) / 2 = 3, and stops 14 px short of both ends, 100
    // - 28 = 72. At a width of 3 centring would give 0.5, but the position does not go below 1.
    EXPECT_EQ (ColumnResizeDividerComponent::gripBounds (8.0f, 100.0f, 0), (R { 3.0f, 14.0f, 2.0f, 72.0f }));
    EXPECT_EQ (ColumnResizeDividerComponent::gripBounds (3.0f, 100.0f, 0).getX(), 1.0f) << "narrower than 4 px: at x 1";
    EXPECT_EQ (ColumnResizeDividerComponent::gripBounds (8.0f, 28.0f, 0).getHeight(), 0.0f) << "28 px or less: no grip";
    // The same numbers with the axes exchanged, as orientation 1 lies across.
    EXPECT_EQ (ColumnResizeDividerComponent::gripBounds (100.0f, 8.0f, 1), (R { 14.0f, 3.0f, 72.0f, 2.0f }));

    ColumnResizeDividerComponent handle;
    handle.orientation = 1;
    handle.setBounds (0, 0, 100, 8);
    // Starts from a cursor the handle would not choose here, so it is visible whether mouseExit
    // has replaced it.
    handle.setMouseCursor (juce::MouseCursor::NormalCursor);

    const juce::Point<float> press { 50.0f, 4.0f };
    handle.mouseDown (mouseEvent (handle, press, press));
    // The point (50, 4) lies within the grip, which spans x 14 to 86 and y 3 to 5 at this size. It
    // is painted before the release, as the drag state decides the alpha.
    const auto duringDrag = ui::pixelAt (ui::paintInto (handle), 50, 4);
    handle.mouseExit (mouseEvent (handle, press, press));
    EXPECT_EQ (handle.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor)) << "kept while dragging";

    handle.mouseUp (mouseEvent (handle, press, press));
    const auto idle = ui::pixelAt (ui::paintInto (handle), 50, 4);
    // The same call as during the drag, now after the release, and this time it has to set the
    // resize cursor for the vertical direction.
    handle.mouseExit (mouseEvent (handle, press, press));
    EXPECT_EQ (handle.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    // 0x52 is 82 and 0x29 is 41, so the grip is twice as opaque while dragged. The tolerance of 2
    // allows for rounding in painting.
    EXPECT_NEAR (duringDrag.getAlpha(), 0x52, 2);
    EXPECT_NEAR (idle.getAlpha(), 0x29, 2);
}

TEST_F (GraphPanelFixture, TheInspectorCardHostsASplitPanel)
{
    GraphInspectorPanel card (tree, *processor);
    ASSERT_NE (card.getGraphPanel(), nullptr);
    EXPECT_EQ (card.getGraphPanel()->getLayoutState().mode, GraphLayout::PanelMode::Split);
    EXPECT_EQ (card.getGraphPanel()->getMacroPicker(), nullptr);
    EXPECT_EQ (card.getBorderThickness(), 1.4f);

    card.setSize (10, 10);
    // The inset is 5 px on each side: 10 - 10 leaves 0, the smallest size tested, and 400 by 600
    // gives 390 by 590.
    EXPECT_EQ (card.getGraphPanel()->getBounds(), juce::Rectangle<int> (5, 5, 0, 0));
    card.setSize (400, 600);
    EXPECT_EQ (card.getGraphPanel()->getBounds(), juce::Rectangle<int> (5, 5, 390, 590));

    // Its page parameter switches its analysis.
    tree.getParameter ("graph_inspector_active")->setValueNotifyingHost (1.0f);
    // The panel may react to the parameter only once messages are handled, so they are pumped for
    // a limited time. Going on to the switch-off makes sense only after it has become active.
    ASSERT_TRUE (pumpUntil ([&] { return card.getGraphPanel()->isActive(); }, 2000));
    tree.getParameter ("graph_inspector_active")->setValueNotifyingHost (0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return ! card.getGraphPanel()->isActive(); }, 2000));
}

TEST_F (GraphPanelFixture, PictureOfTheInspectorCard)
{
    GraphLayout::GraphLayoutState stored;
    stored.mode = GraphLayout::PanelMode::Split;
    for (auto k : { GraphKind::spectrum, GraphKind::vectorscope, GraphKind::waveform })
        stored.graphs.push_back (entry (k));
    // Stored before the card is constructed, so that its panel starts with these three graphs.
    tree.state.setProperty (GraphLayout::Store::splitKey, juce::String (GraphLayout::serialize (stored)), nullptr);

    GraphInspectorPanel card (tree, *processor);
    juce::Component host;
    host.setSize (420, 900);
    host.addAndMakeVisible (card);
    card.setBounds (0, 0, 420, 900);
    EXPECT_EQ (card.getGraphPanel()->getTiles().size(), 3u);
    ui::snapshotToPng (card, "graph_inspector_card");
    // The host does not own the card and, being declared later, is destroyed first, so the card is
    // detached beforehand.
    host.removeAllChildren();
}
} // namespace divider_handle_and_inspector_test
