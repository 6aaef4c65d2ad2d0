#pragma once

#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/analysers/meters/MeterRowWithSliders.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/analysers/graph_panel/GraphInspectorPanel.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/bars/WindowButtonPanel.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/ColumnResizeDividerComponent.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/foundation/DelayedCall.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/LibraryPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ZAROLimiterAudioProcessor;
class HelpPanel;
class VersionManager;
class PresetPanel;
class EventDrivenTooltip;

/** The main editor: owns and lays out the fixed panels, switches the main routes, switches
    the meters on and off and relays hover tooltips to the help panel. */
class ZAROLimiterAudioProcessorEditorV2 : public juce::AudioProcessorEditor,
                                          private juce::AudioProcessorValueTreeState::Listener,
                                          private juce::ValueTree::Listener,
                                          private LocaleListener,
                                          private juce::AsyncUpdater
{
public:
    enum class MainRoute
    {
        Input = 0,
        HearingCorrection,
        Limiter,
        Crossfeed,
        CorrectionEq,
        Macro,
        Graphs,
        Essentials
    };

    static juce::String routeName (MainRoute route);
    static std::optional<MainRoute> routeFromName (const juce::String& name);

    ZAROLimiterAudioProcessorEditorV2 (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& state);
    ~ZAROLimiterAudioProcessorEditorV2() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void setActiveMainRoute (MainRoute route);
    void setGraphPanelVisible (bool visible);
    void setPostDSPEQPanelVisible (bool visible);
    void setMeterContainerVisible (bool visible);
    void setRightColumnOpen (bool open);
    void setGraphInspectorPanelVisible (bool visible);
    void toggleMeterLayout();
    void enforceOverlayZOrder (bool reposition);

    /** Measures the background picture behind the correction panel, whose texts stand on it
        with no card of their own, and lets those texts follow it when it changed. */
    void updateTextBackdrop();
    /** The top bar's preset button: opens the library on its preset page, or closes it there. */
    void toggleLibrary();
    void schedulePersistEditorSize();
    void persistEditorSize();

    // Drawers: each opener closes the other drawers and the library first.
    void showAccountPanelPopup();
    void showColorPanelPopup();
    void openAudioSettingsDrawer();
    void openSettingsGeneralDrawer();
    void openOptimizationDataDrawer();
    void hideAccountPanelPopup();
    void hideColorPanelPopup();
    void hideAudioSettingsDrawer();
    void hideOptimizationDataDrawer();
    void hideSettingsGeneralDrawer();
    /** Standalone program only (does nothing in a plug-in): hides the audio settings drawer when
        it is open or sliding in, else opens it. */
    void toggleAudioSettingsDrawer();

    struct DrawerSlot
    {
        std::unique_ptr<RightSlidePanelHost> host;
        juce::Component* panel = nullptr;
    };
    const DrawerSlot& getAccountSlot() const noexcept { return accountPanelPopup; }
    const DrawerSlot& getColorSlot() const noexcept { return colorPanelPopup; }
    const DrawerSlot& getAudioSettingsSlot() const noexcept { return audioSettingsDrawer; }
    const DrawerSlot& getSettingsGeneralSlot() const noexcept { return settingsGeneralDrawer; }
    const DrawerSlot& getOptimizationDataSlot() const noexcept { return optimizationDataDrawer; }

    // Right-column handle.
    void rightColumnDragStarted();
    void rightColumnDragged (int distance);
    void rightColumnDragEnded();

    MainRoute getActiveMainRoute() const noexcept { return activeMainRoute; }
    bool isGraphPanelRequested() const noexcept { return graphPanelVisible; }
    bool isPostDSPEQPanelShown() const noexcept { return postDSPEQPanelVisible; }
    bool areMetersVisible() const noexcept { return metersVisible; }
    bool isMeterRowLayout() const noexcept { return meterRowLayout; }
    bool isRightColumnOpen() const noexcept { return rightColumnOpen; }
    /** The width the right column is laid out at; the chosen width while it is not shown. */
    int getRightColumnWidth() const noexcept { return shownRightColumnWidth > 0 ? shownRightColumnWidth : rightColumnWidth; }
    bool isHelpPanelVisible() const noexcept { return helpPanelVisible; }
    void setHelpPanelVisible (bool visible);

    // Panels, for the navigation column, bars and tests; null when absent.
    TopBarPanel* getTopBar() const noexcept { return topBar.get(); }
    BottomBarPanel* getBottomBar() const noexcept { return bottomBar.get(); }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    juce::Component* getNavigationMasterPanel() const noexcept { return navigationMasterPanel.get(); }
    MeterContainerWithSliders* getMeterContainer() const noexcept { return meterContainer.get(); }
    MeterRowWithSliders* getMeterRow() const noexcept { return meterRow.get(); }
    /** Meter frames arrive only while a meter is requested and on screen. */
    bool isMeterClockRunning() const noexcept;
    juce::Component* getGraphPanel() const noexcept { return graphPanel.get(); }
    juce::Component* getGraphInspectorPanel() const noexcept { return graphInspectorPanel.get(); }
    ColumnResizeDividerComponent* getColumnDivider() const noexcept { return columnDivider.get(); }
    PostDSPEQPanel* getPostDSPEQPanel() const noexcept { return postDSPEQPanel.get(); }
    LibraryPanel* getLibraryPanel() const noexcept { return libraryPanel.get(); }
    /** The preset browser, owned by the library's "presets" page. */
    PresetPanel* getPresetPanel() const noexcept { return presetPanel; }
    HelpPanel* getHelpPanel() const noexcept { return helpPanel.get(); }
    NavigationPanel* getNavigationPanel() const noexcept { return navigationPanel.get(); }

    /** Feeds the help panel with the tooltip under the mouse, every 50 ms while the editor is
        on screen and the pointer is over one of the program's windows. Once the pointer has
        left them all (and the panel was told), it waits for the next mouse event in any of
        them instead of asking every 50 ms. */
    class TooltipRelay : public juce::Timer,
                         private juce::MouseListener
    {
    public:
        explicit TooltipRelay (ZAROLimiterAudioProcessorEditorV2& owner);
        ~TooltipRelay() override;
        void timerCallback() override;

        /** Waiting for the pointer to come back over a window of the program. */
        bool isWaitingForPointer() const noexcept { return ! waitingOn.isEmpty(); }

        ZAROLimiterAudioProcessorEditorV2* editor = nullptr;
        HelpPanel* helpPanel = nullptr;
        juce::String lastRelayedText;

    private:
        void followScreen();
        void waitForPointer();
        void stopWaitingForPointer();

        void mouseEnter (const juce::MouseEvent&) override { pointerCameBack(); }
        void mouseMove (const juce::MouseEvent&) override { pointerCameBack(); }
        void mouseDown (const juce::MouseEvent&) override { pointerCameBack(); }
        void mouseDrag (const juce::MouseEvent&) override { pointerCameBack(); }
        void pointerCameBack();

        OnScreenWatcher onScreen;
        juce::Array<juce::Component::SafePointer<juce::Component>> waitingOn;
    };

    const TooltipRelay* getTooltipRelay() const noexcept { return tooltipRelay.get(); }

    /** The tooltip text of the component or its nearest ancestor that has one. */
    static juce::String findTooltipFor (juce::Component* component);

    /** Starts a version check whose dialogs open in this editor, when the editor is on screen
        (has a parent) and holds its version manager. The automatic one also starts the
        24-hour timer. */
    void startVersionCheck (bool userInitiated);
    VersionManager* getVersionManager() const noexcept { return versionManager.get(); }

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void localeChanged() override;
    void handleAsyncUpdate() override;

    void createLibraryPanel();
    void applyTooltipEnabled (bool enabled);
    void applyMeterHidingRule();
    void updateMeterVisibility();
    void setMeterActivity();
    void setParameter (const juce::String& id, float value);
    void setCardState (std::unique_ptr<NavigationCardButton> NavigationPanel::*card, bool on);
    void switchOffOptimisationDrawerParameter();
    juce::ValueTree stateTree() const;

    ZAROLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    // The size is written 250 ms after the last resize.
    DelayedCall sizePersistCall { 250, [this] { persistEditorSize(); } };
    int lastPersistedWidth = 0, lastPersistedHeight = 0;
    ZezUdeLookAndFeel lookAndFeel;

    std::unique_ptr<DynamicBackgroundContainer> background;
    std::unique_ptr<TopBarPanel> topBar;
    std::unique_ptr<BottomBarPanel> bottomBar;
    std::unique_ptr<NavigationMasterPanel> navigationMasterPanel;
    std::unique_ptr<MeterContainerWithSliders> meterContainer;
    std::unique_ptr<NavigationPanel> navigationPanel;
    std::unique_ptr<WindowButtonPanel> windowButtonPanel;
    std::unique_ptr<HelpPanel> helpPanel;
    std::unique_ptr<GraphPanel> graphPanel;
    std::unique_ptr<GraphInspectorPanel> graphInspectorPanel;
    std::unique_ptr<ColumnResizeDividerComponent> columnDivider;
    int rightColumnWidth = 600; // as chosen; the window's width limits only what is shown
    int shownRightColumnWidth = 0;
    int rightColumnDragStartWidth = 600;
    int rightColumnAvailableWidth = 0;
    std::unique_ptr<LibraryPanel> libraryPanel;
    PresetPanel* presetPanel = nullptr;
    std::unique_ptr<MeterRowWithSliders> meterRow;
    std::unique_ptr<PostDSPEQPanel> postDSPEQPanel;
    std::unique_ptr<EventDrivenTooltip> tooltip;
    std::unique_ptr<TooltipRelay> tooltipRelay;
    std::unique_ptr<VersionManager> versionManager;

    bool graphPanelVisible = false;
    bool rightColumnOpen = false;
    MainRoute activeMainRoute = MainRoute::Graphs;
    std::optional<MainRoute> savedMainRoute;
    bool constructionFinished = false;
    bool helpPanelVisible = false;
    bool metersVisible = true;
    bool postDSPEQPanelVisible = false;
    bool meterRowLayout = true;
    bool metersHiddenForGraphs = false;
    bool metersVisibleBeforeGraphs = false;
    DrawerSlot accountPanelPopup, colorPanelPopup, audioSettingsDrawer, settingsGeneralDrawer, optimizationDataDrawer;

    void hideDrawer (DrawerSlot& slot);
    void hideOtherDrawers (const DrawerSlot* keep);
    void createDrawerHost (DrawerSlot& slot, std::function<void()> onShown, std::function<void()> onHidden);
    void installDrawerContent (DrawerSlot& slot, std::unique_ptr<juce::Component> panel);
    std::function<void()> restackCallback();
    void slideDrawerIn (DrawerSlot& slot);
    void slideDrawerInWithTopBar();
    void setOptimisationDrawerParameterOn();

    // "tooltip_enabled" changed off the message thread (host automation on the audio thread).
    ParameterValueRelay tooltipEnabledRelay { [this] (float value) { applyTooltipEnabled (value > 0.5f); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAROLimiterAudioProcessorEditorV2)
};
