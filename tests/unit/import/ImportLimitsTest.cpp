/*
 * Probes the limits of the import: number of points, file size, unreadable bytes and extreme
 * levels. Files are generated in a ScratchFolder and imported, and each refusal is checked for its
 * message and for a store that was not called. The point, size and level limits are tried from
 * both sides, with a file exactly at the limit accepted and one just beyond it refused.
 */
#include "unit/import/ImportTestSupport.h"
#include "ui/correction/import/CorrectionFileLines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace import_limits_test
{
using namespace mendora::test::import;
using Kind = CorrectionImport::CorrectionImportOutcome::Kind;

// One frequency and level pair; entry 7 gives "12.1 2;". Steps of 0.3 survive rounding to one
// decimal, so no two entries share a frequency and the entry count equals the point count.
juce::String graphicEntry (int i)
{
    return juce::String (10.0 + 0.3 * i, 1) + " " + juce::String (i % 5) + ";";
}

// Puts all entries on a single GraphicEQ line. The stream appends to a file that already exists,
// so the name must be new in its folder; its destructor writes out the buffer before the caller
// gets the file back.
juce::File writeGraphicEq (const juce::File& file, int entries)
{
    juce::FileOutputStream out (file);
    out << "Preamp: -3 dB\nGraphicEQ: ";
    for (int i = 0; i < entries; ++i)
        out << graphicEntry (i) << " ";
    out << "\n";
    return file;
}

// Text files have the same point limit as CSV tables; an over-long one leaves the stored
// curve as it was.
TEST (ImportLimits, TextFilesHaveThePointLimitToo)
{
    const ScratchFolder scratch;
    const auto& folder = scratch.get();

    // One engine serves the whole test, unlike runImport, which makes a new one each time: there
    // must be an earlier curve that a refused file could destroy.
    mendora::test::FakeCorrectionEngine engine;
    ASSERT_EQ (CorrectionImport::importCorrectionFile (importFixture ("plain.csv"), engine).kind, Kind::success);
    const auto previous = engine.stored.frequencies;

    const auto exact = CorrectionImport::importCorrectionFile (writeGraphicEq (folder.getChildFile ("exact.txt"), 65536), engine);
    EXPECT_EQ (exact.kind, Kind::success);
    EXPECT_EQ (engine.stored.frequencies.size(), 65536u);
    EXPECT_EQ (engine.stored.name, "exact");

    // The exact-limit import has replaced the curve, so the frequencies of plain.csv go back in.
    // Together with the call count they reveal a store made by either over-long file.
    engine.stored.frequencies = previous;
    const int storesBefore = engine.storeCalls;

    // The limit has to hold both for entries packed into one line and for a table with one point
    // per line.
    const juce::File overLong[] = {
        writeGraphicEq (folder.getChildFile ("over.txt"), 65537),
        writeLines (folder.getChildFile ("table.apo"), 65537,
                    [] (int i) { return juce::String (10.0 + 0.3 * i, 1) + "\t" + juce::String (i % 3); }),
    };

    for (const auto& file : overLong)
    {
        SCOPED_TRACE (file.getFileName());
        const auto outcome = CorrectionImport::importCorrectionFile (file, engine);
        EXPECT_EQ (outcome.kind, Kind::error);
        EXPECT_EQ (outcome.title, kErrorTitle);
        EXPECT_EQ (outcome.message, kTooManyPoints);
        EXPECT_EQ (engine.storeCalls, storesBefore);
        EXPECT_EQ (engine.stored.frequencies, previous);
    }
}

// Builds a file of exactly the given number of bytes: payload first, then whole filler lines, then
// a tail of "#" characters. The size must be at least that of the payload, and the file must not
// exist yet because the stream appends.
juce::File writeFileOfSize (const juce::File& file, juce::int64 size, const juce::String& payload)
{
    juce::FileOutputStream out (file);
    out << payload;
    const juce::String filler ("# padding line to make the file large...........................\n");
    // The payload is measured in UTF-8 bytes. The filler is plain ASCII, so its length() is
    // already its byte count.
    auto written = static_cast<juce::int64> (payload.getNumBytesAsUTF8());
    while (written + filler.length() <= size)
    {
        out << filler;
        written += filler.length();
    }
    // The tail is shorter than one filler line, so the cast to int cannot overflow.
    out << juce::String::repeatedString ("#", static_cast<int> (size - written));
    out.flush();
    return file;
}

TEST (ImportLimits, OversizedFilesAreRefusedUnread)
{
    const ScratchFolder scratch;
    const auto& folder = scratch.get();
    const auto limit = CorrectionImport::kMaxCorrectionFileBytes;

    for (const char* name : { "big.csv", "big.txt" })
    {
        SCOPED_TRACE (name);
        const auto atLimit = writeFileOfSize (folder.getChildFile (juce::String ("at-") + name), limit, "20,1\n20000,2\n");
        // If the helper missed the size by a byte, the test would no longer sit on the boundary.
        ASSERT_EQ (atLimit.getSize(), limit);
        EXPECT_EQ (runImport (atLimit).outcome.kind, Kind::success);

        const auto over = writeFileOfSize (folder.getChildFile (juce::String ("over-") + name), limit + 1, "20,1\n20000,2\n");
        ASSERT_EQ (over.getSize(), limit + 1);
        const auto run = runImport (over);
        EXPECT_EQ (run.outcome.kind, Kind::error);
        EXPECT_EQ (run.outcome.message, kLoadFailed);
        // A zero here shows that the refusal came before any curve was normalised.
        EXPECT_EQ (run.engine.normaliseCalls, 0);
        EXPECT_EQ (run.engine.storeCalls, 0);
    }

    // Uses the file the loop above has written. The lower-level functions must hold the size limit
    // themselves, and the line reader must hand back no partial content.
    const auto over = folder.getChildFile ("over-big.csv");
    EXPECT_EQ (CorrectionImport::validateCsvFile (over).errorMessage, kLoadFailed);

    juce::StringArray lines;
    EXPECT_EQ (CorrectionImport::readCorrectionFileLines (over, lines), CorrectionImport::FileLinesStatus::tooLarge);
    EXPECT_TRUE (lines.isEmpty());
}

TEST (ImportLimits, BinaryGarbageIsRefusedCleanly)
{
    const ScratchFolder scratch;
    const auto& folder = scratch.get();
    // The fixed seed makes the bytes the same in every run.
    juce::Random random (20261216);

    juce::MemoryBlock garbage;
    for (int i = 0; i < 64 * 1024; ++i)
    {
        // No printable ASCII, so no row can happen to read as numbers; NULs, CR/LF and
        // invalid UTF-8 on the other hand are in.
        auto byte = static_cast<uint8_t> (random.nextInt (256));
        // Setting the top bit moves printable bytes out of ASCII, for example 0x31, the digit 1,
        // to 0xb1. Control bytes below 0x20 stay as they are.
        if (byte >= 0x20 && byte < 0x7f)
            byte = static_cast<uint8_t> (byte | 0x80);
        garbage.append (&byte, 1);
    }

    // The two leading bytes are the little-endian UTF-16 mark. The odd count of 4097 bytes after
    // them leaves half a code unit at the end.
    juce::MemoryBlock utf16Garbage ("\xff\xfe", 2);
    utf16Garbage.append (garbage.getData(), 4097);

    // The same bytes give different messages by file kind: a .csv reports that it has no valid
    // rows, while .txt and .eq report the general load failure.
    const std::tuple<const char*, const juce::MemoryBlock*, juce::String> cases[] = {
        { "garbage.csv", &garbage, kNoValidRows },
        { "garbage.txt", &garbage, kLoadFailed },
        { "garbage.eq", &utf16Garbage, kLoadFailed },
        { "garbage16.csv", &utf16Garbage, kNoValidRows },
    };

    for (const auto& [name, bytes, message] : cases)
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);
        ASSERT_TRUE (file.replaceWithData (bytes->getData(), bytes->getSize()));
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::error);
        EXPECT_EQ (run.outcome.message, message);
        EXPECT_EQ (run.engine.storeCalls, 0);
    }
}

// Levels beyond +-200 dB (even finite ones, up to the largest float), and preamps beyond it,
// refuse the whole file in every kind, with the load-failed message, and nothing is stored:
// such a curve would only freeze the graph that has to show it. The limit itself is accepted;
// a filter line whose gain cannot be evaluated is still dropped on its own.
TEST (ImportLimits, AbsurdLevelsRefuseTheFileInEveryKind)
{
    const ScratchFolder scratch;
    const auto& folder = scratch.get();
    // Several files break the limit in one place only. In right.csv just the right level of one
    // row is too low. In preamp.apo the preamp of -200.1 dB is refused although the 190 dB filter
    // would bring the peak to about -10 dB. In sum.txt each filter stays at 150 dB, but the two
    // overlap and their sum passes 200 dB.
    const std::pair<const char*, const char*> refused[] = {
        { "level.csv", "20,0\n20000,1e10\n" },
        { "right.csv", "20,0,0\n1000,1,-200.5\n20000,2,0\n" },
        { "huge.csv", "20,1e38\n1e38,1\n100,-3.4e38,3.4e38\n200,3e38,1e39\n20000,2\n" },
        { "table.txt", "20 0\n20000 -250\n" },
        { "graphic.txt", "GraphicEQ: 20 nan; 30 1e39; 1e39 1; 40 inf; 50 3e38; 60 -3e38\n" },
        { "graphic.eq", "GraphicEQ: 20 0; 1000 201; 20000 0\n" },
        { "preamp.txt", "Preamp: 3.4e38 dB\nFilter 1: ON PK Fc 1000 Hz Gain 1 dB Q 1\n" },
        { "preamp.apo", "Preamp: -200.1 dB\nFilter 1: ON PK Fc 1000 Hz Gain 190 dB Q 1\n" },
        { "gain.txt", "Preamp: 0 dB\nFilter 1: ON PK Fc 1000 Hz Gain 300 dB Q 0.1\nFilter 2: ON PK Fc 100 Hz Gain 3 dB Q 0.1\n" },
        { "shelf.txt", "Preamp: -3.4e38\nFilter 1: ON HSC Fc 1000 Gain -3e38 dB Q 1e-30\nFilter 2: ON LSC Fc 100 Gain 20 Q 1e-30\n" },
        { "sum.txt", "Filter 1: ON PK Fc 1000 Hz Gain 150 dB Q 0.5\nFilter 2: ON PK Fc 1100 Hz Gain 150 dB Q 0.5\n" },
    };

    for (const auto& [name, text] : refused)
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        const auto run = runImport (file);
        EXPECT_EQ (run.outcome.kind, Kind::error);
        EXPECT_EQ (run.outcome.message, kLoadFailed);
        EXPECT_EQ (run.engine.storeCalls, 0);
    }

    // In edge.apo the preamp and the filter cancel to about 0 dB at 1000 Hz, and the 900 dB filter
    // does not count because it is OFF. In dropped.txt the 1e30 dB line is left out and the second
    // filter alone makes the curve.
    const std::pair<const char*, const char*> accepted[] = {
        { "edge.csv", "20,200\n20000,-200,200\n" },
        { "edge.txt", "GraphicEQ: 20 -200; 20000 200\n" },
        { "edge.apo", "Preamp: -200 dB\nFilter 1: ON PK Fc 1000 Hz Gain 200 dB Q 1\nFilter 2: OFF PK Fc 100 Hz Gain 900 dB Q 1\n" },
        { "dropped.txt", "Preamp: 0 dB\nFilter 1: ON PK Fc 1000 Hz Gain 1e30 dB Q 1\nFilter 2: ON PK Fc 100 Hz Gain 3 dB Q 0.1\n" },
    };

    for (const auto& [name, text] : accepted)
    {
        SCOPED_TRACE (name);
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        const auto run = runImport (file);
        ASSERT_EQ (run.outcome.kind, Kind::success) << run.outcome.message;

        // Both sides are checked because edge.csv reaches -200 dB on the left and 200 dB on the
        // right in the same row.
        for (const auto* values : { &run.engine.stored.leftDb, &run.engine.stored.rightDb })
            for (const auto v : *values)
                EXPECT_LE (std::abs (v), 200.0f);
    }
}
} // namespace import_limits_test
