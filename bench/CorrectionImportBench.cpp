/*
 * Times reading a correction file from disk into curve points, for a large table of levels and for
 * a long list of filters. Each input is generated in a temporary folder the first time its
 * benchmark asks for it, then reused for the rest of the process. Both benchmarks check the number
 * of points on every pass, so a reading that went wrong is reported as an error and not as a fast
 * time.
 */
#include <benchmark/benchmark.h>

#include "ui/correction/import/CorrectionFileReading.h"

#include <juce_core/juce_core.h>

namespace correction_import_bench
{
juce::File benchFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("mendora-import-bench");
    folder.createDirectory();
    return folder;
}

// A measured-response export: 65,536 rows of frequency, left and right level.
juce::File largeCsv()
{
    static const auto file = [] {
        auto f = benchFolder().getChildFile ("65536-rows.csv");
        // FileOutputStream appends to an existing file, so rows from an earlier run would
        // otherwise stay in front of the new ones.
        f.deleteFile();
        juce::FileOutputStream out (f);
        out << "frequency,left,right\n";
        for (int i = 0; i < 65536; ++i)
        {
            // Log spacing from 20 Hz at i = 0 to 20 kHz at i = 65535. The first step is only about
            // 0.002 Hz, so six decimals are needed to keep neighbouring rows distinct.
            const double frequency = 20.0 * std::pow (1000.0, i / 65535.0);
            out << juce::String (frequency, 6) << "," << juce::String (std::sin (i * 0.001) * 6.0, 4) << ","
                << juce::String (std::cos (i * 0.001) * 6.0, 4) << "\n";
        }
        return f;
    }();
    return file;
}

juce::File largeApo()
{
    static const auto file = [] {
        auto f = benchFolder().getChildFile ("10000-filters.txt");
        f.deleteFile();
        juce::FileOutputStream out (f);
        out << "Preamp: -6.1 dB\n";
        const char* types[] = { "PK", "LSC", "HSC" };
        // The remainders spread the settings without a random generator: i = 1 gives filter 2, an
        // LSC at 7939.0 Hz with gain -0.5 dB and Q 1.00.
        for (int i = 0; i < 10000; ++i)
            out << "Filter " << (i + 1) << ": ON " << types[i % 3] << " Fc " << juce::String (20.0 + (i * 7919) % 19000, 1)
                << " Hz Gain " << juce::String ((i % 13) * 0.1 - 0.6, 1) << " dB Q " << juce::String (0.5 + (i % 9) * 0.5, 2)
                << "\n";
        return f;
    }();
    return file;
}

void BM_ImportCsv65536Rows (benchmark::State& state)
{
    const auto file = largeCsv();
    for (auto _ : state)
    {
        auto reading = CorrectionImport::readCorrectionFile (file);
        if (reading.frequencies.size() != 65536)
            state.SkipWithError ("unexpected point count");
        benchmark::DoNotOptimize (reading.frequencies.data());
    }
    state.counters["bytes"] = static_cast<double> (file.getSize());
}
BENCHMARK (BM_ImportCsv65536Rows)->Unit (benchmark::kMillisecond);

void BM_ImportApo10000Filters (benchmark::State& state)
{
    const auto file = largeApo();
    for (auto _ : state)
    {
        auto reading = CorrectionImport::readCorrectionFile (file);
        // A filter list yields a curve of 512 points however many filters it has, unlike the
        // table, which gives one point per row.
        if (reading.frequencies.size() != 512)
            state.SkipWithError ("unexpected point count");
        benchmark::DoNotOptimize (reading.leftDb.data());
    }
    state.counters["bytes"] = static_cast<double> (file.getSize());
}
BENCHMARK (BM_ImportApo10000Filters)->Unit (benchmark::kMillisecond);
} // namespace correction_import_bench
