#pragma once

#include "services/UpdateDialog.h"
#include "services/VersionCheckService.h"
#include "support/RecordingHttpServer.h"
#include "support/RecordingLinkLauncher.h"
#include "support/TestSupport.h"
#include "ui/foundation/LocaleManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace mendora::test::services
{
/** English texts for the test, whatever the test before chose. */
struct EnglishTexts
{
    EnglishTexts()
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (10);
    }

    ~EnglishTexts() { LocaleManager::getInstance().loadLocale ("en"); }
};

/** Points the version check at a local server for as long as it lives, then back offline. */
struct ScopedVersionEndpoint
{
    explicit ScopedVersionEndpoint (const RecordingHttpServer& server)
    {
        VersionCheckService::setEndpoint ({ server.url ("/"), HttpClient::createDefault() });
    }

    ~ScopedVersionEndpoint() { VersionCheckService::setEndpoint ({ "https://offline.invalid/", makeOfflineHttpClient() }); }
};

/** A version reply. */
inline std::string versionReply (const std::string& version, const std::string& notes = {}, bool forced = false)
{
    std::string json = R"({"current_version":")" + version + R"(","release_date":"2026-03-01")";
    if (! notes.empty())
        json += R"(,"release_notes":{"en":[)" + notes + "]}";
    if (forced)
        json += R"(,"force_update":true)";
    return json + "}";
}

/** The editor stand-in that hosts the dialogs: a component of the given size inside a
    top-level one (dialogs need a host that has a parent itself). */
struct DialogHost
{
    explicit DialogHost (int width = 960, int height = 780)
    {
        top.setSize (width, height);
        editor.setSize (width, height);
        top.addAndMakeVisible (editor);
    }

    template <typename Type>
    juce::Array<Type*> childrenOfType() const
    {
        juce::Array<Type*> found;
        for (auto* child : editor.getChildren())
            if (auto* typed = dynamic_cast<Type*> (child))
                found.add (typed);
        return found;
    }

    juce::Component top, editor;
};

inline juce::Component* childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}
} // namespace mendora::test::services
