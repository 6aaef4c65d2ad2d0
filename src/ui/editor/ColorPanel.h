#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ThemeSeeds.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The theme editor panel, and the stored theme: the file and the seed record format it is
    written in. The panel shows the instance's theme seeds; editing them joins it later. */
class ColorPanel : public juce::Component,
                   public Theme::ThemeRefreshable,
                   public LocaleListener
{
public:
    explicit ColorPanel (juce::AudioProcessorValueTreeState& state);
    ~ColorPanel() override;

    void paint (juce::Graphics&) override;
    /** Lays the panel out for the current compact flag. */
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Inside a drawer: no backdrop and no row backgrounds of its own. */
    bool drawerPresentation = false;
    /** Tighter rows for short editors. */
    bool compactLayout = false;
    /** Called by the close icon and the done button. */
    std::function<void()> onCloseRequested;

    juce::Label titleLabel, subtitleLabel;
    ToggleIconButtonComponent closeButton;
    juce::TextButton doneButton;

    /** The height of one seed row for the current layout. */
    int rowHeight() const noexcept { return compactLayout ? 30 : 44; }

    /** "color_theme.json" in the product's state folder. */
    static juce::File getThemeFile();

    /** Fills all eight seeds from a JSON object keyed by the seed names; missing or unreadable
        colours take the default seeds' colours, numbers are limited to their ranges and a
        non-number reads as 0. Returns false and leaves the seeds alone when the value is not
        an object. */
    static bool varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds);

private:
    struct SeedRow
    {
        const char* titleKey;
        const char* descriptionKey;
        juce::Colour colour;
        juce::Rectangle<int> bounds;
    };

    void readSeeds();
    void closeRequested();

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::vector<SeedRow> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPanel)
};
