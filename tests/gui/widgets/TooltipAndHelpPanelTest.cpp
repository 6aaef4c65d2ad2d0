/*
 * Checks how a hover tooltip finds its text, sizes itself, picks a text colour, places itself in a
 * window and moves through pending, shown and hidden, and how a help panel swaps such a text with
 * its default message. Lookup, size and colour are tested through static calls without a window.
 * The fixture tests send made-up pointer events to a 500 x 400 window; there firePendingShow ends
 * the delay at once, except in the test that waits for the real timer. The help panel gets its
 * text straight from findTooltipFor, with no pointer involved.
 */
#include "WidgetTestSupport.h"
#include "support/ProcessorDouble.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HelpPanel.h"

#include <gtest/gtest.h>

namespace tooltip_and_help_panel_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

// A component with a settable tooltip, which a plain juce::Component lacks. Its text starts empty,
// and the lookup treats that as no tooltip.
struct Tipped : public juce::Component, public juce::SettableTooltipClient
{
};

// Builds parent > plain > child, so the search has to climb past a component that is no tooltip
// client at all. The children are added without being made visible, so the lookup must not depend
// on visibility.
TEST (EventDrivenTooltip, LookupFallsBackToTheParentsTooltip)
{
    Tipped parent;
    juce::Component plain;
    Tipped child;
    parent.addChildComponent (plain);
    plain.addChildComponent (child);

    EXPECT_EQ (EventDrivenTooltip::findTooltipFor (&child), "");
    parent.setTooltip ("Parent text");
    // The child can hold a tooltip but its text is empty, so the search goes on upwards; once the
    // child has text of its own, that wins over the parent's.
    EXPECT_EQ (EventDrivenTooltip::findTooltipFor (&child), "Parent text");
    child.setTooltip ("Child text");
    EXPECT_EQ (EventDrivenTooltip::findTooltipFor (&child), "Child text");
    EXPECT_EQ (EventDrivenTooltip::findTooltipFor (nullptr), "");
}

TEST (EventDrivenTooltip, WindowSizeFromTheWrappedText)
{
    // The same layout the tooltip makes: 14 px plain, word wrap, 376 px wide.
    auto expectedSize = [] (const juce::String& text)
    {
        juce::AttributedString s;
        s.append (text, juce::Font (14.0f), juce::Colours::white);
        s.setJustification (juce::Justification::centredLeft);
        s.setWordWrap (juce::AttributedString::byWord);
        juce::TextLayout layout;
        layout.createLayout (s, 376.0f);
        // Text width is clamped to 76..376 and 12 px are added on each side, so a window is 100 to
        // 400 px wide. Height is at least 6 + 24 = 30. A change to these numbers in the tooltip
        // has to be repeated here.
        return juce::Rectangle<int> (juce::jlimit (76, 376, (int) layout.getWidth()) + 24,
                                     juce::jmax ((int) layout.getHeight(), 6) + 24);
    };

    const auto shortSize = EventDrivenTooltip::measure ("Hi");
    EXPECT_EQ (shortSize.getWidth(), 100) << "short texts get the minimum width";
    EXPECT_EQ (shortSize.getHeight(), expectedSize ("Hi").getHeight());
    EXPECT_GE (shortSize.getHeight(), 30);
    // The padding and minimum come to 30 px, so staying under 44 leaves room for one 14 px line
    // but not for two.
    EXPECT_LT (shortSize.getHeight(), 30 + 14) << "one line";

    juce::String longText;
    // 60 times "dB " makes 180 characters, far wider than 376 px, with a space after each word
    // where the line may break.
    for (int i = 0; i < 60; ++i)
        longText << "dB ";
    const auto longSize = EventDrivenTooltip::measure (longText);
    EXPECT_EQ (longSize.getWidth(), expectedSize (longText).getWidth());
    EXPECT_GT (longSize.getWidth(), 380) << "wrapped at 376 px";
    EXPECT_LE (longSize.getWidth(), 400);
    EXPECT_GT (longSize.getHeight(), 30 + 14) << "several lines";

    EXPECT_EQ (EventDrivenTooltip::measure ("Output gain in decibels").getWidth(), expectedSize ("Output gain in decibels").getWidth());
}

TEST (EventDrivenTooltip, TextColourContrastsWithTheBackground)
{
    EXPECT_EQ (EventDrivenTooltip::textColour(), TC::Text::PRIMARY) << "light primary on the dark default background";
    ScopedColour dark (TC::Text::PRIMARY, juce::Colour (0xe0101010));
    // A near-black primary would vanish on the dark background, so white takes its place but keeps
    // the primary's alpha: 0xe0 in, 0xe0 out.
    EXPECT_EQ (EventDrivenTooltip::textColour(), juce::Colours::white.withAlpha ((juce::uint8) 0xe0));
}

// Five controls on one content component, each placed for a certain case: top has room below it,
// left touches the left edge, bottom ends 10 px above the window's lower edge, sibling is a second
// hover target and silent has no text.
struct TooltipWindowFixture : public ::testing::Test
{
    void SetUp() override
    {
        content.addAndMakeVisible (top);
        content.addAndMakeVisible (left);
        content.addAndMakeVisible (bottom);
        content.addAndMakeVisible (sibling);
        content.addAndMakeVisible (silent);
        top.setBounds (200, 20, 80, 30);
        left.setBounds (0, 100, 40, 30);
        bottom.setBounds (200, 360, 80, 30);
        sibling.setBounds (300, 20, 80, 30);
        silent.setBounds (100, 200, 50, 30);
        top.setTooltip ("Top control");
        left.setTooltip ("Left control");
        bottom.setTooltip ("Bottom control");
        sibling.setTooltip ("Sibling control");
        window = std::make_unique<TestWindow> (content, 500, 400);
        mendora::test::widgets::moveAside (content);
        // Long enough for a test to look at the pending state before the timer would end it.
        tooltip.setShowDelayMs (900);
        tooltip.attachToComponent (&content);
        tooltip.attachToComponent (&content); // never twice
    }

    // Runs while content is still alive. One test has already detached by then, so a second detach
    // must do no harm.
    void TearDown() override { tooltip.detachFromComponent (&content); }

    // The controls are direct children of content, so their bounds are already in the content
    // coordinates that the pointer events use.
    juce::Point<int> centreOf (juce::Component& c) { return c.getBounds().getCentre(); }

    juce::Component content;
    Tipped top, left, bottom, sibling, silent;
    std::unique_ptr<TestWindow> window;
    // Declared last and so destroyed first, before the window and the controls it may still point
    // to.
    EventDrivenTooltip tooltip;
};

TEST_F (TooltipWindowFixture, PlacementBelowAboveAndInsideTheWindow)
{
    const auto A = content.getScreenBounds();

    const auto below = tooltip.computeTooltipBounds ("Top control", top);
    const auto size = EventDrivenTooltip::measure ("Top control");
    EXPECT_EQ (below.getY(), top.getScreenBounds().getBottom() + 5);
    // Centred under the control. A tooltip 120 px wide under this 80 px control starts (80 - 120)
    // / 2 = 20 px to its left.
    EXPECT_EQ (below.getX(), top.getScreenX() + (80 - size.getWidth()) / 2);
    EXPECT_EQ (below.withPosition (0, 0), size);

    const auto atLeft = tooltip.computeTooltipBounds ("Left control", left);
    // The control's centre is at x = 20, so even the narrowest tooltip of 100 px would start at
    // -30 if centred; it is pushed in to 5.
    EXPECT_EQ (atLeft.getX(), A.getX() + 5) << "starts 5 px inside the window";

    const auto atBottom = tooltip.computeTooltipBounds ("Bottom control", bottom);
    // Below would start at 390 + 5 = 395, and with at least 30 px of height would pass the
    // window's 400, so it flips above.
    EXPECT_EQ (atBottom.getY(), bottom.getScreenY() - atBottom.getHeight() - 5) << "above the control";

    // Centred on x = 485, a tooltip of 100 px or more would reach at least 535, beyond the right
    // edge at 500.
    sibling.setBounds (470, 20, 30, 30);
    const auto atRight = tooltip.computeTooltipBounds ("Sibling control", sibling);
    EXPECT_EQ (atRight.getRight(), A.getRight() - 5);

    // A window too short for either side: 5 px below the window top.
    content.getTopLevelComponent()->setSize (500, 40);
    // The control now spans 5 to 35 in a 40 px window: below would start at 40, and above would
    // start at -30 or higher up.
    top.setBounds (200, 5, 80, 30);
    const auto cramped = tooltip.computeTooltipBounds ("Top control", top);
    EXPECT_EQ (cramped.getY(), content.getScreenY() + 5);
}

TEST_F (TooltipWindowFixture, HoverDelayShowFollowAndHideOnClick)
{
    window->moveTo (centreOf (top));
    EXPECT_TRUE (tooltip.isPending());
    EXPECT_FALSE (tooltip.isShowingTooltip());
    // Text and target are set as soon as the hover starts, not when the tooltip appears.
    EXPECT_EQ (tooltip.getTooltipText(), "Top control");
    EXPECT_EQ (tooltip.getTargetComponent(), &top);

    window->moveTo (centreOf (top) + juce::Point<int> (3, 1));
    EXPECT_TRUE (tooltip.isPending()) << "moving within one control keeps the pending show";

    tooltip.firePendingShow();
    ASSERT_TRUE (tooltip.isShowingTooltip());
    EXPECT_TRUE (tooltip.isOnDesktop());
    EXPECT_EQ (tooltip.getScreenBounds(), tooltip.computeTooltipBounds ("Top control", top));

    // Onto a sibling while visible: follows at once.
    window->moveTo (centreOf (sibling));
    EXPECT_TRUE (tooltip.isShowingTooltip());
    EXPECT_EQ (tooltip.getTooltipText(), "Sibling control");
    EXPECT_EQ (tooltip.getScreenBounds(), tooltip.computeTooltipBounds ("Sibling control", sibling));

    // A click hides; the next hover waits the full delay again.
    window->click (centreOf (sibling));
    EXPECT_FALSE (tooltip.isShowingTooltip());
    EXPECT_FALSE (tooltip.isOnDesktop());
    EXPECT_TRUE (tooltip.getTooltipText().isEmpty());
    window->moveTo (centreOf (top));
    EXPECT_TRUE (tooltip.isPending());
    EXPECT_FALSE (tooltip.isShowingTooltip());

    // Over a control without tooltip: hidden and cleared.
    window->moveTo (centreOf (silent));
    // Neither silent nor its parent content has a text, so the lookup comes back empty and nothing
    // is left waiting.
    EXPECT_FALSE (tooltip.isPending());
    EXPECT_TRUE (tooltip.getTooltipText().isEmpty());

    // Detaching (tooltips switched off) removes a visible tooltip.
    window->moveTo (centreOf (left));
    tooltip.firePendingShow();
    EXPECT_TRUE (tooltip.isShowingTooltip());
    tooltip.detachFromComponent (&content);
    EXPECT_FALSE (tooltip.isShowingTooltip());
    window->moveTo (centreOf (top));
    EXPECT_FALSE (tooltip.isPending()) << "no longer listening";
}

TEST_F (TooltipWindowFixture, ShowsAfterTheRealDelay)
{
    tooltip.setShowDelayMs (30);
    window->moveTo (centreOf (left));
    // The timer needs a running message loop, so this pumps messages until the tooltip shows, for
    // 2 seconds at most.
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return tooltip.isShowingTooltip(); }, 2000));
    // The last pixel inside the window, over bare content; the next move leaves the window. The
    // check covers both moves together.
    window->moveTo ({ 499, 399 });
    window->moveTo ({ 600, 500 }); // out of the window
    EXPECT_FALSE (tooltip.isShowingTooltip());
}

TEST (EventDrivenTooltipBadInput, DeletedTargetAndAttachedComponentAreSafe)
{
    auto content = std::make_unique<juce::Component>();
    auto target = std::make_unique<Tipped>();
    target->setTooltip ("Going away");
    content->addAndMakeVisible (*target);
    target->setBounds (10, 10, 50, 20);

    {
        TestWindow window (*content, 200, 100);
        mendora::test::widgets::moveAside (*content);
        EventDrivenTooltip tooltip;
        tooltip.attachToComponent (content.get());
        window.moveTo ({ 20, 20 });
        ASSERT_TRUE (tooltip.isPending());
        // Deletes the control while its show is still pending; firing it afterwards must notice
        // that the target is gone.
        target.reset();
        tooltip.firePendingShow();
        EXPECT_FALSE (tooltip.isShowingTooltip()) << "a deleted target is not shown";

        tooltip.showTooltip ("", content.get());
        tooltip.showTooltip ("text", nullptr);
        EXPECT_FALSE (tooltip.isShowingTooltip());
        tooltip.detachFromComponent (nullptr);
    }

    // The attached component goes first: the tooltip's destructor skips it.
    auto tooltip = std::make_unique<EventDrivenTooltip>();
    // The window and first tooltip ended with the block above, so content can now be deleted with
    // only this tooltip attached to it.
    tooltip->attachToComponent (content.get());
    content.reset();
    EXPECT_EQ (tooltip->getAttachedComponent(), nullptr);
    tooltip.reset();
}

TEST (HelpPanel, DefaultMessageTooltipsLayoutAndLocaleReset)
{
    ProcessorDouble processor;
    HelpPanel panel (processor.state, processor);
    // The shown text includes the default message, while the current text holds only a tooltip and
    // so stays empty here.
    EXPECT_EQ (panel.getShownText(), "Hover over any parameter to see detailed information.");
    EXPECT_EQ (panel.getTitle(), "HELP");
    EXPECT_TRUE (panel.getCurrentText().isEmpty());
    EXPECT_TRUE (panel.getTextArea().isReadOnly());
    EXPECT_TRUE (panel.getTextArea().isMultiLine());

    panel.setSize (400, 60);
    // Margins are 95 px left, 10 px right and 3 px above and below: 400 - 95 - 10 = 295 and 60 - 6
    // = 54. In a panel too small for them, the position stops at the panel's own size and the area
    // becomes empty, never negative.
    EXPECT_EQ (panel.getTextArea().getBounds(), juce::Rectangle<int> (95, 3, 295, 54));
    panel.setSize (85, 2);
    EXPECT_EQ (panel.getTextArea().getBounds(), juce::Rectangle<int> (85, 2, 0, 0));
    panel.setSize (0, 0);
    EXPECT_EQ (panel.getTextArea().getBounds(), juce::Rectangle<int> (0, 0, 0, 0));
    panel.setSize (400, 60);

    // The relay hands it the tooltip of the control under the pointer, falling back to the parent's.
    Tipped parent;
    juce::Component child;
    parent.addChildComponent (child);
    parent.setTooltip ("Parent explains");
    panel.showTooltipText (EventDrivenTooltip::findTooltipFor (&child));
    EXPECT_EQ (panel.getShownText(), "Parent explains");
    EXPECT_EQ (panel.getCurrentText(), "Parent explains");

    panel.clearTooltip();
    EXPECT_EQ (panel.getShownText(), "Hover over any parameter to see detailed information.");

    panel.showTooltipText ("Something");
    panel.localeChanged();
    EXPECT_EQ (panel.getShownText(), "Hover over any parameter to see detailed information.");
    EXPECT_TRUE (panel.getCurrentText().isEmpty());

    // A language change delivered by the locale manager does the same.
    panel.showTooltipText ("Something");
    LocaleManager::getInstance().notifyLocaleChanged();
    // The notification may arrive through the message queue, so the loop is pumped until the text
    // is cleared.
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return panel.getCurrentText().isEmpty(); }, 1000));

    {
        ScopedColour primary (TC::Text::PRIMARY, juce::Colour (0xff336699));
        // Changing the palette colour alone is not relied on; the panel is told to take its
        // colours again.
        panel.refreshThemeColours();
        EXPECT_EQ (panel.getTextArea().findColour (juce::TextEditor::textColourId), juce::Colour (0xff336699));
        EXPECT_EQ (panel.findColour (juce::PopupMenu::textColourId), juce::Colour (0xff336699));
    }
    render (panel);
}
} // namespace tooltip_and_help_panel_test
