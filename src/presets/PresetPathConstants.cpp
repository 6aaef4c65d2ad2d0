/*
 * Works out where each kind of shared preset lives on disk and creates those folder trees on
 * demand. A kind's root is chosen afresh on every call from the folders that exist at that moment,
 * and the factory and user paths hang below it. Asking for a path creates nothing, so the folder
 * may not exist yet; the ensure functions make it, common shared levels first, then the kind's
 * own.
 */
#include "processor/PathConstants.h"

namespace
{
// The Music folder in its login-name form; sandboxed macOS hosts get a container as home.
juce::File loginMusicDirectory()
{
   #if JUCE_MAC
    return juce::File ("/Users/" + juce::SystemStats::getLogonName()).getChildFile ("Music");
   #else
    return PathConstants::getMusicDirectory();
   #endif
}

juce::File kindRoot (const char* kindFolder)
{
    const auto realPath = loginMusicDirectory().getChildFile ("velmoran/shared/preset").getChildFile (kindFolder);

    // The shared folder alone is enough to settle on the login Music path. With velmoran/shared
    // present but no preset/Graphs below it, the missing Graphs path is still returned, so the
    // ensure function creates it there and not in the fallback location.
    if (PathConstants::pathExists (realPath) || PathConstants::pathExists (loginMusicDirectory().getChildFile ("velmoran/shared")))
        return realPath;

    return PathConstants::getSharedDirectory().getChildFile ("preset").getChildFile (kindFolder);
}

// A regular file at a folder's path counts as the folder: nothing is created there.
} // namespace

juce::File PathConstants::getSharedPostDSPEQPresetDirectory() { return kindRoot ("MendoraEq"); }
juce::File PathConstants::getSharedGraphsPresetDirectory() { return kindRoot ("Graphs"); }
juce::File PathConstants::getSharedColorPresetDirectory() { return kindRoot ("Color"); }

juce::File PathConstants::getSharedGraphsFactoryDirectory (const char* mode)
{
    return getSharedGraphsPresetDirectory().getChildFile ("FACTORY").getChildFile (mode);
}

juce::File PathConstants::getSharedGraphsUserDirectory (const char* mode)
{
    return getSharedGraphsPresetDirectory().getChildFile ("USER").getChildFile (mode);
}

juce::File PathConstants::getSharedColorFactoryDirectory() { return getSharedColorPresetDirectory().getChildFile ("FACTORY/COLOR"); }
juce::File PathConstants::getSharedColorUserDirectory() { return getSharedColorPresetDirectory().getChildFile ("USER/COLOR"); }

void PathConstants::ensureSharedPresetDirectoryExists()
{
    // Runs from the outermost level inwards, so each folder's parent has been dealt with first.
    PathConstants::createDirectoryWhenMissing (getSharedDirectory().getParentDirectory());
    PathConstants::createDirectoryWhenMissing (getSharedDirectory());
    PathConstants::createDirectoryWhenMissing (getSharedDirectory().getChildFile ("preset"));
}

void PathConstants::ensureSharedPostDSPEQDirectoryExists()
{
    ensureSharedPresetDirectoryExists();
    // Resolved only after the shared levels are made, because kindRoot's answer depends on which
    // folders exist.
    const auto root = getSharedPostDSPEQPresetDirectory();

    for (const char* child : { "", "FACTORY", "USER", "FACTORY/POSTDSPEQ", "USER/POSTDSPEQ" })
        PathConstants::createDirectoryWhenMissing (*child == 0 ? root : root.getChildFile (child));
}

void PathConstants::ensureSharedGraphsDirectoryExists()
{
    ensureSharedPresetDirectoryExists();
    const auto root = getSharedGraphsPresetDirectory();

    // The empty entry stands for the root itself, and every parent comes before its children; a
    // new subfolder must keep that order.
    for (const char* child : { "", "FACTORY", "FACTORY/FULL", "FACTORY/SPLIT", "USER", "USER/FULL", "USER/SPLIT" })
        PathConstants::createDirectoryWhenMissing (*child == 0 ? root : root.getChildFile (child));
}

void PathConstants::ensureSharedColorDirectoryExists()
{
    ensureSharedPresetDirectoryExists();
    const auto root = getSharedColorPresetDirectory();

    for (const char* child : { "", "FACTORY", "FACTORY/COLOR", "USER", "USER/COLOR" })
        PathConstants::createDirectoryWhenMissing (*child == 0 ? root : root.getChildFile (child));
}
