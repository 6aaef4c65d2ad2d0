#include "services/ManualWebView.h"

#include "services/ScopedX11ErrorTrap.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>

namespace
{
namespace TC = TemplateConstantsV2;

constexpr int pollIntervalMs = 25;
constexpr int endWatchIntervalMs = 100;

juce::File realPathFile (const char* path)
{
    char* resolved = ::realpath (path, nullptr);
    if (resolved == nullptr)
        return {};
    const juce::File file (juce::String::fromUTF8 (resolved));
    std::free (resolved);
    return file;
}

juce::File binaryHoldingThisCode()
{
    // A plug-in's binary is named in its link map as it was loaded (maybe through a link);
    // the main program's entry names no file, and dladdr would give argv[0] in its place.
    Dl_info info {};
    link_map* map = nullptr;
    if (::dladdr1 (reinterpret_cast<const void*> (&binaryHoldingThisCode), &info, reinterpret_cast<void**> (&map), RTLD_DL_LINKMAP) != 0
        && map != nullptr && map->l_name != nullptr && map->l_name[0] != 0)
        if (const auto binary = realPathFile (map->l_name); binary.existsAsFile())
            return binary;

    return realPathFile ("/proc/self/exe");
}
} // namespace

ManualWebView::ManualWebView (const juce::File& program, int windowWaitMs) : programFile (program)
{
    if (! program.existsAsFile() || ! process.start (program))
    {
        problem = Problem::notInstalled;
        return;
    }

    pollsLeft = juce::jmax (1, windowWaitMs / pollIntervalMs);
    startTimer (pollIntervalMs);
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
    const auto resolved = realPathFile (binary.getFullPathName().toRawUTF8());
    const auto& start = resolved == juce::File() ? binary : resolved;

    const auto beside = start.getSiblingFile ("MendoraWebView");
    if (beside.existsAsFile())
        return beside;
    return start.getParentDirectory().getSiblingFile ("libexec").getChildFile ("MendoraEQ").getChildFile ("MendoraWebView");
}

juce::String ManualWebView::getNotice() const
{
    const char* key = nullptr;
    switch (problem)
    {
        case Problem::none:         return {};
        case Problem::notInstalled: key = "manual_viewer_not_installed"; break;
        case Problem::noWebKit:     key = "manual_viewer_no_webkit"; break;
        case Problem::noDisplay:    key = "manual_viewer_no_display"; break;
        case Problem::noWindow:     key = "manual_viewer_no_window"; break;
        case Problem::ended:        key = "manual_viewer_ended"; break;
    }

    return localeText (key).replace ("{path}", programFile.getFullPathName()).replace ("{button}", localeText ("manual_open_browser"));
}

void ManualWebView::setProblem (Problem newProblem)
{
    if (problem != newProblem)
    {
        problem = newProblem;
        repaint();
    }
}

void ManualWebView::goToURL (const juce::String& address)
{
    process.load (address);
    if (process.hasPendingOutput() && ! isTimerRunning())
        startTimer (pollIntervalMs);
}

void ManualWebView::runScript (const juce::String& script)
{
    process.runScript (script);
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

        // How it ended is known once it is reaped; the helper exits with 1 without a display,
        // and the loader with 127 when a library (WebKitGTK) is missing.
        const auto status = process.getExitStatus();
        if (! hasShownPage && status == 127)
            setProblem (Problem::noWebKit);
        else if (! hasShownPage && status == 1)
            setProblem (Problem::noDisplay);
        else
            setProblem (Problem::ended);

        if (process.getProcessId() == 0)
            stopTimer();
        else
            startTimer (endWatchIntervalMs); // gone from the socket, not yet exited: reap it soon
        return;
    }

    if (windowId && embedded == nullptr)
    {
        // Resizes of the program's window are taken at once: JUCE's deferred handling would post
        // calls holding the embedding by a plain pointer, which could outlive it.
        embedded = std::make_unique<juce::XEmbedComponent> (*windowId, true, true);
        addAndMakeVisible (*embedded);
        hasShownPage = true;
        resized();
    }

    if (embedded != nullptr)
    {
        startTimer (process.hasPendingOutput() ? pollIntervalMs : endWatchIntervalMs);
    }
    else if (--pollsLeft <= 0)
    {
        stopTimer();
        process.stop();
        setProblem (Problem::noWindow);
    }
}

void ManualWebView::paint (juce::Graphics& g)
{
    if (problem == Problem::none)
        return;

    // Wrapped in a readable column, centred in the area.
    juce::AttributedString text;
    text.append (getNotice(), juce::Font (15.0f), TC::Text::PRIMARY);
    text.setJustification (juce::Justification::centredTop);
    text.setWordWrap (juce::AttributedString::byWord);

    const auto width = (float) juce::jmax (1, juce::jmin (560, getWidth() - 40));
    juce::TextLayout layout;
    layout.createLayout (text, width);
    const auto height = juce::jmin (layout.getHeight(), (float) getHeight());
    layout.draw (g, { ((float) getWidth() - width) * 0.5f, ((float) getHeight() - height) * 0.5f, width, height });
}

void ManualWebView::resized()
{
    if (embedded != nullptr)
        embedded->setBounds (getLocalBounds());
}
