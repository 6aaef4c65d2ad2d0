/*
 * Picks the macOS installer address from a version record. The processor selects a pair of
 * addresses, then the application bundle around the running code decides between the full and the
 * AUv2 package.
 */
#include "services/InstallerAddressChoice.h"

#if JUCE_MAC
 #include <sys/sysctl.h>
#endif

InstallerPlatform InstallerPlatform::current()
{
    InstallerPlatform platform;
    platform.runningCode = juce::File::getSpecialLocation (juce::File::currentExecutableFile);

#if JUCE_MAC
    platform.isMac = true;
    int value = 0;
    size_t size = sizeof (value);
    // A failed query also gives false, so a Mac without this key gets the macX86 addresses.
    platform.appleSilicon = sysctlbyname ("hw.optional.arm64", &value, &size, nullptr, 0) == 0 && value == 1;
#endif

    return platform;
}

namespace
{
/** The nearest ".app" folder holding the file, or a default file when there is none. */
juce::File enclosingApplicationBundle (juce::File file)
{
    // The root folder is its own parent, which ends the climb; a path that does not exist ends it
    // at once.
    while (file.exists() && file != file.getParentDirectory())
    {
        if (file.getFileExtension().equalsIgnoreCase (".app"))
            return file;

        file = file.getParentDirectory();
    }

    return {};
}

bool hasAppExtension (const juce::File& bundle)
{
    const auto plugIns = bundle.getChildFile ("Contents/PlugIns");
    return plugIns.isDirectory() && ! plugIns.findChildFiles (juce::File::findDirectories, false, "*.appex").isEmpty();
}
} // namespace

juce::String chooseInstallerAddress (const VersionCheckService::VersionInfo& info, const InstallerPlatform& platform)
{
    if (! platform.isMac)
        return {};

    const auto& fullPackage = platform.appleSilicon ? info.macUrl : info.macX86Url;
    const auto& auv2Package = platform.appleSilicon ? info.macAuv2Url : info.macX86Auv2Url;

    auto bundle = enclosingApplicationBundle (platform.runningCode);
    if (bundle == juce::File() || ! bundle.exists())
        bundle = platform.desktopHostApplication;

    if (! bundle.exists())
        return fullPackage;

    // Without an AUv2 address the full package is used, even if that field is empty too.
    return ! hasAppExtension (bundle) && auv2Package.isNotEmpty() ? auv2Package : fullPackage;
}
