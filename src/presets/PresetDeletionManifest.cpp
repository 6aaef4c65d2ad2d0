#include "presets/PresetDeletionManifest.h"
#include "processor/JsonTextGuard.h"
#include "processor/XmlTextGuard.h"

#include "processor/PathConstants.h"

#include "services/LockedFileAccess.h"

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
    if (! LockedFileAccess::makeFolder (manifest.getParentDirectory()))
        return;

    const LockedFileAccess::ScopedLock lock (getLockFile());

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

    (void) LockedFileAccess::writeAtomically (manifest, juce::JSON::toString (content, false));
}
