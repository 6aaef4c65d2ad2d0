/*
 * Performs one HTTP GET at a time on the caller's thread and hands head and body to the receiver
 * as they arrive. The exchange loop drives curl, which calls back into a state object on the
 * stack; that object parses status and header lines, passes body bytes on and records whether the
 * receiver refused. When the loop ends, those flags and curl's result together decide the outcome,
 * in a fixed order. No state is shared between exchanges except curl's one-time global setup.
 */
#include "services/CurlHttpClient.h"

#include "ui/constants/AppConstants.h"

#include <curl/curl.h>

#include <mutex>

namespace
{
// How long one wait for network activity lasts before the abort callback is asked again.
constexpr int curlAbortPollMs = 10;

/** The state of one exchange that curl's callbacks share. */
struct CurlExchange
{
    explicit CurlExchange (const HttpReceiver& r) : receiver (r) {}

    const HttpReceiver& receiver;
    HttpResponse response;
    bool headDelivered = false;
    bool stoppedByReceiver = false;

    // The code is the second word of the line: "HTTP/1.1 404 Not Found" and "HTTP/2 404" both give
    // 404. Anything but three digits gives 0.
    void startResponse (const juce::String& statusLine)
    {
        // A new status line (after an interim 1xx reply) starts a fresh head.
        response.headers.clear();
        // -1 means no usable length was declared, which turns off the length check at the end of
        // the exchange.
        response.contentLength = -1;
        const auto code = statusLine.fromFirstOccurrenceOf (" ", false, false).trimStart().upToFirstOccurrenceOf (" ", false, false);
        response.statusCode = code.containsOnly ("0123456789") && code.length() == 3 ? code.getIntValue() : 0;
    }

    void addHeader (const juce::String& line)
    {
        const auto colon = line.indexOfChar (':');
        if (colon <= 0)
            return;

        const auto name = line.substring (0, colon).trim();
        const auto value = line.substring (colon + 1).trim();
        if (name.isEmpty())
            return;

        // The first value of a repeated header counts, as with a single one.
        if (! response.headers.containsKey (name))
            response.headers.set (name, value);

        // Eighteen digits always fit a signed 64-bit integer; a longer, empty or non-numeric value
        // counts as undeclared.
        if (name.equalsIgnoreCase ("Content-Length"))
            response.contentLength = value.isNotEmpty() && value.containsOnly ("0123456789") && value.length() <= 18
                                         ? value.getLargeIntValue()
                                         : -1;
    }

    /** False stops the transfer. */
    bool endOfHead()
    {
        // An interim reply such as 100 is not shown to the receiver; the head stays open for the
        // status line that follows.
        if (response.statusCode >= 100 && response.statusCode <= 199)
            return true;

        // Set even without an onHead callback: it also closes the header table to later lines and
        // tells a failed transfer from a failed connection.
        headDelivered = true;
        if (receiver.onHead != nullptr && ! receiver.onHead (response))
        {
            stoppedByReceiver = true;
            return false;
        }

        return true;
    }

    // Curl takes any return value other than the full byte count as an order to stop, so the
    // untrimmed count is returned on success. The data is not null-terminated.
    static size_t onHeaderLine (char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<CurlExchange*> (user);
        const auto bytes = size * count;

        auto length = bytes;
        while (length > 0 && (data[length - 1] == '\n' || data[length - 1] == '\r'))
            --length;

        const auto line = textFromOutsideBytes (data, length);

        if (line.startsWith ("HTTP/"))
            self.startResponse (line);
        else if (line.isEmpty())
            return self.endOfHead() ? bytes : 0;
        else if (! self.headDelivered)
            self.addHeader (line);

        return bytes;
    }

    static size_t onBodyData (char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<CurlExchange*> (user);
        const auto bytes = size * count;

        // Body bytes never overtake the head: if no empty line has closed it yet, it is closed
        // here first.
        if (! self.headDelivered && ! self.endOfHead())
            return 0;

        self.response.bodyBytesReceived += (juce::int64) bytes;
        if (self.receiver.onBody != nullptr && ! self.receiver.onBody (data, bytes))
        {
            self.stoppedByReceiver = true;
            return 0;
        }

        return bytes;
    }
};

// Owns curl's handles for one exchange, on every return path. The easy handle leaves the multi
// handle before either is cleaned up, and the header list goes last because curl uses it without
// copying.
struct CurlHandles
{
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;

    ~CurlHandles()
    {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle (multi, easy);
        if (easy != nullptr)
            curl_easy_cleanup (easy);
        if (multi != nullptr)
            curl_multi_cleanup (multi);
        curl_slist_free_all (headers);
    }
};
} // namespace

CurlHttpClient::CurlHttpClient()
{
    static std::once_flag initialised;
    std::call_once (initialised, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::exchange (const HttpRequest& request, const HttpReceiver& receiver)
{
    CurlExchange state (receiver);
    state.response.url = request.url;

    // Keeps whatever status, headers and byte count have arrived, so a failed response can still
    // carry them.
    const auto fail = [&state] (HttpResponse::Outcome outcome, const juce::String& text)
    {
        state.response.outcome = outcome;
        state.response.errorText = text;
        return state.response;
    };

    CurlHandles handles;
    if (handles.easy == nullptr || handles.multi == nullptr)
        return fail (HttpResponse::Outcome::connectionFailed, "the HTTP library could not start");

    for (const auto& line : request.headerLines)
        if (auto* grown = curl_slist_append (handles.headers, line.toRawUTF8()))
            handles.headers = grown;

    static const juce::String userAgent = juce::String ("MendoraEQ/") + AppConstants::BUILD_VERSION;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    auto* easy = handles.easy;
    curl_easy_setopt (easy, CURLOPT_URL, request.url.toRawUTF8());
    curl_easy_setopt (easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt (easy, CURLOPT_HTTPHEADER, handles.headers);
    curl_easy_setopt (easy, CURLOPT_USERAGENT, userAgent.toRawUTF8());
    // At least 1, because curl reads 0 as its own long default timeout.
    curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jmax (1, request.connectTimeoutMs));
    // A redirect is delivered to the receiver like any other response.
    curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L);
    // A server that goes quiet for a minute mid-transfer counts as a failed transfer.
    curl_easy_setopt (easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt (easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt (easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt (easy, CURLOPT_HEADERFUNCTION, &CurlExchange::onHeaderLine);
    curl_easy_setopt (easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, &CurlExchange::onBodyData);
    curl_easy_setopt (easy, CURLOPT_WRITEDATA, &state);

    if (curl_multi_add_handle (handles.multi, easy) != CURLM_OK)
        return fail (HttpResponse::Outcome::connectionFailed, "the HTTP library could not start");

    const auto abortRequested = [&request] { return request.shouldAbort != nullptr && request.shouldAbort(); };

    int running = 1;
    while (running > 0)
    {
        // Asked before the first step too, so a request already aborted sends nothing.
        if (abortRequested())
            return fail (HttpResponse::Outcome::aborted, "aborted");

        if (curl_multi_perform (handles.multi, &running) != CURLM_OK)
            return fail (HttpResponse::Outcome::connectionFailed, "the HTTP library failed");

        if (running > 0)
            curl_multi_poll (handles.multi, nullptr, 0, curlAbortPollMs, nullptr);
    }

    // Stands as a failure if curl queues no completion message.
    CURLcode result = CURLE_FAILED_INIT;
    int queued = 0;
    while (auto* message = curl_multi_info_read (handles.multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            result = message->data.result;

    // Must precede the result check, since a refusing callback also makes curl report an error.
    if (state.stoppedByReceiver)
        return fail (HttpResponse::Outcome::stoppedByReceiver, "stopped by the receiver");

    if (result != CURLE_OK)
    {
        const auto text = errorBuffer[0] != 0 ? juce::String (errorBuffer) : juce::String (curl_easy_strerror (result));
        // A refused connection gives connectionFailed; a connection lost midway through the body
        // gives transferFailed.
        return fail (state.headDelivered ? HttpResponse::Outcome::transferFailed : HttpResponse::Outcome::connectionFailed, text);
    }

    if (! state.headDelivered)
        return fail (HttpResponse::Outcome::connectionFailed, "no response");

    // Curl is not asked to decompress, so received bytes compare directly with the declared
    // length.
    if (state.response.contentLength >= 0 && state.response.bodyBytesReceived != state.response.contentLength)
        return fail (HttpResponse::Outcome::transferFailed, "the body is shorter or longer than declared");

    // Completed describes the transfer, not the status: a fully received 404 ends here too.
    state.response.outcome = HttpResponse::Outcome::completed;
    return state.response;
}

std::shared_ptr<HttpClient> HttpClient::createDefault()
{
    return std::make_shared<CurlHttpClient>();
}
