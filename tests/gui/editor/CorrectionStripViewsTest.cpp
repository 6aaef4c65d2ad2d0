// The correction panel's analyser strip at the sizes the editor gives it, in every language:
// every control of the view it shows takes its own clicks, every reading can be brought into
// view, and its texts are whole and apart.
#include "EditorTestSupport.h"
#include "bars/BarsTestSupport.h"
#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/analysers/meters/LoudnessMeterContainer.h"
#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace correction_strip_views_test
{
using namespace mendora::test;

struct StripSize
{
    const char* name;
    int width, height;
    bool split, expanded;
};

// The strip's narrowest view (the smallest editor, widened: unwidened, the graph takes the
// strip's place there), the default editor's and the largest editor's, normal and widened.
constexpr StripSize stripSizes[] {
    { "smallest_expanded", 900, 560, false, true },
    { "default", 960, 780, false, false },
    { "default_expanded", 960, 780, false, true },
    { "largest", 2550, 2040, false, false },
    { "largest_expanded", 2550, 2040, false, true },
};

struct CorrectionStrip : ::testing::Test
{
    bars::ScopedDeliverable deliverable { false };
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english { processor.apvts };
    std::unique_ptr<MasterEditor> editor = editors::openEditor (processor);
    std::unique_ptr<ui::TestWindow> shown;

    void SetUp() override
    {
        ASSERT_NE (editor, nullptr);
        shown = std::make_unique<ui::TestWindow> (*editor, editor->getWidth(), editor->getHeight());
        main().setPostDSPEQPanelVisible (true);
    }

    void TearDown() override { shown.reset(); }

    ZAROLimiterAudioProcessorEditorV2& main() { return *editor->getMainEditor(); }
    PostDSPEQGraphHost& strip() { return *main().getPostDSPEQPanel()->graphHost; }

    void arrange (const StripSize& size)
    {
        editor->setSize (size.width, size.height);
        main().setRightColumnOpen (size.split);
        strip().setExpandedLayout (size.expanded);
        pumpMessages (10);
    }

    /** Runs the check for each language, switched as the language menu does, and strip size. */
    void forEachLanguageAndSize (const std::function<void (const juce::String& where)>& check)
    {
        for (int language = 0; language < locales::languageCodes().size(); ++language)
        {
            const auto code = locales::languageCodes()[language];
            main().getBottomBar()->handleLanguageMenuResult (language + 1);
            ASSERT_TRUE (pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000)) << code;
            pumpMessages (20);
            for (const auto& size : stripSizes)
            {
                SCOPED_TRACE (code + " " + size.name);
                arrange (size);
                check (code + " " + size.name);
            }
        }
    }

    // Shows a view through its button, as a person would.
    void show (int view)
    {
        if (! (strip().isViewShown() && strip().getSelectedView() == view))
            shown->click (*strip().getViewButton (view));
        pumpMessages (5);
    }
};

TEST_F (CorrectionStrip, EverySpectrumChannelButtonTakesItsOwnClick)
{
    constexpr int spectrumView = 3;
    forEachLanguageAndSize ([&] (const juce::String&)
    {
        show (spectrumView);
        ASSERT_EQ (PostDSPEQGraphHost::kindOfView (spectrumView), GraphKind::spectrum);
        auto* container = dynamic_cast<SharedFftContainer*> (strip().getContainer (spectrumView));
        ASSERT_NE (container, nullptr);
        ASSERT_TRUE (container->isShowing());
        auto& view = container->getAnalyser();

        for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        {
            auto& button = view.getChannelButton (c);
            ASSERT_TRUE (button.isShowing()) << c;
            const auto centre = editor->getLocalPoint (&button, button.getLocalBounds().getCentre());
            EXPECT_EQ (editor->getComponentAt (centre), &button) << "button " << c << " is under another control";

            // A click through the window where the test display shows that part of it.
            const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
            if (! screen.contains (button.getScreenBounds().getCentre()))
                continue;
            const auto before = button.getToggleState();
            shown->click (centre);
            EXPECT_NE (button.getToggleState(), before) << "button " << c;
            shown->click (centre);
            EXPECT_EQ (button.getToggleState(), before) << "button " << c;
        }
    });
}
// The loudness view holds five sections (input, its true peak, output, its true peak, the
// difference): at every strip size each of them can be brought wholly into view, none is cut
// off at the strip's edge, and the strip shows them all at once where it is wide enough.
TEST_F (CorrectionStrip, EveryLoudnessSectionCanBeBroughtWhollyIntoView)
{
    constexpr int loudnessView = 5;
    forEachLanguageAndSize ([&] (const juce::String&)
    {
        show (loudnessView);
        ASSERT_EQ (PostDSPEQGraphHost::kindOfView (loudnessView), GraphKind::loudness);
        auto* panel = dynamic_cast<LoudnessMeterContainer*> (strip().getContainer (loudnessView));
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (panel->isShowing());
        auto& view = panel->getSectionView();

        const std::array<juce::Component*, 5> sections { &panel->getInputSection(), &panel->getInputTruePeakSection(),
                                                         &panel->getOutputSection(), &panel->getOutputTruePeakSection(),
                                                         &panel->getDeltaSection() };
        for (size_t i = 0; i < sections.size(); ++i)
        {
            auto& section = *sections[i];
            view.setViewPosition (0, section.getY());
            const auto shownArea = panel->getLocalBounds().getIntersection (view.getBounds().withTrimmedRight (view.getScrollBarThickness()));
            const auto where = panel->getLocalArea (&section, section.getLocalBounds());
            EXPECT_TRUE (shownArea.contains (where) || view.getBounds().contains (where))
                << "section " << i << " at " << where.toString() << " in " << view.getBounds().toString();
            EXPECT_GE (section.getHeight(), LoudnessQuadValueSection::minimumHeight) << "section " << i;
            EXPECT_FALSE (where.intersects (panel->getEnableSwitch().getBounds())) << "section " << i;
            EXPECT_FALSE (where.intersects (panel->getResetButton().getBounds())) << "section " << i;
        }
        EXPECT_LE (panel->getEnableSwitch().getRight(), panel->getWidth());

        if (panel->getWidth() >= 564)
        {
            EXPECT_EQ (view.getViewedComponent()->getHeight(), view.getHeight()) << "one row, nothing to scroll";
        }
        view.setViewPosition (0, 0);
    });
}

// Each of the strip's views (the spectrum's STEREO L MID SIDES R, the loudness view's INPUT,
// OUTPUT, true peaks and DELTA among them): no text cut by an edge, shortened, broken inside a
// word or drawn over another. A screenshot of each.
TEST_F (CorrectionStrip, EveryViewsTextsFitInEveryLanguage)
{
    juce::StringArray faults;
    forEachLanguageAndSize ([&] (const juce::String& where)
    {
        for (int v = 0; v < PostDSPEQGraphHost::viewCount; ++v)
        {
            show (v);
            const auto name = where + " " + GraphKinds::layoutName (PostDSPEQGraphHost::kindOfView (v));
            juce::Image picture;
            const auto lines = ui::recordDrawnText (strip(), &picture);
            ui::savePng (picture, "text_fit_correction_strip_" + name.replace (" ", "_"));
            if (lines.size() < 3)
                faults.add (name + ": only " + juce::String ((int) lines.size()) + " lines of text drawn");
            for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                faults.add (name + ": " + fault);
        }
    });
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
// A widened strip in a low editor leaves too little under the rows for the correction graph:
// it gives way rather than draw a sliver with piled labels, and is back once the strip folds.
TEST_F (CorrectionStrip, TheCorrectionGraphIsHiddenRatherThanASliver)
{
    auto& graph = main().getPostDSPEQPanel()->getFilterGraph();
    for (const auto& size : stripSizes)
    {
        SCOPED_TRACE (size.name);
        arrange (size);
        if (graph.isVisible())
            EXPECT_GE (graph.getHeight(), 150) << graph.getBounds().toString();
        else
            EXPECT_TRUE (main().getPostDSPEQPanel()->getGraphFrequencyLabelArea().isEmpty());

        strip().setExpandedLayout (false);
        pumpMessages (5);
        EXPECT_TRUE (graph.isVisible());
        EXPECT_GE (graph.getHeight(), 150) << graph.getBounds().toString();
    }

    arrange (stripSizes[0]);
    EXPECT_FALSE (graph.isVisible()) << "the smallest editor's widened strip leaves the graph "
                                     << graph.getBounds().toString();
}
} // namespace correction_strip_views_test
