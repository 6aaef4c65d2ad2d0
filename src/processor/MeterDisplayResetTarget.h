#pragma once

/** Implemented by the editor's meter card and meter row. They register themselves with the
    processor (registeredMeterCard, registeredMeterRow); the processor's posted meter display
    reset calls this on the message thread for each one that still exists and has a parent. */
class MeterDisplayResetTarget
{
public:
    virtual ~MeterDisplayResetTarget() = default;

    /** Clears histories and accumulators, drops levels and held peaks to -100 dB, resets the
        ballistics and the averaging window, refreshes the value texts and repaints. */
    virtual void resetMeterDisplay() = 0;
};
