/*
 * Draws what lies under a panel, the panel's own card and its tiles' cards into one image, then
 * copies parts of that image back on later paints. One walk over the panel's ancestors and the
 * siblings below it serves both to judge whether that ground is still and to draw it, so both see
 * the same components in the same order. Painting gathers a key of scale, places, looks and
 * background images, and the image is kept while that key equals the one it was drawn for. Ask
 * canStandIn first, because paintLayer itself does not judge stillness.
 */
#include "ui/analysers/graph_panel/GraphPanelFramePicture.h"

#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/foundation/WindowRenderer.h"

#include <cmath>

namespace
{
/** The transform from one component's coordinates into another's, through any transforms
    between them. */
juce::AffineTransform transformBetween (const juce::Component& from, const juce::Component& to)
{
    // Mapping the origin and one unit step along each axis gives the columns of the matrix. A
    // child at (10, 20) without a transform yields origin (10, 20) and steps (1, 0) and (0, 1), a
    // plain translation.
    const auto origin = to.getLocalPoint (&from, juce::Point<float>());
    const auto alongX = to.getLocalPoint (&from, juce::Point<float> (1.0f, 0.0f)) - origin;
    const auto alongY = to.getLocalPoint (&from, juce::Point<float> (0.0f, 1.0f)) - origin;
    return { alongX.x, alongY.x, origin.x, alongX.y, alongY.y, origin.y };
}

/** Runs paintOne for each component the framework paints before the panel where the panel
    lies: each ancestor's own painting from the top-level down, each followed by its children
    beneath the panel's branch. paintOne (component, ownPaintingOnly). */
template <typename PaintOne>
void forEachPaintedBeneath (juce::Component& panel, PaintOne&& paintOne)
{
    // Ends up with the top-level component first and the panel last.
    std::vector<juce::Component*> chain;
    for (auto* c = &panel; c != nullptr; c = c->getParentComponent())
        chain.insert (chain.begin(), c);

    // Stops one short of the end, so the panel itself is never handed to paintOne.
    for (size_t level = 0; level + 1 < chain.size(); ++level)
    {
        auto* parent = chain[level];
        if (! paintOne (*parent, true))
            return;

        const auto area = parent->getLocalArea (&panel, panel.getLocalBounds());
        // Children with a lower index are painted earlier and so lie beneath the branch; those
        // above it are left out.
        const auto branch = parent->getIndexOfChildComponent (chain[level + 1]);
        for (int i = 0; i < branch; ++i)
            if (auto* sibling = parent->getChildComponent (i);
                sibling->isVisible() && sibling->getBoundsInParent().intersects (area) && ! paintOne (*sibling, false))
                return;
    }
}
} // namespace

GraphPanelFramePicture::GraphPanelFramePicture (RoundedPanelBase& panelToPicture) : panel (panelToPicture) {}

bool GraphPanelFramePicture::collectBeneath (Key& key) const
{
    key.beneath.clear();
    auto* top = panel.getTopLevelComponent();
    if (top == &panel)
        return false;

    // Stillness and cover are judged apart: a still background that leaves part of the panel bare
    // is not enough.
    bool still = true;
    bool covered = top->isOpaque();
    forEachPaintedBeneath (panel,
                           [&] (juce::Component& component, bool ownPaintingOnly)
                           {
                               // An ancestor's own painting is taken as still and leaves no trace
                               // in the key, so a change in it needs invalidate.
                               if (ownPaintingOnly)
                                   return true;

                               // Only a background showing its still picture is known to change
                               // with notice (a new picture).
                               auto* background = dynamic_cast<DynamicBackgroundContainer*> (&component);
                               // Returning false also ends the walk, which leaves key.beneath
                               // holding only the backgrounds found so far.
                               if (background == nullptr || ! background->isSnapshotActive()
                                   || ! background->getSnapshotImage().isValid())
                                   return still = false;

                               // One opaque background has to contain the whole panel; two that
                               // cover half each do not count.
                               const auto area = top->getLocalArea (&component, component.getLocalBounds());
                               covered = covered
                                         || (component.isOpaque()
                                             && area.contains (top->getLocalArea (&panel, panel.getLocalBounds())));
                               key.beneath.push_back ({ &component, area, background->getSnapshotImage() });
                               return true;
                           });
    return still && covered;
}

bool GraphPanelFramePicture::canStandIn()
{
    // currentKey is only scratch space here; paintLayer fills it again before comparing.
    return panel.getWidth() > 0 && panel.getHeight() > 0 && collectBeneath (currentKey);
}

void GraphPanelFramePicture::makeKey (Key& key, float scale, const std::vector<RoundedPanelBase*>& cards) const
{
    collectBeneath (key);
    key.scale = scale;
    key.area = panel.getTopLevelComponent()->getLocalArea (&panel, panel.getLocalBounds());
    key.cards.clear();
    key.looks.clear();
    // The panel's look comes first, so three cards give four looks but three areas.
    key.looks.push_back (panel.cardKey());
    for (const auto* card : cards)
    {
        key.cards.push_back (card->getBoundsInParent());
        key.looks.push_back (card->cardKey());
    }
}

void GraphPanelFramePicture::paintLayer (juce::Graphics& g, const juce::Component& layer,
                                         const std::vector<RoundedPanelBase*>& cards, bool redraw)
{
    if (panel.getWidth() < 1 || panel.getHeight() < 1)
        return;

    const auto reported = g.getInternalContext().getPhysicalPixelScaleFactor();
    makeKey (currentKey, reported > 0.0f ? reported : 1.0f, cards);
    if (redraw || ! picture.isValid() || ! (currentKey == pictureKey))
    {
        // Must come before draw, which reads its scale from pictureKey. Swapping avoids copying
        // the lists.
        std::swap (pictureKey, currentKey);
        draw (cards);
    }

    const auto scale = pictureKey.scale;
    const auto area = panel.getLocalArea (&layer, layer.getLocalBounds());
    // Rounds outwards so that no edge pixel is missed, then keeps to the image. At scale 1.5 an
    // area of (11, 7, 101, 50) gives pixels 16 to 168 across and 10 to 86 down.
    const auto source = (area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (picture.getBounds());
    if (source.isEmpty())
        return;

    // At a whole scale a whole-pixel copy of an opaque picture, done a row at a time.
    const auto part = picture.getClippedImage (source);
    // Puts back what the rounding moved: in that example 16 / 1.5 - 11 shifts the part a third of
    // a unit to the left.
    const auto placed = juce::AffineTransform::scale (1.0f / scale)
                            .translated ((float) source.getX() / scale - (float) area.getX(),
                                         (float) source.getY() / scale - (float) area.getY());
    if (! WindowRenderer::drawImageByRows (g, part, placed, true))
        g.drawImageTransformed (part, placed);
}

void GraphPanelFramePicture::draw (const std::vector<RoundedPanelBase*>& cards)
{
    const auto scale = pictureKey.scale;
    // Rounds to the nearest pixel: 301 units at scale 1.25 are 376.25, so 376 pixels, and never
    // fewer than one.
    const auto pixelWidth = juce::jmax (1, (int) std::lrint ((float) panel.getWidth() * scale));
    const auto pixelHeight = juce::jmax (1, (int) std::lrint ((float) panel.getHeight() * scale));
    picture = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    ++builds;

    juce::Graphics g (picture);
    // From here on all drawing is in the panel's own units.
    g.addTransform (juce::AffineTransform::scale (scale));

    // Each part as the framework paints it: in its own coordinates, clipped to its bounds.
    const auto paintPart = [this, &g] (juce::Component& component, auto&& paintIt)
    {
        // Undoes the part's transform and clip, so the next part starts from the panel's
        // coordinates again.
        const juce::Graphics::ScopedSaveState state (g);
        g.addTransform (transformBetween (component, panel));
        if (g.reduceClipRegion (component.getLocalBounds()))
            paintIt();
    };

    forEachPaintedBeneath (panel,
                           [&] (juce::Component& component, bool ownPaintingOnly)
                           {
                               paintPart (component,
                                          [&]
                                          {
                                              // An ancestor paints only itself, since its children
                                              // beneath the panel get their own turn; such a
                                              // sibling is painted with all its children.
                                              if (ownPaintingOnly)
                                                  component.paint (g);
                                              else
                                                  component.paintEntireComponent (g, false);
                                          });
                               return true;
                           });

    // The card goes over the ground and under the tiles' cards. It needs no transform, as g is
    // already in panel coordinates.
    panel.paintCardOnly (g);
    for (auto* card : cards)
        paintPart (*card, [&] { card->paintCardOnly (g); });
}

void GraphPanelFramePicture::invalidate() noexcept
{
    // An image that is not valid forces a draw in the next paintLayer; clearing the key also lets
    // go of the background images it held.
    picture = {};
    pictureKey = {};
}
