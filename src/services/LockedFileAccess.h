#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Read-modify-write of small files that several threads and processes (plug-in instances and
    the standalone program) share: an exclusive lock, folders made safely, and writes through a
    temporary file so a crash or a full disk never leaves a truncated file. */
namespace LockedFileAccess
{
/** Holds an exclusive lock on the lock file for its lifetime. Threads of this process take
    turns before the file lock (flock keeps them apart only where it locks per open file,
    which some network file systems do not). The lock file is made when missing. */
class ScopedLock
{
public:
    explicit ScopedLock (const juce::File& lockFile);
    ~ScopedLock();

    bool isHeld() const noexcept;

private:
    struct Held;
    std::unique_ptr<Held> held;

    JUCE_DECLARE_NON_COPYABLE (ScopedLock)
};

/** Makes the folder and its missing parents; a folder that another thread or process makes
    meanwhile counts as made. */
bool makeFolder (const juce::File& folder);

/** Replaces the file's content through a temporary file beside it ("\r\n" line ends). */
bool writeAtomically (const juce::File& file, const juce::String& text);
} // namespace LockedFileAccess
