#pragma once

#include <juce_core/juce_core.h>

namespace mendora::test
{
/** A stand-in for a desktop program: a shell script that appends each argument it gets on a
    line of its own, then a line "--end--", to a log beside it, and exits with the given
    status. Named like the real program and put first on the PATH, it takes that program's
    place. */
class RecordingProgram
{
public:
    RecordingProgram (const juce::File& folder, const juce::String& name, int exitStatus);

    const juce::File& getFile() const noexcept { return script; }

    /** The lines written so far (none before the first run). */
    juce::StringArray recordedLines() const;

private:
    juce::File script, log;
};

} // namespace mendora::test
