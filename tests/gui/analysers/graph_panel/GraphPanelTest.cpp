/*
 * Opens a graph panel at exact pixel sizes through a fixture and checks what the user sees against
 * what is stored. The expected rectangles come from fixed margins, gaps and row heights, so a
 * change to one of these moves numbers in several tests at once. A typical test opens the panel
 * with an optional stored layout, acts through clicks, parameters or direct calls, then compares
 * tiles, layout state, selector buttons and saved text. Work posted to the message thread shows
 * only after messages are pumped, so such steps wait for a condition before checking. Tests that
 * open several panels in turn close each one before the next.
 */
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "GraphPanelTestSupport.h"

#include "support/DrawnText.h"
#include "ui/foundation/LocaleStrings.h"

#include <thread>

namespace graph_panel_test
{
using namespace mendora::test;
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

//==============================================================================
TEST (GraphSelectorBarRules, BarHeightByPanelWidth)
{
    // The heights follow from 30 px buttons, 8 px between rows and 6 px above and below: one row
    // is 42, two are 80, three are 118 and eight are 308. A collapsed bar is one row at each width
    // tried here.
    struct Case
    {
        int panelWidth;
        bool collapsed;
        int height;
    };
    // The bar is 16 px narrower than its panel.
    for (const auto c : { Case { 600, false, 42 }, Case { 600, true, 42 }, Case { 300, false, 118 }, Case { 300, true, 42 },
                          Case { 416, false, 80 }, Case { 32, false, 308 }, Case { 10, false, 308 }, Case { 0, true, 42 } })
        EXPECT_EQ (GraphSelectorBar::heightFor (8, juce::jmax (c.panelWidth - 16, 0), c.collapsed), c.height)
            << c.panelWidth << (c.collapsed ? " collapsed" : "");

    // Even with no buttons the bar keeps the height of one row.
    EXPECT_EQ (GraphSelectorBar::heightFor (0, 500, false), 42);
    // 488 px is the narrowest bar that holds all eight in one row: less 8 px at each end and seven
    // gaps of 8 px, 416 px remain, or 52 px a button. One pixel less drops a button to the next
    // row.
    EXPECT_EQ (GraphSelectorBar::buttonsPerRow (8, 488), 8);
    EXPECT_EQ (GraphSelectorBar::buttonsPerRow (8, 487), 7);
    // A width below zero still gives one button per row, so a row count divided by this result has
    // no zero to divide by.
    EXPECT_EQ (GraphSelectorBar::buttonsPerRow (8, -40), 1);
}

TEST_F (GraphPanelFixture, TheBarIsCappedByThePanelHeight)
{
    // Eight rows would need 308 px, but a panel 100 px high has only 84 between its 8 px margins.
    // The bar takes all of that, which leaves nothing for tiles.
    open (PanelMode::Full, 20, 100);
    EXPECT_EQ (panel->getSelectorBar()->getBounds(), juce::Rectangle<int> (8, 8, 4, 84));
    EXPECT_TRUE (panel->getTileArea().isEmpty());
}

TEST_F (GraphPanelFixture, SelectorRowsWrapAndCollapse)
{
    // 560 px: one row of 61 px buttons, no collapse button.
    open (PanelMode::Full, 576, 700);
    auto* bar = panel->getSelectorBar();
    EXPECT_EQ (bar->getHeight(), 42);
    EXPECT_FALSE (bar->collapseButton->isVisible());
    for (int k = 0; k < 8; ++k)
    {
        // The row fills the bar exactly: (560 - 16 - 7 * 8) / 8 = 61 px a button, so each starts
        // 69 px after the one before, and the last ends at 552, 8 px from the edge.
        auto* b = panel->getSelectorButton (GraphKinds::fromIndex (k));
        EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (8 + 69 * k, 6, 61, 30)) << k;
    }
    close();

    // 400 px: two rows of four, the collapse button 32 px from the right edge.
    open (PanelMode::Full, 416, 900);
    bar = panel->getSelectorBar();
    EXPECT_EQ (bar->getBounds(), juce::Rectangle<int> (8, 8, 400, 80));
    ASSERT_TRUE (bar->collapseButton->isVisible());
    EXPECT_EQ (bar->collapseButton->getX(), 400 - 32);
    EXPECT_EQ (panel->getSelectorButton (K::vectorscope)->getY(), 6);
    EXPECT_EQ (panel->getSelectorButton (K::polarLevel)->getY(), 6);
    // The second row starts one button and one gap lower: 6 + 30 + 8 = 44.
    EXPECT_EQ (panel->getSelectorButton (K::spectrogram)->getY(), 44);

    // Collapsed with no tile: the title instead of buttons.
    bar->collapseButton->triggerClick();
    // triggerClick only posts the click, so the bar has not changed when it returns. The messages
    // must run before the layout can be checked.
    pumpUntil ([&] { return bar->collapsed; }, 1000);
    EXPECT_EQ (bar->getHeight(), 42);
    EXPECT_TRUE (bar->title.isVisible());
    EXPECT_EQ (bar->title.getText(), "GRAPHING");
    // The tile area starts below the 8 px margin, the one-row bar and a gap of 12 px, at y 62.
    // Other tests build on this number whenever the bar is collapsed.
    EXPECT_EQ (panel->getTileArea().getY(), 8 + 42 + 12);

    // With the spectrum and the waveform shown, only their buttons, centred in one row.
    bar->collapseButton->triggerClick();
    pumpUntil ([&] { return ! bar->collapsed; }, 1000);
    // The bar is expanded first, so that the collapse seen next can only come from adding the
    // tile.
    panel->addGraph (K::spectrum);
    EXPECT_TRUE (bar->collapsed) << "the first tile collapses the bar";
    bar->setCollapsed (false);
    // Lays the panel out anew after the bar's state was set directly, so that the next step starts
    // from current bounds.
    panel->resized();
    panel->addGraph (K::waveform);
    EXPECT_FALSE (bar->collapsed) << "a second tile leaves the bar as it is";
    bar->setCollapsed (true);
    panel->resized();

    EXPECT_EQ (bar->getHeight(), 42);
    EXPECT_FALSE (bar->title.isVisible());
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ (bar->shownButtons.size(), 2u);
    EXPECT_EQ (bar->shownButtons[0], panel->getSelectorButton (K::spectrum));
    // The two buttons and their gap take 120 + 8 + 120 = 248 px. Centred in the 368 px left of the
    // collapse button, they start at (368 - 248) / 2 = 60, and the second follows at 188.
    EXPECT_EQ (bar->shownButtons[0]->getBounds(), juce::Rectangle<int> (60, 6, 120, 30));
    EXPECT_EQ (bar->shownButtons[1]->getBounds(), juce::Rectangle<int> (188, 6, 120, 30));
    EXPECT_FALSE (panel->getSelectorButton (K::vectorscope)->isVisible());

    // Removing the last tile expands it again.
    panel->removeGraph (K::spectrum);
    // One tile is still there, so the bar stays collapsed; it opens only once the panel is empty.
    EXPECT_TRUE (bar->collapsed);
    panel->removeGraph (K::waveform);
    EXPECT_FALSE (bar->collapsed);
}

TEST_F (GraphPanelFixture, TheSpectrogramButtonShortensWhenItsTitleDoesNotFit)
{
    // The width at which the long title just fits: its text in the bold 10.5 px font, rounded up,
    // plus 12 px. It is measured here because glyph widths differ between systems; a fixed number
    // would tie the test to one font.
    const auto needed = (int) std::ceil (juce::Font (10.5f, juce::Font::bold).getStringWidthFloat ("SPECTROGRAM")) + 12;
    open (PanelMode::Full, 1200, 700);
    auto* button = panel->getSelectorButton (K::spectrogram);
    // A premise of the test, not its result: were the button too narrow here, the title checks
    // would say nothing.
    ASSERT_GE (button->getWidth(), needed) << "wide enough for the long title";
    EXPECT_EQ (button->getButtonText(), "SPECTROGRAM");

    // Both are made narrower, which brings the button to the 61 px of a 560 px bar. The assertion
    // below makes sure that this is too little for the long title.
    parent.setSize (576, 700);
    panel->setSize (576, 700);
    ASSERT_LT (button->getWidth(), needed);
    EXPECT_EQ (button->getButtonText(), "SPECTRO");

    // Widening again must bring the long title back, so the choice has to be made at each layout
    // and not once for good.
    panel->setSize (1200, 700);
    EXPECT_EQ (button->getButtonText(), "SPECTROGRAM");
}

TEST_F (GraphPanelFixture, MacroPickerThresholds)
{
    // The thresholds in numbers: a panel 204 px wide leaves 188 between its margins, just the 168
    // px picker with 10 px on either side. Both limits count on their own, so one pixel less in
    // either direction hides the picker.
    struct Case
    {
        int width, height;
        bool shown;
    };
    for (const auto c : { Case { 204, 114, true }, Case { 203, 114, false }, Case { 204, 113, false }, Case { 900, 600, true } })
    {
        open (PanelMode::Full, c.width, c.height, layoutOf (PanelMode::Full, { entry (K::spectrum) }));
        // In full mode the picker exists even when it is too small a panel to show it; hidden and
        // absent are different states, and the split panel below has none.
        ASSERT_NE (panel->getMacroPicker(), nullptr);
        EXPECT_EQ (panel->getMacroPicker()->isVisible(), c.shown) << c.width << " x " << c.height << ", area " << panel->getTileArea().toString();
        if (c.shown)
        {
            // In a row of its own under the tiles.
            const auto area = panel->getTileArea();
            // The picker stands at the bottom of its row: 24 px high, it ends where the row ends,
            // and what is left of the row's height separates it from the tiles.
            EXPECT_EQ (panel->getMacroPicker()->getBounds(),
                       juce::Rectangle<int> (area.getX() + 10, area.getBottom() + GraphPanel::macroPickerRowHeight - 24, 168, 24));
            // The row is taken from the tile area and not laid over it, so area and row together
            // reach down to the panel's bottom margin.
            EXPECT_EQ (area.getBottom() + GraphPanel::macroPickerRowHeight, c.height - 8);
        }
        close();
    }

    // Drops the layout that the last case left in the state, so that the next panel opens without
    // tiles.
    tree.state.removeProperty (GraphLayout::Store::fullKey, nullptr);
    open (PanelMode::Full, 900, 600);
    EXPECT_FALSE (panel->getMacroPicker()->isVisible()) << "hidden without tiles";
    close();
    open (PanelMode::Split, 900, 600, layoutOf (PanelMode::Split, { entry (K::spectrum) }));
    EXPECT_EQ (panel->getMacroPicker(), nullptr) << "the split panel has one macro only";
}

// The picker covered the bottom tile's frequency labels and the loudness "True Peak" badge.
TEST_F (GraphPanelFixture, TheMacroPickerStaysOffTheTiles)
{
    // Each arrangement is tried in a small and a very large panel, since tiles that keep clear of
    // the picker at one size could still reach it at another.
    struct Case
    {
        int width, height;
        bool pinned;
        GraphLayout::MacroId macro;
    };
    using M = GraphLayout::MacroId;
    const Case cases[] = {
        { 880, 420, false, M::heroColumnBands },  { 2530, 1900, false, M::heroColumnBands },
        { 880, 420, true, M::heroColumnBands },   { 2530, 1900, true, M::heroColumnBands },
        { 880, 420, true, M::heroOverBandsFullColumn }, { 2530, 1900, true, M::heroOverBandsFullColumn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + (c.pinned ? " pinned " + juce::String ((int) c.macro) : " auto"));
        // Four graphs are stored so that the arrangement has more than one region to fill, with
        // tiles at the bottom edge where the picker could be covered.
        auto stored = layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::waveform), entry (K::loudness), entry (K::vectorscope) });
        stored.pinned = c.pinned;
        stored.macro = c.macro;
        open (PanelMode::Full, c.width, c.height, stored);

        const auto* picker = panel->getMacroPicker();
        ASSERT_TRUE (picker->isVisible());
        EXPECT_TRUE (panel->getLocalBounds().contains (picker->getBounds()));
        int shown = 0;
        for (const auto& tile : panel->getTiles())
        {
            // A hidden tile covers nothing on screen, so its bounds do not count.
            if (! tile->isVisible())
                continue;
            ++shown;
            EXPECT_FALSE (tile->getBounds().intersects (picker->getBounds())) << panel->getGraphTitle (tile->kind);
        }
        // Guards against an empty pass: with no visible tile the loop above would have compared
        // nothing.
        EXPECT_GT (shown, 0);
        close();
    }
}

// Choosing an arrangement without room for a graph at its minimum size opens that graph in its
// own window, as adding it would, instead of squeezing it: "Full Column" hid the loudness values.
TEST_F (GraphPanelFixture, AnArrangementWithoutRoomForAGraphOpensItInItsWindow)
{
    // A tile area of 800 x 460: room for the three as rows under a hero and a column (from 450
    // high on), too narrow for a full column beside them at any height.
    open (PanelMode::Full, 816, 560, layoutOf (PanelMode::Full, { entry (K::waveform), entry (K::metering), entry (K::loudness) }));
    // The area follows from the panel: 816 - 16 = 800 wide, and 560 less 62 above, 30 for the
    // picker's row and 8 below is 460 high. These assertions and the next pin the starting point,
    // in which all three graphs have a place.
    ASSERT_EQ (panel->getTileArea().getWidth(), 800);
    ASSERT_EQ (panel->getTileArea().getHeight(), 460);
    ASSERT_TRUE (panel->getLastResult().unplaced.empty());

    // The synchronous notification runs the picker's handler before this call returns, so the
    // results can be read without pumping messages.
    panel->getMacroPicker()->getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync); // "Full Column"
    EXPECT_EQ (panel->getLastResult().macro, GraphLayout::MacroId::heroOverBandsFullColumn);
    // The graph has to leave everywhere at once: the tiles, the layout state, its selector button
    // and, at the end, the stored text. An entry left in any of them would disagree with the
    // window that now shows the graph.
    EXPECT_EQ (panel->findTile (K::loudness), nullptr);
    EXPECT_EQ (panel->getLayoutState().findEntry (K::loudness), nullptr);
    EXPECT_NE (processor->getAnalyserWindows().get (K::loudness), nullptr);
    // Fails only for a button that exists and is still on; having no button for the graph passes
    // too.
    EXPECT_FALSE (panel->getSelectorButton (K::loudness) != nullptr && panel->getSelectorButton (K::loudness)->getToggleState());
    for (auto k : { K::waveform, K::metering })
    {
        const auto bounds = tileBounds (k);
        // The graphs that stay must have gained from the move: both are at least as large as their
        // own minimum in each direction.
        EXPECT_GE (bounds.getWidth(), GraphLayout::sizesOf (k).minWidth);
        EXPECT_GE (bounds.getHeight(), GraphLayout::sizesOf (k).minHeight);
    }
    EXPECT_FALSE (storedText (PanelMode::Full).contains ("loudness"));
}

TEST_F (GraphPanelFixture, MacroPickerPinsAndUnpins)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::vectorscope) }));
    auto* picker = panel->getMacroPicker();
    ASSERT_TRUE (picker->isVisible());
    // The entries are chosen by index further down, so their order matters: 0 is automatic and 2
    // is the full column.
    EXPECT_EQ (picker->getItems()[0], "Auto (Column + Rows)");
    EXPECT_EQ (picker->getItems()[2], "Full Column");

    picker->getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_TRUE (panel->getLayoutState().pinned);
    EXPECT_EQ (panel->getLayoutState().macro, GraphLayout::MacroId::heroOverBandsFullColumn);
    // State and result are checked apart: the state holds what was asked for, the result what the
    // layout made of it. A pinned macro must be found in both.
    EXPECT_EQ (panel->getLastResult().macro, GraphLayout::MacroId::heroOverBandsFullColumn);
    // The text search needs the two attributes side by side and in this order, so reordering them
    // when writing breaks the test even though the layout would read the same.
    EXPECT_TRUE (storedText (PanelMode::Full).contains ("pinned=\"1\" macro=\"hero-over-bands-full-column\""));

    picker->getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FALSE (panel->getLayoutState().pinned);
    EXPECT_TRUE (storedText (PanelMode::Full).contains ("pinned=\"0\""));
}

//==============================================================================
TEST (GraphTileGeometry, ButtonsTitleAndContent)
{
    // The header is laid out from the right, inside a 6 px margin. At 300 px: remove starts at 300
    // - 6 - 26 = 268, open at 268 - 4 - 52 = 212, lock at 212 - 4 - 48 = 160, and the title ends 6
    // px before that, 148 px wide. The content starts 4 px under the 24 px header, at 34.
    struct Case
    {
        int w, h;
        juce::Rectangle<int> remove, open, lock, title, content;
    };
    // The small sizes show the order in which room runs out: the title goes first, then lock, then
    // open, while remove keeps its width longest. At 100 px lock has 2 px left and the title none.
    // Sizes stop at zero, so even a tile of 0 x 0 gives empty rectangles and no negative ones.
    const Case cases[] = {
        { 300, 200, { 268, 6, 26, 24 }, { 212, 6, 52, 24 }, { 160, 6, 48, 24 }, { 6, 6, 148, 24 }, { 6, 34, 288, 160 } },
        { 100, 30, { 68, 6, 26, 18 }, { 12, 6, 52, 18 }, { 6, 6, 2, 18 }, { 6, 6, 0, 18 }, { 6, 24, 88, 0 } },
        { 40, 20, { 8, 6, 26, 8 }, { 6, 6, 0, 8 }, { 6, 6, 0, 8 }, { 6, 6, 0, 8 }, { 6, 14, 28, 0 } },
        { 0, 0, { 6, 6, 0, 0 }, { 6, 6, 0, 0 }, { 6, 6, 0, 0 }, { 6, 6, 0, 0 }, { 6, 6, 0, 0 } },
    };

    LocaleManager::getInstance().loadLocale ("en"); // the captions LOCK and OPEN, whatever ran before
    for (const auto& c : cases)
    {
        // The tile stands alone with an empty component as its content, since its geometry needs
        // neither a panel nor an analyser.
        GraphPanel::GraphTile tile (K::spectrum, "FFT", std::make_unique<juce::Component>());
        tile.setSize (c.w, c.h);
        // JUCE calls resized only when the size changes. A new component is already 0 x 0, so
        // without this call the last case would never be laid out.
        tile.resized();
        EXPECT_EQ (tile.removeButton->getBounds(), c.remove) << c.w << " x " << c.h;
        EXPECT_EQ (tile.openButton->getBounds(), c.open) << c.w << " x " << c.h;
        EXPECT_EQ (tile.lockButton->getBounds(), c.lock) << c.w << " x " << c.h;
        EXPECT_EQ (tile.title.getBounds(), c.title) << c.w << " x " << c.h;
        EXPECT_EQ (tile.content->getBounds(), c.content) << c.w << " x " << c.h;
    }
}

TEST (GraphTileGeometry, LongCaptionsWidenTheirButtonsAndPaintWhole)
{
    GraphPanel::GraphTile tile (K::spectrum, "FFT", std::make_unique<juce::Component>());
    // Both states get the same caption, so the width does not depend on whether the button is on.
    tile.lockButton->setStateTexts ("VERROUILLER", "VERROUILLER");
    // The Cyrillic letters are not ASCII, so the bytes have to be decoded as UTF-8 explicitly; a
    // plain juce::String made from them would not hold these letters.
    const auto open = juce::String::fromUTF8 ("ОТКРЫТЬ");
    tile.openButton->setStateTexts (open, open);
    tile.setSize (300, 200);
    tile.resized();

    const int lockWidth = tile.lockButton->getWidthToFit (24), openWidth = tile.openButton->getWidthToFit (24);
    // 48 and 52 px are the widths that the short captions get. Both captions must need more, or
    // the positions below would not show any widening.
    ASSERT_GT (lockWidth, 48);
    ASSERT_GT (openWidth, 52);
    // The right edges chain from the remove button, which starts at 268: open ends at 264 and lock
    // ends 4 px before open begins. With widths of 70 and 90 px, open would start at 194 and lock
    // at 100.
    EXPECT_EQ (tile.openButton->getBounds(), juce::Rectangle<int> (264 - openWidth, 6, openWidth, 24));
    EXPECT_EQ (tile.lockButton->getBounds(), juce::Rectangle<int> (260 - openWidth - lockWidth, 6, lockWidth, 24));
    // The title alone gives way to the wider buttons and keeps its 6 px distance.
    EXPECT_EQ (tile.title.getRight(), tile.lockButton->getX() - 6);

    // The widths are measured with the font the captions are painted with.
    ui::KnownTexts::ofInterface(); // the characters to read the glyphs back as
    juce::StringArray drawn;
    for (const auto& line : ui::recordDrawnText (tile))
        drawn.add (line.text);
    // The list must hold the complete caption as one entry; a caption cut short with an ellipsis
    // would be a different text and fail.
    EXPECT_TRUE (drawn.contains ("VERROUILLER")) << drawn.joinIntoString (" | ");
    EXPECT_TRUE (drawn.contains (open)) << drawn.joinIntoString (" | ");
    EXPECT_EQ (tile.lockButton->computeCaptionFontHeight(), tile.lockButton->getFontHeight());
    EXPECT_EQ (tile.openButton->computeCaptionFontHeight(), tile.openButton->getFontHeight());
}

TEST (GraphTileGeometry, LockedTilesDrawAnOutline)
{
    GraphPanel::GraphTile tile (K::spectrum, "FFT", std::make_unique<juce::Component>());
    tile.setSize (200, 120);
    // The tile is painted before and after locking and the two pictures are compared, so the test
    // depends on no particular colour.
    const auto unlocked = ui::paintInto (tile);
    tile.setLocked (true);
    const auto locked = ui::paintInto (tile);
    EXPECT_TRUE (tile.lockButton->getToggleState());
    // The point lies on the top edge, halfway along, well away from the corners.
    EXPECT_NE (ui::pixelAt (unlocked, 100, 2), ui::pixelAt (locked, 100, 2)) << "the outline runs 2.5 px inside the edge";
    // The middle of the tile must stay the same, so locking may not tint or redraw the content.
    EXPECT_EQ (ui::pixelAt (unlocked, 100, 60), ui::pixelAt (locked, 100, 60));
}

//==============================================================================
// A split panel 420 px wide: the bar collapses to 42 px, the tile area starts at y 62 and is
// 404 px wide; 70 px of the height go to margins, bar and gap.
TEST_F (GraphPanelFixture, DraggingASplitMovesTheWeightsAndSavesOnRelease)
{
    // The height is chosen so that weights equal pixels: 578 - 70 = 508, less the 8 px divider, is
    // the 500 px that 300 and 200 add up to. Each test that uses the window passes true as the
    // last argument.
    open (PanelMode::Split, 420, 578, layoutOf (PanelMode::Split, { entry (K::spectrum, 300.0f), entry (K::waveform, 200.0f) }), {}, true);
    ASSERT_EQ (tileBounds (K::spectrum), juce::Rectangle<int> (8, 62, 404, 300));
    ASSERT_EQ (tileBounds (K::waveform), juce::Rectangle<int> (8, 370, 404, 200));

    auto& handle = *panel->getDividerHandles().at (0);
    // The handle fills the whole gap between the tiles, from 362 to 370, so the grip at y 366 is
    // its middle.
    ASSERT_EQ (handle.getBounds(), juce::Rectangle<int> (8, 362, 404, 8));
    EXPECT_EQ (handle.orientation, 1);

    PropertyChangeCounter saves (tree.state, GraphLayout::Store::splitKey);
    const juce::Point<int> grip (210, 366);
    window->press (grip);
    // The points are measured from the press, not from the last move: after 20 and then 40 px the
    // tile has grown by 40, not by 60.
    window->moveTo (grip + juce::Point<int> (0, 20));
    window->moveTo (grip + juce::Point<int> (0, 40));
    EXPECT_EQ (saves.changes, 0) << "nothing is saved during the drag";
    EXPECT_EQ (tileBounds (K::spectrum).getHeight(), 340);
    window->release (grip + juce::Point<int> (0, 40));

    // The whole drag makes one change to the stored layout, however many moves it had.
    EXPECT_EQ (saves.changes, 1);
    // The new weights are again pixels and keep their sum: 340 + 160 = 500. The lower tile
    // therefore starts at 62 + 340 + 8 = 410.
    EXPECT_EQ (panel->getLayoutState().findEntry (K::spectrum)->weight, 340.0f);
    EXPECT_EQ (panel->getLayoutState().findEntry (K::waveform)->weight, 160.0f);
    EXPECT_EQ (tileBounds (K::waveform), juce::Rectangle<int> (8, 410, 404, 160));

    // Far beyond the range the drag stops at the other tile's minimum height.
    const juce::Point<int> moved (210, 406);
    window->press (moved);
    window->moveTo (moved + juce::Point<int> (0, 400));
    window->release (moved + juce::Point<int> (0, 400));
    EXPECT_EQ (tileBounds (K::waveform).getHeight(), GraphLayout::sizesOf (K::waveform).minHeight);
    EXPECT_EQ (saves.changes, 2);
}

TEST_F (GraphPanelFixture, LockingPinsTheTileAndFreezesItsNeighbours)
{
    // Weights equal pixels here as well: 766 - 70 = 696 is 300 + 200 + 180 and two dividers of 8
    // px. That lets the locked height and the weights be compared as plain numbers.
    open (PanelMode::Split, 420, 766,
          layoutOf (PanelMode::Split, { entry (K::spectrum, 300.0f), entry (K::waveform, 200.0f), entry (K::polarSample, 180.0f) }), {}, true);
    ASSERT_EQ (tileBounds (K::waveform).getHeight(), 200);
    ASSERT_EQ (tileBounds (K::polarSample).getHeight(), 180);

    auto* tile = panel->findTile (K::waveform);
    window->click (*tile->lockButton);

    // Held by reference, so it also shows the state after the second click; the entry itself is
    // looked up again there.
    const auto& state = panel->getLayoutState();
    const auto* locked = state.findEntry (K::waveform);
    EXPECT_TRUE (locked->locked);
    // Locking records the place as well as the height: the tile counts as placed by the user, in
    // the region it was in when the lock was clicked.
    EXPECT_TRUE (locked->userPlaced);
    EXPECT_EQ (locked->region, GraphLayout::RegionId::stack);
    EXPECT_EQ (locked->lockedPx, 200);
    EXPECT_EQ (locked->weight, 200.0f);
    // The neighbours' weights are checked too, since locking must not shift them.
    EXPECT_EQ (state.findEntry (K::spectrum)->weight, 300.0f);
    EXPECT_EQ (state.findEntry (K::polarSample)->weight, 180.0f);
    EXPECT_TRUE (tile->locked);
    EXPECT_TRUE (storedText (PanelMode::Split).contains ("locked=\"1\" lockedPx=\"200\""));
    // The locked tile is the middle one of three and so touches both dividers; equal limits leave
    // neither any way to move.
    for (const auto& d : panel->getLastResult().dividers)
        EXPECT_EQ (d.min, d.max) << "the dividers next to a locked tile stay put";

    // A locked tile does not start a drag.
    const auto title = tile->getBounds().getTopLeft() + juce::Point<int> (20, 15);
    window->press (title);
    window->moveTo (title + juce::Point<int> (0, 30));
    EXPECT_FALSE (panel->isTileDragActive());
    window->release (title + juce::Point<int> (0, 30));

    window->click (*tile->lockButton);
    EXPECT_FALSE (state.findEntry (K::waveform)->locked);
    // Unlocking also clears the remembered height, so 0 stands for no lock.
    EXPECT_EQ (state.findEntry (K::waveform)->lockedPx, 0);
    EXPECT_FALSE (tile->locked);
}

TEST_F (GraphPanelFixture, DraggingATitleMovesTheTileWhereTheIndicatorShowed)
{
    // A, B, C from the top: the spectrum (y 62, 300 px), the waveform (y 370, 200 px) and the
    // polar sample (y 578, 180 px).
    open (PanelMode::Split, 420, 766,
          layoutOf (PanelMode::Split, { entry (K::spectrum, 300.0f), entry (K::waveform, 200.0f), entry (K::polarSample, 180.0f) }), {}, true);
    ASSERT_EQ (tileBounds (K::polarSample), juce::Rectangle<int> (8, 578, 404, 180));

    const juce::Point<int> title (30, 62 + 15);
    // The press alone starts nothing. The distance is measured from here, so a click with a
    // slightly unsteady hand does not move the tile.
    window->press (title);
    window->moveTo (title + juce::Point<int> (3, 0));
    EXPECT_FALSE (panel->isTileDragActive()) << "3 px is below the threshold";
    window->moveTo (title + juce::Point<int> (4, 0));
    EXPECT_TRUE (panel->isTileDragActive());
    // The dragged tile is faded while it is on its way and must be opaque again after the release.
    EXPECT_FLOAT_EQ (panel->findTile (K::spectrum)->getAlpha(), 0.6f);

    // Over C's upper half: the indicator sits on C's top edge.
    const juce::Point<int> overC (100, 600);
    window->moveTo (overC);
    ASSERT_TRUE (panel->getDropIndicator()->isVisible());
    EXPECT_EQ (panel->getDropIndicator()->getBounds(), juce::Rectangle<int> (8, 575, 404, 6));
    EXPECT_TRUE (panel->getDropIndicator()->valid);

    // Counting starts just before the release, so the one change below is the save made by the
    // drop.
    PropertyChangeCounter saves (tree.state, GraphLayout::Store::splitKey);
    window->release (overC);
    EXPECT_FALSE (panel->getDropIndicator()->isVisible());
    EXPECT_FLOAT_EQ (panel->findTile (K::spectrum)->getAlpha(), 1.0f);
    // The spectrum lands directly before the polar sample, where the indicator was, and the
    // waveform moves up to the top.
    EXPECT_EQ (kindsOf (panel->getLayoutState()), (std::vector<GraphKind> { K::waveform, K::spectrum, K::polarSample }));
    EXPECT_TRUE (panel->getLayoutState().findEntry (K::spectrum)->userPlaced);
    EXPECT_EQ (saves.changes, 1);
    EXPECT_EQ (tileBounds (K::waveform).getY(), 62);
}

TEST_F (GraphPanelFixture, DropTargets)
{
    open (PanelMode::Full, 1000, 700,
          layoutOf (PanelMode::Full, { entry (K::spectrogram), entry (K::vectorscope), entry (K::polarSample), entry (K::spectrum) }));
    const auto& result = panel->getLastResult();
    // The points below are built from the places of these tiles, so the arrangement is asserted
    // first. A change in how the layout chooses would otherwise show up as confusing failures in
    // the cases.
    ASSERT_TRUE (result.unplaced.empty());
    ASSERT_EQ (result.macro, GraphLayout::MacroId::heroColumnBands);

    const auto area = panel->getTileArea();
    const auto* top = result.findTile (K::vectorscope);
    ASSERT_NE (top, nullptr);
    ASSERT_EQ (top->region, GraphLayout::RegionId::column);
    // The depth of the strips along the edges: for the area of 984 x 600 here, 123 px at the sides
    // and 75 px at the bottom.
    const int ew = juce::jmax (24, area.getWidth() / 8), eh = juce::jmax (24, area.getHeight() / 8);
    const auto* hero = result.findTile (K::spectrogram);

    // The point is in the panel's coordinates, like the tile bounds and the expected indicator.
    struct Case
    {
        const char* what;
        GraphKind dragged;
        juce::Point<int> point;
        bool valid;
        GraphLayout::RegionId region;
        int insertIndex;
        juce::Rectangle<int> indicator;
    };

    // A tile under the point decides by its halves: below the middle means after it, otherwise
    // before it. The bottom-right corner lies in two strips and the right one wins. In the last
    // case the index is 1, although the dragged tile is the one already in the hero region: it
    // still counts when appending.
    const Case cases[] = {
        { "lower half of a column tile", K::polarSample, { top->x + 10, top->y + top->h / 2 + 1 }, true, GraphLayout::RegionId::column, 1,
          { top->x, top->y + top->h - 3, top->w, 6 } },
        { "the midpoint counts as the upper half", K::polarSample, { top->x + 10, top->y + top->h / 2 }, true, GraphLayout::RegionId::column, 0,
          { top->x, top->y - 3, top->w, 6 } },
        { "the right strip, even in the bottom-right corner", K::spectrum, { area.getRight() - 1, area.getBottom() - 1 }, true,
          GraphLayout::RegionId::column, 2, { area.getRight() - ew, area.getY(), ew, area.getHeight() } },
        { "over the dragged tile itself: its strip, appended", K::spectrogram, { hero->x + 5, hero->y + hero->h / 2 }, true,
          GraphLayout::RegionId::hero, 1, { area.getX(), area.getY(), ew, area.getHeight() } },
    };

    for (const auto& c : cases)
    {
        const auto t = panel->computeDropTarget (c.dragged, c.point);
        EXPECT_EQ (t.valid, c.valid) << c.what;
        EXPECT_EQ (t.indicatorBounds, c.indicator) << c.what;
        // Region and index matter only for a target that can take the tile.
        if (c.valid)
        {
            EXPECT_EQ (t.region, c.region) << c.what;
            EXPECT_EQ (t.insertIndex, c.insertIndex) << c.what;
        }
    }

    // Default targets: outside the area and in the middle of a gap.
    for (const auto p : { juce::Point<int> (2, 2), juce::Point<int> (area.getRight() + 3, area.getCentreY()) })
    {
        // No target is told by empty bounds as well as by valid being false, which sets it apart
        // from a region that refuses the graph.
        const auto t = panel->computeDropTarget (K::spectrum, p);
        EXPECT_FALSE (t.valid);
        EXPECT_TRUE (t.indicatorBounds.isEmpty());
    }
    // 4 px past the hero's right edge is the middle of the 8 px gap.
    const juce::Point<int> gap (hero->x + hero->w + 4, hero->y + hero->h / 2);
    // The gap must lie outside the left, right and bottom strips, or a strip would answer and the
    // check would not be about the gap.
    ASSERT_TRUE (gap.x >= area.getX() + ew && gap.x < area.getRight() - ew && gap.y < area.getBottom() - eh);
    EXPECT_TRUE (panel->computeDropTarget (K::spectrum, gap).indicatorBounds.isEmpty());
}

TEST_F (GraphPanelFixture, DropTargetEdgeStripsAndTheStackMacro)
{
    // Points over the dragged tile itself count as over no tile, so its strips are reachable.
    // Strips are an eighth of the area, at least 24 px: 160 px gives 24, 800 gives 100.
    for (const auto& [areaWidth, strip] : { std::pair<int, int> { 160, 24 }, std::pair<int, int> { 800, 100 } })
    {
        // The 16 px added are the panel's two side margins, so the area gets exactly the width of
        // the case.
        open (PanelMode::Full, areaWidth + 16, 900, layoutOf (PanelMode::Full, { entry (K::spectrum) }));
        const auto area = panel->getTileArea();
        ASSERT_EQ (area.getWidth(), areaWidth);
        // The first column of pixels inside the strip; the check further down takes the one before
        // it. The column can be a target although it holds no tile yet.
        const auto right = panel->computeDropTarget (K::spectrum, { area.getRight() - strip, area.getY() + 1 });
        EXPECT_EQ (right.region, GraphLayout::RegionId::column);
        EXPECT_EQ (right.indicatorBounds, juce::Rectangle<int> (area.getRight() - strip, area.getY(), strip, area.getHeight()));
        // This point is also just under the area's top edge and still gives nothing, so the top
        // has no strip of its own.
        EXPECT_TRUE (panel->computeDropTarget (K::spectrum, { area.getRight() - strip - 1, area.getY() + 1 }).indicatorBounds.isEmpty());
        close();
    }

    // A region that refuses the shape: the bands never take a square analyser.
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::vectorscope), entry (K::polarSample) }));
    ASSERT_EQ (panel->getLastResult().findTile (K::vectorscope)->region, GraphLayout::RegionId::hero);
    auto area = panel->getTileArea();
    // The point is in the bottom-left corner and so within both the left and the bottom strip; the
    // bottom one wins.
    const auto refused = panel->computeDropTarget (K::vectorscope, { area.getX() + 5, area.getBottom() - 5 });
    // A refusal keeps its region and bounds, so the indicator still has a place to be drawn at,
    // while valid tells that a drop there is not accepted.
    EXPECT_FALSE (refused.valid);
    EXPECT_EQ (refused.region, GraphLayout::RegionId::bands);
    const int eh = juce::jmax (24, area.getHeight() / 8);
    EXPECT_EQ (refused.indicatorBounds, juce::Rectangle<int> (area.getX(), area.getBottom() - eh, area.getWidth(), eh));
    close();

    // One region: a point beside the tiles is no target at all.
    open (PanelMode::Split, 420, 686, layoutOf (PanelMode::Split, { entry (K::spectrum) }));
    area = panel->getTileArea();
    const auto t = panel->computeDropTarget (K::spectrum, { area.getRight() - 1, area.getBottom() - 1 });
    EXPECT_FALSE (t.valid);
    EXPECT_TRUE (t.indicatorBounds.isEmpty());
}

//==============================================================================
TEST_F (GraphPanelFixture, AGraphThatDoesNotFitOpensItsWindowInstead)
{
    // Even with the bar collapsed to one row, 300 - 70 = 230 px would be left for tiles, too low
    // for the loudness graph.
    open (PanelMode::Split, 420, 300);
    // Puts the button on beforehand, without telling its listeners, as a click would leave it.
    // Otherwise the check that it ends up off would pass without anything having switched it.
    panel->getSelectorButton (K::loudness)->setToggleState (true, juce::dontSendNotification);
    panel->addGraph (K::loudness);

    EXPECT_EQ (panel->findTile (K::loudness), nullptr);
    EXPECT_TRUE (panel->getLayoutState().graphs.empty());
    EXPECT_FALSE (panel->getSelectorButton (K::loudness)->getToggleState());
    EXPECT_TRUE (storedText (PanelMode::Split).isEmpty()) << "nothing saved";
    EXPECT_NE (processor->getAnalyserWindows().get (K::loudness), nullptr);
}

TEST_F (GraphPanelFixture, OpenPopsTheTileOutAndRemovesItsEntry)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::vectorscope) }), {}, true);
    // The tile is looked up for the click and not kept in a variable, because the click removes it
    // from the panel.
    window->click (*panel->findTile (K::spectrum)->openButton);

    EXPECT_EQ (panel->findTile (K::spectrum), nullptr);
    EXPECT_EQ (kindsOf (panel->getLayoutState()), std::vector<GraphKind> { K::vectorscope });
    EXPECT_FALSE (storedText (PanelMode::Full).contains ("spectrum"));
    EXPECT_NE (processor->getAnalyserWindows().get (K::spectrum), nullptr);

    window->click (*panel->findTile (K::vectorscope)->removeButton);
    EXPECT_TRUE (panel->getTiles().empty());
    EXPECT_FALSE (panel->getSelectorBar()->collapsed);
    // The space after the name matters: the root element also begins with "<Graph", and only the
    // entries have a space right after it.
    EXPECT_FALSE (storedText (PanelMode::Full).contains ("<Graph "));
}

TEST_F (GraphPanelFixture, SelectorButtonsAddAndRemove)
{
    open (PanelMode::Full, 1000, 700, std::nullopt, {}, true);
    window->click (*panel->getSelectorButton (K::waveform));
    ASSERT_NE (panel->findTile (K::waveform), nullptr);
    EXPECT_TRUE (panel->getSelectorButton (K::waveform)->getToggleState());
    EXPECT_TRUE (storedText (PanelMode::Full).contains ("kind=\"waveform\""));

    // The second click on the same button takes the tile away again, so the button works as a
    // switch for its graph.
    window->click (*panel->getSelectorButton (K::waveform));
    EXPECT_EQ (panel->findTile (K::waveform), nullptr);
    EXPECT_FALSE (panel->getSelectorButton (K::waveform)->getToggleState());
}

TEST_F (GraphPanelFixture, TheLoudnessSwitchFollowsItsParameterWithoutAddingTheTile)
{
    open (PanelMode::Full, 1000, 700, std::nullopt, {}, true);
    auto* loud = panel->getLoudnessSelector();
    auto* parameter = tree.getParameter ("loudnessMeterEnabled");
    ASSERT_NE (parameter, nullptr);

    // The test works from whichever value the parameter starts with and checks against its
    // opposite.
    const bool before = parameter->getValue() > 0.5f;
    EXPECT_EQ (loud->isNestedToggleOn(), before);

    // Hosts may change parameters from a thread of their own, so the change is made on one here.
    // It is complete after the join, but the switch follows only when the message thread has run.
    std::thread host ([&] { parameter->setValueNotifyingHost (before ? 0.0f : 1.0f); });
    host.join();
    ASSERT_TRUE (pumpUntil ([&] { return loud->isNestedToggleOn() != before; }, 2000));
    EXPECT_EQ (panel->findTile (K::loudness), nullptr);

    // A press on the switch flips the parameter, not the tile.
    const auto sw = loud->getNestedToggleBounds().getCentre().toInt();
    window->click (parent.getLocalPoint (loud, sw));
    // The click undoes the change made from the other thread, which brings the parameter back to
    // its first value.
    EXPECT_EQ (parameter->getValue() > 0.5f, before);
    EXPECT_EQ (panel->findTile (K::loudness), nullptr);
}

TEST_F (GraphPanelFixture, ThePageParameterSwitchesTheTiles)
{
    // Set before opening, so the panel has to take up the value when it is built and not only when
    // it changes.
    tree.getParameter ("nav1_button")->setValueNotifyingHost (0.0f);
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::vectorscope), entry (K::spectrum) }), "nav1_button",
          true);
    EXPECT_FALSE (panel->isActive());
    EXPECT_FALSE (panel->isFeeding());
    EXPECT_FALSE (feedOf (panel->findTile (K::spectrum))->isActive());

    tree.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
    // The panel follows the parameter through the message thread, so its state is awaited; the
    // feeds can then be checked at once.
    ASSERT_TRUE (pumpUntil ([&] { return panel->isActive(); }, 2000));
    EXPECT_TRUE (panel->isFeeding());
    EXPECT_TRUE (feedOf (panel->findTile (K::spectrum))->isActive());
    EXPECT_TRUE (feedOf (panel->findTile (K::vectorscope))->isActive());

    tree.getParameter ("nav1_button")->setValueNotifyingHost (0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isActive(); }, 2000));
    EXPECT_FALSE (panel->isFeeding());
    EXPECT_FALSE (feedOf (panel->findTile (K::vectorscope))->isActive());

    // Active but off screen: no frames either.
    tree.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return panel->isActive(); }, 2000));
    // The panel stays active, as the page parameter is still on; feeding needs it to be visible as
    // well.
    panel->setVisible (false);
    EXPECT_FALSE (panel->isFeeding());
}

TEST_F (GraphPanelFixture, TheStoredLayoutOrTheUserDefaultBuildsThePanel)
{
    // The user default serves a new instance unless the choice is "Empty".
    GraphLayout::Store::commit (tree, layoutOf (PanelMode::Full, { entry (K::metering), entry (K::mobile), entry (K::waveform) }));
    // The commit wrote the layout to this instance as well as to the user default. Removing it
    // from the instance leaves the default as the only source for the next panel.
    tree.state.removeProperty (GraphLayout::Store::fullKey, nullptr);

    open (PanelMode::Full, 1000, 700);
    // The committed layout also names the mobile graph, which the panel leaves out while keeping
    // the order of the others.
    EXPECT_EQ (kindsOf (panel->getLayoutState()), (std::vector<GraphKind> { K::metering, K::waveform }));
    EXPECT_NE (panel->findTile (K::metering), nullptr);
    EXPECT_TRUE (panel->getSelectorBar()->collapsed);
    EXPECT_TRUE (panel->getSelectorButton (K::waveform)->getToggleState());
    EXPECT_TRUE (storedText (PanelMode::Full).isEmpty()) << "building saves nothing";
    close();

    // The user default still exists; with this choice it is just not used for a new panel.
    GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::empty);
    open (PanelMode::Full, 1000, 700);
    EXPECT_TRUE (panel->getTiles().empty());
    EXPECT_FALSE (panel->getSelectorBar()->collapsed);
    close();

    // Damaged text stored with the instance is skipped.
    tree.state.setProperty (GraphLayout::Store::fullKey, "<GraphLay", nullptr);
    open (PanelMode::Full, 1000, 700);
    EXPECT_TRUE (panel->getTiles().empty());
}

TEST_F (GraphPanelFixture, AReloadDropsEverythingWhenTheStoredLayoutsAreGone)
{
    open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::waveform) }));
    ASSERT_EQ (panel->getTiles().size(), 2u);
    ASSERT_TRUE (panel->getSelectorBar()->collapsed);

    tree.state.removeProperty (GraphLayout::Store::fullKey, nullptr);
    processor->graphLayoutBroadcaster.requestReloadOfAll();
    // The request only marks the reload as pending; this delivers it at once, so no messages need
    // pumping before the checks.
    processor->graphLayoutBroadcaster.dispatchPendingMessages();
    EXPECT_TRUE (panel->getTiles().empty());
    EXPECT_TRUE (panel->getLayoutState().graphs.empty());
    EXPECT_FALSE (panel->getSelectorBar()->collapsed);
    EXPECT_FALSE (panel->getSelectorButton (K::spectrum)->getToggleState());

    // A reload can also bring tiles back, collapsing the bar.
    tree.state.setProperty (GraphLayout::Store::fullKey, juce::String (GraphLayout::serialize (layoutOf (PanelMode::Split, { entry (K::loudness) }))), nullptr);
    processor->graphLayoutBroadcaster.requestReload (PanelMode::Full);
    processor->graphLayoutBroadcaster.dispatchPendingMessages();
    EXPECT_NE (panel->findTile (K::loudness), nullptr);
    EXPECT_EQ (panel->getLayoutState().mode, PanelMode::Full);
    EXPECT_TRUE (panel->getSelectorBar()->collapsed);
}

// A state restored while the editor is open (the standalone's load, a host's compare or
// program change, a host's undo; on the message thread or the host's own) reaches the open
// panels, so that their next save writes the restored layout, not the replaced one.
TEST_F (GraphPanelFixture, ARestoredStateReloadsTheOpenPanels)
{
    // The restore runs once on the message thread and once on another, because the reload has to
    // get through from either.
    for (const bool fromHostThread : { false, true })
    {
        open (PanelMode::Full, 1000, 700, layoutOf (PanelMode::Full, { entry (K::spectrum) }));
        juce::MemoryBlock saved;
        // Taken while only the spectrum is stored, so restoring it must undo the two graphs that
        // follow.
        processor->getStateInformation (saved);

        // A later change on screen, stored with the instance.
        tree.state.setProperty (GraphLayout::Store::fullKey,
                                juce::String (GraphLayout::serialize (layoutOf (PanelMode::Full, { entry (K::waveform), entry (K::loudness) }))), nullptr);
        processor->graphLayoutBroadcaster.requestReload (PanelMode::Full);
        processor->graphLayoutBroadcaster.dispatchPendingMessages();
        ASSERT_EQ (panel->getTiles().size(), 2u);

        const auto restore = [&] { processor->setStateInformation (saved.getData(), (int) saved.getSize()); };
        // The thread is joined right away, so both ways have finished restoring at this point and
        // differ only in the thread they ran on.
        if (fromHostThread)
            std::thread (restore).join();
        else
            restore();

        // Even a restore on the message thread is given time to reach the panel, as the reload may
        // be delivered later.
        EXPECT_TRUE (pumpUntil ([&] { return panel->findTile (K::spectrum) != nullptr; }, 2000)) << fromHostThread;
        EXPECT_EQ (panel->getTiles().size(), 1u) << fromHostThread;
        EXPECT_EQ (kindsOf (panel->getLayoutState()), std::vector<GraphKind> { K::spectrum }) << fromHostThread;
        close();
    }
}

// A panel that started from the user default has nothing stored with the instance; a restored
// state that has no layout of its mode either shows it as opening that state would, instead of
// emptying the panel (whose next change would then overwrite the user default).
TEST_F (GraphPanelFixture, ARestoredStateWithoutTheModesLayoutKeepsTheUserDefault)
{
    GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed);
    {
        // A second instance writes the user default, so that this one has a default to start from
        // without having a split layout in its own state.
        ZAROLimiterAudioProcessor elsewhere;
        GraphLayout::Store::commit (elsewhere.getValueTreeState(), layoutOf (PanelMode::Split, { entry (K::vectorscope), entry (K::metering) }));
    }
    // Kept to show at the end that the restore has not written to the default.
    const auto userDefault = GraphLayout::Store::loadUserDefault (PanelMode::Split);

    juce::MemoryBlock saved;
    // Saved before the panel opens, from a state with no split layout; restoring it offers the
    // panel nothing of its own mode.
    processor->getStateInformation (saved);
    open (PanelMode::Split, 1000, 700);
    ASSERT_EQ (panel->getTiles().size(), 2u);
    ASSERT_TRUE (storedText (PanelMode::Split).isEmpty());

    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // Nothing is expected to change, so there is no condition to wait for; a fixed time gives a
    // wrong reload the chance to show itself.
    pumpMessages (50);
    EXPECT_EQ (kindsOf (panel->getLayoutState()), (std::vector<GraphKind> { K::vectorscope, K::metering }));
    EXPECT_EQ (panel->getTiles().size(), 2u);
    EXPECT_EQ (GraphLayout::Store::loadUserDefault (PanelMode::Split), userDefault);
}

TEST_F (GraphPanelFixture, ALanguageChangeRetitlesButtonsAndTiles)
{
    open (PanelMode::Full, 576, 700, layoutOf (PanelMode::Full, { entry (K::loudness) }));
    auto* language = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter ("current_language"));
    ASSERT_NE (language, nullptr);
    // Parameters take values from 0 to 1, so the index of the language has to be converted first.
    language->setValueNotifyingHost (language->convertTo0to1 (4.0f)); // German
    panel->localeChanged();

    // The expected title is looked up in the language tables, so a reworded translation does not
    // break the test.
    const auto german = LocaleStrings::getLocalizedText (LocaleStrings::windowbuttonpanel_loudness, tree);
    EXPECT_EQ (panel->findTile (K::loudness)->title.getText(), german);
    EXPECT_EQ (panel->getSelectorButton (K::loudness)->getButtonText(), german);
    // Setting new titles must not undo the choice of the short form.
    EXPECT_EQ (panel->getSelectorButton (K::spectrogram)->getButtonText(), "SPECTRO");
    // Takes the parameter off German again before the test ends.
    language->setValueNotifyingHost (0.0f);
}

TEST_F (GraphPanelFixture, PostedCallsAfterThePanelIsGoneDoNothing)
{
    open (PanelMode::Full, 1000, 700, std::nullopt, "nav1_button");
    // Calls made off the message thread have their work posted. The thread is joined before the
    // panel goes, so no call is still inside the panel when it is destroyed; only the posted work
    // is left over.
    std::thread other ([this]
    {
        panel->parameterChanged ("loudnessMeterEnabled", 1.0f);
        panel->parameterChanged ("nav1_button", 0.0f);
        panel->localeChanged();
    });
    other.join();
    close();
    // The posted work is delivered now, after the panel is gone. It must notice this and do
    // nothing; getting past this line without a crash is the whole result.
    pumpMessages (50);
    SUCCEED();
}

TEST_F (GraphPanelFixture, PicturesOfEightTilesAndOfTheEmptyPanel)
{
    GraphLayout::GraphLayoutState all;
    // One entry for each of the eight graphs that have a selector button.
    for (int k = 0; k < 8; ++k)
        all.graphs.push_back (entry (GraphKinds::fromIndex (k)));
    open (PanelMode::Full, 1600, 1060, all);
    EXPECT_EQ (panel->getTiles().size(), 8u);
    int shown = 0;
    for (const auto& tile : panel->getTiles())
        shown += tile->isVisible() ? 1 : 0;
    // A tile can exist and be hidden, so the visible ones are counted apart from the list's size.
    EXPECT_EQ (shown, 8);
    ui::snapshotToPng (*panel, "graph_panel_eight_tiles");
    close();

    tree.state.removeProperty (GraphLayout::Store::fullKey, nullptr);
    open (PanelMode::Full, 700, 400);
    EXPECT_TRUE (panel->getTiles().empty());
    const auto image = ui::snapshotToPng (*panel, "graph_panel_empty");
    // The picture is as wide as the panel, so it is taken at a scale of one.
    EXPECT_EQ (image.getWidth(), 700);
}
} // namespace graph_panel_test
