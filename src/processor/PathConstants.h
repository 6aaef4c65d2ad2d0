#pragma once

#include <juce_core/juce_core.h>

/** Folders where MendoraEQ keeps its files, all below the user's Music folder. */
struct PathConstants
{
    /** "velmoran/product/MENDORA_EQ" in the user's Music folder; creates nothing. */
    static juce::File getProductDirectory();

    /** Creates the product folder chain and its "state" folder where missing; failures are
        left for the later file operations to run into. */
    static void ensureStateDirectoryExists();
};
