/*
 * Feeds text correction files to the importer and checks both the reported outcome and the curve
 * that reaches the engine. The fixture table calls the reading and hand-over steps one by one, so
 * that the reading can be inspected in between; the other fixture tests go through runImport and
 * look at what its engine stored. Parametric curves are also checked numerically, against
 * reference files, against a plain sum of filter levels, and at single frequencies where the level
 * is known.
 */
#include "unit/import/ImportTestSupport.h"
#include "ui/correction/import/ParametricEqReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace text_import_test
{
using namespace mendora::test::import;
using Kind = CorrectionImport::CorrectionImportOutcome::Kind;
using Source = CorrectionImport::TextCurveSource;

// One fixture and what both import steps must give for it. A points value of 0 also means that the
// engine must not be called at all.
struct TextCase
{
    const char* file;
    Kind kind;
    juce::String message;
    Source source;
    size_t points;
};

TEST (TextImport, FixtureTable)
{
    // Parametric rows expect 512 points whatever the file holds, because filters are evaluated on
    // a fixed grid. Graphic and table rows expect a count that differs by file.
    const TextCase cases[] = {
        { "over-ear-a ParametricEQ.txt", Kind::success, kSuccessMessage, Source::parametric, 512 },
        { "over-ear-a GraphicEQ.txt", Kind::success, kSuccessMessage, Source::graphic, 127 },
        { "apo-config.txt", Kind::success, kSuccessMessage, Source::parametric, 512 },
        { "single-filter.txt", Kind::success, kSuccessMessage, Source::parametric, 512 },
        { "lowercase-no-q.txt", Kind::success, kSuccessMessage, Source::parametric, 512 },
        { "preamp-filter.txt", Kind::success, kSuccessMessage, Source::parametric, 512 },
        { "preamp-graphic.txt", Kind::success, kSuccessMessage, Source::graphic, 3 },
        { "table.txt", Kind::success, kSuccessMessage, Source::table, 2 },
        { "table-three.eq", Kind::success, kSuccessMessage, Source::table, 3 },
        { "fc-24000.txt", Kind::success, kSuccessMessage, Source::table, 2 },
        { "off-filter.txt", Kind::error, kLoadFailed, Source::none, 0 },
        { "empty.apo", Kind::error, kLoadFailed, Source::none, 0 },
        { "comments.apo", Kind::error, kLoadFailed, Source::none, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        auto reading = CorrectionImport::readCorrectionFile (importFixture (c.file));
        EXPECT_FALSE (reading.isCsv);
        EXPECT_EQ (reading.textSource, c.source);

        // The engine is new for each row because storeCalls is compared with 1 or 0; a shared one
        // would carry over calls from earlier rows.
        mendora::test::FakeCorrectionEngine engine;
        const auto outcome = CorrectionImport::handOverCorrectionCurve (reading, engine);
        EXPECT_EQ (outcome.kind, c.kind);
        EXPECT_EQ (outcome.title, c.kind == Kind::success ? kSuccessTitle : kErrorTitle);
        EXPECT_EQ (outcome.message, c.message);
        EXPECT_EQ (engine.stored.frequencies.size(), c.points);
        EXPECT_EQ (engine.storeCalls, c.points > 0 ? 1 : 0);
        // A table may give each side its own column: table-three.eq stores 1, -3, 0 on the left
        // and 2, -4, 0 on the right.
        if (c.source != Source::table)
        {
            EXPECT_EQ (engine.stored.leftDb, engine.stored.rightDb) << "filters and graphic EQ give one level for both sides";
        }
    }
}

// Returns only the left levels, which is enough for filter files because FixtureTable checks that
// both sides are equal. The result is a copy, as run ends with this call.
std::vector<float> storedLevels (const char* file)
{
    const auto run = runImport (importFixture (file));
    return run.engine.stored.leftDb;
}

TEST (TextImport, ChosenValues)
{
    {
        // Graphic EQ points are taken as written; the preamp does not apply to them.
        const auto run = runImport (importFixture ("preamp-graphic.txt"));
        // Exact comparison works because these small whole numbers have exact float values. The
        // 24000 Hz point also shows that graphic points are not cut at the 20 kHz end of the
        // parametric grid.
        EXPECT_EQ (run.engine.stored.frequencies, (std::vector<float> { 20, 1000, 24000 }));
        EXPECT_EQ (run.engine.stored.leftDb, (std::vector<float> { 1, -2, 3 }));
    }
    {
        const auto run = runImport (importFixture ("over-ear-a GraphicEQ.txt"));
        EXPECT_FLOAT_EQ (run.engine.stored.frequencies.front(), 20.0f);
        EXPECT_FLOAT_EQ (run.engine.stored.leftDb.front(), -0.2f);
        // An inner point is checked along with both ends, so a dropped or shifted entry in the
        // middle shows up too.
        EXPECT_FLOAT_EQ (run.engine.stored.frequencies[100], 4783.0f);
        EXPECT_FLOAT_EQ (run.engine.stored.leftDb[100], -5.9f);
        EXPECT_FLOAT_EQ (run.engine.stored.frequencies.back(), 19871.0f);
        EXPECT_FLOAT_EQ (run.engine.stored.leftDb.back(), -16.0f);
        EXPECT_EQ (run.engine.stored.name, "over-ear-a GraphicEQ");
    }
    {
        const auto run = runImport (importFixture ("table-three.eq"));
        EXPECT_EQ (run.engine.stored.frequencies, (std::vector<float> { 20, 1000, 20000 }));
        EXPECT_EQ (run.engine.stored.leftDb, (std::vector<float> { 1, -3, 0 }));
        EXPECT_EQ (run.engine.stored.rightDb, (std::vector<float> { 2, -4, 0 }));
    }

    // A 0 dB filter leaves only the preamp, at every point.
    for (const auto level : storedLevels ("preamp-filter.txt"))
        EXPECT_NEAR (level, -6.5f, 1.0e-6f);

    // A missing Q is 1/sqrt(2); a peaking filter reaches its gain at its centre.
    const auto noQ = storedLevels ("lowercase-no-q.txt");
    // The comparison is exact, so the default must be the very same Q value as the written one,
    // not just a close one.
    EXPECT_EQ (noQ, storedLevels ("explicit-default-q.txt"));
    // The centre need not fall on a grid point, hence the tolerance. Neighbouring points are about
    // 1.4 % apart, so the nearest one is within about 0.7 %.
    EXPECT_NEAR (*std::min_element (noQ.begin(), noQ.end()), -6.0f, 0.01f);
    const auto q1 = storedLevels ("single-filter.txt");
    EXPECT_NEAR (*std::min_element (q1.begin(), q1.end()), -6.0f, 0.05f);
}

TEST (TextImport, GridIsLogSpacedFrom20HzTo20kHz)
{
    const auto run = runImport (importFixture ("single-filter.txt"));
    const auto& f = run.engine.stored.frequencies;
    // Stops here on a wrong size, since elements 510 and 511 are read below.
    ASSERT_EQ (f.size(), 512u);
    EXPECT_FLOAT_EQ (f.front(), 20.0f);
    EXPECT_FLOAT_EQ (f.back(), 20000.0f);
    // 512 points have 511 steps between them, and 20 Hz to 20 kHz is a factor of 1000, so each
    // step multiplies by 1000^(1/511), about 1.0136.
    EXPECT_NEAR (f[511] / f[510], std::pow (1000.0, 1.0 / 511.0), 1.0e-6);
}

struct GoldenPoint
{
    double frequency, level;
};

// Reads "frequency,level" lines and skips empty ones and those starting with '#'. A file that
// cannot be opened gives no points, which the caller's size check reports.
std::vector<GoldenPoint> readGolden (const char* name)
{
    std::ifstream in (importFixture (name).getFullPathName().toStdString());
    std::vector<GoldenPoint> points;
    std::string line;

    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;

        GoldenPoint p {};
        char comma = 0;
        std::istringstream row (line);
        // The char takes up the separator: "20,-1.5" gives 20 and -1.5.
        row >> p.frequency >> comma >> p.level;
        points.push_back (p);
    }

    return points;
}

// numpy reference written by make_parametric_golden.py.
TEST (TextImport, ParametricCurveMatchesCookbookReference)
{
    const std::pair<const char*, const char*> files[] = {
        { "over-ear-a ParametricEQ.txt", "golden-over-ear-a-parametric.txt" },
        { "apo-config.txt", "golden-apo-config.txt" },
    };

    for (const auto& [file, golden] : files)
    {
        SCOPED_TRACE (file);
        const auto reference = readGolden (golden);
        ASSERT_EQ (reference.size(), 512u);

        const auto run = runImport (importFixture (file));
        const auto& stored = run.engine.stored;
        ASSERT_EQ (stored.frequencies.size(), 512u);

        double worst = 0.0;

        for (size_t i = 0; i < 512; ++i)
        {
            // The tolerance grows with frequency: 0.00002 Hz at 20 Hz, 0.02 Hz at 20 kHz.
            EXPECT_NEAR (stored.frequencies[i], reference[i].frequency, reference[i].frequency * 1.0e-6) << i;
            worst = std::max (worst, std::abs (stored.leftDb[i] - reference[i].level));
        }

        // One check on the largest deviation replaces 512 separate ones, and the value is recorded
        // even when the test passes.
        EXPECT_LT (worst, 0.001);
        RecordProperty ("worstDeviationDb", juce::String (worst, 9).toStdString());
    }
}

// Thousands of strong filters: the batched evaluation must still equal the plain sum of the
// filters' levels, without overflow in between.
TEST (TextImport, ManyStrongFiltersSumExactly)
{
    using namespace CorrectionImport;
    ParametricEqText eq;
    eq.preampDb = -1.5f;

    for (int i = 0; i < 3000; ++i)
    {
        const auto type = static_cast<CookbookFilterType> (i % 3);
        // Every fourth filter cuts by 90 dB and the others boost by 60 to 66 dB. The 2250 boosts
        // have nominal gains of at least 135000 dB together, while a double holds amplitude ratios
        // only up to about 6165 dB, so a plain running product could overflow.
        const double gain = (i % 4 == 0) ? -90.0 : 60.0 + (i % 7);
        // Spreads the filters over 25 to 20024 Hz and Q 0.3 to 1.9. For i = 4 this is 173 Hz, -90
        // dB and Q 1.9.
        eq.filters.push_back (makeCookbookBiquad (type, 25.0 + (i * 37) % 20000, gain, 0.3 + (i % 5) * 0.4));
    }

    // One filter that is silent at every frequency of the grid: |H| stays at the 1e-12 floor.
    eq.filters.push_back ({ 0.0, 0.0, 0.0, 0.0, 0.0 });

    std::vector<float> f, l, r;
    appendParametricCurve (eq, f, l, r);
    ASSERT_EQ (f.size(), 512u);

    // Takes 14 of the 512 points (0, 37, up to 481), since each one sums 3001 filters.
    for (size_t i = 0; i < f.size(); i += 37)
    {
        double expected = eq.preampDb;
        for (const auto& filter : eq.filters)
            expected += biquadMagnitudeDb (filter, parametricCurveFrequency ((int) i));

        EXPECT_NEAR (l[i], expected, std::abs (expected) * 1.0e-6) << "point " << i;
    }
}

TEST (TextImport, CookbookShapesAtTheirCorners)
{
    using namespace CorrectionImport;
    const auto peak = makeCookbookBiquad (CookbookFilterType::peaking, 1000.0, -6.0, 1.0);
    // A peaking filter has its full gain at the centre for any Q, so only rounding is allowed for.
    EXPECT_NEAR (biquadMagnitudeDb (peak, 1000.0), -6.0, 1.0e-9);

    // Shelves reach half their gain at the corner and the full gain far away.
    const auto low = makeCookbookBiquad (CookbookFilterType::lowShelf, 1000.0, 6.0, 0.70710677);
    EXPECT_NEAR (biquadMagnitudeDb (low, 1000.0), 3.0, 1.0e-6);
    EXPECT_NEAR (biquadMagnitudeDb (low, 10.0), 6.0, 0.01);
    EXPECT_NEAR (biquadMagnitudeDb (low, 20000.0), 0.0, 0.01);

    // The mirror case with a cut: the gain applies above the corner, and the level far below it
    // stays at 0 dB.
    const auto high = makeCookbookBiquad (CookbookFilterType::highShelf, 1000.0, -4.0, 0.70710677);
    EXPECT_NEAR (biquadMagnitudeDb (high, 1000.0), -2.0, 1.0e-6);
    EXPECT_NEAR (biquadMagnitudeDb (high, 23000.0), -4.0, 0.01);
    EXPECT_NEAR (biquadMagnitudeDb (high, 10.0), 0.0, 0.01);
}
} // namespace text_import_test
