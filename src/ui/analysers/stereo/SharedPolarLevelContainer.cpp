#include "ui/analysers/stereo/SharedPolarLevelContainer.h"

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool)
    : tree (state)
{
    display.setSize (200, 200);
    addAndMakeVisible (display);
    frame.addTo (*this);
}

SharedPolarLevelContainer::~SharedPolarLevelContainer()
{
    stopTimer();
}

void SharedPolarLevelContainer::pushSample (float left, float right)
{
    display.pushSample (left, right);
}

void SharedPolarLevelContainer::followScreen()
{
    if (onScreen.isOnScreen())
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
    // The display's own clock runs only after it was switched on again; until then this one
    // paints it, when pairs came.
    frame.updateMeters (display.latestMeterTargets());
    if (! display.isTimerRunning() && display.hasNewPairs())
        display.repaint();
}

void SharedPolarLevelContainer::refreshThemeColours()
{
    frame.refreshThemeColours();
    repaint();
}
