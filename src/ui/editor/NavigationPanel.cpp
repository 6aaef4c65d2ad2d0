/*
 * Builds the navigation column and lays it out: two cards, a divider and a row of three tiles that
 * open or close parts of the editor. A click reaches buttonClicked, which calls the editor, while
 * button attachments keep the matching parameters in step. The power switches of two cards write
 * their parameters directly, and changes from outside come back through parameter listeners, which
 * just post to relays. Layout runs again when a card grows or shrinks and when the texts change. A
 * second panel type wraps the column and gives it its whole area.
 */
#include "ui/editor/NavigationPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/HelpPanel.h"

#include <map>

const char* NavigationPanel::metersGlyph = "M4 13h4v7H4zM10 8h4v12h-4zM16 4h4v16h-4z";
const char* NavigationPanel::splitGlyph = "M3 5h7v2H3zM3 9h7v2H3zM3 13h7v2H3zM3 17h7v2H3zM13 4h8v16h-8z";

namespace
{
// English texts for keys a language table does not carry yet.
juce::String text (const char* key)
{
    static const std::map<juce::String, juce::String> english {
        { "navigationpanel_mendora_eq_title", "Mendora EQ" },
        { "navigationpanel_mendora_eq_description", "Headphone correction, room correction, and target curve loading." },
        { "navigationpanel_graphs_title", "Graphs" },
        { "navigationpanel_graphs_description", "Open visual analyzers for frequency, waveform, loudness, and vectorscope views." },
        { "navigationpanel_help_title", "Help" },
        { "navigationpanel_help_description", "Show guidance for the controls and active DSP surface." },
        { "navigationpanel_meters_title", "Meters" },
        { "navigationpanel_meters_description", "Inspect input, output, drive, and gain-reduction levels." },
        { "navigationpanel_split_title", "Split" },
        { "navigationpanel_split_description", "Show or hide the optional second panel column." }
    };
    const auto value = LocaleManager::getInstance().getString (key);
    // The key in square brackets is taken as the sign of a missing text. A key that this map lacks
    // too is shown in its brackets.
    if (value == "[" + juce::String (key) + "]")
        if (const auto found = english.find (key); found != english.end())
            return found->second;
    return value;
}

// The value is normalised, 0 to 1, as setValueNotifyingHost expects; a null tree or an unknown id
// is ignored.
void setParameter (juce::AudioProcessorValueTreeState* tree, const char* id, float value)
{
    if (tree != nullptr)
        if (auto* p = tree->getParameter (id))
            p->setValueNotifyingHost (value);
}
} // namespace

NavigationPanel::NavigationPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor,
                                  ZAROLimiterAudioProcessorEditorV2* ownerEditor)
    : valueTreeState (state), correctionTree (processor.findPostDSPEQTree()), editor (ownerEditor)
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    LocaleManager::getInstance().addLocaleListener (this);

    graphsCard = std::make_unique<NavigationCardButton> (text ("navigationpanel_graphs_title"));
    eqCard = std::make_unique<NavigationCardButton> (text ("navigationpanel_mendora_eq_title"));
    helpCard = std::make_unique<NavigationCardButton> (text ("navigationpanel_help_title"));
    metersCard = std::make_unique<NavigationCardButton> (text ("navigationpanel_meters_title"));
    configureNavigationCard (*graphsCard, text ("navigationpanel_graphs_title"), text ("navigationpanel_graphs_description"), false);
    configureNavigationCard (*eqCard, text ("navigationpanel_mendora_eq_title"), text ("navigationpanel_mendora_eq_description"), true);
    configureNavigationCard (*helpCard, text ("navigationpanel_help_title"), text ("navigationpanel_help_description"), true);
    configureNavigationCard (*metersCard, text ("navigationpanel_meters_title"), text ("navigationpanel_meters_description"), false);

    const std::pair<NavigationCardButton*, const char*> named[] = { { graphsCard.get(), "Graphs Column" }, { eqCard.get(), "PostDSPEQ Panel" },
                                                                   { helpCard.get(), "Help Column" }, { metersCard.get(), "Meter Column" } };
    for (const auto& [card, name] : named)
    {
        addAndMakeVisible (*card);
        card->setClickingTogglesState (true);
        card->addListener (this);
        card->setName (name);
        if (card == helpCard.get())
        {
            helpCard->setPowerToggleVisible (true);
            auto* tooltips = dynamic_cast<juce::AudioParameterBool*> (valueTreeState.getParameter ("tooltip_enabled"));
            // The stored state goes in before onPowerToggled is assigned; the other way round,
            // setPowerToggleState would report it and write it straight back to the parameter.
            helpCard->setPowerToggleState (tooltips != nullptr && tooltips->get());
            helpCard->onPowerToggled = [this] (bool on) { setParameter (&valueTreeState, "tooltip_enabled", on ? 1.0f : 0.0f); };
        }
    }

    helpCard->setDisplayMode (NavigationCardButton::DisplayMode::Tile);
    metersCard->setDisplayMode (NavigationCardButton::DisplayMode::Tile);
    metersCard->cardGlyphPath = metersGlyph;
    metersCard->applyGlyphForMode();

    splitCard = std::make_unique<NavigationCardButton> (text ("navigationpanel_split_title"));
    splitCard->setDisplayMode (NavigationCardButton::DisplayMode::Tile);
    splitCard->setPowerToggleVisible (false);
    splitCard->setCardText (text ("navigationpanel_split_title"), text ("navigationpanel_split_description"));
    splitCard->cardGlyphPath = splitGlyph;
    splitCard->applyGlyphForMode();
    splitCard->setClickingTogglesState (true);
    addAndMakeVisible (*splitCard);
    splitCard->addListener (this);
    splitCard->setName ("Inspector Column");

    // The attachments push the stored values into the cards at once, which reaches buttonClicked
    // while the editor is still being built; the editor skips the panels it has not built yet.
    using Attachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    // A parameter the tree does not have leaves its card without an attachment; the card can still
    // be clicked and reaches the editor.
    const auto attach = [this] (const char* id, juce::Button& button) -> std::unique_ptr<Attachment>
    {
        if (valueTreeState.getParameter (id) == nullptr)
            return nullptr;
        return std::make_unique<Attachment> (valueTreeState, id, button);
    };
    graphsAttachment = attach ("nav1_button", *graphsCard);
    helpAttachment = attach ("nav7_button", *helpCard);
    metersAttachment = attach ("nav8_button", *metersCard);
    splitAttachment = attach ("right_column_open", *splitCard);
    // If the graphs and EQ cards are both stored as on and there is an editor, the click caused by
    // attaching the graphs card has already set nav11_button to 0, so the EQ card is attached as
    // off.
    eqAttachment = attach ("nav11_button", *eqCard);

    eqCard->setPowerToggleVisible (true);
    {
        auto* raw = correctionTree != nullptr ? correctionTree->getRawParameterValue ("postdsp_enabled") : nullptr;
        eqCard->setPowerToggleState (raw != nullptr && raw->load() > 0.5f);
    }
    eqCard->onPowerToggled = [this] (bool on) { setParameter (correctionTree, "postdsp_enabled", on ? 1.0f : 0.0f); };

    valueTreeState.addParameterListener ("tooltip_enabled", this);
    if (correctionTree != nullptr)
        correctionTree->addParameterListener ("postdsp_enabled", this);

    // The editor has the last word on what is open: its state replaces what the attachments set,
    // silently, so no click runs and no parameter is written.
    if (editor != nullptr)
    {
        graphsCard->setToggleState (editor->isGraphPanelRequested(), juce::dontSendNotification);
        splitCard->setToggleState (editor->isRightColumnOpen(), juce::dontSendNotification);
        eqCard->setToggleState (editor->isPostDSPEQPanelShown(), juce::dontSendNotification);
        helpCard->setToggleState (editor->isHelpPanelVisible(), juce::dontSendNotification);
        metersCard->setToggleState (editor->areMetersVisible(), juce::dontSendNotification);
    }

    setLookAndFeel (&lookAndFeel);
    resized();
}

NavigationPanel::~NavigationPanel()
{
    // Listeners go first, so that no locale or parameter change starts new work on a panel being
    // torn down.
    LocaleManager::getInstance().removeLocaleListener (this);
    valueTreeState.removeParameterListener ("tooltip_enabled", this);
    if (correctionTree != nullptr)
        correctionTree->removeParameterListener ("postdsp_enabled", this);
    setLookAndFeel (nullptr);

    // The attachments refer to the cards and must go while those still exist; resetting them here
    // makes that independent of the order of the members.
    eqAttachment.reset();
    splitAttachment.reset();
    metersAttachment.reset();
    helpAttachment.reset();
    graphsAttachment.reset();
}

void NavigationPanel::configureNavigationCard (NavigationCardButton& card, const juce::String& title, const juce::String& description, bool powerToggleVisible)
{
    card.setClickingTogglesState (true);
    card.collapsedHeight = 54;
    card.expandedHeight = 84;
    card.setPowerToggleVisible (powerToggleVisible);
    card.setCardText (title, description);
    // A card only flags that it has grown; this new layout is what gives it the height. The safe
    // pointer turns a call made after the panel is gone into nothing.
    card.onExpandedChanged = [safe = juce::Component::SafePointer<NavigationPanel> (this)] (bool)
    {
        if (safe != nullptr)
            safe->resized();
    };
}

void NavigationPanel::hideAllNavigationButtons()
{
    for (auto* card : { eqCard.get(), graphsCard.get(), metersCard.get(), helpCard.get(), splitCard.get() })
        if (card != nullptr)
            card->setVisible (false);
}

// Runs for clicks by the user and for changes the attachments apply. Without an editor nothing
// opens, though the attachments still store the state.
void NavigationPanel::buttonClicked (juce::Button* button)
{
    if (editor == nullptr)
        return;
    const bool on = button->getToggleState();

    if (button == eqCard.get())
    {
        if (on)
        {
            setParameter (&valueTreeState, "nav11_button", 1.0f);
            editor->setPostDSPEQPanelVisible (true);
        }
        else
        {
            editor->setPostDSPEQPanelVisible (false);
        }
    }
    else if (button == graphsCard.get())
    {
        if (on && eqCard != nullptr)
        {
            // The order matters: with the card already off, the attachment finds nothing to change
            // when nav11_button drops to 0 and sends no click, so the EQ branch above is not
            // entered from here.
            eqCard->setToggleState (false, juce::dontSendNotification);
            setParameter (&valueTreeState, "nav11_button", 0.0f);
        }
        editor->setGraphPanelVisible (on);
    }
    else if (button == splitCard.get())
    {
        editor->setRightColumnOpen (on);
    }
    else if (button == helpCard.get())
    {
        editor->setHelpPanelVisible (on);
    }
    else if (button == metersCard.get())
    {
        editor->setMeterContainerVisible (on);
    }
}

// The tree may call this on whichever thread changed the value, so no component is touched here;
// the value goes to a relay.
void NavigationPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == "tooltip_enabled")
        tooltipRelay.post (newValue);
    else if (parameterID == "postdsp_enabled")
        correctionRelay.post (newValue);
}

void NavigationPanel::showPowerState (NavigationCardButton* card, bool on)
{
    if (card == nullptr || card->getPowerToggle() == nullptr)
        return;

    if (card->getPowerToggle()->getToggleState() != on)
    {
        // Set directly and silently: setPowerToggleState would call onPowerToggled, which writes
        // the value back to the parameter it may have come from. The surface update repaints the
        // card.
        card->getPowerToggle()->setToggleState (on, juce::dontSendNotification);
        card->updateSurfaceModel();
    }
}

void NavigationPanel::applyTexts()
{
    eqCard->setCardText (text ("navigationpanel_mendora_eq_title"), text ("navigationpanel_mendora_eq_description"));
    graphsCard->setCardText (text ("navigationpanel_graphs_title"), text ("navigationpanel_graphs_description"));
    helpCard->setCardText (text ("navigationpanel_help_title"), text ("navigationpanel_help_description"));
    metersCard->setCardText (text ("navigationpanel_meters_title"), text ("navigationpanel_meters_description"));
    splitCard->setCardText (text ("navigationpanel_split_title"), text ("navigationpanel_split_description"));
    resized(); // the row's tiles are shared out by their captions' widths
}

void NavigationPanel::localeChanged()
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Posted, since components belong to the message thread; the panel may be deleted before
        // the call runs, and the safe pointer is then null.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<NavigationPanel> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->applyTexts();
                                         });
        return;
    }
    applyTexts();
}

void NavigationPanel::refreshThemeColours()
{
    for (auto* card : { eqCard.get(), graphsCard.get(), metersCard.get(), helpCard.get(), splitCard.get() })
        if (card != nullptr)
            card->refreshThemeColours();
    repaint();
}

void NavigationPanel::resized()
{
    // splitCard is the last card built, so once it exists the others do too.
    if (splitCard == nullptr)
        return; // still being built

    // Works downwards with y as the next free position and remaining as the height left. With h =
    // 300, ch is 290 and the top margin 4, so y starts at 9 with 286 px remaining.
    const int w = getWidth(), h = getHeight();
    const int cw = juce::jmax (w - 10, 0), ch = juce::jmax (h - 10, 0);

    // Everything is hidden first; below, just what gets room is shown again, so a card without
    // space stays out of sight.
    hideAllNavigationButtons();
    for (auto* tile : { metersCard.get(), helpCard.get(), splitCard.get() })
        tile->setDisplayMode (NavigationCardButton::DisplayMode::Tile);
    dividerY = 0.0f;
    dividerWidth = 0.0f;

    const int top = juce::jmin (ch, 4);
    int y = 5 + top;
    int remaining = ch - top;
    const int g = (int) (dividerThickness + 0.5f);

    // 71 is the tile row of 66 px plus a 5 px gap, 59 a collapsed full card of 54 plus 5, 45 a
    // compact one of 40 plus 5. The totals are g + 189 and g + 175: with g + 180 px remaining, the
    // graphs card turns compact and the EQ card stays full; below g + 175 both are compact.
    // Collapsed heights are used, so a card growing under the pointer does not change the forms.
    const int need = g + 71 + (eqCard != nullptr ? 59 : 0) + (graphsCard != nullptr ? 59 : 0);
    const int needCompact = g + 71 + (eqCard != nullptr ? 59 : 0) + (graphsCard != nullptr ? 45 : 0);
    const auto setForm = [] (NavigationCardButton& card, bool compact)
    {
        card.collapsedHeight = compact ? 40 : 54;
        card.expandedHeight = compact ? 40 : 84;
        card.setDisplayMode (compact ? NavigationCardButton::DisplayMode::CompactCard : NavigationCardButton::DisplayMode::FullCard);
    };
    setForm (*graphsCard, need > remaining);
    setForm (*eqCard, needCompact > remaining);

    for (auto* card : { eqCard.get(), graphsCard.get() })
    {
        if (remaining <= 0)
            break;
        card->setVisible (true);
        // An expanded full card takes its extra 30 px from what is below: at the exact height for
        // two full cards the tile row shrinks from 66 to 36 px.
        const int cardHeight = juce::jmin (card->getLayoutHeight(), remaining);
        card->setBounds (5, y, cw, cardHeight);
        y += cardHeight;
        remaining -= cardHeight;
        const int spacing = juce::jmin (5, remaining);
        y += spacing;
        remaining -= spacing;
    }

    if (remaining > 0)
    {
        dividerY = (float) y;
        dividerWidth = (float) w;
        const int t = juce::jmin (g, remaining);
        remaining -= t;
        const int s = juce::jmin (5, remaining);
        remaining -= s;
        if (remaining > 0)
        {
            const int rowY = y + t + s, rowH = juce::jmin (remaining, 66);
            const int cell = juce::jmax ((cw - 10) / 3, 1);
            // Equal thirds, unless a caption would need less than 10 px to fit its third
            // ("MEDIDORES"): then each tile gets what its caption needs at the largest size the
            // row allows and an equal share of what is left, so the captions share one size
            // (where even 10 px is too large, the tiles squeeze or wrap them).
            const juce::Font captionFont (12.0f, juce::Font::bold);
            // Measured at a fixed 12 px, not at the size the tiles have now, so the split does not
            // depend on the layout before.
            const auto captionWidth = [&captionFont] (NavigationCardButton& tile)
            { return captionFont.getStringWidthFloat (tile.getSurface() != nullptr ? tile.getSurface()->upperTitle : juce::String()); };
            const float widths[] = { captionWidth (*metersCard), captionWidth (*helpCard), captionWidth (*splitCard) };
            int metersCell = cell, helpCell = cell;
            const auto fitsAtFloor = [cell] (float width) { return width * 10.0f / 12.0f + 9.0f <= (float) cell; };
            if (! fitsAtFloor (widths[0]) || ! fitsAtFloor (widths[1]) || ! fitsAtFloor (widths[2]))
            {
                constexpr float slack = 9.0f; // the caption area's inset, and a pixel of rounding
                const float shared = (float) juce::jmax (0, cw - 10);
                const float textWidth = widths[0] + widths[1] + widths[2];
                // For cw = 190 and caption widths 70, 40 and 45, shared is 180 and the scale (180
                // - 27) / 155, about 0.987. The meters tile gets 69.1 + 9, cut to 78 px, and the
                // help tile 39.5 + 9, cut to 48 px. The jmax keeps the scale from going negative
                // in a panel too narrow for the insets alone.
                const float scale = textWidth > 0.0f ? juce::jmax (0.0f, shared - 3.0f * slack) / textWidth : 1.0f;
                const float extra = (shared - textWidth * scale - 3.0f * slack) / 3.0f;
                metersCell = juce::jmax (1, (int) (widths[0] * scale + slack + extra));
                helpCell = juce::jmax (1, (int) (widths[1] * scale + slack + extra));
            }
            int x = 5, left = cw;
            const int metersW = juce::jmin (metersCell, left);
            metersCard->setBounds (x, rowY, metersW, rowH);
            x += metersW;
            left -= metersW;
            int gap = juce::jmin (5, left);
            x += gap;
            left -= gap;
            const int helpW = juce::jmin (helpCell, left);
            helpCard->setBounds (x, rowY, helpW, rowH);
            x += helpW;
            left -= helpW;
            gap = juce::jmin (5, left);
            x += gap;
            left -= gap;
            // The last tile takes the rest, including the pixels lost to rounding, so the row ends
            // flush with the cards: in the example 190 - 78 - 5 - 48 - 5 = 54 px.
            splitCard->setBounds (x, rowY, left, rowH);
            for (auto* tile : { metersCard.get(), helpCard.get(), splitCard.get() })
                tile->setVisible (true);
        }
    }
    shareTileCaptionHeight();
    repaint();
}

// Takes the smallest of the three fitting heights and gives it to all three tiles, so the tiles
// must have their new bounds first. Tiles of 78, 48 and 54 px with captions of 70, 40 and 45 px
// fit 11.5, 11.5 and 12 px, so the row uses 11.5.
void NavigationPanel::shareTileCaptionHeight()
{
    float height = 12.0f;
    for (auto* tile : { metersCard.get(), helpCard.get(), splitCard.get() })
        height = juce::jmin (height, tile->getTileCaptionHeightToFit());
    for (auto* tile : { metersCard.get(), helpCard.get(), splitCard.get() })
        tile->setTileCaptionHeight (height);
}

void NavigationPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);
    if (dividerY > 0.0f)
    {
        namespace TC = TemplateConstantsV2;
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, dividerY, TC::CorePalette::ACCENT_PINK, dividerWidth, dividerY, false));
        // Inset by 12 px at both ends, while the gradient spans the whole panel width.
        g.fillRoundedRectangle ({ 12.0f, dividerY, dividerWidth - 24.0f, dividerThickness }, dividerThickness / 2.0f);
    }
}

// Either component may be null. The window buttons are hidden here and again at every layout, so
// showing them elsewhere lasts until the next resize.
NavigationMasterPanel::NavigationMasterPanel (NavigationPanel* navigation, juce::Component* windowButtons)
    : navigationPanel (navigation), windowButtonPanel (windowButtons)
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    if (navigationPanel != nullptr && navigationPanel->getParentComponent() != this)
        addAndMakeVisible (*navigationPanel);
    if (windowButtonPanel != nullptr)
        windowButtonPanel->setVisible (false);
}

void NavigationMasterPanel::resized()
{
    if (navigationPanel != nullptr)
    {
        navigationPanel->setBounds (0, 0, juce::jmax (getWidth(), 0), getHeight());
        navigationPanel->setVisible (true);
    }
    if (windowButtonPanel != nullptr)
        windowButtonPanel->setVisible (false);
}

void NavigationMasterPanel::refreshThemeColours()
{
    if (navigationPanel != nullptr)
        navigationPanel->refreshThemeColours();
    repaint();
}
