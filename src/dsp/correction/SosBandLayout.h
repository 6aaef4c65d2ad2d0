#pragma once

#include <array>

// The two 31-band layouts of the cascade: centre frequencies (Hz) and bandwidths given as
// angular frequencies (rad/s). Layout 0 is the standard third-octave series, any other value
// selects the alternate layout.
extern const std::array<double, 31> sosStandardCentresHz;
extern const std::array<double, 31> sosStandardBandwidths;
extern const std::array<double, 31> sosAlternateCentresHz;
extern const std::array<double, 31> sosAlternateBandwidths;

const double* sosBandCentresHz (double freqSpacingType) noexcept;
const double* sosBandwidths (double freqSpacingType) noexcept;
