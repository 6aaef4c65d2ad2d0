// Any bytes as the state a host hands back: reading never crashes, the result is consistent
// with its form, and a tree read from JUCE's binary stream writes and reads back the same.
#include "processor/PluginStateBlob.h"

#include <cstdint>
#include <cstdlib>

namespace
{
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// Compared as written bytes: a NaN property is never equal to itself.
void checkStreamRoundTrip (const juce::ValueTree& tree)
{
    const auto written = streamOf (tree);
    const auto again = PluginStateBlob::readTreeStreamSafely (written.getData(), written.getSize());
    if (! again.isValid() || streamOf (again) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Form = PluginStateBlob::ReadResult::Form;
    const auto result = PluginStateBlob::read (data, (int) size);

    switch (result.form)
    {
        case Form::unreadable:
            if (result.mainTree.isValid() || result.correctionTree.isValid())
                std::abort();
            break;
        case Form::treeStream:
            if (! result.mainTree.hasType (PluginStateBlob::mainTreeType) || result.correctionTree.isValid())
                std::abort();
            break;
        case Form::wrappedOtherRoot:
            if (result.correctionTree.isValid())
                std::abort();
            break;
        case Form::wrappedStateRoot:
            break;
    }

    const auto tree = PluginStateBlob::readTreeStreamSafely (data, size);
    if (tree.isValid())
        checkStreamRoundTrip (tree);
    return 0;
}
