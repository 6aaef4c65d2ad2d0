#pragma once

/** Implemented by the editor's meter card and meter row. They register themselves with the
    processor (registeredMeterCard, registeredMeterRow); the processor's posted meter display
    reset calls this on the message thread for each one that still exists and has a parent. */
class MeterDisplayResetTarget
{
public:
    virtual ~MeterDisplayResetTarget() = default;

    /** Drops the displayed levels to -100 dB and the gain reductions to 0 dB, refreshes the
        sections and repaints. The bars' ballistics are left alone: they fall from where they
        stand over the next paints. */
    virtual void resetMeterDisplay() = 0;
};
