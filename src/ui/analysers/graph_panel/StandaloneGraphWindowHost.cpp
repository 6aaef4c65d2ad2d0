/*
 * Draws a window's backdrop once into an image and lets two nested opaque panels copy their parts
 * from it, so repainting them doesn't repaint the background. The host holds a background, a
 * surface over it and, inside that, a card with the content component, which is not part of the
 * image and paints itself on top. A change of size, theme or background goes to invalidatePicture,
 * which drops the image, and the next paint of a layer rebuilds it through drawPicture. A change
 * of pixel scale is noticed during painting and also leads to a rebuild.
 */
#include "ui/analysers/graph_panel/StandaloneGraphWindowHost.h"

#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include <cmath>

namespace ZAROWindowing
{
namespace
{
    void refreshIfThemed (juce::Component* component)
    {
        // A null component gives a null cast, so callers needn't check whether there is content.
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themed->refreshThemeColours();
    }

    StandaloneGraphWindowHost* hostOf (juce::Component& layer)
    {
        // Null while the layer is outside a host; the layers then paint themselves with the base
        // class.
        return layer.findParentComponentOfClass<StandaloneGraphWindowHost>();
    }
} // namespace

StandaloneGraphWindowHost::CardLayer::CardLayer()
{
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setTintedFill (0.8f, 0.3f);
    setOpaque (true); // drawn from the frame's picture, with what lies beneath it
    // The layer lets clicks on itself through, while the content inside still receives its own.
    setInterceptsMouseClicks (false, true);
}

StandaloneGraphWindowHost::CardLayer::~CardLayer() { setContentComponent (nullptr); }

void StandaloneGraphWindowHost::CardLayer::setContentComponent (juce::Component* newContent)
{
    if (newContent == content.getComponent())
        return;

    // The content is not owned: the old one is taken out of the child list, not deleted.
    if (auto* old = content.getComponent())
        removeChildComponent (old);

    content = newContent;
    if (newContent != nullptr)
    {
        addAndMakeVisible (newContent);
        // Sized right away, since the card's own resized may not run again for a while.
        newContent->setBounds (getLocalBounds());
    }
}

void StandaloneGraphWindowHost::CardLayer::paint (juce::Graphics& g)
{
    if (auto* host = hostOf (*this))
        host->paintLayerFromPicture (g, *this);
    else
        RoundedPanelBase::paint (g);
}

void StandaloneGraphWindowHost::CardLayer::resized()
{
    if (auto* c = content.getComponent())
        c->setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::CardLayer::refreshThemeColours()
{
    // The content is refreshed here because it belongs to another owner; the card's own look lies
    // in the host's picture, which must be redrawn.
    refreshIfThemed (content.getComponent());
    if (auto* host = hostOf (*this))
        host->invalidatePicture();
    repaint();
}

StandaloneGraphWindowHost::SurfaceLayer::SurfaceLayer()
{
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setOpaque (true); // drawn from the frame's picture, with what lies beneath it
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (card);
}

// Releases the content while the card is still whole, as the content's owner may keep using it.
StandaloneGraphWindowHost::SurfaceLayer::~SurfaceLayer() { card.setContentComponent (nullptr); }

void StandaloneGraphWindowHost::SurfaceLayer::paint (juce::Graphics& g)
{
    if (auto* host = hostOf (*this))
        host->paintLayerFromPicture (g, *this);
    else
        RoundedPanelBase::paint (g);
}

void StandaloneGraphWindowHost::SurfaceLayer::resized()
{
    // A 6 px rim of the surface stays visible around the card: 300 by 200 leaves 288 by 188, and
    // below 12 px the size stops at 0.
    card.setBounds (6, 6, juce::jmax (getWidth() - 12, 0), juce::jmax (getHeight() - 12, 0));
}

void StandaloneGraphWindowHost::SurfaceLayer::refreshThemeColours()
{
    refreshIfThemed (card.getContentComponent());
    if (auto* host = hostOf (*this))
        host->invalidatePicture();
    card.repaint();
    repaint();
}

StandaloneGraphWindowHost::StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content)
    : background (AnalyserContainerFactory::createWindowBackground (tree))
{
    // Added first, so it lies beneath the surface.
    addAndMakeVisible (*background);
    addAndMakeVisible (surface);
    surface.card.setContentComponent (content);

    // A background of another type sends no such notice; the picture then follows size, scale and
    // theme. The callback holds a bare this, so the destructor has to clear it.
    if (auto* still = dynamic_cast<DynamicBackgroundContainer*> (background.get()))
        still->onPictureChanged = [this] { invalidatePicture(); };
}

StandaloneGraphWindowHost::~StandaloneGraphWindowHost()
{
    if (auto* still = dynamic_cast<DynamicBackgroundContainer*> (background.get()))
        still->onPictureChanged = nullptr;
    surface.card.setContentComponent (nullptr);
}

void StandaloneGraphWindowHost::resized()
{
    background->setBounds (getLocalBounds());
    surface.setBounds (getLocalBounds());
    // The picture is as large as the host, so a new size makes it useless. It comes after the
    // bounds because drawPicture reads the children's positions.
    invalidatePicture();
}

void StandaloneGraphWindowHost::invalidatePicture()
{
    // Nothing is drawn here, so several changes in a row cost one rebuild at the next paint.
    // Repainting the surface covers the card inside it.
    picture = {};
    surface.repaint();
}

void StandaloneGraphWindowHost::paintLayerFromPicture (juce::Graphics& g, juce::Component& layer)
{
    const auto reported = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A context that reports no usable scale counts as 1, which also keeps the division below from
    // meeting a zero.
    const auto scale = reported > 0.0f ? reported : 1.0f;
    if (getWidth() < 1 || getHeight() < 1)
        return;
    // The surface and the card paint at the same scale, so whichever comes first builds the
    // picture and the other reuses it. A move to a display with another scale rebuilds it.
    if (! picture.isValid() || pictureScale != scale)
        drawPicture (scale);

    const auto area = getLocalArea (&layer, layer.getLocalBounds());
    // Rounded outwards to whole pixels. At scale 1.25 a card at 6 with a width of 288 covers 7.5
    // to 367.5, so pixels 7 to 368 are taken.
    const auto source = (area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (picture.getBounds());
    if (source.isEmpty())
        return;

    // At a whole scale a whole-pixel copy of an opaque picture, which the window's renderer
    // does a row at a time.
    g.drawImageTransformed (picture.getClippedImage (source),
                            juce::AffineTransform::scale (1.0f / scale)
                                .translated ((float) source.getX() / scale - (float) area.getX(),
                                             (float) source.getY() / scale - (float) area.getY()));
}

void StandaloneGraphWindowHost::drawPicture (float scale)
{
    const auto pixelWidth = juce::jmax (1, (int) std::lrint ((float) getWidth() * scale));
    const auto pixelHeight = juce::jmax (1, (int) std::lrint ((float) getHeight() * scale));
    // RGB has no alpha, which suits layers that declare themselves opaque. A host of 300 by 200 at
    // 1.25 gives 375 by 250 pixels.
    picture = juce::Image (juce::Image::RGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    pictureScale = scale;
    ++pictureBuilds;

    juce::Graphics g (picture);
    // From here on the drawing uses the host's own coordinates, whatever the scale.
    g.addTransform (juce::AffineTransform::scale (scale));

    // What the window would paint under the layers: its colour and the still background.
    const auto* window = findParentComponentOfClass<juce::ResizableWindow>();
    g.fillAll (window != nullptr ? window->getBackgroundColour() : juce::Colours::black);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (background->getPosition());
        background->paintEntireComponent (g, false);
    }

    // Names the base class's paint on purpose. The layers' own paint would go back to the host and
    // copy from the picture that is being drawn.
    const auto paintCard = [this, &g] (RoundedPanelBase& layer)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (getLocalPoint (&layer, juce::Point<int>()));
        layer.RoundedPanelBase::paint (g);
    };
    // The surface goes first, as the card lies on top of it.
    paintCard (surface);
    paintCard (surface.card);
}

void StandaloneGraphWindowHost::refreshThemeColours()
{
    // Dropping the picture before the colours change is fine, because repaint just marks areas and
    // the rebuild comes with a later paint, when background and content are refreshed.
    invalidatePicture();
    refreshIfThemed (background.get());
    refreshIfThemed (surface.card.getContentComponent());
    surface.card.repaint();
    surface.repaint();
    repaint();
}
} // namespace ZAROWindowing
