/*
 * Follows the standalone window from opening to closing: what it shows, where it is placed, what
 * it stores and which menu items it offers. Tests that open a window first create a fakes scope,
 * which supplies the recording processor and the state folder, and let the window go before it.
 * Placement is compared with a position worked out again from the display's user area. The closing
 * test uses an editor that notes whether the window and holder still exist when it is deleted,
 * then opens a second window to see that the stored values are used.
 */
#include <gtest/gtest.h>

#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/StandaloneSettingsComponent.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"

namespace standalone_window_test
{
using namespace mendora::test;

// Needs a live fakes scope. Callers declare the scope before the window, so that the window is
// destroyed first and still writes its files among the fakes.
std::unique_ptr<CustomStandaloneFilterWindow> makeWindow()
{
    return std::make_unique<CustomStandaloneFilterWindow> (
        "MendoraEQ", juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

// The reference is good only while the window and its current processor live.
RecordingProcessor& recorder (CustomStandaloneFilterWindow& window)
{
    return StandaloneFakesScope::recorder (*window.pluginHolder);
}

juce::Rectangle<int> primaryUserArea()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
}

TEST (StandaloneWindow, ShowsTheEditorWithAReachableOptionsButton)
{
    StandaloneFakesScope fakes;
    auto window = makeWindow();

    EXPECT_EQ (CustomStandaloneFilterWindow::getInstanceRef(), window.get());
    ASSERT_NE (window->pluginHolder, nullptr);
    EXPECT_EQ (window->getName(), "MendoraEQ");
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    // The style flags are bits: the maximise bit must be clear and the close bit set.
    EXPECT_EQ (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_NE (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasCloseButton, 0);

    auto* editor = window->pluginHolder->processor->getActiveEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (window->getContentComponent(), editor);
    EXPECT_EQ (window->isResizable(), editor->isResizable());
    // The editor keeps its own size. The title bar and the button strip are added around it and
    // take nothing from it.
    EXPECT_EQ (editor->getWidth(), 400);
    EXPECT_EQ (editor->getHeight(), 300);

    // With the native title bar the button sits in its own strip, clear of the editor, so a
    // mouse click reaches it.
    const auto& button = window->optionsButton;
    EXPECT_EQ (button.getButtonText(), "Options");
    EXPECT_EQ (button.getName(), "Options");
    EXPECT_TRUE (button.isShowing());
    EXPECT_EQ (button.getWidth(), 60);
    EXPECT_GT (button.getHeight(), 0);
    EXPECT_FALSE (button.getBounds().intersects (editor->getBounds()));
    // Asks the window which component is in front at the button's centre, so anything lying over
    // the button fails here even if the bounds look right.
    EXPECT_EQ (window->getComponentAt (button.getBounds().getCentre()), &button);
    EXPECT_TRUE (button.getTriggeredOnMouseDown());

    // Pressing it opens the menu.
    const auto modalsBefore = juce::ModalComponentManager::getInstance()->getNumModalComponents();
    // The menu opens through the message loop and counts as a modal component, so it shows as a
    // rise in the modal count.
    window->optionsButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > modalsBefore; }, 2000));
    // Dismissal is asynchronous too. The menu is waited out before the window with its button is
    // deleted.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpUntil ([&] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == modalsBefore; }, 2000);

    window.reset();
    EXPECT_EQ (CustomStandaloneFilterWindow::getInstanceRef(), nullptr);
}

// Where the window opens for each kind of "window_state.xml".
TEST (StandaloneWindow, PlacementFromTheWindowStateFile)
{
    const auto user = primaryUserArea();

    // One state file and the placement it should lead to. The requested position is the one read
    // from the file, before it is fitted to the screen, and it is not used when the window is
    // centred.
    struct Case
    {
        const char* name;
        bool present;
        juce::String content;
        bool centred;
        juce::Point<int> requested;
    };

    // A missing coordinate centres the window, and so does -100 in either one, while -5000 is
    // taken as a real position and pulled back to the edge. The name of the root element makes no
    // difference. Text is read as far as it forms a number: "abc" gives 0 and "  +12px" gives 12.
    const Case cases[] {
        { "absent", false, {}, true, {} },
        { "inside", true, "<WindowState windowX=\"" + juce::String (user.getX() + 30) + "\" windowY=\"" + juce::String (user.getY() + 20) + "\"/>", false, { user.getX() + 30, user.getY() + 20 } },
        { "foreign root", true, "<Other windowX=\"" + juce::String (user.getX() + 5) + "\" windowY=\"" + juce::String (user.getY() + 6) + "\"/>", false, { user.getX() + 5, user.getY() + 6 } },
        { "windowY missing", true, "<WindowState windowX=\"30\"/>", true, {} },
        { "windowX -100", true, "<WindowState windowX=\"-100\" windowY=\"20\"/>", true, {} },
        { "windowY -100", true, "<WindowState windowX=\"20\" windowY=\"-100\"/>", true, {} },
        { "only lastStateFile", true, "<WindowState lastStateFile=\"/data/a.state\"/>", true, {} },
        { "unparsable", true, "<WindowState windowX=\"30/>", true, {} },
        { "off to the bottom right", true, "<WindowState windowX=\"" + juce::String (user.getRight() - 20) + "\" windowY=\"" + juce::String (user.getBottom() - 20) + "\"/>", false, { user.getRight() - 20, user.getBottom() - 20 } },
        { "off to the top left", true, "<WindowState windowX=\"-5000\" windowY=\"-5000\"/>", false, { -5000, -5000 } },
        { "not a number", true, "<WindowState windowX=\"abc\" windowY=\"  +12px\"/>", false, { 0, 12 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new scope for each case, so that what one window stores on closing cannot place the
        // next.
        StandaloneFakesScope fakes;

        if (c.present)
            StandaloneFakesScope::writeStateFile ("window_state.xml", c.content);

        auto window = makeWindow();
        const auto w = window->getWidth(), h = window->getHeight();
        juce::Point<int> expected;

        if (c.centred)
        {
            // Whole-number halves: a window 400 wide in an area 1920 wide starting at 0 opens at
            // 960 - 200 = 760.
            expected = { user.getX() + user.getWidth() / 2 - w / 2, user.getY() + user.getHeight() / 2 - h / 2 };
        }
        else
        {
            // Fits one axis. In an area from 0 to 1920 a window 400 wide asked for at 1900 goes to
            // 1520, and one asked for at -5000 goes to 0. A window of 2000 is too large for the
            // area, so jmax() picks the start over -80 and its top left corner stays on screen.
            const auto clampEdge = [] (int edge, int start, int length, int size)
            { return edge < start ? start : juce::jmin (edge, juce::jmax (start, start + length - size)); };
            expected = { clampEdge (c.requested.x, user.getX(), user.getWidth(), w),
                         clampEdge (c.requested.y, user.getY(), user.getHeight(), h) };
        }

        // The switch to the native title bar after placement may change the frame by a few
        // pixels; the placement rule itself is what is checked here.
        EXPECT_NEAR (window->getX(), expected.x, 4);
        EXPECT_NEAR (window->getY(), expected.y, 40);
        EXPECT_TRUE (user.contains (window->getBounds().getTopLeft()));
    }
}

// A panel of the editor that registers for the mute like the top bar does and, when the
// editor goes, checks that the window and the holder are still there to deregister from.
struct MutePanelEditor : public juce::AudioProcessorEditor,
                         public CustomStandaloneFilterWindow::MuteInputListener
{
    // Runs while the window is still being built, so the instance must already be registered by
    // then. If it were not, the editor would skip this quietly, and the listener count in the
    // closing test would show it.
    explicit MutePanelEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
    {
        setSize (400, 300);

        if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
            window->addMuteInputListener (this);
    }

    ~MutePanelEditor() override
    {
        auto* window = CustomStandaloneFilterWindow::getInstanceRef();
        // Stored in a static, because the editor no longer exists when the test looks at the
        // result. The checks run from the outside in, so nothing is followed through a null
        // pointer.
        windowAndHolderAliveAtDeletion() = window != nullptr && window->pluginHolder != nullptr
                                           && window->pluginHolder->processor != nullptr;

        if (window != nullptr)
            window->removeMuteInputListener (this);
    }

    void muteInputStateChanged (bool) override {}

    static bool& windowAndHolderAliveAtDeletion()
    {
        static bool alive = false;
        return alive;
    }
};

// Changes the editor alone. State and preparation are still recorded by the base.
struct MutePanelProcessor : public RecordingProcessor
{
    juce::AudioProcessorEditor* createEditor() override { return new MutePanelEditor (*this); }
};

TEST (StandaloneWindow, ClosingStoresPositionAndStateAfterTheEditorIsGone)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder::processorFactoryForTests() = [] { return std::make_unique<MutePanelProcessor>(); };
    // The foreign root name, the extra attribute and the child must all survive closing, which
    // shows that the position is added to the existing file and the rest is kept.
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<Keep lastStateFile=\"/data/a.state\"><Child/></Keep>");

    auto window = makeWindow();
    EXPECT_EQ (window->muteInputListeners.size(), 1);
    // Changed after the window has opened, so closing has to ask the processor for its state then.
    recorder (*window).state = juce::MemoryBlock ("closing state", 13);
    window->setTopLeftPosition (primaryUserArea().getPosition() + juce::Point<int> (17, 23));
    // Read back from the window and not computed, in case the window system adjusted the move.
    const auto position = window->getPosition();

    // Cleared just before closing, so a true value can only come from an editor deleted by the
    // reset below.
    MutePanelEditor::windowAndHolderAliveAtDeletion() = false;
    window.reset();
    EXPECT_TRUE (MutePanelEditor::windowAndHolderAliveAtDeletion());

    const auto xml = juce::parseXML (StandaloneFakesScope::stateFile ("window_state.xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Keep");
    EXPECT_EQ (xml->getStringAttribute ("lastStateFile"), "/data/a.state");
    EXPECT_EQ (xml->getIntAttribute ("windowX", -1), position.x);
    EXPECT_EQ (xml->getIntAttribute ("windowY", -1), position.y);
    EXPECT_NE (xml->getChildByName ("Child"), nullptr);
    EXPECT_EQ (StandaloneFakesScope::stateFile ("plugin_state.bin").loadFileAsString(), "closing state");

    // The next window opens where this one was.
    CustomStandalonePluginHolder::processorFactoryForTests() = [] { return std::make_unique<RecordingProcessor>(); };
    // Opened with the plain recording processor, since only the stored position and state matter
    // from here on.
    auto next = makeWindow();
    EXPECT_EQ (next->getPosition(), position);
    EXPECT_EQ (recorder (*next).state.toString(), "closing state");
}

TEST (StandaloneWindow, OptionsMenuItems)
{
    const auto menu = CustomStandaloneFilterWindow::createOptionsMenu();

    // An expected menu row. For a separator only the flag is compared, not the id or the text.
    struct Expected
    {
        int id;
        const char* text;
        bool separator;
    };

    const Expected expected[] {
        { 1, "Audio/MIDI Settings...", false },
        { 0, "", true },
        { 2, "Save current state...", false },
        { 3, "Load a saved state...", false },
        { 0, "", true },
        { 4, "Reset to default state", false },
    };

    juce::PopupMenu::MenuItemIterator items (menu);
    size_t index = 0;

    while (items.next())
    {
        // Stops before the table is read past its end if the menu has a seventh item. A menu that
        // is too short is caught by the count after the loop.
        ASSERT_LT (index, std::size (expected));
        const auto& item = items.getItem();
        const auto& e = expected[index++];
        // The index has already moved on, so the first item is reported as 1.
        SCOPED_TRACE (index);
        EXPECT_EQ (item.isSeparator, e.separator);

        if (! e.separator)
        {
            EXPECT_EQ (item.itemID, e.id);
            EXPECT_EQ (item.text, e.text);
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
        }
    }

    EXPECT_EQ (index, std::size (expected));
}

TEST (StandaloneWindow, MenuDismissedOrUnknownDoesNothing)
{
    StandaloneFakesScope fakes;
    auto window = makeWindow();
    auto* processor = window->pluginHolder->processor.get();
    const auto windows = juce::TopLevelWindow::getNumTopLevelWindows();

    // A popup menu gives 0 when it is dismissed without a choice, and 99 is the id of no item.
    window->handleOptionsMenuResult (0);
    window->handleOptionsMenuResult (99);
    // Lets anything the two calls may have posted take effect before the checks.
    pumpMessages (20);

    EXPECT_EQ (window->pluginHolder->processor.get(), processor);
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), windows);
    EXPECT_FALSE (StandaloneFakesScope::stateFile ("window_state.xml").exists());
}
} // namespace standalone_window_test
