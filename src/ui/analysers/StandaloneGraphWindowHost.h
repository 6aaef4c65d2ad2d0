#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ZAROWindowing
{
/** The frame around an analyser in a pop-out window: the selected background as a still
    picture over the whole window, a rounded surface over it and, inset by 6 px, a tinted card
    that shows the analyser container. The frame does not own the container.

    The analyser repaints many times a second and sees through to what lies under it, so the
    surface keeps the still part of the frame (the background picture when it covers the
    window, its own card and the inner card) in one picture, drawn again only when the size,
    the pixel scale, the theme or the background's picture changes. */
class StandaloneGraphWindowHost : public juce::Component,
                                  public Theme::ThemeRefreshable
{
public:
    /** The inner card; holds the container weakly. The surface draws the card into its
        picture, so the card itself paints nothing. */
    class CardLayer : public RoundedPanelBase,
                      public Theme::ThemeRefreshable
    {
    public:
        CardLayer();
        ~CardLayer() override;
        void paint (juce::Graphics&) override {}
        void setContentComponent (juce::Component* newContent);
        juce::Component* getContentComponent() const noexcept { return content.getComponent(); }
        void resized() override;
        void refreshThemeColours() override;

    private:
        juce::Component::SafePointer<juce::Component> content;
    };

    class SurfaceLayer : public RoundedPanelBase,
                         public Theme::ThemeRefreshable
    {
    public:
        SurfaceLayer();
        ~SurfaceLayer() override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void refreshThemeColours() override;

        /** The background to draw into the picture (when it covers the whole surface, which
            is then opaque), or null. */
        void setUnderlay (juce::Component* coveringBackground);

        /** The picture is drawn again at the next paint. */
        void invalidatePicture();

        /** Pictures drawn so far. */
        int getPictureBuilds() const noexcept { return pictureBuilds; }

        CardLayer card;

    private:
        juce::Component* underlay = nullptr;
        juce::Image picture;
        float pictureScale = 0.0f;
        int pictureBuilds = 0;
    };

    StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content);
    ~StandaloneGraphWindowHost() override;

    void resized() override;
    void refreshThemeColours() override;

    juce::Component& getBackground() const noexcept { return *background; }

    std::unique_ptr<juce::Component> background;
    SurfaceLayer surface;

private:
    void followBackground();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneGraphWindowHost)
};
} // namespace ZAROWindowing
