#pragma once

#include "ui/analysers/stereo/StereoFieldStatistics.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The correlation and balance meters beside each stereo-field analyser. They follow the
    targets of the view's own windows (followTarget) or take pairs themselves (addSamplePair);
    the owning container's timer calls updateValue and then repaints them. Neither meter has a
    timer, takes mouse input or reads parameters. */
namespace SharedMetering
{
/** What both meters share: their window statistics and the smoothed value they show. */
template <typename Statistics, SmoothedMeterValue::Kind kind>
class StatisticsMeter : public juce::Component
{
public:
    StatisticsMeter() { setInterceptsMouseClicks (false, false); }

    /** One pair into the meter's own window. */
    void addSamplePair (float left, float right)
    {
        statistics.add (left, right);
        followedTarget.reset();
        smoothed.markNewSamples();
    }

    /** A target worked out elsewhere from new pairs (a view's window, filled off the message
        thread): the meter follows it instead of its own window from now on. */
    void followTarget (float target)
    {
        followedTarget = target;
        smoothed.markNewSamples();
    }

    void updateValue() { updateValueAt (juce::Time::getMillisecondCounterHiRes()); }

    /** updateValue at a given time (ms), for a caller with its own clock. */
    void updateValueAt (double nowMs)
    {
        if (smoothed.hasPendingSamples())
            smoothed.update (getTarget(), nowMs);
    }

    float getValue() const noexcept { return smoothed.getValue(); }
    float getTarget() const { return followedTarget.has_value() ? *followedTarget : statistics.target(); }
    const Statistics& getStatistics() const noexcept { return statistics; }

private:
    Statistics statistics;
    std::optional<float> followedTarget;
    SmoothedMeterValue smoothed { kind };
};

/** Vertical correlation meter: +1 (in phase) at the top, -1 (opposite polarity) at the bottom. */
class PolarityLineDisplay : public StatisticsMeter<CorrelationStatistics, SmoothedMeterValue::Kind::correlation>
{
public:
    void paint (juce::Graphics& g) override;
};

/** Horizontal balance meter: -1 under "L", +1 under "R"; no dot while centred. */
class StereoBalanceDisplay : public StatisticsMeter<BalanceStatistics, SmoothedMeterValue::Kind::balance>
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace SharedMetering
