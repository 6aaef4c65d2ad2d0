/*
 * These tests pin the layout text from both sides: the exact lines serialize writes, and the state
 * parse makes of complete, odd, damaged and random text. A round trip joins the two and names what
 * the text does not keep. Reading is lenient: parse refuses a text only when it finds no root
 * element, and then leaves its target as it was; otherwise bad values fall back to defaults or
 * limits, and unusable elements are skipped. The random tests use fixed seeds, so a failing round
 * can be run again with the same standard library.
 */
#include <gtest/gtest.h>

#include "ui/analysers/graph_panel/GraphLayoutText.h"

#include <juce_core/juce_core.h>

#include <random>

namespace graph_layout_text_test
{
using namespace GraphLayout;
using K = GraphKind;

GraphEntry entry (GraphKind kind, RegionId region, bool userPlaced, bool locked, int lockedPx, float weight)
{
    GraphEntry e;
    e.kind = kind;
    e.region = region;
    e.userPlaced = userPlaced;
    e.locked = locked;
    e.lockedPx = lockedPx;
    e.weight = weight;
    return e;
}

// For texts that must be accepted: a refusal is reported here together with the text, and the
// caller's own checks still run on the returned state.
GraphLayoutState parsed (const std::string& text)
{
    GraphLayoutState s;
    s.pinned = true; // so a failed parse shows
    EXPECT_TRUE (parse (text, s)) << text;
    return s;
}

// Wraps child elements in a complete root, so that a case has to spell out only the part it is
// about.
std::string layoutDocument (const std::string& children, const std::string& root = "<GraphLayout version=\"1\" mode=\"full\">")
{
    return root + "\n" + children + "\n</GraphLayout>\n";
}

TEST (GraphLayoutText, WritesTheDocumentedLinesByteForByte)
{
    GraphLayoutState s;
    s.graphs.push_back (entry (K::spectrum, RegionId::bands, false, true, 240, 1.0f));
    // This entry has no line in the expected text: the writer leaves the mobile kind out.
    s.graphs.push_back (entry (K::mobile, RegionId::hero, false, false, 0, 1.0f));
    // The 99 is missing from the expected line because lockedPx is written only for a locked
    // graph, as for the spectrum above.
    s.graphs.push_back (entry (K::vectorscope, RegionId::column, true, false, 99, 1.5f));
    // Weights are written with four significant digits, so a third becomes 0.3333.
    s.graphs.push_back (entry (K::waveform, RegionId::hero, false, false, 0, 1.0f / 3.0f));
    // With four digits, a number whose decimal exponent reaches 4 changes to exponent form, as
    // with the %g format of printf: 25000 is written as 2.5e+04.
    s.graphs.push_back (entry (K::metering, RegionId::hero, false, false, 0, 25000.0f));
    s.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 320);

    EXPECT_EQ (serialize (s),
               "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\">\n"
               "  <Graph kind=\"spectrum\" region=\"bands\" userPlaced=\"0\" locked=\"1\" lockedPx=\"240\" weight=\"1\"/>\n"
               "  <Graph kind=\"vectorscope\" region=\"column\" userPlaced=\"1\" locked=\"0\" weight=\"1.5\"/>\n"
               "  <Graph kind=\"waveform\" region=\"hero\" userPlaced=\"0\" locked=\"0\" weight=\"0.3333\"/>\n"
               "  <Graph kind=\"metering\" region=\"hero\" userPlaced=\"0\" locked=\"0\" weight=\"2.5e+04\"/>\n"
               "  <Divider macro=\"hero-column-bands\" id=\"columnWidth\" px=\"320\"/>\n"
               "</GraphLayout>\n");

    // Without graphs or dividers the root still gets separate opening and closing lines and is not
    // shortened to a self-closing tag.
    GraphLayoutState empty;
    empty.mode = PanelMode::Split;
    empty.pinned = true;
    empty.macro = MacroId::stack;
    EXPECT_EQ (serialize (empty), "<GraphLayout version=\"1\" mode=\"split\" pinned=\"1\" macro=\"stack\">\n</GraphLayout>\n");

    // Numbers outside the enums come out as empty names, and the element is still written. This
    // differs from the mobile kind, which is known but left out altogether.
    GraphLayoutState odd;
    odd.macro = (MacroId) 9;
    odd.graphs.push_back (entry ((GraphKind) 11, (RegionId) 7, false, false, 0, 1.0f));
    odd.dividers.push_back ({ (MacroId) 5, (DividerId) 3, 10 });
    EXPECT_EQ (serialize (odd),
               "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"\">\n"
               "  <Graph kind=\"\" region=\"\" userPlaced=\"0\" locked=\"0\" weight=\"1\"/>\n"
               "  <Divider macro=\"\" id=\"\" px=\"10\"/>\n"
               "</GraphLayout>\n");
}

TEST (GraphLayoutText, RoundTripKeepsWhatTheTextCanHold)
{
    GraphLayoutState s;
    s.mode = PanelMode::Split;
    s.pinned = true;
    s.macro = MacroId::heroOverBandsFullColumn;
    s.graphs.push_back (entry (K::loudness, RegionId::stack, true, true, 333, 2.0f));
    s.graphs.push_back (entry (K::polarLevel, RegionId::bands, false, false, 50, 1.23456f));
    s.graphs.push_back (entry (K::mobile, RegionId::hero, false, false, 0, 1.0f));
    // A divider at 0 pixels is a stored position like any other and has to survive the trip, not
    // be taken for a missing one.
    s.setDivider (MacroId::heroOverBandsFullColumn, DividerId::bandHeight, 0);

    // The expectation starts as a copy of the input and lists only the losses, so every field not
    // named below must come back unchanged.
    auto expected = s;
    // The mobile entry was added last, so removing the back takes out exactly that one, and index
    // 1 below is still the polarLevel entry.
    expected.graphs.pop_back();                // kind 8 is not written
    expected.graphs[1].lockedPx = 0;           // lockedPx of an unlocked tile is not kept
    expected.graphs[1].weight = 1.235f;        // four significant digits

    EXPECT_EQ (parsed (serialize (s)), expected);
}

TEST (GraphLayoutText, ParseEdgeCases)
{
    // The check receives the state after a successful parse. As parsed() starts with pinned set,
    // the first case also shows that an attribute missing from the text resets its field instead
    // of keeping the old value.
    struct Case
    {
        const char* what;
        std::string text;
        std::function<void (const GraphLayoutState&)> check;
    };

    const auto graph = [] (const std::string& attributes) { return layoutDocument ("  <Graph kind=\"spectrum\" " + attributes + "/>"); };
    const auto onlyGraph = [] (const GraphLayoutState& s) -> const GraphEntry&
    {
        // The lambda returns a reference, so the fallback has to outlive the call, and front() on
        // an empty vector would be undefined. The size check is an EXPECT because gtest's ASSERT
        // macros need a function that returns void.
        static const GraphEntry none;
        EXPECT_EQ (s.graphs.size(), 1u);
        return s.graphs.empty() ? none : s.graphs.front();
    };
    const auto weightOf = [&] (const char* value) { return graph (std::string ("weight=\"") + value + "\""); };

    // Names match by exact case, so "SPLIT" reads as full and "Spectrum" is skipped. Numbers are
    // read as far as they make sense: "2,5" gives 2 and "12abc" gives 12. A weight that is not
    // finite, not positive or too large for a float becomes 1. Pixels stop at maxStoredPixels, but
    // a negative value becomes 0 for lockedPx and drops the whole element for a divider. With
    // duplicates the first graph of a kind stays, while the last divider wins.
    const Case cases[] = {
        { "a self-closing root is an empty full state", "<GraphLayout/>",
          [] (const auto& s) { EXPECT_EQ (s, GraphLayoutState {}); } },
        { "an unclosed root keeps what was read", "<GraphLayout mode=\"split\">\n  <Graph kind=\"waveform\"/>",
          [] (const auto& s) { EXPECT_EQ (s.mode, PanelMode::Split); EXPECT_EQ (s.graphs.size(), 1u); } },
        { "a second spectrum is ignored", layoutDocument ("<Graph kind=\"spectrum\" region=\"bands\"/><Graph kind=\"spectrum\" region=\"column\"/>"),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).region, RegionId::bands); } },
        { "unknown, mobile and missing kinds are skipped", layoutDocument ("<Graph kind=\"mobile\"/><Graph kind=\"Spectrum\"/><Graph/><Graph kind=\"loudness\"/>"),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).kind, K::loudness); } },
        { "pinned yes and True read false, SPLIT reads full", "<GraphLayout pinned=\"yes\" mode=\"SPLIT\"/>",
          [] (const auto& s) { EXPECT_FALSE (s.pinned); EXPECT_EQ (s.mode, PanelMode::Full); } },
        { "pinned True", "<GraphLayout pinned=\"True\"/>", [] (const auto& s) { EXPECT_FALSE (s.pinned); } },
        { "pinned true and a known macro", "<GraphLayout pinned=\"true\" macro=\"stack\"/>",
          [] (const auto& s) { EXPECT_TRUE (s.pinned); EXPECT_EQ (s.macro, MacroId::stack); } },
        { "an unknown macro reads as 0", "<GraphLayout pinned=\"1\" macro=\"Stack\"/>",
          [] (const auto& s) { EXPECT_EQ (s.macro, MacroId::heroColumnBands); } },
        { "weight 0", weightOf ("0"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight -1", weightOf ("-1"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight abc", weightOf ("abc"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight empty", weightOf (""), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight NaN", weightOf ("nan"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight inf", weightOf ("inf"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight beyond float", weightOf ("1e300"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1.0f); } },
        { "weight 1e3", weightOf ("1e3"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 1000.0f); } },
        { "weight with a comma is read up to it", weightOf ("2,5"), [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).weight, 2.0f); } },
        { "lockedPx without lock reads 0", graph ("locked=\"0\" lockedPx=\"240\""),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).lockedPx, 0); } },
        { "negative lockedPx reads 0", graph ("locked=\"1\" lockedPx=\"-5\""),
          [&] (const auto& s) { EXPECT_TRUE (onlyGraph (s).locked); EXPECT_EQ (onlyGraph (s).lockedPx, 0); } },
        { "huge lockedPx saturates", graph ("locked=\"1\" lockedPx=\"99999999999999999999999\""),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).lockedPx, maxStoredPixels); } },
        { "an unknown region reads as hero", graph ("region=\"middle\" userPlaced=\"true\""),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).region, RegionId::hero); EXPECT_TRUE (onlyGraph (s).userPlaced); } },
        { "an empty px stores nothing", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"\"/>"),
          [] (const auto& s) { EXPECT_TRUE (s.dividers.empty()); } },
        { "px 12 followed by letters stores 12", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"12abc\"/>"),
          [] (const auto& s) { ASSERT_EQ (s.dividers.size(), 1u); EXPECT_EQ (s.dividers[0].px, 12); } },
        { "px without digits stores 0", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"x\"/>"),
          [] (const auto& s) { ASSERT_EQ (s.dividers.size(), 1u); EXPECT_EQ (s.dividers[0].px, 0); } },
        { "a negative px stores nothing", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"-4\"/>"),
          [] (const auto& s) { EXPECT_TRUE (s.dividers.empty()); } },
        { "a huge px saturates", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"  +2147483648000\"/>"),
          [] (const auto& s) { ASSERT_EQ (s.dividers.size(), 1u); EXPECT_EQ (s.dividers[0].px, maxStoredPixels); } },
        { "unknown divider names are skipped", layoutDocument ("<Divider macro=\"stack\" id=\"width\" px=\"5\"/><Divider macro=\"x\" id=\"bandHeight\" px=\"5\"/>"),
          [] (const auto& s) { EXPECT_TRUE (s.dividers.empty()); } },
        { "a later divider replaces an earlier one",
          layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=\"5\"/><Divider macro=\"stack\" id=\"bandHeight\" px=\"7\"/>"),
          [] (const auto& s) { ASSERT_EQ (s.dividers.size(), 1u); EXPECT_EQ (s.dividers[0].px, 7); } },
        { "a comment and a declaration before the root", "<?xml version=\"1.0\"?><!-- x --><GraphLayout mode=\"split\"/>",
          [] (const auto& s) { EXPECT_EQ (s.mode, PanelMode::Split); } },
        { "single quotes read like double quotes", "<GraphLayout mode='split'/>",
          [] (const auto& s) { EXPECT_EQ (s.mode, PanelMode::Split); } },
        { "an unquoted value is ignored", layoutDocument ("<Divider macro=\"stack\" id=\"bandHeight\" px=12/>"),
          [] (const auto& s) { EXPECT_TRUE (s.dividers.empty()); } },
        { "elements after the end tag are not read", "<GraphLayout></GraphLayout><Graph kind=\"spectrum\"/>",
          [] (const auto& s) { EXPECT_TRUE (s.graphs.empty()); } },
        { "other elements and closing tags are skipped", layoutDocument ("<Other kind=\"spectrum\"/></Graph><Graph kind=\"waveform\"/>"),
          [&] (const auto& s) { EXPECT_EQ (onlyGraph (s).kind, K::waveform); } },
        { "a closing root first is not a root", "</GraphLayout><GraphLayout mode=\"split\"/>",
          [] (const auto& s) { EXPECT_EQ (s.mode, PanelMode::Split); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.check (parsed (c.text));
    }
}

TEST (GraphLayoutText, TextWithoutARootLeavesTheTargetAlone)
{
    // The cut-off "<GraphLayout" is refused because its tag never ends, whereas a root that is
    // opened properly but not closed is accepted by the cases above. The lower-case name is not a
    // root either.
    for (const std::string text : { "", "GraphLayout", "<Graph kind=\"spectrum\"/>", "<GraphLayout", "</GraphLayout>", "<graphlayout/>", "< >" })
    {
        GraphLayoutState target;
        target.pinned = true;
        // With pinned set and one graph present the target differs from a default state in two
        // places, so both a reset and a partly written result would be noticed.
        target.graphs.push_back ({});
        const auto before = target;
        EXPECT_FALSE (parse (text, target)) << text;
        EXPECT_EQ (target, before) << text;
    }
}

TEST (GraphLayoutText, EveryWrittenTextIsWellFormedXml)
{
    std::mt19937 random (77);
    const auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };

    for (int round = 0; round < 500; ++round)
    {
        GraphLayoutState s;
        // The ranges for the enums begin at -1, so numbers without a name turn up among the valid
        // ones, and the text must stay well formed with them too.
        s.mode = (PanelMode) pick (-1, 2);
        s.pinned = pick (0, 1) == 1;
        s.macro = (MacroId) pick (-1, 3);
        // The count is drawn once, when the loop starts, and may be 0. Kinds can repeat. The
        // weights include zero, negative numbers and sizes from tiny up to 1000 times 2 to the
        // power 60, about 1.15e21, all of them finite.
        for (int i = pick (0, 10); i > 0; --i)
            s.graphs.push_back (entry ((GraphKind) pick (-1, 9), (RegionId) pick (-1, 4), pick (0, 1), pick (0, 1), pick (-5, 2000000),
                                       std::ldexp ((float) pick (-1000, 1000), pick (-60, 60))));
        for (int i = pick (0, 4); i > 0; --i)
            s.dividers.push_back ({ (MacroId) pick (-1, 3), (DividerId) pick (-1, 2), pick (-100, 100000) });

        const auto text = serialize (s);
        // JUCE's XML reader is the judge here, because the project's own parse also accepts text
        // that is not well formed, such as a root without its end tag.
        juce::XmlDocument document (juce::String::fromUTF8 (text.c_str()));
        const auto xml = document.getDocumentElement();
        // This has to stop the test on failure, as the next line dereferences the pointer.
        ASSERT_NE (xml, nullptr) << text << document.getLastParseError();
        EXPECT_TRUE (xml->hasTagName ("GraphLayout"));
    }
}

TEST (GraphLayoutText, MutatedTextsNeverBreakTheReader)
{
    GraphLayoutState s;
    s.mode = PanelMode::Split;
    s.graphs.push_back (entry (K::spectrum, RegionId::bands, true, true, 240, 1.5f));
    s.graphs.push_back (entry (K::vectorscope, RegionId::column, false, false, 0, 0.25f));
    s.setDivider (MacroId::stack, DividerId::bandHeight, 120);
    // Starting from a valid text keeps many mutations close to the format, so they get past the
    // search for the root and reach the attribute and number handling.
    const auto seed = serialize (s);

    // Inserted characters come from the format itself: tag and quote marks, blanks, letters of its
    // names, and digits with signs, point and exponent.
    const std::string alphabet = "<>/=\"' \t\nGraphLayoutkindregionDividerpx0123456789-+.e!?";
    std::mt19937 random (4242);
    // Gives an index from 0 to n - 1. For n = 0 the upper bound would wrap around to the largest
    // size_t, so that case is answered first.
    const auto pick = [&random] (size_t n) { return n == 0 ? size_t { 0 } : std::uniform_int_distribution<size_t> (0, n - 1) (random); };

    for (int round = 0; round < 100000; ++round)
    {
        auto text = seed;
        for (int edits = 1 + (int) pick (6); edits > 0; --edits)
        {
            // The position may equal the length, which means the end of the text. Inserting there
            // is valid; erasing and overwriting are skipped, since no character stands there.
            const auto at = pick (text.size() + 1);
            switch (pick (4))
            {
                case 0: text.insert (at, 1, alphabet[pick (alphabet.size())]); break;
                // Takes out 1 to 8 characters; erase stops at the end of the string by itself when
                // fewer are left.
                case 1: if (at < text.size()) text.erase (at, 1 + pick (8)); break;
                // Any byte value can be written, including 0 and values that are not valid UTF-8.
                case 2: if (at < text.size()) text[at] = (char) pick (256); break;
                // Cutting at 0 leaves an empty text, and the remaining edits of the round then
                // work on that.
                default: text = text.substr (0, at); break;
            }
        }

        GraphLayoutState target;
        // Either answer is fine for a mutated text. An accepted one must give a state within the
        // limits below, and a refused one only has to return normally.
        if (parse (text, target))
        {
            for (const auto& g : target.graphs)
            {
                ASSERT_TRUE (GraphKinds::isHostable (g.kind));
                // Being above 0 already rules out NaN, but infinity would pass that comparison,
                // hence the separate test for finite values.
                ASSERT_TRUE (std::isfinite (g.weight) && g.weight > 0.0f);
                ASSERT_GE (g.lockedPx, 0);
                ASSERT_LE (g.lockedPx, maxStoredPixels);
            }
            for (const auto& d : target.dividers)
                ASSERT_TRUE (d.px >= 0 && d.px <= maxStoredPixels);
        }
    }
}
} // namespace graph_layout_text_test
