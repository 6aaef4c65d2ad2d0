#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <utility>

namespace SharedVisualization
{
class SharedFFTBuffer;
}

/** "Grain": five drifting glows over a film grain that is regenerated every four seconds and
    cross-faded, with a faint band sweeping down; the theme's colours. */
class NoiseGrainBackground : public BackgroundStyleBase
{
public:
    explicit NoiseGrainBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    ~NoiseGrainBackground() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Renders one grain frame for a width × height area into the target at a pixel scale
        (reusing its pixels when the size matches). The same seed, size, scale and palette always
        give the same frame. */
    void renderNoiseToImage (juce::Image& target, int width, int height, unsigned seed, float scale = 1.0f) const;

    int getCurrentFrameIndex() const noexcept { return currentFrameIndex; }

private:
    float nextRandom() const noexcept;

    mutable juce::uint32 rngState = 12345;
    juce::Image currentFrameImage, nextFrameImage;
    /** Where the grain frames hold grains: most of each frame is empty. */
    BackgroundCanvas::VisibleRuns currentFrameRuns, nextFrameRuns;
    int currentFrameIndex = -1, nextFrameIndex = -1;
    float grainScale = 1.0f;
};

/** "Grain B": the output's spectrum as mirrored columns of small cells over two glows, in the
    fixed colours with a glow of two theme colours. It drains the processor's spectrum ring as
    its background reader, runs a 1,024-point FFT and shows up to 64 logarithmic bands from
    120 Hz to 12 kHz, normalised to the current range; its timer slows to 500 ms while nothing
    plays. */
class NoiseGrainBackgroundLabs : public BackgroundStyleBase
{
public:
    static constexpr int maxBands = 64;
    static constexpr int fftSize = 1024;

    explicit NoiseGrainBackgroundLabs (bool isStatic);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** Set by the host; the ring must outlive the style. */
    void setSpectrumSource (SharedVisualization::SharedFFTBuffer* source) noexcept { spectrumSource = source; }
    SharedVisualization::SharedFFTBuffer* getSpectrumSource() const noexcept { return spectrumSource; }
    /** Strength of the cells' theme glow; the host lowers it when it has meters to hand on. */
    void setGlowScale (float scale) noexcept { glowScale = scale; }
    float getGlowScale() const noexcept { return glowScale; }

    int getTimerIntervalMs() const noexcept { return timerIntervalMs; }
    bool isSpectrumReady() const noexcept { return spectrumReady; }
    float getBandTarget (int band) const noexcept { return bandTargets[(size_t) juce::jlimit (0, maxBands - 1, band)]; }
    float getSmoothedBinDb (int bin) const noexcept { return smoothedSpectrumDb[(size_t) juce::jlimit (0, fftSize / 2 - 1, bin)]; }

    /** The band count for a width: ⌊width / 32⌋ up to 63, plus one. */
    static int bandCountForWidth (float width) noexcept;
    /** The lowest and highest spectrum bins of a band (120 Hz … 12 kHz, 43.07 Hz per bin). */
    static std::pair<int, int> binRangeOfBand (int band, int bandCount) noexcept;

private:
    void drainSpectrum();
    void pushSample (float sample) noexcept;
    void runFft() noexcept;
    void updateBandTargets (int bandCount);

    SharedVisualization::SharedFFTBuffer* spectrumSource = nullptr;
    float glowScale = 1.0f;
    std::array<float, maxBands> bandTargets {};
    std::array<float, maxBands> bandLevels {};
    juce::dsp::FFT fft { 10 };
    juce::dsp::WindowingFunction<float> window { (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann };
    std::array<float, fftSize * 2> fftData {};
    std::array<float, fftSize / 2> smoothedSpectrumDb {};
    std::array<float, fftSize> fifo {};
    int fifoIndex = 0;
    bool spectrumReady = false;
    int timerIntervalMs = 100;
};
