#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/*  Texts drawn straight onto the editor's background picture, with no card of their own behind
    them. The theme's text colours suit the theme's own backgrounds, but some styles draw a
    picture of fixed colours whatever the theme (the "B" styles and Crossfeed stay dark under a
    light theme), so such texts take their colour from the picture actually drawn behind them:
    the theme's colour where it stands out from it, else a colour that does. The editor keeps a
    small copy of the picture behind a transparent panel on that panel; each text inside looks
    up the part behind itself. Message thread only. */

namespace Theme::TextBackdrop
{
/** Keeps on the panel the picture drawn behind it (covering its whole area, at any scale), or
    forgets it (an invalid image). */
void setPictureBehind (juce::Component& panel, const juce::Image& picture);

/** The middle colour (by luminance) of the kept picture under an area of the component, from
    the component itself or its nearest ancestor that keeps a picture; nothing when none does. */
std::optional<juce::Colour> findColourBehind (const juce::Component& component, juce::Rectangle<int> area);

/** The colour for the label's text, over the box its text takes: the theme's colour when it
    stands out from the picture there (seen through the text's own fill, when it has a
    translucent one), else that colour made readable on it with a margin for the picture's own
    variations (Contrast::readableOn at 7:1). Without a picture: the theme's colour. */
juce::Colour textColourFor (const juce::Label& label, juce::Colour themeColour,
                            juce::Colour ownFill = juce::Colours::transparentBlack);

/** Paints what the screen shows under the target's children: the own painting of each of its
    ancestors from the top-level down, then the target's own, each clipped to its component as
    the framework paints them. The graphics are in the target's coordinates and come back as
    they were. What the ancestors' other children paint is not part of it. */
void paintUnderChildren (juce::Graphics& g, juce::Component& target);

/** True when the component lies wholly inside its window: a drawer sliding in is partly outside
    it, and what lies behind it there is not painted yet. */
bool liesWithinWindow (const juce::Component& component);

/** paintUnderChildren into a new picture of the target's size times the scale. */
juce::Image pictureUnderChildren (juce::Component& target, float scale);
} // namespace Theme::TextBackdrop
