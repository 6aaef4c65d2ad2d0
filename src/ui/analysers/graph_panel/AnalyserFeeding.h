#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"

class AnalyserFeedTarget;
class ZAROLimiterAudioProcessor;

/** Points the containers that show the analyser rings at the tap of their ring cursor, from
    which the processor's analysis thread feeds them while they show. The graph tiles and the
    correction panel's strip share one reader cursor per ring, whose tap gives every record to
    each of them; each pop-out window reads a cursor of its own. */
namespace AnalyserFeeding
{
/** One feed tick of a graph tile or the strip: switches the analysis on where the kind asks
    for it, hands over the sample rate and the tap of the shared cursor. Returns the records
    taken on this thread (none). */
int feedFromPanelCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target);

/** One feed tick of a visible pop-out window: switches its view on and hands over the sample
    rate and the tap of the window's own cursor. Returns the records taken on this thread (none). */
int feedFromWindowCursors (GraphKind kind, ZAROLimiterAudioProcessor& processor, AnalyserFeedTarget& target);
} // namespace AnalyserFeeding
