#include "ui/analysers/StandaloneGraphWindowHost.h"

#include "ui/analysers/AnalyserContainerFactory.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include <cmath>

namespace ZAROWindowing
{
namespace
{
    void refreshIfThemed (juce::Component* component)
    {
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themed->refreshThemeColours();
    }
} // namespace

StandaloneGraphWindowHost::CardLayer::CardLayer()
{
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setTintedFill (0.8f, 0.3f);
    setInterceptsMouseClicks (false, true);
}

StandaloneGraphWindowHost::CardLayer::~CardLayer() { setContentComponent (nullptr); }

void StandaloneGraphWindowHost::CardLayer::setContentComponent (juce::Component* newContent)
{
    if (newContent == content.getComponent())
        return;

    if (auto* old = content.getComponent())
        removeChildComponent (old);

    content = newContent;
    if (newContent != nullptr)
    {
        addAndMakeVisible (newContent);
        newContent->setBounds (getLocalBounds());
    }
}

void StandaloneGraphWindowHost::CardLayer::resized()
{
    if (auto* c = content.getComponent())
        c->setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::CardLayer::refreshThemeColours()
{
    refreshIfThemed (content.getComponent());
    if (auto* surface = dynamic_cast<SurfaceLayer*> (getParentComponent()))
        surface->invalidatePicture();
    repaint();
}

StandaloneGraphWindowHost::SurfaceLayer::SurfaceLayer()
{
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (card);
}

StandaloneGraphWindowHost::SurfaceLayer::~SurfaceLayer() { card.setContentComponent (nullptr); }

void StandaloneGraphWindowHost::SurfaceLayer::paint (juce::Graphics& g)
{
    const auto reported = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scale = reported > 0.0f ? reported : 1.0f;
    const auto pixelWidth = (int) std::lrint ((float) getWidth() * scale);
    const auto pixelHeight = (int) std::lrint ((float) getHeight() * scale);
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;

    if (! picture.isValid() || picture.getWidth() != pixelWidth || picture.getHeight() != pixelHeight || pictureScale != scale)
    {
        // Over a covering background the layers blend onto opaque pixels as they would in the
        // window; alone they keep their transparency.
        picture = juce::Image (underlay != nullptr ? juce::Image::RGB : juce::Image::ARGB, pixelWidth, pixelHeight, true,
                               juce::SoftwareImageType());
        juce::Graphics layers (picture);
        layers.addTransform (juce::AffineTransform::scale (scale));
        if (underlay != nullptr)
        {
            const juce::Graphics::ScopedSaveState saved (layers);
            layers.setOrigin (underlay->getPosition() - getPosition());
            underlay->paintEntireComponent (layers, false);
        }
        RoundedPanelBase::paint (layers);
        {
            const juce::Graphics::ScopedSaveState saved (layers);
            layers.setOrigin (card.getPosition());
            card.RoundedPanelBase::paint (layers);
        }
        pictureScale = scale;
        ++pictureBuilds;
    }

    // At a whole scale this is a whole-pixel blit, which the window's renderer does a row at a time.
    g.drawImageTransformed (picture, juce::AffineTransform::scale ((float) getWidth() / (float) pixelWidth,
                                                                   (float) getHeight() / (float) pixelHeight));
}

void StandaloneGraphWindowHost::SurfaceLayer::setUnderlay (juce::Component* coveringBackground)
{
    underlay = coveringBackground;
    setOpaque (underlay != nullptr && underlay->getBounds().contains (getBounds()));
    invalidatePicture();
}

void StandaloneGraphWindowHost::SurfaceLayer::invalidatePicture()
{
    picture = {};
    repaint();
}

void StandaloneGraphWindowHost::SurfaceLayer::resized()
{
    card.setBounds (6, 6, juce::jmax (getWidth() - 12, 0), juce::jmax (getHeight() - 12, 0));
    invalidatePicture();
}

void StandaloneGraphWindowHost::SurfaceLayer::refreshThemeColours()
{
    refreshIfThemed (card.getContentComponent());
    invalidatePicture();
    card.repaint();
}

StandaloneGraphWindowHost::StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content)
    : background (AnalyserContainerFactory::createWindowBackground (tree))
{
    addAndMakeVisible (*background);
    addAndMakeVisible (surface);
    surface.card.setContentComponent (content);

    if (auto* still = dynamic_cast<DynamicBackgroundContainer*> (background.get()))
        still->onPictureChanged = [this] { followBackground(); };
    followBackground();
}

StandaloneGraphWindowHost::~StandaloneGraphWindowHost()
{
    if (auto* still = dynamic_cast<DynamicBackgroundContainer*> (background.get()))
        still->onPictureChanged = nullptr;
    surface.card.setContentComponent (nullptr);
}

void StandaloneGraphWindowHost::followBackground()
{
    // A background that covers the window goes into the surface's picture, and the opaque
    // surface then spares its painting; one that leaves gaps keeps painting under it.
    surface.setUnderlay (background->isOpaque() ? background.get() : nullptr);
}

void StandaloneGraphWindowHost::resized()
{
    background->setBounds (getLocalBounds());
    surface.setBounds (getLocalBounds());
    followBackground();
}

void StandaloneGraphWindowHost::refreshThemeColours()
{
    refreshIfThemed (background.get());
    refreshIfThemed (surface.card.getContentComponent());
    followBackground();
    surface.card.repaint();
    repaint();
}
} // namespace ZAROWindowing
