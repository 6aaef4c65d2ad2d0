#pragma once

#include "services/HttpClient.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mendora::test
{
/** A plain HTTP/1.1 server on 127.0.0.1 (a free port) for the tests of the network services.
    Each connection gets one reply from the handler and is then closed (unless held); the
    requests are recorded. Replies are written byte for byte as given, so tests choose the
    order of the headers, cut a body short or keep a connection open. */
class RecordingHttpServer
{
public:
    struct Request
    {
        juce::String method, target;
        /** Header lines as received, in order. */
        juce::StringArray headerLines;

        juce::String header (const juce::String& name) const;
    };

    struct Reply
    {
        /** Status line and header lines, each ending in CRLF; the blank line is added. */
        std::string head;
        std::string body;
        /** Adds "Content-Length" after the given headers unless the head has one. */
        bool addContentLength = true;
        /** Fewer bytes than the body: the connection is cut after that many. */
        size_t bodyBytesToSend = std::string::npos;
        /** Sends the body in pieces of this size with a pause between them (0: at once). */
        size_t pieceBytes = 0;
        int pauseMs = 0;
        /** Keeps the connection open after sending, without a word, until releaseHeld() or the
            server's end (or the client goes). */
        bool holdOpen = false;

        /** "HTTP/1.1 <status> <reason>" with the header lines in the given order. */
        static Reply make (int status, std::string body = {}, const std::vector<std::string>& headers = {});
    };

    using Handler = std::function<Reply (const Request&)>;

    explicit RecordingHttpServer (Handler handler);
    ~RecordingHttpServer();

    int getPort() const noexcept { return port; }
    /** "http://127.0.0.1:<port>" followed by the path. */
    juce::String url (const juce::String& path) const;

    std::vector<Request> getRequests() const;
    int getNumRequests() const;
    /** Ends the connections that hold. */
    void releaseHeld();

private:
    void acceptLoop();
    void serve (int connection);

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> releaseGeneration { 0 };
    struct State;
    std::unique_ptr<State> state;
};

/** An HttpClient for tests that never reaches a network: every request fails to connect.
    Test programs install it as the version check's endpoint at start. */
std::shared_ptr<HttpClient> makeOfflineHttpClient();
} // namespace mendora::test
