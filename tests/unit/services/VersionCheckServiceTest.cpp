/*
 * Tests the version check in two ways: whole requests against a local HTTP server, and direct
 * calls of the reply parser and of the version comparison. checkAgainst() runs one request and
 * gathers the return value and both out parameters in a CheckOutcome, which the tests compare with
 * expected rows. The expected error texts come from localeText(), so the VersionCheck fixture
 * first puts the shared LocaleManager back to English. The version text tests use no fixture, as
 * they depend on neither locale nor network.
 */
#include <gtest/gtest.h>

#include "services/VersionCheckService.h"
#include "support/RecordingHttpServer.h"
#include "ui/foundation/LocaleManager.h"

#include <climits>

namespace version_check_service_test
{
using namespace mendora::test;
using Reply = RecordingHttpServer::Reply;
using Info = VersionCheckService::VersionInfo;

struct CheckOutcome
{
    bool ok = false;
    Info info;
    juce::String error;
};

// Both out parameters start with "stale", so a check that leaves one untouched is noticed: a
// success has to clear the error text and a failure has to empty the record.
CheckOutcome checkAgainst (const RecordingHttpServer& server, const juce::String& language = "en")
{
    CheckOutcome outcome;
    outcome.info.version = "stale";
    outcome.error = "stale";
    outcome.ok = VersionCheckService::checkForUpdates (outcome.info, outcome.error, language,
                                                       { server.url ("/api/"), HttpClient::createDefault() });
    return outcome;
}

// Names the fields one by one, so a field added to VersionInfo has to be added here too, or a
// failed check could leave it filled unnoticed.
bool isDefaultRecord (const Info& info)
{
    return info.version.isEmpty() && info.releaseDate.isEmpty() && info.releaseNotes.isEmpty() && info.updateMessage.isEmpty()
        && info.macUrl.isEmpty() && info.macX86Url.isEmpty() && info.macAuv2Url.isEmpty() && info.macX86Auv2Url.isEmpty()
        && info.windowsUrl.isEmpty() && ! info.forceUpdate;
}

struct VersionCheck : public ::testing::Test
{
    void SetUp() override
    {
        // The manager is one instance for the whole process, so a table source or language set by
        // another test would carry over into the texts compared here. The source is reset first
        // and English loaded after it.
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
    }
};

TEST_F (VersionCheck, AsksTheVersionPathForJson)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&) { return Reply::make (200, R"({"current_version":"1.0"})"); });

    const auto outcome = checkAgainst (server);
    ASSERT_TRUE (outcome.ok) << outcome.error;

    const auto requests = server.getRequests();
    // A single request: the check asks for the JSON directly, without a probe beforehand.
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].target, "/api/mendoraeq/version/");
    EXPECT_EQ (requests[0].header ("Accept"), "application/json");
}

// Serves one reply per row and checks how the check judges it. A bad status gives the service
// error with its number, a body that is no usable JSON object gives the invalid response text, and
// a body that breaks off counts as a connection failure.
TEST_F (VersionCheck, ServerRepliesTable)
{
    struct Case
    {
        const char* name;
        Reply reply;
        bool ok;
        juce::String error;
        // Defaulted so that failing rows can leave them out; they are compared only when the row
        // expects success.
        juce::String version = {}, updateMessage = {};
    };

    const auto text = [] (const char* key) { return localeText (key); };
    // The body has 27 bytes and 10 are sent. The cut must be found from the missing bytes and
    // reported as a connection failure, not passed on as malformed JSON.
    auto cut = Reply::make (200, R"({"current_version":"9.9.9"})");
    cut.bodyBytesToSend = 10;

    // The 500 row has a readable version, yet the status decides. The nesting rows would drive a
    // recursive parser 200000 levels deep; in the quoted one a double quote sits inside single
    // quotes, so a depth count that follows double quotes alone would take the brackets for text.
    // The 2 MiB row is well-formed and fails by its size. An "error" key fails the check even when
    // it is null, and then the error text is empty, so callers must go by the return value.
    const Case cases[] = {
        { "not found", Reply::make (404, "missing"), false, text ("version_check_service_error") + "404" },
        { "server error", Reply::make (500, R"({"current_version":"9"})"), false, text ("version_check_service_error") + "500" },
        { "empty body", Reply::make (200, ""), false, text ("version_check_invalid_response") },
        { "array root", Reply::make (200, R"([{"current_version":"9"}])"), false, text ("version_check_invalid_response") },
        { "string root", Reply::make (200, R"("1.0")"), false, text ("version_check_invalid_response") },
        { "malformed", Reply::make (200, R"({"current_version": )"), false, text ("version_check_invalid_response") },
        { "nesting bomb", Reply::make (200, std::string (200000, '[') + std::string (200000, ']')), false, text ("version_check_invalid_response") },
        { "quoted nesting bomb", Reply::make (200, R"({"current_version":'"',"x":)" + std::string (200000, '[') + std::string (200000, ']') + "}"),
          false, text ("version_check_invalid_response") },
        { "2 MiB body", Reply::make (200, R"({"current_version":"1.0","pad":")" + std::string (2u << 20, 'x') + "\"}"), false,
          text ("version_check_invalid_response") },
        { "cut body", cut, false, text ("version_check_connection_failed") },
        { "error null", Reply::make (200, R"({"error":null,"current_version":"9"})"), false, "" },
        { "error text", Reply::make (200, R"({"error":"maintenance"})"), false, "maintenance" },
        { "only version", Reply::make (200, R"({"current_version":"1.2.3"})"), true, "", "1.2.3", "A new version is available!" },
        { "version as number", Reply::make (200, R"({"current_version":2})"), true, "", "2", "A new version is available!" },
    };

    for (const auto& c : cases)
    {
        // The server lives for one row and its handler holds a reference to that row, so both end
        // together with the loop pass.
        RecordingHttpServer server ([&c] (const RecordingHttpServer::Request&) { return c.reply; });
        const auto outcome = checkAgainst (server);
        EXPECT_EQ (outcome.ok, c.ok) << c.name;
        EXPECT_EQ (outcome.error, c.error) << c.name;
        if (c.ok)
        {
            EXPECT_EQ (outcome.info.version, c.version) << c.name;
            EXPECT_EQ (outcome.info.updateMessage, c.updateMessage) << c.name;
            // A reply with just a version is enough: the missing fields stay empty, and the update
            // message alone gets a built-in text.
            EXPECT_TRUE (outcome.info.releaseNotes.isEmpty() && outcome.info.releaseDate.isEmpty() && outcome.info.macUrl.isEmpty()
                         && ! outcome.info.forceUpdate) << c.name;
        }
        else
        {
            EXPECT_TRUE (isDefaultRecord (outcome.info)) << c.name << ": no partly filled record";
        }
    }
}

// Sends the same four headers in four orders, each of them leading once, so that a client that
// misreads the first header line fails in one of the passes.
TEST_F (VersionCheck, EachHeaderMayComeFirst)
{
    // Content-Length is written by hand here so that it can be moved about like the others. Its 26
    // is the 25 byte body plus the newline added when the reply is made, which the assertion below
    // confirms.
    const std::vector<std::string> headers = { "Content-Type: application/json", "Cache-Control: no-store", "X-Request-Id: 42",
                                               "Content-Length: 26" };
    const std::string body = R"({"current_version":"2.0"})";
    ASSERT_EQ (body.size() + 1, 26u);

    for (size_t first = 0; first < headers.size(); ++first)
    {
        // Puts the chosen header in front and keeps the rest in their order: with first = 2 the
        // sequence is X-Request-Id, Content-Type, Cache-Control, Content-Length.
        std::vector<std::string> order { headers[first] };
        for (size_t i = 0; i < headers.size(); ++i)
            if (i != first)
                order.push_back (headers[i]);

        RecordingHttpServer server ([&] (const RecordingHttpServer::Request&)
        {
            auto reply = Reply::make (200, body + "\n", order);
            // Switched off because the list already has the length; otherwise the reply would
            // carry it twice.
            reply.addContentLength = false;
            return reply;
        });

        const auto outcome = checkAgainst (server);
        EXPECT_TRUE (outcome.ok) << headers[first] << ": " << outcome.error;
        EXPECT_EQ (outcome.info.version, "2.0") << headers[first];
    }
}

TEST_F (VersionCheck, RedirectsAreFollowedFiveTimesAtMost)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        // /api/mendoraeq/version/ -> /r/6 -> ... -> /r/1 -> /r/0 answers.
        const auto n = r.target.startsWith ("/r/") ? r.target.getTrailingIntValue() : 6;
        // The path is tested along with the number, so the version path itself, which counts as 6,
        // cannot give the answer.
        if (r.target.startsWith ("/r/") && n == 0)
            return Reply::make (200, R"({"current_version":"3.0"})");
        return Reply::make (302, {}, { "Location: /r/" + std::to_string (r.target.startsWith ("/r/") ? n - 1 : 4) });
    });

    // The version path redirects to /r/4: five redirects in all, then the answer.
    auto outcome = checkAgainst (server);
    EXPECT_TRUE (outcome.ok) << outcome.error;
    EXPECT_EQ (outcome.info.version, "3.0");

    RecordingHttpServer longer ([] (const RecordingHttpServer::Request& r)
    {
        // Here the version path leads to /r/5, one step further than above. The five redirects
        // allowed end at /r/1, and its own 302 would be the sixth.
        const auto n = r.target.startsWith ("/r/") ? r.target.getTrailingIntValue() : 6;
        if (n == 0)
            return Reply::make (200, R"({"current_version":"3.0"})");
        return Reply::make (302, {}, { "Location: /r/" + std::to_string (n - 1) });
    });

    outcome = checkAgainst (longer);
    EXPECT_FALSE (outcome.ok) << "a sixth redirect is refused";
    // The refused redirect is treated like any other unexpected status, so the error text ends in
    // 302.
    EXPECT_EQ (outcome.error, localeText ("version_check_service_error") + "302");
    // The version path and /r/5 down to /r/1 make six requests; /r/0, which would have answered,
    // is not reached.
    EXPECT_EQ (longer.getNumRequests(), 6);
}

// A port without a listener, a plain http address on a named host and a file address all give the
// same text, so the error does not tell a refused address from a failed connection.
TEST_F (VersionCheck, RefusedConnectionAndNonHttpsBaseFailAsConnectionFailures)
{
    int freePort = 0;
    {
        RecordingHttpServer gone ([] (const RecordingHttpServer::Request&) { return Reply::make (200); });
        // Read while the server still exists; after the block the number belongs to a closed port.
        freePort = gone.getPort();
    }

    for (const auto& base : { "http://127.0.0.1:" + juce::String (freePort) + "/", juce::String ("http://updates.example.org/"),
                                     juce::String ("file:///etc/") })
    {
        Info info;
        juce::String error;
        EXPECT_FALSE (VersionCheckService::checkForUpdates (info, error, "en", { base, HttpClient::createDefault() })) << base;
        EXPECT_EQ (error, localeText ("version_check_connection_failed")) << base;
    }
}

// Calls the parser directly. Notes and message are chosen separately, each from the wanted
// language first and then from English.
TEST_F (VersionCheck, LanguageChoosesNotesAndMessageWithEnglishAsTheOneFallback)
{
    struct Case
    {
        const char* language;
        const char* json;
        const char* notes;
        const char* message;
    };

    // "de" notes that are no list count as missing, so the English list is used. For "ru" a
    // Spanish text is passed over, and without English the built-in message appears. A message of
    // 5 becomes "5", and a null among the notes becomes an empty line: "1\n\nthree". Plain values
    // where an object by language is expected are ignored.
    const Case cases[] = {
        { "de", R"({"release_notes":{"de":"not a list","en":["one","two"]}})", "one\ntwo", "A new version is available!" },
        { "de", R"({"release_notes":{"de":["eins"],"en":["one"]},"update_message":{"de":"Neu","en":"New"}})", "eins", "Neu" },
        { "fr", R"({"update_message":{"fr":5,"en":"New"}})", "", "5" },
        { "ru", R"({"update_message":{"es":"Nuevo","en":"New"}})", "", "New" },
        { "ru", R"({"update_message":{"es":"Nuevo"},"release_notes":{"es":["uno"]}})", "", "A new version is available!" },
        { "jp", R"({"update_message":"plain","release_notes":["x"]})", "", "A new version is available!" },
        { "en", R"({"release_notes":{"en":[1,null,"three"]}})", "1\n\nthree", "A new version is available!" },
    };

    for (const auto& c : cases)
    {
        Info info;
        juce::String error;
        // None of the rows has a current_version and parsing still succeeds, so a true result does
        // not promise a version.
        ASSERT_TRUE (VersionCheckService::parseReply (c.json, c.language, info, error)) << c.json;
        EXPECT_EQ (info.releaseNotes, juce::String (c.notes)) << c.json;
        EXPECT_EQ (info.updateMessage, juce::String (c.message)) << c.json;
    }
}

TEST_F (VersionCheck, FullRecordAndAddressesAsTheServerSendsThem)
{
    Info info;
    juce::String error;
    // The unknown "extra" object must not disturb the parse. The five addresses all differ, so two
    // fields mixed up would show.
    ASSERT_TRUE (VersionCheckService::parseReply (
        R"({"current_version":"1.4.0","release_date":"2026-03-01","force_update":true,"extra":{"ignored":1},
            "download_urls":{"mac":"https://d.example/m.pkg","macx86":"https://d.example/x.pkg","mac_auv2":"https://d.example/ma.pkg",
                             "macx86_auv2":"https://d.example/xa.pkg","windows":"https://d.example/w.exe"}})",
        "en", info, error));

    EXPECT_EQ (info.version, "1.4.0");
    EXPECT_EQ (info.releaseDate, "2026-03-01");
    EXPECT_TRUE (info.forceUpdate);
    EXPECT_EQ (info.macUrl, "https://d.example/m.pkg");
    EXPECT_EQ (info.macX86Url, "https://d.example/x.pkg");
    EXPECT_EQ (info.macAuv2Url, "https://d.example/ma.pkg");
    EXPECT_EQ (info.macX86Auv2Url, "https://d.example/xa.pkg");
    EXPECT_EQ (info.windowsUrl, "https://d.example/w.exe");

    // The record filled above is passed in again on purpose: the parser has to clear it, or the
    // old addresses would survive a reply that has none.
    ASSERT_TRUE (VersionCheckService::parseReply (R"({"download_urls":"https://d.example/m.pkg"})", "en", info, error));
    EXPECT_TRUE (info.macUrl.isEmpty() && info.windowsUrl.isEmpty()) << "addresses given as a string are no addresses";
}

// A component is read as atoi would: leading blanks and a sign are accepted, reading stops at the
// first other character, and no digits give 0. Unlike atoi, whose result is undefined when the
// number does not fit, values beyond the int range stop at its limits.
TEST (VersionText, ComponentsAreReadLikeAtoiAndSaturate)
{
    struct Case
    {
        const char* text;
        std::vector<int> components;
    };

    // Dots separate, so an empty place counts as 0: "1..2" gives 1, 0, 2 and "2.0." gets a third
    // component. A lone dot gives two zeros, whereas empty text gives no component at all. In
    // "1.3.0-beta" the last part stops at the dash and reads as 0.
    const Case cases[] = {
        { "", {} },
        { "1..2", { 1, 0, 2 } },
        { "2.0.", { 2, 0, 0 } },
        { "3.x", { 3, 0 } },
        { "1.3.0-beta", { 1, 3, 0 } },
        { " 7. +8.-9", { 7, 8, -9 } },
        { "99999999999999999999.1", { INT_MAX, 1 } },
        { "-99999999999999999999", { INT_MIN } },
        { ".", { 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VersionCheckService::parseVersion (c.text), c.components) << c.text;
}

// True must mean strictly newer, since an equal version is no update.
TEST (VersionText, OrderingAgainstTheRunningBuild)
{
    struct Case
    {
        const char* offered;
        const char* running;
        bool newer;
    };

    const Case cases[] = {
        { "0.9.17", "0.9.16", true },   { "1.0", "0.9.16", true },     { "0.10.0", "0.9.16", true },
        { "0.9.16.1", "0.9.16", true }, { "0.9.16", "0.9.16", false }, { "0.9.15", "0.9.16", false },
        { "1.2", "1.2.0", false },      { "", "0.9.16", false },       { "", "", false },
        { "x.y", "0.0.1", false },      { "1.3.0-beta", "1.3.0", false }, { "99999999999999", "2147483646", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VersionCheckService::isNewerVersion (c.offered, c.running), c.newer) << c.offered << " vs " << c.running;
}
} // namespace version_check_service_test
