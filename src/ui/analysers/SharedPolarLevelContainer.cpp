/*
 * Sends each stereo pair to both the polar level display and the meters in its frame. A 33 ms
 * timer, about 30 ticks a second, updates the meters; it starts in the constructor and then
 * follows the component's visibility.
 */
#include "ui/analysers/SharedPolarLevelContainer.h"

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool)
    : tree (state)
{
    display.setSize (200, 200);
    addAndMakeVisible (display);
    frame.addTo (*this);
    startTimer (33);
}

SharedPolarLevelContainer::~SharedPolarLevelContainer()
{
    // Stops the callback before the frame it uses is destroyed.
    stopTimer();
}

void SharedPolarLevelContainer::pushSample (float left, float right)
{
    display.pushSample (left, right);
    frame.feedMeters (left, right);
}

void SharedPolarLevelContainer::visibilityChanged()
{
    if (isVisible())
        startTimer (33);
    else
        stopTimer();
}

void SharedPolarLevelContainer::resized()
{
    frame.layOut (display, getWidth(), getHeight(), 2);
}

void SharedPolarLevelContainer::timerCallback()
{
    frame.updateMeters();
    repaint();
}

void SharedPolarLevelContainer::refreshThemeColours()
{
    frame.refreshThemeColours();
    repaint();
}
