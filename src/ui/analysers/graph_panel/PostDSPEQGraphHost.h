#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"
#include "ui/foundation/FrameClock.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InnerColumnComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class ZAROLimiterAudioProcessor;

/** The analyser strip of the correction panel: one of six analysers at a time (vectorscope,
    polar sample, polar level, spectrum, spectrogram, loudness), picked with a column of
    buttons; the lit button hides it again. An arrow widens the strip over the panel's graph
    column and back, which the main tree remembers ("postdsp_graph_host_expanded"). While an
    analyser shows and the strip is on screen, the editor's frame clock feeds it through the
    cursors the graph panels use. */
class PostDSPEQGraphHost : public RoundedPanelBase,
                           public juce::AudioProcessorValueTreeState::Listener,
                           public LocaleListener
{
public:
    enum class ButtonLayout
    {
        column = 0 // buttons in a column at the right edge
    };

    static constexpr const char* kExpandedLayoutStateProperty = "postdsp_graph_host_expanded";
    static constexpr int viewCount = 6;

    PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor, ButtonLayout layout);
    ~PostDSPEQGraphHost() override;

    void setExpandedLayout (bool shouldBeExpanded);
    bool isExpandedLayout() const noexcept { return expandedLayout; }

    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

    /** Called with the new flag when the strip is widened or narrowed. */
    std::function<void (bool)> onExpandedLayoutChanged;

    // Read by the owner and the tests.
    static GraphKind kindOfView (int view) noexcept;
    int getSelectedView() const noexcept { return selectedView; }
    bool isViewShown() const noexcept { return viewShown; }
    juce::Component* getContainer (int view) const noexcept;
    juce::Button* getViewButton (int view) const noexcept;
    HorizontalButtonWToggle& getLoudnessButton() noexcept { return *loudnessButton; }
    ArrowButtonComponent& getExpandArrow() noexcept { return expandArrow; }
    /** One feed tick's work: the records taken for the shown analyser (0 while hidden). */
    int feedShownView();
    /** An analyser is selected and shown (the clock's own switch). */
    bool isFeedEnabled() const noexcept { return feedClock.isEnabled(); }
    /** Frames arrive: an analyser shows and the strip is on screen. */
    bool isFeeding() const noexcept { return feedClock.isTicking(); }

private:
    void selectView (int view);
    void updateVisibleView();
    void updateButtonStates();
    void applyButtonTexts();
    static bool fitsStripButton (const juce::String& text, int buttonWidth);

    juce::AudioProcessorValueTreeState& tree;
    ZAROLimiterAudioProcessor& processor;
    ButtonLayout buttonLayout;
    ZezUdeLookAndFeel lookAndFeel;
    std::array<std::unique_ptr<juce::Component>, viewCount> containers;
    std::unique_ptr<InnerColumnComponent> column;
    std::array<std::unique_ptr<HorizontalButton>, 5> buttons;
    std::unique_ptr<HorizontalButtonWToggle> loudnessButton;
    ArrowButtonComponent expandArrow;
    int selectedView = 0;
    bool viewShown = false;
    bool expandedLayout = false;

    // The loudness switch may change on the audio thread (host automation).
    ParameterValueRelay loudnessRelay { [this] (float value) { loudnessButton->setNestedToggleOn (value > 0.5f); } };
    FrameClock::Subscription feedClock { *this, [this] { feedShownView(); }, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQGraphHost)
};
