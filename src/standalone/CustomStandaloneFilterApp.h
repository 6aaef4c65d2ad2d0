#pragma once

#include "standalone/CustomStandaloneFilterWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The standalone program MendoraEQ: builds the main window at start-up and deletes it at
    shut-down, which stores the device, processor and window state. It takes no command-line
    options. */
class CustomStandaloneFilterApp : public juce::JUCEApplication
{
public:
    CustomStandaloneFilterApp();
    ~CustomStandaloneFilterApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    std::unique_ptr<CustomStandaloneFilterWindow> mainWindow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterApp)
};
