/*
 * Joins the display to the frame around it: pairs go into the display, and a timer carries the
 * meter targets it gives back to the frame. The constructor brings the shared 3-D parameter, the
 * toggle button and the display's view mode into agreement.
 */
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"

#include "ui/analysers/stereo/PolarSampleComponent3D.h"

SharedPolarSampleContainer::SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool)
    : tree (state)
{
    display.setSize (200, 200);
    addAndMakeVisible (display);
    frame.addTo (*this);

    if (auto* threeD = tree.getParameter ("polar_sample_3d"))
    {
        auto& button = display.getThreeDButton();
        // Set silently, so the button already matches the parameter when the attachment below
        // takes over.
        button.setToggleState (threeD->getValue() >= 0.5f, juce::dontSendNotification);
        display.setThreeDAttachment (
            std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, "polar_sample_3d", button));
        // As the toggle was set without a notification, the display may still be in its old view
        // mode; the click handler is called by hand only when the two differ.
        if (button.getToggleState() != (display.getViewMode() == 1))
            display.buttonClicked (&button);
    }

    if (auto* panel = display.getPerspectivePanel())
        panel->connectToParameters (tree);
}

SharedPolarSampleContainer::~SharedPolarSampleContainer()
{
    stopTimer();
}

void SharedPolarSampleContainer::setActive (bool shouldBeActive)
{
    display.setActive (shouldBeActive);
}

void SharedPolarSampleContainer::pushSample (float left, float right)
{
    display.pushSample (left, right);
}

void SharedPolarSampleContainer::followScreen()
{
    if (onScreen.isOnScreen())
        startTimer (16);
    else
        stopTimer();
}

void SharedPolarSampleContainer::resized()
{
    frame.layOut (display, getWidth(), getHeight(), 2);
}

void SharedPolarSampleContainer::timerCallback()
{
    // The meters repaint themselves when they move; the display repaints on its own clock.
    frame.updateMeters (display.latestMeterTargets());
}

void SharedPolarSampleContainer::refreshThemeColours()
{
    frame.refreshThemeColours();
    repaint();
}
