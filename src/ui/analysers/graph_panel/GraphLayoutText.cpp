/*
 * Turns a layout state into XML-like text and back. Writing appends tags and attributes straight
 * to one string. Reading runs a scanner that hands over one tag at a time as a name with raw
 * string attributes, which small readers then turn into bounded numbers, flags and enum values.
 * Both directions use the same name tables, so a name that was written is found again by searching
 * the table. Parsing fills a local state and moves it into the caller's only at the very end.
 */
#include "ui/analysers/graph_panel/GraphLayoutText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace GraphLayout
{
namespace
{
    //==============================================================================
    // Writing

    void appendAttribute (std::string& out, const char* key, const char* value)
    {
        out += ' ';
        out += key;
        out += "=\"";
        // A null name is written as an empty value, since appending a null pointer to a
        // std::string is undefined.
        out += value != nullptr ? value : "";
        out += '"';
    }

    void appendAttribute (std::string& out, const char* key, long long value)
    {
        // The longest long long has 20 characters with its sign, so the conversion cannot run out
        // of room and its error code needs no check.
        std::array<char, 24> digits {};
        const auto r = std::to_chars (digits.data(), digits.data() + digits.size(), value);
        out += ' ';
        out += key;
        out += "=\"";
        out.append (digits.data(), r.ptr);
        out += '"';
    }

    /** printf "%.4g" without depending on the C locale's decimal point. */
    void appendWeight (std::string& out, float weight)
    {
        std::array<char, 40> digits {};
        // Four significant digits are kept: 1.23456 is stored as 1.235 and comes back as that.
        const auto r = std::to_chars (digits.data(), digits.data() + digits.size(), (double) weight, std::chars_format::general, 4);
        out += " weight=\"";
        if (r.ec == std::errc())
            out.append (digits.data(), r.ptr);
        out += '"';
    }

    //==============================================================================
    // Reading

    struct Element
    {
        std::string name;
        // In the order of the text and with duplicates kept; find() returns the first match.
        std::vector<std::pair<std::string, std::string>> attributes;
        bool selfClosing = false;
        // Set by a slash directly after the opening bracket, whereas selfClosing comes from a
        // slash after the name.
        bool closing = false;

        // The pointer leads into this element's attributes, so it holds only until the element is
        // filled with the next tag. Null means absent, which callers can tell from an empty value.
        const std::string* find (const char* key) const
        {
            for (const auto& a : attributes)
                if (a.first == key)
                    return &a.second;
            return nullptr;
        }
    };

    // A fixed set, unlike std::isspace, which follows the C locale and is undefined for negative
    // char values.
    bool isSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    struct Scanner
    {
        // Only a reference, so the text must outlive the scanner.
        const std::string& text;
        // Just past the last tag consumed; parse() relies on this to go on with the children after
        // it has found the root.
        size_t position = 0;

        bool next (Element& element)
        {
            for (;;)
            {
                const auto open = text.find ('<', position);
                const auto close = open == std::string::npos ? std::string::npos : text.find ('>', open + 1);
                if (close == std::string::npos)
                {
                    // From here on further calls return false too. A tag without its closing
                    // bracket ends the scan in the same way.
                    position = text.size();
                    return false;
                }

                position = close + 1;
                const auto content = std::string_view (text).substr (open + 1, close - open - 1);
                // Skips declarations and comments. The test for empty content must come first,
                // because front() here and content[0] in read() need at least one character.
                if (content.empty() || content.front() == '?' || content.front() == '!')
                    continue;

                // The caller reuses one element, so attributes and flags of the previous tag have
                // to go first.
                element = {};
                if (read (content, element))
                    return true;
            }
        }

        // Splits the inside of a tag, such as Graph locked="1" /, into name, attributes and flags.
        // The content must not be empty. Returns false when there is no name, and next() then
        // moves on to the following tag.
        static bool read (std::string_view content, Element& element)
        {
            size_t i = 0;
            if (content[0] == '/')
            {
                element.closing = true;
                ++i;
            }

            while (i < content.size() && isSpace (content[i]))
                ++i;
            const auto nameStart = i;
            while (i < content.size() && ! isSpace (content[i]) && content[i] != '/')
                ++i;
            element.name.assign (content.substr (nameStart, i - nameStart));
            if (element.name.empty())
                return false;

            // Each pass moves i forward by at least one character, even at a stray '=' (an empty
            // key), so the loop ends on any input.
            while (i < content.size())
            {
                while (i < content.size() && isSpace (content[i]))
                    ++i;
                if (i >= content.size())
                    break;
                if (content[i] == '/')
                {
                    element.selfClosing = true;
                    ++i;
                    continue;
                }

                const auto keyStart = i;
                while (i < content.size() && content[i] != '=' && ! isSpace (content[i]))
                    ++i;
                const auto key = content.substr (keyStart, i - keyStart);

                while (i < content.size() && isSpace (content[i]))
                    ++i;
                if (i >= content.size() || content[i] != '=')
                    continue; // a key without a value is dropped

                ++i;
                while (i < content.size() && isSpace (content[i]))
                    ++i;
                if (i >= content.size() || (content[i] != '"' && content[i] != '\''))
                    continue; // an unquoted value is dropped; its text is read as further keys

                const auto quote = content[i++];
                // Without a closing quote find() gives npos, and the value runs to the end of the
                // tag.
                const auto valueEnd = std::min (content.find (quote, i), content.size());
                element.attributes.emplace_back (std::string (key), std::string (content.substr (i, valueEnd - i)));
                // Steps over the closing quote; the limit keeps i within the content when there
                // was none.
                i = std::min (valueEnd + 1, content.size());
            }

            return true;
        }
    };

    // Just "1" and "true" count as true, in exactly this spelling; an absent key is false.
    bool attributeBool (const Element& e, const char* key)
    {
        const auto* v = e.find (key);
        return v != nullptr && (*v == "1" || *v == "true");
    }

    /** The value's leading integer (whitespace and a sign allowed), saturated to the int
        range; the default when the key is absent or empty; 0 without digits. */
    long long attributeInt (const Element& e, const char* key, long long fallback)
    {
        const auto* v = e.find (key);
        if (v == nullptr || v->empty())
            return fallback;

        size_t i = 0;
        while (i < v->size() && isSpace ((*v)[i]))
            ++i;
        bool negative = false;
        if (i < v->size() && ((*v)[i] == '+' || (*v)[i] == '-'))
            negative = (*v)[i++] == '-';

        long long value = 0;
        constexpr long long cap = 2147483647LL;
        // Stopping at cap + 1 on each digit keeps the product far inside long long however many
        // digits follow. "99999999999" stays at 2147483648 and is clamped to 2147483647 below;
        // with a minus sign it becomes -2147483648, the least int.
        for (; i < v->size() && (*v)[i] >= '0' && (*v)[i] <= '9'; ++i)
            value = std::min (cap + 1, value * 10 + ((*v)[i] - '0'));

        value = negative ? -value : value;
        return std::clamp (value, -cap - 1, cap);
    }

    // Limits upwards only; the callers deal with negative values beforehand.
    int pixelValue (long long v) noexcept { return (int) std::min<long long> (v, maxStoredPixels); }

    /** A decimal number; 1.0 when absent, empty, not a number, not finite or not above 0. */
    float attributeWeight (const Element& e)
    {
        const auto* v = e.find ("weight");
        if (v == nullptr)
            return 1.0f;

        const char* first = v->data();
        const char* last = first + v->size();
        // std::from_chars accepts neither leading whitespace nor a plus sign, so both are skipped
        // by hand. Text after the number is ignored: "2.5x" reads as 2.5.
        while (first < last && isSpace (*first))
            ++first;
        if (first < last && *first == '+')
            ++first;

        double value = 0.0;
        const auto r = std::from_chars (first, last, value);
        // The value is tested as a float as well: 1e300 is finite and 1e-60 is above 0 only as a
        // double.
        if (r.ec != std::errc() || ! std::isfinite (value) || value <= 0.0 || ! std::isfinite ((float) value) || (float) value <= 0.0f)
            return 1.0f;
        return (float) value;
    }

    // Tries the enum values 0 to count - 1 by name, so they must be consecutive from 0. On failure
    // the output keeps its value, which lets parse() ignore the result where a default will do.
    template <typename Enum, typename NameOf>
    bool lookUp (const std::string* value, int count, NameOf&& nameOf, Enum& out)
    {
        if (value == nullptr)
            return false;
        for (int i = 0; i < count; ++i)
        {
            const auto* name = nameOf (static_cast<Enum> (i));
            if (name != nullptr && *value == name)
            {
                out = static_cast<Enum> (i);
                return true;
            }
        }
        return false;
    }
} // namespace

std::string serialize (const GraphLayoutState& state)
{
    std::string out;
    // A rough estimate that spares reallocations; the text may grow beyond it.
    out.reserve (256 + 96 * state.graphs.size() + 64 * state.dividers.size());

    out += "<GraphLayout";
    appendAttribute (out, "version", "1");
    appendAttribute (out, "mode", state.mode == PanelMode::Split ? "split" : "full");
    appendAttribute (out, "pinned", state.pinned ? "1" : "0");
    appendAttribute (out, "macro", macroName (state.macro));
    out += ">\n";

    for (const auto& g : state.graphs)
    {
        if (g.kind == GraphKind::mobile)
            continue;

        out += "  <Graph";
        appendAttribute (out, "kind", GraphKinds::isHostable (g.kind) ? GraphKinds::layoutName (g.kind) : nullptr);
        appendAttribute (out, "region", regionName (g.region));
        appendAttribute (out, "userPlaced", g.userPlaced ? "1" : "0");
        appendAttribute (out, "locked", g.locked ? "1" : "0");
        // Left out when there is no locked size; parse() reads a missing one as 0.
        if (g.locked && g.lockedPx > 0)
            appendAttribute (out, "lockedPx", (long long) g.lockedPx);
        appendWeight (out, g.weight);
        out += "/>\n";
    }

    for (const auto& d : state.dividers)
    {
        out += "  <Divider";
        appendAttribute (out, "macro", macroName (d.macro));
        appendAttribute (out, "id", dividerName (d.id));
        appendAttribute (out, "px", (long long) d.px);
        out += "/>\n";
    }

    out += "</GraphLayout>\n";
    return out;
}

bool parse (const std::string& text, GraphLayoutState& target)
{
    Scanner scanner { text };
    Element element;

    bool found = false;
    while (scanner.next (element))
    {
        if (! element.closing && element.name == "GraphLayout")
        {
            found = true;
            break;
        }
    }
    if (! found)
        return false;

    // A fresh state, so whatever the text leaves out gets its default and not the target's old
    // value.
    GraphLayoutState state;
    const auto* mode = element.find ("mode");
    // Any mode but "split", or none, reads as full.
    state.mode = mode != nullptr && *mode == "split" ? PanelMode::Split : PanelMode::Full;
    state.pinned = attributeBool (element, "pinned");
    lookUp (element.find ("macro"), 3, macroName, state.macro);

    // A self-closing root has no children, so tags after it are not read.
    if (! element.selfClosing)
    {
        bool seen[GraphKinds::hostableCount] = {};

        while (scanner.next (element))
        {
            // End tags of other elements are passed over. If the root's own end tag is missing,
            // reading goes on to the end of the text.
            if (element.closing)
            {
                if (element.name == "GraphLayout")
                    break;
                continue;
            }

            if (element.name == "Graph")
            {
                GraphKind kind {};
                if (! lookUp (element.find ("kind"), GraphKinds::hostableCount, GraphKinds::layoutName, kind))
                    continue;
                // Tests and marks the kind in one step: the first entry of a kind wins and later
                // ones are dropped.
                if (std::exchange (seen[GraphKinds::index (kind)], true))
                    continue;

                GraphEntry entry;
                entry.kind = kind;
                lookUp (element.find ("region"), 4, regionName, entry.region);
                entry.userPlaced = attributeBool (element, "userPlaced");
                entry.locked = attributeBool (element, "locked");
                if (entry.locked)
                {
                    const auto px = attributeInt (element, "lockedPx", 0);
                    entry.lockedPx = px < 1 ? 0 : pixelValue (px);
                }
                entry.weight = attributeWeight (element);
                state.graphs.push_back (entry);
            }
            else if (element.name == "Divider")
            {
                MacroId macro {};
                DividerId id {};
                if (! lookUp (element.find ("macro"), 3, macroName, macro) || ! lookUp (element.find ("id"), 2, dividerName, id))
                    continue;

                // A missing px becomes -1 and drops the divider, while 0 is a valid stored value.
                const auto px = attributeInt (element, "px", -1);
                if (px >= 0)
                    state.setDivider (macro, id, pixelValue (px));
            }
        }
    }

    target = std::move (state);
    return true;
}
} // namespace GraphLayout
