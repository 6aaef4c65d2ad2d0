#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace mendora::test::bars
{
/** Makes the bars build as in the standalone program (or the plug-in) while it lives, with the
    English table loaded as the editor loads one before it builds the bars. */
class ScopedDeliverable
{
public:
    explicit ScopedDeliverable (bool standalone) : deliverable (standalone)
    {
        LocaleManager::getInstance().loadLocale ("en");
        mendora::test::pumpMessages (10);
    }
private:
    DeliverableKind::ScopedOverride deliverable;
};

/** Puts the interface back to English, table and parameter, when the test ends. */
struct ScopedEnglish
{
    explicit ScopedEnglish (juce::AudioProcessorValueTreeState& tree) : parameters (tree) {}
    ~ScopedEnglish()
    {
        if (auto* p = parameters.getParameter ("current_language"))
            p->setValueNotifyingHost (0.0f);
        LocaleManager::getInstance().loadLocale ("en");
        mendora::test::pumpMessages (20);
    }
    juce::AudioProcessorValueTreeState& parameters;
};

inline float plainValue (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    auto* p = tree.getParameter (id);
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : -1.0f;
}

/** One user edit on a parameter, committing a history row as a knob would. */
inline void edit (ZAROLimiterAudioProcessor& processor, const char* id, float plain)
{
    auto* p = processor.apvts.getParameter (id);
    p->beginChangeGesture();
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
    p->endChangeGesture();
    processor.handleUpdateNowIfNeeded(); // the message loop's turn that commits the history row
}
} // namespace mendora::test::bars
