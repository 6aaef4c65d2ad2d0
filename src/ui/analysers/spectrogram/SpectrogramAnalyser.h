#pragma once

#include "processor/rings/SharedFFTBuffer.h"
#include "processor/visualization/TapSubscription.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace juce::dsp
{
class FFT;
}

/** Which derived channel the spectrogram stores. All five are analysed on every frame, so a
    switch needs no warm-up; Stereo and Mid carry the same signal. */
enum class SpectrogramChannelMode : int
{
    stereo = 0,
    left = 1,
    right = 2,
    mid = 3,
    side = 4
};

/** The analysis half of the spectrogram, free of any component: it turns stereo output samples
    into short-time magnitude spectra of five derived channels on a logarithmic frequency axis
    (20 Hz to just below 20 kHz), smooths them and appends one row per frame to a ring of 1080
    rows that the renderer reads.

    Frames are FFT size long and start every three quarters of a frame (768 or 1536 samples).
    While its view shows, the analysis thread feeds it from a ring tap; settings, resets and
    the renderer's row copy come from the message thread. The analysis lock keeps settings and
    frames apart, the history lock keeps the row copy and the appending of rows apart; each is
    held only for a block of samples or one copy. Records the ring lost are skipped: after a
    break no row is written until a whole frame of samples from after it has arrived. */
class SpectrogramAnalyser : private ZAROVisualization::StereoRingSubscriber
{
public:
    static constexpr int channelCount = 5;
    static constexpr int historyCapacity = 1080;
    static constexpr int minimumOrder = 10;
    static constexpr int maximumOrder = 11;
    static constexpr int hannWindow = 2;
    static constexpr int windowTypeCount = 8;
    static constexpr float smoothingFloorDb = -100.0f;
    static constexpr float smoothingCeilingDb = 0.0f;
    static constexpr double defaultSampleRate = 44100.0;

    SpectrogramAnalyser();
    ~SpectrogramAnalyser() override;

    /** Message thread: the tap to analyse from while running (null: none), and whether the
        analysis thread should feed it now. Each start counts as a break in the signal. */
    void setTap (ZAROVisualization::StereoRingTap* tap) { subscription.setTap (tap); }
    void setRunning (bool shouldRun) { subscription.setRunning (shouldRun); }
    bool isRunning() const noexcept { return subscription.isRunning(); }

    /** Rows appended since construction; a change tells the view there is something to paint. */
    juce::uint32 getRowsWritten() const noexcept { return rowsWritten.load (std::memory_order_acquire); }

    /** Per-frame weight of a time constant at the nominal 60 updates a second,
        1 - exp(-1 / (60 T)), rounded to single precision. */
    static float coefficientForTime (double seconds);

    /** Drains every complete record waiting for the reader (no other cap) and analyses it
        while enabled; disabled, the records are taken and dropped. A record still being
        written after one retry ends the drain; the cursor stays on it. Returns the records
        taken. */
    int processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring, int consumer);

    /** One stereo output pair; a frame is analysed each time a hop of samples has arrived. */
    void pushSample (float left, float right);

    /** What follows does not continue what came before: no row until a whole frame of new
        samples has arrived. */
    void restartAfterBreak();

    /** Switches the FFT size (order clamped to 10..11; an unknown window type gives Hann). An
        unchanged order does nothing at all, not even a window change. A new order keeps the
        oldest samples of each window, resets the history and starts the next frame afresh. */
    void configureFft (int order, int windowType);

    /** Rebuilds the window table at the current size; an unknown type gives Hann. */
    void setWindowType (int windowType);

    /** Averaging and release times in seconds; times that are not positive and finite are
        ignored. */
    void setAveragingTime (float seconds);
    void setReleaseTime (float seconds);

    /** The lowest level new rows may hold; rows already written keep their values. The ceiling
        is always 0 dB. A level that is not finite is ignored. */
    void setDbFloor (float db);

    /** The rate used for bin frequencies from the next frame on. A rate that is not positive
        and finite is ignored, so the last valid one (44100 Hz at first) stays. */
    void setSampleRate (double rate);

    /** Stored channel from the next frame on (clamped to the five modes); nothing is reset. */
    void setChannelMode (int mode);

    /** Returns true when the state changed; every change clears the windows, smoothed spectra
        and the history. */
    bool setEnabled (bool shouldBeEnabled);

    /** Every row back to the current floor, nothing written yet. */
    void resetSpectrogramHistory();

    /** Silent windows and work areas, smoothed spectra at -100 dB, no partial frame, empty
        history. */
    void clearAnalysisState();

    int getFftOrder() const noexcept { return fftOrder; }
    int getFftSize() const noexcept { return fftSize; }
    int getDisplayPointCount() const noexcept { return displayPointCount; }
    int getHopSize() const noexcept { return hopSize; }
    int getWindowType() const noexcept { return windowType; }
    int getInputFill() const noexcept { return inputFill; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getChannelMode() const noexcept { return channelMode; }
    float getAveragingTime() const noexcept { return averagingTime; }
    float getReleaseTime() const noexcept { return releaseTime; }
    float getAveragingCoefficient() const noexcept { return averagingCoefficient; }
    float getAttackCoefficient() const noexcept { return attackCoefficient; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }
    float getDbFloor() const noexcept { return dbFloor; }
    float getDbCeiling() const noexcept { return dbCeiling; }
    bool isAnalysisEnabled() const noexcept { return analysisEnabled; }
    bool channelHasData (int channel) const noexcept;
    bool anyChannelHasData() const noexcept;

    /** Sum of the squares of the window table, the power that the frame scale divides by. */
    double getWindowPower() const noexcept { return windowPower; }
    float getFrameScale() const noexcept { return frameScale; }
    const std::vector<float>& getWindowTable() const noexcept { return windowTable; }

    int getHistoryWriteIndex() const;
    int getHistoryFilledCount() const;
    std::vector<float> getHistoryRow (int ringIndex) const;
    std::vector<float> getSmoothedSpectrum (int channel) const;
    std::vector<float> getInputWindow (int channel) const;

    /** Copies the newest rows, oldest first, into destination (rows back to back) and returns
        how many were copied: at most maxRows and never more than were written. */
    int copyNewestRows (int maxRows, std::vector<float>& destination, int& pointsPerRow) const;

    /** Guards the history ring; the renderer holds it only while it copies rows. */
    const juce::CriticalSection& getHistoryLock() const noexcept { return historyLock; }

private:
    void takeRecords (const Pair* pairs, int count) override;
    void recordsLost() override { restartAfterBreak(); }

    struct PointSource
    {
        int bin = 0;
        float fraction = 0.0f;
        bool belowNyquist = false;
    };

    void rebuildWindow();
    void rebuildPointSources();
    void analyseFrame();
    void smoothChannel (int channel);
    void appendHistoryRow();
    void slideWindows();
    void sizeHistory();

    int fftOrder = minimumOrder;
    int fftSize = 1 << minimumOrder;
    int displayPointCount = fftSize / 2;
    std::unique_ptr<juce::dsp::FFT> transform;
    std::vector<float> windowTable;
    int windowType = hannWindow;
    double windowPower = 0.0;
    float frameScale = 1.0f;

    std::array<std::vector<float>, channelCount> inputBuffers;
    std::array<std::vector<float>, channelCount> fftWorkBuffers;
    std::array<std::vector<float>, channelCount> smoothedSpectra;
    std::array<std::atomic<bool>, channelCount> hasData {};

    // Bin and interpolation weight of each display point, for the current size and rate.
    std::vector<PointSource> pointSources;
    bool pointSourcesValid = false;

    juce::CriticalSection historyLock;
    std::vector<float> spectrogramHistory; // historyCapacity rows of historyRowLength values
    int historyRowLength = 0;
    int historyWriteIndex = 0;
    int historyFilledCount = 0;

    int inputFill = 0;
    int samplesUntilWhole = 0; // after a break, samples still missing from a frame without one
    std::atomic<juce::uint32> rowsWritten { 0 };
    double sampleRate = defaultSampleRate;
    int channelMode = (int) SpectrogramChannelMode::stereo;
    float averagingTime = 0.3f;
    float releaseTime = 0.05f;
    float averagingCoefficient;
    float attackCoefficient;
    float releaseCoefficient;
    bool analysisEnabled = true;
    float dbFloor = -100.0f;
    float dbCeiling = 0.0f;
    int hopSize = 768;

    juce::CriticalSection analysisLock;
    ZAROVisualization::TapSubscription subscription { *this }; // last: it stops first

    JUCE_DECLARE_NON_COPYABLE (SpectrogramAnalyser)
};
