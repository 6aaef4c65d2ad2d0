/*
 * Imports CSV fixtures and small generated files and checks both the outcome text a user would see
 * and the curve handed to the recording engine. The table test sends each row through expectCase,
 * which imports one file with a new engine, compares kind, title and message exactly, and then
 * looks at the stored arrays. The other tests call validateCsvFile directly for counts and texts,
 * or write files into a ScratchFolder to try names, empty selections and the point limit.
 */
#include "unit/import/ImportTestSupport.h"

#include <gtest/gtest.h>

namespace csv_import_test
{
using namespace mendora::test::import;
using Kind = CorrectionImport::CorrectionImportOutcome::Kind;

// One expected entry of the stored curve. The index counts positions in the stored arrays, not
// rows of the file: header.csv has its 20 Hz point at index 0 although a header row was skipped.
struct Point
{
    size_t index;
    float frequency, left, right;
};

// One fixture with everything its import must produce. The checks may be sparse or empty;
// header-again.csv, for instance, compares only texts and point count.
struct FileCase
{
    const char* file;
    Kind kind;
    juce::String title, message;
    size_t points;           // stored points; 0 when nothing may be stored
    std::vector<Point> checks;
};

void expectCase (const FileCase& c)
{
    // All fixtures share the assertions below, so the trace is what tells which file a failure
    // belongs to.
    SCOPED_TRACE (c.file);
    const auto run = runImport (importFixture (c.file));

    EXPECT_EQ (run.outcome.kind, c.kind);
    EXPECT_EQ (run.outcome.title, c.title);
    EXPECT_EQ (run.outcome.message, c.message);

    // A refused file must not reach the store at all, and the stored curve is then still the
    // default one, so there is nothing further to compare.
    if (c.points == 0)
    {
        EXPECT_EQ (run.engine.storeCalls, 0);
        return;
    }

    // A failed ASSERT leaves only this function, so the table loop still goes on to the next
    // fixture.
    ASSERT_EQ (run.engine.storeCalls, 1);
    const auto& stored = run.engine.stored;
    EXPECT_TRUE (stored.rebuild);
    // All three lengths are settled before the loop below, which indexes the vectors unchecked; a
    // shorter one would be read past its end.
    ASSERT_EQ (stored.frequencies.size(), c.points);
    ASSERT_EQ (stored.leftDb.size(), c.points);
    ASSERT_EQ (stored.rightDb.size(), c.points);

    for (const auto& p : c.checks)
    {
        ASSERT_LT (p.index, c.points);
        EXPECT_FLOAT_EQ (stored.frequencies[p.index], p.frequency) << "point " << p.index;
        EXPECT_FLOAT_EQ (stored.leftDb[p.index], p.left) << "point " << p.index;
        EXPECT_FLOAT_EQ (stored.rightDb[p.index], p.right) << "point " << p.index;
    }
}

TEST (CsvImport, FixtureTable)
{
    // Messages are compared whole, so the order inside notes() counts: quoted.csv expects the
    // header note, a line break, then the invalid-row note. Any note also changes the title from
    // kSuccessTitle to kNotesTitle. Curves from 20 Hz to 20000 or 24000 Hz raise no range note,
    // while range.csv, from 30 to 16000 Hz, does.
    const FileCase cases[] = {
        { "plain.csv", Kind::success, kSuccessTitle, kSuccessMessage, 2, { { 0, 20, 1, 1 }, { 1, 20000, 2, 2 } } },
        { "header.csv", Kind::success, kNotesTitle, notes ({ kHeaderNote + "1" }), 2, { { 0, 20, 1, 1 }, { 1, 20000, 2, 2 } } },
        { "header-again.csv", Kind::success, kNotesTitle, notes ({ kHeaderNote + "1", kInvalidNote + "1" }), 2, {} },
        // Third column is the right side when it reads; a word there copies the left level.
        { "three-columns.csv", Kind::success, kSuccessTitle, kSuccessMessage, 4,
          { { 0, 20, 0, 1 }, { 1, 1000, -3, -4 }, { 2, 1000.5f, -3, -3 }, { 3, 20000, 2, 3 } } },
        // The later row wins, at the earlier frequency.
        { "duplicates.csv", Kind::success, kNotesTitle, notes ({ kDuplicateNote + "1", kRangeNote }), 2,
          { { 0, 100, 3, 3 }, { 1, 1000, 2, 2 } } },
        { "bom-crlf.csv", Kind::success, kNotesTitle, notes ({ kHeaderNote + "1" }), 3,
          { { 0, 20, -1, -1 }, { 1, 1000, 0, 0 }, { 2, 20000, 1, 1 } } },
        { "semicolons.csv", Kind::error, kErrorTitle, kNoValidRows, 0, {} },
        { "semicolon-row.csv", Kind::success, kNotesTitle, notes ({ kInvalidNote + "1" }), 2, { { 1, 20000, 3, 3 } } },
        { "quoted.csv", Kind::success, kNotesTitle, notes ({ kHeaderNote + "1", kInvalidNote + "1" }), 2,
          { { 0, 20, 1, 1 }, { 1, 20000, 3, 3 } } },
        { "units.csv", Kind::success, kNotesTitle, notes ({ kHeaderNote + "2", kInvalidNote + "1" }), 2,
          { { 0, 20, 1, 1 }, { 1, 20000, 2, 2 } } },
        { "limit-24000.csv", Kind::success, kNotesTitle, notes ({ kInvalidNote + "1" }), 2,
          { { 0, 20, 1, 1 }, { 1, 24000, 2, 2 } } },
        { "range.csv", Kind::success, kNotesTitle, notes ({ kRangeNote }), 2, { { 0, 30, 1, 1 }, { 1, 16000, 2, 2 } } },
        { "empty.csv", Kind::error, kErrorTitle, kNoValidRows, 0, {} },
        { "single-row.csv", Kind::error, kErrorTitle, kNotEnoughPoints, 0, {} },
        { "same-frequency.csv", Kind::error, kErrorTitle, kNotEnoughPoints, 0, {} },
        // nan, inf, beyond-float values and frequencies <= 0 never reach the curve.
        { "nonfinite.csv", Kind::success, kNotesTitle, notes ({ kInvalidNote + "6" }), 4,
          { { 0, 20, 1, 1 }, { 1, 400, 2, 2 }, { 2, 500, -3, -3 }, { 3, 20000, 2, 2 } } },
    };

    for (const auto& c : cases)
        expectCase (c);
}

// Looks at the counters behind the notes that the table expects for units.csv: two header rows and
// one invalid row.
TEST (CsvImport, ValidationCountsRows)
{
    const auto result = CorrectionImport::validateCsvFile (importFixture ("units.csv"));
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.acceptedRows, 2);
    EXPECT_EQ (result.headerRows, 2);
    EXPECT_EQ (result.invalidRows, 1);
    EXPECT_EQ (result.duplicateRows, 0);
    // Exact vector comparison works here because these small whole numbers have exact float
    // values.
    EXPECT_EQ (result.frequencies, (std::vector<float> { 20, 20000 }));
    EXPECT_EQ (result.gainsDb, (std::vector<float> { 1, 2 }));

    // Validation reports a missing file as an error with its own text, whereas the full import of
    // a missing file ends in Kind::none without a message.
    const auto missing = CorrectionImport::validateCsvFile (importFixture ("no such file.csv"));
    EXPECT_FALSE (missing.ok);
    EXPECT_EQ (missing.errorMessage, kFileMissing);
}

TEST (CsvImport, TextsComeFromTheLookup)
{
    // The lookup only wraps each key in angle brackets. A text that bypassed it would appear in
    // the result as plain English and break the comparison.
    const CorrectionImport::TextLookup upper = [] (const juce::String& key) { return "<" + key + ">"; };
    const auto result = CorrectionImport::validateCsvFile (importFixture ("header.csv"), upper);
    EXPECT_EQ (result.notesMessage,
               "<postdspeqpanel_import_warning_prefix>\n\n<postdspeqpanel_import_header_rows>1");
}

TEST (CsvImport, CurveIsNamedAfterTheFileWithoutExtension)
{
    const ScratchFolder scratch;
    const auto file = scratch.get().getChildFile ("my headphones.CSV");
    file.replaceWithText ("20,1\n20000,2\n");
    const auto run = runImport (file);
    EXPECT_EQ (run.outcome.kind, Kind::success);
    EXPECT_EQ (run.engine.stored.name, "my headphones");
}

TEST (CsvImport, ChosenNothingOrAFolderShowsNothing)
{
    const ScratchFolder scratch;

    // An empty File, a path that does not exist and an existing folder must all end the same way.
    // No normalise call means the import stopped before it had a curve to work on.
    for (const auto& file : { juce::File(), importFixture ("gone.csv"), scratch.get() })
    {
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::none);
        EXPECT_TRUE (run.outcome.message.isEmpty());
        EXPECT_EQ (run.engine.normaliseCalls, 0);
        EXPECT_EQ (run.engine.storeCalls, 0);
    }
}

// 20 Hz to 20 kHz in equal steps, so that no note is raised.
juce::String spreadRow (int i, int count)
{
    // Dividing by count - 1 puts row 0 at 20 Hz and the last row at 20000 Hz, so count must be at
    // least 2. With 65536 rows the step is about 0.305 Hz, wide enough for four decimals and a
    // float to keep neighbours apart.
    const double frequency = 20.0 + (20000.0 - 20.0) * i / (count - 1);
    // The "\r" joins the "\n" that writeLines adds, so these rows end in CR/LF.
    return juce::String (frequency, 4) + "," + juce::String (-(i % 7)) + "\r";
}

TEST (CsvImport, PointLimitCountsMergedPoints)
{
    const ScratchFolder scratch;
    const auto& folder = scratch.get();

    {
        const auto file = writeLines (folder.getChildFile ("exact.csv"), 65536, [] (int i) { return spreadRow (i, 65536); });
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::success);
        EXPECT_EQ (run.outcome.message, kSuccessMessage);
        // The size must hold before front(), back() and index 8 are read, since none of them is
        // valid on an empty vector.
        ASSERT_EQ (run.engine.stored.frequencies.size(), 65536u);
        EXPECT_FLOAT_EQ (run.engine.stored.frequencies.front(), 20.0f);
        EXPECT_FLOAT_EQ (run.engine.stored.frequencies.back(), 20000.0f);
        // Row 8 has the level -(8 % 7), which is -1.
        EXPECT_FLOAT_EQ (run.engine.stored.leftDb[8], -1.0f);
    }
    {
        const auto file = writeLines (folder.getChildFile ("over.csv"), 65537, [] (int i) { return spreadRow (i, 65537); });
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::error);
        EXPECT_EQ (run.outcome.message, kTooManyPoints);
        EXPECT_EQ (run.engine.storeCalls, 0);
    }
    {
        // 65,537 rows of which two share a frequency: 65,536 points.
        const auto file = writeLines (folder.getChildFile ("merged.csv"), 65537,
                                      [] (int i) { return spreadRow (i == 65536 ? 100 : i, 65536); });
        // Row 65536 repeats row 100 to the last digit, which gives one duplicate. Rows 0 to 65535
        // keep the spacing of exact.csv, so the curve still ends at 20 kHz and no range note joins
        // the message.
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::success);
        EXPECT_EQ (run.outcome.message, notes ({ kDuplicateNote + "1" }));
        EXPECT_EQ (run.engine.stored.frequencies.size(), 65536u);
    }
}
} // namespace csv_import_test
