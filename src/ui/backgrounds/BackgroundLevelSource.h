#pragma once

#include <functional>

/** The meter values the level-reactive hexagon grid follows: the input RMS levels of the two
    channels (dB, floor -100) and the peak gain reduction of the two gain stages (dB, positive
    numbers), as the metering thread that serves the editor publishes them. */
struct BackgroundMeterLevels
{
    float inputRmsLeftDb = -100.0f;
    float inputRmsRightDb = -100.0f;
    float reductionPeakADb = 0.0f;
    float reductionPeakBDb = 0.0f;
};

/** Reads the editor's meter slot without a lock; returns false while the slot has not been
    published yet. The owner of the slot hands one to the background host and keeps the slot
    alive for as long as the host lives. */
using BackgroundLevelSource = std::function<bool (BackgroundMeterLevels&)>;
