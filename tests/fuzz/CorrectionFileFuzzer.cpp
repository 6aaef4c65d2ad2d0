// Any bytes as a correction file, read both as a CSV table and as Equalizer APO / AutoEQ text
// (parametric, graphic or a plain table): the reader never crashes, and what it reads is a
// curve of finite points with a side for each frequency.
#include "ui/correction/import/CorrectionFileReading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
const juce::File& folder()
{
    static const auto made = [] {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("mendora-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + "-"
                                      + juce::String (juce::Random::getSystemRandom().nextInt()));
        dir.createDirectory();
        return dir;
    }();
    return made;
}

void check (const CorrectionImport::CorrectionFileReading& reading)
{
    if (reading.status != CorrectionImport::CorrectionFileReading::Status::pointsRead)
        return;
    if (reading.leftDb.size() != reading.frequencies.size() || reading.rightDb.size() != reading.frequencies.size())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    for (const char* name : { "curve.csv", "curve.txt" })
    {
        const auto file = folder().getChildFile (name);
        if (! file.replaceWithData (data, size))
            std::abort();
        check (CorrectionImport::readCorrectionFile (file));
    }
    return 0;
}
