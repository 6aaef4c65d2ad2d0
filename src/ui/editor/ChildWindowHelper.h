#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps pop-out windows above the editor's window. On X11 a pop-out is marked always-on-top
    while its editor lives; detaching clears the mark. */
namespace ChildWindowHelper
{
/** The most recently created editor; the fallback parent of pop-out windows. */
juce::WeakReference<juce::Component>& pluginEditorRef();

/** Keeps the window above the parent's window (or above the editor of pluginEditorRef when
    the parent is not on screen). */
void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent);

/** Releases every window ordered above the window that holds the given component. */
void detachChildWindowsForParent (juce::Component* parent);
} // namespace ChildWindowHelper
