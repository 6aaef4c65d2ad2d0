#pragma once

#include "ui/analysers/drawing/LayeredFrame.h"
#include "ui/analysers/stereo/PolarSampleModel.h"
#include "ui/analysers/stereo/StereoTapFeed.h"
#include "ui/constants/PolarFitDirections.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class PolarPerspectiveControlPanel;
class ToggleIconButtonComponent;

/** Each kept output pair as a dot on a half disc, by stereo direction and level: mono straight
    up, left only at the upper left, right only at the upper right, opposite polarity along the
    baseline; pairs pointing into the lower half are turned up and drawn in the accent colour.
    A "PARTY" layer adds links, halos and sparks; "3D" lifts the points onto a dome seen in
    perspective, with a hover panel for the view angles. */
class PolarSampleComponent : public juce::Component,
                             public juce::Timer,
                             public juce::Button::Listener,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    /** The pill look of the two toggles: transparent fill, grey outline. */
    class PillButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        /** The width at which a button of this height shows its text whole. */
        int widthToFit (juce::TextButton& button, int buttonHeight);

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool highlighted, bool down) override;
    };

    PolarSampleComponent();
    ~PolarSampleComponent() override;

    /** One offered pair (the third value is not used). */
    void pushSample (float left, float right, float unused = 0.0f);

    /** The tap of the ring cursor its host reads; the display takes every record from it while
        it is on screen, on the processor's analysis thread. */
    void analyseFrom (ZAROVisualization::StereoRingTap& tap);
    bool isAnalysingOnThread() const noexcept { return feed.isRunning(); }

    /** The meters' targets from the pairs the display took. */
    SharedMetering::StereoMeterStatistics::Targets latestMeterTargets() { return feed.latest().meters; }
    juce::int64 getPairsTaken() const noexcept { return feed.getRecordsTaken(); }

    /** A change empties the ring and starts (16 ms, while on screen) or stops the timer; false
        when unchanged. */
    bool setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    static juce::Path createHalfCirclePlotPath (float centreX, float centreY, float radius);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;
    void buttonClicked (juce::Button*) override;
    void localeChanged() override;

    // The three-dimensional view (PolarSampleComponent3D.cpp).
    void update3DCache();
    void update3DPerspectiveControlVisibility();
    void paint3D (juce::Graphics& g);
    /** The view-value handler: limits the values, stores them and rebuilds the wireframe. */
    void applyViewValues (float yaw, float pitch, float roll, float perspective);

    juce::TextButton& getPartyButton() noexcept { return partyButton; }
    juce::TextButton& getThreeDButton() noexcept { return threeDButton; }
    void setThreeDAttachment (std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment);
    PolarPerspectiveControlPanel* getPerspectivePanel() noexcept { return perspectivePanel.get(); }
    ToggleIconButtonComponent* getPerspectiveToggle() noexcept { return perspectiveToggle.get(); }

    /** The corner the two toggles take (and in 3-D the column of the view-angle panel, where
        it has room): the drawing keeps off it. */
    juce::Rectangle<int> getControlArea() const noexcept { return viewMode == 1 ? controlArea3D : controlArea; }
    /** The half disc, clear of the toggles. */
    PolarSample::PlotGeometry plotGeometry() const;
    /** The 3-D projection: fitted to the whole view, or where that would run under the
        controls, to the larger of the parts left of and below them. */
    PolarFit::ProjectionContext projection3D() const;
    /** Whether the view-angle panel fits beside the 3-D drawing; where not, it is not offered. */
    bool perspectivePanelFits() const noexcept { return panelFits; }

    int getViewMode() const noexcept { return viewMode; }
    bool isPartyMode() const noexcept { return partyMode; }
    /** The display's own ring (for reading while no tap feeds it). */
    const PolarSample::PointRing& getRing() const noexcept { return feed.getModel().view; }
    const std::vector<PolarSample::CachedPoint>& getCachedPoints() const noexcept { return cachedPoints; }
    const PolarSample::Sparks& getSparks() const noexcept { return sparks; }
    const PolarSample::PlotGeometry& getPlot() const noexcept { return plot; }
    float getViewYaw() const noexcept { return viewYaw; }
    float getViewPitch() const noexcept { return viewPitch; }
    float getViewRoll() const noexcept { return viewRoll; }
    float getViewPerspective() const noexcept { return viewPerspective; }
    float getSmoothedLevel() const noexcept { return smoothedLevel.get(); }
    void setSmoothedLevelForTest (float level) noexcept { smoothedLevel.setForTest (level); }
    /** Where the sparks' directions come from (the process-wide generator unless a test sets its own). */
    void setSparkRandomForTest (juce::Random& random) noexcept { sparkRandom = &random; }
    float getPanelAlpha() const noexcept { return panelAlpha; }
    bool isPanelInterceptingClicks() const noexcept { return panelInterceptsClicks; }
    struct Dot
    {
        float x, y, diameter;
    };
    /** The 3-D view's dots by colour (12 level buckets, then the same folded). */
    const std::array<std::vector<Dot>, 24>& get3DDots() const noexcept { return dots3D; }
    const std::array<juce::Path, 24>& getStemPaths() const noexcept { return stemPaths; }
    int getWireframeBuildCount() const noexcept { return wireframeBuildCount; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return frame.getLayers(); }

private:
    void switchViewMode (bool threeDimensional);
    void setup3DPerspectiveControls();
    void paintParty();
    void paintWireframe (juce::Graphics& g, float w, float h) const;

    void updateRunning();
    /** The box of this tick's points (and sparks, in party mode) with the pixels they reach. */
    juce::Rectangle<int> dataArea() const;

    StereoTapFeed<WithStereoMeters<PolarSample::PointRing>> feed;
    bool active = false;
    bool clockWanted = true; // the clock runs from construction until switched off, while on screen
    bool needsRebuild = true; // the next tick rebuilds the points even without new pairs
    std::vector<PolarSample::CachedPoint> cachedPoints;
    PolarSample::PlotGeometry plot;
    juce::Rectangle<int> controlArea, controlArea3D;
    bool panelFits = false;
    int viewMode = 0;
    float viewYaw = 0.0f, viewPitch = 18.0f, viewRoll = 0.0f, viewPerspective = 1.15f;

    std::array<juce::Path, 24> stemPaths;
    std::array<std::vector<Dot>, 24> dots3D;
    LayeredFrame frame3D;
    int viewVersion = 0;
    int wireframeBuildCount = 0;
    PolarSample::SmoothedLevel smoothedLevel;
    std::unique_ptr<PolarPerspectiveControlPanel> perspectivePanel;
    std::unique_ptr<ToggleIconButtonComponent> perspectiveToggle;
    float panelAlpha = 0.0f;
    bool panelInterceptsClicks = false;

    LayeredFrame frame;
    juce::Rectangle<int> lastDataArea; // what the last tick's repaint covered
    PolarSample::Sparks sparks;
    juce::Random* sparkRandom = &juce::Random::getSystemRandom();
    /** A link between two points, as its two ends. */
    struct Link
    {
        juce::Point<float> from, to;
    };
    std::array<std::vector<Link>, 256> links; // by fold, alpha level and width level
    std::array<std::vector<Dot>, 32> haloDots, sparkDots;
    std::vector<int> partySelection;

    PillButtonLookAndFeel pillLookAndFeel;
    juce::TextButton partyButton, threeDButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> threeDAttachment;
    bool partyMode = false;

    OnScreenWatcher onScreen { *this, [this] { updateRunning(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleComponent)
};
