/*
 * Checks how colour themes travel between seeds and their JSON file, and how a save merges with
 * what the file already holds. The fixture places the file in a temporary home; saveCurrent and
 * saveSlot each describe one change and pass it to ColorPanel::writeThemeFile, which returns the
 * merged slots, or nothing when it leaves the file alone. Results are read back from disk, either
 * as raw JSON or through readUserSlots and varToSeeds. The last test saves from two processes at
 * once to show that neither loses the other's changes.
 */
#include "support/TestSupport.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace theme_file_test
{
using namespace mendora::test;

struct ThemeFile : public ::testing::Test
{
    // Must be declared before the file below, whose path is built from it: members are initialised
    // in the order of declaration.
    TemporaryHome home;
    juce::File file = home.getFolder().getChildFile ("state/color_theme.json");

    // The default seeds with one colour changed. That colour acts as a mark by which a test can
    // tell whose save ended up in the file.
    static Theme::ThemeSeeds seedsWithBackground (juce::uint32 argb)
    {
        auto seeds = Theme::ThemeSeeds::defaults();
        seeds.backgroundBase = juce::Colour (argb);
        return seeds;
    }

    // Reads the disk on each call, so the result never comes from an earlier state. Text that does
    // not parse gives a void value instead of an error.
    juce::var readRoot() const { return juce::JSON::parse (file.loadFileAsString()); }

    // Keys come in the order of the file, which lets tests check that a save keeps that order. A
    // root that is not an object gives an empty list.
    juce::StringArray topLevelKeys() const
    {
        juce::StringArray keys;
        // The value is kept in a local because it owns the object; the raw pointer taken from it
        // would not outlive a temporary.
        const auto root = readRoot();
        if (auto* object = root.getDynamicObject())
            for (const auto& property : object->getProperties())
                keys.add (property.name.toString());
        return keys;
    }

    // Replaces the current theme. The second argument is the caller's own view of the slots,
    // offered only for a file that has none; slots already in the file win over it.
    std::optional<ColorPanel::UserSlots> saveCurrent (const Theme::ThemeSeeds& seeds, ColorPanel::UserSlots own = {})
    {
        ColorPanel::ThemeFileChange change;
        change.current = seeds;
        change.slotsWhenFileHasNone = own;
        return ColorPanel::writeThemeFile (file, change);
    }

    // Stores one slot, or clears it when no seeds are given.
    std::optional<ColorPanel::UserSlots> saveSlot (int slot, std::optional<Theme::ThemeSeeds> seeds)
    {
        ColorPanel::ThemeFileChange change;
        change.current = Theme::ThemeSeeds::firstRun();
        // Without this the first-run seeds set above would replace the stored theme; a slot write
        // must leave that theme alone.
        change.replaceCurrent = false;
        change.slot = slot;
        change.slotSeeds = seeds;
        return ColorPanel::writeThemeFile (file, change);
    }
};

TEST_F (ThemeFile, LiesInTheProductStateFolder)
{
    EXPECT_EQ (ColorPanel::getThemeFile().getFileName(), "color_theme.json");
    // Only the end of the path is compared, since its beginning depends on the temporary home.
    EXPECT_TRUE (ColorPanel::getThemeFile().getFullPathName().endsWith ("/velmoran/product/MENDORA_EQ/state/color_theme.json"));
}

TEST_F (ThemeFile, DefaultSeedsGiveTheExampleTextOnOneLine)
{
    ASSERT_TRUE (saveCurrent (Theme::ThemeSeeds::defaults()).has_value());
    // Compares the whole text, so it fixes the key order, the spacing, the upper-case colours
    // without alpha, the decimal form of whole numbers and the four empty slots. Any change to the
    // writer's format shows up here.
    EXPECT_EQ (file.loadFileAsString(),
               "{\"version\": 2, \"current\": {\"backgroundBase\": \"#0A0A0A\", \"panelTint\": \"#4E198E\", "
               "\"accentPrimary\": \"#C315FF\", \"accentSecondary\": \"#511CE3\", \"pastelAmount\": 0.0, "
               "\"sunlightBasePastel\": 0.0, \"sunlightStackedPastel\": 0.0, \"sunlightPanelBacking\": false}, "
               "\"userSlots\": [null, null, null, null]}");
}

TEST_F (ThemeFile, SeedsRoundTripWithTheAlphaDropped)
{
    // Only the background has an alpha below ff: 0x80123456 is written as #123456 and comes back
    // as 0xff123456. The other colours are opaque and must return unchanged.
    Theme::ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour (0x80123456u);
    seeds.panelTint = juce::Colour (0xff0e121du);
    seeds.accentPrimary = juce::Colour (0xff4f7cffu);
    seeds.accentSecondary = juce::Colour (0xff7c5cffu);
    // The amounts must come back as the very same floats, so they have to be written with enough
    // digits. The values lie inside the reader's limits, otherwise clamping would change them.
    seeds.pastelAmount = 0.88f;
    seeds.sunlightBasePastel = -0.29f;
    seeds.sunlightStackedPastel = 1.0f;
    seeds.sunlightPanelBacking = true;

    const auto text = juce::JSON::toString (ColorPanel::seedsToVar (seeds), true);
    Theme::ThemeSeeds back;
    ASSERT_TRUE (ColorPanel::varToSeeds (juce::JSON::parse (text), back));

    EXPECT_EQ (back.backgroundBase, juce::Colour (0xff123456u)) << "written without its alpha, read back opaque";
    EXPECT_EQ (back.panelTint, seeds.panelTint);
    EXPECT_EQ (back.accentPrimary, seeds.accentPrimary);
    EXPECT_EQ (back.accentSecondary, seeds.accentSecondary);
    EXPECT_EQ (back.pastelAmount, seeds.pastelAmount);
    EXPECT_EQ (back.sunlightBasePastel, seeds.sunlightBasePastel);
    EXPECT_EQ (back.sunlightStackedPastel, seeds.sunlightStackedPastel);
    EXPECT_TRUE (back.sunlightPanelBacking);
}

TEST_F (ThemeFile, ReaderParsesClampsAndFallsBackFieldByField)
{
    const auto defaults = Theme::ThemeSeeds::defaults();
    struct Case
    {
        const char* json;
        juce::uint32 background;
        float pastel, basePastel;
    };
    // Colours may have spaces around them and a # or 0X in front. With eight digits the last two
    // are the alpha, so #1122AA44 becomes 0x441122aa; five digits or a non-hex letter give the
    // default. The first amount is limited to 0 to 1 and the second to -1 to 1, so 1.7 becomes 1.0
    // and -3 becomes -1.0. A number inside a string counts, a word does not.
    const Case cases[] = {
        { R"({"backgroundBase": " #ff00aa "})", 0xffff00aa, 0.0f, 0.0f },
        { R"({"backgroundBase": "0X1122AA"})", 0xff1122aa, 0.0f, 0.0f },
        { R"({"backgroundBase": "#1122AA44"})", 0x441122aa, 0.0f, 0.0f },
        { R"({"backgroundBase": "#12AB5"})", defaults.backgroundBase.getARGB(), 0.0f, 0.0f },
        { R"({"backgroundBase": "#GG0000"})", defaults.backgroundBase.getARGB(), 0.0f, 0.0f },
        { R"({"pastelAmount": 1.7, "sunlightBasePastel": -3})", defaults.backgroundBase.getARGB(), 1.0f, -1.0f },
        { R"({"pastelAmount": -0.2, "sunlightBasePastel": 0.25})", defaults.backgroundBase.getARGB(), 0.0f, 0.25f },
        { R"({"pastelAmount": "0.5"})", defaults.backgroundBase.getARGB(), 0.5f, 0.0f },
        { R"({"pastelAmount": "lots"})", defaults.backgroundBase.getARGB(), 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // Begins with the first-run seeds rather than the defaults, to show that the reader sets
        // every field checked here and leaves none at its old value.
        auto seeds = Theme::ThemeSeeds::firstRun();
        // A bad field does not make the whole read fail: any object returns true, and the field
        // falls back alone.
        ASSERT_TRUE (ColorPanel::varToSeeds (juce::JSON::parse (c.json), seeds)) << c.json;
        EXPECT_EQ (seeds.backgroundBase.getARGB(), c.background) << c.json;
        EXPECT_EQ (seeds.pastelAmount, c.pastel) << c.json;
        EXPECT_EQ (seeds.sunlightBasePastel, c.basePastel) << c.json;
        EXPECT_EQ (seeds.panelTint, defaults.panelTint) << "an absent field takes the default, not the old value: " << c.json;
        EXPECT_FALSE (seeds.sunlightPanelBacking) << c.json;
    }

    // Not an object: false, the seeds untouched.
    for (const auto* notObject : { "[1, 2]", "3", "\"text\"", "null" })
    {
        auto seeds = seedsWithBackground (0xff010203u);
        EXPECT_FALSE (ColorPanel::varToSeeds (juce::JSON::parse (notObject), seeds)) << notObject;
        EXPECT_EQ (seeds.backgroundBase, juce::Colour (0xff010203u)) << notObject;
    }
}

TEST_F (ThemeFile, AnOlderFileKeepsItsOwnKeysInOrder)
{
    // The test puts its text there without the writer, so the folder has to exist first.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (R"({"version": 1, "x": {"kept": true}})"));

    ASSERT_TRUE (saveCurrent (seedsWithBackground (0xff102030u)).has_value());

    // The version changes from 1 to 2 in its old place, the unknown key stays behind it, and the
    // keys the older file lacked are added at the end.
    EXPECT_EQ (topLevelKeys(), juce::StringArray ({ "version", "x", "current", "userSlots" }));
    const auto root = readRoot();
    EXPECT_EQ ((int) root["version"], 2);
    EXPECT_TRUE ((bool) root["x"]["kept"]);
    EXPECT_EQ (root["current"]["backgroundBase"].toString(), "#102030");
}

TEST_F (ThemeFile, BadFilesAreReadAsEmptyAndOnlyAnArrayIsNeverOverwritten)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    // An array root: no slots, and the writer leaves it as it is.
    ASSERT_TRUE (file.replaceWithText ("[{\"backgroundBase\": \"#FFFFFF\"}]"));
    for (const auto& slot : ColorPanel::readUserSlots (file))
        EXPECT_FALSE (slot.has_value());
    // Both kinds of save must refuse. The empty result is the only sign of it the caller gets, and
    // the text comparison after them proves that nothing was written.
    EXPECT_FALSE (saveCurrent (Theme::ThemeSeeds::defaults()).has_value());
    EXPECT_FALSE (saveSlot (1, Theme::ThemeSeeds::defaults()).has_value());
    EXPECT_EQ (file.loadFileAsString(), "[{\"backgroundBase\": \"#FFFFFF\"}]");

    // Malformed text or a plain value: no slots, replaced by a new object on the next write.
    for (const auto* bad : { "{\"userSlots\": [", "42", "" })
    {
        ASSERT_TRUE (file.replaceWithText (bad));
        for (const auto& slot : ColorPanel::readUserSlots (file))
            EXPECT_FALSE (slot.has_value()) << bad;
        ASSERT_TRUE (saveCurrent (Theme::ThemeSeeds::defaults()).has_value()) << bad;
        // The exact list of keys shows that a new object was started and nothing of the unreadable
        // text was carried over.
        EXPECT_EQ (topLevelKeys(), juce::StringArray ({ "version", "current", "userSlots" })) << bad;
    }

    // Two entries fill at most two slots; an empty object is the default set, a non-object none.
    ASSERT_TRUE (file.replaceWithText (R"({"userSlots": [{}, 7]})"));
    // The empty object has no fields, so each takes its default and the slot counts as filled. The
    // 7 is no object and leaves its slot empty, as does an entry the array does not have.
    const auto slots = ColorPanel::readUserSlots (file);
    ASSERT_TRUE (slots[0].has_value());
    EXPECT_FALSE (ColorPanel::seedsDiffer (*slots[0], Theme::ThemeSeeds::defaults()));
    EXPECT_FALSE (slots[1].has_value());
    EXPECT_FALSE (slots[2].has_value());
}

// Anyone can edit the file: text nested deeper than the reader's limit is neither parsed
// (opening the colour panel once overflowed the stack) nor replaced by a save.
TEST_F (ThemeFile, TooDeeplyNestedFilesAreNeitherReadNorOverwritten)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    // A fixed seed makes the random texts the same on every run, so a failure can be repeated.
    std::mt19937 random (91);
    // Covers nesting at the root, inside the slots and inside the current theme, with arrays and
    // with objects, so the limit has to hold wherever the depth occurs.
    juce::StringArray hostile { juce::String::repeatedString ("[", 500000),
                                "{\"userSlots\": " + juce::String::repeatedString ("[", 400000),
                                "{\"current\": " + juce::String::repeatedString ("{\"a\":", 300000) + "1" };
    const char alphabet[] = "[]{}\"\\:,1a ";
    for (int round = 0; round < 30; ++round)
    {
        // Deep enough from the start; the random rest may hold strings, escapes and closers.
        auto text = "{\"userSlots\": " + juce::String::repeatedString ("[", 100);
        // Adds 1000 to 20999 characters. About three in four are opening brackets, so the depth
        // mostly keeps growing; the rest come from the alphabet, where the - 1 leaves out the
        // terminating zero.
        for (int i = 1000 + (int) (random() % 20000); i > 0; --i)
            text << juce::String::charToString ((juce::juce_wchar) (random() % 4 != 0 ? '[' : alphabet[random() % (sizeof (alphabet) - 1)]));
        hostile.add (text);
    }

    for (const auto& text : hostile)
    {
        ASSERT_TRUE (file.replaceWithText (text));
        for (const auto& slot : ColorPanel::readUserSlots (file))
            EXPECT_FALSE (slot.has_value());
        // These texts are incomplete as well, but unlike the short malformed ones in the test
        // before they must not be replaced. The depth decides, not the missing end.
        EXPECT_FALSE (saveCurrent (Theme::ThemeSeeds::defaults()).has_value());
        EXPECT_FALSE (saveSlot (0, Theme::ThemeSeeds::defaults()).has_value());
        EXPECT_EQ (file.loadFileAsString(), text) << "left as it was";
    }
}

TEST_F (ThemeFile, AWriteReplacesOnlyWhatItChanged)
{
    // Two marks, blue for a and green for b, so each stored colour shows which save it came from.
    const auto a = seedsWithBackground (0xff0000aau), b = seedsWithBackground (0xff00bb00u);

    // Another panel stored slot 2 after this one read the file (it still believes slot 0 holds a).
    ASSERT_TRUE (saveSlot (0, a).has_value());
    ASSERT_TRUE (saveSlot (2, b).has_value());

    // The writer passes an outdated view that knows only slot 0, while the file also has slot 2.
    // The result must be the merged state of the file, not the view passed in.
    const auto merged = saveCurrent (b, { a, std::nullopt, std::nullopt, std::nullopt });
    ASSERT_TRUE (merged.has_value());
    ASSERT_TRUE ((*merged)[2].has_value()) << "the other panel's slot survives and comes back to the writer";
    EXPECT_EQ ((*merged)[2]->backgroundBase, b.backgroundBase);

    // A slot write leaves "current" alone; clearing writes null.
    ASSERT_TRUE (saveSlot (0, std::nullopt).has_value());
    const auto root = readRoot();
    // The slot write carried the first-run seeds as its current theme, yet the green from the
    // earlier save is still stored.
    EXPECT_EQ (root["current"]["backgroundBase"].toString(), "#00BB00");
    // A JSON null is read as a void value. The size check further down shows that clearing a slot
    // keeps its place, so the other slots do not move.
    EXPECT_TRUE (root["userSlots"][0].isVoid());
    EXPECT_EQ (root["userSlots"][2]["backgroundBase"].toString(), "#00BB00");
    EXPECT_EQ (root["userSlots"].size(), 4);
}

TEST_F (ThemeFile, TwoProcessesSavingAtOnceKeepEachOthersChanges)
{
    // Each of the four slots is written ten times, always with the same colour, so the final
    // content does not depend on how the two processes take turns.
    constexpr int rounds = 40;
    const auto current = seedsWithBackground (0xff123456u);

    // The child stores slots 0 to 3 while the parent keeps saving its theme with an empty view
    // of the slots: without the merge under the lock the parent would wipe the child's slots.
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    // The child makes no test assertions, since failures recorded in its copy of the memory would
    // never reach the parent; it reports through its exit code. Leaving with _exit skips
    // destructors, so the fixture is torn down only in the parent, which still uses the folder.
    if (child == 0)
    {
        // The save stands on the left of && in the loop, so it runs in every round even after one
        // has failed.
        bool ok = true;
        for (int i = 0; i < rounds; ++i)
            ok = saveSlot (i % 4, seedsWithBackground (0xff000000u | (juce::uint32) (i % 4 + 1))).has_value() && ok;
        ::_exit (ok ? 0 : 1);
    }

    // Failures are collected here and asserted only after waitpid, so the parent never leaves the
    // test while the child is still running.
    bool parentOk = true;
    for (int i = 0; i < rounds; ++i)
        parentOk = saveCurrent (current).has_value() && parentOk;

    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // The exit code means something only if the child ended normally, so that is checked first; a
    // crash counts as a failure too.
    ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    ASSERT_TRUE (parentOk);

    Theme::ThemeSeeds stored;
    ASSERT_TRUE (ColorPanel::varToSeeds (readRoot()["current"], stored));
    EXPECT_EQ (stored.backgroundBase, current.backgroundBase);
    const auto slots = ColorPanel::readUserSlots (file);
    for (int i = 0; i < 4; ++i)
    {
        // Slot i must hold the colour i + 1, so slot 2 holds 0xff000003. An empty slot here would
        // mean that one of the parent's saves had overwritten the child's.
        ASSERT_TRUE (slots[(size_t) i].has_value()) << i;
        EXPECT_EQ (slots[(size_t) i]->backgroundBase, juce::Colour (0xff000000u | (juce::uint32) (i + 1))) << i;
    }
}
} // namespace theme_file_test
