#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace mendora::test
{
/** A shared palette colour by its qualified name (without the namespace). */
struct SharedColourEntry
{
    std::string name;
    juce::Colour* colour;
};

/** A colour value by its qualified name. */
struct ColourValueEntry
{
    std::string name;
    juce::uint32 argb;
};

/** Every shared palette colour, in declaration order. */
const std::vector<SharedColourEntry>& sharedColourRegistry();

/** The compile-time start-up numbers of the shared colours, in declaration order. */
const std::vector<ColourValueEntry>& sharedStartUpNumbers();

/** The fixed colours and the theme defaults as another translation unit's own copies held
    them during static initialisation. */
const std::vector<ColourValueEntry>& fixedColoursSeenAtStartUp();
const std::vector<ColourValueEntry>& themeDefaultsSeenAtStartUp();

/** Reads a fixture of "Group::NAME value" lines from tests/data/ui_foundation. */
std::vector<std::pair<std::string, std::string>> readPaletteFixture (const char* fileName);
} // namespace mendora::test
