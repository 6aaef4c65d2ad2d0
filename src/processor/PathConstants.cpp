/*
 * Builds paths by chaining child names onto a base folder, working them out afresh on each call.
 * The base is the Music folder JUCE reports, its login-name form for the real-path getters, or the
 * cache base. Only the two functions that create folders change the disk, and both ignore a failed
 * creation.
 */
#include "processor/PathConstants.h"

#include <unistd.h>

namespace
{
// The real-path getters spell this name out in their literals, so change them together.
const char* const makerFolderName = "velmoran";
const char* const productFolderName = "MENDORA_EQ";

juce::File makerFolder() { return PathConstants::getMusicDirectory().getChildFile (makerFolderName); }

// The login-name form of the Music folder. macOS sandboxed hosts give a container folder as
// home, so there the folder is rebuilt from the login name; elsewhere home is the real one.
juce::File loginMusicDirectory()
{
   #if JUCE_MAC
    return juce::File ("/Users/" + juce::SystemStats::getLogonName()).getChildFile ("Music");
   #else
    return PathConstants::getMusicDirectory();
   #endif
}
} // namespace

juce::File PathConstants::getMusicDirectory()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File PathConstants::getSharedDirectory() { return makerFolder().getChildFile ("shared"); }

juce::File PathConstants::getProductDirectory()
{
    return makerFolder().getChildFile ("product").getChildFile (productFolderName);
}

juce::File PathConstants::getProductDirectoryRealPath()
{
    return loginMusicDirectory().getChildFile ("velmoran/product").getChildFile (productFolderName);
}

juce::File PathConstants::getLimiterPresetDirectoryRealPath()
{
    const auto candidate = loginMusicDirectory().getChildFile ("velmoran/shared/preset/Limiter");

    // An existing shared folder is enough, so the returned Limiter folder may itself be missing.
    if (pathExists (candidate) || pathExists (loginMusicDirectory().getChildFile ("velmoran/shared")))
        return candidate;

    return getSharedDirectory().getChildFile ("preset/Limiter");
}

juce::File PathConstants::getStateDirectory() { return getProductDirectory().getChildFile ("state"); }

juce::File PathConstants::getCacheDirectory()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});
    // An unset or relative value such as "cache" fails here, as juce::File needs an absolute path.
    const auto base = juce::File::isAbsolutePath (fromEnvironment)
                          ? juce::File (fromEnvironment)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
    return base.getChildFile ("MendoraEQ");
}

void PathConstants::ensureStateDirectoryExists()
{
    const auto maker = makerFolder();
    const auto product = maker.getChildFile ("product");

    // Parents come first; a plain file at one of these paths makes creation fail.
    for (const auto& folder : { maker, product, product.getChildFile (productFolderName), getStateDirectory() })
        if (! folder.isDirectory())
            (void) folder.createDirectory();
}

bool PathConstants::pathExists (const juce::File& path)
{
    const auto name = path.getFullPathName();
    // F_OK tests existence, not permissions; a dangling symbolic link counts as missing.
    return name.isNotEmpty() && ::access (name.toRawUTF8(), F_OK) == 0;
}

void PathConstants::createDirectoryWhenMissing (const juce::File& folder)
{
    // A plain file here counts as existing, so no folder is attempted.
    if (! pathExists (folder))
        (void) folder.createDirectory();
}
