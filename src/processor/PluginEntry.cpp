#include "processor/ZaroLimiterProcessor.h"

// Entry point the plug-in wrappers (AU, VST3, LV2, standalone) call to create the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZAROLimiterAudioProcessor();
}
