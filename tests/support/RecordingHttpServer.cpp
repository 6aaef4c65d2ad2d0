/*
 * Runs a small HTTP/1.1 server on the loopback interface for tests. One thread accepts connections
 * and gives each its own thread, which reads one request head, records it, asks the handler for a
 * reply, sends that and closes. The recorded requests and the connection threads share one mutex,
 * while `stopping` and `releaseGeneration` are polled between short waits. For tests without a
 * network, makeOfflineHttpClient gives a client whose exchanges all report a failed connection.
 */
#include "support/RecordingHttpServer.h"

#include "services/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace mendora::test
{
struct RecordingHttpServer::State
{
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

namespace
{
const char* reasonFor (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// One send may take just part of the data, so the loop continues from where it stopped.
// MSG_NOSIGNAL makes a client that hung up an error result here; without it, SIGPIPE could end the
// whole test program.
bool sendAll (int socket, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto sent = ::send (socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= (size_t) sent;
    }
    return true;
}

/** Waits up to the time for the socket to be readable; false on time-out. */
bool readable (int socket, int timeoutMs)
{
    pollfd descriptor { socket, POLLIN, 0 };
    return ::poll (&descriptor, 1, timeoutMs) > 0;
}
} // namespace

// Names match without regard to case and the first match wins. The value starts after the first
// colon, so "Host: localhost:80" gives "localhost:80". A missing header and an empty one both give
// an empty string.
juce::String RecordingHttpServer::Request::header (const juce::String& name) const
{
    for (const auto& line : headerLines)
        if (line.upToFirstOccurrenceOf (":", false, false).trim().equalsIgnoreCase (name))
            return line.fromFirstOccurrenceOf (":", false, false).trim();
    return {};
}

// The head is left open, without its closing blank line, because serve still adds headers to it.
// Entries in `headers` must not carry their own line ends.
RecordingHttpServer::Reply RecordingHttpServer::Reply::make (int status, std::string body, const std::vector<std::string>& headers)
{
    Reply reply;
    reply.head = "HTTP/1.1 " + std::to_string (status) + " " + reasonFor (status) + "\r\n";
    for (const auto& header : headers)
        reply.head += header + "\r\n";
    reply.body = std::move (body);
    return reply;
}

RecordingHttpServer::RecordingHttpServer (Handler h) : handler (std::move (h)), state (std::make_unique<State>())
{
    listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt (listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide. The
    // chosen number is read back after the bind.
    address.sin_port = 0;
    ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address));
    ::listen (listener, 16);

    socklen_t length = sizeof (address);
    ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length);
    port = ntohs (address.sin_port);

    // Started last, because the thread uses the listener at once.
    state->acceptor = std::thread ([this] { acceptLoop(); });
}

RecordingHttpServer::~RecordingHttpServer()
{
    // The acceptor is joined first, so no connection can be added once the list is taken below.
    stopping = true;
    state->acceptor.join();

    // The threads are moved out and joined without the lock, since serve needs the same mutex to
    // record its request and would otherwise deadlock with this join.
    std::vector<std::thread> connections;
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        connections.swap (state->connections);
    }
    for (auto& connection : connections)
        connection.join();

    ::close (listener);
}

juce::String RecordingHttpServer::url (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

std::vector<RecordingHttpServer::Request> RecordingHttpServer::getRequests() const
{
    const std::lock_guard<std::mutex> lock (state->mutex);
    return state->requests;
}

int RecordingHttpServer::getNumRequests() const
{
    const std::lock_guard<std::mutex> lock (state->mutex);
    return (int) state->requests.size();
}

void RecordingHttpServer::releaseHeld()
{
    // Frees the replies being held now. One that starts its hold later remembers the new count and
    // waits for the next call.
    ++releaseGeneration;
}

void RecordingHttpServer::acceptLoop()
{
    while (! stopping)
    {
        if (! readable (listener, 10))
            continue;

        const auto connection = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;

        const std::lock_guard<std::mutex> lock (state->mutex);
        state->connections.emplace_back ([this, connection] { serve (connection); });
    }
}

void RecordingHttpServer::serve (int connection)
{
    std::string received;
    char buffer[4096];

    // A head may arrive in several pieces, so reading goes on until its blank line. The short
    // waits let the thread notice `stopping` even when the client sends nothing.
    while (! stopping && received.find ("\r\n\r\n") == std::string::npos && received.size() < 65536)
    {
        if (! readable (connection, 10))
            continue;

        const auto count = ::recv (connection, buffer, sizeof (buffer), 0);
        if (count <= 0)
            break;
        received.append (buffer, (size_t) count);
    }

    const auto headEnd = received.find ("\r\n\r\n");
    // The client left, the server is stopping or the head grew too long: the connection closes
    // without a reply and nothing is recorded.
    if (headEnd == std::string::npos)
    {
        ::close (connection);
        return;
    }

    Request request;
    juce::StringArray lines;
    // Splits at each CR and LF, which leaves empty entries to remove. "GET /a HTTP/1.1" then gives
    // the method "GET" and the target "/a".
    lines.addTokens (juce::String (received.substr (0, headEnd)), "\r\n", {});
    lines.removeEmptyStrings();
    const auto requestLine = lines[0];
    request.method = requestLine.upToFirstOccurrenceOf (" ", false, false);
    request.target = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    for (int i = 1; i < lines.size(); ++i)
        request.headerLines.add (lines[i]);

    {
        // Recorded before the handler runs, so a client that has its reply can rely on the request
        // being listed. The lock ends with this block, so a handler may call getRequests itself.
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->requests.push_back (request);
    }

    const auto reply = handler (request);

    auto head = reply.head;
    // The length is that of the full body even when bodyBytesToSend is smaller, which lets a test
    // stage a cut-off transfer. The leading "\n" keeps "X-Content-Length" from matching.
    if (reply.addContentLength && juce::String (head).toLowerCase().indexOf ("\ncontent-length:") < 0)
        head += "Content-Length: " + std::to_string (reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";

    bool open = sendAll (connection, head.data(), head.size());

    const auto bodyBytes = juce::jmin (reply.bodyBytesToSend, reply.body.size());
    // With 10 bytes and pieceBytes 4, the sends are 4, 4 and 2 bytes, with a pause after the first
    // two. A pieceBytes of 0 sends everything at once.
    const auto piece = reply.pieceBytes > 0 ? reply.pieceBytes : juce::jmax ((size_t) 1, bodyBytes);
    for (size_t sent = 0; open && sent < bodyBytes && ! stopping; sent += piece)
    {
        open = sendAll (connection, reply.body.data() + sent, juce::jmin (piece, bodyBytes - sent));
        if (reply.pauseMs > 0 && sent + piece < bodyBytes)
            std::this_thread::sleep_for (std::chrono::milliseconds (reply.pauseMs));
    }

    if (reply.holdOpen)
    {
        // Waits for the count to change rather than for a flag, so one releaseHeld call frees all
        // current holds and nothing needs resetting.
        const auto generation = releaseGeneration.load();
        while (open && ! stopping && releaseGeneration.load() == generation)
        {
            // A readable socket here means the client went away (or sent more than one request).
            if (readable (connection, 10) && ::recv (connection, buffer, sizeof (buffer), MSG_DONTWAIT) <= 0)
                break;
        }
    }

    ::shutdown (connection, SHUT_RDWR);
    ::close (connection);
}

namespace
{
class OfflineHttpClient : public HttpClient
{
protected:
    HttpResponse exchange (const HttpRequest& request, const HttpReceiver&) override
    {
        HttpResponse response;
        response.url = request.url;
        response.outcome = HttpResponse::Outcome::connectionFailed;
        response.errorText = "offline";
        return response;
    }
};
} // namespace

std::shared_ptr<HttpClient> makeOfflineHttpClient()
{
    return std::make_shared<OfflineHttpClient>();
}
} // namespace mendora::test
