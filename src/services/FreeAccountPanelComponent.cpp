/*
 * Builds, lays out and relabels a panel of labels, links and two buttons. The constructor fills in
 * texts and fonts, wires the button callbacks, registers for language changes and then sets the
 * size, which runs the first layout. A language change is posted to the message thread and ends in
 * refreshLocalisedTexts(), which lays out again because some widths depend on the texts. Colours
 * take their own path through applyThemeColours() and leave the layout alone.
 */
#include "services/FreeAccountPanelComponent.h"

#include "services/RowFlow.h"
#include "services/VersionManager.h"
#include "ui/constants/AppConstants.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/WidgetPainting.h"

namespace TC = TemplateConstantsV2;

namespace
{
/** The links' font: the framework's hyperlink font, scaled to the row height as it draws it. */
constexpr float linkFontHeight = 14.0f;
constexpr float linkHeightRatio = 0.7f;

/** The width a link needs to show its whole text on a row of this height (the framework draws
    it one pixel in from each side and shortens it with dots when it does not fit). */
int linkWidthFor (const juce::HyperlinkButton& link, int rowHeight)
{
    // withHeight replaces the 14 of the constant: a row of 22 pixels is measured with a font 15.4
    // high.
    const auto font = juce::Font (linkFontHeight, juce::Font::underlined).withHeight ((float) rowHeight * linkHeightRatio);
    // Two of the 3 extra pixels are the inset on both sides; the third is spare.
    return WidgetPainting::textWidth (font, link.getButtonText()) + 3;
}
} // namespace

FreeAccountPanelComponent::FreeAccountPanelComponent (juce::AudioProcessorValueTreeState*, bool)
    : emailLink (AppConstants::SUPPORT_EMAIL, juce::String ("mailto:") + AppConstants::SUPPORT_EMAIL),
      chatLink ("Velmoran Discord Server", AppConstants::COMMUNITY_CHAT_URL),
      websiteLink (AppConstants::WEBSITE_URL, AppConstants::WEBSITE_URL),
      checkForUpdatesButton (std::make_unique<HorizontalButton> ("checkForUpdates")),
      closeButton (std::make_unique<juce::TextButton> ("X"))
{
    const auto setUpLabel = [this] (juce::Label& label, const juce::String& text, const juce::Font& font)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (font);
        label.setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (label);
    };

    setUpLabel (titleLabel, localeText ("accountpanel_title"), juce::Font (16.0f, juce::Font::bold));
    setUpLabel (contactHeader, localeText ("accountpanel_contact"), juce::Font (16.0f, juce::Font::bold));

    for (auto* link : { &emailLink, &chatLink, &websiteLink })
    {
        // The true makes the link scale its font to its own height, which is why linkWidthFor()
        // measures from the row height and not from the 14 given here.
        link->setFont (juce::Font (linkFontHeight, juce::Font::underlined), true, juce::Justification::centredLeft);
        addAndMakeVisible (*link);
    }

    setUpLabel (softwareHeader, localeText ("accountpanel_software_updates"), juce::Font (16.0f, juce::Font::bold));

    const auto checkText = localeText ("accountpanel_check_for_updates");
    checkForUpdatesButton->setStateTexts (checkText, checkText);
    checkForUpdatesButton->updateButtonText();
    checkForUpdatesButton->setClickingTogglesState (false);
    // The handler holds a SafePointer, so it does nothing once the panel is gone. It reads
    // onCheckForUpdates at the click, so the owner can set that after construction or leave it
    // empty.
    checkForUpdatesButton->onClick = [safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->onCheckForUpdates)
            panel->onCheckForUpdates();
    };
    addAndMakeVisible (*checkForUpdatesButton);

    setUpLabel (versionLabel, "Version " + VersionManager::getRunningVersion(), juce::Font (10.0f, juce::Font::bold));
    setUpLabel (productNoticeLabel, LocaleManager::getInstance().getProductCopyrightString ("about"), juce::Font (10.0f, juce::Font::bold));
    setUpLabel (vstNoticeLabel, "VST is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.",
                juce::Font (10.0f));
    setUpLabel (asioNoticeLabel, "ASIO is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.",
                juce::Font (10.0f));

    closeButton->onClick = [safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->onClose)
            panel->onClose();
    };
    addAndMakeVisible (*closeButton);

    LocaleManager::getInstance().addLocaleListener (this);
    // Comes after both buttons exist and all texts are set: setSize calls resized(), which
    // measures those texts and uses the button pointers unchecked.
    setSize (initialWidth, initialHeight);
    applyThemeColours();
}

FreeAccountPanelComponent::~FreeAccountPanelComponent()
{
    // Pairs with addLocaleListener in the constructor, so that no later language change is sent to
    // a destroyed panel. A refresh already posted is covered by the SafePointer in
    // localeChanged().
    LocaleManager::getInstance().removeLocaleListener (this);
}

void FreeAccountPanelComponent::paint (juce::Graphics&) {}

void FreeAccountPanelComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // A margin of 14 on each side: the initial width of 480 leaves 452. Widths are held at zero or
    // more, so a very narrow panel gets empty children.
    const auto contentWidth = juce::jmax (w - 28, 0);
    RowFlow rows (14, 14, contentWidth, h - 28);

    // The button takes no row of its own. It lies over the right end of the title row, its right
    // edge on the margin at w - 14, and stays in front because the constructor adds it last.
    if (closeButton->isVisible())
        closeButton->setBounds (w - 44, 14, 30, 30);

    titleLabel.setBounds (rows.take (28, 12));
    contactHeader.setBounds (rows.take (22, 8));

    // The two links share their row in halves; a link whose text needs more takes it from the
    // other, as long as the other keeps what its own text needs.
    const auto linkRow = rows.take (22, 4);
    const auto linkGap = juce::jmin (contentWidth, 8);
    // With 452 pixels of content each half is (452 - 8) / 2 = 222.
    const auto half = juce::jmax (0, (contentWidth - 8) / 2);
    const auto emailNeed = linkWidthFor (emailLink, linkRow.getHeight());
    const auto chatNeed = linkWidthFor (chatLink, linkRow.getHeight());
    auto emailWidth = juce::jmin (contentWidth, half);
    // The email link grows past its half only into room the chat text can spare. With 452 pixels
    // and a chat need of 170 the limit is 452 - 8 - 170 = 274, so an email need of 260 is met in
    // full; with a chat need of 200 the limit is 244 and the email link stops there. The inner
    // jmax keeps the upper limit from falling below the lower one.
    if (emailNeed > emailWidth)
        emailWidth = juce::jlimit (emailWidth, juce::jmax (emailWidth, contentWidth - linkGap - chatNeed), emailNeed);
    emailLink.setBounds (linkRow.withWidth (emailWidth));
    // The chat link takes the rest of the row: an email width of 222 puts it at 14 + 222 + 8 =
    // 244, again 222 wide. The gap shrinks to what is left, so the link never starts beyond the
    // right margin.
    const auto chatX = 14 + emailWidth + juce::jmin (contentWidth - emailWidth, linkGap);
    chatLink.setBounds (chatX, linkRow.getY(), juce::jmax (0, 14 + contentWidth - chatX), linkRow.getHeight());

    websiteLink.setBounds (rows.take (22, 28));

    // The button is 180 wide, or as wide as its text needs, in the room the header's own text
    // leaves; the header keeps 220 where the row has that much left.
    const auto softwareRow = rows.take (30, 0);
    const auto buttonFont = WidgetPainting::boldFont (checkForUpdatesButton->getFontHeight());
    const auto buttonNeed = WidgetPainting::textWidth (buttonFont, checkForUpdatesButton->getButtonText()) + 2 * 16;
    const auto headerNeed = WidgetPainting::textWidth (softwareHeader.getFont(), softwareHeader.getText())
                          + softwareHeader.getBorderSize().getLeftAndRight() + 8;
    // The header's text is served first and the button gets at most the remainder. With 452 pixels
    // and a header need of 160 the room is 292: a button need of 260 is met and the header gets
    // 192. With 300 pixels the room is 140, so the button drops below its usual 180.
    const auto buttonRoom = juce::jmax (0, contentWidth - juce::jmin (contentWidth, headerNeed));
    const auto buttonWidth = juce::jmin (juce::jmax (180, buttonNeed), buttonRoom);
    const auto headerWidth = juce::jmax (0, juce::jmin (220, contentWidth - buttonWidth));
    softwareHeader.setBounds (softwareRow.withWidth (headerWidth));
    checkForUpdatesButton->setBounds (14 + headerWidth, softwareRow.getY(), juce::jmax (0, juce::jmin (contentWidth - headerWidth, buttonWidth)),
                                      softwareRow.getHeight());

    // The footer keeps to the bottom of the content area, whatever the rows above took.
    const auto area = juce::jmax (h - 28, 0);
    // The four labels use 66 of these 82 pixels. At a height of 500 they run from 404 to 470,
    // which leaves 16 free above the margin at 486.
    const auto block = juce::jmin (area, 82);
    auto footerY = 14 + area - block;
    auto footerLeft = block;

    for (auto [label, height] : { std::pair<juce::Label*, int> { &versionLabel, 15 }, { &productNoticeLabel, 15 },
                                  { &vstNoticeLabel, 18 }, { &asioNoticeLabel, 18 } })
    {
        // In a low panel the last labels lose their height first: with 40 pixels the rows become
        // 15, 15, 10 and 0.
        const auto row = juce::jmin (height, footerLeft);
        label->setBounds (14, footerY, contentWidth, row);
        footerY += row;
        footerLeft -= row;
    }
}

void FreeAccountPanelComponent::applyThemeColours()
{
    for (auto* label : { &titleLabel, &contactHeader, &softwareHeader })
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);

    for (auto* link : { &emailLink, &chatLink, &websiteLink })
        link->setColour (juce::HyperlinkButton::textColourId, TC::Text::PRIMARY);

    // The cast picks the overload that takes a byte, where 0xE6 is about 90 percent opacity and
    // 0xCC below is 80; a plain int would be ambiguous with the float overload.
    versionLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xE6));
    productNoticeLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xCC));
    vstNoticeLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    asioNoticeLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
}

void FreeAccountPanelComponent::refreshThemeColours()
{
    applyThemeColours();
    repaint();
}

void FreeAccountPanelComponent::localeChanged()
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        // By the time the posted call runs, the panel may be deleted or taken out of its parent;
        // either way the refresh is skipped.
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->getParentComponent() != nullptr)
            panel->refreshLocalisedTexts();
    });
}

void FreeAccountPanelComponent::refreshLocalisedTexts()
{
    titleLabel.setText (localeText ("accountpanel_title"), juce::dontSendNotification);
    contactHeader.setText (localeText ("accountpanel_contact"), juce::dontSendNotification);
    softwareHeader.setText (localeText ("accountpanel_software_updates"), juce::dontSendNotification);

    const auto checkText = localeText ("accountpanel_check_for_updates");
    // An unchanged text skips the button's update and repaint.
    if (checkForUpdatesButton->getButtonText() != checkText)
    {
        checkForUpdatesButton->setStateTexts (checkText, checkText);
        checkForUpdatesButton->updateButtonText();
        checkForUpdatesButton->repaint();
    }

    productNoticeLabel.setText (LocaleManager::getInstance().getProductCopyrightString ("about"), juce::dontSendNotification);
    // New texts do not change the panel's size, so JUCE would not lay it out by itself, yet the
    // header and button widths depend on them.
    resized();
}
