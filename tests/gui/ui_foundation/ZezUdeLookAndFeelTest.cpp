/*
 * Checks the application's look and feel by calling its drawing methods directly on images and
 * testing single pixels, mostly for the accent colour. Calling them directly lets a test choose
 * positions and sizes freely, so that the pixels it reads are known in advance; the widgets passed
 * along supply state such as enabled, toggled or the parent's name. The last test checks that the
 * default typeface has glyphs for three scripts.
 */
#include "LooksTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"

#include <gtest/gtest.h>

namespace zez_ude_look_and_feel_test
{
using namespace mendora::test::ui;
namespace Palette = TemplateConstantsV2;

// Alpha is checked apart from the colour, so smoothed or partly transparent accent pixels still
// count, while faint traces of 100 or less do not.
bool isAccent (juce::Colour c)
{
    return c.getAlpha() > 100 && coloursClose (c.withAlpha ((juce::uint8) 255), Palette::CorePalette::ACCENT_PINK, 12);
}

TEST (ZezUdeLook, ColourTableComesFromThePaletteAtConstruction)
{
    ZezUdeLookAndFeel look;
    // Alpha 0x4c is 76 of 255, about 30 %, and the tooltip's 0xcf is 207, about 81 %.
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), Palette::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 0x4c));
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffa6dbff));
    EXPECT_EQ (look.findColour (juce::ComboBox::outlineColourId), Palette::CorePalette::TRACK_GRAY);
    EXPECT_EQ (look.findColour (juce::ScrollBar::trackColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (look.findColour (juce::TooltipWindow::backgroundColourId), Palette::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 0xcf));
    EXPECT_EQ (look.findColour (juce::TooltipWindow::outlineColourId), Palette::CorePalette::ACCENT_PINK);

    juce::TextButton button;
    EXPECT_EQ (look.getTextButtonFont (button, 80).getHeight(), 18.0f);
}

TEST (ZezUdeLook, ScrollBarThumbsOf151PixelsAndMoreAreHidden)
{
    ZezUdeLookAndFeel look;
    juce::ScrollBar bar (true);

    // Both thumbs start at row 20 and reach past row 90, to 170 and 171, so only the length limit
    // can make the second one vanish. Row 10 lies above them and would show a track if one were
    // drawn.
    for (int thumb : { 150, 151 })
    {
        juce::Image image (juce::Image::ARGB, 12, 300, true);
        juce::Graphics g (image);
        look.drawScrollbar (g, bar, 0, 0, 12, 300, true, 20, thumb, false, false);
        EXPECT_EQ (isAccent (pixelAt (image, 6, 90)), thumb == 150) << thumb;
        EXPECT_EQ (pixelAt (image, 6, 10).getAlpha(), 0); // no track
    }
}

// A horizontal slider 200 x 20 at value 0.5, inside a parent of the given name (and an
// optional grandparent).
struct SliderScene
{
    SliderScene (const juce::String& parentName, const juce::String& grandparentName = {})
        : grandparent (grandparentName), parent (parentName)
    {
        slider.setLookAndFeel (&look);
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5, juce::dontSendNotification);
        grandparent.addAndMakeVisible (parent);
        parent.addAndMakeVisible (slider);
        slider.setBounds (0, 0, 200, 40);
    }

    // JUCE expects that no component still uses a look and feel when it is destroyed, so the
    // slider lets go of it first.
    ~SliderScene() { slider.setLookAndFeel (nullptr); }

    // Track along y = 10.5 (height 21), so a thumb at x.5 is centred on a pixel, 10 px below.
    juce::Image paint (float position)
    {
        // Larger than the slider, so the thumb, which hangs below the track, is not cut off.
        juce::Image image (juce::Image::ARGB, 220, 60, true);
        juce::Graphics g (image);
        // The thumb is drawn at the position given here, whatever the slider's value is; the
        // slider only supplies its state and its parents.
        look.drawLinearSlider (g, 0, 0, 200, 21, position, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
        return image;
    }

    ZezUdeLookAndFeel look;
    juce::Component grandparent, parent;
    juce::Slider slider;
};

TEST (ZezUdeLook, SlidersInsideControlPanelsAreEmphasised)
{
    struct Case { const char* parent; const char* grandparent; bool emphasised; };
    // The names decide: "GainControlPanel" contains "Control" and counts, while "ControlPass1"
    // contains "Pass" as well and does not. In the fourth case the walk goes on to "OuterControl"
    // and finds a match there; in the fifth it finds none.
    const Case cases[] = {
        { "Plain", "", false },
        { "GainControlPanel", "", true },
        { "ControlPass1", "", false },
        { "ControlPass1", "OuterControl", true }, // "Pass" skips that ancestor, not the walk
        { "ControlPass1", "OuterPass", false },
    };

    for (const auto& c : cases)
    {
        SliderScene scene (c.parent, c.grandparent);
        EXPECT_EQ (ZezUdeLookAndFeel::isEmphasised (scene.slider), c.emphasised) << c.parent << " in " << c.grandparent;

        const auto image = scene.paint (100.5f);
        // Thumb centred on the pixel (100, 20): inner disc 2 px normally, 6 px emphasised.
        EXPECT_TRUE (isAccent (pixelAt (image, 100, 20)));
        // Two pixels right of the thumb's centre is where the two sizes differ: the small disc no
        // longer shows accent there, the large one does.
        EXPECT_EQ (isAccent (pixelAt (image, 102, 20)), c.emphasised) << c.parent << " in " << c.grandparent;
    }
}

TEST (ZezUdeLook, DisabledSlidersLoseOnlyTheirValueLine)
{
    SliderScene scene ("Plain");
    const auto enabled = scene.paint (150.5f);
    savePng (enabled, "look_linear_slider");
    // With the thumb at 150.5, x = 60 lies on the filled part of the track and x = 180 on the
    // rest.
    EXPECT_TRUE (isAccent (pixelAt (enabled, 60, 10))); // value line from the start to the thumb
    EXPECT_FALSE (isAccent (pixelAt (enabled, 180, 10)));

    scene.slider.setEnabled (false);
    // Same position as before, so any difference comes from the enabled state alone.
    const auto disabled = scene.paint (150.5f);
    EXPECT_FALSE (isAccent (pixelAt (disabled, 60, 10)));
    EXPECT_GT (pixelAt (disabled, 60, 10).getAlpha(), 0);          // track still there
    EXPECT_TRUE (isAccent (pixelAt (disabled, 150, 20)));          // thumb still there
    // A quarter of the 200 px track is x = 50, and the mark lies below the track.
    EXPECT_GT (pixelAt (disabled, 50, 21).getAlpha(), 0);          // scale mark at 1/4
}

TEST (ZezUdeLook, RotarySliders)
{
    ZezUdeLookAndFeel look;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // Angles run clockwise from the top, so the dial covers 270 degrees, from 225 to 495. The top
    // is 2 pi, which is (2 - 1.25) / 1.5 = half way, so an arc at full value has to cross it.
    const auto start = juce::MathConstants<float>::pi * 1.25f;
    const auto end = juce::MathConstants<float>::pi * 2.75f;

    const auto draw = [&] (int size)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, size, size, 1.0f, start, end, slider);
        return image;
    };

    // 100 px: radius (80 / 2.6); at full value the arc passes the top of the circle in accent.
    const auto image = draw (100);
    savePng (image, "look_rotary_slider");
    const auto radius = 80.0f / 2.6f;
    // The radius is about 30.8, so the arc's top is at row 50 - 30.8, rounded to 19.
    EXPECT_TRUE (isAccent (pixelAt (image, 50, juce::roundToInt (50.0f - radius))));

    slider.setEnabled (false);
    const auto disabled = draw (100);
    // A disabled dial must show no accent, wherever its arc and pointer lie, so the whole image is
    // sampled at every second row and column.
    bool anyAccent = false;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 100; x += 2)
            anyAccent = anyAccent || isAccent (pixelAt (disabled, x, y));
    EXPECT_FALSE (anyAccent);
    // The same pixel that was accent before still has something drawn on it, so the dial turns
    // grey instead of vanishing.
    EXPECT_GT (pixelAt (disabled, 50, juce::roundToInt (50.0f - radius)).getAlpha(), 0);

    slider.setEnabled (true);
    draw (20); // radius 0: nothing to fail on
}

// Catches the call that drawToggleButton makes for its box and keeps the rectangle and enabled
// flag, then passes everything on, so the pixels are those of the real look.
struct RecordingLook : public ZezUdeLookAndFeel
{
    void drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h, bool ticked, bool enabled,
                      bool highlighted, bool down) override
    {
        box = { x, y, w, h };
        wasEnabled = enabled;
        ZezUdeLookAndFeel::drawTickBox (g, c, x, y, w, h, ticked, enabled, highlighted, down);
    }

    juce::Rectangle<float> box;
    bool wasEnabled = true;
};

TEST (ZezUdeLook, ToggleButtonsScaleTheirTickBoxWithTheHeight)
{
    RecordingLook look;
    juce::ToggleButton toggle ("Toggle");
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::white);

    // Both results fit three quarters of the height with a limit of 15: 40 would give 30 and is
    // cut to 15, 16 gives 12. Centred vertically, the boxes start at y = 12.5 and y = 2.
    for (const auto& [height, size] : { std::pair { 40, 15.0f }, std::pair { 16, 12.0f } })
    {
        toggle.setSize (120, height);
        juce::Image image (juce::Image::ARGB, 120, height, true);
        juce::Graphics g (image);
        look.drawToggleButton (g, toggle, false, false);
        EXPECT_EQ (look.box, juce::Rectangle<float> (4.0f, ((float) height - size) * 0.5f, size, size)) << height;
    }

    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setSize (120, 40);
    juce::Image ticked (juce::Image::ARGB, 120, 40, true);
    {
        juce::Graphics g (ticked);
        look.drawToggleButton (g, toggle, false, false);
    }
    savePng (ticked, "look_toggle_ticked");
    // The box's left edge is at x = 4, and its outline may fall on either side of the pixel
    // border, so one of two columns is enough. Row 20 is the middle of the box.
    EXPECT_TRUE (isAccent (pixelAt (ticked, 4, 20)) || isAccent (pixelAt (ticked, 5, 20))); // box outline

    toggle.setEnabled (false);
    juce::Image disabled (juce::Image::ARGB, 120, 40, true);
    {
        juce::Graphics g (disabled);
        look.drawToggleButton (g, toggle, false, false);
    }
    // The flag does arrive as disabled, so the accent found next is the look's choice and not a
    // lost state.
    EXPECT_FALSE (look.wasEnabled);
    EXPECT_TRUE (isAccent (pixelAt (disabled, 4, 20)) || isAccent (pixelAt (disabled, 5, 20))); // full colour box
}

// JUCE 7 on Linux has no per-glyph fallback: the default typeface must carry every script.
TEST (UiTypeface, DefaultTypefaceDrawsLatinCyrillicAndJapanese)
{
    const auto family = UiTypeface::preferredFamily();
    // Every later check compares with this family, so the test stops here if there is none.
    ASSERT_TRUE (family.isNotEmpty()) << "no CJK font installed (scripts/setup.sh installs fonts-noto-cjk)";

    ZezUdeLookAndFeel look;
    EXPECT_EQ (look.getTypefaceForFont (juce::Font (20.0f))->getName(), family);

    // What text drawing uses: the default look's choice, for a plain font of any component.
    const juce::Font font (24.0f);
    const auto typeface = font.getTypefacePtr();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), family);

    // A missing glyph is drawn as the font's box, the shape an unassigned code point gets.
    const auto outlineOf = [&] (juce::juce_wchar c)
    {
        // Goes the way text drawing does, from character to glyph number to outline, and returns
        // the path as text so that two shapes can be compared for equality.
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        juce::Path outline;
        typeface->getOutlineForGlyph (glyphs.getFirst(), outline);
        return outline.toString();
    };
    // Stands for any character the font lacks; a real character with this same outline counts as
    // missing.
    const auto missing = outlineOf ((juce::juce_wchar) 0x10fffd);

    for (const auto* text : { "Preset Wg", "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9 \xd0\xaf\xd0\xb6", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88" })
    {
        const auto string = juce::String (juce::CharPointer_UTF8 (text));

        for (auto c : string)
        {
            // A space has no outline and would fail the check for an empty one.
            if (c == ' ')
                continue;

            const auto outline = outlineOf (c);
            EXPECT_FALSE (outline.isEmpty()) << text << " U+" << juce::String::toHexString ((int) c);
            // Two ways to fail are told apart: an empty outline would leave a gap in the text, and
            // this one would show the box for missing glyphs.
            EXPECT_NE (outline, missing) << text << " U+" << juce::String::toHexString ((int) c);
        }
    }

    juce::Image image (juce::Image::ARGB, 360, 40, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::white);
        g.setFont (font.withHeight (24.0f));
        g.drawText (juce::String (juce::CharPointer_UTF8 ("EN \xd0\xa0\xd1\x83\xd1\x81 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e")), image.getBounds(), juce::Justification::centredLeft);
    }
    // Saved for looking at only; no check reads this image.
    savePng (image, "typeface_scripts");
}
} // namespace zez_ude_look_and_feel_test
