/*
 * Tests a panel whose graph button opens a popup of toggles, each tied to a parameter and an
 * analyser window. Control runs both ways: a toggle sets its parameter and opens or closes the
 * window, while a change of the parameter, or the window's own close button, comes back to the
 * toggle through the message loop. The windows belong to the processor and not to the editor, so
 * the tests also destroy the host and look at what stays open. Layout is checked against fixed
 * pixel positions.
 */
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/WindowButtonPanel.h"

#include <gtest/gtest.h>

namespace window_button_panel_test
{
using namespace mendora::test;

/** A 1000 x 800 host holding the panel, as the editor holds it. */
struct WindowButtonHost : juce::Component
{
    // The size matters to the tests: the popup is kept inside it, so the expected bounds depend on
    // 1000 by 800.
    WindowButtonHost (ZAROLimiterAudioProcessor& processor) : panel (processor.apvts, processor)
    {
        addAndMakeVisible (panel);
        setSize (1000, 800);
    }
    WindowButtonPanel panel;
};

// Both helpers work with normalised values, so an on/off parameter reads as 0 or 1.
float value (ZAROLimiterAudioProcessor& processor, const char* id) { return processor.apvts.getParameter (id)->getValue(); }

void setValue (ZAROLimiterAudioProcessor& processor, const char* id, float v)
{
    processor.apvts.getParameter (id)->setValueNotifyingHost (v);
}

TEST (WindowButtonPanel, PopupOpensBesideThePanelAndStaysInsideItsHost)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    WindowButtonHost host (processor);

    struct Case
    {
        juce::Point<int> panelAt;
        juce::Rectangle<int> expected;
    };
    // The popup is 200 by 238 and opens 4 pixels right of the panel and 4 above it: x = 0 + 240 +
    // 4 = 244, y = 600 - 238 - 4 = 358. In the second case x would be 1144 and is held at 1000 -
    // 200 = 800; in the third y would be -142 and is held at 0.
    const Case cases[] = {
        { { 0, 600 }, { 244, 358, 200, 238 } },
        { { 900, 600 }, { 800, 358, 200, 238 } },
        { { 0, 100 }, { 244, 0, 200, 238 } },
    };

    for (const auto& test : cases)
    {
        // The panel is moved while the popup is closed, as each case tests the position the popup
        // takes when it opens.
        host.panel.setBounds (test.panelAt.x, test.panelAt.y, 240, 40);
        host.panel.getGraphsButton().setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (host.panel.isPopupOpen());
        // The popup is a child of the host and not of the panel, whose 240 by 40 area would clip
        // it.
        EXPECT_EQ (host.panel.getPopup().getParentComponent(), &host);
        EXPECT_TRUE (host.panel.getPopup().isVisible());
        EXPECT_EQ (host.panel.getPopup().getBounds(), test.expected) << test.panelAt.toString();
        host.panel.getGraphsButton().setToggleState (false, juce::sendNotificationSync);
        EXPECT_FALSE (host.panel.getPopup().isVisible());
    }
}

TEST (WindowButtonPanel, PopupLayoutAndTheArrowAndCloseButtonStayInStep)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    WindowButtonHost host (processor);
    host.panel.setBounds (0, 600, 240, 40);
    ui::TestWindow window (host, 1000, 800);
    auto& popup = host.panel.getPopup();

    window.click (host.panel.getArrowButton());
    EXPECT_TRUE (host.panel.isPopupOpen());
    EXPECT_TRUE (host.panel.getGraphsButton().getToggleState()) << "the arrow works the pill";

    // The button keeps 8 pixels from the top and right edges: 168 + 24 + 8 = 200.
    EXPECT_EQ (popup.getCloseButton().getBounds(), juce::Rectangle<int> (168, 8, 24, 24));
    // Rows are 30 high with gaps of 8, so each starts 38 below the one before. Toggles 0 to 4 fill
    // the left column, and 5 to 7 take the first three rows of the right one, which starts at 8 +
    // 88 + 8 = 104.
    const int leftRows[] = { 38, 76, 114, 152, 190 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (popup.getToggle (i)->getBounds(), juce::Rectangle<int> (8, leftRows[i], 88, 30)) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (popup.getToggle (5 + i)->getBounds(), juce::Rectangle<int> (104, leftRows[i], 88, 30)) << i;

    window.click (popup.getCloseButton());
    EXPECT_FALSE (host.panel.isPopupOpen());
    EXPECT_FALSE (host.panel.getGraphsButton().getToggleState());
    EXPECT_FALSE (popup.isVisible());

    // Opens it once more to show that the close button left the pill and the popup in agreement,
    // so a single click is enough.
    window.click (host.panel.getGraphsButton());
    EXPECT_TRUE (host.panel.isPopupOpen());
}

TEST (WindowButtonPanel, TogglesOpenAndCloseTheWindowsInStepWithTheirParameters)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    // Taken from the processor, so the reference stays valid after the host below has been
    // destroyed.
    auto& windows = processor.getAnalyserWindows();
    {
        WindowButtonHost host (processor);
        auto& popup = host.panel.getPopup();

        // Each toggle, on then off: the window exists exactly while its parameter is on.
        for (int i = 0; i < GraphButtonPopup::toggleCount; ++i)
        {
            // The toggles and the window kinds share one order, so the index of a toggle is also
            // its kind; a new kind has to take the same place in both.
            const auto kind = (AnalyserWindowSlots::Kind) i;
            const char* id = AnalyserWindowSlots::parameterId (kind);

            popup.getToggle (i)->setToggleState (true, juce::sendNotificationSync);
            ASSERT_NE (windows.get (kind), nullptr) << id;
            EXPECT_TRUE (windows.get (kind)->isVisible()) << id;
            EXPECT_EQ (value (processor, id), 1.0f) << id;

            popup.getToggle (i)->setToggleState (false, juce::sendNotificationSync);
            EXPECT_EQ (windows.get (kind), nullptr) << id;
            EXPECT_EQ (value (processor, id), 0.0f) << id;

            popup.getToggle (i)->setToggleState (false, juce::sendNotificationSync);
            EXPECT_EQ (windows.get (kind), nullptr) << "off again with no window does nothing";
        }

        // The parameter drives the toggle: set from the host, the window opens.
        setValue (processor, "spectrumButton", 1.0f);
        // The result of the wait is dropped; after a timeout the checks below fail instead.
        pumpUntil ([&] { return windows.get (AnalyserWindowSlots::spectrum) != nullptr; }, 1000);
        EXPECT_TRUE (popup.getToggle (3)->getToggleState());
        ASSERT_NE (windows.get (AnalyserWindowSlots::spectrum), nullptr);

        // Closing the window by its own close button switches the parameter and the toggle off.
        dynamic_cast<juce::DocumentWindow*> (windows.get (AnalyserWindowSlots::spectrum))->closeButtonPressed();
        EXPECT_TRUE (pumpUntil ([&] { return value (processor, "spectrumButton") == 0.0f; }, 1000));
        EXPECT_FALSE (popup.getToggle (3)->getToggleState());
        EXPECT_EQ (windows.get (AnalyserWindowSlots::spectrum), nullptr);

        // Left open when the editor goes: the parameter keeps saying so, and a hidden one is closed.
        popup.getToggle (5)->setToggleState (true, juce::sendNotificationSync);
        popup.getToggle (6)->setToggleState (true, juce::sendNotificationSync);
        windows.get (AnalyserWindowSlots::metering)->setVisible (false);
    }
    EXPECT_NE (windows.get (AnalyserWindowSlots::waveform), nullptr) << "windows outlive the editor";
    EXPECT_EQ (value (processor, "waveformGraphButton"), 1.0f);
    EXPECT_EQ (windows.get (AnalyserWindowSlots::metering), nullptr);
    EXPECT_EQ (value (processor, "meteringWindowButton"), 0.0f);
}

TEST (WindowButtonPanel, LoudnessToggleCarriesTheMeterSwitch)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    WindowButtonHost host (processor);
    auto& loud = host.panel.getPopup().getLoudnessToggle();
    EXPECT_FALSE (loud.isNestedToggleOn());

    // Set through the parameter, as a host would do it, and carried to the nested switch by the
    // message loop.
    setValue (processor, "loudnessMeterEnabled", 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return loud.isNestedToggleOn(); }, 1000));

    ui::TestWindow window (host, 1000, 800);
    host.panel.setBounds (0, 600, 240, 40);
    host.panel.getGraphsButton().setToggleState (true, juce::sendNotificationSync);
    ui::render (host.panel.getPopup()); // the toggle places its switch when it paints
    pumpMessages (50);
    const auto nested = loud.getNestedToggleBounds().getCentre().roundToInt();
    ASSERT_FALSE (loud.getNestedToggleBounds().isEmpty());
    // The switch's bounds are relative to the toggle, so the point is converted to the host's
    // coordinates, which are those of the window.
    window.click (host.getLocalPoint (&loud, nested));
    // The nested switch was on, so the click turns its parameter off, while the toggle around it
    // keeps its own state.
    EXPECT_EQ (value (processor, "loudnessMeterEnabled"), 0.0f);
    EXPECT_FALSE (loud.getToggleState()) << "the nested switch is not a click on the toggle";
}

TEST (WindowButtonPanel, TextsFollowTheLanguage)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    WindowButtonHost host (processor);
    // Called by hand so that the English texts are in place before they are compared.
    host.panel.localeChanged();
    host.panel.getPopup().localeChanged();
    EXPECT_EQ (host.panel.getGraphsButton().getButtonText(), "GRAPH");
    EXPECT_EQ (host.panel.getPopup().getToggle (0)->getButtonText(), "VECTOR");
    EXPECT_EQ (host.panel.getPopup().getToggle (4)->getButtonText(), "SPECTROGRAM");

    processor.apvts.getParameter ("current_language")->setValueNotifyingHost (4.0f / 6.0f);
    LocaleManager::getInstance().loadLocale ("de");
    // Repeating the comparison after the wait makes a timeout fail the test, since the wait's own
    // result is not used.
    pumpUntil ([&] { return host.panel.getPopup().getToggle (4)->getButtonText() != "SPECTROGRAM"; }, 1000);
    EXPECT_NE (host.panel.getPopup().getToggle (4)->getButtonText(), "SPECTROGRAM");
    EXPECT_FALSE (host.panel.getPopup().getToggle (4)->getButtonText().startsWith ("["));
}
} // namespace window_button_panel_test
