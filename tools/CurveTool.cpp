// Prints the correction curve a file would give on import: its points, the CSV notes, or the
// error the user would see.
//
//     mendora_curve_tool <file> [--quiet]

#include "dsp/correction/PostDSPEQProcessor.h"
#include "ui/correction/import/CorrectionImport.h"

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
/** Prints the curve where the engine would store it; the points are normalised by the
    engine's own routine first. */
struct PrintingEngine
{
    // Works on the caller's vectors in place; the result tells the import code whether the curve
    // can be used.
    static bool normaliseCorrectionCurves (std::vector<float>& f, std::vector<float>& l, std::vector<float>& r)
    {
        return PostDSPEQProcessor::normaliseCorrectionCurves (f, l, r);
    }

    // Called by the hand-over in place of real storage. The right and left columns are read by the
    // index of f, so both must hold at least as many values as there are frequencies. The flag at
    // the end has no effect on the printout.
    void storeCorrectionBlobInVTS (const std::vector<float>& f,
                                   const std::vector<float>& l,
                                   const std::vector<float>& r,
                                   const juce::String& name,
                                   bool)
    {
        std::cout << "curve: " << name << "\npoints: " << f.size() << "\n";

        // Quiet mode still prints the name and the number of points, and leaves out only the
        // table.
        if (quiet)
            return;

        std::cout << "frequency_hz\tleft_db\tright_db\n";
        for (size_t i = 0; i < f.size(); ++i)
            std::cout << juce::String (f[i], 6) << "\t" << juce::String (l[i], 6) << "\t" << juce::String (r[i], 6) << "\n";
    }

    bool quiet = false;
};

// The CSV flag is looked at first; textSource decides only for files that are not CSV.
const char* sourceName (const CorrectionImport::CorrectionFileReading& reading)
{
    using Source = CorrectionImport::TextCurveSource;

    if (reading.isCsv)
        return "CSV table";

    switch (reading.textSource)
    {
        case Source::parametric: return "parametric EQ (evaluated at 48 kHz on 512 points)";
        case Source::graphic:    return "graphic EQ";
        case Source::table:      return "plain table";
        case Source::none:       break;
    }

    return "nothing usable";
}
} // namespace

// Exits with 0 when a curve was handed over, 1 when the file is missing or gives an error, and 2
// when no file was named.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: mendora_curve_tool <file> [--quiet]\n";
        return 2;
    }

    // getChildFile() takes an absolute path as it stands, so both relative and absolute arguments
    // work.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    PrintingEngine engine;
    engine.quiet = argc > 2 && juce::String (argv[2]) == "--quiet";

    auto reading = CorrectionImport::readCorrectionFile (file);

    if (reading.status == CorrectionImport::CorrectionFileReading::Status::pointsRead)
        std::cout << "read as: " << sourceName (reading) << "\n";

    // PrintingEngine needs no base class, only the members the hand-over calls. The curve is
    // printed from inside this call, so it appears before the outcome's message.
    const auto outcome = CorrectionImport::handOverCorrectionCurve (reading, engine);

    switch (outcome.kind)
    {
        case CorrectionImport::CorrectionImportOutcome::Kind::none:
            std::cerr << "no such file (or a folder): " << file.getFullPathName() << "\n";
            return 1;

        case CorrectionImport::CorrectionImportOutcome::Kind::error:
            // The import error is what the tool was asked to show, so it goes to standard output;
            // a missing file goes to standard error.
            std::cout << "error: " << outcome.message << "\n";
            return 1;

        case CorrectionImport::CorrectionImportOutcome::Kind::success:
            std::cout << outcome.title << ": " << outcome.message << "\n";
            return 0;
    }

    return 1;
}
