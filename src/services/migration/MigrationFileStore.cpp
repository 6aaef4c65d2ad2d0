#include "services/migration/MigrationFileStore.h"

#include "processor/JsonTextGuard.h"
#include "processor/PathConstants.h"
#include "standalone/StateFileIO.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Migration
{
namespace
{
const char* const completionFileName = "migrations.json";
const char* const migrationLogFileName = "migrations.log";
const char* const sharedLockFileName = "migrations.lock";

/** Holds an exclusive kernel lock on the state folder for one read-change-write of the
    shared files. Without the folder there is nothing to lock; the file operations then fail
    on their own. */
class StateFolderGuard
{
public:
    explicit StateFolderGuard (const juce::File& folder)
        : descriptor (::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC))
    {
        if (descriptor >= 0)
            while (::flock (descriptor, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }

    ~StateFolderGuard()
    {
        if (descriptor >= 0)
            ::close (descriptor); // closing drops the lock
    }

private:
    int descriptor;

    JUCE_DECLARE_NON_COPYABLE (StateFolderGuard)
};

/** Creates the file with the given content only when nothing exists at its path: the content
    goes to a unique file first, which is then hard-linked to the target name (the link fails
    when the name is taken), so the lock never exists half written. */
bool createFileExclusively (const juce::File& target, const juce::String& text, const juce::String& uniqueSuffix)
{
    const auto staging = target.getSiblingFile (target.getFileName() + ".new-" + uniqueSuffix);
    bool written = false;

    {
        juce::FileOutputStream out (staging);
        if (! out.failedToOpen())
        {
            out.writeText (StateFileIO::withCrLfLineEnds (text), false, false, nullptr);
            out.flush();
            written = out.getStatus().wasOk();
        }
    }

    const auto linked = written
                        && ::link (staging.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    (void) staging.deleteFile();
    return linked;
}

juce::int64 modificationMillis (const struct stat& info)
{
   #if JUCE_MAC
    return (juce::int64) info.st_mtimespec.tv_sec * 1000 + info.st_mtimespec.tv_nsec / 1000000;
   #else
    return (juce::int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000;
   #endif
}

juce::String lockTokenOf (const juce::File& lockFile)
{
    // The lock holds a token and a time; anything much larger is not a lock this program wrote.
    constexpr juce::int64 maxLockFileBytes = 64 * 1024;
    juce::var parsed;
    (void) JsonTextGuard::parse (lockFile, parsed, maxLockFileBytes);
    return parsed.getDynamicObject() != nullptr ? parsed.getProperty ("token", {}).toString() : juce::String();
}
} // namespace

juce::String formatTimestamp (juce::int64 millisSinceEpoch)
{
    auto seconds = (std::time_t) (millisSinceEpoch / 1000);
    auto millis = (int) (millisSinceEpoch % 1000);
    if (millis < 0)
    {
        millis += 1000;
        --seconds;
    }

    std::tm local {};
    ::localtime_r (&seconds, &local);

    auto text = juce::String::formatted ("%04d-%02d-%02dT%02d:%02d:%06.03f", local.tm_year + 1900, local.tm_mon + 1,
                                         local.tm_mday, local.tm_hour, local.tm_min,
                                         (double) local.tm_sec + millis / 1000.0);

    const auto offsetMinutes = (int) (local.tm_gmtoff / 60);
    if (offsetMinutes == 0)
        return text + "Z";

    // The sign comes from the whole offset, so half-hour offsets west of UTC keep their minus.
    const auto magnitude = std::abs (offsetMinutes);
    return text + juce::String::formatted ("%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

FileStore::FileStore (juce::String productNameToUse) : productName (std::move (productNameToUse)) {}

FileStore::~FileStore()
{
    // A lock left behind would keep every other instance from shared runs for ten minutes.
    releaseSharedLock();
}

juce::File FileStore::stateDirectory()
{
    const auto folder = PathConstants::getSharedDirectory().getChildFile ("state");
    if (! folder.isDirectory())
        (void) folder.createDirectory();
    return folder;
}

juce::var FileStore::readDoneLog()
{
    juce::MemoryBlock data;
    if (! StateFileIO::readBlob (stateDirectory().getChildFile (completionFileName), data))
        return {};

    // Read back as unreadable (and so replaced on the next record) when it nests too deeply.
    juce::var done;
    (void) JsonTextGuard::parse (data.toString(), done);
    return done;
}

bool FileStore::isRecordedDone (const std::string& id) const
{
    // A JSON array also reads as an object in a var, but has no members.
    const auto done = readDoneLog();
    const auto* members = done.getDynamicObject();
    return members != nullptr && members->hasProperty (juce::Identifier (juce::String::fromUTF8 (id.c_str())));
}

void FileStore::recordCompletion (const std::string& id, const Result& result)
{
    const auto folder = stateDirectory();
    const StateFolderGuard guard (folder);

    // Read again under the folder lock: another process may have recorded since.
    auto done = readDoneLog();
    if (done.getDynamicObject() == nullptr) // missing, unreadable, or not an object (arrays included)
        done = juce::var (new juce::DynamicObject());

    auto* entry = new juce::DynamicObject();
    entry->setProperty ("completedAt", formatTimestamp (juce::Time::currentTimeMillis()));
    entry->setProperty ("product", productName);
    entry->setProperty ("migrated", result.migrated);
    entry->setProperty ("skipped", result.skipped);
    entry->setProperty ("failed", result.failed);

    done.getDynamicObject()->setProperty (juce::Identifier (juce::String::fromUTF8 (id.c_str())), juce::var (entry));
    (void) StateFileIO::writeTextWithCrLf (folder.getChildFile (completionFileName), juce::JSON::toString (done, false));
}

void FileStore::appendLog (const std::string& line)
{
    const auto text = StateFileIO::withCrLfLineEnds (formatTimestamp (juce::Time::currentTimeMillis()) + " [" + productName + "] "
                                        + juce::String::fromUTF8 (line.c_str()) + "\n");
    const auto file = stateDirectory().getChildFile (migrationLogFileName);

    // One appending write per line: lines of processes that log at the same moment never
    // overwrite each other.
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;

    const auto* bytes = text.toRawUTF8();
    auto remaining = text.getNumBytesAsUTF8();
    while (remaining > 0)
    {
        const auto written = ::write (descriptor, bytes, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        bytes += written;
        remaining -= (size_t) written;
    }

    ::close (descriptor);
}

bool FileStore::tryAcquireSharedLock()
{
    const auto folder = stateDirectory();
    const auto lockFile = folder.getChildFile (sharedLockFileName);
    const auto token = juce::Uuid().toDashedString();
    const StateFolderGuard guard (folder);

    struct stat info {};
    if (::lstat (lockFile.getFullPathName().toRawUTF8(), &info) == 0)
    {
        if (S_ISDIR (info.st_mode))
            return false;

        const auto now = juce::Time::currentTimeMillis();
        const auto modified = modificationMillis (info);
        const auto abandoned = now - modified >= staleLockAgeMillis || modified - now > futureLockToleranceMillis;
        if (! abandoned)
            return false;

        // Moved aside before it is deleted, so the name is free in one step.
        const auto aside = folder.getChildFile (juce::String (sharedLockFileName) + ".stale-" + token);
        if (::rename (lockFile.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
            return false;
        (void) aside.deleteFile();
    }

    auto* content = new juce::DynamicObject();
    content->setProperty ("product", productName);
    content->setProperty ("acquiredAt", formatTimestamp (juce::Time::currentTimeMillis()));
    content->setProperty ("token", token);

    if (! createFileExclusively (lockFile, juce::JSON::toString (juce::var (content), false), token))
        return false;

    heldLockToken = token;
    return true;
}

void FileStore::releaseSharedLock()
{
    if (heldLockToken.isEmpty())
        return;

    const auto folder = stateDirectory();
    const auto lockFile = folder.getChildFile (sharedLockFileName);
    const StateFolderGuard guard (folder);

    // Only our own lock: after ten minutes another instance may have taken over.
    if (lockFile.existsAsFile() && lockTokenOf (lockFile) == heldLockToken)
        (void) lockFile.deleteFile();

    heldLockToken.clear();
}
} // namespace Migration
