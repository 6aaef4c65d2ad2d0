/*
 * Exercises the sliding library overlay inside a small host component: where the sheet and its
 * tabs lie, in which order page hooks fire, and what happens without a parent or when the panel
 * dies during a slide. The slide runs on a timer, so a test starts it with show or hide and pumps
 * messages until the timer stops before it checks the end state. Page hooks write into one shared
 * log, which turns their order into something a test can compare.
 */
#include "DialogTestSupport.h"
#include "ui/constants/LibraryPages.h"
#include "ui/widgets/LibraryPanel.h"

#include <cmath>

namespace library_panel_test
{
using namespace mendora::test;
using namespace mendora::test::controls;
using namespace mendora::test::ui;
using R = juce::Rectangle<int>;

struct Editor : public juce::Component
{
    Editor()
    {
        // The sheet starts 40 px below the top, so this size gives the 500 x 360 sheet that the
        // tests below expect.
        setSize (500, 400);
        addAndMakeVisible (library);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkslateblue); }
    LibraryPanel library;
};

struct HookLog
{
    std::vector<juce::String> events;
    LibraryPanel::PageHooks hooks (const juce::String& name)
    {
        // Both hooks append to the same list, so events of several pages keep their relative
        // order. The third hook is left empty.
        return { [this, name] { events.push_back ("show " + name); }, [this, name] { events.push_back ("hide " + name); }, {} };
    }
};

// A stopped timer also describes a panel that was never started, so this is only meaningful after
// show or hide.
bool slideDone (LibraryPanel& p) { return ! p.isTimerRunning(); }

TEST (LibraryPanel, SheetGeometry)
{
    // The sheet is 400 - 40 = 360 high. At progress 0 its top is 40 - 360 = -320, which puts its
    // bottom edge exactly at the 40 px offset.
    EXPECT_EQ (LibraryPanel::sheetBounds (500, 400, 40, 0.0f), R (0, -320, 500, 360));
    EXPECT_EQ (LibraryPanel::sheetBounds (500, 400, 40, 1.0f), R (0, 40, 500, 360));
    // Halfway, 180 of the 360 px have slid in, so the top is at 40 + 180 - 360 = -140.
    EXPECT_EQ (LibraryPanel::sheetBounds (500, 400, 40, 0.5f), R (0, 40 + 180 - 360, 500, 360));
    EXPECT_EQ (LibraryPanel::sheetBounds (500, 30, 40, 1.0f), R (0, 40, 500, 0)); // parent no taller than the offset
}

TEST (LibraryPanel, TabStripGeometry)
{
    useEnglish();
    Editor editor;
    auto& lib = editor.library;
    lib.addPage (LibraryPages::presets, "presetpanel_title", std::make_unique<juce::Component>(), {});
    lib.setSize (500, 300);
    EXPECT_EQ (lib.getCloseButton()->getBounds(), R (458, 7, 30, 30));

    const auto& tab = *lib.getPages()[0].tab;
    EXPECT_EQ (tab.getButtonText(), "PRESETS");
    const int caption = (int) std::ceil (lib.tabFont.getStringWidthFloat ("PRESETS"));
    EXPECT_EQ (lib.getPages()[0].tabTextWidth, caption);
    // The tab is its caption plus 28 px, but at least 90. The caption width is rounded up so that
    // the text is not short of a fraction of a pixel.
    EXPECT_EQ (tab.getBounds(), R (12, 4, juce::jmax (caption + 28, 90), 36));
    EXPECT_TRUE (tab.getToggleState());

    // Many long captions: the side space falls to 12 and the last tabs are cut to width 0.
    for (int i = 0; i < 6; ++i)
        lib.addPage ("k" + juce::String (i), "a_rather_long_missing_title_key_" + juce::String (i), std::make_unique<juce::Component>(), {});
    int right = 0;
    // Tabs start at 12 and may fill 500 - 24 - 42 = 434 px, so they end at 446, clear of the close
    // button at 458.
    const int limit = 500 - 24 - 42 + 12;
    bool someCut = false;
    for (const auto& page : lib.getPages())
    {
        // A tab cut to width 0 can start beyond the limit, in which case its right edge equals its
        // own x.
        EXPECT_LE (page.tab->getRight(), juce::jmax (limit, page.tab->getX()));
        someCut = someCut || page.tab->getWidth() == 0;
        right = juce::jmax (right, page.tab->getRight());
        EXPECT_GE (page.tab->getWidth(), 0);
    }
    EXPECT_TRUE (someCut);
    EXPECT_EQ (lib.getPages()[1].tab->getWidth(), lib.getPages()[1].tabTextWidth + 12);

    lib.setSize (20, 20); // tiny: nothing negative
    // The 12 px side margins leave no width here, so the right edge collapses to 12 and the button
    // starts at 12 - 30 = -18. Vertically it is centred: (20 - 30) / 2 = -5.
    EXPECT_EQ (lib.getCloseButton()->getBounds(), R (-18, -5, 30, 30));
}

TEST (LibraryPanel, ShowHideAndPageSequence)
{
    useEnglish();
    Editor editor;
    auto& lib = editor.library;
    HookLog log;
    int shown = 0, hidden = 0, frames = 0;
    lib.onShown = [&] { ++shown; };
    lib.onHidden = [&] { ++hidden; };
    lib.onAnimationFrame = [&] { ++frames; };

    // No page yet: show and hide skip the page steps.
    lib.show();
    EXPECT_TRUE (lib.isOpen);
    // Right after show the sheet is still at its start position; only the timer moves it.
    EXPECT_EQ (lib.getBounds(), R (0, -320, 500, 360));
    pumpUntil ([&] { return slideDone (lib); }, 2000);
    EXPECT_EQ (lib.progress, 1.0f);
    EXPECT_EQ (lib.getBounds(), R (0, 40, 500, 360));
    EXPECT_EQ (shown, 1);
    EXPECT_GT (frames, 0);
    lib.show(); // open already: nothing
    EXPECT_FALSE (lib.isTimerRunning());
    lib.hide();
    pumpUntil ([&] { return slideDone (lib); }, 2000);
    EXPECT_FALSE (lib.isVisible());
    EXPECT_EQ (hidden, 1);
    EXPECT_FALSE (lib.getBackgroundCard().isCacheValid()) << "a hidden overlay keeps no cached rendering";
    EXPECT_FALSE (lib.getBackgroundCard().getCachedImage().isValid());
    lib.hide(); // hidden already: nothing
    EXPECT_FALSE (lib.isTimerRunning());

    auto first = std::make_unique<juce::Component>();
    // The panel takes ownership of the content, so a raw pointer is kept for the visibility
    // checks.
    auto* firstContent = first.get();
    auto second = std::make_unique<juce::Component>();
    auto* secondContent = second.get();
    lib.addPage ("presets", "presetpanel_title", std::move (first), log.hooks ("A"));
    lib.addPage ("other", "presetpanel_title", std::move (second), log.hooks ("B"));
    EXPECT_EQ (lib.currentPage, 0);
    EXPECT_FALSE (firstContent->isVisible()); // closed: no content shown, no hooks
    EXPECT_TRUE (log.events.empty());

    lib.setCurrentPage (1); // while hidden: no hooks, no content
    // Only page 1 was accepted; the out-of-range indices 7 and -1 leave the selection alone.
    lib.setCurrentPage (7);
    lib.setCurrentPage (-1);
    EXPECT_EQ (lib.currentPage, 1);
    EXPECT_TRUE (log.events.empty());
    EXPECT_FALSE (secondContent->isVisible());
    EXPECT_TRUE (lib.getPages()[1].tab->getToggleState());
    EXPECT_FALSE (lib.getPages()[0].tab->getToggleState());

    lib.show();
    EXPECT_TRUE (secondContent->isVisible());
    lib.setCurrentPage (0); // during the slide-in: hooks at once
    EXPECT_FALSE (secondContent->isVisible());
    EXPECT_TRUE (firstContent->isVisible());
    pumpUntil ([&] { return slideDone (lib); }, 2000);
    EXPECT_EQ (firstContent->getBounds(), R (0, 44, 500, 360 - 44));
    // Show alone fires no hook for B. Switching during the slide gives "hide B" and "show A", and
    // the end of the slide announces the current page once more, hence the second "show A".
    const std::vector<juce::String> expected { "hide B", "show A", "show A" };
    EXPECT_EQ (log.events, expected);

    lib.setCurrentPage (0); // the selected tab again: no hooks
    EXPECT_EQ (log.events.size(), 3u);

    lib.getCloseButton()->triggerClick();
    // triggerClick is delivered through the message queue, so the panel closes only once messages
    // are pumped.
    pumpUntil ([&] { return ! lib.isOpen; }, 500);
    EXPECT_EQ (log.events.back(), "hide A");
    lib.hide(); // during the slide-out: onHide again and the slide restarts from the bottom
    EXPECT_EQ (log.events.back(), "hide A");
    // The last entry reads "hide A" either way; only the count, three earlier events plus two
    // hides, proves that the second hide fired.
    EXPECT_EQ (log.events.size(), 5u);
    lib.show(); // reverse midway: a full slide-in from the top
    EXPECT_EQ (lib.getY(), -320);
    pumpUntil ([&] { return slideDone (lib); }, 2000);
    EXPECT_EQ (log.events.back(), "show A");
    EXPECT_TRUE (lib.isOpen);
    EXPECT_EQ (lib.progress, 1.0f);

    snapshotToPng (editor, "library_overlay_open");
}

TEST (LibraryPanel, NullPagesOrphansAndDestructionMidSlide)
{
    useEnglish();
    auto lonely = std::make_unique<LibraryPanel>();
    lonely->addPage ("null", "presetpanel_title", nullptr, {});
    EXPECT_TRUE (lonely->getPages().empty());
    lonely->show(); // no parent: nothing placed, the tick stops
    pumpMessages (40);
    EXPECT_FALSE (lonely->isTimerRunning());
    EXPECT_EQ (lonely->progress, 0.0f);

    int calls = 0;
    {
        Editor editor;
        editor.library.onShown = [&] { ++calls; };
        editor.library.onHidden = [&] { ++calls; };
        editor.library.show();
        // Long enough for the slide to begin but not to end, so the editor is destroyed while the
        // timer is running. The pump after the block would expose a late callback.
        pumpMessages (40);
    }
    pumpMessages (400);
    EXPECT_EQ (calls, 0);

    // The separator needs more than 16 px; nothing is painted at progress 0.
    Editor small;
    small.library.show();
    pumpUntil ([&] { return slideDone (small.library); }, 2000);
    small.library.setBounds (0, 40, 16, 50);
    (void) paintInto (small.library);
    small.setSize (500, 30); // no room under the top bar: no snapshot, no crash
    small.library.refreshThemeColours();
}

TEST (LibraryPanel, LanguageChangeRecaptionsTabs)
{
    // Declared before the editor, so it is destroyed after it and the English table returns once
    // no panel is left.
    GermanTexts german (R"({ "presetpanel_title": "VOREINSTELLUNGEN-BIBLIOTHEK" })");
    Editor editor;
    editor.library.addPage ("presets", "presetpanel_title", std::make_unique<juce::Component>(), {});
    // The extra width leaves room for the long German caption; in a narrow strip the tab could be
    // cut and the growth would not show.
    editor.library.setSize (900, 300);
    const int before = editor.library.getPages()[0].tab->getWidth();
    german.switchToGerman();
    pumpUntil ([&] { return editor.library.getPages()[0].tab->getButtonText() != "PRESETS"; }, 500);
    EXPECT_EQ (editor.library.getPages()[0].tab->getButtonText(), "VOREINSTELLUNGEN-BIBLIOTHEK");
    EXPECT_GT (editor.library.getPages()[0].tab->getWidth(), before);
}
} // namespace library_panel_test
