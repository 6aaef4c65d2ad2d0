#include "presets/PresetDeletionManifest.h"
#include "processor/JsonTextGuard.h"
#include "processor/XmlTextGuard.h"

#include "processor/PathConstants.h"

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Holds an exclusive flock on the lock file for its lifetime. flock is tied to the open file, so
// it also keeps two threads of one process apart.
class ScopedManifestLock
{
public:
    explicit ScopedManifestLock (const juce::File& lockFile)
    {
        descriptor = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);

        if (descriptor >= 0)
        {
            while (::flock (descriptor, LOCK_EX) != 0)
            {
                if (errno != EINTR)
                {
                    ::close (descriptor);
                    descriptor = -1;
                    break;
                }
            }
        }
    }

    ~ScopedManifestLock()
    {
        if (descriptor >= 0)
        {
            ::flock (descriptor, LOCK_UN);
            ::close (descriptor);
        }
    }

    bool isHeld() const noexcept { return descriptor >= 0; }

private:
    int descriptor = -1;
    JUCE_DECLARE_NON_COPYABLE (ScopedManifestLock)
};

// Threads of this process take turns here before the file lock: flock alone keeps them apart
// only where it locks per open file, which some network file systems do not.
std::mutex& processLock()
{
    static std::mutex lock;
    return lock;
}

// createDirectory() fails when another thread or process makes one of the folders between its
// check and its own mkdir; here a folder that turns up meanwhile counts as made.
bool makeFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();

    if (parent == folder || ! makeFolder (parent))
        return false;

    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0 || (errno == EEXIST && folder.isDirectory());
}

bool writeAtomically (const juce::File& file, const juce::String& text)
{
    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithText (text, false, false, "\r\n"))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

juce::File PresetDeletionManifest::getManifestFile()
{
    return PathConstants::getSharedDirectory().getChildFile ("preset_deletions.json");
}

juce::File PresetDeletionManifest::getLockFile()
{
    return PathConstants::getSharedDirectory().getChildFile (".preset_deletions.json.lock");
}

juce::String PresetDeletionManifest::extractUuidFromPreset (const juce::File& presetFile)
{
    if (presetFile.getFullPathName().isEmpty() || ! presetFile.existsAsFile())
        return {};

    if (auto root = XmlTextGuard::parse (presetFile))
        return root->getStringAttribute ("preset_uuid");

    return {};
}

void PresetDeletionManifest::logDeletion (const juce::String& presetUuid)
{
    if (presetUuid.isEmpty())
        return;

    const auto manifest = getManifestFile();

    // Without its folder the lock file cannot be made, and the entry would be lost.
    if (! makeFolder (manifest.getParentDirectory()))
        return;

    const std::lock_guard<std::mutex> threadTurn (processLock());
    const ScopedManifestLock lock (getLockFile());

    // Without the lock the change could lose another process's entry; better to record nothing.
    if (! lock.isHeld())
        return;

    juce::var content;

    // A manifest too large or too deeply nested to parse safely is left as it is (replacing
    // it would lose its entries), and this deletion goes unrecorded.
    if (manifest.existsAsFile() && JsonTextGuard::parse (manifest, content) == JsonTextGuard::Outcome::refused)
        return;

    // An array also counts as an object to var::isObject(); only a real object is kept.
    if (content.getDynamicObject() == nullptr)
        content = juce::var (new juce::DynamicObject());

    auto* object = content.getDynamicObject();
    auto uuids = object->getProperty ("deleted_uuids");

    if (! uuids.isArray())
        uuids = juce::var (juce::Array<juce::var>());

    for (const auto& entry : *uuids.getArray())
        if (entry.toString() == presetUuid)
            return;

    uuids.append (presetUuid);
    object->setProperty ("deleted_uuids", uuids);

    auto deletedAt = object->getProperty ("deleted_at");

    if (deletedAt.getDynamicObject() == nullptr)
        deletedAt = juce::var (new juce::DynamicObject());

    deletedAt.getDynamicObject()->setProperty (presetUuid, juce::Time::getCurrentTime().toISO8601 (true));
    object->setProperty ("deleted_at", deletedAt);

    (void) writeAtomically (manifest, juce::JSON::toString (content, false));
}
