// Writing apart from reading: only writing needs the plug-in framework, so the reader builds
// with the data-structure modules alone.
#include "processor/PluginStateBlob.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginStateBlob
{
juce::MemoryBlock write (const juce::ValueTree& mainTreeCopy, const juce::ValueTree& correctionTreeCopy)
{
    juce::XmlElement root (rootTag);

    if (mainTreeCopy.isValid())
    {
        auto main = mainTreeCopy.createCopy();

        if (! (bool) main.getProperty ("persist_device_selection", false))
        {
            main.removeProperty ("selected_device_uuid", nullptr);
            main.removeProperty ("selected_device_name", nullptr);
        }

        if (auto xml = main.createXml())
            root.addChildElement (xml.release());
    }

    if (correctionTreeCopy.isValid())
    {
        if (auto xml = correctionTreeCopy.createXml())
        {
            xml->setTagName (correctionTag);
            root.addChildElement (xml.release());
        }
    }

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (root, blob);
    return blob;
}
} // namespace PluginStateBlob
