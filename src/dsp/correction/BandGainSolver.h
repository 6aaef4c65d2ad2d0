#pragma once

// Band gain solver of the peaking cascade: 31 band targets in dB become 31 peaking sections
// whose combined magnitude fits, in the least-squares sense, the targets at the band centres
// and the mean of each two neighbouring targets between them (an interaction matrix of
// normalised section responses, a first fit at 17 dB prototype gains, one refinement pass).
// Stateless and reentrant.

constexpr int gensosmagv2_bandCount = 31;
constexpr int gensosmagv2_designPointCount = 61;

struct gensosmagv2_Section
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0; // a0 is 1
};

// Peaking section of linear gain G (> 0) at digital centre omegaC with digital bandwidth
// (radians per sample); it reaches G^0.4 at the band edges and is the identity for G = 1.
gensosmagv2_Section gensosmagv2_peakingSection (double linearGain, double omegaC, double bandwidth) noexcept;

// Arguments: 31 band targets in dB; written: numerator and denominator (93 doubles each,
// column by column: z^0, z^-1, z^-2 of sections 0 ... 30); design rate F in Hz; band layout
// (0 standard, other alternate).
void gensosmagv2_acge3 (const double* targetsDb,
                        double* numerator,
                        double* denominator,
                        double sampleRate,
                        double freqSpacingType);

// 61 x 31 interaction matrix, column by column: entry (k, j) is band j's dB response at design
// frequency k relative to its own dB gain, as a magnitude.
void gensosmagv2_interactionMatrix (const double* linearGains,
                                    const double* omegaC,
                                    const double* omegaDesign,
                                    const double* bandwidth,
                                    double* matrix);

// Least-squares solution of matrix (61 x 31, column by column) * x = targets (61): Householder
// QR with column pivoting and a rank rule; unknowns beyond the rank are 0.
void gensosmagv2_mldivide (const double* matrix, const double* targets, double* x);
