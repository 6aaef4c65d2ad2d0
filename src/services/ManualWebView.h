#pragma once

#include "services/WebViewProcess.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

/** A web page inside the editor: the "MendoraWebView" program draws it in its own window, which
    this component embeds (XEmbed) and keeps on its bounds.

    The page lives in that process, which never waits for this one and is ended at once when
    the component goes, so nothing the page does can hold or block the message thread. Until
    the program's window arrives the area shows what lies behind it; when the program is not
    there, cannot start, ends, or shows no window in time, the area says so and points to
    Open in Browser. Message thread only. */
class ManualWebView : public juce::Component,
                      private juce::Timer
{
public:
    /** Why no page shows, when none can. */
    enum class Problem
    {
        none,
        notInstalled,   // no runnable program where it was looked for
        noWebKit,       // the program could not load its libraries
        noDisplay,      // the program found no X11 display
        noWindow,       // no window within the wait
        ended           // the program ended (crashed) on its own
    };

    explicit ManualWebView (const juce::File& program = findProgram(), int windowWaitMs = 20000);
    ~ManualWebView() override;

    /** Shows the address (also when asked before the program's window has arrived). */
    void goToURL (const juce::String& address);

    /** Runs the script in the shown page, without waiting for it. */
    void runScript (const juce::String& script);

    /** True once the program's window is embedded here. */
    bool isShowingPage() const noexcept { return embedded != nullptr; }

    Problem getProblem() const noexcept { return problem; }

    /** The text shown for the problem, empty without one. */
    juce::String getNotice() const;

    /** The program's process, 0 when it is not running. */
    pid_t getProcessId() const noexcept { return process.getProcessId(); }

    /** "MendoraWebView" beside the binary holding this code (the standalone program, the
        plug-in's binary in its bundle, a test program), else where the application is
        installed ("../libexec/MendoraEQ/" from the program). The binary is taken with every
        link resolved, so a program started through a link elsewhere still finds it. */
    static juce::File findProgram();

    /** The program for a binary at `binary` (links resolved): beside it, else in
        "../libexec/MendoraEQ/". */
    static juce::File findProgramFor (const juce::File& binary);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void setProblem (Problem newProblem);

    WebViewProcess process;
    std::unique_ptr<juce::XEmbedComponent> embedded;
    juce::File programFile;
    Problem problem = Problem::none;
    bool hasShownPage = false;
    int pollsLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ManualWebView)
};
