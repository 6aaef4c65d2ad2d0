#pragma once

#include "support/UiTestHarness.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

namespace mendora::test::controls
{
/** Loads the compiled English table, as the editor does when it starts. */
inline void useEnglish()
{
    LocaleManager::getInstance().setTableSource ({});
    LocaleManager::getInstance().loadLocale ("en");
}

/** Swaps in a small German table for the duration of a test and restores the compiled
    tables afterwards. */
class GermanTexts
{
public:
    explicit GermanTexts (juce::String json) : table (std::move (json)) { useEnglish(); }
    ~GermanTexts()
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (20);
    }

    void switchToGerman()
    {
        const auto json = table;
        LocaleManager::getInstance().setTableSource ([json] (const juce::String& code) { return code == "de" ? json : juce::String(); });
        LocaleManager::getInstance().loadLocale ("de");
    }

private:
    juce::String table;
};

/** A panel that owns one dialog of a kind, deleting it from the dialog's callback through a
    safe pointer to itself, as the product's panels do. */
template <typename Dialog>
struct DialogOwner : public juce::Component
{
    DialogOwner() { setSize (600, 450); }
    std::unique_ptr<Dialog> dialog;
    int callbacks = 0;

    std::function<void()> closer()
    {
        juce::Component::SafePointer<DialogOwner> safe (this);
        return [safe]
        {
            if (auto* self = safe.getComponent())
            {
                ++self->callbacks;
                self->dialog.reset();
            }
        };
    }
};
} // namespace mendora::test::controls
