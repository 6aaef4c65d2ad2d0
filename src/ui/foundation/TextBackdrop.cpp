#include "ui/foundation/TextBackdrop.h"

#include "ui/foundation/ColourContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Theme::TextBackdrop
{
namespace
{
const juce::Identifier pictureBehindProperty { "textBackdropPicture" };

/** WCAG's enhanced level for body text: a margin for the picture's own variations under a text
    whose new colour is chosen against the picture's middle colour. */
constexpr float comfortableRatio = 7.0f;

/** The kept picture travels in the panel's properties as its reference-counted pixel data. */
juce::Image pictureKeptBy (const juce::Component& component)
{
    if (const auto* kept = component.getProperties().getVarPointer (pictureBehindProperty))
        if (auto* pixels = dynamic_cast<juce::ImagePixelData*> (kept->getObject()))
            return juce::Image (juce::ImagePixelData::Ptr (pixels));
    return {};
}

/** The middle (by luminance) of the picture's pixels in the area, as the screen shows them
    (over black); nothing when the area holds none. */
std::optional<juce::Colour> middlePixel (const juce::Image& picture, juce::Rectangle<int> area)
{
    area = area.getIntersection (picture.getBounds());
    if (area.isEmpty())
        return std::nullopt;

    std::vector<juce::Colour> found;
    const juce::Image::BitmapData pixels (picture, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    found.reserve ((size_t) (pixels.width * pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            found.push_back (juce::Colours::black.overlaidWith (pixels.getPixelColour (x, y)));

    const auto middle = found.begin() + (long) found.size() / 2;
    std::nth_element (found.begin(), middle, found.end(), [] (juce::Colour a, juce::Colour b)
                      { return Contrast::relativeLuminance (a) < Contrast::relativeLuminance (b); });
    return *middle;
}

/** Where the label's text lies: its width and height at the label's font, placed by its
    justification inside the label's border; the whole label when it shows no text. */
juce::Rectangle<int> textBoxOf (const juce::Label& label)
{
    const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    if (label.getText().isEmpty() || textArea.isEmpty())
        return label.getLocalBounds();

    const auto font = label.getFont();
    const auto width = juce::jmin ((float) textArea.getWidth(), font.getStringWidthFloat (label.getText()));
    const auto height = juce::jmin ((float) textArea.getHeight(), font.getHeight());
    return label.getJustificationType().appliedToRectangle (juce::Rectangle<int> ((int) std::ceil (width), (int) std::ceil (height)), textArea);
}
} // namespace

void setPictureBehind (juce::Component& panel, const juce::Image& picture)
{
    if (picture.isValid())
        panel.getProperties().set (pictureBehindProperty, juce::var (picture.getPixelData()));
    else
        panel.getProperties().remove (pictureBehindProperty);
}

std::optional<juce::Colour> findColourBehind (const juce::Component& component, juce::Rectangle<int> area)
{
    for (auto* keeper = &component; keeper != nullptr; keeper = keeper->getParentComponent())
    {
        const auto picture = pictureKeptBy (*keeper);
        if (! picture.isValid())
            continue;
        if (keeper->getWidth() <= 0 || keeper->getHeight() <= 0)
            return std::nullopt;

        const auto inKeeper = keeper->getLocalArea (&component, area).toFloat();
        const auto toPicture = juce::AffineTransform::scale ((float) picture.getWidth() / (float) keeper->getWidth(),
                                                             (float) picture.getHeight() / (float) keeper->getHeight());
        // At least one pixel, so that a thin text still finds what lies behind it.
        const auto pixels = inKeeper.transformedBy (toPicture).getSmallestIntegerContainer();
        return middlePixel (picture, pixels.withSize (juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight())));
    }
    return std::nullopt;
}

juce::Colour textColourFor (const juce::Label& label, juce::Colour themeColour, juce::Colour ownFill)
{
    const auto behind = findColourBehind (label, textBoxOf (label));
    if (! behind.has_value())
        return themeColour;

    const auto background = behind->overlaidWith (ownFill);
    const auto ratioOf = [&background] (juce::Colour text) { return Contrast::ratio (background.overlaidWith (text), background); };
    if (ratioOf (themeColour) >= Contrast::bodyTextRatio)
        return themeColour;

    return Contrast::readableOn (background.overlaidWith (themeColour), background, comfortableRatio);
}

void paintUnderChildren (juce::Graphics& g, juce::Component& target)
{
    std::vector<juce::Component*> chain;
    for (auto* c = &target; c != nullptr; c = c->getParentComponent())
        chain.insert (chain.begin(), c);

    // As the framework paints a parent and then its child: each paint within the child's
    // bounds, in a graphics state of its own.
    for (auto* c : chain)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        const auto area = target.getLocalArea (c, c->getLocalBounds());
        if (! g.reduceClipRegion (area))
            continue;
        g.setOrigin (area.getPosition());
        c->paint (g);
    }
}

bool liesWithinWindow (const juce::Component& component)
{
    const auto* window = component.getTopLevelComponent();
    const auto area = window->getLocalArea (&component, component.getLocalBounds());
    return window->getLocalBounds().contains (area);
}

juce::Image pictureUnderChildren (juce::Component& target, float scale)
{
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) target.getWidth() * scale)),
                         juce::jmax (1, juce::roundToInt ((float) target.getHeight() * scale)), true);
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintUnderChildren (g, target);
    return picture;
}
} // namespace Theme::TextBackdrop
