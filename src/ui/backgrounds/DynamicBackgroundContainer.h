#pragma once

#include "processor/rings/RingReaderRegistration.h"
#include "ui/backgrounds/BackgroundLevelSource.h"
#include "ui/backgrounds/OverlayBuffering.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

namespace SharedVisualization
{
class SharedFFTBuffer;
}

/** The background layer behind a panel: hosts the style chosen by "backgroundStyle", sized to
    fill the container, and shows it live (animating on its own timer) or as a still snapshot
    rendered once into an image, as "bgAnimationPaused" and the container's static mode ask.
    A static container is always still; only the editor's container animates.

    The owner adds it as its rearmost child and gives it its whole area; it takes no mouse
    clicks. Styles that cover their area make it opaque, so nothing behind it is painted; a live
    see-through style composes its frames over a picture of its parents' own painting (from the
    nearest opaque one), so it covers its area too. While
    the style animates, the owner's other children are drawn from cached pictures over each new
    frame (OverlayBuffering). Parameter changes may arrive on any thread: they are posted to the
    message thread, where everything else happens. */
class DynamicBackgroundContainer : public juce::Component,
                                   public Theme::ThemeRefreshable,
                                   public juce::AudioProcessorValueTreeState::Listener
{
public:
    DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool staticMode);
    ~DynamicBackgroundContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void refreshThemeColours() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Clips the style to a rounded rectangle (the preset browser and the audio settings
        drawer use radius 15); the snapshot keeps the clipped corners transparent. */
    void setRoundedCorners (bool enabled, float radius);

    /** The editor's meter slot, for the level-reactive hexagon grid; an empty source clears it.
        With a source the spectrum grain's cell glow is toned down to 0.38. */
    void setVisualizationOutput (BackgroundLevelSource source);

    /** The processor's spectrum ring, for the spectrum grain; it must outlive the container. */
    void setSpectrumSource (SharedVisualization::SharedFFTBuffer* source);

    /** Copies the corner settings into the hosted style and repaints it. */
    void applyRoundedCornersToBackground();

    /** Renders the snapshot again when the container shows one; does not repaint. */
    void refreshSnapshotCache();

    /** Called on the message thread when the picture it shows may have changed for a reason
        other than animation: a new style or size, a theme change, a style's own new look. */
    std::function<void()> onPictureChanged;

    juce::Component* getBackground() const noexcept { return background.get(); }
    /** While the style animates, the parent's other children are drawn from pictures. */
    const OverlayBuffering& getOverlayBuffering() const noexcept { return overlays; }
    int getCurrentStyleIndex() const noexcept { return currentStyleIndex.load(); }
    bool isStaticMode() const noexcept { return staticMode; }
    bool isSnapshotActive() const noexcept { return snapshotActive; }
    const juce::Image& getSnapshotImage() const noexcept { return snapshotImage; }

private:
    void createBackground (int index);
    void showRequestedStyle();
    void syncSnapshotState();
    void pauseAnimation();
    void resumeAnimation();
    void handOnSources();
    void updateSpectrumReader();
    void updateOpacity();
    /** A live see-through style is given what lies behind it to compose its frames over. */
    void updateUnderlay();
    /** The parents that paint behind the container, from the nearest opaque one inward; empty
        when none of them is opaque (what lies behind is then not known). */
    juce::Array<juce::Component*> ancestorsBehind() const;
    void paintWhatLiesBehind (juce::Graphics& g) const;
    int parameterStyleIndex() const;
    void notifyPictureChanged();

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<juce::Component> background;
    BackgroundLevelSource visualizationOutput;
    SharedVisualization::SharedFFTBuffer* spectrumSource = nullptr;
    RingReaderRegistration<SharedVisualization::SharedFFTBuffer> spectrumReading; // counted as a reader of it
    /** The index of the style built last; parameter callbacks on any thread read it. */
    std::atomic<int> currentStyleIndex { 1 };
    /** The index last asked for, so that repeated notifications post nothing. */
    std::atomic<int> requestedStyleIndex { 1 };
    const bool staticMode;
    bool snapshotActive = false;
    bool roundedCorners = false;
    float cornerRadius = 15.0f;
    juce::Image snapshotImage;
    OverlayBuffering overlays { *this };
    /** Made on the message thread; parameter callbacks on other threads only copy it. */
    const juce::Component::SafePointer<DynamicBackgroundContainer> selfReference { this };
    // Host automation may change the style and the pause on the audio thread: the relays wake
    // the message thread without allocating.
    ParameterValueRelay styleRelay { [this] (float) { showRequestedStyle(); } };
    ParameterValueRelay pausedRelay { [this] (float)
                                      {
                                          syncSnapshotState();
                                          repaint();
                                      } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicBackgroundContainer)
};
