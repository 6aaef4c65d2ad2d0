#pragma once

#include "ui/backgrounds/BackgroundLevelSource.h"
#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Hexagons": a honeycomb of translucent cells whose brightness swells around two wandering
    focus points; the theme's colours. */
class HexagonalGridBackground : public BackgroundStyleBase
{
public:
    explicit HexagonalGridBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Hexagons B": the honeycomb in the fixed colours with a third focus point; the input level
    makes bright cells flare in the theme's magenta, gain reduction adds a second flare. Without a
    level source, or before the meters first publish, nothing flares. */
class HexagonalGridBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit HexagonalGridBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;

    /** Set by the host right after creating the style. */
    void setLevelSource (BackgroundLevelSource source) { levelSource = std::move (source); }
    bool hasLevelSource() const noexcept { return static_cast<bool> (levelSource); }

    /** One easing step toward the meters' current values; paint takes one per frame. Readings
        that are not finite numbers are skipped. */
    void takeMeterLevels();

    float getLevelGlow() const noexcept { return levelGlow; }
    float getReductionGlow() const noexcept { return reductionGlow; }
    float getReductionAmount() const noexcept { return reductionAmount; }
    float getSmoothedInputDb() const noexcept { return smoothedInputDb; }

private:
    BackgroundLevelSource levelSource;
    float levelGlow = 0.0f;
    float reductionGlow = 0.0f;
    float reductionAmount = 0.0f;
    float smoothedInputDb = -100.0f;
    float smoothedReductionDb = 0.0f;
};
