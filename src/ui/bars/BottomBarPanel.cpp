#include "ui/bars/BottomBarPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/bars/BarIcons.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

namespace
{
const char* const currentLanguageId = "current_language";

class BottomBarLanguageMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BottomBarLanguageMenuLookAndFeel()
    {
        setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
        setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
    }

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override
    {
        const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
        g.setColour (TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xF2));
        g.fillRoundedRectangle (area, 8.0f);
        g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f,
                                                 TemplateConstantsV2::CorePalette::ACCENT_PINK, (float) width, (float) height, false));
        g.drawRoundedRectangle (area, 8.0f, 1.4f);
    }

    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&) override
    {
        drawPopupMenuBackground (g, width, height);
    }

    juce::Font getPopupMenuFont() override { return juce::Font (14.0f, juce::Font::bold); }
};
} // namespace

BottomBarPanel::BottomBarPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& owner)
    : parameters (tree), processor (owner)
{
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addLocaleListener (this);

    juce::Component::SafePointer<BottomBarPanel> safe (this);

    languageMenuLookAndFeel = std::make_unique<BottomBarLanguageMenuLookAndFeel>();
    languageButton = std::make_unique<HorizontalButtonWToggle> ("LanguageButton");
    languageButton->setButtonText ({});
    languageButton->setClickingTogglesState (false);
    languageButton->setMainIconFromSvg (BarIcons::globe);
    languageButton->setNestedToggleKind (HorizontalButtonWToggle::NestedToggleKind::Chevron);
    languageButton->setNestedToggleVisible (true);
    languageButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, parameters));
    languageButton->onClick = [safe]
    {
        if (safe != nullptr)
            safe->showLanguagePopupMenu();
    };
    languageButton->onNestedChevronToggled = [safe] (bool state)
    {
        if (safe == nullptr)
            return;
        if (state)
            safe->showLanguagePopupMenu();
        // The nested toggle only opens the menu; it never stays on.
        if (safe != nullptr && safe->languageButton != nullptr)
        {
            safe->languageButton->setNestedToggleOn (false);
            safe->languageButton->repaint();
        }
    };
    addAndMakeVisible (*languageButton);
    setupLanguageDropdown();

    if (parameters.getParameter (currentLanguageId) != nullptr)
    {
        parameters.addParameterListener (currentLanguageId, this);
        listensToLanguage = true;
    }

    localeChanged();
    startTimer (500);
}

BottomBarPanel::~BottomBarPanel()
{
    stopTimer();
    LocaleManager::getInstance().removeLocaleListener (this);
    if (listensToLanguage)
        parameters.removeParameterListener (currentLanguageId, this);

    // An open language menu still points at the look-and-feel.
    juce::PopupMenu::dismissAllActiveMenus();
    if (languageButton != nullptr)
    {
        languageButton->onClick = nullptr;
        languageButton->onNestedChevronToggled = nullptr;
    }
    languageButton.reset();
    languageMenuLookAndFeel.reset();
}

bool BottomBarPanel::isOnMessageThread() const
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->isThisTheMessageThread();
}

//==============================================================================
void BottomBarPanel::resized()
{
    const int contentWidth = std::max (0, getWidth() - 10);
    const int contentHeight = std::max (0, getHeight() - 10);
    int x = 5;
    int remaining = contentWidth;
    auto advance = [&] (int amount)
    {
        x += amount;
        remaining -= amount;
    };

    // The MENU control's place comes first.
    advance (std::min (remaining, 80));
    advance (std::min (remaining, 8));

    if (languageButton != nullptr)
    {
        const int m = std::min (remaining, 62);
        languageButton->setBounds (x - (62 - m) / 2, (contentHeight - 30) / 2 + 5, 62, 30);
        languageButton->setVisible (true);
        advance (m);
        advance (std::min (remaining, 8));
    }
}

void BottomBarPanel::timerCallback() {}

void BottomBarPanel::refreshThemeColours()
{
    if (languageButton != nullptr)
        languageButton->refreshThemeColours();
    repaint();
}

void BottomBarPanel::localeChanged()
{
    if (! isOnMessageThread())
    {
        juce::WeakReference<BottomBarPanel> weak (this);
        juce::MessageManager::callAsync ([weak] { if (weak != nullptr) weak->localeChanged(); });
        return;
    }

    static bool isUpdating = false;
    if (isUpdating)
        return;
    isUpdating = true;

    if (languageButton != nullptr)
    {
        languageButton->setButtonText ({});
        languageButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, parameters));
    }
    selectedLanguageIndex = juce::jlimit (0, languageCodes.size() - 1, LocaleStrings::getCurrentLanguageIndex (parameters));

    repaint();
    isUpdating = false;
}

void BottomBarPanel::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID != currentLanguageId)
        return;

    juce::WeakReference<BottomBarPanel> weak (this);
    juce::MessageManager::callAsync ([weak] { if (weak != nullptr) weak->syncLanguageSelectionFromState(); });
}

//==============================================================================
void BottomBarPanel::setupLanguageDropdown()
{
    languageCodes = { "en", "ru", "jp", "pt", "de", "es", "fr" };
    languageLabels.clear();
    for (const auto& code : languageCodes)
    {
        const char* label = "ENGLISH (EN)";
        if (code == "ru") label = "РУССКИЙ (RU)";
        else if (code == "jp") label = "日本語 (JP)";
        else if (code == "pt") label = "PORTUGUÊS (PT)";
        else if (code == "de") label = "DEUTSCH (DE)";
        else if (code == "es") label = "ESPAÑOL (ES)";
        else if (code == "fr") label = "FRANÇAIS (FR)";
        languageLabels.add (juce::String::fromUTF8 (label));
    }
    syncLanguageSelectionFromState();
}

void BottomBarPanel::syncLanguageSelectionFromState()
{
    const int index = juce::jlimit (0, languageCodes.size() - 1, LocaleStrings::getCurrentLanguageIndex (parameters));
    selectedLanguageIndex = index;

    auto& locales = LocaleManager::getInstance();
    if (! locales.getCurrentLocale().equalsIgnoreCase (languageCodes[index]))
        locales.loadLocale (languageCodes[index]);
}

juce::PopupMenu BottomBarPanel::buildLanguageMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (languageMenuLookAndFeel.get());
    for (int i = 0; i < languageLabels.size(); ++i)
        menu.addItem (i + 1, languageLabels[i], true, i == selectedLanguageIndex);
    return menu;
}

void BottomBarPanel::showLanguagePopupMenu()
{
    syncLanguageSelectionFromState();
    auto menu = buildLanguageMenu();

    auto options = juce::PopupMenu::Options().withMinimumWidth (170).withMaximumNumColumns (1);
    if (languageButton != nullptr)
    {
        const auto screen = languageButton->getScreenBounds();
        options = options.withTargetScreenArea ({ screen.getX(), screen.getBottom(), screen.getWidth(), 1 });
    }
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        options = options.withParentComponent (top);

    juce::Component::SafePointer<BottomBarPanel> safe (this);
    menu.showMenuAsync (options, [safe] (int result)
    {
        if (safe != nullptr)
            safe->handleLanguageMenuResult (result);
    });
}

void BottomBarPanel::handleLanguageMenuResult (int itemId)
{
    if (itemId < 1 || itemId > languageCodes.size())
        return;

    const int index = itemId - 1;
    selectedLanguageIndex = index;

    if (auto* parameter = parameters.getParameter (currentLanguageId))
        parameter->setValueNotifyingHost ((float) index / 6.0f);

    LocaleManager::getInstance().loadLocale (languageCodes[index]);
}
