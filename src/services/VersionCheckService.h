#pragma once

#include "services/HttpClient.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** Asks the maker's backend which release is current. Stateless: both operations are static,
    and checkForUpdates blocks for the whole exchange, so it runs on a pool thread only. */
class VersionCheckService
{
public:
    /** The backend's answer, copied between threads by value. */
    struct VersionInfo
    {
        juce::String version;
        juce::String releaseDate;
        juce::String releaseNotes;
        juce::String updateMessage;
        juce::String macUrl;
        juce::String macX86Url;
        juce::String macAuv2Url;
        juce::String macX86Auv2Url;
        juce::String windowsUrl;
        bool forceUpdate = false;
    };

    /** Where the check asks, and with which client. The program uses the backend setting
        (AppConstants::API_BASE_URL) and libcurl; tests point it at a local server. */
    struct Endpoint
    {
        juce::String baseUrl;
        std::shared_ptr<HttpClient> client;
    };

    /** Asks the endpoint in use (see setEndpoint). True when a JSON object without an "error"
        member arrived; otherwise errorMessage says why and info is the default record. A check
        that runs as a thread-pool job ends early, as a connection failure, when the pool asks
        the job to stop. Any thread but the message thread. */
    static bool checkForUpdates (VersionInfo& info, juce::String& errorMessage, const juce::String& languageCode);

    static bool checkForUpdates (VersionInfo& info, juce::String& errorMessage, const juce::String& languageCode,
                                 const Endpoint& endpoint);

    /** The record a reply body gives; false (and the invalid-response or error-member message)
        when it is not a JSON object or carries "error". */
    static bool parseReply (const juce::String& body, const juce::String& languageCode, VersionInfo& info,
                            juce::String& errorMessage);

    /** The components of a dotted version text: empty pieces count (as 0), each piece is read
        like atoi (leading blanks, a sign, digits up to the first other character) and saturates
        at the limits of a 32-bit int. An empty text gives no components. */
    static std::vector<int> parseVersion (const juce::String& versionText);

    /** True when the candidate is a later version than the running one: components compared
        from the first, the shorter list padded with zeros. */
    static bool isNewerVersion (const juce::String& candidate, const juce::String& running);

    /** The endpoint checks use; the default one until a test replaces it. Thread-safe. */
    static Endpoint getEndpoint();
    static void setEndpoint (Endpoint endpoint);
    static Endpoint defaultEndpoint();

    /** The longest reply body read; a longer one is an invalid response. */
    static constexpr juce::int64 maxReplyBytes = 1 << 20;
    static constexpr int connectTimeoutMs = 30000;
    static constexpr int maxRedirects = 5;
};
