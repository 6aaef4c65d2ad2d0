/*
 * Checks web addresses, follows redirects and passes the final response to the caller's callbacks.
 * get() checks the first address and calls the virtual exchange() once per hop; each redirect
 * target goes through resolveRedirect() first, so an address that breaks the rules is not
 * requested. getText() sits on top of get() and collects the body up to a limit. The curl calls
 * here only parse and join addresses, while the transfer is left to exchange().
 */
#include "services/HttpClient.h"

#include <curl/curl.h>

namespace
{
bool hasBlankOrControlCharacter (const juce::String& text)
{
    // The first test covers the space and the control characters below it, the last one the
    // control range 0x80 to 0x9f.
    for (auto c : text)
        if (c <= 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f))
            return true;

    return false;
}

/** Scheme and host of an absolute address, lower-cased; false when curl cannot parse it or it
    carries a user name (which only serves to disguise the real host). */
bool splitAddress (const juce::String& url, juce::String& scheme, juce::String& host)
{
    auto* handle = curl_url();
    if (handle == nullptr)
        return false;

    // Schemes curl does not support still parse here, which leaves the verdict on the scheme to
    // isAllowedAddress().
    bool ok = curl_url_set (handle, CURLUPART_URL, url.toRawUTF8(), CURLU_NON_SUPPORT_SCHEME | CURLU_DISALLOW_USER) == CURLUE_OK;

    const auto readPart = [handle] (CURLUPart part) -> juce::String
    {
        char* value = nullptr;
        if (curl_url_get (handle, part, &value, 0) != CURLUE_OK || value == nullptr)
            return {};

        // curl allocated the value, so it is copied before curl_free. A part that is absent reads
        // as empty and makes the whole split fail.
        const auto text = juce::String::fromUTF8 (value);
        curl_free (value);
        return text;
    };

    if (ok)
    {
        scheme = readPart (CURLUPART_SCHEME).toLowerCase();
        host = readPart (CURLUPART_HOST).toLowerCase();
        ok = scheme.isNotEmpty() && host.isNotEmpty();
    }

    curl_url_cleanup (handle);
    return ok;
}
} // namespace

juce::String textFromOutsideBytes (const char* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    if (juce::CharPointer_UTF8::isValidString (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max())))
        return juce::String::fromUTF8 (data, (int) size);

    juce::String text;
    // A byte from 0x80 up takes two bytes in UTF-8, so twice the size is always enough.
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (unsigned char) data[i]);
    return text;
}

bool HttpClient::isLoopbackHost (const juce::String& host)
{
    const auto h = host.toLowerCase();
    // curl returns an IPv6 host with its brackets, hence both spellings.
    if (h == "localhost" || h == "::1" || h == "[::1]")
        return true;

    // 127.0.0.0/8, written as four decimal parts.
    juce::StringArray parts;
    parts.addTokens (h, ".", {});
    if (parts.size() != 4 || parts[0] != "127")
        return false;

    // The digits are checked before the value because getIntValue also accepts text that merely
    // starts with a number: "1x" would read as 1.
    for (const auto& part : parts)
        if (part.isEmpty() || ! part.containsOnly ("0123456789") || part.length() > 3 || part.getIntValue() > 255)
            return false;

    return true;
}

bool HttpClient::isAllowedAddress (const juce::String& url)
{
    // An explicit authority: "https:///x" would otherwise be read as host "x".
    const auto authority = url.fromFirstOccurrenceOf ("://", false, false);
    // These tests look at the raw text before curl interprets it. An address without "://" leaves
    // the authority empty and is refused too.
    if (url.isEmpty() || hasBlankOrControlCharacter (url) || authority.isEmpty() || authority.startsWithChar ('/'))
        return false;

    juce::String scheme, host;
    if (! splitAddress (url, scheme, host))
        return false;

    return scheme == "https" || (scheme == "http" && isLoopbackHost (host));
}

juce::String HttpClient::resolveRedirect (const juce::String& from, const juce::String& location)
{
    const auto target = location.trim();
    if (target.isEmpty() || hasBlankOrControlCharacter (target) || ! isAllowedAddress (from))
        return {};

    auto* handle = curl_url();
    if (handle == nullptr)
        return {};

    juce::String resolved;
    // Setting a second address on the same handle makes curl resolve it against the first: from
    // the path /a/b, the target "c" leads to /a/c.
    if (curl_url_set (handle, CURLUPART_URL, from.toRawUTF8(), 0) == CURLUE_OK
        && curl_url_set (handle, CURLUPART_URL, target.toRawUTF8(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        char* value = nullptr;
        if (curl_url_get (handle, CURLUPART_URL, &value, 0) == CURLUE_OK && value != nullptr)
        {
            resolved = juce::String::fromUTF8 (value);
            curl_free (value);
        }
    }

    curl_url_cleanup (handle);

    // If curl could not resolve the target, the text is still empty and is refused here as well.
    if (! isAllowedAddress (resolved))
        return {};

    // Once encrypted, stay encrypted: a reply from an https server cannot send us to plain http.
    if (from.startsWithIgnoreCase ("https:") && ! resolved.startsWithIgnoreCase ("https:"))
        return {};

    return resolved;
}

HttpResponse HttpClient::get (const HttpRequest& request, const HttpReceiver& receiver)
{
    HttpResponse response;
    response.url = request.url;

    if (! isAllowedAddress (request.url))
    {
        response.outcome = HttpResponse::Outcome::refusedAddress;
        response.errorText = "address refused";
        return response;
    }

    // A copy in which only the address changes from hop to hop.
    auto hop = request;
    for (int redirects = 0;; ++redirects)
    {
        // A redirect's head is read here and its body never: the receiver hears only the final response.
        HttpReceiver hopReceiver;
        bool redirected = false;
        const auto follows = request.maxRedirects > 0;

        hopReceiver.onHead = [&] (const HttpResponse& head)
        {
            // A 3xx reply without a Location, such as a 304, counts as final. The flag tells a
            // stop made here from one made by the caller's onHead, since both return false to
            // exchange().
            if (follows && head.isRedirectStatus() && head.header ("Location").isNotEmpty())
            {
                redirected = true;
                return false;
            }

            return receiver.onHead == nullptr || receiver.onHead (head);
        };
        hopReceiver.onBody = receiver.onBody;

        response = exchange (hop, hopReceiver);
        response.url = hop.url;

        if (! redirected)
            return response;

        // With maxRedirects at 2 there are at most three exchanges; if the third reply redirects
        // again, redirects is 2 and the request ends here.
        if (redirects >= request.maxRedirects)
        {
            response.outcome = HttpResponse::Outcome::tooManyRedirects;
            response.errorText = "too many redirects";
            return response;
        }

        const auto next = resolveRedirect (hop.url, response.header ("Location"));
        if (next.isEmpty())
        {
            response.outcome = HttpResponse::Outcome::refusedAddress;
            response.errorText = "redirect refused";
            return response;
        }

        hop.url = next;
    }
}

HttpResponse HttpClient::getText (const HttpRequest& request, juce::int64 maxBytes, juce::MemoryBlock& body, bool& exceeded)
{
    body.reset();
    exceeded = false;

    HttpReceiver receiver;
    receiver.onBody = [&] (const char* data, size_t size)
    {
        // Checked before appending, so the body never grows past maxBytes and may fill it exactly.
        // A chunk that does not fit is dropped whole: with a limit of 10 and 8 bytes held, a chunk
        // of 4 leaves the 8.
        if ((juce::int64) (body.getSize() + size) > maxBytes)
        {
            exceeded = true;
            return false;
        }

        body.append (data, size);
        return true;
    };

    // The callback refers to body and exceeded by reference, which works because get() blocks
    // until the transfer is over.
    return get (request, receiver);
}
