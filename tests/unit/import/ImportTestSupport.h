#pragma once

#include "support/TestSupport.h"
#include "unit/import/FakeCorrectionEngine.h"
#include "ui/correction/import/CorrectionImport.h"
#include <unistd.h>

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace mendora::test::import
{
// The texts users see, spelled out so a changed text fails here.
inline const juce::String kErrorTitle = "PostDSPEQ Import";
inline const juce::String kSuccessTitle = "PostDSPEQ Loaded";
inline const juce::String kSuccessMessage = "Correction file imported successfully.";
inline const juce::String kNotesTitle = "PostDSPEQ Import Notes";
inline const juce::String kNotesPrefix = "The correction curve was loaded with notes:\n\n";
inline const juce::String kHeaderNote = "Header rows skipped: ";
inline const juce::String kInvalidNote = "Invalid rows ignored: ";
inline const juce::String kDuplicateNote = "Duplicate frequencies replaced: ";
inline const juce::String kRangeNote =
    "The curve does not cover the full 20 Hz to 20 kHz range; endpoint values will be extended.";
inline const juce::String kFileMissing = "The selected correction file could not be found.";
inline const juce::String kNoValidRows =
    "No valid CSV correction points were found. Use two columns: frequency Hz, magnitude dB.";
inline const juce::String kNotEnoughPoints = "At least two valid frequency/dB points are required.";
inline const juce::String kTooManyPoints =
    "The correction file has too many points. Please use 65,536 points or fewer.";
inline const juce::String kLoadFailed =
    "Could not load a correction curve from this file. Use CSV frequency/dB data or supported "
    "AutoEQ/Equalizer APO filters.";

inline juce::File importFixture (const juce::String& name)
{
    return testDataFolder().getChildFile ("import").getChildFile (name);
}

/** A fresh folder for files a test writes, deleted with everything in it when it goes. It
    lives in the test process's own temporary HOME, so parallel test processes never share it. */
class ScratchFolder
{
public:
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getNonexistentChildFile ("mendora-import-test-" + juce::String (getpid()), "", false))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    const juce::File& get() const { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
};

/** Writes a file built from numbered lines, without holding a huge string twice. */
inline juce::File writeLines (const juce::File& file, int count, const std::function<juce::String (int)>& line)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    for (int i = 0; i < count; ++i)
        out << line (i) << "\n";
    out.flush();
    return file;
}

struct ImportRun
{
    CorrectionImport::CorrectionImportOutcome outcome;
    FakeCorrectionEngine engine;
};

inline ImportRun runImport (const juce::File& file)
{
    ImportRun run;
    run.outcome = CorrectionImport::importCorrectionFile (file, run.engine);
    return run;
}

/** Notes text as the notes dialog shows it. */
inline juce::String notes (std::initializer_list<juce::String> lines)
{
    juce::StringArray all (lines.begin(), static_cast<int> (lines.size()));
    return kNotesPrefix + all.joinIntoString ("\n");
}
} // namespace mendora::test::import
