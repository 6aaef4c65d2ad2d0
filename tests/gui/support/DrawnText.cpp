/*
 * Paints a component tree through a software renderer that notes each glyph, groups the glyphs
 * into lines of text, and searches those lines for faults a person would see. Recording comes
 * first and the find functions work on its result. They follow the painter pointers it leaves in
 * the lines, so the components must still be alive when findShrunkTexts runs. The set of known
 * characters is shared state: adding known texts fills it and recording reads it, so build the
 * KnownTexts before recording, or characters beyond ASCII come out as "?".
 */
#include "support/DrawnText.h"

#include "support/LocaleTestTables.h"
#include "ui/foundation/DisplayCase.h"

#include <map>

namespace mendora::test::ui
{
namespace
{
// One raw note per drawn glyph. Outlines and characters are worked out only after painting, in
// recordDrawnText. The placement does not hold the font's height or squeeze, which are applied
// there.
struct RecordedGlyph
{
    juce::Component* painter;
    juce::Font font;
    int glyph;
    juce::AffineTransform placement; // glyph origin to root coordinates
    juce::Rectangle<float> clip;     // root coordinates
    juce::Colour colour;             // the fill the glyph is drawn with
};

/** The colour a fill puts down: a plain colour as it is (its alpha is the fill's opacity), or a
    gradient's colour half way along at the fill's opacity. */
juce::Colour colourOfFill (const juce::FillType& fill)
{
    // A gradient's colours do not include the fill's opacity, so it is multiplied in: an opaque
    // middle colour at opacity 0.5 gives alpha 0.5.
    if (fill.isGradient() && fill.gradient != nullptr)
        return fill.gradient->getColourAtPosition (0.5).withMultipliedAlpha (fill.getOpacity());
    return fill.colour;
}

/** The software renderer, noting each glyph it is asked to draw with its place and clip. */
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    RecordingContext (const juce::Image& image, bool drawsText)
        : juce::LowLevelGraphicsSoftwareRenderer (image), drawText (drawsText)
    {
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        // The canvas has the root's size at scale 1, so the renderer's device coordinates are root
        // coordinates. Both the glyph's transform and the clip bounds start in the painter's own
        // coordinates and need this step.
        const auto toRoot = stack->transform.getTransform();
        glyphs.push_back ({ painter, getFont(), glyphNumber, t.followedBy (toRoot), getClipBounds().toFloat().transformedBy (toRoot),
                            colourOfFill (stack->fillType) });
        // The glyph is noted either way; skipping the base call only keeps the letters off the
        // canvas.
        if (drawText)
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
    }

    const bool drawText;
    // Set by paintTree before each paint call, since a glyph call does not say which component it
    // comes from.
    juce::Component* painter = nullptr;
    std::vector<RecordedGlyph> glyphs;
};

/** The framework's painting of a tree, without cached images (they would paint into a context
    of their own) and with each component noted as the painter of what it draws. */
void paintTree (juce::Component& component, juce::Graphics& g, RecordingContext& context)
{
    context.painter = &component;
    {
        // As the framework does: what one paint leaves set (colour, opacity, clip) stays with it.
        juce::Graphics::ScopedSaveState saved (g);
        component.paint (g);
    }

    for (auto* child : component.getChildren())
    {
        // Skipping a child skips its whole subtree. An alpha above zero is not applied, so faint
        // text is recorded at full strength.
        if (! child->isVisible() || child->getAlpha() <= 0.0f)
            continue;

        juce::Graphics::ScopedSaveState saved (g);
        // The transform goes in first because the child's bounds and position, used next, are
        // given without it.
        if (child->isTransformed())
            g.addTransform (child->getTransform());
        // An empty clip ends the descent, so text lying wholly outside its parent is never
        // recorded and cannot be reported as cut.
        if (! child->isPaintingUnclipped() && ! g.reduceClipRegion (child->getBounds()))
            continue;
        // The origin moves only after clipping, as the bounds are in the parent's coordinates. For
        // a child at (10, 20) the clip starts there, and its own drawing then starts at (0, 0).
        g.setOrigin (child->getPosition());
        paintTree (*child, g, context);
    }

    // The recursion has left the painter at the last descendant painted, so it is set back before
    // this component draws again.
    context.painter = &component;
    juce::Graphics::ScopedSaveState saved (g);
    component.paintOverChildren (g);
}

// Climbs at most four levels from the component and puts each parent in front, so the outermost
// comes first. A null component gives an empty string.
juce::String describe (juce::Component* component)
{
    juce::StringArray parts;
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        juce::String name (typeid (*c).name());
        // Some compilers put length digits and an "N" for nesting before the name: "N4juce5LabelE"
        // becomes "juce5LabelE".
        name = name.trimCharactersAtStart ("0123456789N");
        if (c->getName().isNotEmpty())
            name << " '" << c->getName() << "'";
        parts.insert (0, name);
        if (parts.size() >= 4)
            break;
    }
    return parts.joinIntoString (" > ");
}

/** Glyph numbers back to characters, per typeface, for the characters the texts use. */
class CharacterLookup
{
public:
    // Only a reference to the set is kept, so the set must outlive the lookup. Characters added
    // after a typeface's map is built are not found through it.
    explicit CharacterLookup (const std::set<juce::juce_wchar>& charactersToMap) : characters (charactersToMap) {}

    juce::juce_wchar characterOf (juce::Typeface& typeface, int glyph)
    {
        auto& map = mapFor (typeface);
        auto found = map.find (glyph);
        return found != map.end() ? found->second : 0;
    }

private:
    std::map<int, juce::juce_wchar>& mapFor (juce::Typeface& typeface)
    {
        // Size and squeeze are not in the key: glyph numbers do not depend on them, so one map
        // serves each name and style.
        const auto key = typeface.getName() + "|" + typeface.getStyle();
        auto found = maps.find (key);
        if (found != maps.end())
            return found->second;

        auto& map = maps[key];
        for (auto c : characters)
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            typeface.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
            // A character that gives no glyph or several has no single number to look up and is
            // left out.
            if (glyphs.size() == 1)
                map.emplace (glyphs.getFirst(), c); // the first (lowest) character keeps a shared glyph
        }
        return map;
    }

    const std::set<juce::juce_wchar>& characters;
    std::map<juce::String, std::map<int, juce::juce_wchar>> maps;
};

// Starts with printable ASCII, 32 to 126, and only grows, through KnownTexts::addText. It lives
// for the whole run and is shared by all KnownTexts objects.
std::set<juce::juce_wchar>& knownCharacters()
{
    static std::set<juce::juce_wchar> characters = []
    {
        std::set<juce::juce_wchar> ascii;
        for (juce::juce_wchar c = 32; c < 127; ++c)
            ascii.insert (c);
        return ascii;
    }();
    return characters;
}

bool isPunctuation (juce::juce_wchar c)
{
    return juce::String (",.;:!?()[]{}\"'«»“”„…·/").containsChar (c);
}

// Trims both ends and leaves the inside alone: "(d'or)," becomes "d'or". A token made only of
// punctuation becomes empty.
juce::String withoutPunctuation (const juce::String& token)
{
    int start = 0, end = token.length();
    while (start < end && isPunctuation (token[start]))
        ++start;
    while (end > start && isPunctuation (token[end - 1]))
        --end;
    return token.substring (start, end);
}

// Such scripts may break a line between characters without a blank, so findTextFaults does not
// look for broken words in them.
bool hasIdeographs (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() >= 0x2E80)
            return true;
    return false;
}

// Trimming first keeps a trailing blank from yielding an empty last token. Blank text gives an
// empty string.
juce::String lastToken (const juce::String& text)
{
    return juce::StringArray::fromTokens (text.trim(), " ", {}).strings.getLast();
}

juce::String firstToken (const juce::String& text)
{
    auto tokens = juce::StringArray::fromTokens (text.trim(), " ", {});
    return tokens.isEmpty() ? juce::String() : tokens[0];
}

// Measured against the smaller box, so a small mark inside a big letter counts in full. Boxes of
// 100 and 20 square pixels sharing 10 give 0.5. A box without area gives 0 and avoids a division
// by zero.
float overlapShare (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    const auto common = a.getIntersection (b);
    const float smaller = std::min (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());
    return smaller > 0.0f ? common.getWidth() * common.getHeight() / smaller : 0.0f;
}
} // namespace

// A line of blanks has no ink and gives an empty rectangle, which intersects nothing and so drops
// out of the overlap check.
juce::Rectangle<float> DrawnLine::getInk() const
{
    juce::Rectangle<float> ink;
    for (const auto& glyph : glyphs)
        ink = ink.isEmpty() ? glyph.ink : ink.getUnion (glyph.ink);
    return ink;
}

juce::Image renderWithoutText (juce::Component& root)
{
    // A root without a size still gets a canvas of one pixel, since an image needs a width and
    // height above zero.
    juce::Image canvas (juce::Image::ARGB, std::max (root.getWidth(), 1), std::max (root.getHeight(), 1), true);
    RecordingContext context (canvas, false);
    {
        juce::Graphics g (context);
        paintTree (root, g, context);
    }
    return canvas;
}

std::vector<DrawnLine> recordDrawnText (juce::Component& root, juce::Image* image)
{
    juce::Image canvas (juce::Image::ARGB, std::max (root.getWidth(), 1), std::max (root.getHeight(), 1), true);
    RecordingContext context (canvas, true);
    {
        juce::Graphics g (context);
        paintTree (root, g, context);
    }
    // The image shares its pixels with the canvas, which is no longer drawn on from here.
    if (image != nullptr)
        *image = canvas;

    CharacterLookup lookup (knownCharacters());
    std::vector<DrawnLine> lines;
    // These three describe the glyph before the current one. They decide whether the next glyph
    // joins its line and whether a blank lies between.
    juce::Font lastFont;
    float lastOriginX = 0.0f, lastAdvance = 0.0f;

    for (const auto& recorded : context.glyphs)
    {
        auto typeface = recorded.font.getTypefacePtr();
        if (typeface == nullptr)
            continue;

        // The outlines are for a font one unit high. At 20 px with a squeeze of 0.8 they grow 16
        // times in width and 20 in height. Scaling comes before the placement so that the glyph's
        // position is not scaled too.
        const float height = recorded.font.getHeight(), widthScale = height * recorded.font.getHorizontalScale();
        const auto toRoot = juce::AffineTransform::scale (widthScale, height).followedBy (recorded.placement);

        juce::Path outline;
        typeface->getOutlineForGlyph (recorded.glyph, outline);
        const auto ink = outline.getBoundsTransformed (toRoot);
        const float originX = recorded.placement.getTranslationX(), baseline = recorded.placement.getTranslationY();

        const auto character = lookup.characterOf (*typeface, recorded.glyph);
        // A glyph with no known character cannot be measured as text, so its ink width stands for
        // its advance.
        const float advance = character != 0 ? typeface->getStringWidth (juce::String::charToString (character)) * widthScale : ink.getWidth();
        const float spaceWidth = typeface->getStringWidth (" ") * widthScale;

        // A line goes on while painter and font stay the same, the baseline moves less than half a
        // pixel and the glyphs do not step back to the left. Separate texts drawn rightwards on
        // one baseline can therefore share a line.
        const bool continues = ! lines.empty() && lines.back().painter == recorded.painter && recorded.font == lastFont
                               && std::abs (lines.back().baseline - baseline) < 0.5f && originX >= lastOriginX - 0.01f;

        if (! continues)
        {
            DrawnLine line;
            line.painter = recorded.painter;
            line.where = describe (recorded.painter);
            line.font = recorded.font;
            line.fontHeight = height;
            line.baseline = baseline;
            lines.push_back (line);
        }
        else if (originX - (lastOriginX + lastAdvance) > 0.45f * spaceWidth)
        {
            // With the last origin at 100, an advance of 8 and a space of 4, a gap above 1.8 is a
            // blank: a glyph at 110 gets one, a glyph at 109 does not. The blank goes into the
            // text only, so positions in text and glyphs do not match.
            lines.back().text << " ";
        }

        DrawnGlyph glyph;
        glyph.character = character;
        glyph.ink = ink;
        glyph.clip = recorded.clip;
        glyph.colour = recorded.colour;

        // Checks each viewport between the painter and the root. A glyph only partly outside the
        // visible area also counts as hidden, so half-scrolled text is not reported as cut.
        for (auto* c = recorded.painter; c != nullptr && c != &root; c = c->getParentComponent())
            if (dynamic_cast<juce::Viewport*> (c) != nullptr)
                if (! root.getLocalArea (c, c->getLocalBounds()).toFloat().expanded (0.75f).contains (ink))
                    glyph.hiddenByScrolling = true;

        lines.back().text << (character != 0 ? juce::String::charToString (character) : juce::String ("?"));
        lines.back().glyphs.push_back (glyph);

        lastFont = recorded.font;
        lastOriginX = originX;
        lastAdvance = advance;
    }

    return lines;
}

//==============================================================================
const KnownTexts& KnownTexts::ofInterface()
{
    // Built once, on the first call, which also adds the characters of these texts to the known
    // set.
    static const KnownTexts known = []
    {
        KnownTexts texts;
        for (const auto& code : locales::languageCodes())
            for (const auto& [key, text] : locales::embeddedTable (code))
                texts.addText (text);
        for (const auto& table : locales::staticTables())
            for (int i = 0; i < 7; ++i)
                if (table.texts[i] != nullptr)
                    texts.addText (juce::String::fromUTF8 (table.texts[i]));
        return texts;
    }();
    return known;
}

void KnownTexts::addText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        knownCharacters().insert (p.getAndAdvance());

    // Words and last tokens are kept in upper case, and the queries raise their token the same
    // way, so a text matches in whatever case it is drawn.
    const auto upper = DisplayCase::toUpper (text);
    for (auto token : juce::StringArray::fromTokens (upper, " \t\r\n", {}))
        if (const auto word = withoutPunctuation (token); word.isNotEmpty())
            words.insert (word);

    // The last token keeps its punctuation, so a text that really ends in dots can be told from a
    // shortened one: "Scanning..." is stored as "SCANNING...". Line breaks and tabs become blanks
    // because lastToken splits at blanks only.
    if (const auto last = lastToken (upper.replaceCharacters ("\r\n\t", "   ")); last.isNotEmpty())
        lastTokens.insert (last);
}

// The token loses its outer punctuation just as the stored words did, so "Gain:" finds "GAIN".
// Punctuation alone is never a word.
bool KnownTexts::isWord (const juce::String& token) const
{
    return words.count (withoutPunctuation (DisplayCase::toUpper (token))) > 0;
}

bool KnownTexts::hasTextEndingWith (const juce::String& token) const
{
    return lastTokens.count (DisplayCase::toUpper (token)) > 0;
}

//==============================================================================
juce::StringArray findTextFaults (const std::vector<DrawnLine>& lines, const KnownTexts& known)
{
    juce::StringArray faults;
    const auto report = [&faults] (const char* kind, const DrawnLine& line, const juce::String& detail = {})
    {
        faults.add (juce::String (kind) + ": \"" + line.text + "\"" + detail + " in " + line.where);
    };

    for (const auto& line : lines)
    {
        // The first cut glyph reports the line and ends the search, so a line is named once. Ink
        // may reach 0.75 px past the clip before it counts.
        for (const auto& glyph : line.glyphs)
            if (! glyph.hiddenByScrolling && ! glyph.clip.expanded (0.75f).contains (glyph.ink))
            {
                report ("cut", line, " (ink " + glyph.ink.toString() + " outside " + glyph.clip.toString() + ")");
                break;
            }

    }

    for (size_t i = 0; i < lines.size(); ++i)
    {
        // The dots of a shortened text come in a line of their own when the text was squeezed
        // first (the dots keep the unsqueezed font): read them with the text they end.
        auto text = lines[i].text.trimEnd();
        const bool dotsOnly = text.containsOnly (".");
        if (dotsOnly && i > 0 && lines[i - 1].painter == lines[i].painter)
            text = lines[i - 1].text.trimEnd() + text;
        // "Output Gai..." is reported because no known text ends in "GAI...", while a text written
        // with its dots passes. A single full stop is not taken for shortening.
        if (text.endsWith ("..") && ! known.hasTextEndingWith (lastToken (text)))
            faults.add ("shortened: \"" + text + "\" in " + lines[i].where);
    }

    for (size_t i = 0; i + 1 < lines.size(); ++i)
    {
        const auto& upper = lines[i];
        const auto& lower = lines[i + 1];
        // Two lines are read as one wrapped text only if their baselines lie 0.6 to 2.5 font
        // heights apart, 12 to 50 px at 20 px, and their ink shares some horizontal range. Lines
        // on one baseline have a step near 0 and drop out.
        const float step = lower.baseline - upper.baseline;
        if (upper.painter != lower.painter || std::abs (upper.fontHeight - lower.fontHeight) > 0.5f
            || step < 0.6f * upper.fontHeight || step > 2.5f * upper.fontHeight
            || ! upper.getInk().getHorizontalRange().intersects (lower.getInk().getHorizontalRange()))
            continue;

        if (std::abs (upper.font.getHorizontalScale() - lower.font.getHorizontalScale()) > 0.05f && ! lower.text.containsOnly ("."))
            report ("squeezed unevenly", upper, " / \"" + lower.text + "\"");

        const auto before = lastToken (upper.text), after = firstToken (lower.text);
        if (before.isEmpty() || after.isEmpty() || hasIdeographs (before + after))
            continue;
        // French sets a blank before "?", ":" and "!": a line ending in such a mark ends a phrase.
        if (withoutPunctuation (before).isEmpty())
            continue;
        // "Thresh" above "old" is reported if "THRESHOLD" is a known word and "THRESH" is not.
        // When the upper part is a word by itself the break is taken as a normal wrap.
        if (! before.endsWithChar ('-') && ! known.isWord (before) && known.isWord (before + after))
            report ("word broken", upper, " / \"" + lower.text + "\"");
    }

    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i; j < lines.size(); ++j)
        {
            const auto& a = lines[i];
            const auto& b = lines[j];
            if (! a.getInk().intersects (b.getInk()))
                continue;

            bool overlapping = false;
            // Within one line the inner loop starts after the current glyph, so no glyph meets
            // itself. Sharing up to a quarter of the smaller box is allowed, and the first hit
            // ends both loops, giving one report per pair.
            for (size_t ga = 0; ga < a.glyphs.size() && ! overlapping; ++ga)
                for (size_t gb = (i == j ? ga + 1 : 0); gb < b.glyphs.size() && ! overlapping; ++gb)
                    overlapping = ! a.glyphs[ga].hiddenByScrolling && ! b.glyphs[gb].hiddenByScrolling
                                  && overlapShare (a.glyphs[ga].ink, b.glyphs[gb].ink) > 0.25f;

            if (overlapping)
                faults.add ("overlapping: \"" + a.text + "\" and \"" + b.text + "\" in " + a.where);
        }

    return faults;
}
//==============================================================================
namespace
{
bool areNeighbours (juce::Component* a, juce::Component* b)
{
    if (a == b)
        return true;
    auto* parentA = a != nullptr ? a->getParentComponent() : nullptr;
    auto* parentB = b != nullptr ? b->getParentComponent() : nullptr;
    if (parentA == nullptr || parentB == nullptr)
        return false;
    if (parentA == parentB)
        return true;
    // Both must sit at the same depth under the shared grandparent. A label directly in a panel
    // and one a level deeper in it are not neighbours.
    auto* grandA = parentA->getParentComponent();
    return grandA != nullptr && grandA == parentB->getParentComponent();
}

/** How wide the line's letters are drawn: its height times its squeeze. */
float drawnWidthScale (const DrawnLine& line) { return line.fontHeight * line.font.getHorizontalScale(); }
} // namespace

juce::StringArray findShrunkTexts (const std::vector<DrawnLine>& lines)
{
    juce::StringArray faults;

    for (const auto& line : lines)
    {
        // Dots of a shortened text keep the unsqueezed font: they are not a text of their own.
        if (line.text.trim().containsOnly (".") || line.font.getHorizontalScale() > 0.97f)
            continue;

        for (const auto& other : lines)
        {
            // Only lines of like font and height are compared, so a caption is not measured
            // against a heading.
            const bool sameStyle = other.font.isBold() == line.font.isBold() && other.font.getTypefaceName() == line.font.getTypefaceName();
            const bool sameSize = std::abs (other.fontHeight - line.fontHeight) < 0.5f;
            if (&other == &line || ! sameStyle || ! sameSize || ! areNeighbours (line.painter, other.painter))
                continue;

            // At 15 px a squeeze of 0.8 gives 12, and an unsqueezed neighbour's 15 is above the
            // limit of 12.6, so it is reported. A neighbour squeezed to 0.82 gives 12.3 and is
            // not.
            if (drawnWidthScale (other) > 1.05f * drawnWidthScale (line))
            {
                faults.add ("shrunk: \"" + line.text + "\" (squeezed to " + juce::String (line.font.getHorizontalScale(), 2)
                            + " beside \"" + other.text + "\") in " + line.where);
                break;
            }
        }
    }

    return faults;
}

juce::StringArray findTextsSmallerThan (const std::vector<DrawnLine>& lines, float floorHeight)
{
    juce::StringArray faults;
    // Only the height counts, not the squeeze. The 0.01 allows for rounding: with a floor of 12,
    // 11.995 passes and 11.9 is reported.
    for (const auto& line : lines)
        if (! line.text.trim().containsOnly (".") && line.fontHeight < floorHeight - 0.01f)
            faults.add ("too small: \"" + line.text + "\" (" + juce::String (line.fontHeight, 1) + " px, below "
                        + juce::String (floorHeight, 1) + ") in " + line.where);
    return faults;
}
} // namespace mendora::test::ui
