/*
 * Feeds stereo pairs to the polar sample display and its meters, and ties the display's 3D button
 * and perspective panel to the plugin's parameters. The constructor brings button, parameter and
 * view mode into agreement before any pairs arrive. A 16 ms timer then updates the meters and
 * requests repaints, and stops when the component is hidden.
 */
#include "ui/analysers/SharedPolarSampleContainer.h"

#include "ui/analysers/PolarSampleComponent3D.h"

SharedPolarSampleContainer::SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool)
    : tree (state)
{
    display.setSize (200, 200);
    addAndMakeVisible (display);
    frame.addTo (*this);
    startTimer (16);

    if (auto* threeD = tree.getParameter ("polar_sample_3d"))
    {
        auto& button = display.getThreeDButton();
        // Set silently and before the attachment is made, so the button already matches the
        // parameter when the two are joined.
        button.setToggleState (threeD->getValue() >= 0.5f, juce::dontSendNotification);
        display.setThreeDAttachment (
            std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (tree, "polar_sample_3d", button));
        // The silent change bypassed the click handler, so it is called directly if the view still
        // disagrees: a parameter value of 1 turns the button on while the view mode may not yet be
        // 1.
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
    frame.feedMeters (left, right);
}

void SharedPolarSampleContainer::visibilityChanged()
{
    if (isVisible())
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
    frame.updateMeters();
    // Needed although hiding stops the timer: the constructor starts it, and a new component is
    // invisible until its host shows it.
    if (! isVisible())
        return;

    // Repaints at most once per 16 ms of wall-clock time, however the timer bunches up.
    if (juce::Time::currentTimeMillis() - lastRepaintMs < 16)
        return;
    repaint();
    lastRepaintMs = juce::Time::currentTimeMillis();
}

void SharedPolarSampleContainer::refreshThemeColours()
{
    frame.refreshThemeColours();
    repaint();
}
