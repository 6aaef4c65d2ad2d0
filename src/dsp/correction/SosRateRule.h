#pragma once

// The one rule that decides at which rate the cascade's sections run, which rate converter
// pair raises the rate, and how much latency that adds. The design, the processing and the
// latency report all ask this function, so that the sections are always designed for the rate
// they actually run at.
namespace ZARO_PostDSPEQ
{
enum class SosConverterFamily
{
    none,       // sections run at the host rate
    up4From441, // x4 from 44,100 Hz
    up4From48,  // x4 from 48,000 Hz
    up2From882, // x2 from 88,200 Hz
    up2From96   // x2 from 96,000 Hz
};

struct SosRatePlan
{
    SosConverterFamily family = SosConverterFamily::none;
    int factor = 1;            // 1, 2 or 4
    double runRate = 0.0;      // rate the sections run and are designed at: factor x host rate
    int latencySamples = 0;    // host-rate delay of the converter pair: 35 (x4), 13 (x2) or 0
};

// The oversampling mode is rounded to the nearest integer (halves away from zero); modes 1 and
// 2 raise the rate alike. The host rate is rounded the same way before it is compared with
// 44,100, 48,000, 88,200 and 96,000 Hz: 44,100.4 Hz converts, 44,100.5 Hz does not.
// Non-finite inputs give no conversion.
SosRatePlan sosRatePlan (double hostSampleRate, double oversampleMode) noexcept;

// Shorthands over sosRatePlan.
double sosRunSampleRate (double hostSampleRate, double oversampleMode) noexcept;
int sosConverterLatencySamples (double hostSampleRate, double oversampleMode) noexcept;
} // namespace ZARO_PostDSPEQ
