/*
 * Builds and runs the editor's bottom bar: a menu, a language button, a blackout button, a
 * migration pill and two status notices. State comes in by four ways: parameter changes handed to
 * relays, locale callbacks, the migration registry's listener and a timer that polls the
 * processor. Each updates a label or button and a "shown" flag; resized reads these flags to share
 * out the width, and paintContent reads them to draw the badges. A change of text or visibility
 * therefore has to be followed by a new layout. Callbacks that can outlive the bar hold a
 * SafePointer and test it first.
 */
#include "ui/bars/BottomBarPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/bars/BarIcons.h"
#include "ui/editor/MasterEditor.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
const char* const currentLanguageId = "current_language";
const char* const demoPlayerId = "demoPlayerEnabled";


/** 1 on a light theme (perceived brightness of the background seed above one half), else 0. */
int lightThemeIndex()
{
    const auto c = Theme::ThemeManager::getInstance().seeds.backgroundBase;
    const double r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    // The weights add up to 1, so white gives 1 and black 0. Pure green gives about 0.83 and
    // counts as light, while pure red (0.49) and pure blue (0.26) count as dark.
    return std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b) > 0.5 ? 1 : 0;
}

juce::uint8 alphaByte (float a)
{
    if (a <= 0.0f)
        return 0;
    if (a >= 1.0f)
        return 255;
    // An alpha of 0.234 gives 59.67 and is rounded to 60; the tests above keep the cast within 0
    // to 255.
    return (juce::uint8) juce::roundToInt (a * 255.0f);
}

void drawStatusBadge (juce::Graphics& g, juce::Rectangle<int> r, juce::Colour fill, juce::Colour accent, float s)
{
    if (r.getWidth() < 1 || r.getHeight() < 1)
        return;
    // The pill is 4 pixels narrower and 14 lower than the label's rectangle, so a label 14 pixels
    // high or less gets no badge.
    const float innerW = (float) std::max (0, r.getWidth() - 4), innerH = (float) std::max (0, r.getHeight() - 14);
    if (innerW <= 0.0f || innerH <= 0.0f)
        return;

    const int i = lightThemeIndex();
    // A higher s makes every layer stronger, and light themes use weaker values. With s = 0.45 the
    // fill alpha is 0.12 * 0.45 + 0.18 = 0.234 on a dark theme and 0.08 * 0.45 + 0.14 = 0.176 on a
    // light one.
    const float fillAlpha = (i == 1 ? 0.08f : 0.12f) * s + (i == 1 ? 0.14f : 0.18f);
    const float haloAlpha = (i == 1 ? 0.06f : 0.10f) * s + (i == 1 ? 0.06f : 0.14f);
    const float borderAlpha = 0.14f * s + (i == 1 ? 0.56f : 0.72f);

    const juce::Rectangle<float> inner ((float) r.getX() + 2.0f, (float) r.getY() + 7.0f, innerW, innerH);
    // The halo reaches 3 pixels past the pill at each side and 2 above and below, so it ends 1
    // pixel outside the label's left and right edges.
    const juce::Rectangle<float> halo (inner.getX() - 3.0f, inner.getY() - 2.0f, std::max (0.0f, innerW + 6.0f), std::max (0.0f, innerH + 4.0f));

    g.setColour (accent.withAlpha (alphaByte (haloAlpha)));
    g.fillRoundedRectangle (halo, halo.getHeight() / 2.0f);
    g.setColour (fill.withAlpha (alphaByte (fillAlpha)));
    g.fillRoundedRectangle (inner, innerH / 2.0f);

    // Moved in by half a pixel so that the stroke, 1 pixel wide, covers whole pixels inside the
    // pill instead of straddling its edge.
    const juce::Rectangle<float> outline (inner.getX() + 0.5f, inner.getY() + 0.5f, std::max (0.0f, innerW - 1.0f), std::max (0.0f, innerH - 1.0f));
    g.setColour (fill.interpolatedWith (accent, 0.25f).withAlpha (alphaByte (borderAlpha)));
    g.drawRoundedRectangle (outline, innerH / 2.0f, 1.0f);
}

void drawStatusLabelShadow (juce::Graphics& g, const juce::Label& label, juce::Colour accent, float s)
{
    if (label.getWidth() == 0 || label.getHeight() == 0 || label.getText().isEmpty())
        return;

    const int i = lightThemeIndex();
    const auto b = label.getBounds();
    g.setFont (label.getFont());
    // Two faint copies of the text, the accent one a pixel higher and the text-coloured one a
    // pixel lower, form a soft edge around the label's own text. They use the label's font and a
    // single line to stay aligned with it.
    g.setColour (accent.withAlpha (alphaByte ((i == 1 ? 0.03f : 0.04f) * s + (i == 1 ? 0.02f : 0.04f))));
    g.drawFittedText (label.getText(), b.getX() + 4, b.getY() - 1, std::max (0, b.getWidth() - 8), b.getHeight(), juce::Justification::centred, 1);
    g.setColour (TemplateConstantsV2::Text::PRIMARY.withAlpha (alphaByte ((i == 1 ? 0.10f : 0.14f) * s + (i == 1 ? 0.20f : 0.28f))));
    g.drawFittedText (label.getText(), b.getX() + 4, b.getY() + 1, std::max (0, b.getWidth() - 8), b.getHeight(), juce::Justification::centred, 1);
}

class BottomBarLanguageMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BottomBarLanguageMenuLookAndFeel() { applyThemeColours (*this); }

    // The item colours come from the theme: set again at each theme change, or a menu opened
    // after it would draw the old theme's text on the new background.
    static void applyThemeColours (juce::LookAndFeel& lookAndFeel)
    {
        // Transparent, because the rounded panel is painted in drawPopupMenuBackground; an opaque
        // colour would make the menu window opaque and fill the corners outside the curve.
        lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
        lookAndFeel.setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
        lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
        lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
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
        // Both background callbacks lead to the same painting, whichever one the framework calls.
        drawPopupMenuBackground (g, width, height);
    }

    juce::Font getPopupMenuFont() override { return juce::Font (14.0f, juce::Font::bold); }
};
} // namespace

BottomBarPanel::BottomBarPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& owner)
    : parameters (tree), processor (owner)
{
    setBorderThickness (1.4f);
    // The notices start hidden, and their update methods show them. They ignore the mouse, so a
    // click on a notice goes to what lies beneath.
    for (auto* notice : { &peakDetectionNotice, &audioPlayerNotice })
    {
        notice->setFont (juce::Font (12.0f, juce::Font::bold));
        notice->setJustificationType (juce::Justification::centred);
        notice->setMinimumHorizontalScale (0.7f);
        notice->setInterceptsMouseClicks (false, false);
        notice->setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
        addChildComponent (*notice);
    }

    LocaleManager::getInstance().addLocaleListener (this);

    menuComponent = std::make_unique<BottomMenuComponent> (parameters, processor);
    addAndMakeVisible (*menuComponent);

    // Captured by the callbacks below, since some of them may still be called after the bar has
    // been deleted.
    juce::Component::SafePointer<BottomBarPanel> safe (this);

    blackoutButton = std::make_unique<ToggleIconButtonComponent>();
    // The button only triggers an action; it must not keep an on state of its own after a click.
    blackoutButton->setClickingTogglesState (false);
    blackoutButton->setIconFromSvg (BarIcons::moon);
    blackoutButton->setTooltip (localeText ("tooltip_blackout_button"));
    blackoutButton->onClick = [safe]
    {
        if (safe != nullptr)
            safe->handleBlackoutClick();
    };
    addAndMakeVisible (*blackoutButton);

    languageMenuLookAndFeel = std::make_unique<BottomBarLanguageMenuLookAndFeel>();
    languageButton = std::make_unique<HorizontalButtonWToggle> ("LanguageButton");
    languageButton->setStateTexts ({}, {});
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
        // Showing the menu can run other code, for example a locale load, so the pointer is tested
        // again before the button is used.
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
    // Fills languageCodes, which localeChanged uses as the limit for the selected index; with an
    // empty list that upper limit would be -1. It must therefore run before the localeChanged call
    // below.
    setupLanguageDropdown();

    parameters.addParameterListener (demoPlayerId, this);
    // The language parameter may be absent from the tree. The flag records that a listener was
    // added, so the destructor removes just what was registered.
    if (parameters.getParameter (currentLanguageId) != nullptr)
    {
        parameters.addParameterListener (currentLanguageId, this);
        listensToLanguage = true;
    }

    // getValue is normalised to 0..1, so a switch counts as on above one half.
    if (auto* demo = parameters.getParameter (demoPlayerId))
        updateInternalAudioPlayerNotice (demo->getValue() > 0.5f);

    // Called directly to set the first texts, tooltips and selection. The pill does not exist yet,
    // so its part is skipped, and the pill gets its label below.
    localeChanged();
    updatePeakDetectionForceNotice();

    migratePill = std::make_unique<HorizontalButton> ("MigratePill");
    migratePill->setStateTexts (localeText ("migration_pill_label"), localeText ("migration_pill_label"));
    migratePill->setFontHeight (12.0f);
    migratePill->setClickingTogglesState (false);
    migratePill->onClick = [safe]
    {
        if (safe != nullptr)
            safe->showMigrationDialog();
    };
    addChildComponent (*migratePill);

    migrationListenerId = processor.migrationRegistry.addListener ([safe]
    {
        if (safe != nullptr)
            safe->updateMigratePill();
    });

    // Comes after the listener and the pill are in place, so changes reported during the call
    // reach the pill. The update that follows sets its state even when nothing was reported.
    Migration::refreshAndRunAutomatic (processor.migrationRegistry);
    updateMigratePill();

    // The force reason is a plain atomic without a change message, so it is polled twice a second.
    startTimer (500);
}

// Cuts off every source of callbacks before the children go: timer, registry, locale and
// parameters first, then menus and button callbacks. The components are deleted last, so nothing
// can reach a half-destroyed bar.
BottomBarPanel::~BottomBarPanel()
{
    stopTimer();
    processor.migrationRegistry.removeListener (migrationListenerId);
    // The dialog is shown on the topmost component and not inside this bar, so it is released here
    // explicitly.
    migrationDialog.reset();
    LocaleManager::getInstance().removeLocaleListener (this);
    parameters.removeParameterListener (demoPlayerId, this);
    if (listensToLanguage)
        parameters.removeParameterListener (currentLanguageId, this);

    // An open language menu still points at the look-and-feel.
    juce::PopupMenu::dismissAllActiveMenus();
    if (languageButton != nullptr)
    {
        languageButton->onClick = nullptr;
        languageButton->onNestedChevronToggled = nullptr;
    }
    if (blackoutButton != nullptr)
        blackoutButton->onClick = nullptr;

    menuComponent.reset();
    blackoutButton.reset();
    languageButton.reset();
    // Released only after the open menus were dismissed and the language button is gone.
    languageMenuLookAndFeel.reset();
    migratePill.reset();
}

//==============================================================================
void BottomBarPanel::resized()
{
    // Lays out from left to right with a 5-pixel margin; x is the next free position and remaining
    // the width still to give away. In a bar of 800 x 46 the content is 790 x 36: the menu starts
    // at 5, the language button at 93, the blackout button at 163, and x ends at 207 with 588
    // remaining.
    const int contentWidth = std::max (0, getWidth() - 10);
    const int contentHeight = std::max (0, getHeight() - 10);
    int x = 5;
    int remaining = contentWidth;
    auto advance = [&] (int amount)
    {
        x += amount;
        remaining -= amount;
    };
    auto gap = [&] (int amount) { advance (std::max (0, std::min (remaining, amount))); };

    if (menuComponent != nullptr)
    {
        const int m = std::max (0, std::min (remaining, 80));
        // The menu keeps its 80 pixels even when less is left and is centred on the part it was
        // granted: with 60 remaining it moves 10 pixels to the left and overhangs equally on both
        // sides.
        menuComponent->setBounds (x - (80 - m) / 2, (contentHeight - 30) / 2 + 5, 80, 30);
        menuComponent->setVisible (true);
        menuComponent->updatePopupPosition();
        advance (m);
        gap (8);
    }

    if (languageButton != nullptr)
    {
        const int m = std::max (0, std::min (remaining, 62));
        languageButton->setBounds (x - (62 - m) / 2, (contentHeight - 30) / 2 + 5, 62, 30);
        languageButton->setVisible (true);
        advance (m);
        gap (8);
    }

    if (blackoutButton != nullptr)
    {
        // The blackout button is square, as high as the content but at most 36 pixels.
        const int side = std::min (contentHeight, 36);
        const int m = std::max (0, std::min (remaining, side));
        blackoutButton->setBounds (x + (m - side) / 2, (contentHeight - side) / 2 + 5, side, side);
        blackoutButton->setVisible (true);
        advance (m);
        gap (8);
    }

    const int leftLimit = x + 4;
    // Keeps 70 pixels free at the right end. In the 800-pixel example 518 remain.
    remaining -= 5 + 60 + 5;

    if (migratePill != nullptr)
    {
        if (migratePillShown)
        {
            const int p = std::min (remaining, 78);
            // Placed against the right end of the remaining width: 207 + 518 - 78 = 647 in the
            // example. The pill and its 6-pixel gap then come off the width left for the notices.
            migratePill->setBounds (x + remaining - p, 7, std::max (p, 0), std::max (contentHeight, 4) - 4);
            remaining -= p + 6;
        }
        else
        {
            migratePill->setBounds ({});
        }
    }

    // Another 148 pixels stay free to the left of the pill, which leaves 370 without a pill and
    // 286 with one. On a narrow bar the result can be negative, hence the clamp in the next step.
    remaining -= 140 + 8;

    const int available = std::max (0, remaining - 8);
    // Both are emptied first, so a notice that is no longer shown does not keep its old rectangle.
    peakDetectionNotice.setBounds ({});
    audioPlayerNotice.setBounds ({});

    std::vector<juce::Label*> shown;
    if (audioPlayerNoticeShown)
        shown.push_back (&audioPlayerNotice);
    if (peakDetectionNoticeShown)
        shown.push_back (&peakDetectionNotice);

    std::vector<int> widths;
    for (auto* notice : shown)
    {
        // The text width plus 34 pixels of room for the rounded badge ends, limited to the width
        // available.
        const int natural = (int) std::ceil (notice->getFont().getStringWidthFloat (notice->getText())) + 34;
        widths.push_back (std::max (0, std::min (natural, available)));
    }

    // Keeps a notice between the left buttons and the reserved right part. The inner max stops the
    // upper limit from falling below the lower one, which jlimit does not allow.
    auto clampX = [&] (int wanted, int width) { return juce::jlimit (leftLimit, std::max (leftLimit, leftLimit + available - width), wanted); };

    if (shown.size() == 1)
    {
        // Centred in the whole bar, then pushed inside the limits. A notice 200 wide wants x =
        // 300; without the pill the limits are 211 to 373 and it stays, with the pill the upper
        // limit is 289 and it moves there.
        const int x0 = clampX ((contentWidth - widths[0]) / 2 + 5, widths[0]);
        shown[0]->setBounds (x0, 5, widths[0], contentHeight);
    }
    else if (shown.size() == 2)
    {
        const int u = 8;
        const int room = std::max (0, available - u);
        const int sum = widths[0] + widths[1];
        // Two notices that do not fit shrink in proportion. With 362 available, room is 354, so
        // two of 200 become 177 each; with the gap of 8 they fill the strip of 362 exactly,
        // starting at 211.
        if (sum > room && sum > 0)
            for (auto& w : widths)
                w = std::max (0, juce::roundToInt ((double) w * room / sum));
        const int strip = widths[0] + widths[1] + u;
        const int x0 = clampX ((contentWidth - strip) / 2 + 5, strip);
        shown[0]->setBounds (x0, 5, widths[0], contentHeight);
        shown[1]->setBounds (x0 + widths[0] + u, 5, strip - widths[0] - u, contentHeight);
    }
}

void BottomBarPanel::paintContent (juce::Graphics& g)
{
    // Paints only the decoration for each shown notice, within the bounds set by resized; the text
    // itself belongs to the label.
    for (auto* notice : { &peakDetectionNotice, &audioPlayerNotice })
    {
        const bool shown = notice == &peakDetectionNotice ? peakDetectionNoticeShown : audioPlayerNoticeShown;
        if (! shown || ! notice->isVisible())
            continue;
        drawStatusBadge (g, notice->getBounds(), TemplateConstantsV2::Status::ATTENTION, TemplateConstantsV2::CorePalette::PURPLE_MAGENTA, 0.45f);
        drawStatusLabelShadow (g, *notice, TemplateConstantsV2::CorePalette::PURPLE_MAGENTA, 0.45f);
    }
}

//==============================================================================
void BottomBarPanel::handleBlackoutClick()
{
    // The editor is looked up at each click through the parent chain; a bar that is not inside one
    // ignores the click.
    auto* master = findParentComponentOfClass<MasterEditor>();
    if (master == nullptr)
        return;

    // The switch destroys this bar; it runs on the next turn of the message loop, once the
    // click that asked for it has been handled.
    juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<MasterEditor> (master)]
    {
        if (editor != nullptr)
            editor->switchToBlackout();
    });
}

void BottomBarPanel::updateInternalAudioPlayerNotice (bool enabled)
{
    const auto newText = enabled ? localeText ("bottombar_internal_audio_player_enabled") : juce::String();
    // Compared before the label is changed, because afterwards the old state is lost. Layout is
    // needed only if text or visibility differ, as the notice's width follows its text.
    const bool relayout = audioPlayerNoticeShown != enabled || audioPlayerNotice.getText() != newText;

    audioPlayerNotice.setText (newText, juce::dontSendNotification);
    audioPlayerNotice.setColour (juce::Label::textColourId, enabled ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Text::DISABLED);
    audioPlayerNoticeShown = enabled;
    audioPlayerNotice.setVisible (enabled);
    if (relayout)
        resized();
}

void BottomBarPanel::updatePeakDetectionForceNotice()
{
    // A relaxed load is enough: the number is used alone and no other data is read on the strength
    // of it.
    const int reason = processor.peakDetectionForceReason.load (std::memory_order_relaxed);
    juce::String newText;
    // Only reason 4 has a text. Any other value leaves the string empty, which hides the notice.
    if (reason == 4)
        newText = juce::String ("WINDOW peak detection forced: limiter settling transition").toUpperCase();

    const bool shown = newText.isNotEmpty();
    const bool relayout = peakDetectionNoticeShown != shown || peakDetectionNotice.getText() != newText;

    peakDetectionNotice.setText (newText, juce::dontSendNotification);
    peakDetectionNoticeShown = shown;
    peakDetectionNotice.setVisible (shown);
    if (relayout)
    {
        resized();
        repaint();
    }
}

void BottomBarPanel::timerCallback()
{
    updatePeakDetectionForceNotice();
    if (peakDetectionNoticeShown || audioPlayerNoticeShown)
        repaint();
}

//==============================================================================
void BottomBarPanel::updateMigratePill()
{
    if (migratePill == nullptr)
        return;

    const auto& registry = processor.migrationRegistry;
    bool needs = false, ready = false;
    int pendingCount = 0;
    // Silent migrations never show the pill. For the others the counts are added up, and one ready
    // item is enough for the ready state.
    for (const auto& item : registry.pending)
    {
        if (item.definition->kind == Migration::Kind::Silent)
            continue;
        needs = true;
        pendingCount += item.count;
        if (item.isReady())
            ready = true;
    }

    int done = 0;
    const auto& records = registry.sessionRecords;
    // Counts only records added since the dialog was last opened, and of those only automatic
    // migrations that changed something.
    for (size_t i = migrationRecordsSeen; i < records.size(); ++i)
        if (const auto* definition = registry.find (records[i].id);
            definition != nullptr && definition->kind == Migration::Kind::Automatic && records[i].migrated > 0)
            ++done;

    // Pending work takes precedence over finished work. With nothing pending and two new automatic
    // records, done is 2: the pill shows the done label, a tooltip with the number 2 and the badge
    // style.
    const bool doneState = ! needs && done > 0;
    const auto label = localeText (doneState ? "migration_pill_label_done" : "migration_pill_label");
    if (migratePill->getButtonText() != label)
        migratePill->setStateTexts (label, label);

    if (doneState)
        migratePill->setTooltip (localeText ("migration_pill_tooltip_done").replace ("{count}", juce::String (done)));
    else
        migratePill->setTooltip (localeText (ready ? "migration_pill_tooltip_ready" : "migration_pill_tooltip_blocked")
                                     .replace ("{count}", juce::String (pendingCount)));

    migratePill->setBadgeStyle (ready || doneState);

    const bool visible = needs || done > 0;
    migratePill->setVisible (visible);
    // The pill takes 78 pixels and a gap of 6 from the notices, so the layout is redone when it
    // appears or goes, but not at every registry message.
    if (visible != migratePillShown)
    {
        migratePillShown = visible;
        resized();
    }
}

void BottomBarPanel::showMigrationDialog()
{
    // Climbs to the topmost component so that the dialog is placed over the whole window and not
    // within the bar's height.
    juce::Component* root = this;
    while (root->getParentComponent() != nullptr)
        root = root->getParentComponent();

    // The old dialog is destroyed before the new one is made, so two never exist at once.
    migrationDialog.reset();
    migrationDialog = MigrationDialog::show (*root, processor.migrationRegistry);

    // The close is posted: by the time it runs the pill may have opened a newer dialog, which
    // must stay. Dialogs are told apart by number (a newer one may reuse the older's address).
    juce::Component::SafePointer<BottomBarPanel> safe (this);
    // The first dialog carries number 1 and the second 2; a late close of the first finds the
    // counter at 2 and leaves the second open.
    migrationDialog->onClosed = [safe, shown = ++migrationDialogsShown]
    {
        if (safe != nullptr && safe->migrationDialogsShown == shown)
            safe->migrationDialog.reset();
    };

    // Marks all present records as seen. The done count drops to 0, and the pill disappears unless
    // something is still pending.
    migrationRecordsSeen = processor.migrationRegistry.sessionRecords.size();
    updateMigratePill();
}

//==============================================================================
void BottomBarPanel::applyThemeColours()
{
    peakDetectionNotice.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    audioPlayerNotice.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    // Run again with the unchanged state to put back the disabled colour when the player is off,
    // since the line above set the normal one regardless.
    updateInternalAudioPlayerNotice (audioPlayerNoticeShown);
}

// Labels and look-and-feel hold copies of the theme's colours, so a theme change has to be written
// into each of them again.
void BottomBarPanel::refreshThemeColours()
{
    applyThemeColours();
    if (languageMenuLookAndFeel != nullptr)
        BottomBarLanguageMenuLookAndFeel::applyThemeColours (*languageMenuLookAndFeel);
    if (menuComponent != nullptr)
        menuComponent->refreshThemeColours();
    if (blackoutButton != nullptr)
        blackoutButton->refreshThemeColours();
    if (languageButton != nullptr)
        languageButton->refreshThemeColours();
    repaint();
}

void BottomBarPanel::localeChanged()
{
    // When the call is passed on to the message thread, this one ends here and the whole method
    // runs again there; all that follows may touch components.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (BottomBarPanel& self) { self.localeChanged(); }))
        return;

    if (migratePill != nullptr)
    {
        const auto label = localeText ("migration_pill_label");
        if (migratePill->getButtonText() != label)
        {
            migratePill->setStateTexts (label, label);
            migratePill->repaint();
        }
        updateMigratePill();
    }

    // One flag for all bars of the process. It stops a locale callback raised by the updates below
    // from entering them again; a plain bool is enough because this part runs on the message
    // thread.
    static bool isUpdating = false;
    if (isUpdating)
        return;
    isUpdating = true;

    if (auto* demo = parameters.getParameter (demoPlayerId))
        updateInternalAudioPlayerNotice (demo->getValue() > 0.5f);

    if (languageButton != nullptr)
    {
        // The language button shows only its globe and chevron, so any text it has picked up is
        // removed.
        if (languageButton->getButtonText().isNotEmpty())
        {
            languageButton->setStateTexts ({}, {});
            languageButton->repaint();
        }
        languageButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::language_dropdown, parameters));
    }
    if (blackoutButton != nullptr)
        blackoutButton->setTooltip (localeText ("tooltip_blackout_button"));

    selectedLanguageIndex = juce::jlimit (0, languageCodes.size() - 1, LocaleStrings::getCurrentLanguageIndex (parameters));

    repaint();
    isUpdating = false;
}

// The parameter tree may call this from any thread, even the audio thread. No component is touched
// here; the value is only posted to the relay of its parameter.
void BottomBarPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == demoPlayerId)
        demoPlayerRelay.post (newValue);
    else if (parameterID == currentLanguageId)
        languageRelay.post (newValue);
}

//==============================================================================
void BottomBarPanel::setupLanguageDropdown()
{
    // The position in this list is the language index stored in the parameter. Changing the order
    // alters the meaning of saved values, and changing the length also requires the divisor in
    // handleLanguageMenuResult to change.
    languageCodes = { "en", "ru", "jp", "pt", "de", "es", "fr" };
    languageLabels.clear();
    // The labels are built in the order of the codes so that one index serves both lists. A code
    // without a branch of its own would get the English label.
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
    // The locale is loaded only if it differs from the current one, ignoring case, so opening the
    // menu does not reload it each time.
    if (! locales.getCurrentLocale().equalsIgnoreCase (languageCodes[index]))
        locales.loadLocale (languageCodes[index]);
}

juce::PopupMenu BottomBarPanel::buildLanguageMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (languageMenuLookAndFeel.get());
    // Item ids start at 1 because the menu reports 0 when it is dismissed without a choice. The
    // current language gets the tick.
    for (int i = 0; i < languageLabels.size(); ++i)
        menu.addItem (i + 1, languageLabels[i], true, i == selectedLanguageIndex);
    return menu;
}

void BottomBarPanel::showLanguagePopupMenu()
{
    // The parameter may have changed since the last opening, so the selection is read again before
    // the tick is set.
    syncLanguageSelectionFromState();
    auto menu = buildLanguageMenu();

    auto options = juce::PopupMenu::Options().withMinimumWidth (170).withMaximumNumColumns (1);
    if (languageButton != nullptr)
    {
        const auto screen = languageButton->getScreenBounds();
        // The target is a strip 1 pixel high along the button's lower edge, which makes the menu
        // open beneath the button with their left edges aligned.
        options = options.withTargetScreenArea ({ screen.getX(), screen.getBottom(), screen.getWidth(), 1 });
    }
    // With a parent component the menu is drawn inside the editor's window instead of in a desktop
    // window of its own.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        options = options.withParentComponent (top);

    juce::Component::SafePointer<BottomBarPanel> safe (this);
    // Returns at once; the choice arrives later, when the bar may already be gone.
    menu.showMenuAsync (options, [safe] (int result)
    {
        if (safe != nullptr)
            safe->handleLanguageMenuResult (result);
    });
}

void BottomBarPanel::handleLanguageMenuResult (int itemId)
{
    // Rejects 0, the result of a dismissed menu, and any id beyond the list.
    if (itemId < 1 || itemId > languageCodes.size())
        return;

    const int index = itemId - 1;
    selectedLanguageIndex = index;

    // Maps the seven indices onto the normalised range 0..1: index 0 gives 0, index 3 (pt) gives
    // 0.5 and index 6 (fr) gives 1.
    if (auto* parameter = parameters.getParameter (currentLanguageId))
        parameter->setValueNotifyingHost ((float) index / 6.0f);

    // Loaded directly as well, so the choice takes effect even when the tree has no language
    // parameter.
    LocaleManager::getInstance().loadLocale (languageCodes[index]);
}
