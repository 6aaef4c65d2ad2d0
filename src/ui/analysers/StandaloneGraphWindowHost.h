#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ZAROWindowing
{
/** The frame around an analyser in a pop-out window: the selected background as a still
    picture over the whole window, a rounded surface over it and, inset by 6 px, a tinted card
    that shows the analyser container. The frame does not own the container. */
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
        void resized() override;
        void refreshThemeColours() override;

        CardLayer card;
    };

    StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& tree, juce::Component* content);
    ~StandaloneGraphWindowHost() override;

    void resized() override;
    void refreshThemeColours() override;

    juce::Component& getBackground() const noexcept { return *background; }

    std::unique_ptr<juce::Component> background;
    SurfaceLayer surface;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneGraphWindowHost)
};
} // namespace ZAROWindowing
