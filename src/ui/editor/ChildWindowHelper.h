#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Keeps pop-out windows above the editor's window. On X11 the pop-out's window is marked
    transient for the editor's top-level window (the window manager then keeps it above and
    minimises it along); where that cannot be done it is made always-on-top instead. Detaching
    clears the mark. */
namespace ChildWindowHelper
{
/** The most recently created editor; the fallback parent of pop-out windows. */
juce::WeakReference<juce::Component>& pluginEditorRef();

/** Keeps the window above the parent's window (or above the editor of pluginEditorRef when
    the parent is not on screen). */
void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent);

/** Releases every window ordered above the window that holds the given component. */
void detachChildWindowsForParent (juce::Component* parent);

/** Marks the window again for the parent it is kept above, after the window got a new native
    window; does nothing for a window kept above none. */
void renewAttachment (juce::TopLevelWindow* window);

/** Whether the window is currently kept above a parent. */
bool isAttached (juce::TopLevelWindow* window);

/** The native window the window is transient for (an X11 window id); 0 when none or when the
    platform has no such hint. */
juce::uint64 getTransientParentHandle (juce::TopLevelWindow* window);

/** The native top-level window holding the component (an X11 window id: the child of the root
    window that contains it, which in a plug-in host is the host's frame); 0 when none. */
juce::uint64 getTopLevelNativeHandle (juce::Component* component);

/** Where a new window whose frame has the given size goes: beside the parent's area on the
    right, the left, below or above, inside the user area, at the first of these that covers
    none of the parent and the least of the other windows; where every side covers some of the
    parent, the side or the user area's
    corner (bottom-right, bottom-left, top-right, top-left, tried first) that covers the least
    of the parent and the other windows together. The frame's top-left corner and size. */
juce::Rectangle<int> placeClearOf (juce::Point<int> frameSize, juce::Rectangle<int> parentArea, juce::Rectangle<int> userArea,
                                   const std::vector<juce::Rectangle<int>>& otherWindows = {});

/** Moves a new window, before it is shown, to placeClearOf the parent's window (or the editor
    of pluginEditorRef when the parent is not on screen) and the other framed windows of the
    process, so it opens over none of the controls there; leaves it where it is when there is
    no such parent. */
void placeNewWindowClearOf (juce::TopLevelWindow& window, juce::Component* parent);

/** The part of the screen a window takes, its native frame included; empty when not showing. */
juce::Rectangle<int> getCoveredScreenArea (const juce::Component& window);

/** Paints, now, what the process's other windows show in a screen area a closed window has
    uncovered. The expose events would do it too, but only when the message loop gets round
    to them: on a busy editor the closed window's picture stayed for a second or two. */
void repaintWindowsUnder (juce::Rectangle<int> screenArea);
} // namespace ChildWindowHelper
