/*
 * Feeds accented Latin and Cyrillic captions to five widgets and compares what each one shows with
 * the expected capitals. The process locale is set to "C" first and put back at the end, since it
 * is shared by the whole program.
 */
#include "ui/editor/NavigationCardButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace upper_case_captions_test
{
// The widgets that show their captions in upper case do so for every language's letters, with
// the process in the "C" locale as a host or the standalone program runs it.
TEST (UpperCaseCaptions, AccentedAndCyrillicLettersAreUpperCasedByEveryWidget)
{
    // Copied into a string because setlocale returns a pointer to storage that a later call may
    // overwrite.
    const std::string savedLocale = std::setlocale (LC_ALL, nullptr);
    std::setlocale (LC_ALL, "C");

    struct Widget
    {
        const char* name;
        // Builds a fresh widget for the given caption and returns the text it would show.
        std::function<juce::String (const juce::String&)> shownFor;
    };
    const Widget widgets[] {
        { "navigation card", [] (const juce::String& t)
          {
              NavigationCardButton card (t);
              card.setCardText (t, {});
              return card.getSurface()->upperTitle;
          } },
        { "knob title", [] (const juce::String& t) { return RotaryKnobContainer (t).getTitleText(); } },
        { "preset pill", [] (const juce::String& t)
          {
              HorizontalButtonWDualToggle pill ("pill");
              pill.setSize (400, 30);
              pill.setButtonText (t);
              // No window lays the pill out here, so after size and text are set the layout is run
              // by hand before the caption is read.
              pill.updateLayoutAndMarquee();
              return pill.getUpperCaseCaption();
          } },
        { "drop-down item", [] (const juce::String& t)
          {
              RoundedDropDownContainer dropDown ({});
              dropDown.setItems ({ t });
              return dropDown.getComboBox().getItemText (0);
          } },
        { "toggle label", [] (const juce::String& t) { return ToggleButtonContainer (t).label.getText(); } },
    };

    struct Text { const char* text; const char* upper; };
    // The literals are UTF-8, so both sides go through fromUTF8 before they are compared.
    const Text texts[] { { "Gráficos", "GRÁFICOS" }, { "Indicateurs œ", "INDICATEURS Œ" }, { "Индикаторы", "ИНДИКАТОРЫ" } };

    // Five widgets times three texts make 15 checks; a failed one does not stop the test, so the
    // locale is still restored.
    for (const auto& widget : widgets)
        for (const auto& text : texts)
            EXPECT_EQ (widget.shownFor (juce::String::fromUTF8 (text.text)), juce::String::fromUTF8 (text.upper)) << widget.name;

    EXPECT_EQ (std::string (std::setlocale (LC_ALL, nullptr)), "C") << "the process locale is left alone";
    std::setlocale (LC_ALL, savedLocale.c_str());
}
} // namespace upper_case_captions_test
