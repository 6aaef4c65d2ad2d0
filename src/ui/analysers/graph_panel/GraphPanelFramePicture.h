#pragma once

#include "ui/foundation/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The frame under the graph panel's analysers as one picture: what the window shows beneath
    the panel (its ancestors' own painting and the still background behind it), the panel's
    card and the cards of its tiles. The analysers repaint many times a second; with the
    picture the panel and its tiles can be opaque and put back only their part of it, so
    nothing beneath them is painted again and no card is blended under every frame.

    The picture stands in only while everything beneath the panel stands still: under a
    background that animates, or any other component that may change beneath the panel, the
    panel and its tiles paint their cards over what lies beneath as before. The picture is
    drawn again when the panel's size, place or pixel scale, the tiles' places, a card's look
    or the background's picture changed, and after invalidate (a new theme, which may change
    what the ancestors paint). Message thread only. */
class GraphPanelFramePicture
{
public:
    explicit GraphPanelFramePicture (RoundedPanelBase& panelToPicture);

    /** True when the picture can stand for everything beneath the panel now: what lies beneath
        it is still and covers it. */
    bool canStandIn();

    /** Paints the layer's part of the picture (the panel's or one of the cards'), drawing the
        picture first when it is missing or stale, or always when redraw is true. cards: the
        tiles' cards over the panel, bottom first. */
    void paintLayer (juce::Graphics& g, const juce::Component& layer, const std::vector<RoundedPanelBase*>& cards,
                     bool redraw);

    /** Forgets the picture; the next paint draws it again. */
    void invalidate() noexcept;

    /** How many times the picture was drawn (for tests). */
    int getBuildCount() const noexcept { return builds; }

private:
    /** A component painted under the panel, with its place in the top-level component and the
        picture it showed. */
    struct Beneath
    {
        juce::Component* component = nullptr;
        juce::Rectangle<int> area;
        juce::Image still; // held, so that a new picture never reuses the old one's pixels

        bool operator== (const Beneath& other) const noexcept
        {
            return component == other.component && area == other.area && still.getPixelData() == other.still.getPixelData();
        }
    };

    struct Key
    {
        float scale = 0.0f;
        juce::Rectangle<int> area; // the panel in the top-level component
        std::vector<juce::Rectangle<int>> cards;
        std::vector<juce::uint32> looks; // the panel's card's and then each tile card's
        std::vector<Beneath> beneath;

        bool operator== (const Key& other) const noexcept
        {
            return scale == other.scale && area == other.area && cards == other.cards && looks == other.looks
                   && beneath == other.beneath;
        }
    };

    /** Lists what lies beneath the panel into key.beneath; false when something there may
        change without notice, or nothing beneath covers the panel. */
    bool collectBeneath (Key& key) const;
    void makeKey (Key& key, float scale, const std::vector<RoundedPanelBase*>& cards) const;
    void draw (const std::vector<RoundedPanelBase*>& cards);

    RoundedPanelBase& panel;
    juce::Image picture;
    Key pictureKey, currentKey;
    int builds = 0;
};
