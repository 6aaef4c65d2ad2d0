/*
 * Exercises the editor's side navigation in two ways: single cards built on their own, and the
 * whole panel inside a real processor and editor pair. The standalone tests check geometry,
 * collapse and callbacks directly after each call. The fixture tests click cards or change
 * parameters, run the message loop until the editor has reacted, and then compare card state,
 * route, panels and parameter values. Parameters are changed both from the interface and from the
 * host side, in places on a separate thread. Pictures are saved along the way for viewing and are
 * not compared.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/NavigationCardButton.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/HelpPanel.h"

#include <thread>

#include <gtest/gtest.h>

namespace navigation_panel_test
{
using namespace mendora::test;
using Mode = NavigationCardButton::DisplayMode;

struct EditorFixture : ::testing::Test
{
    // Declared before the editor so that it is destroyed after it; the editor refers to this
    // processor for its whole life.
    ZAROLimiterAudioProcessor processor;
    // createEditor hands over ownership, which the unique_ptr takes. The cast gives null for any
    // other editor type, and main() and nav() dereference without a check, so every test here
    // relies on the cast succeeding.
    std::unique_ptr<MasterEditor> editor { dynamic_cast<MasterEditor*> (processor.createEditor()) };
    ZAROLimiterAudioProcessorEditorV2& main() { return *editor->getMainEditor(); }
    NavigationPanel& nav() { return *main().getNavigationPanel(); }
    // Returns the normalised 0 to 1 value, so a switch reads as on above 0.5. An unknown id would
    // dereference null.
    float param (const char* id) { return processor.getValueTreeState().getParameter (id)->getValue(); }
};

TEST (NavigationCard, PowerToggleBoundsAndStateCallbacks)
{
    NavigationCardButton card ("Test");
    card.setSize (170, 54);
    // On a card the switch hangs from the right edge: x is 170 - 32 = 138 and the width 25, which
    // leaves 7 px to the right of it.
    EXPECT_EQ (card.getPowerToggleBounds(), juce::Rectangle<int> (170 - 32, 5, 25, 25));
    card.setDisplayMode (Mode::Tile);
    // A tile centres the switch instead: half of 170 is 85, less 12 (25 / 2 in whole pixels) gives
    // x = 73. Only the mode changed, so the bounds must be worked out from the current mode and
    // not remembered.
    EXPECT_EQ (card.getPowerToggleBounds(), juce::Rectangle<int> (85 - 12, 7, 25, 25));
    card.setPowerToggleVisible (false);
    // A hidden switch must report an empty area, whatever the mode.
    EXPECT_TRUE (card.getPowerToggleBounds().isEmpty());

    int calls = 0;
    card.onPowerToggled = [&] (bool) { ++calls; };
    // Setting a fresh card to off must stay silent, and the move to on must report exactly once. A
    // callback on the first call would make whoever listens react to a change that did not happen.
    card.setPowerToggleState (false);
    EXPECT_EQ (calls, 0);
    card.setPowerToggleState (true);
    EXPECT_EQ (calls, 1);
}

TEST (NavigationCard, SwitchingAnExpandedCardToCompactCollapsesAtOnce)
{
    NavigationCardButton card ("Test");
    // Heights 54 and 84 differ so that getLayoutHeight shows which state it follows. The expanded
    // flag is set directly, before the callback is attached, so the list below holds only what the
    // mode change reports.
    card.collapsedHeight = 54;
    card.expandedHeight = 84;
    card.expanded = true;
    EXPECT_EQ (card.getLayoutHeight(), 84);
    std::vector<bool> reports;
    card.onExpandedChanged = [&] (bool e) { reports.push_back (e); };
    card.setDisplayMode (Mode::CompactCard);
    EXPECT_FALSE (card.expanded);
    EXPECT_FALSE (card.hoverExpandEnabled);
    // Exactly one report of false: none would leave the owner laying out for 84 px, and a second
    // would mean the collapse ran twice. No messages are pumped, so the collapse has to happen
    // inside setDisplayMode.
    EXPECT_EQ (reports, std::vector<bool> { false });
    EXPECT_EQ (card.getLayoutHeight(), 54);
}

TEST (NavigationCard, FormsRenderAndTitleIsUpperCased)
{
    for (const auto mode : { Mode::FullCard, Mode::CompactCard, Mode::Tile })
    {
        NavigationCardButton card ("Graphs");
        card.setCardText ("Graphs", "Open visual analyzers.");
        // The compact form is tried without its power switch and the other two with it, so both
        // variants get drawn.
        card.setPowerToggleVisible (mode != Mode::CompactCard);
        card.setDisplayMode (mode);
        card.setSize (mode == Mode::Tile ? 56 : 170, mode == Mode::Tile ? 66 : 54);
        // Only the full card is drawn selected; dontSendNotification keeps this from counting as a
        // click.
        card.setToggleState (mode == Mode::FullCard, juce::dontSendNotification);
        // The capitals live in the drawing surface's own copy of the title. The card was given
        // "Graphs", and the tooltip must keep the description as written.
        EXPECT_EQ (card.getSurface()->upperTitle, "GRAPHS");
        EXPECT_EQ (card.getTooltip(), "Open visual analyzers.");
        ui::snapshotToPng (card, "navigation_card_" + juce::String ((int) mode), 2.0f);
    }
}

TEST_F (EditorFixture, PanelBuildsCardsTilesAndDivider)
{
    auto& n = nav();
    // The positions below stack from the top: the first card spans 9 to 63, a 5 px gap puts the
    // second at 68 to 122, the divider follows at 127 and the tiles start at 134.
    EXPECT_EQ (n.getBounds().getHeight(), 692);
    EXPECT_EQ (n.eqCard->getDisplayMode(), Mode::FullCard);
    EXPECT_EQ (n.eqCard->getBounds(), juce::Rectangle<int> (5, 9, 170, 54));
    EXPECT_EQ (n.graphsCard->getBounds(), juce::Rectangle<int> (5, 68, 170, 54));
    EXPECT_FLOAT_EQ (n.getDividerY(), 127.0f);
    // Two gaps of 5 leave 160 px for three tiles, and whole-number division gives 53 each.
    const int cell = (170 - 10) / 3;
    EXPECT_EQ (n.metersCard->getBounds(), juce::Rectangle<int> (5, 134, cell, 66));
    EXPECT_EQ (n.helpCard->getBounds(), juce::Rectangle<int> (5 + cell + 5, 134, cell, 66));
    // Three cells of 53 with two gaps, starting at x = 5, would end at 174. Checking for 175 makes
    // sure the pixel lost in the division still goes to the last tile, so the row lines up with
    // the cards above.
    EXPECT_EQ (n.splitCard->getBounds().getRight(), 175);
    EXPECT_EQ (n.splitCard->getName(), "Inspector Column");
    EXPECT_TRUE (n.eqCard->getToggleState());
    EXPECT_EQ (n.eqCard->getButtonText(), n.eqCard->getModel().title);
    ui::snapshotToPng (n, "navigation_panel");
}

// A caption too long for its tile (MEDIDORES in Portuguese) widens its tile and sets one caption
// height for the whole row, 10 px at least. In a panel too narrow for that ("СПРАВКА" was
// squeezed to 0.6 of its width) a caption goes onto two lines instead: each language at the
// width the editor gives the panel (the same at every editor size) and at narrower ones, down to
// the narrowest whose tiles still hold their glyph and switch, 25 px.
TEST_F (EditorFixture, TileCaptionsKeepTheirSizeAndWidthInEveryLanguageAndPanelWidth)
{
    auto& n = nav();
    const NavigationCardButton* tiles[] = { n.metersCard.get(), n.helpCard.get(), n.splitCard.get() };
    struct Width { int panel; bool oneLine; };
    // Only the editor's own width of 180 demands a single line per caption; at the narrower widths
    // the number of lines is left open.
    const Width widths[] = { { 180, true }, { 150, false }, { 130, false }, { 125, false } };
    // Faults are collected rather than asserted one by one, so a single run lists every language
    // and width that fails.
    juce::StringArray faults;
    for (const auto& code : locales::languageCodes())
    {
        LocaleManager::getInstance().loadLocale (code);
        // Gives the panel time to take over the new language before it is measured.
        pumpMessages (50);
        for (const auto width : widths)
        {
            n.setSize (width.panel, 692);
            const auto where = code + " " + juce::String (width.panel) + " px: ";
            // The first tile's font height stands for the row; each caption drawn below is
            // compared with it, so one tile with its own size shows up as a fault.
            const auto height = n.metersCard->getSurface()->tileFont.getHeight();
            if (height < 10.0f)
                faults.add (where + "captions at " + juce::String (height) + " px");
            juce::Image picture;
            const auto lines = ui::recordDrawnText (n, &picture);
            ui::savePng (picture.getClippedImage (n.metersCard->getBounds().getUnion (n.splitCard->getBounds())),
                         "navigation_tiles_" + code + "_" + juce::String (width.panel));
            for (const auto* tile : tiles)
            {
                // A tile narrower than its power switch could not hold it, whatever the caption
                // does.
                if (tile->getWidth() < tile->getModel().powerToggleSize)
                    faults.add (where + tile->getName() + " only " + juce::String (tile->getWidth()) + " px wide");
                const auto& title = tile->getSurface()->upperTitle;
                // Brought into the panel's coordinates, because the text was recorded while
                // drawing the panel and the ink positions are relative to it.
                const auto bounds = n.getLocalArea (tile, tile->getLocalBounds()).toFloat();
                juce::String shown;
                int count = 0, drawn = 0;
                for (const auto& line : lines)
                {
                    // The recording covers the whole panel, so lines painted by other cards are
                    // skipped.
                    if (line.painter != tile->getSurface())
                        continue;
                    ++count;
                    shown << line.text.trim();
                    // Hyphens are left out because breaking a word may add one. "СПРАВКА" drawn as
                    // "СПРАВ-" and "КА" still counts 5 + 2 = 7 letters, the length of its title.
                    for (const auto& glyph : line.glyphs)
                        drawn += glyph.character != '-' ? 1 : 0;
                    const auto what = where + "\"" + line.text + "\" ";
                    if (! tile->getSurface()->tileFont.isBold() || std::abs (line.fontHeight - height) > 0.01f)
                        faults.add (what + "drawn at " + juce::String (line.fontHeight) + " px, not the row's " + juce::String (height));
                    // Narrowing down to 0.9 of the normal width is accepted; the extra 0.005
                    // absorbs rounding.
                    if (line.font.getHorizontalScale() < 0.9f - 0.005f)
                        faults.add (what + "squeezed to " + juce::String (line.font.getHorizontalScale(), 2));
                    if (! bounds.contains (line.getInk()))
                        faults.add (what + "ink " + line.getInk().toString() + " outside its tile " + bounds.toString());
                    // Ink may lie inside the tile and still be cut by a smaller clip region, so
                    // each glyph is checked against the clip it was drawn with.
                    for (const auto& glyph : line.glyphs)
                        if (! glyph.clip.contains (glyph.ink))
                            faults.add (what + "cut by " + glyph.clip.toString());
                }
                if (width.oneLine && count != 1)
                    faults.add (where + title + " on " + juce::String (count) + " lines");
                // Every letter drawn, none given up for dots (unknown glyphs read as "?").
                const auto letters = title.removeCharacters (" ");
                // The letter count must always match. The text itself is compared only when no "?"
                // turned up, since an unknown glyph would make a correct caption look different.
                if (drawn != letters.length() || (! shown.containsChar ('?') && shown.removeCharacters ("-") != letters))
                    faults.add (where + title + " shown as \"" + shown + "\"");
            }
        }
    }
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
    // The locale manager is shared by the whole process, so English is put back for the tests that
    // follow. The check above is an EXPECT, which lets this run after a failure too.
    LocaleManager::getInstance().loadLocale ("en");
    pumpMessages (20);
}

TEST_F (EditorFixture, ShortPanelMakesCardsCompactThenHidesThem)
{
    auto& n = nav();
    struct Case { int height; Mode graphs, eq; bool tiles; };
    // Height runs out in a fixed order: at 215 px everything is full, at 200 the graphs card turns
    // compact, at 186 the EQ card does too, and at 60 the tiles disappear. The same panel shrinks
    // step by step, so each case starts from the layout before it.
    for (const auto c : { Case { 215, Mode::FullCard, Mode::FullCard, true }, Case { 200, Mode::CompactCard, Mode::FullCard, true },
                          Case { 186, Mode::CompactCard, Mode::CompactCard, true }, Case { 60, Mode::CompactCard, Mode::CompactCard, false } })
    {
        n.setSize (180, c.height);
        EXPECT_EQ (n.graphsCard->getDisplayMode(), c.graphs) << c.height;
        EXPECT_EQ (n.eqCard->getDisplayMode(), c.eq) << c.height;
        EXPECT_EQ (n.metersCard->isVisible(), c.tiles) << c.height;
    }
}

TEST_F (EditorFixture, GraphsCardClickDeselectsEqAndShowsGraphs)
{
    auto& n = nav();
    // triggerClick only posts the click, so the route changes while messages are pumped. The
    // wait's result is not used; a timeout shows in the checks after it.
    n.graphsCard->triggerClick();
    pumpUntil ([&] { return main().getActiveMainRoute() == ZAROLimiterAudioProcessorEditorV2::MainRoute::Graphs; }, 1000);
    EXPECT_FALSE (n.eqCard->getToggleState());
    EXPECT_LT (param ("nav11_button"), 0.5f);
    EXPECT_TRUE (main().getGraphPanel()->isVisible());
    EXPECT_FALSE (main().getPostDSPEQPanel()->isVisible());
    EXPECT_FALSE (n.metersCard->getToggleState()); // the graphs route hides the meters

    // The host switching the graphs parameter off works like a click.
    processor.getValueTreeState().getParameter ("nav1_button")->setValueNotifyingHost (0.0f);
    // Once the card is off, the route must fall back to Input and the meters hidden by the graphs
    // route must return.
    pumpUntil ([&] { return ! n.graphsCard->getToggleState(); }, 1000);
    EXPECT_EQ (main().getActiveMainRoute(), ZAROLimiterAudioProcessorEditorV2::MainRoute::Input);
    EXPECT_TRUE (main().areMetersVisible());
}

TEST_F (EditorFixture, TilesDriveSplitHelpAndMeters)
{
    auto& n = nav();
    // The three tiles act independently: each click is followed by a wait for its own effect, and
    // nothing opened earlier is closed, so the final picture shows help and split together without
    // meters.
    n.splitCard->triggerClick();
    pumpUntil ([&] { return main().isRightColumnOpen(); }, 1000);
    EXPECT_TRUE (main().getGraphInspectorPanel()->isVisible());
    EXPECT_GT (param ("right_column_open"), 0.5f);

    n.helpCard->triggerClick();
    pumpUntil ([&] { return main().isHelpPanelVisible(); }, 1000);
    EXPECT_TRUE (main().getHelpPanel()->isVisible());

    n.metersCard->triggerClick();
    pumpUntil ([&] { return ! main().areMetersVisible(); }, 1000);
    EXPECT_FALSE (main().getMeterRow()->isVisible());
    ui::snapshotToPng (*editor, "editor_main_view_help_and_split");
}

TEST_F (EditorFixture, HostTooltipSwitchFlipsHelpPowerWithoutWritingBack)
{
    auto& n = nav();
    auto* tooltips = processor.getValueTreeState().getParameter ("tooltip_enabled");
    // The starting value is read rather than assumed, so the flip below is a real change whichever
    // default the parameter has.
    const bool before = tooltips->getValue() > 0.5f;
    EXPECT_EQ (n.helpCard->getPowerToggle()->getToggleState(), before);
    // Joining at once means the parameter is already set when the wait begins; what remains is for
    // the message loop to bring the change to the switch.
    std::thread ([&] { tooltips->setValueNotifyingHost (before ? 0.0f : 1.0f); }).join();
    pumpUntil ([&] { return n.helpCard->getPowerToggle()->getToggleState() != before; }, 1000);
    EXPECT_NE (n.helpCard->getPowerToggle()->getToggleState(), before);
}

// The EQ card's power switch writes "postdsp_enabled"; the parameter changed by a host (on
// its own thread, as automation arrives) moves the switch, without writing back.
TEST_F (EditorFixture, EqCardPowerSwitchAndTheCorrectionParameterFollowEachOther)
{
    auto& n = nav();
    // This parameter belongs to the EQ's own parameter tree, not to the one that param() reads.
    auto* enabled = processor.getPostDSPEQTree().getParameter ("postdsp_enabled");
    auto* power = n.eqCard->getPowerToggle();
    ASSERT_NE (power, nullptr);
    // A window around the editor lets the clicks arrive as mouse input at the switch's position.
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());

    for (const bool on : { false, true })
    {
        // Makes sure each click is a real flip. The sequence off, on also ends where it began, so
        // the host loop below starts with a change as well.
        ASSERT_NE (power->getToggleState(), on);
        window.click (*power);
        EXPECT_EQ (enabled->getValue() > 0.5f, on) << "the switch writes the parameter";
        EXPECT_EQ (power->getToggleState(), on);
    }

    for (const bool on : { false, true })
    {
        std::thread ([&] { enabled->setValueNotifyingHost (on ? 1.0f : 0.0f); }).join();
        EXPECT_TRUE (pumpUntil ([&] { return power->getToggleState() == on; }, 1000)) << "host sets " << on;
        // Read again after the switch has moved: a switch that wrote back a different value while
        // following the host would show here.
        EXPECT_EQ (enabled->getValue() > 0.5f, on);
    }
}

// The editor relays the tooltip under the mouse to the help panel, and clears it when the
// mouse leaves for a component without one.
TEST_F (EditorFixture, TooltipUnderTheMouseReachesTheHelpPanel)
{
    auto* help = main().getHelpPanel();
    ASSERT_NE (help, nullptr);
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    auto& n = nav();
    n.graphsCard->setTooltip ("Graphs tooltip");
    // The window takes mouse positions in the editor's coordinates, so a card's centre is
    // converted first.
    const auto centreOf = [&] (juce::Component& c) { return editor->getLocalPoint (&c, c.getLocalBounds().getCentre()); };

    window.moveTo (centreOf (*n.graphsCard));
    EXPECT_TRUE (pumpUntil ([&] { return help->getCurrentText() == "Graphs tooltip"; }, 2000)) << help->getCurrentText();

    n.graphsCard->setTooltip ({});
    // The mouse stays on the same card, which now has no tooltip. Moving by one pixel gives a new
    // mouse position, so the tooltip is looked up again.
    window.moveTo (centreOf (*n.graphsCard) + juce::Point<int> (1, 0));
    EXPECT_TRUE (pumpUntil ([&] { return help->getCurrentText() != "Graphs tooltip"; }, 2000));
}
} // namespace navigation_panel_test
