#pragma once

// The analyser page and the pop-out windows: tiles, selector bar, layout engine, window hosts.
// They read the layout state and point each view's container at its ring's tap (AnalyserFeeding);
// views are built only by AnalyserContainerFactory and fed only through AnalyserFeedTarget.

#include "ui/analysers/graph_panel/GraphLayoutEngine.h"
#include "ui/analysers/graph_panel/GraphPanelFramePicture.h"
#include "ui/analysers/graph_panel/GraphSelectorBar.h"
#include "ui/editor/ColumnResizeDividerComponent.h"
#include "ui/foundation/FrameClock.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class ZAROLimiterAudioProcessor;

/** The analyser page: a selector bar with one button per analyser kind and, below it, the
    shown analysers as tiles that the layout engine arranges from the panel's layout state.
    Drag handles between tiles resize the layout, tiles are dragged by their title into other
    places, and every finished change is committed to the plug-in state and the user default.
    The editor's frame clock feeds the tiles from the processor's analyser rings while the page
    is active and on screen.

    Two exist in an editor: the graphs page (full mode, page parameter "nav1_button") and the
    one inside the inspector card (split mode, "graph_inspector_active"). Message thread only,
    except parameterChanged and localeChanged, which post themselves there. */
class GraphPanel : public RoundedPanelBase,
                   public Theme::ThemeRefreshable,
                   public juce::AudioProcessorValueTreeState::Listener,
                   public LocaleListener,
                   public juce::ChangeListener
{
public:
    //==============================================================================
    /** One hosted analyser: a card with its title, LOCK, OPEN and X, and the analyser's
        container below them. Pressing the title band and moving 4 px starts a drag. */
    class GraphTile : public RoundedPanelBase,
                      public Theme::ThemeRefreshable
    {
    public:
        GraphTile (GraphKind kind, const juce::String& titleText, std::unique_ptr<juce::Component> container);
        ~GraphTile() override;

        void mouseMove (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void resized() override;
        void paint (juce::Graphics& g) override;
        void paintContent (juce::Graphics& g) override;
        void refreshThemeColours() override;

        /** Mirrors the layout's lock: button state, cursor, outline. */
        void setLocked (bool shouldBeLocked);
        static bool isInTitleBand (int y) noexcept { return y >= 6 && y <= 29; }

        std::function<void()> onOpenInWindow;
        std::function<void()> onRemove;
        std::function<void (bool)> onLockToggled;
        std::function<void()> onDragStarted;
        std::function<void (juce::Point<int>)> onDragMoved;
        std::function<void (juce::Point<int>)> onDragEnded;

        const GraphKind kind;
        juce::Label title;
        std::unique_ptr<HorizontalButton> lockButton;
        std::unique_ptr<HorizontalButton> openButton;
        std::unique_ptr<HorizontalButton> removeButton;
        std::unique_ptr<juce::Component> content;
        bool locked = false;
        bool dragArmed = false;
        bool dragging = false;

    private:
        juce::Point<int> toParent (juce::Point<int> local) const;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphTile)
    };

    /** Where a dragged tile would land. */
    struct DropTarget
    {
        bool valid = false;
        GraphLayout::RegionId region = GraphLayout::RegionId::hero;
        std::vector<GraphKind> order;
        int insertIndex = 0;
        juce::Rectangle<int> indicatorBounds;
    };

    /** The line or strip that shows a drop target during a drag. */
    class DropIndicator : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;
        bool valid = true;
    };

    //==============================================================================
    GraphPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor,
                juce::String pageParameterId, GraphLayout::PanelMode mode);
    ~GraphPanel() override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void paintContent (juce::Graphics& g) override;
    void visibilityChanged() override;
    void refreshThemeColours() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Replaces the layout by the one stored with this instance (the user default is not
        consulted); saves nothing. */
    void reloadLayoutFromProperty();

    void configureAdaptiveSelectorTitles();
    void updateMacroPickerItems();
    ColumnResizeDividerComponent& getOrCreateDivider (int index);

    // Tiles (GraphPanelTiles.cpp)
    bool hostGraphTile (GraphKind kind);
    juce::String getGraphTitle (GraphKind kind) const;
    void addGraph (GraphKind kind);
    void removeGraph (GraphKind kind);
    bool openStandaloneWindow (GraphKind kind);
    void setTileGraphActive (GraphTile& tile, bool shouldBeActive);

    // Drop target (GraphPanelDropTarget.cpp)
    DropTarget computeDropTarget (GraphKind dragged, juce::Point<int> point) const;
    bool dropWouldFit (GraphKind dragged, const DropTarget& target) const;
    std::vector<GraphKind> regionMembers (GraphLayout::RegionId region) const;
    bool regionStacksVertically (GraphLayout::RegionId region) const;

    /** Feeds one tile's container from the processor's rings; returns the records taken. */
    int drainGraph (GraphTile& tile);
    /** One frame: every tile takes what its analyser ring holds. */
    void feedTiles();

    /** How the panel lays its tiles out: a graph without room for its minimum size is left
        out, never squeezed, and comes back when the panel has room for it again. */
    static constexpr GraphLayout::Options layoutOptions { false, true };

    /** The rectangle left to the tiles below the selector bar, above the macro picker's row. */
    juce::Rectangle<int> getTileArea() const;
    /** The macro picker sits in a row of its own under the tiles, so it never hides their
        labels or values: 24 px and a gap of 6 above it. */
    static constexpr int macroPickerRowHeight = 30;

    //==============================================================================
    // Read by the tests and the owner.
    GraphTile* findTile (GraphKind kind) const noexcept;
    const std::vector<std::unique_ptr<GraphTile>>& getTiles() const noexcept { return tiles; }
    const GraphLayout::GraphLayoutState& getLayoutState() const noexcept { return layoutState; }
    const GraphLayout::Result& getLastResult() const noexcept { return lastResult; }
    GraphSelectorBar* getSelectorBar() const noexcept { return selectorBar.get(); }
    juce::Button* getSelectorButton (GraphKind kind) const noexcept;
    HorizontalButtonWToggle* getLoudnessSelector() const noexcept { return loudnessSelector.get(); }
    RoundedDropDownContainer* getMacroPicker() const noexcept { return macroPicker.get(); }
    DropIndicator* getDropIndicator() const noexcept { return dropIndicator.get(); }
    const std::vector<std::unique_ptr<ColumnResizeDividerComponent>>& getDividerHandles() const noexcept { return dividerHandles; }
    bool isActive() const noexcept { return active; }
    /** Whether frames feed the tiles now (active and on screen). */
    bool isFeeding() const noexcept { return feedClock.isTicking(); }
    bool isTileDragActive() const noexcept { return tileDragActive; }
    /** Whether the panel and its tiles are put back from the frame's picture (opaque). */
    bool isFramePictureInUse() const noexcept { return framePictureInUse; }
    const GraphPanelFramePicture& getFramePicture() const noexcept { return framePicture; }

    /** Called after every layout change the panel saves. */
    std::function<void()> onLayoutChanged;

private:
    struct DividerDrag
    {
        GraphLayout::DividerOut grabbed;
        int firstExtent = 0, secondExtent = 0;
        bool inProgress = false;
    };

    void setupButtons();
    void setupMacroPicker();
    void applyButtonTexts();
    void syncSelectorButtons();
    void syncMacroPickerSelection();
    void setSelectorBarCollapsed (bool shouldBeCollapsed);
    void setLoudnessSwitchFromValue (float value);
    void setActive (bool shouldBeActive);
    void layoutSelectorBar();
    void clearTiles();
    void saveLayout();
    void freezeMovableDividers();
    void wireTile (GraphTile& tile);
    /** Opens the graphs that the layout state leaves without room in their own windows and
        takes them out of the panel. */
    void moveGraphsWithoutRoomToWindows();
    void dropGraphFromLayout (GraphKind kind);
    void refreshSelectorAfterRemoval();
    /** Whether the state lays out, in the tile area, every graph the last layout pass placed. */
    bool keepsEveryPlacedGraph (const GraphLayout::Result& trial) const;

    void dividerDragStarted (int index);
    void dividerDragged (int index, int offset);
    void dividerDragEnded (int index);
    void macroPicked();

    void lockToggled (GraphKind kind, bool on);
    void tileDragStarted (GraphKind kind);
    void tileDragMoved (GraphKind kind, juce::Point<int> point);
    void tileDragEnded (GraphKind kind, juce::Point<int> point);

    bool hasUsableParent() const noexcept { return getParentComponent() != nullptr; }
    /** Paints the panel's or a tile's card from the frame's picture when the picture stands for
        everything beneath the panel (and makes the panel and tiles opaque then); false when the
        layer is to paint its card as before. */
    bool paintFrameLayer (juce::Graphics& g, juce::Component& layer);
    void useFramePicture (bool shouldUse);
    const std::vector<RoundedPanelBase*>& tileCards();
    /** Everything below the selector bar: the tiles and the macro picker's row. */
    juce::Rectangle<int> getContentArea() const;
    bool hasMacroPickerRow (juce::Rectangle<int> contentArea) const noexcept;

    juce::AudioProcessorValueTreeState& apvts;
    ZAROLimiterAudioProcessor& processor;
    ZezUdeLookAndFeel lookAndFeel;
    std::unique_ptr<HorizontalButton> vectorscopeSelector, polarSampleSelector, polarLevelSelector, spectrumSelector,
        spectrogramSelector, waveformSelector, meteringSelector;
    std::unique_ptr<HorizontalButtonWToggle> loudnessSelector;
    std::unique_ptr<GraphSelectorBar> selectorBar;
    std::unique_ptr<DropIndicator> dropIndicator;
    bool tileDragActive = false;
    GraphKind draggedKind = GraphKind::mobile;
    DropTarget dropTarget;
    std::unique_ptr<RoundedDropDownContainer> macroPicker;
    GraphLayout::MacroId autoMacro = GraphLayout::MacroId::heroColumnBands;
    bool autoMacroKnown = false;
    std::vector<std::unique_ptr<GraphTile>> tiles;
    GraphLayout::GraphLayoutState layoutState;
    GraphLayout::Result lastResult;
    std::vector<std::unique_ptr<ColumnResizeDividerComponent>> dividerHandles;
    DividerDrag dividerDrag;
    juce::String pageParameterId;
    int loadedReloadGeneration = 0; // the processor's reload generation of this mode when the layout was loaded
    bool active = true;
    GraphPanelFramePicture framePicture { *this };
    bool framePictureInUse = false;
    std::vector<RoundedPanelBase*> frameCards;
    std::vector<const juce::Component*> tilesOwingPicture;

    // Parameter changes may arrive on the audio thread (host automation): the relays carry
    // the latest value to the message thread without allocating.
    ParameterValueRelay loudnessRelay { [this] (float value)
                                        {
                                            if (hasUsableParent())
                                                setLoudnessSwitchFromValue (value);
                                        } };
    ParameterValueRelay pageRelay { [this] (float value) { setActive (value > 0.5f); } };

    // Last, so that it goes first: no frame reaches a panel that is being taken apart.
    FrameClock::Subscription feedClock { *this, [this] { feedTiles(); }, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphPanel)
};
