/*
 * Runs a panel that hosts analysers as tiles, chosen with a bar of selector buttons. The layout
 * state says what is hosted; tiles are created from it at construction and on reload, and the
 * buttons' toggle states are derived from the tiles. A button click adds or removes a tile, and a
 * newer generation at the processor's broadcaster rebuilds everything from the stored layout.
 * Parameter changes are only posted to relays, while locale changes refresh the captions and then
 * the layout. The panel's background can come from a shared frame picture, in which case panel and
 * tiles are opaque.
 */
#include "ui/analysers/graph_panel/GraphPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TooltipStrings.h"

#include <algorithm>

namespace
{
constexpr float selectorFontHeight = 10.5f;
// Registering, unregistering and telling changes apart all use this id, so they stay in step.
constexpr const char* loudnessParameterId = "loudnessMeterEnabled";
} // namespace

GraphPanel::GraphPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processorToUse,
                        juce::String pageParameter, GraphLayout::PanelMode mode)
    : apvts (tree), processor (processorToUse), pageParameterId (std::move (pageParameter))
{
    // Set before the state is asked for its macro preference further down.
    layoutState.mode = mode;
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setCardCached (true); // the tiles' views repaint over it many times a second
    setLookAndFeel (&lookAndFeel);
    LocaleManager::getInstance().addLocaleListener (this);

    setupButtons();
    // With a single macro there is nothing to pick: macroPicker stays null, which the rest of the
    // class has to check for.
    if (layoutState.macroPreference().size() > 1)
        setupMacroPicker();

    dropIndicator = std::make_unique<DropIndicator>();
    // The indicator lets clicks through to what lies below it, and addChildComponent leaves it
    // hidden until it is wanted.
    dropIndicator->setInterceptsMouseClicks (false, false);
    addChildComponent (*dropIndicator);

    apvts.addParameterListener (loudnessParameterId, this);
    // A listener hears of later changes only, so the present value is fetched by hand.
    if (auto* loudness = apvts.getParameter (loudnessParameterId))
        setLoudnessSwitchFromValue (loudness->getValue());

    // Called by hand to bring captions, tooltips and picker items up to date. There are no tiles
    // yet, so its loop over them does nothing.
    localeChanged();
    refreshThemeColours();

    if (pageParameterId.isNotEmpty())
    {
        apvts.addParameterListener (pageParameterId, this);
        // Read directly for the same reason as the loudness value. Without a page parameter,
        // active keeps its initial value.
        if (auto* raw = apvts.getRawParameterValue (pageParameterId))
            active = raw->load() > 0.5f;
    }
    feedClock.setEnabled (active);

    if (GraphLayout::Store::chooseInitialLayout (apvts, mode, layoutState))
    {
        // A copy, because removeEntries changes the list that would otherwise be looped over.
        // Entries whose tile cannot be hosted leave the state, so that it does not list analysers
        // the panel lacks.
        const auto entries = layoutState.graphs;
        for (const auto& entry : entries)
            if (! hostGraphTile (entry.kind))
                layoutState.removeEntries (entry.kind);

        // A panel that starts with tiles starts with the bar collapsed; an empty one leaves the
        // bar as it is.
        if (selectorBar != nullptr && ! tiles.empty() && ! selectorBar->collapsed)
            setSelectorBarCollapsed (true);
        syncSelectorButtons();
    }

    syncMacroPickerSelection();
    // Noted after loading and before listening, so only a later generation makes
    // changeListenerCallback reload.
    loadedReloadGeneration = processor.graphLayoutBroadcaster.generation (mode);
    processor.graphLayoutBroadcaster.addChangeListener (this);
}

GraphPanel::~GraphPanel()
{
    // The clock and the outside sources are cut off first, so that none of them calls into the
    // panel while it is taken apart.
    feedClock.setEnabled (false);
    processor.graphLayoutBroadcaster.removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    apvts.removeParameterListener (loudnessParameterId, this);
    if (pageParameterId.isNotEmpty())
        apvts.removeParameterListener (pageParameterId, this);

    // The callbacks are cleared by hand because their SafePointers do not help here: they turn
    // null only in juce::Component's destructor, which runs after this class's members have been
    // destroyed.
    if (macroPicker != nullptr)
        macroPicker->getComboBox().onChange = nullptr;
    for (auto& tile : tiles)
    {
        tile->onOpenInWindow = nullptr;
        tile->onRemove = nullptr;
    }
    for (auto& handle : dividerHandles)
    {
        handle->onDragStart = nullptr;
        handle->onDrag = nullptr;
        handle->onDragEnd = nullptr;
    }
    for (auto* button : { (juce::Button*) vectorscopeSelector.get(), (juce::Button*) polarSampleSelector.get(),
                          (juce::Button*) polarLevelSelector.get(), (juce::Button*) spectrumSelector.get(),
                          (juce::Button*) spectrogramSelector.get(), (juce::Button*) waveformSelector.get(),
                          (juce::Button*) meteringSelector.get(), (juce::Button*) loudnessSelector.get() })
        if (button != nullptr)
            button->onClick = nullptr;
    if (loudnessSelector != nullptr)
        loudnessSelector->onNestedPowerToggled = nullptr;
    if (selectorBar != nullptr)
        selectorBar->onCollapsedChanged = nullptr;

    // The look and feel is a member and dies before the Component base, which must not be left
    // pointing at it.
    setLookAndFeel (nullptr);
}

//==============================================================================
void GraphPanel::setupButtons()
{
    // All eight must exist before applyButtonTexts() and the loops below, which use the buttons
    // without a null check.
    vectorscopeSelector = std::make_unique<HorizontalButton> (juce::String());
    polarSampleSelector = std::make_unique<HorizontalButton> (juce::String());
    polarLevelSelector = std::make_unique<HorizontalButton> (juce::String());
    spectrumSelector = std::make_unique<HorizontalButton> (juce::String());
    spectrogramSelector = std::make_unique<HorizontalButton> (juce::String());
    waveformSelector = std::make_unique<HorizontalButton> (juce::String());
    meteringSelector = std::make_unique<HorizontalButton> (juce::String());
    loudnessSelector = std::make_unique<HorizontalButtonWToggle> (juce::String());
    loudnessSelector->setNestedToggleVisible (true);

    applyButtonTexts();

    for (int i = 0; i < GraphKinds::hostableCount; ++i)
    {
        const auto kind = GraphKinds::fromIndex (i);
        getSelectorButton (kind)->onClick = [safe = juce::Component::SafePointer<GraphPanel> (this), kind]
        {
            auto* panel = safe.getComponent();
            if (panel == nullptr || ! panel->hasUsableParent())
                return;
            // The tile decides, not the button's toggle state, which the click itself has already
            // flipped. syncSelectorButtons() is what brings the button back in line with the
            // tiles.
            if (panel->findTile (kind) != nullptr)
                panel->removeGraph (kind);
            else
                panel->addGraph (kind);
        };
    }

    loudnessSelector->onNestedPowerToggled = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool on)
    {
        auto* panel = safe.getComponent();
        if (panel == nullptr || ! panel->hasUsableParent())
            return;
        if (auto* parameter = panel->apvts.getParameter (loudnessParameterId))
        {
            const float target = on ? 1.0f : 0.0f;
            // The host is notified only of a real change; a switch that already agrees with the
            // parameter sends nothing.
            if (std::abs (parameter->getValue() - target) > 0.01f)
                parameter->setValueNotifyingHost (target);
        }
    };

    selectorBar = std::make_unique<GraphSelectorBar>();
    addAndMakeVisible (*selectorBar);
    selectorBar->buttons.clear();
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
    {
        auto* button = getSelectorButton (GraphKinds::fromIndex (i));
        // The panel's unique_ptrs go on owning the buttons; the bar gets pointers to them in kind
        // order and becomes their parent.
        selectorBar->buttons.push_back (button);
        selectorBar->addAndMakeVisible (*button);
    }
    selectorBar->resized();
    configureAdaptiveSelectorTitles();

    selectorBar->onCollapsedChanged = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool)
    {
        if (auto* panel = safe.getComponent())
        {
            // The bar's height depends on whether it is collapsed, and getContentArea() works out
            // the room for the tiles from that, so the panel has to be laid out again.
            panel->resized();
            panel->repaint();
        }
    };
}

void GraphPanel::setupMacroPicker()
{
    macroPicker = std::make_unique<RoundedDropDownContainer> (juce::String());
    macroPicker->style = RoundedDropDownContainer::Style::transparent;
    macroPicker->fontHeight = 10.5f;
    addChildComponent (*macroPicker);
    // Filled before onChange is set, so the first filling cannot be taken for a choice by the
    // user.
    updateMacroPickerItems();

    macroPicker->getComboBox().onChange = [safe = juce::Component::SafePointer<GraphPanel> (this)]
    {
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->hasUsableParent())
            panel->macroPicked();
    };
}

// Runs at setup and again on each locale change, so it sets texts and properties without creating
// anything.
void GraphPanel::applyButtonTexts()
{
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
    {
        const auto kind = GraphKinds::fromIndex (i);
        const auto text = getGraphTitle (kind);
        // The loudness selector is of another type, with a nested switch, and must not reach the
        // cast below.
        if (kind == GraphKind::loudness)
        {
            loudnessSelector->setStateTexts (text, text);
            loudnessSelector->setClickingTogglesState (true);
            loudnessSelector->setFontHeight (selectorFontHeight);
            loudnessSelector->setNestedToggleVisible (true);
            loudnessSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_loudness, apvts));
            continue;
        }

        // The cast holds because setupButtons() creates all the other selectors as
        // HorizontalButton. A kind with another button type needs its own branch here and in
        // syncSelectorButtons().
        auto* button = static_cast<HorizontalButton*> (getSelectorButton (kind));
        button->setStateTexts (text, text);
        button->setClickingTogglesState (true);
        button->setFontHeight (selectorFontHeight);
    }

    vectorscopeSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_vectorscope, apvts));
    polarSampleSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_polar_sample, apvts));
    polarLevelSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_polar_level, apvts));
    spectrumSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_spectrum, apvts));
    spectrogramSelector->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::tooltip_window_spectrogram, apvts));
    waveformSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_waveform, apvts));
    meteringSelector->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_metering, apvts));
}

// Returns null for mobile, which has no selector, and for a selector not yet created. The switch
// has no default, so a compiler can warn when a new kind is not handled.
juce::Button* GraphPanel::getSelectorButton (GraphKind kind) const noexcept
{
    switch (kind)
    {
        case GraphKind::vectorscope: return vectorscopeSelector.get();
        case GraphKind::polarSample: return polarSampleSelector.get();
        case GraphKind::polarLevel: return polarLevelSelector.get();
        case GraphKind::spectrum: return spectrumSelector.get();
        case GraphKind::spectrogram: return spectrogramSelector.get();
        case GraphKind::waveform: return waveformSelector.get();
        case GraphKind::metering: return meteringSelector.get();
        case GraphKind::loudness: return loudnessSelector.get();
        case GraphKind::mobile: break;
    }
    return nullptr;
}

void GraphPanel::configureAdaptiveSelectorTitles()
{
    if (selectorBar == nullptr || spectrogramSelector == nullptr)
        return;

    const auto longText = getGraphTitle (GraphKind::spectrogram);
    auto& entries = selectorBar->adaptiveTexts;
    // Looked up by button because this runs again on each locale change: the existing entry gets
    // the new long text instead of a second entry being added.
    auto found = std::find_if (entries.begin(), entries.end(), [this] (const auto& e) { return e.button == spectrogramSelector.get(); });

    if (found != entries.end())
    {
        found->longText = longText;
        found->shortText = "SPECTRO";
        // Cleared along with the text change, as what was applied before may belong to the old
        // language.
        found->applied = false;
    }
    else
    {
        entries.push_back ({ spectrogramSelector.get(), longText, "SPECTRO", false, false });
    }
    selectorBar->resized();
}

// Makes the buttons show which tiles exist. It must not notify: in JUCE a notifying toggle change
// counts as a click, and the click handler would add or remove the analyser.
void GraphPanel::syncSelectorButtons()
{
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
    {
        const auto kind = GraphKinds::fromIndex (i);
        const bool hosted = findTile (kind) != nullptr;
        if (kind == GraphKind::loudness)
            loudnessSelector->setToggleState (hosted, juce::dontSendNotification);
        else
            static_cast<HorizontalButton*> (getSelectorButton (kind))->setToggleState (hosted, juce::dontSendNotification);
    }
}

void GraphPanel::setSelectorBarCollapsed (bool shouldBeCollapsed)
{
    if (selectorBar != nullptr)
        selectorBar->setCollapsed (shouldBeCollapsed);
}

void GraphPanel::layoutSelectorBar()
{
    if (selectorBar != nullptr)
        selectorBar->resized();
}

void GraphPanel::setLoudnessSwitchFromValue (float value)
{
    if (loudnessSelector != nullptr)
        loudnessSelector->setNestedToggleOn (value > 0.5f);
}

//==============================================================================
void GraphPanel::paint (juce::Graphics& g)
{
    // If the frame layer has drawn the card, the panel's own content still has to go on top;
    // otherwise the base class does the painting.
    if (paintFrameLayer (g, *this))
        paintContent (g);
    else
        RoundedPanelBase::paint (g);
}

// Draws the frame for the panel or one of its tiles. Returns false when nothing was drawn and the
// caller must paint in the ordinary way, which happens when the picture cannot stand in and the
// layer was not opaque either.
bool GraphPanel::paintFrameLayer (juce::Graphics& g, juce::Component& layer)
{
    // A layer that was opaque when this paint began had nothing painted beneath it: it puts
    // back the picture even when the picture can no longer stand in, drawn anew from what lies
    // beneath now. A tile that the panel turned from opaque in this paint owes the same.
    const auto owed = std::find (tilesOwingPicture.begin(), tilesOwingPicture.end(), &layer);
    // Must be read before useFramePicture(), which may change the layer's opacity and add to the
    // list of owing tiles.
    const bool paintedOverNothing = layer.isOpaque() || owed != tilesOwingPicture.end();
    // The debt is settled by this paint, so it is struck off and does not force another one.
    if (owed != tilesOwingPicture.end())
        tilesOwingPicture.erase (owed);

    const bool standIn = framePicture.canStandIn();
    useFramePicture (standIn);
    if (! standIn && ! paintedOverNothing)
        return false;

    framePicture.paintLayer (g, layer, tileCards(), ! standIn);
    return true;
}

// Switches panel and tiles together between opaque and not. The loop runs before the early return,
// so that new tiles are brought into line even when the panel's own state stays the same.
void GraphPanel::useFramePicture (bool shouldUse)
{
    for (auto& tile : tiles)
    {
        // The parts of the panel under an opaque tile were left unpainted in this paint.
        if (tile->isOpaque() && ! shouldUse
            && std::find (tilesOwingPicture.begin(), tilesOwingPicture.end(), tile.get()) == tilesOwingPicture.end())
            tilesOwingPicture.push_back (tile.get());
        // A tile added since the last change follows the panel here.
        tile->setOpaque (shouldUse);
    }
    if (shouldUse == framePictureInUse)
        return;

    framePictureInUse = shouldUse;
    setOpaque (shouldUse);
    // Once out of use the picture is dropped, so an old one is not taken up again later.
    if (! shouldUse)
        framePicture.invalidate();
}

// Refills one member vector and returns a reference to it: the list holds until the next call, its
// pointers only as long as the tiles live. Hidden tiles and those without area are left out.
const std::vector<RoundedPanelBase*>& GraphPanel::tileCards()
{
    frameCards.clear();
    for (const auto& tile : tiles)
        if (tile->isVisible() && ! tile->getBounds().isEmpty())
            frameCards.push_back (tile.get());
    return frameCards;
}

void GraphPanel::visibilityChanged()
{
    // Only hiding drops the picture; becoming visible needs nothing here.
    if (! isVisible())
        framePicture.invalidate();
}

void GraphPanel::paintContent (juce::Graphics& g)
{
    if (! tiles.empty())
        return;

    const int w = getWidth(), h = getHeight();
    // Mirrors the vertical steps of getContentArea(), with the bar's actual height. For a panel of
    // 400 by 300 with a bar of 40: ih = 284, b = 40, gap = 12, so the message starts at y = 72 and
    // is 360 wide and 208 high. In a tiny panel the sizes stop at 0.
    const int ih = juce::jmax (h - 16, 0);
    const int b = selectorBar != nullptr ? juce::jmin (ih, selectorBar->getHeight()) : 0;
    const int gap = juce::jmin (ih - b, 12);

    g.setColour (TemplateConstantsV2::Text::SECONDARY.withAlpha ((juce::uint8) 0xBF));
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (localeText ("graphpanel_empty_message"),
                      { 20, b + gap + 20, juce::jmax (w - 40, 0), juce::jmax (ih - b - gap - 24, 0) },
                      juce::Justification::centred, 2);
}

void GraphPanel::refreshThemeColours()
{
    // The selectors are known here only as juce::Button, so the cast finds those that can refresh
    // their colours; a null button is passed over as well.
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (getSelectorButton (GraphKinds::fromIndex (i))))
            themed->refreshThemeColours();
    if (selectorBar != nullptr)
        selectorBar->refreshThemeColours();
    if (macroPicker != nullptr)
        macroPicker->refreshThemeColours();
    for (auto& tile : tiles)
        tile->refreshThemeColours();
    // The picture still shows the old colours and has to go before the repaint.
    framePicture.invalidate();
    repaint();
}

void GraphPanel::localeChanged()
{
    // When the call is handed to the message thread, this one ends here. The deferred call runs
    // the whole method again, provided the panel still has a usable parent by then.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (GraphPanel& panel)
                                                     {
                                                         if (panel.hasUsableParent())
                                                             panel.localeChanged();
                                                     }))
        return;

    applyButtonTexts();
    configureAdaptiveSelectorTitles();

    for (auto& tile : tiles)
    {
        tile->title.setText (getGraphTitle (tile->kind), juce::dontSendNotification);
        tile->title.setTooltip (localeText ("graphpanel_move_tooltip"));
        tile->openButton->setStateTexts (localeText ("graphpanel_open_button"), localeText ("graphpanel_open_button"));
        tile->openButton->setTooltip (localeText ("graphpanel_open_tooltip"));
        tile->lockButton->setStateTexts (localeText ("graphpanel_lock_button"), localeText ("graphpanel_lock_button"));
        tile->lockButton->setTooltip (localeText ("graphpanel_lock_tooltip"));
        tile->removeButton->setTooltip (localeText ("graphpanel_remove_tooltip"));
        tile->resized(); // the buttons' widths follow their captions
    }

    // Comes after the captions, since the bar and the panel are laid out from the new texts.
    updateMacroPickerItems();
    syncSelectorButtons();
    layoutSelectorBar();
    resized();
    repaint();
}

// JUCE may call this on the audio thread, so no component is touched: the value is just posted to
// the relay that belongs to the parameter.
void GraphPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == loudnessParameterId)
        loudnessRelay.post (newValue);
    else if (pageParameterId.isNotEmpty() && parameterID == pageParameterId)
        pageRelay.post (newValue);
}

void GraphPanel::setActive (bool shouldBeActive)
{
    // Repeated values stop here, so clock and tiles are switched only on a real change.
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    feedClock.setEnabled (active);

    for (auto& tile : tiles)
        setTileGraphActive (*tile, active);
}

void GraphPanel::feedTiles()
{
    // The size is read again on each turn, so the index stays in range even if draining a tile
    // changes the list.
    for (size_t i = 0; i < tiles.size(); ++i)
        drainGraph (*tiles[i]);
}

// The generation is counted per mode, so a broadcast meant for the other mode does nothing here.
// Reloading stores the new number, and a repeated message for it is then ignored.
void GraphPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &processor.graphLayoutBroadcaster
        && processor.graphLayoutBroadcaster.generation (layoutState.mode) != loadedReloadGeneration)
        reloadLayoutFromProperty();
}

void GraphPanel::clearTiles()
{
    for (auto& tile : tiles)
    {
        // Cleared first, so that a tile being destroyed cannot call back into the panel.
        tile->onOpenInWindow = nullptr;
        tile->onRemove = nullptr;
        tile->onLockToggled = nullptr;
        tile->onDragStarted = nullptr;
        tile->onDragMoved = nullptr;
        tile->onDragEnded = nullptr;
    }
    // Tiles go one at a time from the back, so code that walks the list between two removals meets
    // only living tiles.
    while (! tiles.empty())
        tiles.pop_back();
}

void GraphPanel::reloadLayoutFromProperty()
{
    // The old tiles go first, then what refers to them: the last layout result, a divider drag or
    // tile drag in progress, and the drop indicator.
    clearTiles();
    lastResult = {};
    dividerDrag = {};
    tileDragActive = false;
    draggedKind = GraphKind::mobile;
    if (dropIndicator != nullptr)
        dropIndicator->setVisible (false);

    // The layout a panel built now would start from: the one stored with the instance, else
    // the user default as at construction. A restored state without this mode's layout thus
    // shows what opening it shows, rather than an empty panel whose next change would then
    // overwrite the user default. (The factory reset removes both, so its panels empty.)
    const auto mode = layoutState.mode;
    // Read before the layout is chosen: if another change comes in between, the numbers differ and
    // the next callback reloads again.
    loadedReloadGeneration = processor.graphLayoutBroadcaster.generation (mode);
    GraphLayout::GraphLayoutState fresh;
    // A failed choice starts from an empty state, not from whatever the attempt may have left in
    // it.
    if (! GraphLayout::Store::chooseInitialLayout (apvts, mode, fresh))
        fresh = {};
    // The stored text carries a mode of its own; the panel's mode takes precedence.
    fresh.mode = mode;
    layoutState = std::move (fresh);

    // Copied for the same reason as in the constructor: the loop may remove entries from the list.
    const auto entries = layoutState.graphs;
    for (const auto& entry : entries)
        if (! hostGraphTile (entry.kind))
            layoutState.removeEntries (entry.kind);

    // Set in both directions, unlike at construction: a reload that leaves no tiles opens the bar
    // again.
    if (selectorBar != nullptr)
        setSelectorBarCollapsed (! tiles.empty());

    syncMacroPickerSelection();
    syncSelectorButtons();
    layoutSelectorBar();
    resized();
    repaint();
}

void GraphPanel::saveLayout()
{
    // Stored before the callback, so a listener that reads the store finds the new layout.
    GraphLayout::Store::commit (apvts, layoutState);
    if (onLayoutChanged)
        onLayoutChanged();
}

// Null means the analyser is not hosted, which is how the selector buttons tell adding from
// removing. Each tile has its own allocation, so the pointer stays valid when the list grows,
// until that tile is removed.
GraphPanel::GraphTile* GraphPanel::findTile (GraphKind kind) const noexcept
{
    for (const auto& tile : tiles)
        if (tile->kind == kind)
            return tile.get();
    return nullptr;
}

juce::Rectangle<int> GraphPanel::getContentArea() const
{
    const int w = getWidth(), h = getHeight();
    const int H = juce::jmax (h - 16, 0);
    const int width = juce::jmax (w - 16, 0);

    if (selectorBar == nullptr)
        return { 8, 8, width, H };

    // Uses the height the bar should have at this width, not its current one, so the result is
    // right even before the bar is laid out. At 600 by 400 with a bar height of 30 the area is x =
    // 8, y = 50, 584 wide and 342 high. Too little height is taken from the area first, then from
    // the gap, then from the bar, and none of them goes below 0.
    const int b = juce::jmin (GraphSelectorBar::heightFor ((int) selectorBar->buttons.size(), width, selectorBar->collapsed), H);
    const int gap = juce::jmin (12, H - b);
    return { 8, 8 + b + gap, width, H - b - gap };
}

bool GraphPanel::hasMacroPickerRow (juce::Rectangle<int> contentArea) const noexcept
{
    // In a smaller area the picker gives up its row and the tiles keep all the room.
    return macroPicker != nullptr && contentArea.getWidth() >= 188 && contentArea.getHeight() >= 44;
}

juce::Rectangle<int> GraphPanel::getTileArea() const
{
    auto area = getContentArea();
    // The test uses the whole content area, before the row is cut off; passing the reduced area to
    // hasMacroPickerRow() could give a different answer near the limit.
    if (hasMacroPickerRow (area))
        area.removeFromBottom (macroPickerRowHeight);
    return area;
}
