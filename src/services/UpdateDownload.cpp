#include "services/UpdateDownload.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const char* const fallbackDownloadName = "download.bin";
constexpr int maxNameBytes = 255;
constexpr int maxCandidates = 10000;

int utf8Length (const juce::String& text)
{
    return (int) text.getNumBytesAsUTF8();
}

/** The longest start of the text that fits the byte count, never cutting a character. */
juce::String leadingBytes (const juce::String& text, int maxBytes)
{
    juce::String result;
    int used = 0;

    for (auto c : text)
    {
        const auto size = (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);
        if (used + size > maxBytes)
            break;

        result += juce::String::charToString (c);
        used += size;
    }

    return result;
}

/** The body's private home until it is complete: created exclusively beside the target, so
    the final move is a rename within one file system. Removed unless published. */
class PrivateDownloadFile
{
public:
    ~PrivateDownloadFile() { discard(); }

    bool create (const juce::File& folder)
    {
        auto pattern = folder.getChildFile (".MendoraEQ-download-XXXXXX").getFullPathName().toStdString();
        std::vector<char> name (pattern.begin(), pattern.end());
        name.push_back (0);

        fd = ::mkostemp (name.data(), O_CLOEXEC);
        if (fd < 0)
            return false;

        path = name.data();
        return true;
    }

    bool write (const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;

            data += written;
            size -= (size_t) written;
        }

        return true;
    }

    /** Closes the file; false when the data may not all have reached it. */
    bool finish()
    {
        if (fd < 0)
            return false;

        const bool ok = ::fchmod (fd, 0644) == 0 && ::close (fd) == 0;
        fd = -1;
        return ok;
    }

    /** Moves the finished file onto the first free candidate name; the saved file, or a
        default file when no name could be taken. Nothing that exists is ever replaced. */
    juce::File publish (const juce::File& folder, const juce::String& saneName)
    {
        for (int n = 0; n < maxCandidates && ! path.empty(); ++n)
        {
            const auto target = folder.getChildFile (UpdateDownload::candidateName (saneName, n));
            const auto targetPath = target.getFullPathName().toStdString();

            if (moveWithoutReplacing (targetPath))
            {
                path.clear();
                return target;
            }

            if (errno != EEXIST)
                break;
        }

        return {};
    }

    void discard()
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;

        if (! path.empty())
            ::unlink (path.c_str());
        path.clear();
    }

private:
    bool moveWithoutReplacing (const std::string& target)
    {
#ifdef RENAME_NOREPLACE
        if (::renameat2 (AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;

        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
#endif
        // File systems without the no-replace rename: a hard link also fails on an existing name.
        if (::link (path.c_str(), target.c_str()) != 0)
            return false;

        ::unlink (path.c_str());
        return true;
    }

    int fd = -1;
    std::string path;
};

//==============================================================================
struct RunningDownload
{
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>> (false);
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>> (false);
};

std::mutex& runningDownloadsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::unique_ptr<RunningDownload>>& runningDownloads()
{
    static std::vector<std::unique_ptr<RunningDownload>> list;
    return list;
}

/** Joins the threads that have ended. Called with the list's mutex held. */
void joinFinishedDownloads (std::vector<std::unique_ptr<RunningDownload>>& list)
{
    for (auto it = list.begin(); it != list.end();)
    {
        if ((*it)->done->load())
        {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = list.erase (it);
        }
        else
        {
            ++it;
        }
    }
}
} // namespace

//==============================================================================
juce::String UpdateDownload::percentDecode (const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    const auto utf8 = text.toStdString();

    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const auto c = utf8[i];
        if (c == '%' && i + 2 < utf8.size() && std::isxdigit ((unsigned char) utf8[i + 1]) && std::isxdigit ((unsigned char) utf8[i + 2]))
        {
            bytes.writeByte ((char) juce::String (utf8.substr (i + 1, 2)).getHexValue32());
            i += 2;
        }
        else
        {
            bytes.writeByte (c);
        }
    }

    return textFromOutsideBytes (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
}

juce::String UpdateDownload::fileNameFromContentDisposition (const juce::String& value)
{
    const auto unquote = [] (juce::String name)
    {
        name = name.trim();
        if (name.length() >= 2 && name.startsWithChar ('"') && name.endsWithChar ('"'))
            name = name.substring (1, name.length() - 1);
        return name;
    };

    if (value.containsIgnoreCase ("filename*="))
    {
        auto name = value.fromFirstOccurrenceOf ("filename*=", false, true).upToFirstOccurrenceOf (";", false, false).trim();
        if (name.contains ("''"))
            name = name.fromFirstOccurrenceOf ("''", false, false);
        return unquote (percentDecode (name));
    }

    if (value.containsIgnoreCase ("filename="))
        return unquote (value.fromFirstOccurrenceOf ("filename=", false, true).upToFirstOccurrenceOf (";", false, false));

    return {};
}

juce::String UpdateDownload::fileNameFromAddress (const juce::String& address)
{
    auto rest = address.fromFirstOccurrenceOf ("://", false, false);
    if (! rest.containsChar ('/'))
        return {};

    const auto path = rest.fromFirstOccurrenceOf ("/", true, false).upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    const auto segment = path.fromLastOccurrenceOf ("/", false, false);
    return segment.isNotEmpty() && segment.containsChar ('.') ? percentDecode (segment) : juce::String();
}

juce::String UpdateDownload::sanitiseFileName (const juce::String& name)
{
    auto plain = name.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);

    juce::String kept;
    for (auto c : plain)
        if (c >= 0x20 && c != 0x7f && ! (c >= 0x80 && c <= 0x9f))
            kept += juce::String::charToString (c);

    // No hidden files, and no "." or "..".
    kept = kept.trimCharactersAtStart (".").trim();
    kept = leadingBytes (kept, maxNameBytes);

    return kept.isEmpty() ? juce::String (fallbackDownloadName) : kept;
}

juce::String UpdateDownload::candidateName (const juce::String& saneName, int n)
{
    if (n <= 0)
        return saneName;

    auto base = saneName;
    juce::String extension;
    const auto dot = saneName.lastIndexOfChar ('.');
    // A very long "extension" is just part of the name.
    if (dot > 0 && saneName.length() - dot <= 16)
    {
        base = saneName.substring (0, dot);
        extension = saneName.substring (dot);
    }

    const auto suffix = "_(" + juce::String (n) + ")" + extension;
    return leadingBytes (base, maxNameBytes - utf8Length (suffix)) + suffix;
}

juce::File UpdateDownload::userDownloadsFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto configFolder = configHome.startsWithChar ('/') ? juce::File (configHome) : home.getChildFile (".config");

    juce::StringArray lines;
    configFolder.getChildFile ("user-dirs.dirs").readLines (lines);

    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();
        if (! trimmed.startsWith ("XDG_DOWNLOAD_DIR="))
            continue;

        const auto value = trimmed.fromFirstOccurrenceOf ("=", false, false).trim().unquoted();
        if (value.startsWith ("$HOME/") && ! value.contains (".."))
            return home.getChildFile (value.substring (6));
        if (value.startsWithChar ('/') && ! value.contains (".."))
            return juce::File (value);
    }

    return home.getChildFile ("Downloads");
}

//==============================================================================
void UpdateDownload::run (const Job& job, Listener& listener, const std::function<bool()>& shouldAbort)
{
    if (! listener.isWanted())
        return;

    const auto aborted = [&shouldAbort] { return shouldAbort != nullptr && shouldAbort(); };
    const auto client = job.client != nullptr ? job.client : HttpClient::createDefault();
    auto address = job.address;

    // A redirect probe: only the head of the first reply is read.
    {
        HttpRequest probe;
        probe.url = address;
        probe.headerLines.add ("Accept: */*");
        probe.connectTimeoutMs = probeTimeoutMs;
        probe.shouldAbort = shouldAbort;

        HttpReceiver headOnly;
        headOnly.onHead = [] (const HttpResponse&) { return false; };

        const auto reply = client->get (probe, headOnly);
        if (aborted())
            return;

        if (reply.isRedirectStatus())
            if (const auto next = HttpClient::resolveRedirect (address, reply.header ("Location")); next.isNotEmpty())
                address = next;
    }

    HttpRequest request;
    request.url = address;
    request.headerLines.add ("Accept: */*");
    request.connectTimeoutMs = downloadTimeoutMs;
    request.maxRedirects = maxRedirects;
    request.shouldAbort = shouldAbort;

    PrivateDownloadFile file;
    juce::String name;
    bool fileFailed = false;
    juce::int64 total = -1, written = 0;
    std::vector<char> buffer;
    buffer.reserve (chunkBytes);

    const auto writeBuffer = [&]
    {
        if (buffer.empty())
            return true;

        if (! file.write (buffer.data(), buffer.size()))
        {
            fileFailed = true;
            return false;
        }

        written += (juce::int64) buffer.size();
        buffer.clear();

        if (total > 0)
            listener.progressChanged ((double) written / (double) total);
        else
            listener.progressNotReported();

        return true;
    };

    HttpReceiver receiver;
    receiver.onHead = [&] (const HttpResponse& head)
    {
        // An error page is not an installer: nothing is saved for a status outside 2xx.
        if (! head.isSuccessStatus())
            return false;

        name = fileNameFromContentDisposition (head.header ("Content-Disposition"));
        if (name.isEmpty())
            name = fileNameFromAddress (address);
        if (name.isEmpty())
            name = fileNameFromAddress (job.address);
        name = sanitiseFileName (name);

        total = head.contentLength;
        if (! file.create (job.destinationFolder))
        {
            fileFailed = true;
            return false;
        }

        return true;
    };
    receiver.onBody = [&] (const char* data, size_t size)
    {
        buffer.insert (buffer.end(), data, data + size);
        return buffer.size() < chunkBytes || writeBuffer();
    };

    const auto response = client->get (request, receiver);
    if (aborted() || response.outcome == HttpResponse::Outcome::aborted)
        return;

    if (response.statusCode == 0 && (response.outcome == HttpResponse::Outcome::connectionFailed
                                     || response.outcome == HttpResponse::Outcome::refusedAddress))
    {
        listener.connectionFailed();
        return;
    }

    bool success = response.completed() && response.isSuccessStatus() && ! fileFailed && writeBuffer() && file.finish();

    juce::File saved;
    if (success)
    {
        saved = file.publish (job.destinationFolder, name);
        success = saved.existsAsFile();
    }

    file.discard();
    listener.finished (success ? saved : juce::File(), success);
}

void UpdateDownload::start (Job job, std::unique_ptr<Listener> listener)
{
    auto entry = std::make_unique<RunningDownload>();

    entry->thread = std::thread ([job = std::move (job), listener = std::move (listener), abort = entry->abort, done = entry->done]
    {
        run (job, *listener, [abort] { return abort->load(); });
        done->store (true);
    });

    const std::lock_guard<std::mutex> lock (runningDownloadsMutex());
    auto& list = runningDownloads();
    joinFinishedDownloads (list);
    list.push_back (std::move (entry));
}

void UpdateDownload::abortAllAndWait()
{
    std::vector<std::unique_ptr<RunningDownload>> stopping;
    {
        const std::lock_guard<std::mutex> lock (runningDownloadsMutex());
        stopping.swap (runningDownloads());
    }

    for (auto& download : stopping)
        download->abort->store (true);

    for (auto& download : stopping)
        if (download->thread.joinable())
            download->thread.join();
}

int UpdateDownload::getNumRunning()
{
    const std::lock_guard<std::mutex> lock (runningDownloadsMutex());
    auto& list = runningDownloads();
    joinFinishedDownloads (list);
    return (int) list.size();
}
