/*
 * Stacks a background, a surface and a card, and passes size and theme changes down to the content
 * shown in the card. Content is attached and detached but not deleted here, so its owner may
 * destroy it before or after the host.
 */
#include "ui/analysers/StandaloneGraphWindowHost.h"

#include "ui/analysers/AnalyserContainerFactory.h"

namespace ZAROWindowing
{
namespace
{
    void refreshIfThemed (juce::Component* component)
    {
        // The cast yields null both for a null component and for one that is not themed, so
        // callers need no check.
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themed->refreshThemeColours();
    }
} // namespace

StandaloneGraphWindowHost::CardLayer::CardLayer()
{
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setTintedFill (0.8f, 0.3f);
    // The layer itself lets clicks through, while its children still receive them.
    setInterceptsMouseClicks (false, true);
}

StandaloneGraphWindowHost::CardLayer::~CardLayer() { setContentComponent (nullptr); }

void StandaloneGraphWindowHost::CardLayer::setContentComponent (juce::Component* newContent)
{
    if (newContent == content.getComponent())
        return;

    // Null here also covers content deleted elsewhere, which has already left its parent.
    if (auto* old = content.getComponent())
        removeChildComponent (old);

    content = newContent;
    if (newContent != nullptr)
    {
        addAndMakeVisible (newContent);
        // Swapping content does not resize the card, so the new child needs its bounds now.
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

void StandaloneGraphWindowHost::SurfaceLayer::resized()
{
    card.setBounds (6, 6, juce::jmax (getWidth() - 12, 0), juce::jmax (getHeight() - 12, 0));
}

void StandaloneGraphWindowHost::SurfaceLayer::refreshThemeColours()
{
    refreshIfThemed (card.getContentComponent());
    card.repaint();
    repaint();
}

StandaloneGraphWindowHost::StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content)
    : background (AnalyserContainerFactory::createWindowBackground (tree))
{
    addAndMakeVisible (*background);
    // Added after the background so that it is drawn on top.
    addAndMakeVisible (surface);
    surface.card.setContentComponent (content);
}

// Detaches the content before the members are destroyed; the layers' own destructors then find
// null and return early.
StandaloneGraphWindowHost::~StandaloneGraphWindowHost() { surface.card.setContentComponent (nullptr); }

void StandaloneGraphWindowHost::resized()
{
    background->setBounds (getLocalBounds());
    surface.setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::refreshThemeColours()
{
    refreshIfThemed (background.get());
    refreshIfThemed (surface.card.getContentComponent());
    surface.card.repaint();
    surface.repaint();
    repaint();
}
} // namespace ZAROWindowing
