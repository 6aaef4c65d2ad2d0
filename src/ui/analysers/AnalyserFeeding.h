#pragma once

#include "ui/analysers/GraphKind.h"

class AnalyserFeedTarget;
class ZAROLimiterAudioProcessor;

/** Moves the records the audio thread wrote into the analyser rings to the containers that
    show them, on the message thread, or (spectrum and spectrogram) points the containers at
    the tap of their cursor, from which the processor's analysis thread feeds them. The graph
    tiles and the correction panel's strip share one reader cursor per ring (a drained record
    goes to whichever of them drains first; a tap gives every record to each subscriber); each
    pop-out window reads a cursor of its own. */
namespace AnalyserFeeding
{
/** Records one panel drain takes at most from a ring: 2,048, or what 20 ms hold at rates
    above 102.4 kHz, so that nothing is skipped at 176.4 and 192 kHz. */
int panelTickCap (double sampleRate) noexcept;

/** One feed tick of a graph tile or the strip: switches the analysis on where the kind asks
    for it, hands over the sample rate and drains the shared cursor (or hands over its tap).
    Returns records taken on this thread. */
int feedFromPanelCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target);

/** One feed tick of a visible pop-out window: drains the window's own cursor of every record
    waiting at the start of the tick (or hands over its tap). Returns records taken on this
    thread. */
int feedFromWindowCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target);
} // namespace AnalyserFeeding
