#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>

namespace mendora::test
{
/** The ids of the processes whose parent is this process, read from /proc. */
std::set<int> childProcesses();

/** The program a process runs (its /proc/<pid>/exe), or a non-existent file once it is gone. */
juce::File programOf (int pid);
/** The children started since `before` was taken, with the program each runs. */
std::map<int, juce::File> childProgramsSince (const std::set<int>& before);

/** The ids among `programs` that run `program`. */
std::set<int> processesRunning (const std::map<int, juce::File>& programs, const juce::File& program);
} // namespace mendora::test
