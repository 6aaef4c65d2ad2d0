#pragma once

#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <functional>
#include <memory>

/** Slides a drawer panel in from the parent's right edge over a frosted backdrop, and keeps
    the panel while hidden so the next opening shows it again. */
class RightSlidePanelHost : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            private juce::Timer
{
public:
    RightSlidePanelHost();
    ~RightSlidePanelHost() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    void setContent (std::unique_ptr<juce::Component> newContent);
    juce::Component* getContent() const noexcept { return content.get(); }

    /** Any thread. */
    void show();
    void hide();

    /** The host's bounds in its parent for a slide position. */
    juce::Rectangle<int> boundsForProgress (float atProgress) const;
    void placeForProgress();

    /** One animation step at the given time (the timer passes now). */
    void advance (juce::int64 nowMs);

    static juce::int64 nowMs();

    std::function<void()> onShown, onHidden;
    bool isOpen = false;
    bool opening = false;
    float progress = 0.0f;
    float startProgress = 0.0f;
    int topOffset = 40;
    int panelWidth = 420;
    juce::int64 animationStartMs = 0;

private:
    void timerCallback() override;
    void captureFor (juce::Rectangle<int> area);

    std::unique_ptr<juce::Component> content;
    FrostedGlassCard background;
};
