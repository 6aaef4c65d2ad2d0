/*
 * Attaches pop-out windows to an editor's window and reads the transient parent back from the
 * window system, where 0 stands for none. A parent may be named by any component inside it,
 * because the helper works with the top-level native window that holds the component. The first
 * test drives attaching, the fallback parent and detaching by hand, and the second leaves the
 * release to the editor's destruction.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace child_window_helper_test
{
using namespace mendora::test;

// The pop-out is shown at once, because a transient parent can be set and read only on a window
// that has a native peer.
std::unique_ptr<juce::DocumentWindow> makePopOut()
{
    auto window = std::make_unique<juce::DocumentWindow> ("analyser", juce::Colours::black, 0);
    window->setUsingNativeTitleBar (true);
    window->setBounds (200, 200, 300, 200);
    window->setVisible (true);
    return window;
}

// Holds a component nested in a desktop window, so that tests can pass either one and expect the
// same native parent. The frame goes on the desktop in the constructor, which gives both a peer to
// look up.
struct DesktopParent
{
    DesktopParent()
    {
        frame.setBounds (20, 20, 500, 400);
        frame.addAndMakeVisible (inner);
        inner.setBounds (10, 10, 100, 100);
        frame.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        frame.setVisible (true);
    }
    juce::Component frame, inner;
};

TEST (ChildWindowHelper, PopOutIsTransientForItsEditorUntilDetached)
{
    DesktopParent parent;
    auto popOut = makePopOut();
    pumpMessages (50);

    const auto parentWindow = ChildWindowHelper::getTopLevelNativeHandle (&parent.inner);
    ASSERT_NE (parentWindow, 0u);
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), 0u);

    ChildWindowHelper::orderWindowAboveParent (popOut.get(), &parent.inner);
    EXPECT_TRUE (ChildWindowHelper::isAttached (popOut.get()));
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), parentWindow);
    EXPECT_FALSE (popOut->isAlwaysOnTop()); // the hint does the job on X11

    // Attaching again does not stack a second entry: one detach releases it.
    ChildWindowHelper::orderWindowAboveParent (popOut.get(), &parent.frame);
    // The last attach named the frame and this detach names the inner component, yet the link has
    // to go, since both lie in the same native window.
    ChildWindowHelper::detachChildWindowsForParent (&parent.inner);
    EXPECT_FALSE (ChildWindowHelper::isAttached (popOut.get()));
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), 0u);

    // A parent that is not on screen falls back to the editor last created.
    juce::Component offScreen;
    // The fallback reference is shared by the whole process. It is set by hand here because this
    // test creates no editor, and cleared at the end before the frame is destroyed.
    ChildWindowHelper::pluginEditorRef() = &parent.frame;
    ChildWindowHelper::orderWindowAboveParent (popOut.get(), &offScreen);
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), parentWindow);

    // A pop-out closed while attached is dropped quietly.
    popOut.reset();
    // The pop-out is already deleted, so the helper must notice that its entry is dead and not
    // touch the window.
    ChildWindowHelper::detachChildWindowsForParent (&parent.frame);
    ChildWindowHelper::pluginEditorRef() = nullptr;
    EXPECT_FALSE (ChildWindowHelper::isAttached (nullptr));
}

TEST (ChildWindowHelper, ClosingTheEditorReleasesItsPopOuts)
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    auto popOut = makePopOut();
    pumpMessages (50);

    // The main editor is a child of the window on the desktop, so the handle expected below is
    // that of the outer editor.
    ChildWindowHelper::orderWindowAboveParent (popOut.get(), editor->getMainEditor());
    ASSERT_TRUE (ChildWindowHelper::isAttached (popOut.get()));
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), ChildWindowHelper::getTopLevelNativeHandle (editor.get()));

    // Destroying the editor has to undo the attachment and clear the shared editor reference,
    // while the pop-out itself stays alive and can still be asked for its parent.
    editor.reset();
    EXPECT_FALSE (ChildWindowHelper::isAttached (popOut.get()));
    EXPECT_EQ (ChildWindowHelper::getTransientParentHandle (popOut.get()), 0u);
    EXPECT_EQ (ChildWindowHelper::pluginEditorRef().get(), nullptr);
}
} // namespace child_window_helper_test
