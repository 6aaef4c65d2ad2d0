/*
 * Finds this process's direct children by scanning /proc and tells which program each runs. A test
 * takes a snapshot with childProcesses, starts something, hands the snapshot to
 * childProgramsSince, and filters the resulting map with processesRunning. Nothing is cached, so a
 * result describes the moment of the call.
 */
#include "support/ChildProcesses.h"

#include <unistd.h>

namespace mendora::test
{
std::set<int> childProcesses()
{
    std::set<int> children;
    const auto self = juce::String (::getpid());
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto name = entry.getFile().getFileName();
        if (! name.containsOnly ("0123456789"))
            continue;
        // "pid (command) state ppid ...": the command may hold spaces, so fields are read after its last ')'.
        const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
        // For "42 (a b) S 17 ..." the tokens are "S" and "17", so the parent id is fields[1]. A
        // process that ended during the scan leaves an empty text, and the size check skips it.
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", "");
        if (fields.size() > 1 && fields[1] == self)
            children.insert (name.getIntValue());
    }
    return children;
}

juce::File programOf (int pid)
{
    return juce::File ("/proc/" + juce::String (pid) + "/exe").getLinkedTarget();
}

std::map<int, juce::File> childProgramsSince (const std::set<int>& before)
{
    std::map<int, juce::File> programs;
    for (auto pid : childProcesses())
        if (before.count (pid) == 0)
            programs[pid] = programOf (pid);
    return programs;
}

std::set<int> processesRunning (const std::map<int, juce::File>& programs, const juce::File& program)
{
    std::set<int> running;
    for (const auto& [pid, file] : programs)
        if (file == program)
            running.insert (pid);
    return running;
}
} // namespace mendora::test
