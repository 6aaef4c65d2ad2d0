#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ZAROWindowing
{
/** Base of every pop-out analyser window. The processor owns the open ones and deletes them
    through this virtual destructor, on the message thread or under a MessageManagerLock. */
class ZAROMeterWindow : public juce::DocumentWindow
{
public:
    explicit ZAROMeterWindow (const juce::String& title);
    ~ZAROMeterWindow() override;

    /** Called as the window is deleted; the kinds' launchers use it to clear their state. */
    std::function<void()> onDeleted;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAROMeterWindow)
};
} // namespace ZAROWindowing
