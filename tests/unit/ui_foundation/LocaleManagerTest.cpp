/*
 * Exercises the LocaleManager singleton: loading tables by language code, looking up keys, telling
 * listeners, parsing JSON and reading the optional fallback file. The manager outlives each test,
 * so the fixture installs a tiny table source before a test and restores the default source and
 * English afterwards. loadLocale swaps the table at once, but listeners are told later from the
 * message loop, so tests pump messages before they count calls. The tests without the fixture
 * parse text directly, work on paths, or check the built-in English table and its JSON file.
 */
#include "support/TestSupport.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>

namespace locale_manager_test
{
using mendora::test::pumpMessages;

// Each language gets a small table of its own; German lacks "only_english".
juce::String testTable (const juce::String& code)
{
    // The language code is part of the greeting, so one lookup shows which table is active: "jp"
    // gives "hello-jp".
    juce::String text = "{ \"_comment\": \"test\", \"_version\": \"1.0.0\", \"greeting\": \"hello-" + code + "\"";

    if (code != "de")
        text << ", \"only_english\": \"" << code << " text\"";

    return text + " }";
}

// Looks up the greeting inside the callback, which shows that the new table is already in place
// when listeners are told.
struct CountingListener : public LocaleListener
{
    void localeChanged() override
    {
        ++calls;
        seenGreeting = LocaleManager::getInstance().getString ("greeting");

        // The hook runs last, after the count is updated, so it may change the registrations. Left
        // empty, it is skipped.
        if (onChange)
            onChange();
    }

    int calls = 0;
    juce::String seenGreeting;
    std::function<void()> onChange;
};

class LocaleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source must be set before the load that reads from it. Pumping then delivers the
        // notification of this load, so it cannot reach a listener the test adds later.
        manager().setTableSource (testTable);
        manager().loadLocale ("en");
        pumpMessages (20);
    }

    void TearDown() override
    {
        // An empty function removes the test source. The load after it replaces the test table, so
        // no "hello-" text leaks into later tests.
        manager().setTableSource ({});
        manager().loadLocale ("en");
        pumpMessages (20);
    }

    static LocaleManager& manager() { return LocaleManager::getInstance(); }
};

TEST_F (LocaleManagerTest, LoadsEachOfTheSevenCodesIgnoringCaseAndKeepsTheSpelling)
{
    const juce::StringArray spellings { "en", "RU", "Jp", "pt", "DE", "eS", "FR" };
    // Fails when a language is added to the manager but not to this list.
    ASSERT_EQ (spellings.size(), LocaleManager::getSupportedCodes().size());

    for (const auto& spelling : spellings)
    {
        manager().loadLocale (spelling);
        // "RU" must give "hello-ru": the source is asked with the lower-case code, while
        // getCurrentLocale returns the spelling as passed.
        EXPECT_EQ (manager().getString ("greeting"), "hello-" + spelling.toLowerCase()) << spelling;
        EXPECT_EQ (manager().getCurrentLocale(), spelling);
    }

    EXPECT_NE (manager().getCurrentLocale(), "fr"); // stored as "FR", not folded
}

TEST_F (LocaleManagerTest, UnknownOrUnloadableCodesChangeNothingAndTellNobody)
{
    CountingListener listener;
    manager().loadLocale ("pt");
    manager().addLocaleListener (&listener);
    pumpMessages (20);
    // The load of "pt" may still reach the listener through its posted call, so the count starts
    // again from zero after pumping.
    listener.calls = 0;

    manager().setTableSource ([] (const juce::String& code) -> juce::String
    {
        if (code == "es") return "[1, 2, 3]";      // not an object
        if (code == "fr") return "{ not json";       // invalid
        if (code == "ru") return {};                 // no table compiled in
        return testTable (code);
    });

    // The first three codes are not supported. The last three are, but their tables are unusable.
    // Both kinds must leave "pt" in force.
    for (auto* code : { "xx", "", "english", "es", "fr", "ru" })
    {
        manager().loadLocale (code);
        EXPECT_EQ (manager().getCurrentLocale(), "pt") << code;
        EXPECT_EQ (manager().getString ("greeting"), "hello-pt") << code;
    }

    // A notification posted by mistake would arrive only here; without pumping, the zero would
    // prove nothing.
    pumpMessages (30);
    EXPECT_EQ (listener.calls, 0);
    manager().removeLocaleListener (&listener);
}

TEST_F (LocaleManagerTest, MissingKeysShowInBracketsWithoutFallingBackToEnglish)
{
    EXPECT_EQ (manager().getString ("no_such_key"), "[no_such_key]");
    EXPECT_EQ (manager().getString (""), "[]");
    EXPECT_EQ (manager().getString ("only_english"), "en text");

    manager().loadLocale ("de");
    // The English table loaded before had this key, so the brackets show that a load replaces the
    // table and does not merge into it.
    EXPECT_EQ (manager().getString ("only_english"), "[only_english]");
    EXPECT_EQ (manager().getString ("_version"), "1.0.0");
}

TEST_F (LocaleManagerTest, ListenersHearAfterLoadLocaleReturnsOncePerLoad)
{
    CountingListener listener;
    manager().addLocaleListener (&listener);
    manager().addLocaleListener (&listener); // twice: still one entry
    // A null pointer must not become an entry, or the next notification would call through it.
    manager().addLocaleListener (nullptr);

    manager().loadLocale ("de");
    // Loading the current language again still notifies. The two loads give 2 calls; a double
    // registration would have given 4.
    manager().loadLocale ("de");
    EXPECT_EQ (listener.calls, 0) << "told inside loadLocale";

    pumpMessages (50);
    EXPECT_EQ (listener.calls, 2);
    EXPECT_EQ (listener.seenGreeting, "hello-de");

    manager().removeLocaleListener (&listener); // once is enough
    manager().removeLocaleListener (&listener); // not registered: nothing happens
    manager().loadLocale ("es");
    pumpMessages (50);
    EXPECT_EQ (listener.calls, 2);
}

TEST_F (LocaleManagerTest, ListenerGoneBeforeThePostedCallRunsIsNotCalled)
{
    CountingListener survivor;
    manager().addLocaleListener (&survivor);

    {
        // This listener is destroyed at the end of the block while the notification is still
        // queued. Removal must therefore also count for calls already posted, or they would reach
        // a dead object.
        CountingListener shortLived;
        manager().addLocaleListener (&shortLived);
        manager().loadLocale ("jp");
        manager().removeLocaleListener (&shortLived); // what its destructor does
    }

    pumpMessages (50);
    // One call to the survivor proves that the posted notification did run.
    EXPECT_EQ (survivor.calls, 1);
    manager().removeLocaleListener (&survivor);
}

TEST_F (LocaleManagerTest, ListenersMayRemoveThemselvesAndOthersOrAddListenersDuringTheWalk)
{
    CountingListener first, selfRemoving, removedByOther, last, addedDuringWalk;

    // Listeners are called in the order they were added, so removedByOther is taken out before its
    // turn. The one added here must wait for the next notification, which is why its count is 0
    // after the first load and 1 after the second.
    selfRemoving.onChange = [&]
    {
        manager().removeLocaleListener (&selfRemoving);
        manager().removeLocaleListener (&removedByOther);
        manager().addLocaleListener (&addedDuringWalk);
    };

    for (auto* listener : { &first, &selfRemoving, &removedByOther, &last })
        manager().addLocaleListener (listener);

    manager().loadLocale ("fr");
    pumpMessages (50);

    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (selfRemoving.calls, 1);
    EXPECT_EQ (removedByOther.calls, 0);
    EXPECT_EQ (last.calls, 1);
    EXPECT_EQ (addedDuringWalk.calls, 0);

    manager().loadLocale ("en");
    pumpMessages (50);
    EXPECT_EQ (selfRemoving.calls, 1);
    EXPECT_EQ (addedDuringWalk.calls, 1);
    EXPECT_EQ (last.calls, 2);

    // The other two have already been removed by the hook. These must go before the objects leave
    // the scope, as the manager holds plain pointers to them.
    for (auto* listener : { &first, &last, &addedDuringWalk })
        manager().removeLocaleListener (listener);
}

TEST_F (LocaleManagerTest, LookupsOnAnotherThreadSeeWholeTables)
{
    std::atomic<bool> stop { false };
    std::atomic<int> bad { 0 };

    // A lookup that met a missing or half-swapped table would return something like "[greeting]".
    // The thread only counts such cases; the check waits until it has been joined.
    std::thread reader ([&]
    {
        while (! stop)
        {
            const auto text = manager().getString ("greeting");

            if (! text.startsWith ("hello-"))
                ++bad;
        }
    });

    // The remainder steps through the seven codes: 300 loads make 42 full rounds and 6 more.
    for (int i = 0; i < 300; ++i)
        manager().loadLocale (LocaleManager::getSupportedCodes()[i % 7]);

    // Must come before join, since the reader loops until it sees the flag.
    stop = true;
    reader.join();
    pumpMessages (50);
    EXPECT_EQ (bad.load(), 0);
}

TEST (LocaleParsing, ParseLocaleStringCases)
{
    struct Case { const char* text; bool parses; int entries; };
    const Case cases[] = {
        { "", false, -1 },
        { "not json", false, -1 },
        { "[\"a\", \"b\"]", false, -1 },
        { "\"text\"", false, -1 },
        { "42", false, -1 },
        { "{}", true, 0 },
        { "{ \"a\": \"x\", \"n\": 3, \"b\": true, \"z\": null, \"arr\": [1], \"obj\": {} }", true, 1 },
        { "{ \"a\": \"first\", \"a\": \"second\" }", true, 1 },
    };

    for (const auto& c : cases)
    {
        // The old entry shows what happened to the table. After a success it is gone, so "{}"
        // leaves 0 entries; after a failure it must still be there. Of the six members of mixed
        // types, only the string one is kept.
        LocaleManager::Table table { { "kept", "old" } };
        EXPECT_EQ (LocaleManager::parseLocaleString (c.text, table), c.parses) << c.text;

        if (c.parses)
            EXPECT_EQ ((int) table.size(), c.entries) << c.text;
        else
            EXPECT_EQ (table.at ("kept"), "old") << c.text;
    }

    // A fallback table is a file beside the program that anyone can edit: nesting too deep
    // to build safely is refused and leaves the table as it was.
    std::mt19937 random (23);
    // The third text closes all its brackets, so only its depth is extreme. Its single-quoted
    // double quote would mislead a scan that took it for the start of a string and skipped the
    // nesting behind it.
    juce::StringArray hostile { juce::String::repeatedString ("[", 500000), "{ \"a\": " + juce::String::repeatedString ("{\"b\":", 300000),
                                juce::String (R"({"current":'"',"userSlots":)") + juce::String::repeatedString ("[", 300000) + juce::String::repeatedString ("]", 300000) + "}" };
    const char alphabet[] = "[]{}\"\\:,1a ";
    for (int round = 0; round < 30; ++round)
    {
        auto text = "{ \"a\": " + juce::String::repeatedString ("[", 100);
        // About three in four characters are opening brackets, so the nesting keeps growing amid
        // quotes and escapes. Subtracting 1 from sizeof leaves out the terminating null: 11
        // characters, indices 0 to 10.
        for (int i = (int) (random() % 20000); i > 0; --i)
            text << juce::String::charToString ((juce::juce_wchar) (random() % 4 != 0 ? '[' : alphabet[random() % (sizeof (alphabet) - 1)]));
        hostile.add (text);
    }
    for (const auto& text : hostile)
    {
        LocaleManager::Table table { { "kept", "old" } };
        EXPECT_FALSE (LocaleManager::parseLocaleString (text, table));
        EXPECT_EQ (table.at ("kept"), "old");
    }

    LocaleManager::Table table;
    ASSERT_TRUE (LocaleManager::parseLocaleString ("{ \"a\": \"first\", \"a\": \"second\", \"u\": \"\\u00b7 \\u2026\" }", table));
    EXPECT_EQ (table.at ("a"), "second");
    EXPECT_EQ (table.at ("u"), juce::String (juce::CharPointer_UTF8 ("\xc2\xb7 \xe2\x80\xa6")));
}

TEST_F (LocaleManagerTest, FallbackFileBesideTheProgramIsReadOnlyForOtherLanguages)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentApplicationFile).getParentDirectory().getChildFile ("locales");
    // Remembered so that the clean-up deletes the folder only if this test created it.
    const bool folderExisted = folder.isDirectory();
    folder.createDirectory();
    const auto file = folder.getChildFile ("en.json");
    // Stops before a file that was already there is overwritten here and deleted at the end.
    ASSERT_FALSE (file.exists()) << "a stray fallback file lies beside the test program";
    ASSERT_TRUE (file.replaceWithText ("{ \"only_english\": \"from the file\", \"greeting\": \"file greeting\" }"));

    manager().initialize ("en"); // reads no file
    manager().loadLocale ("de");
    EXPECT_EQ (manager().getString ("only_english"), "[only_english]");

    manager().initialize ("de"); // reads the file, then loads German
    EXPECT_EQ (manager().getString ("only_english"), "from the file");
    // Both tables have a greeting, and the German one wins: the fallback serves only keys the
    // current table lacks.
    EXPECT_EQ (manager().getString ("greeting"), "hello-de");

    manager().loadLocale ("en"); // current code equals the fallback code: file not consulted
    EXPECT_EQ (manager().getString ("greeting"), "hello-en");

    // The fallback table lives as long as the manager: an empty file empties it again, so the
    // next test (or the next repeat of this one) starts without it.
    ASSERT_TRUE (file.replaceWithText ("{ }"));
    manager().initialize ("de");
    EXPECT_EQ (manager().getString ("only_english"), "[only_english]");
    file.deleteFile();
    if (! folderExisted)
        folder.deleteRecursively();
}

// The English table compiled into the program.
TEST (EmbeddedEnglishTable, LoadsWithTheTextsTheInterfaceExpects)
{
    auto& manager = LocaleManager::getInstance();
    // Without a source of its own, the manager uses the compiled-in table.
    manager.setTableSource ({});
    manager.initialize ("en");

    EXPECT_EQ (manager.getCurrentLocale(), "en");
    EXPECT_EQ (manager.getString ("_version"), "1.0.0");
    EXPECT_EQ (manager.getString ("_comment"), "ZARO Studio Limiter - English Locale");
    EXPECT_EQ (manager.getString ("update_version_prefix"), "Version ");
    EXPECT_EQ (manager.getString ("postdspeqpanel_import_header_rows"), "Header rows skipped: ");
    EXPECT_EQ (manager.getString ("navigationpanel_title"), "NAVIGATION");
    EXPECT_EQ (manager.getString ("migration_running"), juce::String (juce::CharPointer_UTF8 ("Migrating\xe2\x80\xa6")));
    EXPECT_EQ (manager.getString ("presetcategory_graphs_full"), juce::String (juce::CharPointer_UTF8 ("Graphs \xc2\xb7 Full Panel")));

    const auto lines = juce::StringArray::fromLines (manager.getString ("presetdialog_delete_confirmation_message"));
    ASSERT_EQ (lines.size(), 5);
    // The third of the five lines is the placeholder alone, with its quotation marks intact.
    EXPECT_EQ (lines[2], "\"{0}\"");

    const auto copyright = manager.getString ("copyright_notice");
    // Missing keys come back in brackets, so this means the key was found.
    EXPECT_FALSE (copyright.startsWith ("["));
    EXPECT_FALSE (copyright.containsChar ('\n'));
    EXPECT_EQ (manager.getProductCopyrightString ("editor_copyright"), copyright);
    EXPECT_EQ (manager.getProductCopyrightString ("anything"), copyright);

    for (auto* key : { "tooltip_verticaltabbar_manual", "version_check_service_error", "version_check_connection_failed",
                       "version_check_invalid_response", "version_check_exception" })
        EXPECT_FALSE (manager.getString (key).startsWith ("[")) << key;

    pumpMessages (20);
}

// The table file itself: a flat object of strings, UTF-8 without a byte-order mark, LF only.
TEST (EmbeddedEnglishTable, FileIsAFlatObjectOfStrings)
{
    const auto file = mendora::test::testDataFolder().getParentDirectory().getParentDirectory().getChildFile ("resources/locales/en.json");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 3u);
    // The cast matters: where char is signed, 0xef would read as a negative number and never equal
    // the constant.
    EXPECT_NE ((unsigned char) bytes[0], 0xef) << "byte-order mark";
    EXPECT_EQ (bytes.toString().indexOfChar ('\r'), -1);

    const auto parsed = juce::JSON::parse (bytes.toString());
    auto* object = parsed.getDynamicObject();
    ASSERT_NE (object, nullptr);
    EXPECT_GT (object->getProperties().size(), 490);
    EXPECT_EQ (object->getProperties().getName (0).toString(), "_comment");
    EXPECT_EQ (object->getProperties().getName (1).toString(), "_version");

    // parseLocaleString drops values that are not strings, so such an entry would show up as a
    // missing key.
    for (const auto& entry : object->getProperties())
        EXPECT_TRUE (entry.value.isString()) << entry.name.toString();
}

TEST (LocaleFallbackFolder, SitsBesideTheProgramOrThePluginBundle)
{
    const juce::File root ("/opt/audio");
    const auto expected = root.getChildFile ("locales");

    // A binary inside a bundle must climb out of it: three levels for the .vst3 path, one for
    // .lv2. The plain program and the .app need only their parent folder.
    for (auto* path : { "/opt/audio/MendoraEQ",
                        "/opt/audio/MendoraEQ.vst3/Contents/x86_64-linux/MendoraEQ.so",
                        "/opt/audio/MendoraEQ.lv2/MendoraEQ.so",
                        "/opt/audio/MendoraEQ.app" })
        EXPECT_EQ (LocaleManager::fallbackFolderFor (juce::File (path)), expected) << path;
}
} // namespace locale_manager_test
