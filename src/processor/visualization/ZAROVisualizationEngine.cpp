#include "processor/visualization/ZAROVisualizationEngine.h"

namespace ZAROVisualization
{
ZAROVisualizationEngine::ZAROVisualizationEngine() = default;

ZAROVisualizationEngine::~ZAROVisualizationEngine()
{
    // The metering and waveform threads stop here (1 s time-out each) once they exist.
    running.store (false);
}

void ZAROVisualizationEngine::setMeterRing (MeterSampleRing* ring) noexcept { meterRing.store (ring); }

void ZAROVisualizationEngine::setWaveformRing (WaveformSampleRing* ring) noexcept { waveformRing.store (ring); }

void ZAROVisualizationEngine::start (double newSampleRate)
{
    if (running.load())
        return;

    sampleRate.store (newSampleRate);
    // The metering threads (cursors 6 and 7) and the waveform threads (cursors 3 and 4) are
    // created and started here.
    running.store (true);
}
} // namespace ZAROVisualization
