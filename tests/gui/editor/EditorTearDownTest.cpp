#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

#include <thread>

namespace editor_tear_down_test
{
using namespace mendora::test;

using Editor = ZAROLimiterAudioProcessorEditorV2;

/** Records, in order, when drawer callbacks are released and when drawers and panels go. */
struct TearDownLog : juce::ComponentListener
{
    std::vector<juce::String> events;
    void componentBeingDeleted (juce::Component& c) override { events.push_back (c.getProperties()["teardown_kind"].toString()); }

    /** Where the first event of a kind is; size() when there is none. */
    size_t first (const juce::String& kind) const
    {
        return (size_t) std::distance (events.begin(), std::find (events.begin(), events.end(), kind));
    }
    size_t last (const juce::String& kind) const
    {
        const auto it = std::find (events.rbegin(), events.rend(), kind);
        return it == events.rend() ? events.size() : (size_t) std::distance (it, events.rend()) - 1;
    }
};

/** Lives in a drawer callback; its end tells when the editor dropped the callback. */
struct CallbackMark
{
    explicit CallbackMark (TearDownLog& l) : log (l) {}
    ~CallbackMark() { log.events.push_back ("callback"); }
    TearDownLog& log;
};

void watch (TearDownLog& log, juce::Component* c, const char* kind)
{
    if (c == nullptr)
        return;
    c->getProperties().set ("teardown_kind", kind);
    c->addComponentListener (&log);
}

void markCallbacks (TearDownLog& log, RightSlidePanelHost& host)
{
    auto mark = std::make_shared<CallbackMark> (log);
    host.onShown = [previous = host.onShown, mark] { if (previous) previous(); };
    host.onHidden = [previous = host.onHidden, mark] { if (previous) previous(); };
}

struct Drawer
{
    void (Editor::*open)();
    const Editor::DrawerSlot& (Editor::*slot)() const;
};
const Drawer drawers[] = { { &Editor::showAccountPanelPopup, &Editor::getAccountSlot },
                           { &Editor::showColorPanelPopup, &Editor::getColorSlot },
                           { &Editor::openAudioSettingsDrawer, &Editor::getAudioSettingsSlot },
                           { &Editor::openSettingsGeneralDrawer, &Editor::getSettingsGeneralSlot },
                           { &Editor::openOptimizationDataDrawer, &Editor::getOptimizationDataSlot } };

/** Opens the library and every drawer in turn, stepping each slide by hand, so that one drawer
    is half in, the others half out, the library on its way out, and calls posted from another
    thread wait in the queue. Nothing is pumped: the state does not depend on the clock. */
void leaveEverythingInFlight (ZAROLimiterAudioProcessor& processor, Editor& main)
{
    main.toggleLibrary();
    for (const auto& d : drawers)
    {
        (main.*d.open)();
        for (const auto& other : drawers)
            if (auto* host = (main.*other.slot)().host.get(); host != nullptr && host->isVisible())
                host->advance (host->animationStartMs + 120);
    }

    auto& tooltipEnabled = *processor.getValueTreeState().getParameter ("tooltip_enabled");
    std::thread worker ([&]
                        {
                            main.setRightColumnOpen (true);
                            main.setGraphPanelVisible (true);
                            main.showColorPanelPopup();
                            main.hideColorPanelPopup();
                            tooltipEnabled.setValueNotifyingHost (0.0f);
                        });
    worker.join();
    main.setSize (main.getWidth() + 10, main.getHeight()); // arms the delayed size write
}

// Whichever way the main editor goes (the host closes the editor, or the blackout view
// replaces it) while its drawers and the library slide and posted calls wait: drawer
// callbacks are dropped first, then the drawers, then the panels, and nothing posted
// reaches the editor afterwards.
TEST (EditorTearDown, DrawersGoBeforePanelsAndCallbacksBeforeDrawers)
{
    for (const bool viaBlackout : { false, true })
    {
        SCOPED_TRACE (viaBlackout ? "blackout" : "editor closed");
        ZAROLimiterAudioProcessor processor;
        std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        auto& main = *editor->getMainEditor();
        leaveEverythingInFlight (processor, main);

        TearDownLog log;
        int sliding = 0;
        for (const auto& d : drawers)
        {
            auto* host = (main.*d.slot)().host.get();
            ASSERT_NE (host, nullptr);
            sliding += host->isVisible() && host->progress > 0.0f && host->progress < 1.0f ? 1 : 0;
            markCallbacks (log, *host);
            watch (log, host, "drawer");
        }
        EXPECT_EQ (sliding, 5);
        ASSERT_NE (main.getLibraryPanel(), nullptr);
        EXPECT_TRUE (main.getLibraryPanel()->isVisible()); // still sliding out
        for (auto* panel : { (juce::Component*) main.getTopBar(), (juce::Component*) main.getBottomBar(), (juce::Component*) main.getNavigationPanel(),
                             (juce::Component*) main.getHelpPanel(), (juce::Component*) main.getPostDSPEQPanel(), (juce::Component*) main.getLibraryPanel() })
            watch (log, panel, "panel");

        const auto routeBefore = processor.getValueTreeState().state.getProperty ("ui_editor_last_main_route").toString();
        if (viaBlackout)
            editor->switchToBlackout();
        else
            editor.reset();

        ASSERT_EQ (log.events.size(), 5u + 5u + 6u);
        EXPECT_LT (log.last ("callback"), log.first ("drawer"));
        EXPECT_LT (log.last ("drawer"), log.first ("panel"));

        // The posted calls and the armed size write find no editor.
        pumpMessages (400);
        EXPECT_EQ (processor.getValueTreeState().state.getProperty ("ui_editor_last_main_route").toString(), routeBefore);
        if (editor != nullptr)
        {
            EXPECT_EQ (editor->getMainEditor(), nullptr);
            editor->switchToMain();
            ASSERT_NE (editor->getMainEditor(), nullptr);
            editor.reset();
            pumpMessages (50);
        }
    }
}
} // namespace editor_tear_down_test
