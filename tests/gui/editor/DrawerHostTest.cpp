/*
 * Drives the sliding drawers first as a bare host in a plain parent component, then through the
 * whole editor. The bare host is stepped by hand: show or hide stamps a start time, and advance is
 * given later times, so no real time has to pass. The editor tests run the message loop instead
 * and wait for the slides to finish, then check bounds, child order and which drawers count as
 * open. Each slot keeps a host and a panel, and the library shares the area below the top bar with
 * the drawers.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace drawer_host_test
{
using namespace mendora::test;

TEST (RightSlidePanelHostTest, PlacementAndSlides)
{
    juce::Component parent;
    parent.setSize (1000, 700);
    RightSlidePanelHost host;
    parent.addChildComponent (host);

    // Fully open, the host is 420 wide and flush right (1000 - 420 = 580), and starts at 40,
    // leaving 700 - 40 = 660 of height. At half progress 210 px are in view, so x is 1000 - 210 =
    // 790.
    EXPECT_EQ (host.boundsForProgress (1.0f), juce::Rectangle<int> (580, 40, 420, 660));
    EXPECT_EQ (host.boundsForProgress (0.5f).getX(), 790);

    int shown = 0, hidden = 0;
    // Starts as true so that the check further down also fails if onHidden is not called at all.
    // The callback records whether the host had already been made invisible by then.
    bool visibleWhenHidden = true;
    host.onShown = [&] { ++shown; };
    host.onHidden = [&] { ++hidden; visibleWhenHidden = host.isVisible(); };

    host.hide(); // already hidden: nothing
    EXPECT_FALSE (host.isVisible());

    host.show();
    EXPECT_TRUE (host.isOpen);
    EXPECT_TRUE (host.isVisible());
    // Times are counted from the host's own start stamp, so the steps do not depend on how fast
    // the test runs.
    const auto start = host.animationStartMs;
    host.advance (start + 150);
    EXPECT_GT (host.progress, 0.0f);
    EXPECT_LT (host.progress, 1.0f);
    host.advance (start + 350); // a late tick ends the slide exactly
    EXPECT_EQ (host.progress, 1.0f);
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (host.getBounds(), juce::Rectangle<int> (580, 40, 420, 660));

    // A repeated show must not restart the slide, which would drop progress below 1.
    host.show(); // shown already: nothing
    EXPECT_EQ (host.progress, 1.0f);

    host.hide();
    host.advance (host.animationStartMs + 300);
    EXPECT_EQ (host.progress, 0.0f);
    EXPECT_EQ (hidden, 1);
    EXPECT_FALSE (visibleWhenHidden);

    // A parent narrower than 420 limits the host to the parent's width, so x stays at 0 instead of
    // becoming 300 - 420 = -120.
    parent.setSize (300, 700);
    EXPECT_EQ (host.boundsForProgress (1.0f), juce::Rectangle<int> (0, 40, 300, 660));
}

TEST (RightSlidePanelHostTest, ShowDuringSlideOutReverses)
{
    juce::Component parent;
    parent.setSize (1000, 700);
    RightSlidePanelHost host;
    parent.addChildComponent (host);
    host.show();
    host.advance (host.animationStartMs + 300);
    host.hide();
    // Progress is set by hand to stand for a slide-out caught halfway. The show that follows has
    // to start from 0.5, because starting from 0 would make the drawer jump.
    host.progress = 0.5f;
    host.show();
    EXPECT_FLOAT_EQ (host.startProgress, 0.5f);
    host.advance (host.animationStartMs + 300);
    EXPECT_EQ (host.progress, 1.0f);
}

TEST (EditorDrawers, OneDrawerAtATimeAndOverlayOrder)
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    auto& main = *editor->getMainEditor();

    using Slot = ZAROLimiterAudioProcessorEditorV2::DrawerSlot;
    // One row per drawer, with member pointers for opening it and reading its slot, so a single
    // loop can test every pair of drawers.
    struct Drawer
    {
        const char* name;
        void (ZAROLimiterAudioProcessorEditorV2::*open)();
        const Slot& (ZAROLimiterAudioProcessorEditorV2::*slot)() const;
    };
    // The order matters: the optimisation data drawer is opened last, and the checks after the
    // loop rely on it being the one still open.
    const Drawer drawers[] = {
        { "about_and_support", &ZAROLimiterAudioProcessorEditorV2::showAccountPanelPopup, &ZAROLimiterAudioProcessorEditorV2::getAccountSlot },
        { "theme_editor", &ZAROLimiterAudioProcessorEditorV2::showColorPanelPopup, &ZAROLimiterAudioProcessorEditorV2::getColorSlot },
        { "audio_settings", &ZAROLimiterAudioProcessorEditorV2::openAudioSettingsDrawer, &ZAROLimiterAudioProcessorEditorV2::getAudioSettingsSlot },
        { "general_settings", &ZAROLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer, &ZAROLimiterAudioProcessorEditorV2::getSettingsGeneralSlot },
        { "optimisation_data", &ZAROLimiterAudioProcessorEditorV2::openOptimizationDataDrawer, &ZAROLimiterAudioProcessorEditorV2::getOptimizationDataSlot },
    };

    for (const auto& d : drawers)
    {
        (main.*d.open)();
        auto* host = (main.*d.slot)().host.get();
        ASSERT_NE (host, nullptr) << d.name;
        ASSERT_NE ((main.*d.slot)().panel, nullptr);
        EXPECT_TRUE (host->isOpen);
        // Checked before the message loop runs, so the other drawers must be marked closed as soon
        // as the new one opens, even while they are still sliding out. A drawer not opened so far
        // may have no host and is skipped.
        for (const auto& other : drawers)
            if (&other != &d)
                if (auto* otherHost = (main.*other.slot)().host.get())
                {
                    EXPECT_FALSE (otherHost->isOpen) << d.name << " left " << other.name << " open";
                }

        pumpUntil ([&] { return host->progress >= 1.0f; }, 2000);
        // At the default 960 x 780 this is 960 - 420 = 540 and 780 - 40 = 740. The result of the
        // wait is not tested, but a slide that timed out would miss these bounds.
        EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (540, 40, 420, 740));
        // The last child is painted on top, so the open drawer has to hold the highest index.
        EXPECT_EQ (main.getIndexOfChildComponent (host), main.getNumChildComponents() - 1) << d.name;
        ui::snapshotToPng (*editor, "editor_drawer_" + juce::String (d.name));
    }

    // A layout pass keeps the open drawer above every panel.
    main.setRightColumnOpen (true);
    auto* last = main.getOptimizationDataSlot().host.get();
    EXPECT_EQ (main.getIndexOfChildComponent (last), main.getNumChildComponents() - 1);
    EXPECT_GT (main.getIndexOfChildComponent (last), main.getIndexOfChildComponent (main.getTopBar()));

    main.hideOptimizationDataDrawer();
    pumpUntil ([&] { return ! last->isVisible(); }, 2000);
    EXPECT_FALSE (last->isVisible());
    EXPECT_NE (main.getOptimizationDataSlot().panel, nullptr); // kept for the next opening
}

TEST (EditorDrawers, BlackoutWithOpenDrawersTearsDownCleanly)
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    editor->getMainEditor()->openAudioSettingsDrawer();
    editor->getMainEditor()->showColorPanelPopup(); // one sliding out, one sliding in
    // The main editor is destroyed while both slides are under way. Pumping 400 ms afterwards
    // outlasts a 300 ms slide, so a leftover callback would have time to run.
    editor->switchToBlackout();
    pumpMessages (400);
    EXPECT_EQ (editor->getMainEditor(), nullptr);
    editor->switchToMain();
    EXPECT_NE (editor->getMainEditor(), nullptr);
}

// The top bar's preset button: closes an open drawer and slides the library down on its preset
// page under the top bar; pressed again on that page it closes the library.
TEST (EditorDrawers, PresetButtonTogglesTheLibraryOverTheDrawers)
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    auto& main = *editor->getMainEditor();
    auto* library = main.getLibraryPanel();
    auto* topBar = main.getTopBar();
    ASSERT_NE (library, nullptr);
    ASSERT_NE (topBar, nullptr);
    ASSERT_NE (topBar->getPresetButton(), nullptr);
    ASSERT_FALSE (library->isVisible());

    main.openAudioSettingsDrawer();
    auto* drawer = main.getAudioSettingsSlot().host.get();
    pumpUntil ([&] { return drawer->progress >= 1.0f; }, 2000);

    topBar->getPresetButton()->triggerClick();
    // triggerClick only posts the click, so the message loop must run before its effect can be
    // seen.
    pumpMessages (20);
    EXPECT_FALSE (drawer->isOpen);
    EXPECT_TRUE (library->isOpen);
    // The page index is cast to size_t below, where a negative value would turn into a huge index.
    ASSERT_GE (library->currentPage, 0);
    EXPECT_EQ (library->getPages()[(size_t) library->currentPage].key, "presets");
    // Waits for both movements, as the drawer slides out while the library slides in.
    ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f && ! drawer->isVisible(); }, 3000));

    EXPECT_EQ (library->getBounds(), juce::Rectangle<int> (0, 40, 960, 740));
    const auto index = [&] (juce::Component* c) { return main.getIndexOfChildComponent (c); };
    // The top bar stays above the library, which keeps the preset button reachable for the second
    // press.
    EXPECT_GT (index (topBar), index (library));
    EXPECT_GT (index (library), index (main.getPostDSPEQPanel()));
    EXPECT_GT (index (library), index (main.getNavigationMasterPanel()));
    ui::snapshotToPng (*editor, "editor_library_presets");

    // A layout pass in between keeps the order and the place.
    main.setRightColumnOpen (true);
    EXPECT_EQ (library->getBounds(), juce::Rectangle<int> (0, 40, 960, 740));
    EXPECT_GT (index (topBar), index (library));

    topBar->getPresetButton()->triggerClick();
    pumpMessages (20);
    EXPECT_FALSE (library->isOpen);
    EXPECT_TRUE (pumpUntil ([&] { return ! library->isVisible(); }, 3000));
}
} // namespace drawer_host_test
