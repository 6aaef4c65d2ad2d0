/*
 * Exercises the shared theme manager: storing seeds, telling listeners, saving to and reading from
 * a value tree, and keeping track of editor roots. The manager is a singleton, so its state
 * carries over from test to test; tests that depend on its seeds first set known ones and drain
 * the message queue. Change messages arrive through the message loop, which is why the tests pump
 * it before they count callbacks. Stored values pass through hex parsing and range checks on their
 * way back into seeds.
 */
#include "support/TestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ThemeEngine.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace theme_manager_test
{
using namespace Theme;

// Counts callbacks so that a test can tell one merged notification from several.
struct CountingListener : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

// Brings the manager to a known state and drains any message still pending from earlier.
ThemeManager& freshManager (const ThemeSeeds& seeds)
{
    auto& manager = ThemeManager::getInstance();
    // Seeds left by an earlier test are overwritten here. This can itself queue a message, so the
    // pumping has to follow it.
    manager.setSeeds (seeds);
    mendora::test::pumpMessages (20);
    return manager;
}

TEST (ThemeManager, SetSeedsIgnoresEqualSeedsAndCoalescesChanges)
{
    auto& manager = freshManager (ThemeSeeds::firstRun());
    CountingListener listener;
    // The listener lives on the stack and must be removed before the test ends, because the
    // manager outlives it.
    manager.addChangeListener (&listener);

    auto seeds = ThemeSeeds::firstRun();
    // Half of the 0.0001 threshold: neither the stored value nor the listeners may notice it.
    seeds.pastelAmount = 0.00005f;
    manager.setSeeds (seeds);
    EXPECT_EQ (manager.seeds.pastelAmount, 0.0f) << "within 0.0001 nothing is stored";
    mendora::test::pumpMessages (30);
    EXPECT_EQ (listener.calls, 0);

    struct Change { const char* what; std::function<void (ThemeSeeds&)> apply; };
    // Each step touches one kind of field, so a comparison that skipped alpha or the flag would
    // fail at the step named in the message.
    const std::vector<Change> changes {
        { "float by 0.0001", [] (ThemeSeeds& s) { s.sunlightBasePastel += 0.0001f; } },
        { "alpha only", [] (ThemeSeeds& s) { s.panelTint = s.panelTint.withAlpha ((juce::uint8) 0x80); } },
        { "flag", [] (ThemeSeeds& s) { s.sunlightPanelBacking = ! s.sunlightPanelBacking; } },
    };
    for (const auto& change : changes)
    {
        // Starting from the stored seeds makes the steps add up, so all three changes are in place
        // at the end.
        auto next = manager.seeds;
        change.apply (next);
        manager.setSeeds (next);
        EXPECT_EQ (manager.seeds.sunlightBasePastel, next.sunlightBasePastel) << change.what;
        EXPECT_EQ (manager.seeds.panelTint, next.panelTint) << change.what;
        EXPECT_EQ (manager.seeds.sunlightPanelBacking, next.sunlightPanelBacking) << change.what;
    }

    // Three effective changes before the loop runs: one callback, and not inside setSeeds.
    EXPECT_EQ (listener.calls, 0);
    mendora::test::pumpUntil ([&] { return listener.calls > 0; }, 1000);
    // The first wait stops at the first callback; pumping on gives a second one the chance to show
    // up before the count is checked.
    mendora::test::pumpMessages (30);
    EXPECT_EQ (listener.calls, 1);
    // Setting the seeds also writes the flag into the shared constants, so code that reads those
    // sees the new theme.
    EXPECT_TRUE (TemplateConstantsV2::RoundedPanel::MOBILE_BACKING_ENABLED);

    manager.removeChangeListener (&listener);
}

TEST (ThemeManager, NonNumericSeedValuesAreReplacedByDefaults)
{
    auto& manager = freshManager (ThemeSeeds::firstRun());
    auto seeds = ThemeSeeds::firstRun();
    seeds.pastelAmount = std::nanf ("");
    seeds.sunlightBasePastel = std::numeric_limits<float>::infinity();
    seeds.sunlightStackedPastel = std::nanf ("");
    seeds.sunlightPanelBacking = true;
    // Nothing non-finite may be stored. The two NaN values end as 0 and the infinity as 1.0, while
    // the valid flag in the same set is still taken over.
    manager.setSeeds (seeds);

    EXPECT_EQ (manager.seeds.pastelAmount, 0.0f);
    EXPECT_EQ (manager.seeds.sunlightBasePastel, 1.0f);
    EXPECT_EQ (manager.seeds.sunlightStackedPastel, 0.0f);
    EXPECT_EQ (TemplateConstantsV2::RoundedPanel::MOBILE_BACKING_FILL.getAlpha(), 0xad);
    // Setting the same bad values again is no change.
    CountingListener listener;
    manager.addChangeListener (&listener);
    // The raw infinity differs from the stored 1.0, so this counts as no change only if the values
    // are replaced before they are compared.
    manager.setSeeds (seeds);
    mendora::test::pumpMessages (30);
    EXPECT_EQ (listener.calls, 0);
    manager.removeChangeListener (&listener);
}

TEST (ThemeManager, ParseCssHexAcceptsTheDocumentedForms)
{
    struct Case { const char* text; bool ok; juce::uint32 argb; };
    // Eight digits carry the alpha last, as in CSS, while juce::Colour holds it first: C315FF80
    // becomes 0x80c315ff. Spaces are ignored even between digits, and "#" and "0x" are
    // alternatives that may not be combined. The three-digit short form is refused.
    const Case cases[] = {
        { "  #c315ff\n", true, 0xffc315ffu },
        { "# c3 15 ff", true, 0xffc315ffu },
        { "0XC315FF80", true, 0x80c315ffu },
        { "c315ff", true, 0xffc315ffu },
        { "#C315FF", true, 0xffc315ffu },
        { "#abc", false, 0 },
        { "#c315f", false, 0 },
        { "#GG15FF", false, 0 },
        { "#0xC315FF", false, 0 },
        { "", false, 0 },
        { "purple", false, 0 },
        { "#c315ff80ff", false, 0 },
    };
    for (const auto& c : cases)
    {
        // A recognisable start value shows that a failed parse leaves the output colour untouched.
        juce::Colour out (0x12345678u);
        EXPECT_EQ (Detail::parseCssHex (c.text, out), c.ok) << c.text;
        EXPECT_EQ (out.getARGB(), c.ok ? c.argb : 0x12345678u) << c.text;
    }
}

TEST (ThemeManager, SeedsRoundTripThroughAStateTree)
{
    auto& manager = freshManager (ThemeSeeds::firstRun());
    auto seeds = ThemeSeeds::firstRun();
    // The half-transparent alpha is there to be lost: seeds are saved as six digits, so the colour
    // comes back opaque.
    seeds.accentPrimary = juce::Colour (0x80c315ffu);
    seeds.pastelAmount = 0.25f;
    seeds.sunlightStackedPastel = -0.5f;
    seeds.sunlightPanelBacking = true;
    manager.setSeeds (seeds);

    juce::ValueTree tree ("Parameters");
    manager.saveToValueTree (tree);
    EXPECT_EQ (tree.getProperty ("theme_seed_accent_primary").toString(), "#C315FF");
    EXPECT_EQ (tree.getProperty ("theme_seed_background_base").toString(), "#060010");
    EXPECT_TRUE (tree.getProperty ("theme_seed_pastel_amount").isDouble());
    EXPECT_TRUE ((bool) tree.getProperty ("theme_seed_sunlight_panel_backing"));

    EXPECT_EQ (ThemeManager::readColour (tree, "theme_seed_accent_primary", juce::Colours::red).getARGB(), 0xffc315ffu);
    // A missing property returns the default made opaque, whereas the unreadable text below
    // returns the default with its alpha 0x40 intact.
    EXPECT_EQ (ThemeManager::readColour (tree, "missing", juce::Colour (0x40112233u)).getARGB(), 0xff112233u);
    // The bad text stays in the tree on purpose: after the XML round trip the panel tint must come
    // from the defaults passed in, while its neighbours are still restored.
    tree.setProperty ("theme_seed_panel_tint", "purple", nullptr);
    EXPECT_EQ (ThemeManager::readColour (tree, "theme_seed_panel_tint", juce::Colour (0x40112233u)).getARGB(), 0x40112233u);

    // Through XML, as a saved state carries it: numbers and flags come back as text.
    const auto restored = juce::ValueTree::fromXml (*tree.createXml());
    const auto read = ThemeManager::readSeedsFromValueTree (restored, ThemeSeeds::defaults());
    EXPECT_EQ (read.accentPrimary.getARGB(), 0xffc315ffu);
    EXPECT_EQ (read.panelTint, ThemeSeeds::defaults().panelTint);
    EXPECT_FLOAT_EQ (read.pastelAmount, 0.25f);
    EXPECT_FLOAT_EQ (read.sunlightStackedPastel, -0.5f);
    EXPECT_TRUE (read.sunlightPanelBacking);
}

TEST (ThemeManager, BadStoredSeedValuesAreClampedOrReplaced)
{
    auto defaults = ThemeSeeds::defaults();
    // Moved away from the built-in default so that a result of 0.3 can only have come from the
    // argument.
    defaults.sunlightBasePastel = 0.3f;

    juce::ValueTree tree ("Parameters");
    tree.setProperty ("theme_seed_background_base", "#zzzzzz", nullptr);
    // Finite numbers out of range are limited: 7.5 becomes 1 and -9 becomes -1. The text "nan" has
    // no nearest limit, so the default 0.3 is used.
    tree.setProperty ("theme_seed_pastel_amount", 7.5, nullptr);
    tree.setProperty ("theme_seed_sunlight_base_pastel", "nan", nullptr);
    tree.setProperty ("theme_seed_sunlight_stacked_pastel", -9.0, nullptr);
    tree.setProperty ("theme_seed_sunlight_panel_backing", "maybe", nullptr);
    auto read = ThemeManager::readSeedsFromValueTree (tree, defaults);
    EXPECT_EQ (read.backgroundBase, defaults.backgroundBase);
    EXPECT_EQ (read.pastelAmount, 1.0f);
    EXPECT_EQ (read.sunlightBasePastel, 0.3f);
    EXPECT_EQ (read.sunlightStackedPastel, -1.0f);
    EXPECT_FALSE (read.sunlightPanelBacking);

    tree.setProperty ("theme_seed_pastel_amount", std::numeric_limits<double>::quiet_NaN(), nullptr);
    // Infinity is replaced by the default and not limited to 1.
    tree.setProperty ("theme_seed_sunlight_base_pastel", std::numeric_limits<double>::infinity(), nullptr);
    // 1e400 is beyond the largest double, about 1.8e308. It has to end as 0, not as the upper
    // limit 1.
    tree.setProperty ("theme_seed_sunlight_stacked_pastel", "1e400", nullptr);
    read = ThemeManager::readSeedsFromValueTree (tree, defaults);
    EXPECT_EQ (read.pastelAmount, 0.0f);
    EXPECT_EQ (read.sunlightBasePastel, 0.3f);
    EXPECT_EQ (read.sunlightStackedPastel, 0.0f);

    // Nothing stored at all: the defaults.
    read = ThemeManager::readSeedsFromValueTree (juce::ValueTree ("Parameters"), defaults);
    EXPECT_EQ (read.accentSecondary, defaults.accentSecondary);
    EXPECT_EQ (read.sunlightBasePastel, 0.3f);
}

// A component that writes its name to a shared log when refreshed, which makes the visiting order
// visible.
struct Probe : juce::Component, ThemeRefreshable
{
    Probe (std::vector<juce::String>& l, juce::String n) : log (l) { setName (n); }
    void refreshThemeColours() override { log.push_back (getName()); }
    // Held by reference, so the log must be declared before the probes and outlive them.
    std::vector<juce::String>& log;
};

TEST (ThemeManager, EditorRootsArePrunedInOrderAndTreesRefreshDepthFirst)
{
    auto& manager = ThemeManager::getInstance();
    // The manager may still hold roots from elsewhere, and the size check below needs an empty
    // start.
    manager.editorRoots.clear();
    auto a = std::make_unique<juce::Component> ("a");
    auto b = std::make_unique<juce::Component> ("b");
    auto c = std::make_unique<juce::Component> ("c");
    auto d = std::make_unique<juce::Component> ("d");
    for (auto* comp : { a.get(), b.get(), c.get(), d.get() })
        manager.editorRoots.emplace_back (comp);
    // Deleting a component does not remove its entry; the entry stays until pruning drops it.
    // Taking out the first and the third shows that the survivors b and d keep their order.
    a.reset();
    c.reset();
    manager.pruneEditorRoots();
    // An assertion and not an expectation, because the next lines index into the list.
    ASSERT_EQ (manager.editorRoots.size(), 2u);
    EXPECT_EQ (manager.editorRoots[0].getComponent(), b.get());
    EXPECT_EQ (manager.editorRoots[1].getComponent(), d.get());
    manager.editorRoots.clear();

    std::vector<juce::String> log;
    juce::Component root; // not refreshable itself
    Probe first (log, "first"), second (log, "second"), nested (log, "nested");
    juce::Component plain;
    root.addAndMakeVisible (first);
    root.addAndMakeVisible (plain);
    // The probe sits below a component that is not refreshable, so the walk must pass through such
    // components and not stop at them.
    plain.addAndMakeVisible (nested);
    root.addAndMakeVisible (second);
    // Children are visited in the order they were added, each with its whole subtree before the
    // next sibling, so "nested" comes before "second".
    refreshThemeTree (root);
    EXPECT_EQ (log, (std::vector<juce::String> { "first", "nested", "second" }));
}
} // namespace theme_manager_test
