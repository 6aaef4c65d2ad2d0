#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeSeeds.h"
#include "ui/theme_editor/ColourPickerCallout.h"
#include "ui/theme_editor/ThemeEditorRows.h"
#include "ui/theme_editor/UserSlotMenuLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

/** The theme editor: the eight theme seeds as rows (four colours with hex fields and a colour
    picker, the pastel amount, the panel backing and its two pastel amounts), the background
    style, ten factory themes, four user theme slots, undo and close. Every edit becomes the
    theme of the whole process at once, is kept in the main tree and, 400 ms after the last
    change, in the theme file. The editor builds one panel and keeps it in its drawer. */
class ColorPanel : public juce::Component,
                   public LocaleListener,
                   public juce::ChangeListener,
                   public juce::Timer
{
public:
    using SeedRow = ThemeEditor::SeedRow;
    using AmountRow = ThemeEditor::AmountRow;
    using ColourRow = ThemeEditor::ColourRow;
    using PastelRow = ThemeEditor::PastelRow;
    using BipolarPastelRow = ThemeEditor::BipolarPastelRow;
    using ToggleRow = ThemeEditor::ToggleRow;
    using PresetCircleButton = ThemeEditor::PresetCircleButton;
    using RowCard = ThemeEditor::RowCard;
    using SectionCard = ThemeEditor::SectionCard;
    using ScrollContent = ThemeEditor::ScrollContent;
    using ColourPickerCallout = ThemeEditor::ColourPickerCallout;
    using UserSlotMenuLookAndFeel = ThemeEditor::UserSlotMenuLookAndFeel;

    using UserSlots = std::array<std::optional<Theme::ThemeSeeds>, 4>;
    using ColourPairs = std::vector<std::pair<juce::Colour, juce::Colour>>;

    static constexpr int maxUndoEntries = 32;
    static constexpr int saveDelayMs = 400;
    static constexpr int numFactoryThemes = 10;
    static constexpr int numUserSlots = 4;

    explicit ColorPanel (juce::AudioProcessorValueTreeState& state);
    ~ColorPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void localeChanged() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    // Theme file "color_theme.json"

    /** "color_theme.json" in the product's state folder. */
    static juce::File getThemeFile();

    /** The eight seeds as a JSON object (colours as "#RRGGBB", alpha dropped). */
    static juce::var seedsToVar (const Theme::ThemeSeeds& seeds);

    /** Fills all eight seeds from a JSON object: colours read as hex text, numbers limited to
        their ranges, a missing or unreadable field takes its default. Returns false and leaves
        the seeds alone when the value is not an object. */
    static bool varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds);

    /** The first four "userSlots" entries of an object file that read as seeds. */
    static UserSlots readUserSlots (const juce::File& file);

    /** What one write of the theme file replaces; whatever else the file holds stays. */
    struct ThemeFileChange
    {
        Theme::ThemeSeeds current;
        bool replaceCurrent = true;         // also written when the file has no "current" yet
        int slot = -1;                      // 0..3: this slot becomes slotSeeds (empty: null)
        std::optional<Theme::ThemeSeeds> slotSeeds;
        UserSlots slotsWhenFileHasNone;     // the writer's slots, for a file without a slot list
    };

    /** Merges the change into the file under an inter-process lock (re-read, replace only what
        changed, write through a temporary file) and returns the slots the file then holds.
        Returns nothing when it wrote nothing: a file whose top level is an array, or no lock. */
    static std::optional<UserSlots> writeThemeFile (const juce::File& file, const ThemeFileChange& change);

    /** Writes the working seeds as the current theme now, and takes back the slots the file
        holds (other panels and processes may have stored some). */
    void saveToFile();

    //==============================================================================
    // Seeds

    /** Makes the working seeds the theme of the process: palette, state tree, every open
        editor, and the file 400 ms later. With recordUndo, a real change pushes the replaced
        theme onto the undo history. Does nothing while the rows are being filled. */
    void applyWorkingSeeds (bool recordUndo);

    /** Takes the newest undo entry back; nothing with an empty history. */
    void undoLastChange();

    /** Pushes the working seeds into the rows without raising their callbacks. */
    void syncRowsFromSeeds();

    /** The tracked palette colours' current values, in their fixed order. */
    static std::vector<juce::Colour> snapshotTrackedColours();

    /** Recolours a component tree: every colour set on a component that equals a pair's old
        colour takes its new colour; labels, themed labels and refreshable components follow. */
    static void repaintComponentTree (juce::Component* component, const ColourPairs& pairs);

    /** The hero background's pre-build of the wave layer of the style in use (the choice index
        of "backgroundStyle") for new seeds, so a hero picture finds it ready when the theme
        broadcast reaches it. */
    static void prebuildHeroWaveLayer (const Theme::ThemeSeeds& seeds, int backgroundStyleIndex);

    /** Seeds differ when a colour differs in any bit, a number by 0.0001 or more, or the flag. */
    static bool seedsDiffer (const Theme::ThemeSeeds& a, const Theme::ThemeSeeds& b);

    //==============================================================================
    // Factory themes and user slots

    /** Factory theme 0..9 (buttons "1" to "10"); any other index gives theme "1". */
    static Theme::ThemeSeeds factoryTheme (int index);
    void applyFactoryTheme (int index);

    void handleUserSlotClicked (int slot);
    juce::PopupMenu buildUserSlotMenu (int slot) const;
    void handleUserSlotMenuResult (int slot, int result);
    void updateUserSlotButtonText();

    enum UserSlotMenuItem
    {
        loadSlotItem = 1,
        saveToSlotItem = 2,
        clearSlotItem = 3
    };

    //==============================================================================
    // Picker, texts and colours

    /** Opens the colour picker for a colour row of a panel (replacing an open one). */
    static void showPickerForRow (ColourRow& row);
    void dismissPicker();

    static juce::StringArray getLocalizedBackgroundStyleItems();
    void configurePresetButton (PresetCircleButton& button, const juce::String& text, std::function<void()> action);
    void applyThemeColours();

    /** The titles stand on the drawer's frosted backdrop (the section cards draw no fill), which
        shows whatever background lies behind the drawer: their colours follow the picture
        actually drawn there (Theme::TextBackdrop). Paints it again and recolours them. */
    void refreshTitlesOnBackdrop();
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    //==============================================================================
    std::function<void()> onClose;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

public:
    bool compactLayout = false;
    bool cardLayout = false;
    bool rowSyncInProgress = false;
    Theme::ThemeSeeds workingSeeds;

    /** Draws the panel's scroll bar whatever the thumb's length: the rows reach below the
        view by less than a screen, and the editor's look hides such long thumbs. */
    struct ScrollBarLook : public juce::LookAndFeel_V4
    {
        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                            int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    };

    ScrollBarLook scrollBarLook; // before the viewport: it outlives the bar it draws
    ScrollContent scrollContent;
    juce::Viewport viewport;
    std::array<SectionCard, 4> sectionCards;
    std::array<RowCard, 8> rowCards;
    juce::Label systemTitleLabel, titleLabel, subtitleLabel, backgroundSectionLabel;
    std::unique_ptr<RoundedDropDownContainer> styleDropDown;
    ToggleIconButtonComponent closeIconButton;
    ColourRow backgroundRow, panelTintRow, primaryAccentRow, secondaryAccentRow;
    PastelRow pastelRow;
    ToggleRow panelBackingRow;
    BipolarPastelRow backingPastel1Row, backingPastel2Row;
    juce::Label themePresetsLabel;
    std::array<PresetCircleButton, numFactoryThemes> factoryPresetButtons;
    std::array<PresetCircleButton, numUserSlots> userSlotButtons;
    std::unique_ptr<HorizontalButton> undoButton, saveButton, doneButton;
    std::unique_ptr<ColourPickerCallout> pickerCallout;
    std::unique_ptr<UserSlotMenuLookAndFeel> userSlotMenuLookAndFeel;
    std::vector<Theme::ThemeSeeds> undoHistory;
    UserSlots userSlots;

private:
    void layOutContent (int contentHeight, int headerBottom);
    void layOutPresetsSection (juce::Rectangle<int>& area, int margin);
    std::array<ColourRow*, 4> colourRows() noexcept;
    void requestClose();

    /** The component reached by following parents from the panel until there is none. */
    juce::Component& topmostAncestor() noexcept;

    bool localeUpdateInProgress = false; // per panel: another panel's update never blocks this one
    bool slotMenuShowing = false;
    bool titlesRefreshPosted = false;

    /** Each time the drawer that holds the panel shows or slides, it paints a new frosted
        backdrop. */
    struct DrawerWatcher : public juce::ComponentListener
    {
        explicit DrawerWatcher (ColorPanel& owner) : panel (owner) {}
        void componentVisibilityChanged (juce::Component& drawer) override;
        void componentMovedOrResized (juce::Component& drawer, bool wasMoved, bool wasResized) override;
        ColorPanel& panel;
        juce::Component::SafePointer<juce::Component> watched;
    };
    DrawerWatcher drawerWatcher { *this };

    /** Recolours the titles once the drawer has painted its new backdrop (after the current
        message: the drawer takes its frosted picture after showing or restyling its content). */
    void postTitlesRefresh();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPanel)
};
