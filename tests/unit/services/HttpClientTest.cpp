/*
 * Checks the HTTP client in two layers. The pure rules, which addresses may be requested and where
 * a redirect leads, are tested as tables without a network. The exchanges then run against a local
 * recording server whose handler builds each reply, so a test can cut a body, stall it or send odd
 * headers and count the requests that arrived. Most exchanges go through fetch, while the abort
 * test calls get on a second thread because it must act during the request.
 */
#include <gtest/gtest.h>

#include "services/HttpClient.h"
#include "support/RecordingHttpServer.h"

#include <atomic>
#include <thread>

namespace http_client_test
{
using namespace mendora::test;
using Reply = RecordingHttpServer::Reply;
using Outcome = HttpResponse::Outcome;

// Makes one blocking request with a fresh client and hands back the response, with the body as
// text in bodyText. The body starts empty on each call, so text from an earlier fetch into the
// same string is replaced even when the request fails.
HttpResponse fetch (const juce::String& url, juce::String& bodyText, int maxRedirects = 5)
{
    HttpRequest request;
    request.url = url;
    request.maxRedirects = maxRedirects;
    request.connectTimeoutMs = 5000;

    juce::MemoryBlock body;
    bool exceeded = false;
    // The body limit is 1 << 20, which is 1048576 bytes. That is far above the replies used here,
    // so the exceeded flag is not passed on.
    const auto response = HttpClient::createDefault()->getText (request, 1 << 20, body, exceeded);
    bodyText = body.toString();
    return response;
}

TEST (HttpAddressRules, OnlyHttpsAndLoopbackHttpAreRequested)
{
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        { "https://updates.example.org/x", true },
        { "HTTPS://updates.example.org/", true },
        { "http://127.0.0.1:8080/v", true },
        { "http://127.1.2.3/", true },
        { "http://localhost/x", true },
        { "http://[::1]:99/", true },
        { "http://updates.example.org/x", false },
        { "http://127.0.0.1.evil.example/", false },
        { "http://128.0.0.1/", false },
        { "ftp://127.0.0.1/x", false },
        { "file:///etc/passwd", false },
        { "https://user@updates.example.org/", false },
        { "https:///nohost", false },
        { "https://a.example/ space", false },
        { "https://a.example/\nx", false },
        { "/relative/only", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HttpClient::isAllowedAddress (c.url), c.allowed) << c.url;
}

TEST (HttpAddressRules, RedirectsResolveRelativeTargetsAndNeverStepDownToHttp)
{
    struct Case { const char* from; const char* location; const char* expected; };
    // An empty expected string means that the redirect is refused. Relative targets replace the
    // last path segment, so "other.pkg" from /dir/file gives /dir/other.pkg, and "//b.example/x"
    // keeps the scheme of the page it came from. From https even loopback http is refused,
    // although the same address could be requested directly. A line break in the target is refused
    // as well.
    const Case cases[] = {
        { "https://a.example/dir/file?q=1", "other.pkg", "https://a.example/dir/other.pkg" },
        { "https://a.example/dir/file", "/root.pkg", "https://a.example/root.pkg" },
        { "https://a.example/dir/file", "../up.pkg", "https://a.example/up.pkg" },
        { "https://a.example/dir/file", "https://b.example/x", "https://b.example/x" },
        { "https://a.example/dir/file", "//b.example/x", "https://b.example/x" },
        { "http://127.0.0.1:9/a/b", "c", "http://127.0.0.1:9/a/c" },
        { "https://a.example/", "http://a.example/plain", "" },
        { "https://a.example/", "http://127.0.0.1/local", "" },
        { "http://127.0.0.1/", "http://b.example/", "" },
        { "https://a.example/", "file:///etc/passwd", "" },
        { "https://a.example/", "javascript:alert(1)", "" },
        { "https://a.example/", "", "" },
        { "https://a.example/", "x\r\nSet-Cookie: y", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HttpClient::resolveRedirect (c.from, c.location), juce::String (c.expected)) << c.from << " + " << c.location;
}

TEST (HttpClientExchange, FollowsRelativeRedirectsUpToTheLimitAndRefusesOneMore)
{
    // /hop/N redirects relatively to the next hop; /hop/0 answers.
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        // The handler keeps no state: the number after the last slash says how many redirects are
        // left. The Location value is a bare number, so "4" sent for /hop/5 resolves to /hop/4.
        const auto n = r.target.fromLastOccurrenceOf ("/", false, false).getIntValue();
        if (n == 0)
            return Reply::make (200, "arrived");
        return Reply::make (302, {}, { "Location: " + std::to_string (n - 1) });
    });

    juce::String body;
    auto response = fetch (server.url ("/hop/5"), body);
    EXPECT_EQ (response.outcome, Outcome::completed);
    EXPECT_EQ (response.statusCode, 200);
    EXPECT_EQ (body, "arrived");
    // The response carries the address that finally answered, not the one first asked for.
    EXPECT_EQ (response.url, server.url ("/hop/0"));
    // Five redirects and the final answer make 6 requests, exactly at the default limit of 5
    // redirects.
    EXPECT_EQ (server.getNumRequests(), 6);

    response = fetch (server.url ("/hop/6"), body);
    EXPECT_EQ (response.outcome, Outcome::tooManyRedirects);
    EXPECT_EQ (response.statusCode, 302);
    EXPECT_TRUE (body.isEmpty()) << "a redirect's body is never handed on";
    // /hop/6 down to /hop/1 are requested, six in all, and each answers 302. The reply from /hop/1
    // asks for a sixth redirect, so the client stops there. The counter runs on from the first
    // fetch, hence 6 + 6.
    EXPECT_EQ (server.getNumRequests(), 6 + 6) << "the sixth redirect is not requested";

    // A limit of zero means that redirects are not followed at all, which counts as a completed
    // exchange and not as too many redirects. Header lookup ignores case, so "location" finds the
    // "Location" line.
    response = fetch (server.url ("/hop/1"), body, 0);
    EXPECT_EQ (response.outcome, Outcome::completed) << "without redirects the 3xx reply comes back as it is";
    EXPECT_EQ (response.statusCode, 302);
    EXPECT_EQ (response.header ("location"), "0");
}

TEST (HttpClientExchange, RedirectToAPlainHttpHostIsRefusedWithoutARequest)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        return Reply::make (301, {}, { "Location: http://updates.example.org/elsewhere" });
    });

    juce::String body;
    const auto response = fetch (server.url ("/"), body);
    EXPECT_EQ (response.outcome, Outcome::refusedAddress);
    // The one request is the first one. The redirect target is judged before any connection to it
    // is made.
    EXPECT_EQ (server.getNumRequests(), 1);
}

TEST (HttpClientExchange, CutBodiesRefusedConnectionsAndRefusedAddressesFail)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        auto reply = Reply::make (200, std::string (1000, 'x'));
        // Sends 400 of the 1000 body bytes and then ends, so the client must notice that the body
        // is shorter than announced and not report a short download as complete.
        if (r.target == "/cut")
            reply.bodyBytesToSend = 400;
        return reply;
    });

    juce::String body;
    EXPECT_EQ (fetch (server.url ("/cut"), body).outcome, Outcome::transferFailed);
    EXPECT_EQ (fetch (server.url ("/whole"), body).outcome, Outcome::completed);
    EXPECT_EQ (body.length(), 1000);

    // A port that was free a moment ago: nothing listens there now.
    int freePort = 0;
    {
        RecordingHttpServer gone ([] (const RecordingHttpServer::Request&) { return Reply::make (200); });
        // The server is destroyed at the end of this block, which frees the port. The number has
        // to be copied out before that.
        freePort = gone.getPort();
    }
    EXPECT_EQ (fetch ("http://127.0.0.1:" + juce::String (freePort) + "/", body).outcome, Outcome::connectionFailed);
    EXPECT_EQ (fetch ("http://updates.example.org/", body).outcome, Outcome::refusedAddress);
}

TEST (HttpClientExchange, HostileHeadersAreReadWithoutHarmAndLookedUpInAnyCase)
{
    struct Case
    {
        std::string line;
        bool completes;
    };

    // The HTTP library refuses a header line without a colon and a negative length; the rest is read.
    const std::vector<Case> cases = {
        { "X-Tab\tName: 1", true },
        { ": no name", true },
        { "X-Bytes: \xff\xfe\x80 raw", true },
        { "X-Long: " + std::string (20000, 'a'), true },
        { "Content-Length: -5", false },
        { "no colon at all", false },
    };

    // The number at the end of the path selects the row, so "/3" gets the X-Long line. The head is
    // written out raw because a helper that builds headers might not produce such malformed lines.
    // It also carries the content type twice, in different letter case and with different values.
    RecordingHttpServer server ([&cases] (const RecordingHttpServer::Request& r)
    {
        Reply reply;
        reply.head = "HTTP/1.1 200 OK\r\n" + cases[(size_t) r.target.getTrailingIntValue()].line + "\r\n"
                     "content-TYPE: application/json\r\n"
                     "Content-Type: text/plain\r\n";
        reply.body = "{}";
        return reply;
    });

    for (size_t i = 0; i < cases.size(); ++i)
    {
        juce::String body;
        const auto response = fetch (server.url ("/" + juce::String ((int) i)), body);
        // Only the first 20 characters go into the message, since one row is over 20000 characters
        // long.
        EXPECT_EQ (response.completed(), cases[i].completes) << cases[i].line.substr (0, 20);
        if (! response.completed())
            continue;

        EXPECT_EQ (response.header ("Content-Type"), "application/json") << "the first of a repeated header counts";
        EXPECT_EQ (body, "{}");
    }

    // The paths "/3" and "/2" are positions in the table above, so moving or inserting rows there
    // means changing them here.
    juce::String body;
    const auto response = fetch (server.url ("/3"), body);
    EXPECT_EQ (response.header ("x-long").length(), 20000);
    // The bytes before " raw" are not valid UTF-8, so only the readable end of the value is
    // compared.
    EXPECT_TRUE (fetch (server.url ("/2"), body).header ("X-BYTES").endsWith (" raw"));
}

TEST (HttpClientExchange, AbortEndsAStalledRequestPromptly)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        auto reply = Reply::make (200, std::string (100, 'x'));
        // Ten of the 100 bytes arrive and the connection then stays open. The client is left
        // waiting for data, and without the abort it could finish only by a timeout.
        reply.bodyBytesToSend = 10;
        reply.holdOpen = true;
        return reply;
    });

    std::atomic<bool> abort { false };
    HttpRequest request;
    request.url = server.url ("/stall");
    // The client asks this function from the requesting thread while the test thread sets the
    // flag, so the flag must be atomic.
    request.shouldAbort = [&abort] { return abort.load(); };

    std::atomic<bool> done { false };
    HttpResponse response;
    std::thread requester ([&]
    {
        // The response is a plain object written by this thread. The test may read it only after
        // join, whereas done can be read at any moment.
        response = HttpClient::createDefault()->get (request);
        done = true;
    });

    // Aborting before the request has arrived would test a different case, so this waits for the
    // server to count it. The further 50 ms give the client time to reach the stalled body.
    while (server.getNumRequests() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (done.load());

    abort = true;
    requester.join();
    EXPECT_EQ (response.outcome, Outcome::aborted);
}
} // namespace http_client_test
