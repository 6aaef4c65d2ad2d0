#include "processor/PathConstants.h"

namespace
{
juce::File getMakerDirectory()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("velmoran");
}
} // namespace

juce::File PathConstants::getProductDirectory()
{
    return getMakerDirectory().getChildFile ("product").getChildFile ("MENDORA_EQ");
}

void PathConstants::ensureStateDirectoryExists()
{
    const auto maker = getMakerDirectory();
    const juce::File folders[] { maker, maker.getChildFile ("product"), getProductDirectory(),
                                 getProductDirectory().getChildFile ("state") };

    for (const auto& folder : folders)
        if (! folder.isDirectory())
            (void) folder.createDirectory();
}
