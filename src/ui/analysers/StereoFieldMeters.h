#pragma once

#include "ui/analysers/StereoFieldStatistics.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The correlation and balance meters beside each stereo-field analyser. The host feeds every
    pair it drains to addSamplePair; the owning container's timer calls updateValue and then
    repaints. Neither meter has a timer, takes mouse input or reads parameters. */
namespace SharedMetering
{
/** Vertical correlation meter: +1 (in phase) at the top, -1 (opposite polarity) at the bottom. */
class PolarityLineDisplay : public juce::Component
{
public:
    PolarityLineDisplay();

    void addSamplePair (float left, float right);
    void updateValue();
    /** updateValue at a given time (ms), for a caller with its own clock. */
    void updateValueAt (double nowMs);

    void paint (juce::Graphics& g) override;

    float getValue() const noexcept { return smoothed.getValue(); }
    float getTarget() const { return statistics.target(); }
    const CorrelationStatistics& getStatistics() const noexcept { return statistics; }

private:
    CorrelationStatistics statistics;
    SmoothedMeterValue smoothed { SmoothedMeterValue::Kind::correlation };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarityLineDisplay)
};

/** Horizontal balance meter: -1 under "L", +1 under "R"; no dot while centred. */
class StereoBalanceDisplay : public juce::Component
{
public:
    StereoBalanceDisplay();

    void addSamplePair (float left, float right);
    void updateValue();
    void updateValueAt (double nowMs);

    void paint (juce::Graphics& g) override;

    float getValue() const noexcept { return smoothed.getValue(); }
    float getTarget() const { return statistics.target(); }
    const BalanceStatistics& getStatistics() const noexcept { return statistics; }

private:
    BalanceStatistics statistics;
    SmoothedMeterValue smoothed { SmoothedMeterValue::Kind::balance };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoBalanceDisplay)
};
} // namespace SharedMetering
