/*
 * Turns four on/off parameters into atomic flags of a public snapshot, matched by ID; any other ID
 * leaves the snapshot unchanged.
 */
#pragma once

#include <juce_core/juce_core.h>

#include "processor/parameters/MultibandParameterSnapshot.h"

/** Keeps the live snapshot in step with parameter changes, on whatever thread makes them. */
class ParameterUpdateManager
{
public:
    void updateParameter (const juce::String& parameterID, float value) noexcept
    {
        /* A switch arrives as a float: 0.51 counts as on, exactly 0.5 as off. */
        const auto on = value > 0.5f;

        if (parameterID == "bypass")
            activeSnapshot.bypassActive.store (on);
        else if (parameterID == "loudnessMeterEnabled")
            activeSnapshot.loudnessMeterActive.store (on);
        else if (parameterID == "inputLevelingEnabled")
            activeSnapshot.inputLevelingActive.store (on);
        else if (parameterID == "nav4_button")
            activeSnapshot.diagnosticsActive.store (on);
    }

    MultibandParameterSnapshot activeSnapshot;
};
