/*
 * Builds the plug-in's editor, restores its size, column width and last route from the state tree,
 * and connects its panels through callbacks. The constructor sets the language first, then creates
 * and adds the panels, and last applies visibility, size limits and the saved route. The
 * destructor first cuts the listeners and callbacks that lead back to the editor, and only then
 * deletes the panels. Help text comes from a polling relay that looks up the tooltip under the
 * pointer and rests while the pointer is outside the program's windows.
 */
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include "processor/ZaroLimiterProcessor.h"
#include "processor/visualization/ZAROVisualizationEngine.h"
#include "services/VersionManager.h"
#include "ui/constants/LibraryPages.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/presets/PresetPanel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HelpPanel.h"

namespace
{
const juce::Identifier mainWidthProperty { "ui_editor_main_w" };
const juce::Identifier mainHeightProperty { "ui_editor_main_h" };
const juce::Identifier columnWidthProperty { "ui_editor_right_column_width" };
const juce::Identifier lastRouteProperty { "ui_editor_last_main_route" };

// A name's position is the integer value of its MainRoute, and both conversions below rely on that
// order. Adding a route means changing the bounds 7 and 8 there as well.
constexpr const char* routeNames[] = { "input", "hearing_correction", "limiter", "crossfeed",
                                       "mendora_eq", "macro", "graphs", "essentials" };

// Sides and shape are checked separately: 960 by 780 passes with a ratio of 1.23, while 2550 by
// 1000 fails with 2.55 although both sides are in range. The side test comes first, so a height of
// zero never reaches the division.
bool validMainSize (int w, int h)
{
    if (w < 900 || w > 2550 || h < 560 || h > 2040)
        return false;
    const auto ratio = (double) w / (double) h;
    return ratio >= 1.0 && ratio <= 2.4;
}
} // namespace

juce::String ZAROLimiterAudioProcessorEditorV2::routeName (MainRoute route)
{
    return routeNames[juce::jlimit (0, 7, (int) route)];
}

// An unknown or empty name, as when nothing has been stored yet, gives no route rather than a
// default one.
std::optional<ZAROLimiterAudioProcessorEditorV2::MainRoute> ZAROLimiterAudioProcessorEditorV2::routeFromName (const juce::String& name)
{
    for (int i = 0; i < 8; ++i)
        if (name == routeNames[i])
            return static_cast<MainRoute> (i);
    return std::nullopt;
}

juce::ValueTree ZAROLimiterAudioProcessorEditorV2::stateTree() const { return valueTreeState.state; }

// Must run after the top bar is built, or the bar never gets its library callback and references.
// The preset browser is made here but ends up owned by the library panel; presetPanel only points
// at it.
void ZAROLimiterAudioProcessorEditorV2::createLibraryPanel()
{
    using Safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2>;

    libraryPanel = std::make_unique<LibraryPanel>();
    libraryPanel->topOffset = 40;
    libraryPanel->onShown = [safe = Safe (this)]
    {
        if (safe != nullptr)
            safe->enforceOverlayZOrder (false);
    };
    // A copy of the function just set, so closing restores the stacking order too. The two are
    // separate from here on, so the destructor clears both.
    libraryPanel->onHidden = libraryPanel->onShown;
    libraryPanel->onAnimationFrame = [safe = Safe (this)]
    {
        if (safe != nullptr && safe->topBar != nullptr && safe->topBar->isVisible())
            safe->topBar->toFront (false);
    };

    auto browser = std::make_unique<PresetPanel> (valueTreeState, processor);
    browser->setEmbeddedMode (true);
    browser->resized();
    browser->repaint();
    browser->onBrowserCloseRequested = [safe = Safe (this)]
    {
        if (safe != nullptr && safe->libraryPanel != nullptr)
            safe->libraryPanel->hide();
    };

    using SafeBrowser = juce::Component::SafePointer<PresetPanel>;
    LibraryPanel::PageHooks hooks;
    hooks.onShow = [browserRef = SafeBrowser (browser.get())]
    {
        if (auto* page = browserRef.getComponent())
            page->show();
    };
    hooks.onHide = [browserRef = SafeBrowser (browser.get())]
    {
        if (auto* page = browserRef.getComponent())
            page->hide();
    };
    hooks.paintBehindTabs = [browserRef = SafeBrowser (browser.get())] (juce::Graphics& g)
    {
        if (auto* page = browserRef.getComponent())
            page->paintPictureAbove (g);
    };

    // The raw pointer has to be taken before std::move empties browser.
    presetPanel = browser.get();
    libraryPanel->addPage (LibraryPages::presets, "presetpanel_title", std::move (browser), std::move (hooks));
    libraryPanel->setCurrentPage (0);

    if (topBar != nullptr)
    {
        topBar->presetPanelRef = presetPanel;
        topBar->libraryPanelRef = libraryPanel.get();
        topBar->onPresetOverlayOpen = [safe = Safe (this)]
        {
            if (safe != nullptr)
                safe->toggleLibrary();
        };
    }
}

// Three cases: open on the presets page, it closes; open on another page, it only switches to
// presets; closed, it opens on presets after the other drawers have been hidden.
void ZAROLimiterAudioProcessorEditorV2::toggleLibrary()
{
    if (libraryPanel == nullptr)
        return;

    const auto& pages = libraryPanel->getPages();
    // Looked up by key, so the page may sit anywhere in the list. If it is missing the index stays
    // -1 and the library opens on whatever page is current.
    int presetsIndex = -1;
    for (int i = 0; i < (int) pages.size(); ++i)
        if (pages[(size_t) i].key == LibraryPages::presets)
            presetsIndex = i;

    if (libraryPanel->isOpen && presetsIndex >= 0 && libraryPanel->currentPage == presetsIndex)
    {
        libraryPanel->hide();
        enforceOverlayZOrder (false);
        return;
    }

    if (presetsIndex >= 0)
        libraryPanel->setCurrentPage (presetsIndex);

    if (! libraryPanel->isOpen)
    {
        hideAccountPanelPopup();
        hideColorPanelPopup();
        hideAudioSettingsDrawer();
        hideOptimizationDataDrawer();
        hideSettingsGeneralDrawer();
        libraryPanel->show();
    }
    enforceOverlayZOrder (false);
}

ZAROLimiterAudioProcessorEditorV2::ZAROLimiterAudioProcessorEditorV2 (ZAROLimiterAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (p), processor (p), valueTreeState (state)
{
    // The panels are built in the instance's own language, so a new editor (one a host opens,
    // or the one rebuilt after the blackout view) shows its texts at once instead of English
    // until the bottom bar has loaded that language and the change has gone round.
    const int languageIndex = juce::jlimit (0, LocaleManager::getSupportedCodes().size() - 1,
                                            LocaleStrings::getCurrentLanguageIndex (valueTreeState));
    LocaleManager::getInstance().initialize (LocaleManager::getSupportedCodes()[languageIndex]);
    LocaleManager::getInstance().addLocaleListener (this);

    {
        // A missing property reads as 0, which validMainSize refuses, so a new instance opens at
        // 960 by 780. setSize calls resized() at once, while the panel pointers are still null, so
        // resized() must cope with that.
        const int w = stateTree().getProperty (mainWidthProperty, 0);
        const int h = stateTree().getProperty (mainHeightProperty, 0);
        if (validMainSize (w, h))
            setSize (w, h);
        else
            setSize (960, 780);
    }

    rightColumnWidth = juce::jlimit (240, 700, (int) stateTree().getProperty (columnWidthProperty, 600));
    // Only remembered here; it is applied near the end, once the panels it switches exist.
    savedMainRoute = routeFromName (stateTree().getProperty (lastRouteProperty).toString());

    // From now on the audio thread writes only the analyser rings that a showing view reads
    // (the meter ring always); views register as readers while they take records.
    processor.setFeedOnlyAnalyserRingsRead (true);

    // The one background that may animate; the spectrum grain reads the processor's ring.
    background = std::make_unique<DynamicBackgroundContainer> (valueTreeState, false);
    background->setSpectrumSource (&processor.fftBuffer);
    // The level-reactive styles follow the editor's meter slot; the processor outlives its editor.
    background->setVisualizationOutput ([&owner = processor] (BackgroundMeterLevels& levels)
    {
        ZAROVisualization::MeterValues values;
        const auto* engine = owner.visualizationEngine.get();
        // The engine pointer is read anew at each call; without an engine or a readable slot,
        // levels stays untouched.
        if (engine == nullptr || ! engine->readMeterSlot (0, values))
            return false;

        levels.inputRmsLeftDb = values[ZAROVisualization::inputRmsLeft];
        levels.inputRmsRightDb = values[ZAROVisualization::inputRmsRight];
        levels.reductionPeakADb = values[ZAROVisualization::gainReductionPeakA];
        levels.reductionPeakBDb = values[ZAROVisualization::gainReductionPeakB];
        return true;
    });
    addAndMakeVisible (*background);
    // This one captures a plain this, so the destructor must clear it before the background goes.
    background->onPictureChanged = [this] { updateTextBackdrop(); };

    topBar = std::make_unique<TopBarPanel> (valueTreeState, processor);
    topBar->onAudioSettingsOpen = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
    {
        if (safe != nullptr)
            safe->openAudioSettingsDrawer();
    };
    topBar->onAudioSettingsClose = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
    {
        if (safe != nullptr)
            safe->hideAudioSettingsDrawer();
    };
    bottomBar = std::make_unique<BottomBarPanel> (valueTreeState, processor);
    // The editor's meters run no timer of their own: this editor's clock ticks them.
    meterContainer = std::make_unique<MeterContainerWithSliders> (juce::String(), processor, valueTreeState,
                                                                  MeterContainerWithSliders::Source::Editor);
    meterRow = std::make_unique<MeterRowWithSliders> (juce::String(), processor, valueTreeState, MeterRowWithSliders::Source::Editor);
    navigationPanel = std::make_unique<NavigationPanel> (valueTreeState, processor, this);
    windowButtonPanel = std::make_unique<WindowButtonPanel> (valueTreeState, processor);
    navigationMasterPanel = std::make_unique<NavigationMasterPanel> (navigationPanel.get(), windowButtonPanel.get());
    helpPanel = std::make_unique<HelpPanel> (valueTreeState, processor);
    graphPanel = std::make_unique<GraphPanel> (valueTreeState, processor, "nav1_button", GraphLayout::PanelMode::Full);
    graphInspectorPanel = std::make_unique<GraphInspectorPanel> (valueTreeState, processor);
    columnDivider = std::make_unique<ColumnResizeDividerComponent>();
    columnDivider->onDragStart = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
    {
        if (safe != nullptr)
            safe->rightColumnDragStarted();
    };
    columnDivider->onDrag = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)] (int distance)
    {
        if (safe != nullptr)
            safe->rightColumnDragged (distance);
    };
    columnDivider->onDragEnd = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
    {
        if (safe != nullptr)
            safe->rightColumnDragEnded();
    };

    tooltip = std::make_unique<EventDrivenTooltip>();
    tooltip->setShowDelayMs (900);
    tooltipRelay = std::make_unique<TooltipRelay> (*this);
    tooltipRelay->helpPanel = helpPanel.get();

    // The panel takes references to both objects, so it is built only if both exist. Otherwise
    // postDSPEQPanel stays null, and code that uses it has to check.
    auto* correctionTree = processor.findPostDSPEQTree();
    auto* correctionEngine = processor.findPostDSPEQProcessor();
    if (correctionTree != nullptr && correctionEngine != nullptr)
    {
        postDSPEQPanel = std::make_unique<PostDSPEQPanel> (*correctionTree, *correctionEngine, &processor);
        postDSPEQPanelVisible = true;
    }

    createLibraryPanel();

    // Later children lie in front of earlier ones: the background was added above and stays
    // behind, and the library panel, added last, starts on top. addChildComponent adds a panel
    // without showing it.
    if (topBar != nullptr)
        addAndMakeVisible (*topBar);
    addAndMakeVisible (*bottomBar);
    addAndMakeVisible (*meterContainer);
    addAndMakeVisible (*navigationMasterPanel);
    addAndMakeVisible (*helpPanel);
    addChildComponent (*graphPanel);
    addAndMakeVisible (*graphInspectorPanel);
    addChildComponent (*columnDivider);
    addAndMakeVisible (*meterRow);
    if (postDSPEQPanel != nullptr)
        addAndMakeVisible (*postDSPEQPanel);
    addChildComponent (*libraryPanel);

    windowButtonPanel->setVisible (false);
    setGraphInspectorPanelVisible (false);
    switchOffOptimisationDrawerParameter();
    setHelpPanelVisible (false);
    setMeterContainerVisible (true);
    setPostDSPEQPanelVisible (true);
    if (auto* open = valueTreeState.getRawParameterValue ("right_column_open"))
        setRightColumnOpen (open->load() > 0.5f);

    setLookAndFeel (&lookAndFeel);

    // Card and row switch into each other through their layout arrows.
    updateMeterVisibility();
    for (MeterBlockBase* meters : { static_cast<MeterBlockBase*> (meterRow.get()), static_cast<MeterBlockBase*> (meterContainer.get()) })
        meters->setRowToggleCallback ([safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
                                      {
                                          if (safe != nullptr)
                                              safe->toggleMeterLayout();
                                      });

    valueTreeState.addParameterListener ("tooltip_enabled", this);
    // A listener hears only of changes, so the present value is read and applied by hand.
    if (auto* enabled = valueTreeState.getRawParameterValue ("tooltip_enabled"))
        applyTooltipEnabled (enabled->load() > 0.5f);

    {
        // With card meters and no help panel the minimum is 580 + 315 = 895 by 300 + 40 + 40 =
        // 380; with row meters it is 580 by 460. This comes after the visibility calls above
        // because it depends on those flags.
        const int minWidth = 580 + (metersVisible && ! meterRowLayout ? 315 : 0);
        const int minHeight = 300 + 40 + 40 + (helpPanelVisible ? 60 : 0) + (metersVisible && meterRowLayout ? 80 : 0);
        setResizeLimits (minWidth, minHeight, 2550, 2040);
    }

    // Only these two routes change anything here; any other, or none, keeps the arrangement set
    // above.
    if (savedMainRoute == MainRoute::CorrectionEq)
    {
        setPostDSPEQPanelVisible (true);
    }
    else if (savedMainRoute == MainRoute::Graphs)
    {
        setPostDSPEQPanelVisible (false);
        setGraphPanelVisible (true);
    }

    constructionFinished = true;

    // The first version check waits until the editor is on screen; it also starts the daily one.
    versionManager = std::make_unique<VersionManager>();
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
    {
        if (safe != nullptr)
            safe->startVersionCheck (false);
    });
}

// Needs a parent component: without one it returns before both the check and the timer. Only the
// automatic call starts the timer, so a check the user asks for does not restart its countdown.
void ZAROLimiterAudioProcessorEditorV2::startVersionCheck (bool userInitiated)
{
    if (getParentComponent() == nullptr || versionManager == nullptr)
        return;

    versionManager->parentComponent = this;
    versionManager->userInitiated = userInitiated;
    versionManager->performVersionCheck();

    if (! userInitiated)
        versionManager->startTimer (VersionManager::checkIntervalMs);
}

// Order matters throughout: work that could still arrive is stopped, then callbacks are cleared,
// and the components go last. Clearing is needed although many callbacks hold SafePointers: those
// turn null only in juce::Component's own destructor, which runs after this body, so until then
// they would still reach the half-dismantled editor.
ZAROLimiterAudioProcessorEditorV2::~ZAROLimiterAudioProcessorEditorV2()
{
    // Its dialogs are children of this editor; a check still running later finds it gone.
    versionManager.reset();
    cancelPendingUpdate();
    switchOffOptimisationDrawerParameter();
    valueTreeState.removeParameterListener ("tooltip_enabled", this);
    LocaleManager::getInstance().removeLocaleListener (this);
    if (tooltip != nullptr)
        tooltip->detachFromComponent (this);
    if (background != nullptr)
        background->onPictureChanged = nullptr;

    // The meters' layout arrows reach the editor: they go quiet before anything is torn down.
    if (meterContainer != nullptr)
        meterContainer->setRowToggleCallback (nullptr);
    if (meterRow != nullptr)
        meterRow->setRowToggleCallback (nullptr);

    // Drawer, library and browser callbacks reach the editor: clear them all before anything goes.
    if (libraryPanel != nullptr)
    {
        libraryPanel->onShown = nullptr;
        libraryPanel->onHidden = nullptr;
        libraryPanel->onAnimationFrame = nullptr;
        libraryPanel->clearPageHooks();
    }
    if (presetPanel != nullptr)
        presetPanel->onBrowserCloseRequested = nullptr;
    if (topBar != nullptr)
    {
        topBar->onPresetOverlayOpen = nullptr;
        topBar->presetPanelRef = nullptr;
        topBar->libraryPanelRef = nullptr;
    }
    for (auto* slot : { &accountPanelPopup, &colorPanelPopup, &audioSettingsDrawer, &settingsGeneralDrawer, &optimizationDataDrawer })
        if (slot->host != nullptr)
        {
            slot->host->onShown = nullptr;
            slot->host->onHidden = nullptr;
        }
    // lookAndFeel is a member, and JUCE requires that no component still uses a LookAndFeel when
    // it is destroyed.
    setLookAndFeel (nullptr);

    // A second loop, so that the hosts have all lost their callbacks before the first one is
    // deleted.
    for (auto* slot : { &optimizationDataDrawer, &settingsGeneralDrawer, &audioSettingsDrawer, &colorPanelPopup, &accountPanelPopup })
    {
        slot->panel = nullptr;
        slot->host.reset();
    }

    // Explicit resets fix the order instead of leaving it to the member declarations. The relay
    // goes before the help panel its timer writes to, and presetPanel is nulled before the library
    // deletes the page it points at.
    tooltipRelay.reset();
    tooltip.reset();
    postDSPEQPanel.reset();
    meterRow.reset();
    presetPanel = nullptr;
    libraryPanel.reset();
    columnDivider.reset();
    graphInspectorPanel.reset();
    graphPanel.reset();
    helpPanel.reset();
    windowButtonPanel.reset();
    navigationPanel.reset();
    meterContainer.reset();
    navigationMasterPanel.reset();
    bottomBar.reset();
    topBar.reset();
    background.reset();
}

// The value is in the normalised range of 0 to 1, not in the parameter's own units. An unknown id
// is ignored.
void ZAROLimiterAudioProcessorEditorV2::setParameter (const juce::String& id, float value)
{
    if (auto* parameter = valueTreeState.getParameter (id))
        parameter->setValueNotifyingHost (value);
}

void ZAROLimiterAudioProcessorEditorV2::setCardState (std::unique_ptr<NavigationCardButton> NavigationPanel::*card, bool on)
{
    // The navigation panel's attachments call back while it is being built: skip what is missing.
    if (navigationPanel == nullptr)
        return;
    if (auto& button = (*navigationPanel).*card; button != nullptr)
    {
        // dontSendNotification keeps the button's listeners quiet, so a card that follows a
        // parameter does not write back to it.
        button->setToggleState (on, juce::dontSendNotification);
        button->updateSurfaceModel();
    }
}

void ZAROLimiterAudioProcessorEditorV2::switchOffOptimisationDrawerParameter()
{
    if (auto* parameter = valueTreeState.getParameter ("nav4_button"))
    {
        const auto value = parameter->getValue();
        // Written as a negation so that NaN is reset too: NaN <= 0.5 is false, whereas a test for
        // value > 0.5 would let it stand. A value already at or below 0.5 is not written, which
        // spares the host a needless change.
        if (! (value <= 0.5f))
            parameter->setValueNotifyingHost (0.0f);
    }
}

void ZAROLimiterAudioProcessorEditorV2::paint (juce::Graphics& g)
{
    g.setColour (TemplateConstantsV2::Text::HINT);
    g.drawRect (getLocalBounds(), 1);
}

// Several triggers before the message thread gets here end in one layout pass.
void ZAROLimiterAudioProcessorEditorV2::handleAsyncUpdate()
{
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void ZAROLimiterAudioProcessorEditorV2::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != "tooltip_enabled")
        return;

    // Automation can bring this call on the audio thread. Attaching the tooltip touches
    // components, so off the message thread only the value is posted.
    if (MessageThreadDeferral::isMessageThread())
        applyTooltipEnabled (newValue > 0.5f);
    else
        tooltipEnabledRelay.post (newValue);
}

void ZAROLimiterAudioProcessorEditorV2::applyTooltipEnabled (bool enabled)
{
    if (tooltip == nullptr)
        return;
    if (enabled)
        tooltip->attachToComponent (this);
    else
        tooltip->detachFromComponent (this);
}

// The repaint is posted, and by the time it runs the editor may be deleted or taken off its
// parent, so both are checked then.
void ZAROLimiterAudioProcessorEditorV2::localeChanged()
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
                                     {
                                         if (safe != nullptr && (safe->getParentComponent() != nullptr || safe->isOnDesktop()))
                                             safe->repaint();
                                     });
}

// Climbs from the component through its parents until one gives a text. An empty tooltip does not
// end the search: a button without text inside a panel that has one yields the panel's text. A
// null component gives an empty string.
juce::String ZAROLimiterAudioProcessorEditorV2::findTooltipFor (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        {
            const auto text = client->getTooltip();
            if (text.isNotEmpty())
                return text;
        }
    return {};
}

ZAROLimiterAudioProcessorEditorV2::TooltipRelay::TooltipRelay (ZAROLimiterAudioProcessorEditorV2& owner)
    : editor (&owner), onScreen (owner, [this] { followScreen(); })
{
    followScreen();
}

ZAROLimiterAudioProcessorEditorV2::TooltipRelay::~TooltipRelay()
{
    stopTimer();
    // The listeners sit on windows that can outlive this relay; one left there would be called
    // through a dangling pointer.
    stopWaitingForPointer();
}

// The timer and the wait for the pointer exclude each other: polling every 50 ms runs only while
// the editor is on screen and no wait is under way.
void ZAROLimiterAudioProcessorEditorV2::TooltipRelay::followScreen()
{
    if (onScreen.isOnScreen() && ! isWaitingForPointer())
        startTimer (50);
    else
        stopTimer();
}

void ZAROLimiterAudioProcessorEditorV2::TooltipRelay::timerCallback()
{
    if (helpPanel == nullptr || editor == nullptr || ! editor->isVisible())
        return;

    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    const auto text = findTooltipFor (under);
    // Only a change is passed on, so a resting pointer causes no work in the help panel, and
    // leaving a control clears its text once.
    if (text != lastRelayedText)
    {
        lastRelayedText = text;
        if (text.isNotEmpty())
            helpPanel->showTooltipText (text);
        else
            helpPanel->clearTooltip();
    }

    // Over none of the program's windows nothing can change what the panel shows until the
    // pointer comes back, and then one of them hears of it.
    if (under == nullptr)
        waitForPointer();
}

void ZAROLimiterAudioProcessorEditorV2::TooltipRelay::waitForPointer()
{
    // Old listeners go first, so the list starts empty and holds just the windows registered in
    // this round.
    stopWaitingForPointer();
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* window = juce::Desktop::getInstance().getComponent (i))
        {
            // The second argument also brings the events of nested children, so entering the
            // window over a button counts too.
            window->addMouseListener (this, true);
            waitingOn.add (window);
        }

    // With no window to listen to, polling goes on, since nothing else would report the pointer's
    // return.
    if (isWaitingForPointer())
        stopTimer();
}

void ZAROLimiterAudioProcessorEditorV2::TooltipRelay::stopWaitingForPointer()
{
    // A window may have been deleted since it was added; its entry is then null and there is
    // nothing to remove.
    for (auto& window : waitingOn)
        if (window != nullptr)
            window->removeMouseListener (this);
    waitingOn.clearQuick();
}

void ZAROLimiterAudioProcessorEditorV2::TooltipRelay::pointerCameBack()
{
    if (! isWaitingForPointer())
        return;

    // The wait has to end first, because followScreen starts the timer only when nothing is waited
    // for. The direct timerCallback then brings the new text at once instead of 50 ms later.
    stopWaitingForPointer();
    followScreen();
    timerCallback();
}

// One ticking block is enough; a block that does not exist counts as not ticking.
bool ZAROLimiterAudioProcessorEditorV2::isMeterClockRunning() const noexcept
{
    return (meterContainer != nullptr && meterContainer->isTicking()) || (meterRow != nullptr && meterRow->isTicking());
}
