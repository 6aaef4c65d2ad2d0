#include "dsp/fir_design/PostDspIr.h"
#include "unit/fir_design/FailingScratchAllocation.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace post_dsp_ir_wrapper_test
{
using namespace ZARO_PostDSPEQ::PostDspIr;

// A request that passes validation for an even size in range, with flat 0 dB curves. Tests start
// from it and change one thing, so a failure points to that change.
Request validRequest (int firSize, int minimumPhase)
{
    Request request;
    request.leftResponseDb.fill (0.0);
    request.rightResponseDb.fill (0.0);
    request.firSize = firSize;
    request.sampleRate = 48000.0;
    request.minimumPhase = minimumPhase;
    return request;
}

// One bad request: spoil damages a valid request and message is the exact text expected. The spoil
// member is a plain function pointer, so the lambdas stored in it cannot capture anything.
struct Rejection
{
    const char* name;
    void (*spoil) (Request&);
    const char* message;
};

void PrintTo (const Rejection& r, std::ostream* os)
{
    *os << r.name;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const char* const sizeMessage = "firSize must be an even integer between 2 and 65536.";
const char* const rateMessage = "sampleRate must be a finite positive value.";
const char* const curveMessage = "leftResponseDb and rightResponseDb must contain only finite values.";

class PostDspIrRejects : public ::testing::TestWithParam<Rejection>
{
};

TEST_P (PostDspIrRejects, WithItsMessageAndNoFilter)
{
    auto request = validRequest (4096, 0);
    GetParam().spoil (request);

    DerivationResult result;
    result.left.assign (10, 1.0); // stale content must not survive a rejection
    std::string message;

    // A design routine that must never be reached for a rejected request.
    static bool routineCalled;
    // The static keeps its value across the parameter runs in one process, so it has to be reset
    // before each call.
    routineCalled = false;
    auto spy = [] (void*, const double*, const double*, double, double, double, double*, std::int32_t&,
                   double*, std::int32_t&, double*, std::int32_t&, double*, std::int32_t&) { routineCalled = true; };

    // Comparing the exact text also shows which check fired, as size, rate and curve errors each
    // have their own message.
    EXPECT_FALSE (deriveWith (request, result, message, spy));
    EXPECT_EQ (message, GetParam().message);
    EXPECT_FALSE (routineCalled);
    EXPECT_TRUE (result.left.empty());
    EXPECT_TRUE (result.right.empty());
}

// The rows with "CheckedBefore" in their name break two fields at once and thereby fix the order
// of the checks: size, then rate, then curves. The other rows break a single field.
INSTANTIATE_TEST_SUITE_P (
    Requests, PostDspIrRejects,
    ::testing::Values (
        Rejection { "OddSize", [] (Request& r) { r.firSize = 4095; }, sizeMessage },
        Rejection { "SizeZero", [] (Request& r) { r.firSize = 0; }, sizeMessage },
        Rejection { "NegativeSize", [] (Request& r) { r.firSize = -4096; }, sizeMessage },
        Rejection { "SizeAboveLimit", [] (Request& r) { r.firSize = 65538; }, sizeMessage },
        Rejection { "SizeCheckedBeforeRate", [] (Request& r) { r.firSize = 3; r.sampleRate = nan; }, sizeMessage },
        Rejection { "RateZero", [] (Request& r) { r.sampleRate = 0.0; }, rateMessage },
        Rejection { "RateNegative", [] (Request& r) { r.sampleRate = -48000.0; }, rateMessage },
        Rejection { "RateNaN", [] (Request& r) { r.sampleRate = nan; }, rateMessage },
        Rejection { "RateInfinite", [] (Request& r) { r.sampleRate = inf; }, rateMessage },
        Rejection { "RateCheckedBeforeCurves", [] (Request& r) { r.sampleRate = 0.0; r.leftResponseDb[5] = nan; }, rateMessage },
        Rejection { "LeftNaN", [] (Request& r) { r.leftResponseDb[0] = nan; }, curveMessage },
        Rejection { "LeftInfinite", [] (Request& r) { r.leftResponseDb[4000] = inf; }, curveMessage },
        Rejection { "RightNegativeInfinite", [] (Request& r) { r.rightResponseDb[8192] = -inf; }, curveMessage },
        Rejection { "RightNaN", [] (Request& r) { r.rightResponseDb[1] = nan; }, curveMessage }),
    [] (const ::testing::TestParamInfo<Rejection>& paramInfo) { return std::string (paramInfo.param.name); });

// Stand-ins for the design routine, to drive the checks on what it returns.
void writesLength (std::int32_t length, double* a, std::int32_t& al, double* b, std::int32_t& bl,
                   double* c, std::int32_t& cl, double* d, std::int32_t& dl)
{
    // All four lengths are set alike, and a test then overrides the one it is about.
    al = bl = cl = dl = length;

    for (int i = 0; i < 8; ++i)
        a[i] = b[i] = c[i] = d[i] = 0.5;
}

TEST (PostDspIrWrapper, RejectsReturnedLengthsOutsideOneToMaximum)
{
    std::string message;
    DerivationResult result;

    // The outputs come in the order linear left, linear right, minimum left, minimum right; a and
    // b thus belong to phase flag 0, c and d to flag 1.
    auto zeroLength = [] (void*, const double*, const double*, double, double, double, double* a, std::int32_t& al,
                          double* b, std::int32_t& bl, double* c, std::int32_t& cl, double* d, std::int32_t& dl)
    { writesLength (0, a, al, b, bl, c, cl, d, dl); };
    EXPECT_FALSE (deriveWith (validRequest (8, 0), result, message, zeroLength));
    EXPECT_EQ (message, "Generated PostDSPEQ IR size is invalid.");
    EXPECT_TRUE (result.left.empty());

    // Only the minimum-phase right length is spoiled, by one above the maximum of 65536. The other
    // three stay at 8, so the right channel must be checked in its own right.
    auto tooLong = [] (void*, const double*, const double*, double, double, double, double* a, std::int32_t& al,
                       double* b, std::int32_t& bl, double* c, std::int32_t& cl, double* d, std::int32_t& dl)
    { writesLength (8, a, al, b, bl, c, cl, d, dl); dl = 65537; };
    message.clear();
    EXPECT_FALSE (deriveWith (validRequest (8, 1), result, message, tooLong));
    EXPECT_EQ (message, "Generated PostDSPEQ IR size is invalid.");

    // Only the chosen pair is checked: a bad minimum-phase length does not fail a linear request.
    message.clear();
    EXPECT_TRUE (deriveWith (validRequest (8, 0), result, message, tooLong));
    EXPECT_EQ (result.left.size(), 8u);
}

TEST (PostDspIrWrapper, RejectsNonFiniteSamplesOnlyWithinTheReturnedLength)
{
    std::string message;
    DerivationResult result;

    // Index 7 is the last sample within the returned length of 8, and it lies in the right
    // channel, so a check that stops early or looks only at the left would miss it.
    auto nanInside = [] (void*, const double*, const double*, double, double, double, double* a, std::int32_t& al,
                         double* b, std::int32_t& bl, double* c, std::int32_t& cl, double* d, std::int32_t& dl)
    { writesLength (8, a, al, b, bl, c, cl, d, dl); d[7] = nan; };
    EXPECT_FALSE (deriveWith (validRequest (8, 1), result, message, nanInside));
    EXPECT_EQ (message, "Generated PostDSPEQ IR contains non-finite values.");
    EXPECT_TRUE (result.left.empty());
    EXPECT_TRUE (result.right.empty());

    // A value past the returned length is cut away before the check.
    auto infPastEnd = [] (void*, const double*, const double*, double, double, double, double* a, std::int32_t& al,
                          double* b, std::int32_t& bl, double* c, std::int32_t& cl, double* d, std::int32_t& dl)
    { writesLength (6, a, al, b, bl, c, cl, d, dl); a[6] = inf; };
    message.clear();
    EXPECT_TRUE (deriveWith (validRequest (8, 0), result, message, infPastEnd));
    // The filter takes its size from the returned length 6, not from the 8 that were requested.
    EXPECT_EQ (result.left.size(), 6u);
}

TEST (PostDspIrWrapper, MapsThePhaseFlagToTheModeAndPair)
{
    // Static so that the captureless lambda can store the mode it was given.
    static double seenMode;
    auto recorder = [] (void*, const double*, const double*, double mode, double, double, double* a, std::int32_t& al,
                        double* b, std::int32_t& bl, double* c, std::int32_t& cl, double* d, std::int32_t& dl)
    {
        seenMode = mode;
        writesLength (4, a, al, b, bl, c, cl, d, dl);
        // Different first samples identify the pair the wrapper copied: 1.0 for linear, 2.0 for
        // minimum phase.
        a[0] = 1.0; // linear left
        c[0] = 2.0; // minimum left
    };

    std::string message;
    DerivationResult result;
    ASSERT_TRUE (deriveWith (validRequest (8, 0), result, message, recorder));
    EXPECT_EQ (seenMode, 1.0);
    EXPECT_EQ (result.left.front(), 1.0);
    // Latency is half the returned length: 4 / 2 = 2, whereas the requested size of 8 would give
    // 4. Minimum phase reports 0.
    EXPECT_EQ (result.latencySamples, 2);

    ASSERT_TRUE (deriveWith (validRequest (8, 1), result, message, recorder));
    EXPECT_EQ (seenMode, 2.0);
    EXPECT_EQ (result.left.front(), 2.0);
    EXPECT_EQ (result.latencySamples, 0);
}

TEST (PostDspIrWrapper, DesignsBothPhasesAtTheLargestSize)
{
    for (int minimumPhase : { 0, 1 })
    {
        SCOPED_TRACE (minimumPhase);
        auto request = validRequest (65536, minimumPhase);

        // The two channels get different curves, so the energy check below covers a pair with
        // unequal responses.
        for (int i = 0; i < GRID_POINTS; ++i)
        {
            request.leftResponseDb[(std::size_t) i] = 6.0 * std::sin (i * 0.003);
            request.rightResponseDb[(std::size_t) i] = -3.0 + 0.001 * i;
        }

        DerivationResult result;
        std::string message;
        ASSERT_TRUE (derive (request, result, message)) << message;
        ASSERT_EQ (result.left.size(), 65536u);
        ASSERT_EQ (result.right.size(), 65536u);
        // Linear phase delays by half the filter, 65536 / 2 = 32768 samples.
        EXPECT_EQ (result.latencySamples, minimumPhase == 1 ? 0 : 32768);

        double energy = 0.0;

        for (std::size_t i = 0; i < result.left.size(); ++i)
            energy += result.left[i] * result.left[i] + result.right[i] * result.right[i];

        // The pair is normalised jointly: the squares of both channels together add up to 2, which
        // says nothing about how they are split between left and right.
        EXPECT_NEAR (energy, 2.0, 1e-9);
    }
}

// The design's long arrays live in the wrapper's heap scratch area, not on the stack, so even
// the largest minimum-phase design fits a thread with a small stack.
TEST (PostDspIrWrapper, LargestDesignRunsOnASmallStack)
{
    // Carries input and output of the worker thread through the single pointer that pthread
    // passes. It lives in the test's own frame, which stays valid because the thread is joined
    // before the test ends.
    struct Job
    {
        std::unique_ptr<Request> request = std::make_unique<Request>();
        DerivationResult result;
        std::string message;
        bool ok = false;
    } job;

    job.request->leftResponseDb.fill (3.0);
    job.request->rightResponseDb.fill (-3.0);
    job.request->firSize = 65536;
    job.request->sampleRate = 96000.0;
    job.request->minimumPhase = 1;

    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    // 256 KiB is 262144 bytes, while one channel of 65536 doubles takes 524288. A single such
    // array on the stack would already overflow it.
    ASSERT_EQ (pthread_attr_setstacksize (&attributes, 256 * 1024), 0);

    pthread_t thread;
    // Without captures the lambda converts to the function pointer that pthread_create expects.
    auto body = [] (void* argument) -> void*
    {
        auto& j = *static_cast<Job*> (argument);
        j.ok = derive (*j.request, j.result, j.message);
        return nullptr;
    };

    ASSERT_EQ (pthread_create (&thread, &attributes, body, &job), 0);
    // The join must come before the checks below: only then has the thread finished writing ok,
    // message and result.
    pthread_join (thread, nullptr);
    pthread_attr_destroy (&attributes);

    EXPECT_TRUE (job.ok) << job.message;
    EXPECT_EQ (job.result.left.size(), 65536u);
}

TEST (PostDspIrWrapper, WorkStorageThatCannotBeHadIsAFailedDesign)
{
    // Constructed before the call so that it is in place when deriveWith asks for its work
    // storage.
    mendora::test::FailingScratchAllocation noMemory;
    std::string message;
    DerivationResult result;
    // Stale content, to show that the result is also emptied when the failure comes after a valid
    // request was accepted.
    result.left.assign (10, 1.0);

    static bool routineCalled;
    routineCalled = false;
    auto spy = [] (void*, const double*, const double*, double, double, double, double*, std::int32_t&,
                   double*, std::int32_t&, double*, std::int32_t&, double*, std::int32_t&) { routineCalled = true; };

    EXPECT_FALSE (deriveWith (validRequest (4096, 0), result, message, spy));
    EXPECT_EQ (message, "Not enough memory to design the PostDSPEQ IR.");
    // The routine must not be entered without work storage, so the failure has to be noticed
    // before the call.
    EXPECT_FALSE (routineCalled);
    EXPECT_TRUE (result.left.empty());
}
} // namespace post_dsp_ir_wrapper_test
