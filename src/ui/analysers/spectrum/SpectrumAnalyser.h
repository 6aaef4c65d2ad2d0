#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <complex>
#include <memory>
#include <vector>

/** The analysis half of the spectrum view: five smoothed level curves (stereo sum, left, right,
    mid, side) on a logarithmic axis from 20 Hz to just below 20 kHz, one point per two bins.

    Every H output pairs a frame runs over the newest N pairs of each channel, windowed and
    scaled so that a full-scale sine on a bin reads 1 (0 dB) whatever the size and window. The
    magnitudes are averaged with the previous level in the linear domain (a level at the floor
    counting as the floor's own magnitude) and the level then
    follows that target with an attack or release coefficient in dB.

    All five channels come from one complex transform per frame: left as its real part and
    right as its imaginary part give both spectra, and the sum and the side are linear
    combinations of those (the mid channel carries the sum's curve).

    Only juce_dsp and juce_core: no GUI code, so it runs headless and in the benchmarks. All
    calls come from one thread at a time (the view's analysis thread, or the message thread
    while none runs); the view's feed serialises them. */
class SpectrumAnalyser
{
public:
    enum Channel { stereo = 0, left, right, mid, side, numChannels };

    static constexpr float silenceDb = -100.0f;
    static constexpr double defaultSampleRate = 44100.0;

    struct SizeSetting
    {
        int size;
        int order;
        float overlap;
        int hop;
        int repaintHz;
    };

    /** The five sizes in item order: hop and repaint rate of each. */
    static const std::array<SizeSetting, 5>& sizeSettings();

    /** The setting for a size (rounded down to a power of two within 1,024 .. 16,384). */
    static SizeSetting sizeSettingForOrder (int order);

    /** Item lists of the three time settings, in seconds. */
    static const std::array<float, 8>& averagingTimes();
    static const std::array<float, 8>& attackTimes();
    static const std::array<float, 11>& releaseTimes();

    /** Per-frame coefficient of a time constant at 60 frames a second: 1 - exp(-1 / (60 T)). */
    static float coefficientForTime (float seconds);

    SpectrumAnalyser();

    /** One output pair. Non-finite samples count as silence. Runs a frame every H pairs. */
    void pushSample (float left, float right);

    /** Changes the size from an item text ("1024" .. "16384"); false when nothing changed
        (same size, or a text that names no size). Level curves keep their reading at each
        frequency, carried over to the new size's points. */
    bool setFftSizeFromText (const juce::String& sizeText);
    bool setFftOrder (int newOrder);

    /** Window by item index; outside 0..7 selects Hann. FIFOs and levels stay. */
    void setWindowMethod (int index);

    void setAveragingTime (float seconds);
    void setAttackTime (float seconds);
    void setReleaseTime (float seconds);

    /** The stream's rate for the frequency axis; ignored unless positive and finite. */
    void setSampleRate (double newRate);

    /** Empties FIFOs, work buffers and levels; analysed flags, settings and hop stay. */
    void reset();

    /** The pairs that follow do not continue those before (records were lost on the way):
        no frame runs until the FIFOs hold N pairs from after the break, so a frame never
        spans it. The levels hold meanwhile. */
    void restartAfterBreak();

    /** Frames run since construction; a change tells a reader that the levels moved. */
    juce::uint32 getFrameCount() const noexcept { return frameCount; }

    int getFftOrder() const noexcept { return order; }
    int getFftSize() const noexcept { return fftSize; }
    int getHop() const noexcept { return hop; }
    int getNumPoints() const noexcept { return fftSize / 2; }
    int getRepaintHz() const noexcept { return sizeSettingForOrder (order).repaintHz; }
    int getWindowMethod() const noexcept { return windowMethod; }
    double getSampleRate() const noexcept { return sampleRate; }

    float getAveragingTime() const noexcept { return averagingTime; }
    float getAttackTime() const noexcept { return attackTime; }
    float getReleaseTime() const noexcept { return releaseTime; }
    float getAveragingCoefficient() const noexcept { return averagingCoefficient; }
    float getAttackCoefficient() const noexcept { return attackCoefficient; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    /** Level curve of a channel in dB, getNumPoints() values. */
    const std::vector<float>& getLevels (int channel) const { return levels[(size_t) channel]; }
    bool isAnalysed (int channel) const noexcept { return (analysedMask & (1u << channel)) != 0; }
    bool anyAnalysed() const noexcept { return analysedMask != 0; }

    /** Scaled magnitudes of the channel's last frame, bins 0 .. N/2. */
    const float* getFrameMagnitudes (int channel) const { return magnitudes[(size_t) channel].data(); }

    /** Frequency of display point i of n: 20 * 1000^(i / n) Hz in single precision. */
    static float pointFrequency (int index, int numPoints);

    /** Sum of the current window table's samples. */
    float getWindowSum() const noexcept { return windowSum; }

private:
    void rebuildWindow();
    void rebuildPointMap();
    void sizeBuffers();
    void runFrame();
    void transformFrame();
    void updateLevels (int channel);
    static void remapCurve (std::vector<float>& curve, int newNumPoints);

    int order = 11;
    int fftSize = 2048;
    int hop = 1536;
    int windowMethod = 2;
    double sampleRate = defaultSampleRate;

    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> window;
    float windowSum = 0.0f;

    // The left and right FIFOs are circular buffers of the newest N values; writePosition is
    // the slot of the next value (the oldest), pairsSinceFrame counts towards the hop.
    std::array<std::vector<float>, 2> fifos;
    int writePosition = 0;
    int pairsSinceFrame = 0;
    int pairsUntilWhole = 0; // after a break, pairs still missing from a frame without one
    juce::uint32 frameCount = 0;

    std::vector<std::complex<float>> transformInput, transformOutput;
    // Bins 0 .. N/2 of each channel's last frame, then two zeros that points above half the
    // sample rate read, so the level loop interpolates every point the same way.
    std::array<std::vector<float>, numChannels> magnitudes;
    std::array<std::vector<float>, numChannels> levels;
    std::vector<int> pointBins;      // lower bin of each point's interpolation
    std::vector<float> pointWeights; // share of the upper bin
    std::vector<float> pointMagnitudes; // the linear magnitude at each point, per frame
    unsigned analysedMask = 0;

    float averagingTime = 0.05f, averagingCoefficient = 0.3f;
    float attackTime = 0.01f, attackCoefficient = 0.0f;
    float releaseTime = 0.2f, releaseCoefficient = 0.0f;

    juce::CriticalSection inputLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyser)
};
