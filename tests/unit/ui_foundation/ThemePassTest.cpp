/*
 * Turns rule text from fixture files into colours with a small interpreter, then holds the result
 * against the colours the running theme code leaves behind. Data flows from the fixture readers
 * into PassReplay, whose run() fills a map of names to colours, and the first test walks the
 * shared colour registry to compare it entry by entry. The next two tests pin literal values
 * instead, and the last one calls LightModeColours directly. ThemeManager is a singleton and the
 * colours it writes are global, so the tests that read them first set the seeds they need and
 * cannot rely on what an earlier test left.
 */
#include "PaletteRegistry.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/LightModeColours.h"
#include "ui/foundation/ThemeEngine.h"
#include "ui/foundation/ThemeManager.h"
#include "ui_foundation/ColourHex.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace theme_pass_test
{
/*  Replays the palette pass and the light-mode table from the rule fixtures extracted from
    the written tables, rule by rule and in order, and compares every shared colour and the
    manager's palette with what the pass wrote. A rule that reads a colour the replay has not
    written yet fails the test, so ordering faults show up as well as wrong rules. */

using namespace mendora::test;
using namespace Theme;

// Use it in one order: construct with the seeds, call run() once, then read written, paletteValues
// and flag. The dark pass fills the map first and the light pass writes over it, so a name the
// light table lacks keeps its dark value.
class PassReplay
{
public:
    // The seeds passed in must be the ones the manager holds, because palette and light are both
    // built from them before any rule is read.
    explicit PassReplay (const ThemeSeeds& s) : seeds (s), palette (ThemeEngine::buildPalette (s)), light (s)
    {
        // The values are hexadecimal text, and eight digits just fill the 32 bits of a colour.
        // std::stoul throws on text with no leading hex number, so a malformed fixture ends the
        // test instead of giving a wrong colour.
        for (const auto& [name, value] : readPaletteFixture ("shared_defaults.txt"))
            defaults[name] = juce::Colour ((juce::uint32) std::stoul (value, nullptr, 16));
        for (const auto& [name, value] : readPaletteFixture ("fixed_colours.txt"))
            fixed[name] = juce::Colour ((juce::uint32) std::stoul (value, nullptr, 16));
        for (const auto& [name, value] : readPaletteFixture ("theme_defaults.txt"))
            themeDefaults[name] = juce::Colour ((juce::uint32) std::stoul (value, nullptr, 16));
        // Both rule lists stay as vectors of pairs, not maps, because their order is the order in
        // which colours are written and later rules read earlier results.
        mapping = readPaletteFixture ("palette_mapping.txt");
        lightTable = readPaletteFixture ("light_table.txt");
    }

    void run()
    {
        // The pastel-adjusted seeds feed only the derived colours; palette roles, sunlight rules
        // and the light pass work from the unadjusted seeds.
        const auto adjusted = Detail::applyPastelAmount (seeds);
        for (const auto& [name, rule] : mapping)
        {
            const auto group = groupOf (name);
            // A prefix test, so nested groups count too: Onboarding::QuorvaleFlow::PANEL_BG has
            // the group Onboarding::QuorvaleFlow. These entries are left to runRamp, which writes
            // them at another point in the order.
            if (group.rfind ("Onboarding", 0) == 0)
                continue;
            // The Onboarding colours are written just before the first Mobile rule, wherever they
            // stand in the mapping, so rules from here on can read them. rampDone keeps later
            // Mobile rules from doing it again.
            if (group == "Mobile" && ! rampDone)
                runRamp (false);
            // This entry is a bool and not a colour. Putting it in the map would upset the count
            // of written colours, so it goes to flag and is compared on its own.
            if (name == "RoundedPanel::MOBILE_BACKING_ENABLED")
            {
                flag = seeds.sunlightPanelBacking;
                continue;
            }
            // Stored at once, because the next rule may refer to this name.
            written[name] = darkRule (name, rule, adjusted);
        }

        // The choice rests on the background seed alone. The dark pass has run in full by now,
        // which gives light rules a value for names that only the dark mapping writes.
        if (Detail::isLightBackground (seeds.backgroundBase))
            runLight();
    }

    // Keyed by the full name, such as Browser::ROW_ODD, which is also how the registry names its
    // entries.
    std::map<std::string, juce::Colour> written;
    // Filled only by the light pass, and keyed by the bare role name, such as darkBg. It stays
    // empty for a dark background.
    std::map<std::string, juce::Colour> paletteValues;
    bool flag = false;
    ThemeSeeds seeds;
    ThemePalette palette;

private:
    // Cuts at the last separator, so A::B::C gives A::B. A name without a separator comes back
    // whole.
    static std::string groupOf (const std::string& name) { return name.substr (0, name.rfind ("::")); }

    // Resolves a name used inside a rule. A bare name belongs to the group of the rule that uses
    // it, so ROW_ODD read from a Browser rule becomes Browser::ROW_ODD. Written colours win over
    // fixed ones. During the light pass a name that the light table has not reached yet still
    // gives its dark colour.
    juce::Colour ref (std::string name, const std::string& group)
    {
        if (name.find ("::") == std::string::npos)
            name = group + "::" + name;
        if (auto it = written.find (name); it != written.end())
            return it->second;
        if (auto it = fixed.find (name); it != fixed.end())
            return it->second;
        // This records a failure without stopping, and the replay goes on with transparent black,
        // so one run can report several bad references.
        ADD_FAILURE() << "rule reads " << name << " before the pass wrote it";
        return {};
    }

    // Names are quoted in backticks in the rules but not in the fixture keys, so they have to go
    // before a lookup.
    static std::string stripTicks (std::string s)
    {
        s.erase (std::remove (s.begin(), s.end(), '`'), s.end());
        return s;
    }

    // The table holds pointers to members and not colours, so it can be static and shared while
    // each replay reads its own palette through it.
    juce::Colour paletteRole (const std::string& role)
    {
        static const std::map<std::string, juce::Colour ThemePalette::*> roles {
            { "darkBg", &ThemePalette::darkBg }, { "darkBgRaised", &ThemePalette::darkBgRaised },
            { "darkPurpleBlack", &ThemePalette::darkPurpleBlack }, { "backgroundColor1", &ThemePalette::backgroundColor1 },
            { "darkNavy", &ThemePalette::darkNavy }, { "borderAccent1", &ThemePalette::borderAccent1 },
            { "borderGray", &ThemePalette::borderGray }, { "accentPink", &ThemePalette::accentPink },
            { "accentPinkBright", &ThemePalette::accentPinkBright }, { "accentPurple", &ThemePalette::accentPurple },
            { "hoverPurple", &ThemePalette::hoverPurple }, { "purpleMagenta", &ThemePalette::purpleMagenta },
            { "success", &ThemePalette::success }, { "leftChannel", &ThemePalette::leftChannel },
            { "rightChannel", &ThemePalette::rightChannel }, { "waveformPurple", &ThemePalette::waveformPurple },
            { "waveformPink", &ThemePalette::waveformPink },
        };
        auto it = roles.find (role);
        if (it == roles.end())
        {
            ADD_FAILURE() << "unknown role " << role;
            return {};
        }
        return palette.*(it->second);
    }

    // Handles the rule forms that the dark and light lists share. handled starts as true and is
    // cleared only when no form fits, which leaves the caller to report the unknown rule with its
    // own wording. regex_match must cover the whole text, so a longer rule cannot pass for a
    // shorter form at its start.
    juce::Colour common (const std::string& name, std::string rule, const std::string& group, bool& handled)
    {
        handled = true;
        std::smatch m;
        // Only lower-case digits match. 0xffc315ff is captured as ffc315ff and then read in base
        // 16.
        if (std::regex_match (rule, m, std::regex ("0x([0-9a-f]{8})")))
            return juce::Colour ((juce::uint32) std::stoul (m[1].str(), nullptr, 16));
        if (rule == "black") return juce::Colours::black;
        if (rule == "white") return juce::Colours::white;
        if (rule == "transparent") return juce::Colour (0u);
        if (std::regex_match (rule, m, std::regex ("`([^`]+)`")))
            return ref (m[1].str(), group);
        // The first name is the colour underneath and the second is laid over it; swapping them
        // changes the result unless the two blend alike.
        if (std::regex_match (rule, m, std::regex ("`([^`]+)` overlaid with `([^`]+)`")))
            return ref (m[1].str(), group).overlaidWith (ref (m[2].str(), group));
        if (std::regex_match (rule, m, std::regex ("legible\\(`([^`]+)`\\)")))
            return Detail::legibleTextColour (ref (m[1].str(), group));
        // The alpha is two hex digits with or without 0x, so 80 means 128. It is an argument of
        // applySunlight here and does not replace the alpha of a finished colour.
        if (std::regex_match (rule, m, std::regex ("sunlight\\(`([^`]+)`, `([^`]+)`\\) alpha (?:0x)?([0-9a-f]{2})")))
        {
            // Any second name other than sunlightBasePastel selects the stacked value.
            const auto v = m[2].str() == "sunlightBasePastel" ? seeds.sunlightBasePastel : seeds.sunlightStackedPastel;
            return Detail::applySunlight (ref (m[1].str(), group), v, (juce::uint8) std::stoul (m[3].str(), nullptr, 16));
        }
        juce::ignoreUnused (name);
        handled = false;
        return {};
    }

    // Works in three steps: take a trailing alpha off the text, evaluate what is left, then set
    // that alpha on the result. For "`ACCENT_PINK` alpha 80" the base rule is the plain reference
    // and the final alpha is 128.
    juce::Colour darkRule (const std::string& name, std::string rule, const ThemeSeeds& adjusted)
    {
        const auto group = groupOf (name);
        std::smatch m;
        int alpha = -1;
        // Sunlight rules keep their alpha, since the pattern in common() needs it; stripped here,
        // they would match nothing and be reported as unknown.
        if (rule.rfind ("sunlight", 0) != 0 && std::regex_match (rule, m, std::regex ("(.*) alpha ([0-9a-f]{2})")))
        {
            // Read the alpha before rule is reassigned: the match results point into that string
            // and are no longer valid once it changes.
            alpha = (int) std::stoul (m[2].str(), nullptr, 16);
            rule = m[1].str();
        }

        juce::Colour c;
        bool handled = false;
        // The letter picks the source index 0 to 3 that deriveColour receives together with the
        // template colour.
        if (rule == "B" || rule == "T" || rule == "P" || rule == "S")
        {
            const int source = rule == "B" ? 0 : rule == "T" ? 1 : rule == "P" ? 2 : 3;
            const auto td = themeDefaults.find (name);
            // A theme default is preferred as the template, with the shared default as the
            // fallback. The check below demands that the two agree, and at() throws when the name
            // has no shared default at all.
            const auto templ = (td != themeDefaults.end()) ? td->second : defaults.at (name);
            EXPECT_EQ (mendora::test::argbHex (templ), mendora::test::argbHex (defaults.at (name))) << name << ": template differs from the default";
            c = Detail::deriveColour (adjusted, { source, templ });
        }
        else if (rule.rfind ("role ", 0) == 0)
            c = paletteRole (stripTicks (rule.substr (5)));
        else if (rule == "default")
            c = themeDefaults.at (name);
        else if (rule.rfind ("fixed ", 0) == 0)
            c = fixed.at (stripTicks (rule.substr (6)));
        else if (std::regex_match (rule, m, std::regex ("`([^`]+)` when the flag is true, else 0x([0-9a-f]{8})")))
            c = rampFlag ? ref (m[1].str(), group) : juce::Colour ((juce::uint32) std::stoul (m[2].str(), nullptr, 16));
        else
        {
            c = common (name, rule, group, handled);
            if (! handled)
                ADD_FAILURE() << name << ": unknown rule " << rule;
        }
        // Minus one means that no alpha was given, so the test must include zero: a rule ending in
        // alpha 00 makes the colour fully transparent. withAlpha replaces the old alpha and does
        // not multiply it.
        return alpha >= 0 ? c.withAlpha ((juce::uint8) alpha) : c;
    }

    // Writes the whole Onboarding group from the mapping. References resolve to what the map holds
    // at the time of the call, so the second run picks up light colours where the first saw dark
    // ones.
    void runRamp (bool lightFlag)
    {
        rampFlag = lightFlag;
        rampDone = true;
        const auto adjusted = Detail::applyPastelAmount (seeds);
        for (const auto& [name, rule] : mapping)
            if (groupOf (name).rfind ("Onboarding", 0) == 0)
                written[name] = darkRule (name, rule, adjusted);
    }

    // std::stof accepts the leading plus or minus that the patterns let through, and throws on
    // text that is not a number.
    float number (const std::string& s) { return std::stof (s); }

    juce::Colour lightRule (const std::string& name, std::string rule)
    {
        const auto group = groupOf (name);
        std::smatch m;
        int alpha = -1;
        // The lazy group leaves the optional comma out of the base rule: "tone(0.5), alpha 0x80"
        // gives "tone(0.5)" and 128. A greedy group would keep the comma and no later pattern
        // would match. Unlike the dark list, this one needs the 0x.
        if (rule.rfind ("sunlight", 0) != 0 && std::regex_match (rule, m, std::regex ("(.*?),? (?:at )?alpha 0x([0-9a-f]{2})")))
        {
            alpha = (int) std::stoul (m[2].str(), nullptr, 16);
            rule = m[1].str();
        }
        // The patterns admit only primary or secondary, so the second branch can mean nothing
        // else.
        const auto seedNamed = [this] (const std::string& s) { return s == "primary" ? seeds.accentPrimary : seeds.accentSecondary; };

        juce::Colour c;
        bool handled = false;
        if (rule == "bg, opaque")
            c = seeds.backgroundBase.withAlpha ((juce::uint8) 0xff);
        else if (std::regex_match (rule, m, std::regex ("surface\\(([-+.0-9]+), ([-+.0-9]+), ([-+.0-9]+)\\)")))
            c = light.surface (number (m[1]), number (m[2]), number (m[3]));
        else if (std::regex_match (rule, m, std::regex ("shade\\(([-+.0-9]+), ([-+.0-9]+)\\)")))
            c = light.shade (number (m[1]), number (m[2]));
        else if (std::regex_match (rule, m, std::regex ("tone\\(([-+.0-9]+)\\)")))
            c = light.tone (number (m[1]));
        else if (std::regex_match (rule, m, std::regex ("accent\\((primary|secondary), ([-+.0-9]+)\\)")))
            c = light.accent (seedNamed (m[1]), number (m[2]));
        else if (std::regex_match (rule, m, std::regex ("atmosphere\\((primary|secondary), ([-+.0-9]+), ([-+.0-9]+)\\)")))
            c = light.atmosphere (seedNamed (m[1]), number (m[2]), number (m[3]));
        else
        {
            c = common (name, rule, group, handled);
            if (! handled)
                ADD_FAILURE() << name << ": unknown light rule " << rule;
        }
        return alpha >= 0 ? c.withAlpha ((juce::uint8) alpha) : c;
    }

    // Goes through the light table in order over the finished dark map. Rows of the palette group
    // describe the manager's palette, so they are kept apart and are not counted as shared
    // colours.
    void runLight()
    {
        bool rampAgain = false;
        for (const auto& [name, rule] : lightTable)
        {
            const auto group = groupOf (name);
            if (group == "palette")
            {
                // The prefix "palette::" is nine characters long, so palette::darkBg becomes
                // darkBg. Evaluating it as a CorePalette name lets bare references in its rule
                // resolve to that group.
                paletteValues[name.substr (9)] = lightRule ("CorePalette::" + name.substr (9), rule);
                continue;
            }
            // The Onboarding colours are redone once, before the first Browser row, from the light
            // colours written so far. A separate local flag is needed because rampDone may already
            // be set by the dark pass.
            if (group == "Browser" && ! rampAgain)
            {
                runRamp (true);
                rampAgain = true;
            }
            written[name] = lightRule (name, rule);
        }
    }

    LightModeColours light;
    std::map<std::string, juce::Colour> defaults, fixed, themeDefaults;
    std::vector<std::pair<std::string, std::string>> mapping, lightTable;
    bool rampFlag = false, rampDone = false;
};

// The position in the returned list is the number shown in a failure trace, from 0 for the default
// seeds to 5 for the white background. The first four are meant for the dark side, and the last
// two have backgrounds bright enough for the light pass.
std::vector<ThemeSeeds> seedCases()
{
    auto dark = ThemeSeeds::firstRun();
    dark.pastelAmount = 0.6f;
    dark.sunlightBasePastel = 0.7f;
    dark.sunlightStackedPastel = -0.4f;
    dark.sunlightPanelBacking = true;

    ThemeSeeds teal;
    teal.backgroundBase = juce::Colour (0xff0b1d24u);
    teal.panelTint = juce::Colour (0xff1b4d5cu);
    teal.accentPrimary = juce::Colour (0xff21d4b0u);
    teal.accentSecondary = juce::Colour (0xffe08a1eu);

    ThemeSeeds lightSeeds;
    lightSeeds.backgroundBase = juce::Colour (0xffe9edf2u);
    lightSeeds.panelTint = juce::Colour (0xffb7c9ffu);
    lightSeeds.accentPrimary = juce::Colour (0xffd0307fu);
    lightSeeds.accentSecondary = juce::Colour (0xff3f5fd6u);
    lightSeeds.pastelAmount = 0.8f;
    lightSeeds.sunlightBasePastel = -0.6f;
    // A value beyond 1 belongs in the set: the replay takes its seeds back from the manager, so
    // both sides work from whatever was stored.
    lightSeeds.sunlightStackedPastel = 1.4f;

    auto white = lightSeeds;
    white.backgroundBase = juce::Colours::white;
    white.accentPrimary = juce::Colour (0xff808080u); // grey: falls back to one fixed accent

    return { ThemeSeeds::defaults(), ThemeSeeds::firstRun(), dark, teal, lightSeeds, white };
}

// For each seed set the manager runs its real pass, the replay runs the rules, and the two are
// compared through the registry.
TEST (ThemePass, EverySharedColourFollowsItsRuleForDarkAndLightSeeds)
{
    auto& manager = ThemeManager::getInstance();
    int caseIndex = 0;
    for (const auto& seeds : seedCases())
    {
        SCOPED_TRACE ("seed case " + std::to_string (caseIndex++));
        manager.setSeeds (ThemeSeeds::firstRun().withFiniteValues()); // make sure the next call is a change
        auto other = ThemeSeeds::firstRun();
        other.pastelAmount = 0.5f;
        manager.setSeeds (other);
        manager.setSeeds (seeds);

        // Built from the manager's stored seeds and not from the loop variable, so any adjustment
        // made on storing applies to both sides.
        PassReplay replay (manager.seeds);
        replay.run();

        // The map holds each name once, so this counts distinct colours. Together with the count
        // of compared entries below it shows that the replayed names are found in the registry;
        // registry entries without a rule are skipped.
        EXPECT_EQ (replay.written.size(), 424u);
        int compared = 0;
        for (const auto& entry : sharedColourRegistry())
        {
            auto it = replay.written.find (entry.name);
            if (it == replay.written.end())
                continue;
            ++compared;
            EXPECT_EQ (mendora::test::argbHex (*entry.colour), mendora::test::argbHex (it->second)) << entry.name;
        }
        EXPECT_EQ (compared, 424);
        EXPECT_EQ (TemplateConstantsV2::RoundedPanel::MOBILE_BACKING_ENABLED, replay.flag);

        const std::map<std::string, juce::Colour ThemePalette::*> lightRoles {
            { "darkBg", &ThemePalette::darkBg }, { "textPrimary", &ThemePalette::textPrimary },
            { "borderGray", &ThemePalette::borderGray }, { "accentPink", &ThemePalette::accentPink },
            { "waveformPink", &ThemePalette::waveformPink }, { "backgroundColor1", &ThemePalette::backgroundColor1 },
        };
        // Light mode changes the manager's palette as well, so it is checked against the replayed
        // roles. For a dark background it is checked against a freshly built palette.
        if (Detail::isLightBackground (seeds.backgroundBase))
        {
            EXPECT_EQ (replay.paletteValues.size(), 19u);
            for (const auto& [role, member] : lightRoles)
                EXPECT_EQ (mendora::test::argbHex (manager.palette.*member), mendora::test::argbHex (replay.paletteValues.at (role))) << role;
            // This role keeps the value the palette builder gives it, even in light mode.
            EXPECT_EQ (manager.palette.success, ThemeEngine::buildPalette (manager.seeds).success);
        }
        else
        {
            EXPECT_EQ (mendora::test::argbHex (manager.palette.accentPink), mendora::test::argbHex (ThemeEngine::buildPalette (manager.seeds).accentPink));
        }
    }
}

// Passing through the first-run seeds makes the default seeds arrive as a change. The literals
// hold alpha in the top byte: 0x857f39d0 is a colour at alpha 133 of 255.
TEST (ThemePass, DefaultSeedsStillMoveSomeColoursFromTheirStartUpValues)
{
    auto& manager = ThemeManager::getInstance();
    manager.setSeeds (ThemeSeeds::firstRun());
    manager.setSeeds (ThemeSeeds::defaults());

    namespace TC = TemplateConstantsV2;
    EXPECT_EQ (TC::Browser::ROW_EVEN.getARGB(), 0x00000000u);
    EXPECT_EQ (TC::Atmospheric::BASE.getARGB(), 0xff060010u);
    EXPECT_EQ (TC::RoundedPanel::NESTED_CARD_FILL_1.getARGB(), 0xff210f37u);
    EXPECT_EQ (TC::StylizedTable::BORDER_START.getARGB(), 0x857f39d0u);
    EXPECT_EQ (TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1.getARGB(), 0xad4e198eu);
    EXPECT_EQ (TC::Onboarding::QuorvaleFlow::PANEL_BG.getARGB(), 0xff000000u);
    EXPECT_EQ (TC::AdaptTimeline::EVENT_LABEL_TEXT.getARGB(), 0xffffffffu);
    // Every derived colour equals its start-up value under the default seeds.
    EXPECT_EQ (TC::CorePalette::ACCENT_PINK.getARGB(), 0xffc315ffu);
    EXPECT_EQ (TC::GraphPalette::DEEP_PURPLE.getARGB(), 0xff5b15b6u);
}

// The steps build on one another: the same seeds object is altered and applied again, so moving a
// block changes what later checks see.
TEST (ThemePass, LightThresholdSunlightAndNeverRewrittenColours)
{
    namespace TC = TemplateConstantsV2;
    auto& manager = ThemeManager::getInstance();

    auto seeds = ThemeSeeds::defaults();
    // Every channel is 127, one below the point where the theme turns light, so the text stays
    // white.
    seeds.backgroundBase = juce::Colour (0xff7f7f7fu);
    manager.setSeeds (seeds);
    EXPECT_EQ (TC::Text::PRIMARY.getARGB(), 0xffffffffu);

    // The mean of the channels is only about 43, yet the theme turns light, which shows that the
    // largest channel decides and not an average.
    seeds.backgroundBase = juce::Colour (0xff800000u); // largest channel 128
    manager.setSeeds (seeds);
    EXPECT_EQ (TC::Text::PRIMARY.getARGB(), 0xff111827u);
    EXPECT_EQ (manager.palette.textPrimary.getARGB(), 0xff111827u);
    EXPECT_EQ (TC::Onboarding::QuorvaleFlow::PANEL_BG, TC::CorePalette::DARK_PURPLE_BLACK);

    // White background: positive surface offsets saturate at 1, negative ones darken.
    seeds.backgroundBase = juce::Colours::white;
    // The channels are 122, 122 and 128, so the saturation is 6 / 128, about 0.05. The accent
    // counts as grey and the fixed one is used.
    seeds.accentPrimary = juce::Colour (0xff7a7a80u); // saturation below 0.08
    manager.setSeeds (seeds);
    EXPECT_EQ (TC::Browser::ROW_ODD.getARGB(), 0xffd4d4d4u);
    EXPECT_EQ (TC::CorePalette::ACCENT_PINK.getARGB(), 0xff4b5563u);
    EXPECT_EQ (TC::AdaptTimeline::TRACE_CONTENT.getARGB(), 0xff4b5563u);
    EXPECT_EQ (TC::AdaptTimeline::EVENT_LABEL_TEXT.getARGB(), 0xff111827u);
    EXPECT_EQ (TC::AdaptTimeline::CONTROL_EDITOR_TEXT.getARGB(), 0xff111827u);
    // An exact comparison works because a full channel of 255 divided by 255 is exactly 1.
    EXPECT_EQ (TC::DialogOverlay::BACKGROUND.getBrightness(), 1.0f);

    // The same light seeds twice give the same colours.
    std::vector<juce::uint32> first;
    for (const auto& e : sharedColourRegistry())
        first.push_back (e.colour->getARGB());
    // This has to be a copy, since the next call replaces the manager's seeds. The detour through
    // dark seeds shows that the light result does not depend on the colours that were there
    // before.
    const auto lightSeeds = manager.seeds;
    manager.setSeeds (ThemeSeeds::firstRun());
    manager.setSeeds (lightSeeds);
    size_t i = 0;
    for (const auto& e : sharedColourRegistry())
        EXPECT_EQ (e.colour->getARGB(), first[i++]) << e.name;

    // Back to dark: every light value is replaced.
    manager.setSeeds (ThemeSeeds::firstRun());
    EXPECT_EQ (TC::Text::PRIMARY.getARGB(), 0xffffffffu);
    EXPECT_EQ (TC::Onboarding::QuorvaleFlow::PANEL_BG.getARGB(), 0xff000000u);

    // Never rewritten, whatever the theme.
    EXPECT_EQ (TC::Meter::LOUDNESS_LABEL.getARGB(), 0xff808080u);
    EXPECT_EQ (TC::Meter::SLIDER_THUMB.getARGB(), 0xffffff00u);
    EXPECT_EQ (TC::Meter::SLIDER_TRACK.getARGB(), 0xff555555u);
    EXPECT_EQ (TC::Meter::TEXT_POSITIVE.getARGB(), 0xe6d9204cu);
    EXPECT_EQ (TC::Meter::TEXT_HIDDEN.getARGB(), 0x00000000u);

    // Fixed colours do not follow the theme.
    EXPECT_EQ (TC::Browser::POPUP_BG.getARGB(), 0xff0c0213u);
    // This equals the accent pink of the default seeds, but it must hold its value after all the
    // seed changes above.
    EXPECT_EQ (TC::DialogOverlay::COMBO_ARROW.getARGB(), 0xffc315ffu);
    EXPECT_EQ (TC::WindowContainer::CONTROL_LABEL.getARGB(), 0xffffffffu);
}

// Works on a LightModeColours of its own, so the manager and the shared colours are not touched.
TEST (ThemePass, GreyAndStrongAccentsInLightMode)
{
    ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour (0xfff0f0f0u);
    seeds.panelTint = juce::Colours::black;
    const LightModeColours light (seeds);

    // Black has no saturation, so it takes the grey path. The requested brightness of 0.78 is not
    // applied there: the largest channel of the result is 99, about 0.39.
    EXPECT_EQ (light.accent (juce::Colours::black, 0.78f).getARGB(), 0xff4b5563u);
    EXPECT_EQ (light.accent (juce::Colour (0xff808080u), 0.78f).getARGB(), 0xff4b5563u);
    // Pure red has saturation 1 and is held down to 0.92.
    EXPECT_NEAR (light.accent (juce::Colour (0xffff0000u), 0.78f).getSaturation(), 0.92f, 0.01f);
    // The saturation is 25 / 255, about 0.1: just enough to count as a colour, and then raised to
    // 0.46.
    EXPECT_NEAR (light.accent (juce::Colour (0xffffe6e6u), 0.78f).getSaturation(), 0.46f, 0.01f);
    // The tolerance is half a step of an 8-bit channel: 0.78 of 255 is 198.9, stored as 199.
    EXPECT_NEAR (light.accent (juce::Colour (0xffff0000u), 0.78f).getBrightness(), 0.78f, 0.5f / 255.0f);
    // A black panel tint gives a grey wash.
    const auto s = light.surface (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (s.getRed(), s.getGreen());
    EXPECT_EQ (s.getGreen(), s.getBlue());
}
} // namespace theme_pass_test
