/*
 * Checks which installer address is chosen for a machine, given the addresses on offer and a
 * description of the platform. A fake install tree on disk supplies the bundles, because the
 * choice depends on where the running code lies and on what the host application contains. One
 * table test feeds made-up platforms to the chooser, and a second test uses the platform detected
 * on the machine that runs it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "services/InstallerAddressChoice.h"

namespace installer_address_choice_test
{
/** A fake install tree: a standalone bundle, a host application with or without an app
    extension, and a plug-in outside any bundle. */
struct FakeInstall
{
    FakeInstall()
    {
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("installer-choice-" + juce::String (getpid()), "", false);
        // The path shape matters, not the content: an executable under an .app bundle counts as
        // standalone, while the binary under .component below does not. create also makes the
        // missing parent folders, and the files stay empty.
        standaloneExecutable = root.getChildFile ("Apps/MendoraEQ.app/Contents/MacOS/MendoraEQ");
        standaloneExecutable.create();
        pluginBinary = root.getChildFile ("Library/Components/MendoraEQAU.component/Contents/MacOS/MendoraEQAU");
        pluginBinary.create();
        hostWithExtension = root.getChildFile ("Apps/HostA.app");
        // The two hosts differ only in what their PlugIns folder holds. An .appex entry counts as
        // the app extension; the other host has a folder too, but with a .bundle that must not
        // count.
        hostWithExtension.getChildFile ("Contents/PlugIns/Effect.appex").createDirectory();
        hostWithoutExtension = root.getChildFile ("Apps/HostB.app");
        hostWithoutExtension.getChildFile ("Contents/PlugIns/Other.bundle").createDirectory();
    }

    ~FakeInstall() { root.deleteRecursively(); }

    juce::File root, standaloneExecutable, pluginBinary, hostWithExtension, hostWithoutExtension;
};

TEST (InstallerChoice, FollowsProcessorBundleAndAppExtension)
{
    FakeInstall install;

    VersionCheckService::VersionInfo full;
    // Every address is different, so the expected text shows exactly which field was chosen.
    full.macUrl = "https://d.example/arm.pkg";
    full.macX86Url = "https://d.example/x86.pkg";
    full.macAuv2Url = "https://d.example/arm-au.pkg";
    full.macX86Auv2Url = "https://d.example/x86-au.pkg";
    full.windowsUrl = "https://d.example/w.exe";

    auto noAuv2 = full;
    noAuv2.macAuv2Url = {};
    noAuv2.macX86Auv2Url = {};

    const auto missingHost = install.root.getChildFile ("Apps/Missing.app");

    struct Case
    {
        const char* name;
        bool isMac, appleSilicon;
        juce::File code, host;
        VersionCheckService::VersionInfo info;
        const char* expected;
    };

    // Standalone code gets the AU package for its processor, or the plain package if no AU address
    // is offered. A plug-in looks at the host: with an extension, or with no host installed, it
    // gets the plain package; a host lacking the extension leads to the AU one. When the code file
    // is gone, the host without an extension likewise gives the AU package. Outside macOS the
    // result is empty, although a Windows address is present.
    const Case cases[] = {
        { "standalone, silicon", true, true, install.standaloneExecutable, missingHost, full, "https://d.example/arm-au.pkg" },
        { "standalone, intel", true, false, install.standaloneExecutable, missingHost, full, "https://d.example/x86-au.pkg" },
        { "standalone, silicon, no AU package", true, true, install.standaloneExecutable, missingHost, noAuv2, "https://d.example/arm.pkg" },
        { "plug-in, no host application", true, false, install.pluginBinary, missingHost, full, "https://d.example/x86.pkg" },
        { "plug-in, host with extension", true, true, install.pluginBinary, install.hostWithExtension, full, "https://d.example/arm.pkg" },
        { "plug-in, host without extension", true, true, install.pluginBinary, install.hostWithoutExtension, full,
          "https://d.example/arm-au.pkg" },
        { "code file gone", true, false, install.root.getChildFile ("nowhere/bin"), install.hostWithoutExtension, full,
          "https://d.example/x86-au.pkg" },
        { "linux", false, false, install.standaloneExecutable, install.hostWithoutExtension, full, "" },
    };

    for (const auto& c : cases)
    {
        InstallerPlatform platform;
        platform.isMac = c.isMac;
        platform.appleSilicon = c.appleSilicon;
        platform.runningCode = c.code;
        platform.desktopHostApplication = c.host;
        EXPECT_EQ (chooseInstallerAddress (c.info, platform), juce::String (c.expected)) << c.name;
    }
}

TEST (InstallerChoice, ThisMachineOffersNoInstallerOutsideMacOS)
{
    const auto platform = InstallerPlatform::current();
    // The detected platform must name a real file, because the bundle check starts from that path.
    EXPECT_TRUE (platform.runningCode.existsAsFile());
#if ! JUCE_MAC
    VersionCheckService::VersionInfo info;
    // All five addresses are filled, so the empty result must come from the platform and not from
    // a missing address.
    info.macUrl = info.macX86Url = info.macAuv2Url = info.macX86Auv2Url = info.windowsUrl = "https://d.example/any.pkg";
    EXPECT_FALSE (platform.isMac);
    EXPECT_TRUE (chooseInstallerAddress (info, platform).isEmpty());
#endif
}
} // namespace installer_address_choice_test
