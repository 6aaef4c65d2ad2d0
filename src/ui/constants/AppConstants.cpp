#include "ui/constants/AppConstants.h"

#ifndef MENDORA_API_BASE_URL
 #define MENDORA_API_BASE_URL "https://api.mendora.example/"
#endif

namespace AppConstants
{
const char* const DEFAULT_API_BASE_URL = MENDORA_API_BASE_URL;

juce::String resolveApiBaseUrl (const juce::String& candidate)
{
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

// A build setting: the product reads no environment variables.
const juce::String API_BASE_URL = resolveApiBaseUrl (DEFAULT_API_BASE_URL);
} // namespace AppConstants
