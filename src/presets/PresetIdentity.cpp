/*
 * Decides which file a preset save goes to and which identifier and version it carries.
 * resolvePresetSaveTarget searches the folder by the name stored inside the files, takes over or
 * creates an identifier, builds the canonical file name from both and then weighs the earlier file
 * against that name. Everything here only reads the disk; writing and removing are left to whoever
 * receives the plan.
 */
#include "presets/PresetIdentity.h"
#include "processor/XmlTextGuard.h"

#include "presets/PresetFilenameUtils.h"

#include <climits>
#include <cstdlib>

namespace
{
std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;

    return XmlTextGuard::parse (file);
}

// The fully resolved path (every link followed), or empty when it cannot be resolved.
juce::String resolvedPathOf (const juce::File& file)
{
    char buffer[PATH_MAX];

    if (::realpath (file.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return {};

    return juce::String::fromUTF8 (buffer);
}

bool isHexDigit (juce::juce_wchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

bool isValidPresetUuid (const juce::String& text)
{
    if (text.length() != 36)
        return false;

    int index = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p, ++index)
    {
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23, which with 32
        // digits makes 36 characters.
        const bool hyphenPlace = index == 8 || index == 13 || index == 18 || index == 23;

        if (hyphenPlace ? (*p != '-') : ! isHexDigit (*p))
            return false;
    }

    return true;
}

juce::String createPresetUuid()
{
    auto& random = juce::Random::getSystemRandom();
    juce::uint8 bytes[16];

    for (auto& byte : bytes)
        byte = (juce::uint8) random.nextInt (256);

    // Overwrites the high half of byte 6 with version 4 and the top two bits of byte 8 with the
    // RFC variant. A random 0xab becomes 0x4b, and 0xff becomes 0xbf.
    bytes[6] = (juce::uint8) ((bytes[6] & 0x0f) | 0x40);
    bytes[8] = (juce::uint8) ((bytes[8] & 0x3f) | 0x80);

    char text[40];
    std::snprintf (text, sizeof (text),
                   "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                   bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                   bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return juce::String (text).toLowerCase();
}

juce::String getPresetUuidFromXmlIfValid (const juce::File& presetFile)
{
    if (auto xml = parsePresetFile (presetFile))
    {
        const auto uuid = xml->getStringAttribute ("preset_uuid");

        if (isValidPresetUuid (uuid))
            return uuid;
    }

    return {};
}

// Without a valid preferred or stored identifier, two calls give two different results. Resolve it
// once and pass it along, as PresetSaveTarget does.
juce::String getPresetUuidForWrite (const juce::File& existingPreset, const juce::String& preferredUuid)
{
    if (isValidPresetUuid (preferredUuid))
        return preferredUuid;

    if (const auto stored = getPresetUuidFromXmlIfValid (existingPreset); stored.isNotEmpty())
        return stored;

    return createPresetUuid();
}

int readPresetInteger (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (! p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;

    // Reading *p at the end of the text gives the terminator, so empty text falls through to 0.
    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    juce::int64 magnitude = 0;

    // The cap is INT_MAX + 1 because INT_MIN has that magnitude. Capping at each digit keeps the
    // product far inside 64 bits however long the text is, while "12abc" simply stops at 12.
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = juce::jmin ((juce::int64) INT_MAX + 1, magnitude * 10 + (juce::int64) (*p - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, value);
}

int getNextPresetVersion (const juce::File& presetFile)
{
    auto xml = parsePresetFile (presetFile);

    if (xml == nullptr || ! xml->hasAttribute ("version"))
        return 1;

    // Text without leading digits reads as 0, so the next version is 1, just as for a file that
    // has none.
    const int stored = readPresetInteger (xml->getStringAttribute ("version"));
    return stored == INT_MAX ? INT_MAX : stored + 1;
}

juce::Array<juce::File> findPresetXmlFiles (const juce::File& folder, bool recursive)
{
    juce::Array<juce::File> files;

    if (! folder.isDirectory())
        return files;

    // Link targets are compared as resolved paths, so the folder must be resolved too; otherwise a
    // folder reached through a link would not match its own content.
    const auto root = resolvedPathOf (folder);

    for (const auto& entry : juce::RangedDirectoryIterator (folder, recursive, "*.xml", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();

        // The framework's Linux iterator folds case; preset names match "*.xml" exactly.
        if (! file.getFileName().endsWith (".xml"))
            continue;

        // A linked file is kept only when its real location lies below the folder. A broken link
        // resolves to an empty path and is dropped.
        if (file.isSymbolicLink())
        {
            const auto target = resolvedPathOf (file);

            if (root.isEmpty() || target.isEmpty() || ! juce::File (target).isAChildOf (juce::File (root)))
                continue;
        }

        files.add (file);
    }

    return files;
}

juce::File findPresetFileByXmlNameInDirectory (const juce::File& folder, const juce::String& presetName)
{
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return {};

    // The order is that of the directory iterator, so with duplicate names the first one it meets
    // wins. Files that do not parse are passed over.
    for (const auto& file : findPresetXmlFiles (folder, false))
        if (auto xml = XmlTextGuard::parse (file))
            if (xml->getStringAttribute ("name") == presetName)
                return file;

    return {};
}

PresetSaveTarget resolvePresetSaveTarget (const juce::File& folder, const juce::String& presetName, PresetSaveRule rule)
{
    const auto existing = findPresetFileByXmlNameInDirectory (folder, presetName);
    const auto uuid = getPresetUuidForWrite (existing, {});
    // Different names can clean to the same text, as "A/B" and "A:B" both become "A_B". The
    // identifier in the file name keeps them apart.
    const auto target = folder.getChildFile (PresetFilenameUtils::buildPresetXmlFilenameWithIdToken (presetName, uuid));

    const bool existingIsFile = existing.getFullPathName().isNotEmpty() && existing.existsAsFile();
    const auto inPlace = [&uuid] (const juce::File& file) { return PresetSaveTarget { file, uuid, file, {} }; };
    // The earlier file's content moves to the canonical name: written there, then removed.
    const auto renamed = [&] { return PresetSaveTarget { target, uuid, existing, existing }; };

    // Nothing to continue: the new file is its own version source and, not existing yet, starts at
    // version 1.
    if (! existingIsFile)
        return inPlace (target);

    // Either the earlier file already has the canonical name, or a directory occupies that name
    // and cannot be written as a file.
    if (existing == target || target.isDirectory())
        return inPlace (existing);

    // A full-state save never writes over another file that holds the canonical name; it stays
    // with the earlier file.
    if (rule == PresetSaveRule::fullState)
        return target.existsAsFile() ? inPlace (existing) : renamed();

    if (! target.exists())
        return renamed();

    // Both exist: the canonical file takes over only when it is the same preset.
    if (getPresetUuidFromXmlIfValid (target) == uuid)
        return { target, uuid, target, existing };

    // The canonical name belongs to a preset with another identifier, or with none, so that file
    // is left alone.
    return inPlace (existing);
}
