#pragma once

#include <atomic>

class MeterSampleRing;
class WaveformSampleRing;

namespace ZAROVisualization
{
/** Turns the processor's meter ring into smoothed meter values off the audio and message
    threads. Owned by the processor, started by the first prepare and stopped with it.

    Only the processor-facing side lives here so far: the ring addresses and the start that
    happens once. The metering and waveform threads attach in start() and the destructor. */
class ZAROVisualizationEngine
{
public:
    ZAROVisualizationEngine();
    ~ZAROVisualizationEngine();

    /** Addresses of the processor's rings; given again before every start. */
    void setMeterRing (MeterSampleRing* ring) noexcept;
    void setWaveformRing (WaveformSampleRing* ring) noexcept;

    /** Starts the engine at the given rate; does nothing once it runs, so later prepares keep
        the first rate. */
    void start (double newSampleRate);

    bool isRunning() const noexcept { return running.load(); }
    double getSampleRate() const noexcept { return sampleRate.load(); }
    MeterSampleRing* getMeterRing() const noexcept { return meterRing.load(); }
    WaveformSampleRing* getWaveformRing() const noexcept { return waveformRing.load(); }

private:
    std::atomic<MeterSampleRing*> meterRing { nullptr };
    std::atomic<WaveformSampleRing*> waveformRing { nullptr };
    std::atomic<double> sampleRate { 48000.0 };
    std::atomic<bool> running { false };

    ZAROVisualizationEngine (const ZAROVisualizationEngine&) = delete;
    ZAROVisualizationEngine& operator= (const ZAROVisualizationEngine&) = delete;
};
} // namespace ZAROVisualization
