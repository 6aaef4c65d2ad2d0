/*
 * Exercises the language menu of the bottom bar from its item list to the texts it changes. A
 * choice travels as a menu result (item number, counted from 1) to the bar, which sets the
 * "current_language" parameter (counted from 0) and the global locale; a parameter change from the
 * host has to reach the locale and the tick as well. Most tests call the bar's handler or build
 * the menu directly, and one opens the real popup with a mouse click. Locale and theme colours are
 * shared by the whole process, so tests that change them have to put them back.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

#include <gtest/gtest.h>

#include <memory>

namespace language_menu_test
{
using namespace mendora::test;

/** Both bars stacked as the editor places them, so one screenshot shows every text. */
struct Bars : juce::Component
{
    Bars (ZAROLimiterAudioProcessor& processor)
        : top (processor.apvts, processor), bottom (processor.apvts, processor)
    {
        addAndMakeVisible (top);
        addAndMakeVisible (bottom);
        // Comes last because it triggers resized(), which places both bars.
        setSize (1200, 90);
    }
    void resized() override
    {
        // With the size of 1200 by 90 the top bar covers y 0 to 40 and the bottom bar 50 to 90,
        // leaving a 10 px gap.
        top.setBounds (0, 0, getWidth(), 40);
        bottom.setBounds (0, 50, getWidth(), 40);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    TopBarPanel top;
    BottomBarPanel bottom;
};

bool localeIs (const juce::String& code) { return LocaleManager::getInstance().getCurrentLocale() == code; }

// The plain value is a float, so it is rounded to get a language index from 0 to 6.
int languageParameter (ZAROLimiterAudioProcessor& processor)
{
    return juce::roundToInt (bars::plainValue (processor.apvts, "current_language"));
}

// Looks through the top level of the menu for the given id. If there is none it returns an empty
// string and leaves the tick flag untouched, so callers must initialise the flag.
juce::String itemText (const juce::PopupMenu& menu, int id, bool* ticked = nullptr)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
        {
            if (ticked != nullptr)
                *ticked = it.getItem().isTicked;
            return it.getItem().text;
        }
    return {};
}

/** Runs the message loop until everything posted so far has been delivered (messages are
    handled in order), e.g. the result of a menu that was just closed. */
void deliverPostedMessages()
{
    // The flag is shared with the callback, not held on the stack, because the callback may still
    // run after the wait has timed out and this function has returned.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    pumpUntil ([delivered] { return *delivered; }, 10000);
}

/** Notes whether this program lost the keyboard focus while it lived. Other test programs on
    the same display take it now and then, and the framework closes the menus of a program
    that loses it. */
struct FocusLossWatch : juce::FocusChangeListener
{
    FocusLossWatch() { juce::Desktop::getInstance().addFocusChangeListener (this); }
    ~FocusLossWatch() override { juce::Desktop::getInstance().removeFocusChangeListener (this); }
    // Latches: once focus has gone to no component of this program, getting it back does not clear
    // the flag.
    void globalFocusChanged (juce::Component* focused) override { lost = lost || focused == nullptr; }
    // Also asks for the current state, which catches a loss that has not been reported through the
    // callback.
    bool hasLostFocus() const { return lost || ! juce::Process::isForegroundProcess(); }

    bool lost = false;
};

TEST (LanguageMenu, ListsTheSevenLanguagesAndTicksTheCurrentOne)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    BottomBarPanel bar (processor.apvts, processor);

    // This order is a contract: a code's position is the parameter value, and position plus one is
    // the menu item id.
    EXPECT_EQ (bar.getLanguageCodes(), juce::StringArray ({ "en", "ru", "jp", "pt", "de", "es", "fr" }));
    const auto menu = bar.buildLanguageMenu();
    const char* labels[] = { "ENGLISH (EN)", "РУССКИЙ (RU)", "日本語 (JP)", "PORTUGUÊS (PT)", "DEUTSCH (DE)", "ESPAÑOL (ES)", "FRANÇAIS (FR)" };
    for (int i = 0; i < 7; ++i)
    {
        bool ticked = false;
        EXPECT_EQ (itemText (menu, i + 1, &ticked), juce::String::fromUTF8 (labels[i]));
        // Only the first item may be ticked, as the current language is English.
        EXPECT_EQ (ticked, i == 0);
    }
}

// A theme change reaches the menu's text colours, not only the bar's own: a light theme's
// dark text on its light menu, and back.
TEST (LanguageMenu, ItemColoursFollowAThemeChange)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    BottomBarPanel bar (processor.apvts, processor);
    // Fetched once and read after each refresh, so the bar has to recolour this same object and
    // not replace it.
    auto* lookAndFeel = bar.getLanguageMenuLookAndFeel();
    ASSERT_NE (lookAndFeel, nullptr);

    // These colours are global and writable, so copies are kept for restoring them at the end. The
    // checks in the loop use EXPECT, which lets the test reach that restore even after a failure.
    const auto savedText = TemplateConstantsV2::Text::PRIMARY;
    const auto savedAccent = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    // Near-black first, then near-white, so a colour left over from the previous round would be
    // noticed.
    for (const auto text : { juce::Colour (0xff101018), juce::Colour (0xfff4f4f8) })
    {
        TemplateConstantsV2::Text::PRIMARY = text;
        // Derived from the text colour so that the accent also differs between the two rounds.
        TemplateConstantsV2::CorePalette::ACCENT_PINK = text.contrasting (0.3f);
        bar.refreshThemeColours();
        EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::textColourId), text);
        EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::highlightedTextColourId), text);
        EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::highlightedBackgroundColourId), text.contrasting (0.3f));
    }
    TemplateConstantsV2::Text::PRIMARY = savedText;
    TemplateConstantsV2::CorePalette::ACCENT_PINK = savedAccent;
    bar.refreshThemeColours();
}

TEST (LanguageMenu, ChoiceSetsTheParameterAndTheLocaleAndDismissChangesNothing)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    BottomBarPanel bar (processor.apvts, processor);

    // Item 5 is index 4, "de". No messages are pumped before the checks, so parameter, locale and
    // selected index must all be set before the call returns.
    bar.handleLanguageMenuResult (5);
    EXPECT_EQ (languageParameter (processor), 4);
    EXPECT_TRUE (localeIs ("de"));
    EXPECT_EQ (bar.getSelectedLanguageIndex(), 4);

    // A popup menu reports 0 when it is dismissed without a choice. The short pump gives a wrongly
    // posted change the chance to show up.
    bar.handleLanguageMenuResult (0);
    pumpMessages (20);
    EXPECT_EQ (languageParameter (processor), 4);
    EXPECT_TRUE (localeIs ("de"));

    // Host automation of the parameter loads the language and moves the tick.
    processor.apvts.getParameter ("current_language")->setValueNotifyingHost (6.0f / 6.0f);
    // The normalised value 6/6 = 1.0 is the last of the indices 0 to 6, "fr". The test waits
    // because the locale may follow only once messages are delivered.
    pumpUntil ([] { return localeIs ("fr"); }, 10000);
    EXPECT_TRUE (localeIs ("fr"));
    bool ticked = false;
    // Index 6 is item 7; the text is ignored and only the tick is wanted.
    itemText (bar.buildLanguageMenu(), 7, &ticked);
    EXPECT_TRUE (ticked);
}

TEST (LanguageMenu, NestedToggleOpensTheMenuAndComesBackOff)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    BottomBarPanel bar (processor.apvts, processor);
    bar.setBounds (0, 0, 800, 40);
    // The window is needed both for the button to be painted and for real mouse clicks.
    ui::TestWindow window (bar, 800, 40);

    auto* button = bar.getLanguageButton();
    button->repaint();
    // The button places its nested toggle when it first paints, which a busy machine delays.
    pumpUntil ([button] { return ! button->getNestedToggleBounds().isEmpty(); }, 10000);
    const auto toggle = button->getNestedToggleBounds();
    ASSERT_FALSE (toggle.isEmpty()) << "the language button was not painted within 10 s";

    // A try during which another program took the keyboard focus (and so closed the menu)
    // proves nothing either way: it is made again, for a bounded time.
    bool menuWasOpen = false;
    bool focusLost = false;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    // Repeats only if the menu was not open and focus was lost. A menu that stays closed while
    // focus was kept ends the loop at once and fails the check below.
    do
    {
        // Created anew for each try, so a loss during an earlier one does not excuse this one.
        FocusLossWatch focus;
        // The toggle's bounds are relative to the button; adding the button's position turns them
        // into coordinates of the bar.
        window.click (toggle.getCentre().roundToInt() + button->getPosition());
        pumpMessages (50);
        // The toggle only acts as a trigger: it has to be off again although the menu has just
        // been opened.
        EXPECT_FALSE (button->isNestedToggleOn());
        // Returns true if there was a menu to dismiss, which makes it both the clean-up and the
        // proof that the click opened one.
        menuWasOpen = juce::PopupMenu::dismissAllActiveMenus();
        // Must come before the focus question, so that a focus change already posted is counted
        // for this try.
        deliverPostedMessages();
        focusLost = focus.hasLostFocus();
    } while (! menuWasOpen && focusLost && juce::Time::getMillisecondCounter() < deadline);

    EXPECT_TRUE (menuWasOpen) << "the menu was open" << (focusLost ? " (other programs kept taking the focus)" : "");
    pumpMessages (50);
    EXPECT_TRUE (localeIs ("en")) << "dismissing chose nothing";
}

TEST (LanguageMenu, EveryTextOfTheBarsFollowsEachLanguage)
{
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    Bars bars (processor);
    // Brings up the mute indicator, so that its text is part of the screenshot too.
    bars.top.muteInputStateChanged (true);
    processor.apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr); // a translated title

    const char* mute[] = { "Mute", "Без звука", "ミュート", "Mudo", "Stumm", "Silencio", "Muet" };
    auto& locales = LocaleManager::getInstance();

    for (int i = 0; i < 7; ++i)
    {
        const auto code = bars.bottom.getLanguageCodes()[i];
        SCOPED_TRACE (code.toStdString());
        bars.bottom.handleLanguageMenuResult (i + 1);
        const auto expectedMute = juce::String::fromUTF8 (mute[i]);
        const auto expectedTooltip = juce::String::fromUTF8 (TooltipStrings::topbar_bypass[i]);
        // On a timeout nothing fails here; the checks that follow then report which text stayed
        // behind.
        pumpUntil ([&] { return bars.top.getMuteIndicator()->getText() == expectedMute
                                && bars.top.getBypassButton()->getTooltip() == expectedTooltip; }, 10000);

        auto& top = bars.top;
        EXPECT_EQ (top.getMuteIndicator()->getText(), expectedMute);
        EXPECT_EQ (top.getTitleLabel().getText(), locales.getString ("topbarpanel_plugin_title_postdspeq"));
        // The caption is the translated category name plus a colon, so the category property set
        // above must survive each language switch.
        EXPECT_EQ (top.getPresetButton()->getButtonText(), juce::String::fromUTF8 (LocaleStrings::presetcategory_graphs_full[i]) + ":");
        EXPECT_EQ (top.getAudioSettingsButton()->getTooltip(), locales.getString ("top_bar_audio_settings_button1"));
        EXPECT_EQ (top.getBypassButton()->getName(), juce::String::fromUTF8 (LocaleStrings::topbarpanel_bypass_name[i]));
        EXPECT_EQ (top.getPresetButton()->getName(), juce::String::fromUTF8 (LocaleStrings::topbarpanel_preset_name[i]));
        EXPECT_EQ (top.getBypassButton()->getTooltip(), juce::String::fromUTF8 (TooltipStrings::topbar_bypass[i]));
        EXPECT_EQ (top.getPresetButton()->getTooltip(), juce::String::fromUTF8 (TooltipStrings::topbar_preset[i]));
        EXPECT_EQ (bars.bottom.getLanguageButton()->getTooltip(), juce::String::fromUTF8 (TooltipStrings::language_dropdown[i]));

        // A lookup that finds no translation returns the key in brackets. Comparing with
        // getString() alone would accept that, since both sides would hold the same bracketed key.
        for (auto* textShown : { &top.getTitleLabel(), top.getMuteIndicator() })
            EXPECT_FALSE (textShown->getText().startsWith ("[")) << textShown->getText();
        EXPECT_FALSE (top.getPresetButton()->getButtonText().startsWith ("["));

        ui::snapshotToPng (bars, "bars_language_" + code);
    }
}
} // namespace language_menu_test
