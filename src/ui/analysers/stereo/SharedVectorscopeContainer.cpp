/*
 * Feeds pairs to the scope and, on each tick, passes the targets the scope works out to the
 * frame's meters. The timer follows the container's visibility, not setActive.
 */
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"

SharedVectorscopeContainer::SharedVectorscopeContainer (juce::AudioProcessorValueTreeState&, bool)
{
    scope.setSize (200, 200);
    addAndMakeVisible (scope);
    frame.addTo (*this);
}

SharedVectorscopeContainer::~SharedVectorscopeContainer()
{
    // The callback uses the scope and the frame, so the timer stops before these members are
    // destroyed.
    stopTimer();
}

void SharedVectorscopeContainer::setActive (bool shouldBeActive)
{
    scope.setActive (shouldBeActive);
}

void SharedVectorscopeContainer::pushSample (float left, float right)
{
    scope.pushSample (left, right);
}

void SharedVectorscopeContainer::followScreen()
{
    if (onScreen.isOnScreen())
        startTimer (33);
    else
        stopTimer();
}

void SharedVectorscopeContainer::resized()
{
    frame.layOut (scope, getWidth(), getHeight(), 1);
}

void SharedVectorscopeContainer::timerCallback()
{
    frame.updateMeters (scope.latestMeterTargets());
}

void SharedVectorscopeContainer::refreshThemeColours()
{
    frame.refreshThemeColours();
    repaint();
}
