#include "EditorTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/analysers/graph_panel/GraphInspectorPanel.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace graphs_text_fit
{
using namespace mendora::test;
using Editor = ZAROLimiterAudioProcessorEditorV2;
using K = GraphKind;

struct EditorSize
{
    const char* name;
    int width, height;
};

// The editor's default size and its smallest.
constexpr EditorSize editorSizes[] { { "default", 960, 780 }, { "smallest", 900, 560 } };

struct Arrangement
{
    const char* name;
    std::vector<K> kinds;
};

/** The lines drawn by the part or anything inside it. */
std::vector<ui::DrawnLine> linesWithin (const std::vector<ui::DrawnLine>& lines, juce::Component& part)
{
    std::vector<ui::DrawnLine> kept;
    for (const auto& line : lines)
        if (line.painter == &part || part.isParentOf (line.painter))
            kept.push_back (line);
    return kept;
}

/** A pill's caption that reaches into its rounded outline: the caption's ink must keep 2 px
    inside the pill's shape, else it touches or crosses the border a person sees. */
juce::StringArray findCrowdedPills (const std::vector<ui::DrawnLine>& lines, juce::Component& root)
{
    juce::StringArray faults;
    for (const auto& line : lines)
    {
        auto* painter = line.painter;
        if (dynamic_cast<HorizontalButton*> (painter) == nullptr && dynamic_cast<HorizontalButtonWToggle*> (painter) == nullptr)
            continue;
        if (auto* pill = dynamic_cast<HorizontalButton*> (painter); pill != nullptr && pill->isBadgeStyle())
            continue;

        const auto bounds = root.getLocalArea (painter, painter->getLocalBounds()).toFloat();
        const auto inside = bounds.reduced (2.0f);
        const float radius = juce::jmax (0.0f, bounds.getHeight() * 0.5f - 2.0f);
        juce::Path shape;
        shape.addRoundedRectangle (inside, radius);

        const auto ink = line.getInk();
        for (auto corner : { ink.getTopLeft(), ink.getTopRight(), ink.getBottomLeft(), ink.getBottomRight() })
            if (! shape.contains (corner))
            {
                faults.add ("touching its pill: \"" + line.text + "\" (ink " + ink.toString() + " in " + bounds.toString() + ") in " + line.where);
                break;
            }
    }
    return faults;
}

/** The plug-in's editor on screen, with a settings folder of its own. */
struct ShownEditor
{
    ShownEditor()
    {
        LocaleManager::getInstance().loadLocale ("en");
        editor = editors::openEditor (processor);
        window = std::make_unique<ui::TestWindow> (*editor, editor->getWidth(), editor->getHeight());
    }

    ~ShownEditor()
    {
        processor.getAnalyserWindows().deleteAllWindows();
        if (auto* p = processor.getValueTreeState().getParameter ("current_language"))
            p->setValueNotifyingHost (0.0f);
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (20);
        window.reset();
        editor.reset();
    }

    Editor& main() { return *editor->getMainEditor(); }

    void resize (const EditorSize& size)
    {
        editor->setSize (size.width, size.height);
        window->getContent().getTopLevelComponent()->setSize (size.width, size.height);
        pumpMessages (50);
    }

    /** Switches the interface language as the language menu does. */
    bool switchLanguage (int language)
    {
        const auto code = locales::languageCodes()[language];
        main().getBottomBar()->handleLanguageMenuResult (language + 1);
        if (! pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000))
            return false;
        pumpMessages (100);
        return true;
    }

    /** Shows exactly these analysers as tiles, as clicks on the selector bar would. */
    void showTiles (GraphPanel& panel, const std::vector<K>& kinds)
    {
        for (int i = 0; i < GraphKinds::hostableCount; ++i)
            if (panel.findTile (GraphKinds::fromIndex (i)) != nullptr)
                panel.removeGraph (GraphKinds::fromIndex (i));
        processor.getAnalyserWindows().deleteAllWindows();
        for (auto kind : kinds)
            panel.addGraph (kind);
        if (kinds.empty())
            panel.getSelectorBar()->setCollapsed (false);
        panel.resized();
        pumpMessages (60);
    }

    /** Each text fault in the part as drawn now, with a screenshot of the part. */
    juce::StringArray faultsIn (juce::Component& part, const juce::String& where)
    {
        juce::Image picture;
        const auto all = ui::recordDrawnText (*editor, &picture);
        const auto area = editor->getLocalArea (&part, part.getLocalBounds());
        ui::savePng (picture.getClippedImage (area), "text_fit_" + where.replace (" ", "_"));

        const auto lines = linesWithin (all, part);
        juce::StringArray faults;
        if (lines.size() < 3)
            faults.add (where + ": only " + juce::String ((int) lines.size()) + " lines of text drawn");
        for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
            faults.add (where + ": " + fault);
        for (const auto& fault : findCrowdedPills (lines, *editor))
            faults.add (where + ": " + fault);
        return faults;
    }

    TemporaryHome home;
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor;
    std::unique_ptr<ui::TestWindow> window;
};

/** Faults of the panel showing each arrangement in turn, in every language and editor size.
    Where a graph may lack room (everyKindFits false), the panel leaves it out by design and
    opens it in its window, which the window test covers. */
juce::StringArray faultsOfArrangements (ShownEditor& shown, const std::function<GraphPanel& (Editor&)>& showPanel,
                                        const std::vector<Arrangement>& arrangements, const char* page, bool everyKindFits)
{
    juce::StringArray faults;
    for (const auto& size : editorSizes)
    {
        shown.resize (size);
        auto& panel = showPanel (shown.main());
        for (int language = 0; language < locales::languageCodes().size(); ++language)
        {
            if (! shown.switchLanguage (language))
            {
                faults.add ("the language did not switch to " + locales::languageCodes()[language]);
                continue;
            }
            for (const auto& arrangement : arrangements)
            {
                const auto where = locales::languageCodes()[language] + " " + size.name + " " + page + " " + arrangement.name;
                shown.showTiles (panel, arrangement.kinds);
                for (auto kind : arrangement.kinds)
                    if (everyKindFits && panel.findTile (kind) == nullptr)
                        faults.add (where + ": " + GraphKinds::layoutName (kind) + " is not shown as a tile");
                faults.addArray (shown.faultsIn (panel, where));
            }
        }
        shown.showTiles (panel, {});
    }
    return faults;
}
} // namespace graphs_text_fit

namespace graphs_text_fit
{
// Each analyser as a tile of the graphs page, grouped as a person might show them, and the page
// with its full selector bar, in each language at the default and the smallest editor size.
TEST (EditorTextFit, GraphTilesFitInEveryLanguage)
{
    ShownEditor shown;
    // Groups that fit the page at the smallest size too.
    const std::vector<Arrangement> arrangements {
        { "selector", {} },
        { "spectrum", { K::spectrum, K::vectorscope } },
        { "spectrogram", { K::spectrogram } },
        { "polar", { K::polarSample, K::polarLevel } },
        { "levels", { K::waveform, K::metering } },
        { "loudness", { K::loudness } },
    };
    const auto faults = faultsOfArrangements (
        shown,
        [] (Editor& main) -> GraphPanel&
        {
            main.setGraphPanelVisible (true);
            pumpMessages (50);
            return *dynamic_cast<GraphPanel*> (main.getGraphPanel());
        },
        arrangements, "page", true);
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}

// The same in the strip beside the correction view, one analyser at a time.
TEST (EditorTextFit, GraphStripFitsInEveryLanguage)
{
    ShownEditor shown;
    std::vector<Arrangement> arrangements { { "selector", {} } };
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
        arrangements.push_back ({ GraphKinds::layoutName (GraphKinds::fromIndex (i)), { GraphKinds::fromIndex (i) } });
    const auto faults = faultsOfArrangements (
        shown,
        [] (Editor& main) -> GraphPanel&
        {
            main.setGraphPanelVisible (false);
            main.setRightColumnOpen (true);
            pumpMessages (50);
            return *dynamic_cast<GraphInspectorPanel*> (main.getGraphInspectorPanel())->getGraphPanel();
        },
        arrangements, "strip", false);
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}

// Each analyser in its own window, at the window's first size, its smallest and its largest.
TEST (EditorTextFit, GraphWindowsFitInEveryLanguage)
{
    ShownEditor shown;
    auto& slots = shown.processor.getAnalyserWindows();
    juce::StringArray faults;

    for (int language = 0; language < locales::languageCodes().size(); ++language)
    {
        ASSERT_TRUE (shown.switchLanguage (language));
        for (int i = 0; i < GraphKinds::hostableCount; ++i)
        {
            const auto kind = GraphKinds::fromIndex (i);
            auto* window = dynamic_cast<ZAROWindowing::AnalyserPopOutWindow*> (slots.open (kind));
            ASSERT_NE (window, nullptr);
            pumpMessages (60);

            const auto where = locales::languageCodes()[language] + " window " + GraphKinds::layoutName (kind);
            auto record = [&] (const juce::String& sizeName)
            {
                juce::Image picture;
                const auto lines = ui::recordDrawnText (*window, &picture);
                if (window->getWidth() < 2000)
                    ui::savePng (picture, "text_fit_" + where.replace (" ", "_") + "_" + sizeName);
                for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                    faults.add (where + " " + sizeName + ": " + fault);
                for (const auto& fault : findCrowdedPills (lines, *window))
                    faults.add (where + " " + sizeName + ": " + fault);
            };
            record ("first");

            if (auto* limits = window->getConstrainer(); limits != nullptr && limits->getMinimumWidth() + limits->getMinimumHeight() > 2)
            {
                window->setBoundsConstrained (window->getBounds().withSize (limits->getMinimumWidth(), limits->getMinimumHeight()));
                pumpMessages (60);
                record ("smallest");
                // A window without a largest size goes as large as the largest editor.
                window->setBoundsConstrained (window->getBounds().withSize (juce::jmin (limits->getMaximumWidth(), 2550),
                                                                            juce::jmin (limits->getMaximumHeight(), 2040)));
                pumpMessages (60);
                record ("largest");
            }
            slots.close (kind);
            pumpMessages (20);
        }
    }

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace graphs_text_fit
