#include "ui/foundation/ColourContrast.h"
#include "ui/foundation/TextBackdrop.h"

#include <gtest/gtest.h>

namespace text_backdrop_test
{
// A text on the picture behind its panel keeps the theme's colour where it stands out, and
// takes a readable one where it does not; the picture is looked up under the text's own box.
TEST (TextBackdrop, TextsFollowThePictureBehindThem)
{
    juce::Component panel, row;
    juce::Label title, onCard;
    panel.setBounds (0, 0, 200, 100);
    row.setBounds (0, 50, 200, 50);
    panel.addAndMakeVisible (row);
    panel.addAndMakeVisible (title);
    row.addAndMakeVisible (onCard);
    title.setBounds (10, 10, 180, 20);
    onCard.setBounds (10, 10, 180, 20);
    title.setText ("MENDORA EQ", juce::dontSendNotification);
    onCard.setText ("FILTER TYPE", juce::dontSendNotification);

    const juce::Colour darkText (0xff111827u), lightText (0xffe6e6e6u);
    EXPECT_EQ (Theme::TextBackdrop::textColourFor (title, darkText), darkText) << "no picture: the theme's colour";

    // Dark upper half, light lower half, at half the panel's size.
    juce::Image picture (juce::Image::ARGB, 100, 50, true);
    {
        juce::Graphics g (picture);
        g.setColour (juce::Colour (0xff0c0213u));
        g.fillRect (0, 0, 100, 25);
        g.setColour (juce::Colour (0xfff0f0f4u));
        g.fillRect (0, 25, 100, 25);
    }
    Theme::TextBackdrop::setPictureBehind (panel, picture);

    const auto onDark = Theme::TextBackdrop::textColourFor (title, darkText);
    EXPECT_GE (Theme::Contrast::ratio (onDark, juce::Colour (0xff0c0213u)), 7.0f) << "dark text on the dark part turns light";
    EXPECT_EQ (Theme::TextBackdrop::textColourFor (title, lightText), lightText);
    EXPECT_EQ (Theme::TextBackdrop::textColourFor (onCard, darkText), darkText) << "a nested text finds the light part";
    EXPECT_NE (Theme::TextBackdrop::textColourFor (onCard, lightText), lightText);

    // A fill of the text's own lies between: an opaque light one makes dark text fine again.
    EXPECT_EQ (Theme::TextBackdrop::textColourFor (title, darkText, juce::Colours::white), darkText);

    Theme::TextBackdrop::setPictureBehind (panel, {});
    EXPECT_EQ (Theme::TextBackdrop::textColourFor (title, darkText), darkText) << "forgotten";
}
} // namespace text_backdrop_test
