/*
 * Runs the pop-out analyser windows from registration to teardown. A window lists itself in a
 * static register when it is built and takes itself out when it is destroyed; that register is
 * what a release or restore of the native windows walks through. Theme changes arrive through a
 * change listener and are passed down the content tree. The analyser windows add a container and
 * its frame, feed the container from the processor and report hiding and closing through two
 * callbacks. Once a window is detached, its feed and both callbacks stop reaching the processor.
 */
#include "ui/analysers/graph_panel/WindowingFramework.h"

#include "processor/AnalyserWindowSlots.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/graph_panel/AnalyserFeeding.h"
#include "ui/analysers/graph_panel/StandaloneGraphWindowHost.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/widgets/EventDrivenTooltip.h"

#include <algorithm>

namespace ZAROWindowing
{
namespace
{
    /** Refreshes a component tree's theme colours, a parent before its children. */
    void refreshWindowContentTree (juce::Component* component)
    {
        // Null is a normal case: the window's constructor refreshes the theme before any content
        // exists.
        if (component == nullptr)
            return;
        // A component without theme support is still repainted and searched, so a themed child
        // below a plain parent is reached.
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themed->refreshThemeColours();
        component->repaint();
        for (auto* child : component->getChildren())
            refreshWindowContentTree (child);
    }
} // namespace

// The pointers do not own the windows; the constructor adds them and the destructor takes them
// out.
std::map<ZAROMeterWindow::WindowType, std::vector<ZAROMeterWindow*>> ZAROMeterWindow::activeWindows;

ZAROMeterWindow::ZAROMeterWindow (const juce::String& title, WindowType type, int width, int height)
    : juce::DocumentWindow (title, TemplateConstantsV2::CorePalette::NEAR_BLACK, juce::DocumentWindow::allButtons),
      windowType (type)
{
    activeWindows[type].push_back (this);
    setLookAndFeel (&windowLookAndFeel);
    setResizable (true, true);
    setUsingNativeTitleBar (true);
    setSize (width, height);
    Theme::ThemeManager::getInstance().addChangeListener (this);
    // During construction this runs the base version, with the base background getter, whatever a
    // derived class overrides.
    refreshThemeColours();
}

ZAROMeterWindow::~ZAROMeterWindow()
{
    // The listener goes first, so no theme change reaches a window being taken apart. The
    // look-and-feel is a member and is destroyed before the Component base, which must not refer
    // to it by then.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    setLookAndFeel (nullptr);

    // Gone from the register before the window's memory is.
    if (auto entry = activeWindows.find (windowType); entry != activeWindows.end())
    {
        // A type whose last window goes is dropped too, so the register holds no empty lists.
        auto& list = entry->second;
        list.erase (std::remove (list.begin(), list.end(), this), list.end());
        if (list.empty())
            activeWindows.erase (entry);
    }
}

void ZAROMeterWindow::resized()
{
    // The base class places the content inside the window's border; the line after it spreads the
    // content over the whole window, so the order matters.
    juce::DocumentWindow::resized();
    if (auto* content = getContentComponent())
        content->setBounds (0, 0, getWidth(), getHeight());
    applySizeLimits();
}

void ZAROMeterWindow::moved()
{
    juce::DocumentWindow::moved();
    applySizeLimits();
}

void ZAROMeterWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    applySizeLimits();
}

void ZAROMeterWindow::lookAndFeelChanged()
{
    juce::DocumentWindow::lookAndFeelChanged();
    applySizeLimits();
}

void ZAROMeterWindow::minimisationStateChanged (bool isNowMinimised)
{
    juce::DocumentWindow::minimisationStateChanged (isNowMinimised);
    applySizeLimits();
}

void ZAROMeterWindow::paintOverChildren (juce::Graphics& g)
{
    juce::DocumentWindow::paintOverChildren (g);
    if (paintPauseWatch.paintFollowsPause())
        applySizeLimits();
}

// Called after resizes, moves, visibility, look-and-feel and minimisation changes, after a restore
// and from some paints, so it must stay cheap and repeatable. The limits are read from the window,
// not from its peer, and so survive the peer losing its constrainer.
void ZAROMeterWindow::applySizeLimits()
{
    auto* limits = getConstrainer();
#if JUCE_LINUX || JUCE_BSD
    // JUCE's X11 peer writes a constrainer's limits less the frame, without the aspect ratio and
    // only at some of the window manager's notices, and drops them at its own moves; the peer is
    // kept without one (the window hands it over again at these calls) and the window writes them.
    if (auto* peer = getPeer(); peer != nullptr && peer->getConstrainer() != nullptr)
        peer->setConstrainer (nullptr);
#endif
    // A window has no constrainer before its size is fixed or while it is being destroyed; there
    // is nothing to send then.
    if (limits == nullptr || ! isResizable())
        return;

    WindowManagerHints::setSizeLimits (*this, { limits->getMinimumWidth(), limits->getMinimumHeight() },
                                       { limits->getMaximumWidth(), limits->getMaximumHeight() }, limits->getFixedAspectRatio());
}

void ZAROMeterWindow::closeButtonPressed() { setVisible (false); }

void ZAROMeterWindow::setNativeWindowsReleased (bool release)
{
    // A flat copy is sorted and walked, which leaves the register's own order alone.
    std::vector<ZAROMeterWindow*> windows;
    for (auto& [type, list] : activeWindows)
        windows.insert (windows.end(), list.begin(), list.end());

    // Given back in the stacking order they had (the desktop's order, the front one last), each
    // new native window opens above those before it.
    auto& desktop = juce::Desktop::getInstance();
    if (release)
        for (auto* window : windows)
        {
            // A window already released is off the desktop, so a second release would overwrite
            // its stored index with -1 and lose its place.
            if (window->isNativeWindowReleased())
                continue;
            window->releasedStackIndex = -1;
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (desktop.getComponent (i) == window)
                    window->releasedStackIndex = i;
        }
    // Indexes 4, -1 and 2 give the order -1, 2, 4, so the front window is handled last. Windows
    // with equal indexes keep their register order.
    std::stable_sort (windows.begin(), windows.end(),
                      [] (const auto* a, const auto* b) { return a->releasedStackIndex < b->releasedStackIndex; });

    for (auto* window : windows)
    {
        if (release)
            window->releaseNativeWindow();
        else
            window->restoreNativeWindow();
    }
}

// A window that is not on the desktop is left unmarked, and the restore then passes over it.
void ZAROMeterWindow::releaseNativeWindow()
{
    if (isNativeWindowReleased() || ! isOnDesktop())
        return;

    // Both facts are read while the native window still exists. The stored position also serves as
    // the released mark.
    releasedFrameTopLeft = WindowManagerHints::frameTopLeft (*this);
    releasedWhileKeptAbove = ChildWindowHelper::isAttached (this);
    removeFromDesktop();
}

void ZAROMeterWindow::restoreNativeWindow()
{
    if (! isNativeWindowReleased())
        return;

    // The position is copied before the mark is cleared. A window that is already on the desktop
    // again just loses its mark and stays where it is.
    const auto frameTopLeft = *releasedFrameTopLeft;
    releasedFrameTopLeft.reset();
    if (isOnDesktop())
        return;

    // The window's own position comes back once the window manager has framed it.
    setTopLeftPosition (frameTopLeft);
    addToDesktop();
    if (releasedWhileKeptAbove)
        ChildWindowHelper::renewAttachment (this);
    applySizeLimits();
}

void ZAROMeterWindow::refreshThemeColours()
{
    setBackgroundColour (getLiveWindowBackgroundColour());
    refreshWindowContentTree (getContentComponent());
    repaint();
}

juce::Colour ZAROMeterWindow::getLiveWindowBackgroundColour() const { return getBackgroundColour(); }

void ZAROMeterWindow::updateFromSharedData() {}

void ZAROMeterWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

//==============================================================================
AnalyserPopOutWindow::AnalyserPopOutWindow (const juce::String& title, WindowType type, int width, int height, GraphKind kindToShow,
                                            ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : ZAROMeterWindow (title, type, width, height), processor (processorToUse), tree (treeToUse), kind (kindToShow)
{
}

AnalyserPopOutWindow::~AnalyserPopOutWindow()
{
    // Cleared before the rest of the teardown, so nothing it sets off can call out through them.
    // The window holds a plain pointer to the constrainer, which is therefore unhooked before it
    // is deleted.
    onButtonStateChange = nullptr;
    onCloseRequested = nullptr;
    setConstrainer (nullptr);
    sizeConstrainer.reset();
    releaseContent();
}

void AnalyserPopOutWindow::releaseContent()
{
    if (tooltip != nullptr)
        tooltip->detachFromComponent (this);
    // The window lets go of its content before the frame and container are deleted. The frame is
    // non-owned content, so clearing it here does not delete it; the unique pointers do.
    clearContentComponent();
    frame.reset();
    container.reset();
    tooltip.reset();
}

const char* AnalyserPopOutWindow::getButtonParameterId() const noexcept { return AnalyserWindowSlots::parameterId (kind); }

// Gives null when there is no container or it takes no feed, so callers test the result.
AnalyserFeedTarget* AnalyserPopOutWindow::getFeedTarget() const noexcept
{
    return dynamic_cast<AnalyserFeedTarget*> (getContainer());
}

void AnalyserPopOutWindow::createContentComponent()
{
    // The old frame goes before the container it shows is replaced. The false below keeps the
    // window's size instead of fitting it to the frame.
    clearContentComponent();
    frame.reset();
    container = AnalyserContainerFactory::create (kind, AnalyserContainerFactory::Host::popOutWindow, processor, tree);
    frame = std::make_unique<StandaloneGraphWindowHost> (tree, container.get());
    setContentNonOwned (frame.get(), false);
}

void AnalyserPopOutWindow::closeButtonPressed()
{
    // Posted because the callback deletes the window, which must not happen while its own button
    // click is being handled. The weak reference covers a window deleted before the message runs.
    juce::MessageManager::callAsync ([weak = juce::WeakReference<AnalyserPopOutWindow> (this)]
    {
        auto* window = weak.get();
        if (window == nullptr || window->isDetachedFromProcessor())
            return;
        if (auto callback = window->onCloseRequested)
            callback();
    });
}

void AnalyserPopOutWindow::updateFromSharedData()
{
    if (detached.load())
        return;
    if (auto* target = getFeedTarget())
        AnalyserFeeding::feedFromWindowCursors (kind, processor, *target);
}

void AnalyserPopOutWindow::visibilityChanged()
{
    ZAROMeterWindow::visibilityChanged();
    const bool shown = isVisible();

    if (switchesAnalyserWithVisibility())
        if (auto* target = getFeedTarget())
            target->setActive (shown);

    // Only hiding is reported, with false; showing the window leaves the parameter alone.
    if (! shown && ! detached.load() && onButtonStateChange)
        onButtonStateChange (getButtonParameterId(), false);
}

void AnalyserPopOutWindow::detachFromProcessor()
{
    // Runs on a thread that gave up waiting for the message thread, which may be painting this
    // window: only the flag is set; the window and its content are deleted on the message thread.
    detached.store (true);
}

void AnalyserPopOutWindow::setFixedAspectSize (int width, int height, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    setBounds (getX(), getY(), width, height);
    sizeConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    // The ratio comes from the requested size, so 600 by 400 gives 1.5; the height must not be
    // zero.
    sizeConstrainer->setFixedAspectRatio ((double) width / (double) height);
    sizeConstrainer->setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setConstrainer (sizeConstrainer.get());
    setResizable (true, true);
    centreWithSize (width, height);
}

//==============================================================================
TimedAnalyserWindow::~TimedAnalyserWindow()
{
    // Feeding ends here, before the base destructor deletes the container that the frames write
    // to.
    frames.setEnabled (false);
}
} // namespace ZAROWindowing
