/*
 * Serialises work on shared files in two stages: a mutex per lock path makes the threads of this
 * process queue, then flock on the lock file keeps other processes out. ScopedLock takes both
 * through Held and gives them back in reverse order. When the file lock fails the mutex is still
 * held, so callers have to ask isHeld before relying on exclusion.
 */
#include "services/LockedFileAccess.h"

#include <cerrno>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockedFileAccess
{
namespace
{
    // One mutex per lock file, made on first use and kept for the process's life.
    std::mutex& threadTurnFor (const juce::String& path)
    {
        static std::mutex tableLock;
        static std::map<juce::String, std::unique_ptr<std::mutex>> table;
        const std::lock_guard<std::mutex> guard (tableLock);
        auto& entry = table[path];
        if (entry == nullptr)
            entry = std::make_unique<std::mutex>();
        // Still valid after tableLock is released, because entries are never erased and each mutex
        // stays at its own heap address.
        return *entry;
    }
} // namespace

struct ScopedLock::Held
{
    explicit Held (const juce::String& path)
        : threadTurn (threadTurnFor (path))
    {
        descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);

        if (descriptor < 0)
            return;

        while (::flock (descriptor, LOCK_EX) != 0)
        {
            // A signal can interrupt the blocking wait; only other errors give up.
            if (errno != EINTR)
            {
                ::close (descriptor);
                descriptor = -1;
                return;
            }
        }
    }

    ~Held()
    {
        if (descriptor >= 0)
        {
            ::flock (descriptor, LOCK_UN);
            ::close (descriptor);
        }
    }

    // Declared before the descriptor, so it is locked before the file is opened and unlocked after
    // ~Held has closed it.
    std::lock_guard<std::mutex> threadTurn;
    int descriptor = -1;
};

ScopedLock::ScopedLock (const juce::File& lockFile)
    : held (std::make_unique<Held> (lockFile.getFullPathName()))
{
}

ScopedLock::~ScopedLock() = default;

bool ScopedLock::isHeld() const noexcept
{
    return held != nullptr && held->descriptor >= 0;
}

bool makeFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();

    // The root is its own parent, which ends the recursion.
    if (parent == folder || ! makeFolder (parent))
        return false;

    // EEXIST also arises for a plain file of that name, hence the second isDirectory.
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0 || (errno == EEXIST && folder.isDirectory());
}

bool writeAtomically (const juce::File& file, const juce::String& text)
{
    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithText (text, false, false, "\r\n"))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace LockedFileAccess
