#include "services/ManualWebView.h"

#include "services/ScopedX11ErrorTrap.h"

#include <cstring>
#include <dlfcn.h>

namespace
{
constexpr int pollIntervalMs = 25;
constexpr int announcementWaitMs = 20000;
constexpr int endWatchIntervalMs = 100;

juce::File binaryHoldingThisCode()
{
    Dl_info info {};
    if (::dladdr (reinterpret_cast<const void*> (&binaryHoldingThisCode), &info) != 0 && info.dli_fname != nullptr
        && std::strchr (info.dli_fname, '/') != nullptr)
        if (const juce::File binary (juce::File::getCurrentWorkingDirectory().getChildFile (info.dli_fname)); binary.existsAsFile())
            return binary;

    // The main program, started through the PATH, is known by its bare name: ask the kernel.
    return juce::File ("/proc/self/exe").getLinkedTarget();
}
} // namespace

ManualWebView::ManualWebView (const juce::File& program)
{
    if (program.existsAsFile() && process.start (program))
    {
        pollsLeft = announcementWaitMs / pollIntervalMs;
        startTimer (pollIntervalMs);
    }
}

ManualWebView::~ManualWebView()
{
    stopTimer();
    process.pollWindowId(); // notices a program that has ended on its own

    // The embedding lets go of the program's window while it still exists; when the program
    // has ended, its window went with it and JUCE's goodbye requests for it fail harmlessly.
    if (process.hasEnded())
    {
        const ScopedX11ErrorTrap windowMayBeGone;
        embedded.reset();
    }
    embedded.reset();
    process.stop();
}

juce::File ManualWebView::findProgram() { return findProgramFor (binaryHoldingThisCode()); }

juce::File ManualWebView::findProgramFor (const juce::File& binary)
{
    const auto beside = binary.getSiblingFile ("MendoraWebView");
    if (beside.existsAsFile())
        return beside;
    return binary.getParentDirectory().getSiblingFile ("libexec").getChildFile ("MendoraEQ").getChildFile ("MendoraWebView");
}

void ManualWebView::goToURL (const juce::String& address)
{
    process.load (address);
    if (process.hasPendingOutput() && ! isTimerRunning())
        startTimer (pollIntervalMs);
}

void ManualWebView::timerCallback()
{
    const auto windowId = process.pollWindowId();

    if (process.hasEnded())
    {
        // Its window went with it: let the embedding go now, before a move or resize sends
        // requests for a window that no longer exists.
        if (embedded != nullptr)
        {
            const ScopedX11ErrorTrap windowIsGone;
            embedded.reset();
        }
        stopTimer();
        return;
    }

    if (windowId && embedded == nullptr)
    {
        // Resizes of the program's window are taken at once: JUCE's deferred handling would post
        // calls holding the embedding by a plain pointer, which could outlive it.
        embedded = std::make_unique<juce::XEmbedComponent> (*windowId, true, true);
        addAndMakeVisible (*embedded);
        resized();
    }

    if (embedded != nullptr)
        startTimer (process.hasPendingOutput() ? pollIntervalMs : endWatchIntervalMs);
    else if (--pollsLeft <= 0)
        stopTimer(); // no window within the wait: the area stays empty
}

void ManualWebView::resized()
{
    if (embedded != nullptr)
        embedded->setBounds (getLocalBounds());
}
