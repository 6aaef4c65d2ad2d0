/*
 * Checks the colour and account drawers that slide over the main editor. Each drawer has a slot
 * holding a host, which carries the open flag and slide progress, and a panel, which survives
 * closing. The tests open a drawer through the main editor, pump messages where a click, a slide
 * or another thread is involved, and then inspect slot and panel. isOpen changes as soon as a
 * drawer is told to open or close, while progress and visibility follow the animation, so pictures
 * are taken only after a wait.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/theme_editor/ColorPanel.h"
#include "services/FreeAccountPanelComponent.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace popup_drawers_test
{
using namespace mendora::test;

// The members are built before SetUp runs, so processor and editor already exist when English is
// loaded.
struct PopupDrawers : public ::testing::Test
{
    void SetUp() override
    {
        // The locale manager is shared by the process; without this reset, a table source or
        // language left by another test would change the captions compared below.
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
    }

    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor { dynamic_cast<MasterEditor*> (processor.createEditor()) };
    // Bound once from the editor, so it must stay declared after it, and it is valid only while
    // the editor lives.
    ZAROLimiterAudioProcessorEditorV2& main = *editor->getMainEditor();

    // Null until the popup has first been shown, or if the slot holds another kind of panel; tests
    // assert on it before use.
    ColorPanel* colourPanel() { return dynamic_cast<ColorPanel*> (main.getColorSlot().panel); }
    FreeAccountPanelComponent* accountPanel() { return dynamic_cast<FreeAccountPanelComponent*> (main.getAccountSlot().panel); }
};

TEST_F (PopupDrawers, BothPopupsBuildTheirPanelsInEitherDeliverable)
{
    for (const auto standalone : { true, false })
    {
        // Set before the processor is created and destroyed after it, so construction and teardown
        // both see the same deliverable kind.
        DeliverableKind::ScopedOverride kind (standalone);
        ZAROLimiterAudioProcessor p;
        std::unique_ptr<MasterEditor> e (dynamic_cast<MasterEditor*> (p.createEditor()));
        auto& m = *e->getMainEditor();

        m.showColorPanelPopup();
        auto* colour = dynamic_cast<ColorPanel*> (m.getColorSlot().panel);
        ASSERT_NE (colour, nullptr);
        EXPECT_TRUE (colour->cardLayout);
        EXPECT_EQ (colour->getBounds(), m.getColorSlot().host->getLocalBounds()) << "the drawer's area replaces 480 x 896";
        EXPECT_EQ (colour->titleLabel.getText(), "Color Theme");

        m.showAccountPanelPopup();
        auto* account = dynamic_cast<FreeAccountPanelComponent*> (m.getAccountSlot().panel);
        ASSERT_NE (account, nullptr);
        EXPECT_EQ (account->checkForUpdatesButton->getButtonText(), "CHECK FOR UPDATES");
        // Read without pumping messages: opening one drawer must mark the other closed at once,
        // not when its slide ends.
        EXPECT_FALSE (m.getColorSlot().host->isOpen) << "the account drawer slid the colour drawer out";
        EXPECT_TRUE (m.getAccountSlot().host->isOpen);

        m.showColorPanelPopup();
        EXPECT_FALSE (m.getAccountSlot().host->isOpen);
        EXPECT_EQ (m.getColorSlot().panel, colour) << "the same panel comes back";
    }
}

TEST_F (PopupDrawers, ColourPanelLayoutIsChosenAtEachOpening)
{
    struct Case { int height; bool compact; };
    // 699 and 700 sit on either side of the limit, and 640 checks that a full layout used before
    // does not stick.
    for (const auto c : { Case { 699, true }, Case { 700, false }, Case { 640, true } })
    {
        editor->setSize (960, c.height);
        // The limit applies to the main editor's height, so the test first makes sure that the
        // outer editor passes its height on unchanged.
        ASSERT_EQ (main.getHeight(), c.height);
        main.showColorPanelPopup();
        ASSERT_NE (colourPanel(), nullptr);
        EXPECT_EQ (colourPanel()->compactLayout, c.compact) << c.height;
        EXPECT_EQ (colourPanel()->saveButton->isVisible(), c.compact) << "only the compact layout shows Save";

        // Resizing while open keeps the layout chosen at opening.
        editor->setSize (960, c.compact ? 780 : 640);
        EXPECT_EQ (colourPanel()->compactLayout, c.compact);
        main.hideColorPanelPopup();
    }

    // Lets the last drawer slide out fully, so that the picture shows a fresh opening at 660,
    // which is below 700 and therefore compact.
    pumpUntil ([&] { return ! main.getColorSlot().host->isVisible(); }, 2000);
    editor->setSize (960, 660);
    main.showColorPanelPopup();
    pumpUntil ([&] { return main.getColorSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_theme_editor_compact");
}

// At the default size every row down to the user slots and "Done" can be reached: inside the
// scrolled content, with the scroll bar shown when the content is taller than the view, and a
// wheel turn over a slider scrolls the panel without changing the slider.
TEST_F (PopupDrawers, EveryColourPanelRowIsReachableAtTheDefaultSize)
{
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    main.showColorPanelPopup();
    pumpUntil ([&] { return main.getColorSlot().host->progress >= 1.0f; }, 2000);
    auto* panel = colourPanel();
    ASSERT_NE (panel, nullptr);

    const auto content = panel->scrollContent.getLocalBounds();
    // The last user slot and the last factory preset stand for their whole groups.
    for (auto* control : { (juce::Component*) panel->doneButton.get(), (juce::Component*) &panel->userSlotButtons.back(),
                           (juce::Component*) &panel->factoryPresetButtons.back() })
        EXPECT_TRUE (content.contains (control->getBounds())) << control->getBounds().toString() << " in " << content.toString();

    auto& viewport = panel->viewport;
    // The part of the viewport that lies outside the editor cannot be seen, so only the overlap
    // counts as the view.
    const auto visibleInEditor = editor->getLocalArea (&viewport, viewport.getLocalBounds()).getIntersection (editor->getLocalBounds());
    ASSERT_FALSE (visibleInEditor.isEmpty());
    const auto hiddenBelow = content.getHeight() > visibleInEditor.getHeight();

    // The bar is drawn, its thumb in the panel's thumb colour: a sign that there is more below.
    if (hiddenBelow)
    {
        auto& bar = viewport.getVerticalScrollBar();
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        // Before any scrolling the thumb starts at the top of the bar, so a point a quarter of the
        // way down lies on it as long as more than a quarter of the content is in view.
        const auto thumbAt = editor->getLocalPoint (&bar, juce::Point<int> (bar.getWidth() / 2, bar.getHeight() / 4));
        const auto seen = picture.getPixelAt (thumbAt.x, thumbAt.y);
        const auto thumbColour = bar.findColour (juce::ScrollBar::thumbColourId);
        // Sums the differences of the three colour channels to allow for blending: 10 + 12 + 15 =
        // 37 passes, 14 on each gives 42 and fails.
        EXPECT_LT (std::abs (seen.getRed() - thumbColour.getRed()) + std::abs (seen.getGreen() - thumbColour.getGreen())
                       + std::abs (seen.getBlue() - thumbColour.getBlue()),
                   40)
            << seen.toDisplayString (false) << " where the thumb " << thumbColour.toDisplayString (false) << " belongs";
    }
    EXPECT_EQ (viewport.isVerticalScrollBarShown(), hiddenBelow) << "content " << content.getHeight() << ", seen " << visibleInEditor.getHeight();

    if (hiddenBelow)
    {
        auto& slider = panel->pastelRow.slider;
        const auto before = slider.getValue();
        juce::MouseWheelDetails wheel {};
        // A negative delta turns the wheel downwards, towards the content below.
        wheel.deltaY = -0.5f;
        for (int step = 0; step < 3; ++step)
        {
            // Worked out anew for every step, because the slider moves with the content once the
            // panel has scrolled.
            const auto at = editor->getLocalPoint (&slider, slider.getLocalBounds().getCentre());
            // The event goes to whichever component is on top at that point, and a point outside
            // the editor gives null and is skipped.
            if (auto* target = editor->getComponentAt (at))
                target->mouseWheelMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                                                          {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, target, target,
                                                          juce::Time::getCurrentTime(), at.toFloat(),
                                                          juce::Time::getCurrentTime(), 0, false)
                                            .getEventRelativeTo (target),
                                        wheel);
        }
        EXPECT_EQ (slider.getValue(), before) << "the wheel is the panel's";
        EXPECT_GT (viewport.getViewPositionY(), 0) << "the wheel scrolls the panel";
    }
}

TEST_F (PopupDrawers, CloseAndDoneSlideTheColourDrawerOutAndKeepIt)
{
    // Both controls go through the same steps. The second pass also proves that the drawer opens
    // again after being closed by the first.
    const std::function<juce::Button& (ColorPanel&)> controls[] = { [] (ColorPanel& p) -> juce::Button& { return p.closeIconButton; },
                                                                   [] (ColorPanel& p) -> juce::Button& { return *p.doneButton; } };
    for (const auto& button : controls)
    {
        main.showColorPanelPopup();
        auto* panel = colourPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (main.getColorSlot().host->isOpen);
        button (*panel).triggerClick();
        pumpUntil ([&] { return ! main.getColorSlot().host->isOpen; }, 1000);
        EXPECT_FALSE (main.getColorSlot().host->isOpen);
        // The slot must still hold the very same panel, so closing hides it and does not delete
        // it.
        EXPECT_EQ (colourPanel(), panel);
    }
}

TEST_F (PopupDrawers, AccountPopupNeedsAParentAndClosesFromItsPanel)
{
    // A main editor on its own (no master editor around it) only closes the others.
    ZAROLimiterAudioProcessorEditorV2 lone (processor, processor.getValueTreeState());
    // Opened first so there is a drawer to close: the account call must shut it even though,
    // without a parent, it builds no account host.
    lone.openSettingsGeneralDrawer();
    lone.showAccountPanelPopup();
    EXPECT_EQ (lone.getAccountSlot().host, nullptr);
    EXPECT_FALSE (lone.getSettingsGeneralSlot().host->isOpen);

    auto* library = main.getLibraryPanel();
    ASSERT_NE (library, nullptr);
    library->show();
    ASSERT_TRUE (library->isOpen);
    main.showAccountPanelPopup();
    // No messages are pumped in between, so the library has to close within the call itself.
    EXPECT_FALSE (library->isOpen) << "the library overlay goes first";
    ASSERT_NE (accountPanel(), nullptr);
    pumpUntil ([&] { return main.getAccountSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_about_and_support_full");

    accountPanel()->closeButton->triggerClick();
    pumpUntil ([&] { return ! main.getAccountSlot().host->isOpen; }, 1000);
    EXPECT_FALSE (main.getAccountSlot().host->isOpen);
}

TEST_F (PopupDrawers, PopupsOpenedFromAnotherThreadArriveOnTheMessageThread)
{
    std::thread ([&] { main.showColorPanelPopup(); }).join();
    // The other thread has finished, yet nothing may exist: the call only passes the work to the
    // message thread, which has not run since. The host appears once messages are pumped.
    EXPECT_EQ (main.getColorSlot().host, nullptr);
    pumpUntil ([&] { return main.getColorSlot().host != nullptr; }, 1000);
    // Stops the test here on a timeout, since the next line dereferences the host.
    ASSERT_NE (main.getColorSlot().host, nullptr);
    EXPECT_TRUE (main.getColorSlot().host->isOpen);
}
} // namespace popup_drawers_test
