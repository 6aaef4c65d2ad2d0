/*
 * Checks how SpectrogramParameters::apply turns a parameter id and a raw float into state. A value
 * ends up in the analyser (smoothing times) or in the view model (everything drawn), and the
 * returned flag says whether the picture has to be repainted. A small fixture holds both targets,
 * so a test sets one parameter and then reads whichever object should have changed. The last test
 * pins the list of listened ids, whose order and size are part of what is checked.
 */
#include <gtest/gtest.h>

#include "ui/analysers/spectrogram/SpectrogramAnalyser.h"
#include "ui/analysers/spectrogram/SpectrogramParameterMapping.h"
#include "ui/analysers/spectrogram/SpectrogramViewModel.h"

#include <functional>
#include <limits>

namespace spectrogram_parameter_mapping_test
{
// Owns both objects that apply can write to, at their default values, plus the flag from the
// latest call. Because everything starts at the defaults, a rejected value can be recognised by
// the default still being there.
struct SpectrogramMapped
{
    SpectrogramAnalyser analysis;
    SpectrogramViewModel view;
    bool repaint = false;

    // Returns the fixture itself so that a check can set a value and read the flag in one
    // expression. The flag is overwritten on every call, so it must be read before the next one.
    SpectrogramMapped& set (const juce::String& id, float value)
    {
        repaint = SpectrogramParameters::apply (id, value, analysis, view);
        return *this;
    }
};

// Each of the thirteen parameters at its bounds, past them and between list entries.
TEST (SpectrogramParameterMapping, ChoicesAndValuesAreClampedToTheirLists)
{
    // Values past the end are not all treated alike. History, slices, fade, intensity and
    // placement take the nearest list entry, so placement 7 reads as 3. Averaging and release drop
    // an index outside their list: averaging 8 and -1 leave the time at 0.3, and release 11 leaves
    // it at 0.05. The angles, depth and perspective are continuous and are clamped to their range,
    // while projection switches at 0.5.
    const struct
    {
        const char* id;
        float value;
        // Each row brings its own reader because the results live in two objects and have
        // different types. Integers and enums are cast to float so that one comparison serves
        // every row.
        std::function<float (const SpectrogramMapped&)> read;
        float expected;
    } cases[] = {
        { "spectrogram_history", 0.0f, [] (const SpectrogramMapped& m) { return (float) m.view.visibleHistoryFrames; }, 30.0f },
        { "spectrogram_history", 13.0f, [] (const SpectrogramMapped& m) { return (float) m.view.visibleHistoryFrames; }, 540.0f },
        { "spectrogram_history", 40.0f, [] (const SpectrogramMapped& m) { return (float) m.view.visibleHistoryFrames; }, 540.0f },
        { "spectrogram_history", -3.0f, [] (const SpectrogramMapped& m) { return (float) m.view.visibleHistoryFrames; }, 30.0f },
        { "spectrogram_history", 9.6f, [] (const SpectrogramMapped& m) { return (float) m.view.visibleHistoryFrames; }, 360.0f },
        { "spectrogram_slices", 0.0f, [] (const SpectrogramMapped& m) { return (float) m.view.renderedSlices; }, 40.0f },
        { "spectrogram_slices", 10.0f, [] (const SpectrogramMapped& m) { return (float) m.view.renderedSlices; }, 360.0f },
        { "spectrogram_slices", 99.0f, [] (const SpectrogramMapped& m) { return (float) m.view.renderedSlices; }, 360.0f },
        { "spectrogram_fade", 0.0f, [] (const SpectrogramMapped& m) { return m.view.fadeOpacity; }, 0.05f },
        { "spectrogram_fade", 7.0f, [] (const SpectrogramMapped& m) { return m.view.fadeOpacity; }, 0.38f },
        { "spectrogram_fade", 15.0f, [] (const SpectrogramMapped& m) { return m.view.fadeOpacity; }, 1.0f },
        { "spectrogram_fade", 1.0e9f, [] (const SpectrogramMapped& m) { return m.view.fadeOpacity; }, 1.0f },
        { "spectrogram_intensity", 0.0f, [] (const SpectrogramMapped& m) { return m.view.intensityAlpha; }, 0.4f },
        { "spectrogram_intensity", 6.0f, [] (const SpectrogramMapped& m) { return m.view.intensityAlpha; }, 1.0f },
        { "spectrogram_intensity", 8.0f, [] (const SpectrogramMapped& m) { return m.view.intensityAlpha; }, 1.0f },
        { "spectrogram_averaging", 3.0f, [] (const SpectrogramMapped& m) { return m.analysis.getAveragingCoefficient(); }, 0.05404055f },
        { "spectrogram_averaging", 0.0f, [] (const SpectrogramMapped& m) { return m.analysis.getAveragingTime(); }, 0.02f },
        { "spectrogram_averaging", 7.0f, [] (const SpectrogramMapped& m) { return m.analysis.getAveragingCoefficient(); }, 0.016528547f },
        { "spectrogram_averaging", 8.0f, [] (const SpectrogramMapped& m) { return m.analysis.getAveragingTime(); }, 0.3f }, // ignored
        { "spectrogram_averaging", -1.0f, [] (const SpectrogramMapped& m) { return m.analysis.getAveragingTime(); }, 0.3f },
        { "spectrogram_release", 0.0f, [] (const SpectrogramMapped& m) { return m.analysis.getReleaseCoefficient(); }, 0.81112444f },
        { "spectrogram_release", 10.0f, [] (const SpectrogramMapped& m) { return m.analysis.getReleaseTime(); }, 0.5f },
        { "spectrogram_release", 11.0f, [] (const SpectrogramMapped& m) { return m.analysis.getReleaseTime(); }, 0.05f }, // ignored
        { "spectrogram_projection", 0.49f, [] (const SpectrogramMapped& m) { return (float) m.view.projectionMode; }, 0.0f },
        { "spectrogram_projection", 0.5f, [] (const SpectrogramMapped& m) { return (float) m.view.projectionMode; }, 1.0f },
        { "spectrogram_placement", 3.0f, [] (const SpectrogramMapped& m) { return (float) m.view.placementMode; }, 3.0f },
        { "spectrogram_placement", 7.0f, [] (const SpectrogramMapped& m) { return (float) m.view.placementMode; }, 3.0f },
        { "spectrogram_placement", -2.0f, [] (const SpectrogramMapped& m) { return (float) m.view.placementMode; }, 0.0f },
        { "spectrogram_yaw", 200.0f, [] (const SpectrogramMapped& m) { return m.view.viewYaw; }, 180.0f },
        { "spectrogram_yaw", -181.0f, [] (const SpectrogramMapped& m) { return m.view.viewYaw; }, -180.0f },
        { "spectrogram_pitch", -500.0f, [] (const SpectrogramMapped& m) { return m.view.viewPitch; }, -180.0f },
        { "spectrogram_pitch", 33.5f, [] (const SpectrogramMapped& m) { return m.view.viewPitch; }, 33.5f },
        { "spectrogram_roll", -1.0f, [] (const SpectrogramMapped& m) { return m.view.viewRoll; }, 0.0f },
        { "spectrogram_roll", 361.0f, [] (const SpectrogramMapped& m) { return m.view.viewRoll; }, 360.0f },
        { "spectrogram_depth", 600.0f, [] (const SpectrogramMapped& m) { return m.view.viewDepth; }, 540.0f },
        { "spectrogram_depth", -5.0f, [] (const SpectrogramMapped& m) { return m.view.viewDepth; }, 0.0f },
        { "spectrogram_perspective", 0.1f, [] (const SpectrogramMapped& m) { return m.view.viewPerspective; }, 0.5f },
        { "spectrogram_perspective", 3.0f, [] (const SpectrogramMapped& m) { return m.view.viewPerspective; }, 2.5f },
        { "spectrogram_perspective", 1.7f, [] (const SpectrogramMapped& m) { return m.view.viewPerspective; }, 1.7f },
    };

    for (const auto& c : cases)
    {
        // A fresh fixture for each row, otherwise the rows that expect an ignored value would see
        // what an earlier row had stored instead of the default.
        SpectrogramMapped m;
        m.set (c.id, c.value);
        // At 540 neighbouring floats are about 6e-5 apart, so this tolerance demands an exact
        // match there. For the coefficients below 1 it leaves room for the last bit of rounding.
        EXPECT_NEAR (c.read (m), c.expected, 1.0e-7f) << c.id << " = " << c.value;
    }
}

// Smoothing times change no picture; view values repaint; anything else is ignored.
TEST (SpectrogramParameterMapping, RepaintsOnlyForViewValues)
{
    // One fixture serves the whole test, so the values set here build up and the later checks
    // depend on the earlier calls.
    SpectrogramMapped m;
    EXPECT_TRUE (m.set ("spectrogram_history", 2.0f).repaint);
    EXPECT_TRUE (m.set ("spectrogram_yaw", 10.0f).repaint);
    EXPECT_FALSE (m.set ("spectrogram_averaging", 1.0f).repaint);
    EXPECT_FALSE (m.set ("spectrogram_release", 2.0f).repaint);
    EXPECT_FALSE (m.set ("spectrogram_fft_size", 1.0f).repaint);
    EXPECT_FALSE (m.set ("spectrogram_db_floor", 0.0f).repaint);
    EXPECT_FALSE (m.set ("gridWarp", 1.0f).repaint);
    EXPECT_EQ (m.analysis.getFftSize(), 1024) << "FFT size is not a listened parameter";
    // The floor id was applied with 0 above, so a floor still at -100 shows that the id was
    // ignored altogether and not merely left without a repaint.
    EXPECT_EQ (m.view.dbFloor, -100.0f);

    // This is the yaw of 10 set above and not the default, so the check also catches a NaN that
    // resets the angle.
    const float before = m.view.viewYaw;
    EXPECT_FALSE (m.set ("spectrogram_yaw", std::numeric_limits<float>::quiet_NaN()).repaint);
    // A stored NaN would fail here, since NaN compares unequal to every number.
    EXPECT_EQ (m.view.viewYaw, before);
}

TEST (SpectrogramParameterMapping, ListsTheThirteenParametersInRegistrationOrder)
{
    const auto& ids = SpectrogramParameters::listenedParameterIds();
    // Stops the test when the size is wrong, because the fixed positions checked next would then
    // mean little.
    ASSERT_EQ (ids.size(), 13);
    EXPECT_EQ (ids[0], "spectrogram_history");
    EXPECT_EQ (ids[5], "spectrogram_placement");
    EXPECT_EQ (ids[12], "spectrogram_release");
    // These ids must stay out of the list. For two of them, the FFT size and the floor, the
    // repaint test shows that apply ignores them as well.
    for (auto excluded : { "spectrogram_fft_size", "spectrogram_window_type", "spectrogram_db_floor" })
        EXPECT_FALSE (ids.contains (excluded)) << excluded;

    EXPECT_EQ (SpectrogramParameters::historyItems().size(), 18);
    EXPECT_EQ (SpectrogramParameters::historyItems().getLast(), SpectrogramAnalyser::historyCapacity);
}
} // namespace spectrogram_parameter_mapping_test
