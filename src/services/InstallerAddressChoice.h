#pragma once

#include "services/VersionCheckService.h"

#include <juce_core/juce_core.h>

/** What the installer choice needs to know about the machine and the running code. */
struct InstallerPlatform
{
    /** Installers exist for macOS only; elsewhere no address fits. */
    bool isMac = false;
    bool appleSilicon = false;
    /** The file of the running code: the program's executable, or the plug-in's own binary. */
    juce::File runningCode;
    /** The family's desktop host application, judged when the code runs outside any bundle. */
    juce::File desktopHostApplication { "/Applications/ZARO ONE.app" };

    /** This machine: the processor from "hw.optional.arm64" on macOS. */
    static InstallerPlatform current();
};

/** The installer address of the record that fits the platform: the AUv2-only package when the
    application bundle that hosts the code carries no app extension and one is offered, else
    the full package, for the machine's processor. Empty when nothing fits (any system but
    macOS, or an empty field). */
juce::String chooseInstallerAddress (const VersionCheckService::VersionInfo& info, const InstallerPlatform& platform);
