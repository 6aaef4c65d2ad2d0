#include "support/TestSupport.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

TEST (ThemeEditorRows, HexTextCommitsOnlyValidColoursAndShowsThemCanonically)
{
    struct Case
    {
        const char* typed;
        juce::uint32 expected; // 0: rejected, the previous colour stays
    };
    const Case cases[] = {
        { "ff00aa", 0xffff00aa }, { "#ff00aa", 0xffff00aa }, { "#FF00AA80", 0xffff00aa },
        { "#F0A", 0 },            { "12345", 0 },            { "", 0 },
    };
    for (const auto& c : cases)
    {
        ColorPanel::ColourRow row;
        row.setColour (juce::Colour (0xff123456u), false);
        std::vector<juce::Colour> received;
        row.onColourChanged = [&received] (juce::Colour colour) { received.push_back (colour); };

        row.hexEditor.setText (c.typed, false);
        EXPECT_EQ (row.getColour(), juce::Colour (0xff123456u)) << "typing alone changes nothing: " << c.typed;
        row.commitText();

        if (c.expected != 0)
        {
            EXPECT_EQ (row.getColour(), juce::Colour (c.expected)) << c.typed;
            EXPECT_EQ (row.hexEditor.getText(), "#FF00AA") << c.typed;
            ASSERT_EQ (received.size(), 1u) << c.typed;
            EXPECT_EQ (received[0], juce::Colour (c.expected)) << "the callback gets the opaque colour: " << c.typed;
        }
        else
        {
            EXPECT_EQ (row.getColour(), juce::Colour (0xff123456u)) << c.typed;
            EXPECT_EQ (row.hexEditor.getText(), "#123456") << c.typed;
            EXPECT_TRUE (received.empty()) << c.typed;
        }
    }
}

TEST (ThemeEditorRows, HexFieldTakesAtMostNineHexCharacters)
{
    ColorPanel::ColourRow row;
    row.hexEditor.setText ({}, false);
    row.hexEditor.insertTextAtCaret ("#12x34abcdefg");
    EXPECT_EQ (row.hexEditor.getText(), "#1234abcd");
    row.hexEditor.insertTextAtCaret ("0");
    EXPECT_EQ (row.hexEditor.getText(), "#1234abcd") << "a tenth character is refused";
}

TEST (ThemeEditorRows, ColourFieldShowsTextInTheContrastingColour)
{
    ColorPanel::ColourRow row;
    for (const auto& [colour, text] : { std::pair { 0xfffafafau, juce::Colours::black }, std::pair { 0xff101010u, juce::Colours::white },
                                        std::pair { 0xffc315ffu, juce::Colours::white } })
    {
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
    EXPECT_EQ (bipolar.slider.getValue(), -100.0);
}

TEST (ThemeEditorRows, OnlyUserActionsRaiseTheCallbacks)
{
    LocaleManager::getInstance().setTableSource ({});
    LocaleManager::getInstance().loadLocale ("en");
    ColorPanel::PastelRow pastel;
    ColorPanel::ToggleRow toggle;
    int amountCalls = 0, toggleCalls = 0;
    float lastAmount = -1.0f;
    pastel.onValueChanged = [&] (float v) { ++amountCalls; lastAmount = v; };
    toggle.onToggled = [&] (bool) { ++toggleCalls; };

    pastel.setValue (0.4f);
    toggle.setState (true);
    EXPECT_EQ (amountCalls, 0);
    EXPECT_EQ (toggleCalls, 0);
    EXPECT_EQ (toggle.toggleButton.getButtonText(), "On");

    pastel.slider.setValue (30.0, juce::sendNotificationSync);
    EXPECT_EQ (amountCalls, 1);
    EXPECT_FLOAT_EQ (lastAmount, 0.3f);
    EXPECT_EQ (pastel.valueLabel.getText(), "30%");

    toggle.toggleButton.triggerClick();
    mendora::test::pumpUntil ([&] { return toggleCalls == 1; }, 2000);
    EXPECT_EQ (toggleCalls, 1);
    EXPECT_FALSE (toggle.getState());
    EXPECT_EQ (toggle.toggleButton.getButtonText(), "Off");
}
