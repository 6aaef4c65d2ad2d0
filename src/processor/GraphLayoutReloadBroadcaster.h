#pragma once

#include "ui/analysers/graph_panel/GraphLayout.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

/** Tells the open graph panels that the layout stored with the instance changed under them (a
    graph-layout preset, a restored state, a factory reset). Each panel mode has a generation
    that a request moves on; a panel reloads when its own mode's generation has moved since it
    last loaded, so a layout loaded for one mode leaves the other mode's panels as they are.
    Requests may come from any thread; the change message arrives on the message thread. */
class GraphLayoutReloadBroadcaster : public juce::ChangeBroadcaster
{
public:
    /** The panels of this mode reload. */
    void requestReload (GraphLayout::PanelMode mode)
    {
        ++generations[indexOf (mode)];
        sendChangeMessage();
    }

    /** The panels of every mode reload. */
    void requestReloadOfAll()
    {
        for (auto& generation : generations)
            ++generation;
        sendChangeMessage();
    }

    int generation (GraphLayout::PanelMode mode) const noexcept { return generations[indexOf (mode)].load(); }

private:
    static size_t indexOf (GraphLayout::PanelMode mode) noexcept { return mode == GraphLayout::PanelMode::Split ? 1 : 0; }

    std::array<std::atomic<int>, 2> generations {};
};
