#include "standalone/CustomStandaloneFilterApp.h"

#include "ui/constants/AppConstants.h"

#include <csignal>

namespace
{
// A termination request (session end, kill) takes the same orderly way out as an interrupt,
// which the framework's message loop turns into a quit, so the state files are written.
extern "C" void forwardTerminationAsInterrupt (int)
{
    std::raise (SIGINT);
}

void quitCleanlyOnTermination()
{
    struct sigaction action {};
    action.sa_handler = forwardTerminationAsInterrupt;
    sigemptyset (&action.sa_mask);
    sigaction (SIGTERM, &action, nullptr);
}
} // namespace

CustomStandaloneFilterApp::CustomStandaloneFilterApp() = default;

CustomStandaloneFilterApp::~CustomStandaloneFilterApp()
{
    mainWindow.reset();
}

const juce::String CustomStandaloneFilterApp::getApplicationName() { return "MendoraEQ"; }

const juce::String CustomStandaloneFilterApp::getApplicationVersion() { return AppConstants::BUILD_VERSION; }

bool CustomStandaloneFilterApp::moreThanOneInstanceAllowed() { return true; }

void CustomStandaloneFilterApp::initialise (const juce::String&)
{
    quitCleanlyOnTermination();

    // The processor and its editor look at this to switch on their standalone-only parts.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;

    const auto background = juce::LookAndFeel::getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId);
    mainWindow = std::make_unique<CustomStandaloneFilterWindow> (getApplicationName(), background);
}

void CustomStandaloneFilterApp::shutdown()
{
    mainWindow.reset();
}

void CustomStandaloneFilterApp::systemRequestedQuit()
{
    quit();
}

// The framework's standalone entry point creates the application through this factory.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CustomStandaloneFilterApp();
}
