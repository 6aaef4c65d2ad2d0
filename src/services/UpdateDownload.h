#pragma once

#include "services/HttpClient.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** Downloads an installer into the user's Downloads folder on a thread of its own.

    The body goes to a private temporary file beside the target (created exclusively, mode
    0600) and is renamed, without replacing anything, onto the first free name only when the
    whole body arrived with a 2xx status; any failure removes the temporary file, so nothing
    of a failed download stays behind. The installer is never opened or run.

    Running downloads are owned here, process-wide: abortAllAndWait (called when the last
    processor of the process goes) stops them, removes their temporary files and joins their
    threads. */
class UpdateDownload
{
public:
    /** What the download reports, called on the download thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** False when nobody waits for the download any more: it then ends before it starts. */
        virtual bool isWanted() { return true; }
        virtual void progressChanged (double fraction) = 0;
        virtual void progressNotReported() = 0;
        /** No response arrived from the address. */
        virtual void connectionFailed() = 0;
        /** The end: on success the saved file, else a default file. */
        virtual void finished (const juce::File& savedFile, bool success) = 0;
    };

    struct Job
    {
        juce::String address;
        juce::File destinationFolder;
        std::shared_ptr<HttpClient> client;
    };

    /** The whole download on the calling thread. Nothing is reported after an abort. */
    static void run (const Job& job, Listener& listener, const std::function<bool()>& shouldAbort);

    /** Runs the job on a new thread owned by the process-wide list. */
    static void start (Job job, std::unique_ptr<Listener> listener);

    /** Stops every running download and waits for its thread to end. */
    static void abortAllAndWait();

    static int getNumRunning();

    /** The user's Downloads folder: XDG's download folder when configured under the home
        folder, else "Downloads" in the home folder. */
    static juce::File userDownloadsFolder();

    /** The file name a Content-Disposition value gives (filename*= before filename=); empty
        when it names none. Not yet sanitised. */
    static juce::String fileNameFromContentDisposition (const juce::String& value);

    /** The last path segment of the address when it has a dot in it, %-decoded; else empty. */
    static juce::String fileNameFromAddress (const juce::String& address);

    /** A plain file name for the Downloads folder: the text after the last "/" or "\", without
        control characters or leading dots, cut to 255 UTF-8 bytes; "download.bin" when nothing
        is left. */
    static juce::String sanitiseFileName (const juce::String& name);

    /** The n-th candidate for a name: the name itself for 0, else base_(n).ext, kept within
        255 UTF-8 bytes by shortening the base. */
    static juce::String candidateName (const juce::String& saneName, int n);

    /** Percent-decoding of bytes into text (no "+" to blank). */
    static juce::String percentDecode (const juce::String& text);

    static constexpr int probeTimeoutMs = 30000;
    static constexpr int downloadTimeoutMs = 60000;
    static constexpr int maxRedirects = 10;
    static constexpr size_t chunkBytes = 65536;
};
