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

    Nothing of the frame moves while the analyser repaints many times a second, so the frame
    keeps all of it (window colour, background, surface and card) in one picture, drawn again
    only when its size, the theme or the background's picture changed. The surface and the
    card put their parts of it back as opaque components: under the analyser only the card's
    part is copied, and nothing beneath it is painted. */
class StandaloneGraphWindowHost : public juce::Component,
                                  public Theme::ThemeRefreshable
{
public:
    /** The inner card; holds the container weakly. */
    class CardLayer : public RoundedPanelBase,
                      public Theme::ThemeRefreshable
    {
    public:
        CardLayer();
        ~CardLayer() override;
        void setContentComponent (juce::Component* newContent);
        juce::Component* getContentComponent() const noexcept { return content.getComponent(); }
        void paint (juce::Graphics& g) override;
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

        CardLayer card;
    };

    StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content);
    ~StandaloneGraphWindowHost() override;

    void resized() override;
    void refreshThemeColours() override;

    juce::Component& getBackground() const noexcept { return *background; }

    /** Forgets the frame's picture and repaints; the next paint draws it again. */
    void invalidatePicture();
    /** How many times the frame's picture was drawn (for tests). */
    int getPictureBuildCount() const noexcept { return pictureBuilds; }

    std::unique_ptr<juce::Component> background;
    SurfaceLayer surface;

private:
    /** Puts back the part of the frame's picture under a layer, drawing the picture first when
        it is missing or stale. */
    void paintLayerFromPicture (juce::Graphics& g, juce::Component& layer);
    void drawPicture (float scale);

    juce::Image picture;
    float pictureScale = 0.0f;
    int pictureBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneGraphWindowHost)
};
} // namespace ZAROWindowing
