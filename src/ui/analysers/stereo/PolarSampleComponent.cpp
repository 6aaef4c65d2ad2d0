/*
 * Draws stereo pairs as dots on a half disc and runs the clock, toggles and layout that the
 * three-dimensional view shares. Pairs enter through the feed; each tick takes the feed's latest
 * snapshot, rebuilds cachedPoints for the current plot geometry and repaints the area that
 * changed, and paint draws from that cache. In view mode 1 the tick and the paint hand over to
 * update3DCache and paint3D. The layout comes first in this chain: resized places the toggles and
 * sets controlArea, which the plot geometry has to avoid.
 */
#include "ui/analysers/stereo/PolarSampleComponent.h"

#include "ui/analysers/stereo/PolarSampleComponent3D.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <cmath>
#include <limits>

namespace
{
namespace TC = TemplateConstantsV2;
namespace Graph = TemplateConstantsV2::Graph;

juce::Colour pointColour (bool folded)
{
    return folded ? Graph::POLAR_ACCENT : Graph::VECTORSCOPE_POINT;
}

juce::uint8 polarSampleAlphaOf (float fraction)
{
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (255.0f * fraction));
}
} // namespace

int PolarSampleComponent::PillButtonLookAndFeel::widthToFit (juce::TextButton& button, int buttonHeight)
{
    // The inherited text drawing indents the text by up to the font height on each side and
    // squeezes or shortens what does not fit between.
    const auto font = getTextButtonFont (button, buttonHeight);
    // The same indent is counted on both sides, with 2 pixels to spare. A font height of 9.6 in a
    // button 16 high gives 6 for both terms, so the button becomes the text width plus 14.
    const auto indent = std::min (juce::roundToInt (font.getHeight() * 0.6f), 2 + buttonHeight / 4);
    return (int) std::ceil (font.getStringWidthFloat (button.getButtonText())) + 2 * indent + 2;
}

void PolarSampleComponent::PillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                                        const juce::Colour& backgroundColour, bool, bool)
{
    auto area = juce::Rectangle<float> (1.2f, 1.2f, std::max (0.0f, (float) button.getWidth() - 2.4f),
                                        std::max (0.0f, (float) button.getHeight() - 2.4f));
    // The side inset of 1.2 leaves room for the outer half of the 1.1 wide outline. Two more
    // pixels go at top and bottom, so a button 16 high gets a pill 9.6 high; the limits keep a
    // very low button from going negative.
    area.removeFromTop (std::min (2.0f, area.getHeight()));
    area.removeFromBottom (std::min (2.0f, area.getHeight()));

    juce::Path pill;
    pill.addRoundedRectangle (area, area.getHeight() / 2.0f);
    g.setColour (backgroundColour);
    g.fillPath (pill);
    g.setColour (Graph::PILL_BUTTON_BORDER);
    g.strokePath (pill, juce::PathStrokeType (1.1f));
}

PolarSampleComponent::PolarSampleComponent()
{
    // Reserving here keeps the ticks and paints from growing these vectors. The selection takes
    // every eighth index: 20 points give 0, 8 and 16, which is 20 / 8 + 1 entries.
    cachedPoints.reserve (PolarSample::PointRing::capacity);
    partySelection.reserve (PolarSample::PointRing::capacity / 8 + 1);
    // This already calls resized, before the perspective panel exists, which is why resized tests
    // the panel for null.
    setSize (200, 200);

    for (auto* button : { &partyButton, &threeDButton })
    {
        button->setClickingTogglesState (true);
        button->setToggleState (false, juce::dontSendNotification);
        button->addListener (this);
        button->setLookAndFeel (&pillLookAndFeel);
        addAndMakeVisible (*button);
    }
    partyButton.setButtonText (localeText ("polarsample_party"));
    threeDButton.setButtonText ("3D");
    refreshThemeColours();

    LocaleManager::getInstance().addLocaleListener (this);
    setup3DPerspectiveControls();
    update3DPerspectiveControlVisibility();
}

PolarSampleComponent::~PolarSampleComponent()
{
    // The feed stops first, so that the analysis thread no longer fills members that are about to
    // go.
    feed.setRunning (false);
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    // The attachment refers to threeDButton and has to be released while the button is still
    // alive.
    threeDAttachment.reset();
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->removeListener (this);
        // A look-and-feel must not be destroyed while a component still uses it.
        button->setLookAndFeel (nullptr);
    }
}

void PolarSampleComponent::pushSample (float left, float right, float)
{
    // Denormal numbers count as zero for the length of this call; the caller's floating-point mode
    // comes back on return.
    const juce::ScopedNoDenormals noDenormals;
    feed.pushSample (left, right);
}

void PolarSampleComponent::analyseFrom (ZAROVisualization::StereoRingTap& tap)
{
    feed.setTap (&tap);
    updateRunning();
}

void PolarSampleComponent::updateRunning()
{
    // The ring takes pairs whether or not the display is switched on, as long as it shows; the
    // clock runs only then too.
    const auto shows = onScreen.isOnScreen();
    // Reached from the on-screen watcher, setActive and analyseFrom. A running timer is left
    // alone, because startTimer would begin its interval again and repeated calls could hold back
    // the tick.
    feed.setRunning (shows);
    if (! (shows && clockWanted))
        stopTimer();
    else if (! isTimerRunning())
        startTimer (16);
}

bool PolarSampleComponent::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return false;

    active = shouldBeActive;
    clockWanted = active;
    // The ring is cleared through the feed and not directly, as the analysis thread may be filling
    // it at that moment.
    feed.change ([] (auto& model) { model.view.clear(); });
    updateRunning();
    repaint();
    return true;
}

juce::Path PolarSampleComponent::createHalfCirclePlotPath (float centreX, float centreY, float radius)
{
    return AnalyserLayers::halfDiscPath (centreX, centreY, radius);
}

void PolarSampleComponent::setThreeDAttachment (std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment)
{
    threeDAttachment = std::move (attachment);
}

void PolarSampleComponent::timerCallback()
{
    if (! isVisible())
        return;

    // A tick that brings no new pairs and moves nothing on screen leaves the picture alone.
    const auto freshPairs = feed.hasNewSnapshot() || needsRebuild;
    // One flag serves both views. Switching the view sets it again, so the view that appears gets
    // its own rebuild.
    needsRebuild = false;

    if (viewMode == 1)
    {
        // The panel fades by one step per call, so this runs on each tick in 3-D, even when
        // nothing else has changed.
        update3DPerspectiveControlVisibility();
        // After the last pair the level still glides towards its target, one step for each
        // update3DCache call. Ticks go on rebuilding until the two are equal.
        const auto levelGliding = smoothedLevel.get() != PolarSample::SmoothedLevel::targetFor (feed.latest().view);
        if (freshPairs || levelGliding)
        {
            update3DCache();
            repaint();
        }
        return;
    }

    // The sparks move in the geometry of this moment, while the member plot is replaced together
    // with cachedPoints below, so the points are always drawn with the geometry they were built
    // for.
    const auto tickPlot = plotGeometry();
    const auto& ring = feed.latest().view;
    // Asked before the sparks move: when the last one dies in this tick, its old pixels still need
    // a repaint to clear them. The sparks tick with party mode off too, but then cause no repaint.
    const auto sparksShown = partyMode && ! sparks.getParticles().empty();
    sparks.tick (ring, tickPlot, *sparkRandom);
    if (! (freshPairs || sparksShown || (partyMode && ! sparks.getParticles().empty())))
        return;

    if (getWidth() > 0 && getHeight() > 0)
    {
        plot = tickPlot;
        PolarSample::rebuildCachedPoints (ring, plot, cachedPoints);
    }

    // Only where the points, links and sparks are now or were at the last tick changes (the
    // window behind it is composed again wherever the view repaints).
    const auto area = dataArea();
    // A dot that moved from x = 40 to x = 60 needs both places painted, one to erase and one to
    // draw. An empty box leaves the union equal to the other, so the tick in which the last point
    // vanishes still clears it.
    repaint (area.getUnion (lastDataArea));
    lastDataArea = area;
}

juce::Rectangle<int> PolarSampleComponent::dataArea() const
{
    // Links join points, so the points' box holds them; dots, halos and sparks reach a few
    // pixels past their centres, and their edges a pixel more.
    auto left = std::numeric_limits<float>::max(), top = left, right = std::numeric_limits<float>::lowest(), bottom = right;
    const auto include = [&] (float x, float y)
    {
        left = std::min (left, x);
        right = std::max (right, x);
        top = std::min (top, y);
        bottom = std::max (bottom, y);
    };
    for (const auto& p : cachedPoints)
        include (p.x, p.y);
    if (partyMode)
        for (const auto& s : sparks.getParticles())
            include (s.x, s.y);
    // The limits start out reversed, and a single point puts them in order. Still reversed means
    // there was nothing to include.
    if (left > right)
        return {};

    // Half the largest mark plus 2 pixels: a largest diameter of 6 gives a reach of 5.
    const auto reach = std::max ({ plot.dotDiameter(), plot.haloSize(), plot.sparkScale() }) / 2.0f + 2.0f;
    const auto halfDisc = AnalyserLayers::halfDiscPath (plot.centreX, plot.centreY, plot.radius).getBounds().expanded (2.0f);
    // Sparks that leave the plot do not widen the repaint beyond the half disc, and rounding
    // outwards keeps partly covered pixels in.
    return juce::Rectangle<float>::leftTopRightBottom (left - reach, top - reach, right + reach, bottom + reach)
        .getIntersection (halfDisc)
        .getSmallestIntegerContainer();
}

void PolarSampleComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w < 1.0f || h < 1.0f)
        return;
    if (viewMode == 1)
    {
        paint3D (g);
        return;
    }

    // The background follows the current size at once, while the dots keep the geometry of their
    // last rebuild. After a resize needsRebuild brings the two together on the next tick.
    const auto geometry = plotGeometry();
    const auto cx = geometry.centreX, cy = geometry.centreY, R = geometry.radius;
    frame.prepare (g, w, h, AnalyserLayers::stereoFieldColourKey(), 0.0f,
                   [cx, cy, R] (juce::Graphics& under, juce::Graphics& over)
                   { AnalyserLayers::paintHalfDiscLayers (under, over, cx, cy, R); },
                   createHalfCirclePlotPath (cx, cy, R));

    if (partyMode)
        paintParty();

    const auto d = plot.dotDiameter();
    // One pass for each colour, so that one fill serves a whole group; the folded dots come second
    // and lie on top. Points within 1 percent of the radius from the centre are left out, which is
    // 1 pixel at a radius of 100.
    for (const auto folded : { false, true })
    {
        for (const auto& p : cachedPoints)
            if (p.folded == folded && p.radius > 0.01f * plot.radius)
                frame.addDot (p.x, p.y, d);
        frame.fill (folded ? Graph::POLAR_ACCENT.withAlpha ((juce::uint8) 0xEB) : Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0xE6));
    }

    frame.draw (g);
}

void PolarSampleComponent::paintParty()
{
    // Shapes are sorted into groups of equal colour and strength first and filled group by group
    // afterwards, which needs far fewer fills than one per shape. paint calls this before it adds
    // the dots, so the dots cover the ends of the links.
    const auto R = plot.radius;
    const auto linkLength = 0.8f * R;
    const auto haloSize = plot.haloSize();

    // Clearing keeps the memory of each vector, so repeated paints rarely allocate.
    for (auto& group : links)
        group.clear();
    for (auto& group : haloDots)
        group.clear();
    for (auto& group : sparkDots)
        group.clear();

    // Comparing pairs grows with the square of the count, hence the thinning: 800 cached points
    // leave at most 100, or 4950 pairs.
    partySelection.clear();
    for (int i = 0; i < (int) cachedPoints.size(); i += 8)
        if (cachedPoints[(size_t) i].radius > 0.05f * R)
            partySelection.push_back (i);

    for (size_t a = 0; a < partySelection.size(); ++a)
    {
        const auto& p = cachedPoints[(size_t) partySelection[a]];
        if (p.age >= 91)
            continue;
        // Falls with age: 0.5 at age 60 and 0.25 at 90, the oldest that gets this far.
        const auto c = std::max (0.1f, 1.0f - (float) p.age / 120.0f);

        for (size_t b = a + 1; b < partySelection.size(); ++b)
        {
            const auto& q = cachedPoints[(size_t) partySelection[b]];
            const auto d = std::hypot (q.x - p.x, q.y - p.y);
            if (d >= linkLength)
                continue;
            const auto style = PolarSample::LinkStyle::of (d, linkLength, c);
            // A link takes the colour of whichever end lies farther out; at equal radius the
            // second point decides.
            const auto folded = p.radius > q.radius ? p.folded : q.folded;
            // Folded, alpha level 3 and width level 5 give 128 + 24 + 5 = 157. The levels must
            // stay within 0 to 15 and 0 to 7, or groups would run into each other.
            links[(size_t) ((folded ? 128 : 0) + style.alphaLevel * 8 + style.widthLevel)].push_back ({ { p.x, p.y }, { q.x, q.y } });
        }

        if (p.age < 40)
        {
            // A fresh point has c = 1, which would give 16, so the limit puts it in level 15. The
            // halo shrinks with c as well.
            const auto level = juce::jlimit (0, 15, (int) (c * 16.0f));
            const auto size = haloSize * c;
            haloDots[(size_t) ((p.folded ? 16 : 0) + level)].push_back ({ p.x, p.y, size });
        }
    }

    const auto sparkScale = plot.sparkScale();
    for (const auto& s : sparks.getParticles())
    {
        // A spark's remaining life sets both its strength and its size; one with no life left is
        // dropped, since its diameter would be zero.
        const auto level = juce::jlimit (0, 15, (int) (s.life * 16.0f));
        const auto size = s.life * sparkScale;
        if (size > 0.0f)
            sparkDots[(size_t) ((s.folded ? 16 : 0) + level)].push_back ({ s.x, s.y, size });
    }

    for (int folded = 0; folded < 2; ++folded)
        for (int alphaLevel = 0; alphaLevel < 16; ++alphaLevel)
            for (int widthLevel = 0; widthLevel < 8; ++widthLevel)
            {
                const auto& group = links[(size_t) (folded * 128 + alphaLevel * 8 + widthLevel)];
                if (group.empty())
                    continue;
                // Links are single straight pieces about a pixel wide: thin-line coverage paints
                // them as their stroked outlines would, but for the ends, which the dots cover.
                const auto width = 0.3f + ((float) widthLevel + 0.5f) * 0.1125f;
                for (const auto& link : group)
                    frame.addThinLine (link.from, link.to, width);
                // Each group is painted at the middle of its level, so level 15 gives 15.5 / 16 *
                // 0.55, an alpha of 136.
                frame.fill (pointColour (folded == 1).withAlpha (polarSampleAlphaOf (((float) alphaLevel + 0.5f) / 16.0f * 0.55f)));
            }

    // The share is the ceiling for each kind: level 15 comes to an alpha of 37 for halos and 198
    // for sparks. Halos are filled first and so lie under the sparks.
    for (const auto& [dots, share] : { std::pair (&haloDots, 0.15f), std::pair (&sparkDots, 0.8f) })
        for (int folded = 0; folded < 2; ++folded)
            for (int level = 0; level < 16; ++level)
            {
                const auto& group = (*dots)[(size_t) (folded * 16 + level)];
                if (group.empty())
                    continue;
                for (const auto& dot : group)
                    frame.addDot (dot.x, dot.y, dot.diameter);
                frame.fill (pointColour (folded == 1).withAlpha (polarSampleAlphaOf (((float) level + 0.5f) / 16.0f * share)));
            }
}

PolarSample::PlotGeometry PolarSampleComponent::plotGeometry() const
{
    return PolarSample::PlotGeometry::forSize ((float) getWidth(), (float) getHeight(), controlArea.toFloat());
}

void PolarSampleComponent::resized()
{
    needsRebuild = true; // the points move with the plot
    const auto w = getWidth(), h = getHeight();
    // Sizes follow the shorter side but do not shrink below a 200 pixel view. At 400 by 600 the
    // scale is 2, giving a margin of 10 and pills at least 64 wide and 32 high.
    const auto s = std::max (1.0f, (float) std::min (w, h) / 200.0f);
    const auto d = std::max (5, (int) (5.0f * s));
    const auto bw = (int) (40.0f * 0.8f * s), bh = (int) (20.0f * 0.8f * s);

    // The two pills share a width wide enough for either text in the current language.
    const auto buttonWidth = std::max ({ bw, pillLookAndFeel.widthToFit (partyButton, bh), pillLookAndFeel.widthToFit (threeDButton, bh) });
    // One above the other in the top right corner; where that leaves the half disc smaller
    // than side by side does (a low view, a long "PARTY"), side by side.
    const auto x = std::max (d, w - buttonWidth - d);
    const juce::Rectangle<int> party (x, d, buttonWidth, bh);
    const juce::Rectangle<int> stacked (x, d + d / 2 + bh, buttonWidth, bh);
    const juce::Rectangle<int> beside (std::max (d, x - d / 2 - buttonWidth), d, buttonWidth, bh);
    const auto radiusWith = [w, h, &party] (juce::Rectangle<int> threeD)
    { return PolarSample::PlotGeometry::forSize ((float) w, (float) h, party.getUnion (threeD).expanded (2).toFloat()).radius; };
    // The comparison is strict, so at equal radius the toggles stay stacked.
    const auto threeD = radiusWith (beside) > radiusWith (stacked) ? beside : stacked;
    partyButton.setBounds (party);
    threeDButton.setBounds (threeD);
    controlArea = party.getUnion (threeD).expanded (2);
    // Starts as the toggles' area alone and grows by the panel further down, where that fits.
    controlArea3D = controlArea;
    panelFits = false;

    if (perspectivePanel != nullptr)
    {
        // At scale 1 the panel is 112 by 246, and from scale 1.35 up both sides are at their
        // limits of 132 by 270. It hangs below the 3D toggle, so the toggles must have their
        // bounds by now.
        const auto f = juce::jlimit (0.8f, 1.35f, (float) bw / 32.0f);
        const auto pw = juce::jlimit (96, 132, juce::roundToInt (112.0f * f));
        const auto ph = juce::jlimit (220, 270, juce::roundToInt (246.0f * f));
        const auto top = std::max (4, bh / 4) + threeDButton.getBottom();
        perspectivePanel->setBounds (w - d - pw, top, pw, std::min (std::max (0, h - top - d), ph));
        // Offered only with room for its five rows (128 px) and for a drawing twice its width
        // beside it.
        panelFits = perspectivePanel->getHeight() >= 128 && w - pw - 2 * d >= 2 * pw;
        // With a panel 112 wide and margins of 5 the view has to be at least 346 wide: 224 for the
        // drawing, 112 and 10.
        if (panelFits)
            controlArea3D = controlArea.getUnion (perspectivePanel->getBounds().expanded (2));
        // The order matters: what is brought forward last lies on top, so the toggles stay
        // reachable above the panel.
        perspectivePanel->toFront (false);
        threeDButton.toFront (false);
        partyButton.toFront (false);
    }
}

void PolarSampleComponent::buttonClicked (juce::Button* button)
{
    if (button == &partyButton)
    {
        partyMode = partyButton.getToggleState();
        repaint();
    }
    else if (button == &threeDButton)
    {
        switchViewMode (threeDButton.getToggleState());
    }
}

void PolarSampleComponent::switchViewMode (bool threeDimensional)
{
    const auto mode = threeDimensional ? 1 : 0;
    if (mode == viewMode)
        return;

    viewMode = mode;
    needsRebuild = true;
    // Sent without notification, so that setting the toggle does not come back through
    // buttonClicked.
    threeDButton.setToggleState (threeDimensional, juce::dontSendNotification);
    // Filled right away, so the first 3-D paint has points without waiting for a tick.
    if (viewMode == 1)
        update3DCache();
    update3DPerspectiveControlVisibility();
    // The layout runs again for the new view, and needsRebuild lets the next tick project the
    // points with the areas it sets.
    resized();
    repaint();
}

void PolarSampleComponent::localeChanged()
{
    // Called off the message thread, this posts the same call there and returns, since components
    // may be changed on that thread alone.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (PolarSampleComponent& self) { self.localeChanged(); }))
        return;
    if (getParentComponent() == nullptr)
        return;

    const auto text = localeText ("polarsample_party");
    if (partyButton.getButtonText() != text)
    {
        partyButton.setButtonText (text);
        partyButton.repaint();
        resized(); // the pills' width follows the text
    }
    repaint();
}

void PolarSampleComponent::refreshThemeColours()
{
    for (auto* button : { &partyButton, &threeDButton })
    {
        button->setColour (juce::TextButton::buttonColourId, TC::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::buttonOnColourId, TC::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, Graph::PILL_BUTTON_TEXT_ON);
    }
    // The cached layers were painted in the old colours. Once released, they are prepared anew by
    // the next paint.
    frame.release();
    frame3D.release();
    if (perspectivePanel != nullptr)
        perspectivePanel->refreshThemeColours();
    repaint();
}
