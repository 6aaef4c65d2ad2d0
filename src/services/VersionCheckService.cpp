/*
 * Fetches the release record over HTTP, turns its JSON into a VersionInfo and compares dotted
 * version texts. checkForUpdates works on its own copy of the endpoint, runs one blocking request,
 * sorts failures into connection, status and oversized body, and hands a good body to parseReply,
 * which picks texts by language with English as the fallback. The endpoint is the only mutable
 * state the checks share and is kept behind a mutex. isNewerVersion builds on parseVersion and
 * needs no network.
 */
#include "services/VersionCheckService.h"

#include "processor/JsonTextGuard.h"
#include "services/TaskDispatcher.h"
#include "ui/constants/AppConstants.h"
#include "ui/foundation/LocaleManager.h"

#include <climits>
#include <mutex>
#include <stdexcept>

namespace
{
// Appended to baseUrl with no separator, so baseUrl has to end in a slash.
const char* const versionPath = "mendoraeq/version/";
const char* const defaultUpdateMessage = "A new version is available!";

// The reply is a flat record; anything nested deeper than this is not a reply (and the JSON
// reader recurses once per level, so a hostile body could otherwise exhaust the stack).
constexpr int maxReplyNesting = 32;

// A function-local static is constructed on first use, so a caller that runs during static
// initialisation still finds a working mutex.
std::mutex& endpointMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared object: the caller holds endpointMutex for as long as it
// uses it. The first call also builds the default endpoint.
VersionCheckService::Endpoint& endpointInUse()
{
    static VersionCheckService::Endpoint endpoint = VersionCheckService::defaultEndpoint();
    return endpoint;
}

// An absent member gives an empty text, and a value of another type is converted, so the number 2
// reads as "2".
juce::String memberText (juce::DynamicObject& object, const juce::Identifier& name)
{
    return object.hasProperty (name) ? object.getProperty (name).toString() : juce::String();
}

// Expects an object that maps language codes to arrays of lines. With {"en": ["A", "B"]} and
// language "de" the result is "A" and "B" joined by a line break.
juce::String releaseNotesFor (const juce::var& notes, const juce::Identifier& language)
{
    auto* object = notes.getDynamicObject();
    if (object == nullptr)
        return {};

    // Points into the array held by notes, so it is usable only while notes lives.
    const juce::Array<juce::var>* lines = nullptr;
    for (const auto& name : { language, juce::Identifier ("en") })
    {
        // A language whose value is not an array is passed over for "en", but an empty array
        // counts as found and gives an empty text.
        if (object->hasProperty (name) && object->getProperty (name).isArray())
        {
            lines = object->getProperty (name).getArray();
            break;
        }
    }

    if (lines == nullptr)
        return {};

    juce::StringArray texts;
    for (const auto& line : *lines)
        texts.add (line.toString());
    return texts.joinIntoString ("\n");
}

// Unlike the release notes, the first member present wins whatever its type, so an empty text in
// the chosen language is returned as it is. The default serves only when neither language is
// there.
juce::String updateMessageFor (const juce::var& messages, const juce::Identifier& language)
{
    auto* object = messages.getDynamicObject();
    if (object == nullptr)
        return defaultUpdateMessage;

    for (const auto& name : { language, juce::Identifier ("en") })
        if (object->hasProperty (name))
            return object->getProperty (name).toString();

    return defaultUpdateMessage;
}
} // namespace

//==============================================================================
VersionCheckService::Endpoint VersionCheckService::defaultEndpoint()
{
    return { AppConstants::API_BASE_URL, HttpClient::createDefault() };
}

// Returns a copy, whose shared_ptr keeps the client alive for a running check even if setEndpoint
// replaces the endpoint meanwhile.
VersionCheckService::Endpoint VersionCheckService::getEndpoint()
{
    const std::lock_guard<std::mutex> lock (endpointMutex());
    return endpointInUse();
}

void VersionCheckService::setEndpoint (Endpoint endpoint)
{
    const std::lock_guard<std::mutex> lock (endpointMutex());
    endpointInUse() = std::move (endpoint);
}

bool VersionCheckService::checkForUpdates (VersionInfo& info, juce::String& errorMessage, const juce::String& languageCode)
{
    return checkForUpdates (info, errorMessage, languageCode, getEndpoint());
}

bool VersionCheckService::checkForUpdates (VersionInfo& info, juce::String& errorMessage, const juce::String& languageCode,
                                           const Endpoint& endpoint)
{
    // Cleared first, so that each early return leaves the default record.
    info = {};
    errorMessage = {};

    try
    {
        if (endpoint.client == nullptr)
        {
            errorMessage = localeText ("version_check_connection_failed");
            return false;
        }

        HttpRequest request;
        request.url = endpoint.baseUrl + versionPath;
        request.headerLines.add ("Accept: application/json");
        request.connectTimeoutMs = connectTimeoutMs;
        request.maxRedirects = maxRedirects;
        request.shouldAbort = TaskDispatcher::currentTaskStopCheck(); // a check stops when its task is asked to

        juce::MemoryBlock body;
        bool tooLong = false;
        const auto response = endpoint.client->getText (request, maxReplyBytes, body, tooLong);

        using Outcome = HttpResponse::Outcome;
        // True when a status code arrived and is worth reporting. A redirect chain cut off at a
        // 302 therefore shows as a service error with 302, not as a connection failure.
        const bool headArrived = response.completed() || tooLong
                              || (response.statusCode > 0 && (response.outcome == Outcome::tooManyRedirects
                                                              || response.outcome == Outcome::refusedAddress));
        if (! headArrived)
        {
            errorMessage = localeText ("version_check_connection_failed");
            return false;
        }

        // Tested before tooLong, so an oversized error page is reported by its status.
        if (! response.isSuccessStatus())
        {
            errorMessage = localeText ("version_check_service_error") + juce::String (response.statusCode);
            return false;
        }

        if (tooLong)
        {
            errorMessage = localeText ("version_check_invalid_response");
            return false;
        }

        return parseReply (textFromOutsideBytes (static_cast<const char*> (body.getData()), body.getSize()),
                           languageCode, info, errorMessage);
    }
    catch (const std::exception& e)
    {
        info = {};
        errorMessage = localeText ("version_check_exception") + juce::String (e.what());
        return false;
    }
}

bool VersionCheckService::parseReply (const juce::String& body, const juce::String& languageCode, VersionInfo& info,
                                      juce::String& errorMessage)
{
    info = {};
    errorMessage = {};

    juce::var root;
    (void) JsonTextGuard::parse (body, root, maxReplyNesting);

    auto* object = root.getDynamicObject();
    // The parser's own result is discarded; this test decides whether the body is a record.
    if (object == nullptr || root.isArray())
    {
        errorMessage = localeText ("version_check_invalid_response");
        return false;
    }

    // Presence alone refuses the reply. A null value gives an empty errorMessage, so callers must
    // go by the return value.
    if (object->hasProperty ("error"))
    {
        errorMessage = object->getProperty ("error").toString();
        return false;
    }

    // juce::Identifier does not accept an empty name, hence the substitute.
    const juce::Identifier language (languageCode.isNotEmpty() ? languageCode : juce::String ("en"));

    // Filled locally and copied to info at the end, so info never holds half a record.
    VersionInfo result;
    result.version = memberText (*object, "current_version");
    result.releaseDate = memberText (*object, "release_date");
    result.releaseNotes = releaseNotesFor (object->getProperty ("release_notes"), language);
    result.updateMessage = updateMessageFor (object->getProperty ("update_message"), language);
    result.forceUpdate = object->hasProperty ("force_update") && (bool) object->getProperty ("force_update");

    // Missing URLs are no error: success does not promise a download address.
    if (auto* urls = object->getProperty ("download_urls").getDynamicObject())
    {
        result.macUrl = memberText (*urls, "mac");
        result.macX86Url = memberText (*urls, "macx86");
        result.macAuv2Url = memberText (*urls, "mac_auv2");
        result.macX86Auv2Url = memberText (*urls, "macx86_auv2");
        result.windowsUrl = memberText (*urls, "windows");
    }

    info = result;
    return true;
}

// Examples: "1..3" gives 1, 0, 3; "1.2-beta" gives 1, 2; "v2.1" gives 0, 1, because the "v" ends
// the first piece before a digit is read.
std::vector<int> VersionCheckService::parseVersion (const juce::String& versionText)
{
    std::vector<int> components;
    if (versionText.isEmpty())
        return components;

    juce::StringArray pieces;
    pieces.addTokens (versionText, ".", {});

    for (const auto& piece : pieces)
    {
        auto p = piece.getCharPointer();
        while (juce::CharacterFunctions::isWhitespace (*p))
            ++p;

        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = (p.getAndAdvance() == '-');

        // Accumulate as the magnitude grows and stop at the limit, so any length of digits is safe.
        long long magnitude = 0;
        // The negative limit is 2147483648, one more than the positive one, so INT_MIN can be
        // reached.
        const long long limit = negative ? -(long long) INT_MIN : (long long) INT_MAX;
        while (*p >= '0' && *p <= '9')
        {
            // Magnitude is at most 2147483648 before the step, so the product fits easily in a
            // long long. Once at the limit it stays there while the remaining digits are consumed.
            magnitude = juce::jmin (limit, magnitude * 10 + (long long) (p.getAndAdvance() - '0'));
        }

        // A piece without digits still adds a 0, which keeps later components in their positions.
        components.push_back ((int) (negative ? -magnitude : magnitude));
    }

    return components;
}

// Compares numbers, not text: "1.10" is newer than "1.9", while "1.2" and "1.2.0" are equal. An
// empty candidate becomes all zeros and so is not newer than "1.0".
bool VersionCheckService::isNewerVersion (const juce::String& candidate, const juce::String& running)
{
    auto offered = parseVersion (candidate);
    auto current = parseVersion (running);
    const auto length = juce::jmax (offered.size(), current.size());
    offered.resize (length, 0);
    current.resize (length, 0);

    for (size_t i = 0; i < length; ++i)
        if (offered[i] != current[i])
            return offered[i] > current[i];

    return false;
}
