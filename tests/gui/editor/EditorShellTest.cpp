/*
 * Checks the shell around the editor's views: which window sizes are accepted, saved and restored,
 * how the master editor swaps the main view for the blackout view, how theme seeds are chosen at
 * startup, and how routes and the right column are laid out. The processor's state tree links
 * these parts: the editors store sizes, route and column width there, and a rebuilt main editor
 * reads them back. Most tests therefore write properties before opening an editor, or read them
 * after acting on one. Size writes are delayed, so tests that watch them have to run the message
 * loop.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/theme_editor/ColorPanel.h"
#include "ui/editor/EditorDisplayClamp.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ThemeStartup.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ThemeManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace editor_shell_test
{
using namespace mendora::test;
using Route = ZAROLimiterAudioProcessorEditorV2::MainRoute;

// A ValueTree is a handle to shared data, so setting a property on the returned copy changes the
// processor's own state.
juce::ValueTree stateOf (ZAROLimiterAudioProcessor& processor) { return processor.getValueTreeState().state; }

// The pairs sit on both sides of each limit. Widths 900 and 2550 pass while 899 and 2560 fail. The
// ratio of width to height may run from 1 to 2.4: 900 x 900 passes and 900 x 901 fails; 2550 /
// 1063 is about 2.399 and passes, 2550 / 1062 is about 2.401 and fails.
TEST (EditorSizeRules, SavedMainSizeTable)
{
    struct Case { int w, h; bool valid; };
    for (const auto c : { Case { 2560, 1440, false }, Case { 2400, 1000, true }, Case { 900, 900, true },
                          Case { 1000, 1100, false }, Case { 2550, 1063, true }, Case { 2550, 1062, false },
                          Case { 900, 901, false }, Case { 899, 700, false }, Case { 0, 0, false }, Case { 960, 780, true } })
        EXPECT_EQ (MasterEditor::isValidMainSize (c.w, c.h), c.valid) << c.w << " x " << c.h;
}

TEST (EditorSizeRules, DisplayClamp)
{
    using namespace EditorDisplayClamp;
    const std::vector<DisplayArea> one { { { 0, 0, 1440, 900 }, { 0, 0, 1440, 900 } } };

    int w = 1600, h = 1000;
    // The clamp keeps 40 px of the display's width and height free: 1440 - 40 = 1400 and 900 - 40
    // = 860.
    clampToDisplay (&one[0], w, h, 900, 560);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (1400, 860));

    w = 100, h = 100;
    clampToDisplay (&one[0], w, h, 900, 560);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (900, 560));

    // On this display the margin would leave 760 x 460, less than the minimum of 900 x 560. The
    // minimum wins, even though the editor is then larger than the display.
    const DisplayArea tiny { { 0, 0, 800, 500 }, { 0, 0, 800, 500 } };
    w = 2000, h = 2000;
    clampToDisplay (&tiny, w, h, 900, 560);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (900, 560));

    w = 10, h = 5000;
    // With no display there is no upper limit: the width of 10 rises to the minimum of 900 and the
    // height of 5000 stays.
    clampToDisplay (nullptr, w, h, 900, 560);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (900, 5000));

    const std::vector<DisplayArea> two { { { 0, 0, 1000, 800 }, { 0, 0, 1000, 800 } },
                                         { { 1000, 0, 2000, 1200 }, { 1000, 0, 2000, 1160 } } };
    EXPECT_EQ (displayForBounds (two, { 800, 0, 300, 100 }), 0);  // 200 px on the first, 100 on the second
    EXPECT_EQ (displayForBounds (two, { 900, 0, 200, 100 }), 1);  // equal share: the later one
    EXPECT_EQ (displayForBounds (two, { 5000, 5000, 10, 10 }), 1); // no overlap: the last one
    // The displays meet at x = 1000. A rectangle does not contain its right edge, so that point
    // belongs to the second display; a point to the left of both gives the first.
    EXPECT_EQ (displayForPoint (two, { 1000, 10 }), 1);
    EXPECT_EQ (displayForPoint (two, { -500, 400 }), 0);
}

TEST (MasterEditorTest, CreateEditorOpensMainViewAtDefaultSize)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::Main);
    ASSERT_NE (editor->getMainEditor(), nullptr);
    EXPECT_EQ (editor->getWidth(), 960);
    EXPECT_EQ (editor->getHeight(), 780);
    // The main view has to fill the master editor from its origin, with no border or offset; the
    // layout tests below count on this when they treat main view coordinates as editor
    // coordinates.
    EXPECT_EQ (editor->getMainEditor()->getBounds(), editor->getLocalBounds());
    ui::snapshotToPng (*editor, "editor_main_view");
}

TEST (MasterEditorTest, TheEditorCoversItsWholeAreaWhateverTheThemeFill)
{
    // The editor tells its window that nothing behind it needs painting, so its own fill must
    // leave no pixel see-through, even where a theme made that colour translucent.
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->isOpaque());

    // This is a reference to the shared palette colour, so the change reaches paint() directly.
    // The colour is put back before the pixel checks, since a failing ASSERT leaves the test at
    // once and would hand the translucent fill to later tests.
    auto& fill = TemplateConstantsV2::CorePalette::DARK_BG_RAISED;
    const auto themed = fill;
    fill = themed.withAlpha (0.4f);
    // The image starts fully transparent, so an alpha of 255 can come only from what paint()
    // draws.
    juce::Image picture (juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g (picture);
        editor->paint (g);
    }
    fill = themed;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            ASSERT_EQ (picture.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
}

TEST (MasterEditorTest, SavedMainSizeIsRestored)
{
    ZAROLimiterAudioProcessor processor;
    // 1000 x 700 lies inside the accepted limits and differs from the default of 960 x 780, so
    // falling back to the default would fail the test.
    stateOf (processor).setProperty ("ui_editor_main_w", 1000, nullptr);
    stateOf (processor).setProperty ("ui_editor_main_h", 700, nullptr);
    auto editor = mendora::test::ui::openMasterEditor (processor);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 700);
}

TEST (MasterEditorTest, BlackoutAndBack)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    editor->setSize (1000, 700);
    editor->getMainEditor()->setGraphPanelVisible (true);
    // Written straight to the state while the first main editor is alive; the width of 300
    // expected at the end has to come back through the state, because that editor is destroyed by
    // the switch.
    stateOf (processor).setProperty ("ui_editor_right_column_width", 300, nullptr);
    editor->switchToBlackout();

    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::Blackout);
    EXPECT_EQ (editor->getMainEditor(), nullptr);
    ASSERT_NE (editor->getBlackoutOverlay(), nullptr);
    // The message loop has not been run since setSize, so the delayed size write has had no chance
    // to fire. The switch itself has to store the main view's size before it drops the view.
    EXPECT_EQ ((int) stateOf (processor).getProperty ("ui_editor_main_w"), 1000);
    EXPECT_EQ ((int) stateOf (processor).getProperty ("ui_editor_main_h"), 700);
    EXPECT_EQ (editor->getWidth(), 1000);

    editor->switchToBlackout(); // no change
    EXPECT_NE (editor->getBlackoutOverlay(), nullptr);

    // The blackout view may be as small as 1 x 1 and has its own size keys. Waking must not take
    // over that size: the width has to return to the saved 1000.
    editor->setSize (1, 1);
    editor->persistCurrentViewSize();
    EXPECT_EQ ((int) stateOf (processor).getProperty ("ui_editor_blackout_w"), 1);

    auto* overlay = editor->getBlackoutOverlay();
    auto* wake = dynamic_cast<juce::Button*> (overlay->getChildComponent (0));
    ASSERT_NE (wake, nullptr);
    // triggerClick only posts the click, so the message loop has to run before the view changes.
    // Handling it destroys the overlay and its button, and neither pointer may be used afterwards.
    wake->triggerClick();
    pumpUntil ([&] { return editor->getMainEditor() != nullptr; }, 2000);

    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::Main);
    EXPECT_EQ (editor->getBlackoutOverlay(), nullptr);
    EXPECT_GE (editor->getWidth(), 900);
    EXPECT_GE (editor->getHeight(), 560);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getMainEditor()->getBounds(), editor->getLocalBounds());

    // The new main editor comes back from the state: route and column width.
    auto* rebuilt = editor->getMainEditor();
    EXPECT_EQ (rebuilt->getActiveMainRoute(), Route::Graphs);
    EXPECT_TRUE (rebuilt->getGraphPanel()->isVisible());
    EXPECT_FALSE (rebuilt->getPostDSPEQPanel()->isVisible());
    EXPECT_EQ (rebuilt->getRightColumnWidth(), 300);
}

TEST (MasterEditorTest, BlackoutAndWakeKeepTheEditorsSizeBeyondTheDisplayMargin)
{
    // The test display's user area is 1440 x 900: sizes the display margin would cut to 1400 x 860;
    // the smallest and the largest size too.
    const juce::Point<int> sizes[] = { { 1436, 860 }, { 1400, 880 }, { 1000, 700 }, { 900, 560 }, { 2550, 2040 } };
    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        ZAROLimiterAudioProcessor processor;
        auto editor = mendora::test::ui::openMasterEditor (processor);
        editor->setSize (size.x, size.y);

        editor->switchToBlackout();
        EXPECT_EQ (juce::Point<int> (editor->getWidth(), editor->getHeight()).toString(), size.toString()) << "in the blackout view";
        // The size limits have to grow with the editor, or the next constrained resize would cut
        // it. For 1436 x 860 the maximum width must be at least 1436, although the display margin
        // alone would give 1400.
        EXPECT_GE (editor->getConstrainer()->getMaximumWidth(), size.x);

        editor->switchToMain();
        EXPECT_EQ (juce::Point<int> (editor->getWidth(), editor->getHeight()).toString(), size.toString()) << "after WAKE";
        EXPECT_GE (editor->getConstrainer()->getMaximumWidth(), size.x);
        EXPECT_GE (editor->getConstrainer()->getMaximumHeight(), size.y);
        ASSERT_NE (editor->getMainEditor(), nullptr);
        EXPECT_EQ (editor->getMainEditor()->getBounds(), editor->getLocalBounds());
    }
}

TEST (MasterEditorTest, WakeButtonStaysInsideATinyView)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    editor->switchToBlackout();
    // A view of 20 x 10 cannot hold the button's full 64 x 28, so the button has to shrink to fit
    // without becoming empty. The largest size comes last because the exact position is checked
    // after the loop.
    for (const auto size : { juce::Point<int> (100, 50), juce::Point<int> (20, 10), juce::Point<int> (400, 300) })
    {
        editor->setSize (size.x, size.y);
        auto* wake = editor->getBlackoutOverlay()->getChildComponent (0);
        EXPECT_TRUE (editor->getLocalBounds().contains (wake->getBounds())) << size.toString();
        EXPECT_FALSE (wake->getBounds().isEmpty());
    }
    // At 400 x 300 the full-size button keeps 80 px clear on the right and below: 400 - 256 - 64 =
    // 80 and 300 - 192 - 28 = 80.
    EXPECT_EQ (editor->getBlackoutOverlay()->getChildComponent (0)->getBounds(), juce::Rectangle<int> (256, 192, 64, 28));
    ui::snapshotToPng (*editor, "editor_blackout_view");
}

TEST (MasterEditorTest, SizeWritesAreDebounced)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    // Lets any size write left over from opening the editor land before counting starts.
    pumpMessages (400);

    int writes = 0;
    // Counts changes of the width key alone, so storing one width and height pair adds at most
    // one.
    struct Counter : juce::ValueTree::Listener
    {
        int& n;
        explicit Counter (int& c) : n (c) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
        {
            if (id.toString() == "ui_editor_main_w")
                ++n;
        }
    } counter (writes);
    // A listener belongs to the ValueTree object it was added to, not to the shared data, so this
    // named copy has to live until the listener is removed.
    auto state = stateOf (processor);
    state.addListener (&counter);

    // Ten sizes from 1000 to 1090 arrive without the message loop running in between. Nothing may
    // be written during the burst, and afterwards only the last size counts.
    for (int w = 1000; w < 1100; w += 10)
        editor->setSize (w, 760);
    EXPECT_EQ (writes, 0);
    pumpUntil ([&] { return (int) state.getProperty ("ui_editor_main_w") == 1090; }, 2000);
    pumpMessages (300);
    EXPECT_EQ ((int) state.getProperty ("ui_editor_main_w"), 1090);
    EXPECT_EQ ((int) state.getProperty ("ui_editor_main_h"), 760);
    EXPECT_GE (writes, 1);
    EXPECT_LE (writes, 2); // the master editor and the main editor each write the pair once

    writes = 0;
    // Neither setting the same size again nor calling resized() directly may change the stored
    // width; the wait gives a delayed write time to show up.
    editor->setSize (1090, 760);
    editor->resized();
    pumpMessages (400);
    EXPECT_EQ (writes, 0);
    state.removeListener (&counter);
}

// The theme manager and its seedsInitialised flag are shared by the process. Clearing the flag
// makes the next establishThemeSeeds act as for the first editor, and TearDown restores the
// default seeds so that other tests don't inherit these. createTempFile only picks an unused name,
// so the theme file does not exist until a test writes it.
class ThemeStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Theme::ThemeManager::getInstance().seedsInitialised = false;
        themeFile = juce::File::createTempFile (".json");
    }
    void TearDown() override
    {
        themeFile.deleteFile();
        Theme::ThemeManager::getInstance().seedsInitialised = false;
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults());
    }
    juce::File themeFile;
};

// With an empty state and no theme file, the seeds come from the startup code itself, and they are
// also written to the state so that the instance carries them from then on.
TEST_F (ThemeStartupTest, FirstRunSeedsWrittenWhenNothingStored)
{
    juce::ValueTree state ("Parameters");
    ThemeStartup::establishThemeSeeds (state, themeFile);
    const auto& seeds = Theme::ThemeManager::getInstance().seeds;
    EXPECT_EQ (seeds.backgroundBase.getARGB(), 0xFF060010u);
    EXPECT_EQ (seeds.accentSecondary.getARGB(), 0xFF5337B0u);
    EXPECT_TRUE (state.hasProperty ("theme_seed_background_base"));
}

TEST_F (ThemeStartupTest, StoredSeedsWithNaNBecomeDefaultsBeforeLimits)
{
    juce::ValueTree state ("Parameters");
    state.setProperty ("theme_seed_accent_primary", "#112233", nullptr);
    // A comparison with NaN is false, so a clamp made of comparisons would let it through; it has
    // to become the default of 0 first. The finite 7.0 is limited to 1, and the valid accent
    // colour survives beside both.
    state.setProperty ("theme_seed_pastel_amount", std::nan (""), nullptr);
    state.setProperty ("theme_seed_sunlight_base_pastel", 7.0, nullptr);
    ThemeStartup::establishThemeSeeds (state, themeFile);
    const auto& seeds = Theme::ThemeManager::getInstance().seeds;
    EXPECT_EQ (seeds.accentPrimary.getARGB(), 0xFF112233u);
    EXPECT_EQ (seeds.pastelAmount, 0.0f);
    EXPECT_EQ (seeds.sunlightBasePastel, 1.0f);
}

TEST_F (ThemeStartupTest, ThemeFileOverridesAndLaterEditorsCopy)
{
    themeFile.replaceWithText (R"({"current":{"backgroundBase":"#203040","pastelAmount":0.5,"sunlightPanelBacking":true}})");
    juce::ValueTree state ("Parameters");
    state.setProperty ("theme_seed_background_base", "#010101", nullptr);
    // The file wins over the colour stored in the state, and the result is written back, replacing
    // #010101 with #203040.
    ThemeStartup::establishThemeSeeds (state, themeFile);
    const auto& seeds = Theme::ThemeManager::getInstance().seeds;
    EXPECT_EQ (seeds.backgroundBase.getARGB(), 0xFF203040u);
    EXPECT_FLOAT_EQ (seeds.pastelAmount, 0.5f);
    EXPECT_TRUE (seeds.sunlightPanelBacking);
    EXPECT_EQ (state.getProperty ("theme_seed_background_base").toString().toUpperCase(), "#203040");

    juce::ValueTree second ("Parameters");
    second.setProperty ("theme_seed_background_base", "#FFFFFF", nullptr);
    // The flag has not been cleared since the first call, so this stands for a second editor in
    // the same process: its stored white gives way to the seeds already in use.
    ThemeStartup::establishThemeSeeds (second, themeFile);
    EXPECT_EQ (second.getProperty ("theme_seed_background_base").toString().toUpperCase(), "#203040");
}

TEST_F (ThemeStartupTest, BrokenThemeFileKeepsStoredSeeds)
{
    // The last two nest deeper than a recursive parser could follow on a thread's stack, the
    // last behind a double quote inside a single-quoted string.
    const auto deep = juce::String (R"({"current":)") + juce::String::repeatedString ("[", 300000);
    // To a scan that knows only double quotes, the quote inside the single-quoted string pairs
    // with the one before userSlots, and the quote after userSlots then seems to open a string
    // that hides all the brackets from a depth count.
    const auto quoted = juce::String (R"({"current":'"',"userSlots":)") + juce::String::repeatedString ("[", 300000) + juce::String::repeatedString ("]", 300000) + "}";

    for (const auto& text : { juce::String ("not json"), juce::String ("[1,2]"), juce::String (R"({"current":3})"), deep, quoted })
    {
        // SetUp runs once for the whole test, so the flag is cleared for each text. Otherwise the
        // second round would meet a manager that already holds #0A0B0C, and the check could pass
        // without the file having been looked at.
        Theme::ThemeManager::getInstance().seedsInitialised = false;
        themeFile.replaceWithText (text);
        juce::ValueTree state ("Parameters");
        state.setProperty ("theme_seed_background_base", "#0A0B0C", nullptr);
        ThemeStartup::establishThemeSeeds (state, themeFile);
        EXPECT_EQ (Theme::ThemeManager::getInstance().seeds.backgroundBase.getARGB(), 0xFF0A0B0Cu) << text.substring (0, 20);
    }
}

TEST (MainEditorRoutes, StoredRouteNames)
{
    struct Case { const char* stored; bool graphs; };
    // Route names are matched with their case: "Graphs" is not "graphs". A name that isn't
    // recognised, such as "limiter", opens the correction panel, and the stored text stays as it
    // was.
    for (const auto c : { Case { "graphs", true }, Case { "mendora_eq", false }, Case { "Graphs", false }, Case { "limiter", false } })
    {
        ZAROLimiterAudioProcessor processor;
        stateOf (processor).setProperty ("ui_editor_last_main_route", c.stored, nullptr);
        auto editor = mendora::test::ui::openMasterEditor (processor);
        auto* main = editor->getMainEditor();
        EXPECT_EQ (main->getGraphPanel()->isVisible(), c.graphs) << c.stored;
        EXPECT_EQ (main->getPostDSPEQPanel()->isVisible(), ! c.graphs) << c.stored;
        EXPECT_EQ (main->getActiveMainRoute(), c.graphs ? Route::Graphs : Route::CorrectionEq) << c.stored;
        // Construction never writes the route back.
        EXPECT_EQ (stateOf (processor).getProperty ("ui_editor_last_main_route").toString(), juce::String (c.stored));
    }
    EXPECT_EQ (ZAROLimiterAudioProcessorEditorV2::routeName (Route::CorrectionEq), "mendora_eq");
    EXPECT_FALSE (ZAROLimiterAudioProcessorEditorV2::routeFromName ("Graphs").has_value());
}

TEST (MainEditorRoutes, GraphsRouteHidesMetersAndRestoresThem)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto* main = editor->getMainEditor();
    auto state = stateOf (processor);

    main->setGraphPanelVisible (true);
    EXPECT_EQ (main->getActiveMainRoute(), Route::Graphs);
    EXPECT_FALSE (main->areMetersVisible());
    EXPECT_EQ (state.getProperty ("ui_editor_last_main_route").toString(), "graphs");
    EXPECT_GT (processor.getValueTreeState().getParameter ("nav1_button")->getValue(), 0.5f);

    // Showing and hiding the meters while the graphs are open must not replace the choice
    // remembered on entering the route, which was "visible".
    main->setMeterContainerVisible (true);
    main->setMeterContainerVisible (false);
    main->setGraphPanelVisible (false);
    // Leaving the graphs leads to the Input route, not to CorrectionEq, although the correction
    // panel is what becomes visible.
    EXPECT_EQ (main->getActiveMainRoute(), Route::Input);
    EXPECT_TRUE (main->areMetersVisible()); // the choice saved when the graphs hid them
    EXPECT_TRUE (main->getPostDSPEQPanel()->isVisible());
    EXPECT_EQ (state.getProperty ("ui_editor_last_main_route").toString(), "input");
    EXPECT_LT (processor.getValueTreeState().getParameter ("nav1_button")->getValue(), 0.5f);
}

TEST (MainEditorRoutes, NavigationParametersStoredOnDoNotBreakConstruction)
{
    ZAROLimiterAudioProcessor processor;
    auto& vts = processor.getValueTreeState();
    // The switches are on before the editor exists, so construction meets them all together. The
    // right column and the inspector stay on, while nav4_button has to be off again once the
    // editor is built.
    for (auto id : { "nav1_button", "nav4_button", "nav7_button", "nav8_button", "nav11_button", "right_column_open", "graph_inspector_active" })
        if (auto* p = vts.getParameter (id))
            p->setValueNotifyingHost (1.0f);

    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto* main = editor->getMainEditor();
    ASSERT_NE (main, nullptr);
    EXPECT_TRUE (main->isRightColumnOpen());
    EXPECT_LT (vts.getParameter ("nav4_button")->getValue(), 0.5f);
    EXPECT_GT (vts.getParameter ("graph_inspector_active")->getValue(), 0.5f);
}

TEST (MainEditorLayout, RectanglesAt960x780)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto* main = editor->getMainEditor();
    ASSERT_EQ (main->getBounds(), juce::Rectangle<int> (0, 0, 960, 780));

    // The 40 px bars and 4 px gaps leave y = 44 to 736 for the content, a height of 692. To the
    // right of the navigation panel it runs from x = 190 to 956, a width of 766. The meter row
    // takes 80 px above a 4 px gap, and another gap ends the correction panel at 648.
    EXPECT_EQ (main->getNavigationMasterPanel()->getBounds(), juce::Rectangle<int> (4, 44, 180, 692));
    EXPECT_EQ (main->getMeterRow()->getBounds(), juce::Rectangle<int> (190, 652, 766, 80));
    EXPECT_EQ (main->getPostDSPEQPanel()->getBounds(), juce::Rectangle<int> (190, 44, 766, 604));
    EXPECT_EQ (main->getTopBar()->getBounds(), juce::Rectangle<int> (0, 0, 960, 40));
    EXPECT_EQ (main->getBottomBar()->getBounds(), juce::Rectangle<int> (0, 740, 960, 40));
    EXPECT_FALSE (main->getGraphInspectorPanel()->isVisible());
    EXPECT_LT (processor.getValueTreeState().getParameter ("graph_inspector_active")->getValue(), 0.5f);

    main->setRightColumnOpen (true);
    // With no width stored the column opens at 445, the most this editor allows. The 766 px split
    // into 315 for the correction panel, 6 for the divider and 445 for the column. The meter row
    // moves into the column, so the correction panel gets the full height.
    EXPECT_EQ (main->getRightColumnWidth(), 445);
    EXPECT_EQ (main->getColumnDivider()->getBounds(), juce::Rectangle<int> (505, 44, 6, 692));
    EXPECT_EQ (main->getPostDSPEQPanel()->getBounds(), juce::Rectangle<int> (190, 44, 315, 692));
    EXPECT_EQ (main->getMeterRow()->getBounds(), juce::Rectangle<int> (511, 652, 445, 80));
    EXPECT_EQ (main->getGraphInspectorPanel()->getBounds(), juce::Rectangle<int> (511, 44, 445, 604));
    EXPECT_TRUE (main->getGraphInspectorPanel()->isVisible());
    EXPECT_GT (processor.getValueTreeState().getParameter ("graph_inspector_active")->getValue(), 0.5f);
    ui::snapshotToPng (*editor, "editor_main_view_right_column");

    main->setRightColumnOpen (false);
    // The stack ends at y = 736, so the row's top is 736 - 4 - 60 - 4 - 80 = 588, which is 64 px
    // higher than without the help panel.
    main->setHelpPanelVisible (true);
    // From the bottom: gap 4, help 60, gap 4, row 80, gap 4.
    EXPECT_EQ (main->getMeterRow()->getBounds(), juce::Rectangle<int> (190, 588, 766, 80));

    main->setHelpPanelVisible (false);
    main->toggleMeterLayout();
    EXPECT_FALSE (main->getMeterRow()->isVisible());
    // At the stack's bottom-right corner, raised just clear of the correction graph's frequency labels.
    const auto labels = main->getLocalArea (main->getPostDSPEQPanel(), main->getPostDSPEQPanel()->getGraphFrequencyLabelArea());
    EXPECT_EQ (main->getMeterContainer()->getBounds(), juce::Rectangle<int> (956 - 315, labels.getY() - 4 - 295, 315, 295));
}

// The vertical meter card lies over the correction panel, but never over the graph's frequency
// labels, from the smallest editor to the largest.
TEST (MainEditorLayout, MeterCardKeepsOffTheGraphsFrequencyLabels)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto* main = editor->getMainEditor();
    main->toggleMeterLayout();

    for (const auto size : { juce::Point<int> (895, 460), juce::Point<int> (960, 780), juce::Point<int> (1440, 870),
                             juce::Point<int> (2550, 2040) })
    {
        editor->setSize (size.x, size.y);
        const auto what = size.toString().toStdString();
        auto* card = main->getMeterContainer();
        ASSERT_TRUE (card->isVisible()) << what;
        auto* panel = main->getPostDSPEQPanel();
        const auto labels = main->getLocalArea (panel, panel->getGraphFrequencyLabelArea());
        // An empty rectangle intersects nothing, so without this check the overlap test below
        // could pass with no labels laid out.
        ASSERT_FALSE (labels.isEmpty()) << what;
        EXPECT_TRUE (panel->getBounds().contains (labels)) << what << " " << labels.toString();

        const auto cardBounds = card->getBounds();
        EXPECT_FALSE (cardBounds.intersects (labels)) << what << ": card " << cardBounds.toString() << ", labels " << labels.toString();
        EXPECT_GT (cardBounds.getHeight(), 150) << what;
        EXPECT_EQ (cardBounds.getRight(), panel->getRight()) << what;
        EXPECT_GE (cardBounds.getY(), panel->getY()) << what;
        if (size.x == 1440)
            mendora::test::ui::snapshotToPng (*editor, "editor_meter_card_over_the_correction_graph");
    }
}

TEST (MainEditorLayout, StoredColumnWidthIsClamped)
{
    // Each point pairs a stored width with the expected one: 100 rises to the minimum of 240, 900
    // falls to the 445 that fits at this editor size, and 300 is kept.
    for (const auto c : { juce::Point<int> (100, 240), juce::Point<int> (900, 445), juce::Point<int> (300, 300) })
    {
        ZAROLimiterAudioProcessor processor;
        stateOf (processor).setProperty ("ui_editor_right_column_width", c.x, nullptr);
        auto editor = mendora::test::ui::openMasterEditor (processor);
        editor->getMainEditor()->setRightColumnOpen (true);
        EXPECT_EQ (editor->getMainEditor()->getRightColumnWidth(), c.y) << c.x;
    }
}

// Dragging the handle left of the right column: left widens the column up to what the content
// allows, right narrows it; the width reaches the state only when the drag ends.
TEST (MainEditorLayout, DividerDragResizesTheRightColumn)
{
    ZAROLimiterAudioProcessor processor;
    stateOf (processor).setProperty ("ui_editor_right_column_width", 400, nullptr);
    auto editor = mendora::test::ui::openMasterEditor (processor);
    ui::TestWindow window (*editor, 960, 780);
    auto* main = editor->getMainEditor();
    main->setRightColumnOpen (true);
    auto* divider = main->getColumnDivider();
    ASSERT_TRUE (divider->isVisible());
    EXPECT_EQ (divider->getBounds(), juce::Rectangle<int> (550, 44, 6, 692));

    struct Case { int dx, width; };
    int stored = 400;
    // Each drag starts from the width the previous one left: 400 - 100 = 300, then 300 + 80 = 380,
    // then 380 + 200 = 580 cut to 445, then 445 - 400 = 45 raised to 240.
    for (const auto c : { Case { 100, 300 }, Case { -80, 380 }, Case { -200, 445 }, Case { 400, 240 } })
    {
        // Taken anew each round because the divider has moved, and in the main view's coordinates,
        // which stay still while the divider follows the mouse.
        const auto grip = main->getLocalPoint (divider, divider->getLocalBounds().getCentre());
        window.press (grip);
        // The stop halfway shows that the width follows the distance from the press. If each move
        // were added to the width already reached, the first drag would subtract 50 and then 100,
        // ending at 250 instead of 300.
        window.moveTo (grip + juce::Point<int> (c.dx / 2, 0));
        window.moveTo (grip + juce::Point<int> (c.dx, 0));
        EXPECT_EQ (main->getRightColumnWidth(), c.width) << c.dx;
        EXPECT_EQ ((int) stateOf (processor).getProperty ("ui_editor_right_column_width"), stored) << "written before the drag ended";
        window.release (grip + juce::Point<int> (c.dx, 0));
        stored = c.width;
        EXPECT_EQ ((int) stateOf (processor).getProperty ("ui_editor_right_column_width"), c.width) << c.dx;
        EXPECT_EQ (main->getGraphInspectorPanel()->getWidth(), c.width);
        // The column ends at x = 956, so the divider's right edge has to sit at the column's left
        // edge, for example 956 - 300 = 656 after the first drag.
        EXPECT_EQ (divider->getRight(), 956 - c.width);
    }
}
} // namespace editor_shell_test
