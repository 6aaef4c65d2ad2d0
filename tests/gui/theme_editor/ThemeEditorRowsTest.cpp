/*
 * Drives the colour panel's rows as separate components, without the panel around them, and checks
 * what they show, what they store and when they call back. Programmatic setters change a row
 * silently, while committed text, a slider change sent with a notification and a click reach its
 * callback. The last test renders sliders into an image and finds bar and thumb by their pixel
 * colours.
 */
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

namespace theme_editor_rows_test
{
TEST (ThemeEditorRows, HexTextCommitsOnlyValidColoursAndShowsThemCanonically)
{
    struct Case
    {
        const char* typed;
        juce::uint32 expected; // 0: rejected, the previous colour stays
    };
    // Six digits work with or without the hash. Of eight digits the last two are alpha and are
    // dropped: #FF00AA80 gives 0xffff00aa. Three digits, five digits and empty text are rejected.
    const Case cases[] = {
        { "ff00aa", 0xffff00aa }, { "#ff00aa", 0xffff00aa }, { "#FF00AA80", 0xffff00aa },
        { "#F0A", 0 },            { "12345", 0 },            { "", 0 },
    };
    for (const auto& c : cases)
    {
        ColorPanel::ColourRow row;
        // The starting colour is one that no case produces, so a kept colour cannot be mistaken
        // for an accepted one.
        row.setColour (juce::Colour (0xff123456u), false);
        std::vector<juce::Colour> received;
        row.onColourChanged = [&received] (juce::Colour colour) { received.push_back (colour); };

        row.hexEditor.setText (c.typed, false);
        EXPECT_EQ (row.getColour(), juce::Colour (0xff123456u)) << "typing alone changes nothing: " << c.typed;
        row.commitText();

        // Zero is free to mean rejected, because an accepted colour is opaque and so has 0xff in
        // its top byte.
        if (c.expected != 0)
        {
            EXPECT_EQ (row.getColour(), juce::Colour (c.expected)) << c.typed;
            EXPECT_EQ (row.hexEditor.getText(), "#FF00AA") << c.typed;
            // Has to stop the test on failure, since the next check reads the first element.
            ASSERT_EQ (received.size(), 1u) << c.typed;
            EXPECT_EQ (received[0], juce::Colour (c.expected)) << "the callback gets the opaque colour: " << c.typed;
        }
        else
        {
            EXPECT_EQ (row.getColour(), juce::Colour (0xff123456u)) << c.typed;
            // Rejected text does not stay in the field: the commit writes the current colour back
            // over it.
            EXPECT_EQ (row.hexEditor.getText(), "#123456") << c.typed;
            EXPECT_TRUE (received.empty()) << c.typed;
        }
    }
}

// Nine characters are the hash and eight digits. The filter drops foreign characters before it
// cuts the length: the x goes first, so #1234abcd fits, whereas cutting first would leave only
// #1234abc.
TEST (ThemeEditorRows, HexFieldTakesAtMostNineHexCharacters)
{
    ColorPanel::ColourRow row;
    // Text already in the field would use up part of the nine characters.
    row.hexEditor.setText ({}, false);
    row.hexEditor.insertTextAtCaret ("#12x34abcdefg");
    EXPECT_EQ (row.hexEditor.getText(), "#1234abcd");
    row.hexEditor.insertTextAtCaret ("0");
    EXPECT_EQ (row.hexEditor.getText(), "#1234abcd") << "a tenth character is refused";
}

TEST (ThemeEditorRows, ColourFieldShowsTextInTheContrastingColour)
{
    // Black or white, whichever stands out more: the bright violet #C315FF takes black (4.9:1,
    // white would give 4.3:1), the blue #4F7CFF too (5.7:1 against 3.7:1).
    ColorPanel::ColourRow row;
    // The last pair is the counterpart to the two bright colours: #5337B0 has a relative luminance
    // of about 0.077, which gives white 8.3:1 and black only 2.5:1.
    for (const auto& [colour, text] : { std::pair { 0xfffafafau, juce::Colours::black }, std::pair { 0xff101010u, juce::Colours::white },
                                        std::pair { 0xffc315ffu, juce::Colours::black }, std::pair { 0xff4f7cffu, juce::Colours::black },
                                        std::pair { 0xff5337b0u, juce::Colours::white } })
    {
        // One row takes all the colours in turn, so each call has to replace the text colour
        // chosen for the one before.
        row.setColour (juce::Colour (colour), false);
        EXPECT_EQ (row.hexEditor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (colour));
        EXPECT_EQ (row.hexEditor.findColour (juce::TextEditor::textColourId), text) << juce::String::toHexString ((int) colour);
        EXPECT_EQ (row.pickerButton.findColour (juce::TextButton::buttonColourId), juce::Colour (colour));
    }
}

TEST (ThemeEditorRows, ValueLabelsRoundHalfToEvenAndClampForDisplay)
{
    struct Case
    {
        float value;
        bool bipolar;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even
    // neighbours 12 and 38. Only a bipolar value above zero gets a plus sign.
    const Case cases[] = {
        { 0.88f, false, "88%" }, { 0.3f, true, "+30%" },  { 0.0f, true, "0%" },    { -0.29f, true, "-29%" },
        { 0.125f, false, "12%" }, { 0.375f, false, "38%" }, { -0.125f, true, "-12%" }, { 1.0f, true, "+100%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ColorPanel::AmountRow::formatValue (c.value, c.bipolar), c.text) << c.value;

    ColorPanel::PastelRow pastel;
    pastel.setValue (1.4f);
    EXPECT_EQ (pastel.valueLabel.getText(), "100%");
    ColorPanel::BipolarPastelRow bipolar;
    bipolar.setValue (-3.0f);
    EXPECT_EQ (bipolar.valueLabel.getText(), "-100%");
    // The slider works in percent while the row's setter takes a fraction, so -3.0 asks for -300
    // and stops at the lower end of the range.
    EXPECT_EQ (bipolar.slider.getValue(), -100.0);
}

TEST (ThemeEditorRows, OnlyUserActionsRaiseTheCallbacks)
{
    // The button texts checked below are English, so the locale is fixed before the rows are
    // built; the manager is shared, and another language in it could change them.
    LocaleManager::getInstance().setTableSource ({});
    LocaleManager::getInstance().loadLocale ("en");
    ColorPanel::PastelRow pastel;
    ColorPanel::ToggleRow toggle;
    int amountCalls = 0, toggleCalls = 0;
    // Starts outside the range of the row, so a callback that never came cannot pass for a value.
    float lastAmount = -1.0f;
    pastel.onValueChanged = [&] (float v) { ++amountCalls; lastAmount = v; };
    toggle.onToggled = [&] (bool) { ++toggleCalls; };

    pastel.setValue (0.4f);
    toggle.setState (true);
    EXPECT_EQ (amountCalls, 0);
    EXPECT_EQ (toggleCalls, 0);
    EXPECT_EQ (toggle.toggleButton.getButtonText(), "On");

    // The synchronous notification runs the listeners before the call returns, so the checks need
    // no message loop. The callback gets 30 percent as the fraction 0.3.
    pastel.slider.setValue (30.0, juce::sendNotificationSync);
    EXPECT_EQ (amountCalls, 1);
    EXPECT_FLOAT_EQ (lastAmount, 0.3f);
    EXPECT_EQ (pastel.valueLabel.getText(), "30%");

    // A triggered click is posted as a message and takes effect only once the loop runs. If the
    // wait times out, the count check after it reports the failure.
    toggle.toggleButton.triggerClick();
    mendora::test::pumpUntil ([&] { return toggleCalls == 1; }, 2000);
    EXPECT_EQ (toggleCalls, 1);
    EXPECT_FALSE (toggle.getState());
    EXPECT_EQ (toggle.toggleButton.getButtonText(), "Off");
}

// The amount sliders draw their bar from zero and their thumb on the track: a bipolar backing
// pastel at 0 % shows no bar, -50 % fills to the left of the middle, +50 % to the right; the
// colour picker's red, green and blue sliders are drawn the same way.
TEST (ThemeEditorRows, SliderBarsStartAtZeroAndThumbsSitOnTheTrack)
{
    namespace TC = TemplateConstantsV2;
    const auto bar = TC::CorePalette::ACCENT_PINK, thumb = TC::CorePalette::ACCENT_PURPLE;

    struct Case
    {
        bool bipolar;
        float value;
    };
    for (const auto& c : { Case { true, 0.0f }, Case { true, 0.5f }, Case { true, -0.5f }, Case { false, 0.0f }, Case { false, 0.5f } })
    {
        const auto where = juce::String (c.bipolar ? "bipolar " : "pastel ") + juce::String (c.value);
        ColorPanel::AmountRow row (c.bipolar);
        row.setBounds (0, 0, 400, 52);
        row.setValue (c.value);
        const auto picture = mendora::test::ui::render (row.slider);
        const auto w = picture.getWidth(), h = picture.getHeight();

        // The bar's limits start crossed over, so barRight is still -1 after the scan if no bar
        // pixel was found.
        int barLeft = w, barRight = -1, thumbRows = 0;
        double thumbRowSum = 0.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto pixel = mendora::test::ui::pixelAt (picture, x, y);
                // The thumb is tested first, so its pixels do not count towards the bar. Bar
                // pixels count only within one row of the middle, which keeps the measurement to
                // the track.
                if (mendora::test::ui::coloursClose (pixel, thumb, 8))
                {
                    thumbRowSum += y;
                    ++thumbRows;
                }
                else if (mendora::test::ui::coloursClose (pixel, bar, 8) && std::abs (y - h / 2) <= 1)
                {
                    barLeft = std::min (barLeft, x);
                    barRight = std::max (barRight, x);
                }
            }

        // Guards the division below. The count is of thumb pixels, so the quotient is their mean
        // row; in an image 20 pixels high the middle of rows 0 to 19 is 9.5.
        ASSERT_GT (thumbRows, 0) << where;
        EXPECT_NEAR (thumbRowSum / thumbRows, (h - 1) / 2.0, 1.0) << where << ": the thumb sits on the track";

        // The bar runs from zero (the minimum of a range that does not hold it) to the thumb,
        // which covers its end; its rounded caps reach a little further.
        const auto zero = (int) row.slider.getPositionOfValue (c.bipolar ? 0.0 : row.slider.getMinimum());
        const auto at = (int) row.slider.getPositionOfValue (row.slider.getValue());
        if (zero == at)
        {
            EXPECT_LT (barRight, 0) << where << ": no bar";
        }
        else
        {
            ASSERT_GE (barRight, 0) << where;
            // Which edge belongs to zero depends on the sign: at +50 % it is the bar's left edge,
            // at -50 % the right one.
            EXPECT_NEAR (zero < at ? barLeft : barRight, zero, 4) << where;
            // The thumb hides the end of the bar, so half its diameter is added to the tolerance.
            EXPECT_NEAR (zero < at ? barRight : barLeft, at, 4 + (int) ThemeEditor::SliderLookAndFeel::thumbDiameter / 2) << where;
            EXPECT_GT (barRight - barLeft, std::abs (at - zero) / 2) << where;
        }
    }

    ColorPanel::ColourPickerCallout picker (juce::Colours::red, {});
    int sliders = 0;
    // The selector has its sliders as direct children, and the cast passes over a child of another
    // type.
    for (auto* child : picker.selector.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
        {
            ++sliders;
            EXPECT_NE (dynamic_cast<ThemeEditor::SliderLookAndFeel*> (&slider->getLookAndFeel()), nullptr);
        }
    EXPECT_EQ (sliders, 4) << "red, green, blue and the hidden alpha";
}
} // namespace theme_editor_rows_test
