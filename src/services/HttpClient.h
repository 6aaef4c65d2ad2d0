#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** One HTTP GET as the services ask for it. */
struct HttpRequest
{
    juce::String url;
    /** Complete header lines without line ends, such as "Accept: application/json". */
    juce::StringArray headerLines;
    int connectTimeoutMs = 30000;
    /** Redirects followed at most; 0 hands a 3xx reply back as it is. */
    int maxRedirects = 0;
    /** Polled while the request runs (a few times per 10 ms at most); true ends it as aborted. */
    std::function<bool()> shouldAbort;
};

/** What came back. Header names are looked up without regard to case. */
struct HttpResponse
{
    enum class Outcome
    {
        completed,         // a whole response arrived (any status)
        refusedAddress,    // the address or a redirect target broke the address rules
        tooManyRedirects,  // more redirects than the request allows
        connectionFailed,  // no response head arrived (refused, name, TLS, time-out)
        transferFailed,    // the head arrived but the body was cut or could not be read
        stoppedByReceiver, // the receiver declined the head or the body
        aborted            // shouldAbort said so
    };

    Outcome outcome = Outcome::connectionFailed;
    int statusCode = 0;
    juce::StringPairArray headers;
    /** The address this response came from (after any redirects followed). */
    juce::String url;
    /** The declared body length, -1 when the server did not declare one. */
    juce::int64 contentLength = -1;
    juce::int64 bodyBytesReceived = 0;
    juce::String errorText;

    bool completed() const noexcept { return outcome == Outcome::completed; }
    bool isSuccessStatus() const noexcept { return statusCode >= 200 && statusCode <= 299; }
    bool isRedirectStatus() const noexcept { return statusCode >= 300 && statusCode <= 399; }
    juce::String header (const juce::String& name) const { return headers.getValue (name, {}); }
};

/** Where the body of a response goes. Either callback may be empty; returning false stops the
    transfer (the outcome is then stoppedByReceiver). */
struct HttpReceiver
{
    /** Called once the final response's head is in, before any body byte. */
    std::function<bool (const HttpResponse& head)> onHead;
    std::function<bool (const char* data, size_t size)> onBody;
};

/** A small blocking HTTP client. Only https addresses, and plain http to this machine's own
    loopback addresses, are requested; redirects are followed here, one exchange at a time, so
    that a relative "Location" is resolved against the request and a redirect from https to
    http is refused. Any thread; one request per call. */
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    /** Runs the request, following at most request.maxRedirects redirects. Blocks until the
        response is complete, failed or aborted. */
    HttpResponse get (const HttpRequest& request, const HttpReceiver& receiver = {});

    /** get() that keeps the body in memory, reading at most maxBytes; a longer body ends the
        transfer as stoppedByReceiver with `exceeded` set. */
    HttpResponse getText (const HttpRequest& request, juce::int64 maxBytes, juce::MemoryBlock& body, bool& exceeded);

    /** True for absolute https addresses with a host, and http ones whose host is a loopback
        address; blanks and control characters are refused anywhere in the text. */
    static bool isAllowedAddress (const juce::String& url);

    /** The address a "Location" value leads to from the given address: resolved against it when
        relative. Empty when it cannot be resolved, breaks isAllowedAddress, or steps down from
        https to http. */
    static juce::String resolveRedirect (const juce::String& from, const juce::String& location);

    /** True for "localhost", 127.x.x.x and ::1. */
    static bool isLoopbackHost (const juce::String& host);

    /** The process-wide client (libcurl). */
    static std::shared_ptr<HttpClient> createDefault();

protected:
    /** One exchange with no redirect following: the head goes to receiver.onHead, the body to
        receiver.onBody. The address has already passed isAllowedAddress. */
    virtual HttpResponse exchange (const HttpRequest& request, const HttpReceiver& receiver) = 0;
};

/** Text of outside bytes: UTF-8 when they are valid UTF-8, otherwise each byte as the Latin-1
    character of that value, so that no input can produce an invalid string. */
juce::String textFromOutsideBytes (const char* data, size_t size);
