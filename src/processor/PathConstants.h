#pragma once

#include <juce_core/juce_core.h>

/** Where the product keeps its files: a product folder (with its "state" folder for settings
    files) and a folder shared with the maker's other products (presets, the deletion manifest,
    migrations), both under the user's Music folder. Nothing here creates a folder except
    ensureStateDirectoryExists(). Safe on any thread. */
struct PathConstants
{
    /** The user's Music folder: XDG's music folder on Linux, ~/Music on macOS. */
    static juce::File getMusicDirectory();

    static juce::File getSharedDirectory();
    static juce::File getProductDirectory();

    /** The product folder in its login-name form. On a desktop without separate sandbox homes
        (Linux) it is the same as getProductDirectory(). */
    static juce::File getProductDirectoryRealPath();

    static juce::File getLimiterPresetDirectoryRealPath();

    static juce::File getStateDirectory();

    /** The product's per-user cache folder: XDG_CACHE_HOME when it is an absolute path, else
        ~/.cache, then "MendoraEQ". Only files the product writes itself go there (the manual
        viewer's page copies). Not created here. */
    static juce::File getCacheDirectory();

    /** Creates the product folder chain and its "state" folder where missing. */
    static void ensureStateDirectoryExists();

    /** True when the path is not empty and an entry (file or folder) exists there. */
    static bool pathExists (const juce::File& path);

    /** Creates the folder when nothing exists at its path; a failure shows later, when the
        folder is used. */
    static void createDirectoryWhenMissing (const juce::File& folder);

    // ---- preset tree (defined in presets/PresetPathConstants.cpp)
    /** Kind roots of the preset tree, in their login-name form when that or its shared folder
        exists, else under the home-based shared folder. */
    static juce::File getSharedPostDSPEQPresetDirectory();
    static juce::File getSharedGraphsPresetDirectory();
    static juce::File getSharedColorPresetDirectory();
    static juce::File getSharedGraphsFactoryDirectory (const char* mode);
    static juce::File getSharedGraphsUserDirectory (const char* mode);
    static juce::File getSharedColorFactoryDirectory();
    static juce::File getSharedColorUserDirectory();

    /** Create missing folders; failures show later as empty listings or write errors. */
    static void ensureSharedPresetDirectoryExists();
    static void ensureSharedPostDSPEQDirectoryExists();
    static void ensureSharedGraphsDirectoryExists();
    static void ensureSharedColorDirectoryExists();
    // ---- end of preset tree
};
