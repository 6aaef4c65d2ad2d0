#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The byte form in which hosts and the standalone application store the processor's state:
    JUCE's wrapped XML (magic number, length, single-line UTF-8 XML, a zero byte) whose root
    "ZAROLimiterState" holds the main tree and, as "PostDSPEQState", the correction tree.

    Reading is defensive: whatever a host hands back (truncated, foreign or hostile bytes) yields
    either trees to restore or nothing, never a crash or an outsized allocation. */
namespace PluginStateBlob
{
constexpr juce::uint32 magicNumber = 0x21324356;
constexpr const char* rootTag = "ZAROLimiterState";
constexpr const char* mainTreeType = "Parameters";
constexpr const char* correctionTag = "PostDSPEQState";

/** Deepest element nesting accepted from stored state; real states are a few levels deep. */
constexpr int maxNestingDepth = 64;

/** Builds the blob from copies of the two trees. The device-selection properties are left out
    of the main tree unless "persist_device_selection" is true. An invalid correction tree is
    simply not written. */
juce::MemoryBlock write (const juce::ValueTree& mainTreeCopy, const juce::ValueTree& correctionTreeCopy);

struct ReadResult
{
    enum class Form
    {
        wrappedStateRoot,   // wrapped XML with the "ZAROLimiterState" root
        wrappedOtherRoot,   // wrapped XML whose root is the main tree itself (the single-tree form)
        treeStream,         // JUCE's binary tree stream of a "Parameters" tree
        unreadable          // nothing to restore
    };

    Form form = Form::unreadable;
    juce::ValueTree mainTree;        // invalid: keep the live main tree
    juce::ValueTree correctionTree;  // invalid: keep the live correction tree
};

ReadResult read (const void* data, int sizeInBytes);

/** Reads JUCE's binary ValueTree stream with every count checked against the bytes that
    remain and the nesting depth capped. Returns an invalid tree for anything malformed. */
juce::ValueTree readTreeStreamSafely (const void* data, size_t sizeInBytes, int maxDepth = maxNestingDepth);
} // namespace PluginStateBlob
