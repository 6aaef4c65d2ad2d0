/*
 * Turns build settings into constants: the address macros have fallbacks, while a missing version
 * text stops the build. API_BASE_URL alone is computed at start-up, through resolveApiBaseUrl.
 */
#include "ui/constants/AppConstants.h"

#ifndef MENDORA_API_BASE_URL
 #define MENDORA_API_BASE_URL "https://api.mendora.example/"
#endif

#ifndef MENDORA_SUPPORT_EMAIL
 #define MENDORA_SUPPORT_EMAIL "support@mendora.example"
#endif

#ifndef MENDORA_COMMUNITY_CHAT_URL
 #define MENDORA_COMMUNITY_CHAT_URL "https://chat.mendora.example/invite"
#endif

#ifndef MENDORA_WEBSITE_URL
 #define MENDORA_WEBSITE_URL "https://mendora.example"
#endif

namespace AppConstants
{
const char* const DEFAULT_API_BASE_URL = MENDORA_API_BASE_URL;

juce::String resolveApiBaseUrl (const juce::String& candidate)
{
    // Outer blanks are trimmed first, so a blank counts as bad only inside the address.
    const auto text = candidate.trim();
    const auto hasBadCharacter = [&text]
    {
        for (auto c : text)
            if (c <= 0x20 || c == 0x7f)
                return true;
        return false;
    }();

    const auto host = text.fromFirstOccurrenceOf ("https://", false, true).upToFirstOccurrenceOf ("/", false, false);
    if (! text.startsWithIgnoreCase ("https://") || hasBadCharacter || host.isEmpty())
        return DEFAULT_API_BASE_URL;

    return text.endsWithChar ('/') ? text : text + "/";
}

#ifdef JucePlugin_VersionString
const char* const BUILD_VERSION = JucePlugin_VersionString;
#else
 #error "The build's version text comes from the plug-in target's definitions"
#endif

const char* const SUPPORT_EMAIL = MENDORA_SUPPORT_EMAIL;
const char* const COMMUNITY_CHAT_URL = MENDORA_COMMUNITY_CHAT_URL;
const char* const WEBSITE_URL = MENDORA_WEBSITE_URL;

// A build setting: the product reads no environment variables.
const juce::String API_BASE_URL = resolveApiBaseUrl (DEFAULT_API_BASE_URL);
} // namespace AppConstants
