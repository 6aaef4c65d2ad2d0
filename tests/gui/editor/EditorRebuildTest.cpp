/*
 * Checks that a freshly built editor shows its processor's state before any message has been
 * dispatched. shownBy reads the visible texts into a Shown, and the test compares such snapshots
 * right after opening, after the message loop has run, after a round trip through the blackout
 * view and after a reopening. The locale manager is shared by the whole process, so the test loads
 * a known language first and BackToEnglish puts English back at the end.
 */
#include "EditorTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

#include <gtest/gtest.h>

namespace editor_rebuild_test
{
using namespace mendora::test;

/** What a person reads off the editor's bars and correction panel. */
struct Shown
{
    juce::String language, pill, metersCard, title, importCaption, status;
    bool importLit = false;

    // Every field takes part, so a field added to Shown must be added here and to the stream
    // operator, or a difference in it goes unnoticed.
    bool operator== (const Shown& other) const
    {
        return language == other.language && pill == other.pill && metersCard == other.metersCard && title == other.title
               && importCaption == other.importCaption
               && status == other.status && importLit == other.importLit;
    }
};

// GoogleTest prints a Shown through this operator when a comparison fails; line breaks in the
// status become slashes to keep each snapshot on one line.
std::ostream& operator<< (std::ostream& out, const Shown& s)
{
    return out << s.language << " | " << s.pill << " | " << s.metersCard << " | " << s.title << " | " << s.importCaption << " | "
               << s.status.replace ("\n", " / ") << (s.importLit ? " | import lit" : "");
}

// Without a main editor, as in the blackout view, the result is a default Shown with empty texts,
// which cannot equal a snapshot whose language is "de".
Shown shownBy (MasterEditor& editor)
{
    Shown shown;
    auto* main = editor.getMainEditor();
    if (main == nullptr || main->getTopBar() == nullptr || main->getPostDSPEQPanel() == nullptr)
        return shown;
    auto& panel = *main->getPostDSPEQPanel();
    shown.language = LocaleManager::getInstance().getCurrentLocale();
    shown.pill = main->getTopBar()->getPresetButton()->getButtonText();
    shown.metersCard = main->getNavigationPanel()->metersCard->getModel().title;
    shown.title = panel.subtitleLabel.getText();
    shown.importCaption = panel.importButton.getButtonText();
    shown.status = panel.getStatusText();
    shown.importLit = panel.importButton.getToggleState();
    return shown;
}

// Declared first in the test, so it is destroyed last, after the editor and the processor, and it
// also runs when an ASSERT leaves the test early.
struct BackToEnglish
{
    ~BackToEnglish()
    {
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (20);
    }
};

// An editor built for a running instance (opened by a host, or rebuilt by WAKE after the
// blackout view) shows the instance's language, preset category and correction state from the
// start, before the message loop has run once, and keeps showing them.
TEST (EditorRebuild, ANewEditorShowsTheInstanceStateAtOnce)
{
    BackToEnglish restore;
    LocaleManager::getInstance().setTableSource ({});
    LocaleManager::getInstance().loadLocale ("en");

    ZAROLimiterAudioProcessor processor;
    constexpr int german = 4;
    // The parameter takes a normalised value: index 4 on a scale of 0 to 6 is 4 / 6, about 0.667.
    processor.apvts.getParameter ("current_language")->setValueNotifyingHost ((float) german / 6.0f);
    // A correction preset was loaded, then the user chose the graphs category to browse.
    processor.apvts.state.setProperty ("currentPresetCategory", "POSTDSPEQ", nullptr);
    processor.apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr);
    ASSERT_TRUE (editors::loadStudioCurve (processor));
    // Runs a pending asynchronous update here and now, because the message loop must not run
    // before the first snapshot.
    processor.handleUpdateNowIfNeeded();

    const auto table = locales::embeddedTable ("de");
    Shown expected;
    expected.language = "de";
    expected.pill = juce::String::fromUTF8 (LocaleStrings::presetcategory_graphs_full[german]) + ":";
    expected.metersCard = table.at ("navigationpanel_meters_title");
    expected.title = table.at ("postdspeqpanel_subtitle");
    expected.importCaption = table.at ("postdspeqpanel_import_csv");

    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    auto first = shownBy (*editor);
    // The status is taken from the first snapshot, so the prefix check below is what tests it
    // there; the later comparisons test that it stays the same. importLit keeps its default, so
    // the import button must be unlit.
    expected.status = first.status;
    EXPECT_TRUE (first.status.startsWith ("Studio headphones")) << first;
    EXPECT_EQ (first, expected) << "as a host opens it";

    pumpMessages (100);
    const auto settled = shownBy (*editor);
    EXPECT_EQ (settled, expected) << "after the editor's own notifications";

    editor->switchToBlackout();
    ASSERT_EQ (editor->getMainEditor(), nullptr);
    pumpMessages (20);
    editor->switchToMain();
    EXPECT_EQ (shownBy (*editor), settled) << "rebuilt by WAKE";
    pumpMessages (100);
    EXPECT_EQ (shownBy (*editor), settled) << "rebuilt by WAKE, settled";

    editor.reset();
    pumpMessages (20);
    editor = editors::openEditor (processor);
    EXPECT_EQ (shownBy (*editor), settled) << "opened again by the host";
    editor.reset();
    pumpMessages (20);
}
} // namespace editor_rebuild_test
