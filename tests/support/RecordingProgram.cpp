/*
 * Writes a script that logs its arguments, and reads that log back. The log file is the only link
 * between the two, and each run adds to its end.
 */
#include "support/RecordingProgram.h"

namespace mendora::test
{
RecordingProgram::RecordingProgram (const juce::File& folder, const juce::String& name, int exitStatus)
    : script (folder.getChildFile (name)), log (folder.getChildFile (name + ".log"))
{
    folder.createDirectory();
    // JUCE writes CR LF by default, which no shell line may end in.
    script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.getFullPathName()
                                + "'; done\nprintf '%s\\n' '--end--' >> '" + log.getFullPathName() + "'\nexit "
                                + juce::String (exitStatus) + "\n",
                            false, false, "\n");
    script.setExecutePermission (true);
}

juce::StringArray RecordingProgram::recordedLines() const
{
    juce::StringArray lines;
    log.readLines (lines);
    // An empty argument leaves a blank line in the log, so it is dropped here too and doesn't show
    // in the result.
    lines.removeEmptyStrings();
    return lines;
}
} // namespace mendora::test
