#pragma once

#include <juce_core/juce_core.h>

namespace AppConstants
{
/** The backend's base address, a setting of the build: define MENDORA_API_BASE_URL to
    replace the placeholder. */
extern const char* const DEFAULT_API_BASE_URL;

/** Base address of the maker's backend: an absolute HTTPS address ending with "/". Fixed
    after static initialisation; the version check appends its own path to a copy. */
extern const juce::String API_BASE_URL;

/** The base address a candidate setting gives: the candidate when it is an absolute HTTPS
    address with a host (a missing trailing "/" is added), otherwise the default. Plain HTTP,
    other schemes and text with blanks or control characters are refused so that a stray
    setting can never send the version check somewhere unencrypted or malformed. */
juce::String resolveApiBaseUrl (const juce::String& candidate);

/** The build's version text (the project version): what the standalone program reports, what
    the about panel shows and what the version check compares offered releases with. */
extern const char* const BUILD_VERSION;

/** Contact addresses of the about panel, settings of the build like the backend address. */
extern const char* const SUPPORT_EMAIL;
extern const char* const COMMUNITY_CHAT_URL;
extern const char* const WEBSITE_URL;
} // namespace AppConstants
