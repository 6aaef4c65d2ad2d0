#include "PresetBrowserTestSupport.h"

#include "ui/bars/TopBarPanel.h"
#include "ui/constants/LibraryPages.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/widgets/LibraryPanel.h"

namespace preset_browser_wiring_test
{
using namespace mendora::test;
using namespace mendora::test::presets;
using Source = PresetPanel::SourceFilter;

class PresetBrowserWiring : public PresetBrowserTest
{
protected:
    juce::StringArray steppedNames (TopBarPanel& bar)
    {
        juce::StringArray names;
        for (const auto& entry : bar.collectPresetsForCategory ("POSTDSPEQ"))
            names.add (entry.name);
        return names;
    }
};

// The top bar's arrows step through the rows the browser lists, in its order, with whatever
// filters it has; never through a file it hides.
TEST_F (PresetBrowserWiring, TopBarSteppingGoesThroughTheBrowserRows)
{
    addPreset (correctionFolder (true), "B", uuidA, "postdsp_gain_db=\"2\"");
    addPreset (correctionFolder (true), "a", uuidB, "postdsp_gain_db=\"1\"");
    addPreset (correctionFolder (false), "C", uuidC, "postdsp_gain_db=\"3\"");
    addPreset (correctionFolder (true), "[legacy] D", uuidA, "postdsp_gain_db=\"4\"");
    writeFile (correctionFolder (false).getChildFile ("Untracked.xml"), "<PARAMETERS name=\"Untracked\" postdsp_gain_db=\"5\"/>");
    auto& browser = openPage();
    TopBarPanel bar (processor->apvts, *processor);

    EXPECT_EQ (steppedNames (bar), juce::StringArray ({ "B", "C", "a" })) << "no browser: every listed preset";
    bar.presetPanelRef = &browser;
    const auto ids = PresetPanel::categoryMenuIds();

    struct Case
    {
        Source filter;
        const char* search;
        const char* ticked;
        juce::StringArray expected;
    };
    for (const auto& test : { Case { Source::User, "", nullptr, { "C" } }, Case { Source::Factory, "", nullptr, { "B", "a" } },
                              Case { Source::All, "", nullptr, { "B", "C", "a" } }, Case { Source::All, " b ", nullptr, { "B" } },
                              Case { Source::All, "", "COLOR", {} }, Case { Source::All, "", "POSTDSPEQ", { "B", "C", "a" } } })
    {
        SCOPED_TRACE ((int) test.filter);
        browser.setSourceFilter (test.filter);
        browser.getSearchEditor().setText (test.search, true);
        browser.handleCategoryMenuResult (10001, ids);
        if (test.ticked != nullptr)
            browser.selectedCategories.add (test.ticked);
        selectSubcategory ("POSTDSPEQ", "POSTDSPEQ");
        settle();
        EXPECT_EQ (steppedNames (bar), test.expected);
        EXPECT_EQ (steppedNames (bar), presetNames (browser)) << "the same rows as the browser";
    }

    // From C the next row is a: the hidden "[legacy] D" between them is never loaded, nor is
    // the untracked user file.
    browser.handleCategoryMenuResult (10001, ids);
    browser.getSearchEditor().setText ({}, true);
    browser.setSourceFilter (Source::All);
    settle();
    for (const char* expected : { "C", "a", "B", "C" })
    {
        bar.stepPreset (1);
        EXPECT_EQ (state()["currentPresetName"].toString(), expected);
    }

    // Stepping with "user only" loads C from anywhere in the list.
    browser.setSourceFilter (Source::User);
    bar.stepPreset (1);
    EXPECT_EQ (state()["currentPresetName"].toString(), "C");

    browser.setSourceFilter (Source::Factory);
    page.reset();
    EXPECT_EQ (steppedNames (bar), juce::StringArray ({ "B", "C", "a" })) << "the browser gone: all again";
}

TEST_F (PresetBrowserWiring, OpenPresetOverlayFallbacks)
{
    auto& browser = openPage (false);
    TopBarPanel bar (processor->apvts, *processor);

    // 1. The editor's hook wins.
    int hookCalls = 0;
    bar.onPresetOverlayOpen = [&] { ++hookCalls; };
    bar.presetPanelRef = &browser;
    bar.openPresetOverlay();
    EXPECT_EQ (hookCalls, 1);
    EXPECT_FALSE (browser.isPageOpen());
    bar.onPresetOverlayOpen = nullptr;

    // 2. The library: opens on its preset page, closes from there; its own open flag decides.
    juce::Component editorArea;
    editorArea.setSize (900, 600);
    LibraryPanel library;
    editorArea.addChildComponent (library);
    library.addPage ("other", "presetpanel_save", std::make_unique<juce::Component>(), {});
    library.addPage (LibraryPages::presets, "presetpanel_title", std::make_unique<juce::Component>(), {});
    library.setCurrentPage (0);
    bar.libraryPanelRef = &library;

    bar.openPresetOverlay();
    EXPECT_TRUE (library.isOpen);
    EXPECT_EQ (library.currentPage, 1);
    bar.openPresetOverlay();
    EXPECT_FALSE (library.isOpen);
    EXPECT_TRUE (library.isVisible()) << "still sliding out";
    bar.openPresetOverlay();
    EXPECT_TRUE (library.isOpen) << "a sliding-out library counts as closed and opens again";
    library.hide();

    // 3. Without hook and library, the pill shows and hides the browser itself.
    bar.libraryPanelRef = nullptr;
    bar.openPresetOverlay();
    EXPECT_TRUE (browser.isPageOpen());
    EXPECT_TRUE (browser.isVisible());
    bar.openPresetOverlay();
    EXPECT_FALSE (browser.isPageOpen());
    EXPECT_FALSE (browser.isVisible());

    // Nothing behind the references: nothing happens.
    bar.presetPanelRef = nullptr;
    bar.openPresetOverlay();
    SUCCEED();
}

TEST_F (PresetBrowserWiring, EditorBuildsTheBrowserIntoTheLibrary)
{
    addPreset (correctionFolder (false), "Mine", uuidA);
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor->createEditor()));
    auto& main = *editor->getMainEditor();
    auto* library = main.getLibraryPanel();
    auto* browser = main.getPresetPanel();
    auto* topBar = main.getTopBar();
    ASSERT_NE (library, nullptr);
    ASSERT_NE (browser, nullptr);
    ASSERT_EQ (library->getPages().size(), 1u);
    EXPECT_EQ (library->getPages()[0].content.get(), browser);
    EXPECT_EQ (topBar->presetPanelRef.getComponent(), browser);
    EXPECT_EQ (topBar->libraryPanelRef.getComponent(), library);

    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());

    // The pill opens the library; once it has slid in, the page's shown hook opens the browser.
    topBar->getPresetButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f; }, 3000));
    EXPECT_TRUE (browser->isPageOpen());
    pumpMessages (50);
    EXPECT_GE (rowOf (*browser, "Mine"), 0);
    ui::snapshotToPng (*editor, "editor_preset_browser");

    // CLOSE asks the editor to hide the library; its hidden hook closes the browser.
    browser->buttonClicked (browser->closePanelButtonPtr());
    EXPECT_FALSE (library->isOpen);
    EXPECT_FALSE (browser->isPageOpen());
    ASSERT_TRUE (pumpUntil ([&] { return ! library->isVisible(); }, 3000));

    // Reopened with a dialog up, the editor goes away mid-slide without trouble.
    topBar->getPresetButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return browser->isPageOpen(); }, 3000));
    browser->showFactoryResetConfirmation();
    library->hide();
    editor.reset();
    pumpMessages (50);
    SUCCEED();
}

// The library sheet's tab bar continues the page's still picture: across the top of the page
// there is no strip of the blurred view behind the sheet.
TEST_F (PresetBrowserWiring, TheLibraryTabBarContinuesThePagePicture)
{
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor->createEditor()));
    auto& main = *editor->getMainEditor();
    auto* library = main.getLibraryPanel();
    auto* browser = main.getPresetPanel();
    ASSERT_NE (library, nullptr);
    ASSERT_NE (browser, nullptr);
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    main.getTopBar()->getPresetButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f && browser->isPageOpen(); }, 3000));
    pumpMessages (50);

    auto* picture = browser->getBackground();
    ASSERT_NE (picture, nullptr);
    ASSERT_TRUE (picture->isSnapshotActive());
    EXPECT_EQ (library->getLocalArea (picture, picture->getLocalBounds()), library->getLocalBounds())
        << "one picture under the tab bar and the page";

    const auto shown = library->createComponentSnapshot (library->getLocalBounds(), true, 1.0f);
    const auto& still = picture->getSnapshotImage();
    ASSERT_EQ (still.getWidth(), library->getWidth());
    ASSERT_EQ (still.getHeight(), library->getHeight());

    // Between the tab and the close button, from the bar's top rows down into the page's.
    const auto& tab = *library->getPages()[0].tab;
    const int left = tab.getRight() + 20, right = library->getCloseButton()->getX() - 20;
    ASSERT_GT (right - left, 100);
    int compared = 0;
    for (int y : { 16, 22, 30, 38, 47, 50 })
        for (int x = left; x < right; x += 37)
        {
            const auto expected = juce::Colours::black.overlaidWith (still.getPixelAt (x, y));
            const auto actual = juce::Colours::black.overlaidWith (shown.getPixelAt (x, y));
            EXPECT_TRUE (ui::coloursClose (actual, expected, 3))
                << "at (" << x << ", " << y << "): " << actual.toDisplayString (false) << " for the page's " << expected.toDisplayString (false);
            ++compared;
        }
    EXPECT_GT (compared, 20);
}
} // namespace preset_browser_wiring_test
