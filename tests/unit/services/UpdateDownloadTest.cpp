/*
 * Runs update downloads against a local recording HTTP server and checks which name a file gets,
 * what is left on disk and what the listener hears. The name rules are first tested as plain
 * functions on strings; the transfers then use the Downloads fixture, which gives a test an empty
 * folder that goes away with it. Its download() comes back when the transfer has ended, so a
 * ReportLog can be read straight afterwards, or after a join where threads are used. The teardown
 * test goes through start() and TaskManager instead, since it needs a transfer that is still
 * running when the last processor unregisters.
 */
#include <gtest/gtest.h>

#include "services/TaskManager.h"
#include "services/UpdateDownload.h"
#include "support/RecordingHttpServer.h"
#include "support/TestSupport.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace update_download_test
{
using namespace mendora::test;
using Reply = RecordingHttpServer::Reply;

/** Remembers what the download reported, from any thread. */
struct ReportLog : public UpdateDownload::Listener
{
    // The lock covers writers on different threads. The tests read the vector, the file and the
    // flag without it, so they must do so after the download has returned or its thread was
    // joined.
    void progressChanged (double fraction) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        fractions.push_back (fraction);
    }

    void progressNotReported() override { ++unreported; }
    void connectionFailed() override { connectionFailures++; }

    // The count goes up last, so whoever sees it at 1 also finds the file and the result already
    // stored.
    void finished (const juce::File& file, bool ok) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        savedFile = file;
        success = ok;
        finishedCount++;
    }

    std::mutex mutex;
    std::vector<double> fractions;
    std::atomic<int> unreported { 0 }, connectionFailures { 0 }, finishedCount { 0 };
    juce::File savedFile;
    bool success = false;
};

struct Downloads : public ::testing::Test
{
    void SetUp() override
    {
        // Named by process: test programs run side by side, and two that picked the same free
        // name would share one folder and see each other's files.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("downloads-test-" + juce::String (getpid()), "", false);
        // getNonexistentChildFile picks a free name without creating anything, so the folder has
        // to be made here before a download can write into it.
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Blocks until the transfer is over. The tests depend on that: they check finishedCount on the
    // next line without waiting.
    void download (const juce::String& address, ReportLog& log)
    {
        UpdateDownload::run ({ address, folder, HttpClient::createDefault() }, log, {});
    }

    // Lists hidden entries as well, because a partly loaded file has a name that starts with a dot
    // and a leftover one must show up in the counts. The first pass takes visible names, the
    // second those matching ".*", and a name found by both is kept once.
    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*", juce::File::FollowSymlinks::no))
            names.add (f.getFileName());
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*", juce::File::FollowSymlinks::no))
            names.addIfNotAlreadyThere (f.getFileName());
        // Directory order is not defined, so the names are sorted to compare with a fixed list;
        // false keeps upper and lower case apart.
        names.sort (false);
        return names;
    }

    juce::File folder;
};

// Tests the naming steps without a server: a name from the header, a name from the address, the
// clean-up of a name, and the numbered variant used when a name is taken.
TEST (DownloadNames, ContentDispositionAddressAndSanitising)
{
    struct Case
    {
        // Holds the input in all three tables: a header value, an address or a raw file name.
        const char* header;
        const char* expected;
    };

    // The extended filename* form wins even when it comes after a plain filename, and it alone is
    // percent-decoded: "b%C3%A9.pkg" becomes "bé.pkg", while the plain "100%25.pkg" keeps its
    // percent sign. The parameter name matches in any case, and a header without one gives an
    // empty string.
    const Case dispositions[] = {
        { "attachment; filename*=UTF-8''Setup%20Mac.pkg", "Setup Mac.pkg" },
        { "attachment; filename=\"Setup.pkg\"", "Setup.pkg" },
        { "attachment; FILENAME=plain.pkg; size=3", "plain.pkg" },
        { "attachment; filename=\"a.pkg\"; filename*=UTF-8''b%C3%A9.pkg", "bé.pkg" },
        { "attachment; filename=100%25.pkg", "100%25.pkg" },
        { "inline", "" },
        { "", "" },
    };

    // The expected text goes through fromUTF8 because one row contains "é", which the plain const
    // char* constructor of juce::String does not accept.
    for (const auto& c : dispositions)
        EXPECT_EQ (UpdateDownload::fileNameFromContentDisposition (c.header), juce::String::fromUTF8 (c.expected)) << c.header;

    // A name is taken from the last path segment, without query and fragment, and only if that
    // segment contains a dot. So "/v1.2/latest" gives nothing although a dot stands earlier in the
    // path, and the dots of a bare host do not count either.
    const Case addresses[] = {
        { "https://d.example/files/Setup%20Mac.pkg?token=1#x", "Setup Mac.pkg" },
        { "https://d.example/latest", "" },
        { "https://d.example/latest/", "" },
        { "https://d.example", "" },
        { "https://d.example/v1.2/latest", "" },
    };

    for (const auto& c : addresses)
        EXPECT_EQ (UpdateDownload::fileNameFromAddress (c.header), juce::String (c.expected)) << c.header;

    // Everything up to the last slash or backslash goes, then leading dots and control characters;
    // if nothing remains the name is "download.bin". In the escape sequence row the bytes 0x01 and
    // 0x1b vanish but the printable "[31m" stays. Shell characters are kept, as they are ordinary
    // characters in a file name.
    const Case names[] = {
        { "../x.pkg", "x.pkg" },
        { "a/b.pkg", "b.pkg" },
        { "C:\\evil\\c.pkg", "c.pkg" },
        { ".hidden.pkg", "hidden.pkg" },
        { "..", "download.bin" },
        { ".", "download.bin" },
        { "", "download.bin" },
        { "we\x01ird\x1b[31m.pkg", "weird[31m.pkg" },
        { "$(touch x).pkg", "$(touch x).pkg" },
    };

    for (const auto& c : names)
        EXPECT_EQ (UpdateDownload::sanitiseFileName (c.header), juce::String (c.expected)) << c.header;

    // 255 bytes at most, characters never cut in half, also with a collision suffix.
    const auto longName = juce::String::repeatedString (juce::String::fromUTF8 ("é"), 200) + ".pkg";
    // The input has 200 two-byte characters plus ".pkg", 404 bytes. Both 255 and the 251 left
    // beside the extension are odd, so a cut at a bare byte count would split an "é"; the validity
    // check below would catch that.
    const auto sane = UpdateDownload::sanitiseFileName (longName);
    EXPECT_LE (sane.getNumBytesAsUTF8(), 255u);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (sane.toRawUTF8(), (int) sane.getNumBytesAsUTF8()));

    // 251 letters plus ".pkg" are exactly 255 bytes, so the name passes the clean-up at full
    // length. Adding "_(3)" would make 259, which means the stem has to shrink while suffix and
    // extension survive.
    const auto longPkg = juce::String::repeatedString ("a", 251) + ".pkg";
    const auto third = UpdateDownload::candidateName (UpdateDownload::sanitiseFileName (longPkg), 3);
    EXPECT_LE (third.getNumBytesAsUTF8(), 255u);
    EXPECT_TRUE (third.endsWith ("_(3).pkg"));
    // Number 0 stands for the name itself. Higher numbers go in front of the extension, or at the
    // end when there is none.
    EXPECT_EQ (UpdateDownload::candidateName ("Setup.pkg", 0), "Setup.pkg");
    EXPECT_EQ (UpdateDownload::candidateName ("Setup.pkg", 2), "Setup_(2).pkg");
    EXPECT_EQ (UpdateDownload::candidateName ("README", 1), "README_(1)");
}

TEST_F (Downloads, SavesUnderTheNameTheServerGivesAndNeverReplacesAFile)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        if (r.target == "/quoted")
            return Reply::make (200, "pkg-a", { "Content-Disposition: attachment; filename=\"Setup.pkg\"" });
        if (r.target == "/encoded")
            return Reply::make (200, "pkg-b", { "Content-Disposition: attachment; filename*=UTF-8''Setup%20Mac.pkg" });
        if (r.target == "/escape")
            return Reply::make (200, "pkg-c", { "Content-Disposition: attachment; filename=\"../x.pkg\"" });
        // Other paths get no Content-Disposition, so their name has to come from the address or
        // from the fallback.
        return Reply::make (200, "pkg-d");
    });

    // The order of the rows matters, since all of them save into one folder: "/quoted" comes three
    // times and gets the plain name, then _(1), then _(2). "/latest" has neither a header nor a
    // dot in its address and ends as "download.bin".
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = { { "/quoted", "Setup.pkg" },       { "/encoded", "Setup Mac.pkg" }, { "/escape", "x.pkg" },
                  { "/quoted", "Setup_(1).pkg" }, { "/quoted", "Setup_(2).pkg" },  { "/latest", "download.bin" },
                  { "/files/Tool.dmg", "Tool.dmg" } };

    for (const auto& c : cases)
    {
        ReportLog log;
        download (server.url (c.path), log);
        ASSERT_EQ (log.finishedCount.load(), 1) << c.path;
        EXPECT_TRUE (log.success) << c.path;
        EXPECT_EQ (log.savedFile, folder.getChildFile (c.name)) << c.path;
        EXPECT_TRUE (log.savedFile.existsAsFile()) << c.path;
    }

    EXPECT_EQ (folder.getChildFile ("Setup.pkg").loadFileAsString(), "pkg-a") << "the first file was not replaced";
    // "../x.pkg" taken literally would land beside the folder, which is where this looks.
    EXPECT_FALSE (folder.getSiblingFile ("x.pkg").exists()) << "nothing outside the Downloads folder";
    // Seven downloads must give seven entries; a temporary file left behind would raise the count,
    // because hidden names are listed too.
    EXPECT_EQ (fileNames().size(), 7) << fileNames().joinIntoString (", ") << ": no temporary files left";

    for (const auto& request : server.getRequests())
        EXPECT_EQ (request.header ("Accept"), "*/*");
}

TEST_F (Downloads, RelativeRedirectProbeGivesTheAddressAndTheName)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        // The Location is relative, so it resolves against the root that holds "/latest" and
        // becomes "/builds/Mendora-1.0.pkg". The final reply carries no name header, so the file
        // name can only come from that resolved address.
        if (r.target == "/latest")
            return Reply::make (302, {}, { "Location: builds/Mendora-1.0.pkg" });
        return Reply::make (200, "installer");
    });

    ReportLog log;
    download (server.url ("/latest"), log);

    EXPECT_TRUE (log.success);
    EXPECT_EQ (log.savedFile.getFileName(), "Mendora-1.0.pkg");
    const auto targets = server.getRequests();
    ASSERT_EQ (targets.size(), 2u) << "the probe, then the download of the resolved address";
    EXPECT_EQ (targets[0].target, "/latest");
    EXPECT_EQ (targets[1].target, "/builds/Mendora-1.0.pkg");
}

TEST_F (Downloads, FailuresLeaveNothingInTheFolder)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        if (r.target == "/missing.pkg")
            return Reply::make (404, "<html>not here</html>");
        // The reply is built for 300000 bytes but stops after 200000, so the transfer breaks off
        // after data has already arrived.
        auto reply = Reply::make (200, std::string (300000, 'p'), { "Content-Disposition: attachment; filename=cut.pkg" });
        reply.bodyBytesToSend = 200000;
        return reply;
    });

    for (const auto* path : { "/missing.pkg", "/cut.pkg" })
    {
        ReportLog log;
        download (server.url (path), log);
        // The server did answer in both cases, so the failure is reported through finished() with
        // an empty file, not through connectionFailed().
        EXPECT_EQ (log.finishedCount.load(), 1) << path;
        EXPECT_FALSE (log.success) << path;
        EXPECT_EQ (log.savedFile, juce::File()) << path;
        EXPECT_EQ (log.connectionFailures.load(), 0) << path;
    }

    EXPECT_TRUE (fileNames().isEmpty()) << fileNames().joinIntoString (", ");

    // No server at all: a connection failure, and again nothing on disk.
    int freePort = 0;
    {
        // Borrows a port from a server that is gone at the end of the block, so that nothing
        // listens there when the download connects.
        RecordingHttpServer gone ([] (const RecordingHttpServer::Request&) { return Reply::make (200); });
        freePort = gone.getPort();
    }
    ReportLog log;
    download ("http://127.0.0.1:" + juce::String (freePort) + "/x.pkg", log);
    // A download that could not connect reports connectionFailed() and no finished(); a listener
    // must treat either call as the end.
    EXPECT_EQ (log.connectionFailures.load(), 1);
    EXPECT_EQ (log.finishedCount.load(), 0);
    EXPECT_TRUE (fileNames().isEmpty());
}

TEST_F (Downloads, ProgressIsAFractionWithALengthAndUnreportedWithout)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        auto reply = Reply::make (200, std::string (200000, 'z'));
        // Without the length the client cannot compute a fraction, and the end of the body is
        // marked by the closing connection alone.
        reply.addContentLength = r.target != "/unsized.pkg";
        return reply;
    });

    ReportLog sized;
    download (server.url ("/sized.pkg"), sized);
    ASSERT_TRUE (sized.success);
    ASSERT_FALSE (sized.fractions.empty());
    // is_sorted allows equal neighbours, so a repeated fraction passes but a step back does not.
    EXPECT_TRUE (std::is_sorted (sized.fractions.begin(), sized.fractions.end()));
    EXPECT_DOUBLE_EQ (sized.fractions.back(), 1.0);
    EXPECT_EQ (sized.unreported.load(), 0);

    ReportLog unsized;
    download (server.url ("/unsized.pkg"), unsized);
    EXPECT_TRUE (unsized.success) << "a server that closes after the body without a length";
    EXPECT_TRUE (unsized.fractions.empty());
    EXPECT_GT (unsized.unreported.load(), 0);
    EXPECT_EQ (unsized.savedFile.getSize(), 200000);
}

TEST_F (Downloads, TwoDownloadsOfOneNameAtOnceGiveTwoFiles)
{
    // Slow bodies, so that the two transfers overlap and finish close together.
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        auto reply = Reply::make (200, "same " + r.target.toStdString() + std::string (4000, '.'),
                                  { "Content-Disposition: attachment; filename=Same.pkg" });
        // Each body has 4007 bytes, which makes nine pieces of up to 500; with the pauses between
        // them a transfer takes some 40 ms, enough for the other to start.
        reply.pieceBytes = 500;
        reply.pauseMs = 5;
        return reply;
    });

    ReportLog first, second;
    std::thread a ([&] { download (server.url ("/a"), first); });
    std::thread b ([&] { download (server.url ("/b"), second); });
    a.join();
    b.join();

    ASSERT_TRUE (first.success && second.success);
    // Which thread gets the plain name is a matter of timing, so the test checks that the files
    // differ and which two names exist, not who owns which.
    EXPECT_NE (first.savedFile, second.savedFile);
    EXPECT_EQ (fileNames(), juce::StringArray ({ "Same.pkg", "Same_(1).pkg" }));
}

TEST_F (Downloads, LastProcessorTeardownAbortsARunningDownloadAndRemovesItsFile)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        // One mebibyte is announced, 100000 bytes are sent and the connection stays open, so the
        // download can neither complete nor fail by itself before the teardown.
        auto reply = Reply::make (200, std::string (1 << 20, 'q'), { "Content-Disposition: attachment; filename=Big.pkg" });
        reply.bodyBytesToSend = 100000;
        reply.holdOpen = true;
        return reply;
    });

    // start() takes ownership of the listener, so the counter is shared: the test can still read
    // it after the listener is gone. Progress adds 1 and an ending adds 1000, which lets one
    // number show both; a total below 1000 means that no ending was reported.
    struct Forwarder : public UpdateDownload::Listener
    {
        explicit Forwarder (std::shared_ptr<std::atomic<int>> c) : calls (std::move (c)) {}
        void progressChanged (double) override { ++*calls; }
        void progressNotReported() override { ++*calls; }
        void connectionFailed() override { *calls += 1000; }
        void finished (const juce::File&, bool) override { *calls += 1000; }
        std::shared_ptr<std::atomic<int>> calls;
    };

    auto calls = std::make_shared<std::atomic<int>> (0);
    // Registered before the download starts, so that the unregistration below is the last one and
    // shuts the dispatchers down.
    TaskManager::getInstance().registerProcessor();
    UpdateDownload::start ({ server.url ("/big"), folder, HttpClient::createDefault() }, std::make_unique<Forwarder> (calls));

    // The body has started to arrive: the private file exists.
    ASSERT_TRUE (pumpUntil ([&] { return calls->load() > 0; }, 5000));
    // Until the transfer is complete the data sits under a dot name and "Big.pkg" does not exist.
    EXPECT_EQ (fileNames().size(), 1);
    EXPECT_TRUE (fileNames()[0].startsWith ("."));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (TaskManager::getInstance().unregisterProcessor());
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    // Checked without waiting: when unregisterProcessor() returns, the download must already have
    // stopped and removed its file.
    EXPECT_EQ (UpdateDownload::getNumRunning(), 0);
    EXPECT_LT (calls->load(), 1000) << "an aborted download reports no end";
    EXPECT_TRUE (fileNames().isEmpty()) << fileNames().joinIntoString (", ");
    EXPECT_LT (took, 1000.0) << "the abort is seen within a few polls, not after a time-out";
}

TEST (DownloadFolder, FollowsTheUsersDownloadFolderSettingUnderHome)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto settings = home.getChildFile (".config/user-dirs.dirs");
    // The settings folder may not exist yet, and the file cannot be written without it.
    settings.getParentDirectory().createDirectory();

    struct Case
    {
        const char* line;
        juce::File expected;
    };

    // "$HOME" is expanded and an absolute path is taken as it is. A value that climbs out of home
    // with "..", a relative one or a missing line gives the default "Downloads" under home.
    const Case cases[] = {
        { "", home.getChildFile ("Downloads") },
        { "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"", home.getChildFile ("Fetched") },
        { "XDG_DOWNLOAD_DIR=\"/srv/shared/dl\"", juce::File ("/srv/shared/dl") },
        { "XDG_DOWNLOAD_DIR=\"$HOME/../../etc\"", home.getChildFile ("Downloads") },
        { "XDG_DOWNLOAD_DIR=\"relative/place\"", home.getChildFile ("Downloads") },
    };

    for (const auto& c : cases)
    {
        // Rewritten for every row, so the function has to read the setting anew on each call. The
        // comment line on top must be skipped.
        settings.replaceWithText (juce::String ("# test\n") + c.line + "\n");
        EXPECT_EQ (UpdateDownload::userDownloadsFolder(), c.expected) << c.line;
    }

    settings.deleteFile();
}
} // namespace update_download_test
