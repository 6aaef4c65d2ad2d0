#pragma once

#include "services/WebViewProcess.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

/** A web page inside the editor: the "MendoraWebView" program draws it in its own window, which
    this component embeds (XEmbed) and keeps on its bounds.

    The page lives in that process, which never waits for this one and is ended at once when
    the component goes, so nothing the page does can hold or block the message thread. Until
    the program's window arrives (or when the program cannot start) the area shows what lies
    behind it. Message thread only. */
class ManualWebView : public juce::Component,
                      private juce::Timer
{
public:
    explicit ManualWebView (const juce::File& program = findProgram());
    ~ManualWebView() override;

    /** Shows the address (also when asked before the program's window has arrived). */
    void goToURL (const juce::String& address);

    /** True once the program's window is embedded here. */
    bool isShowingPage() const noexcept { return embedded != nullptr; }

    /** The program's process, 0 when it is not running. */
    pid_t getProcessId() const noexcept { return process.getProcessId(); }

    /** "MendoraWebView" beside the binary holding this code (the standalone program, the
        plug-in's binary in its bundle, a test program), else where the application is
        installed ("../libexec/MendoraEQ/" from the program). */
    static juce::File findProgram();

    /** The program for a binary at `binary`: beside it, else in "../libexec/MendoraEQ/". */
    static juce::File findProgramFor (const juce::File& binary);

    void resized() override;

private:
    void timerCallback() override;

    WebViewProcess process;
    std::unique_ptr<juce::XEmbedComponent> embedded;
    int pollsLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ManualWebView)
};
