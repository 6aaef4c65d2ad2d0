#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A selectable card of the navigation column: title, description, optional power switch and
    glyph; in the full form it grows after the pointer rests on it. The toggle state is the
    selection; the owner binds it to a parameter. */
class NavigationCardButton : public juce::Button,
                             public Theme::ThemeRefreshable,
                             private juce::Timer
{
public:
    enum class DisplayMode
    {
        FullCard,
        CompactCard,
        Tile
    };

    struct Model
    {
        juce::String title, description;
        int paddingX = 12, paddingY = 7, headerHeight = 20, descriptionGap = 3;
        int powerToggleSize = 25, powerToggleRightInset = 8, powerToggleGap = 6;
        float powerTogglePadding = 6.0f, titleFontSize = 14.0f, smallFontSize = 12.0f;
    };

    class CardSurface : public RoundedPanelBase,
                        public Theme::ThemeRefreshable
    {
    public:
        explicit CardSurface (NavigationCardButton& ownerCard);
        ~CardSurface() override = default;
        void paintContent (juce::Graphics& g) override;
        void refreshThemeColours() override { repaint(); }

        NavigationCardButton* owner = nullptr;
        Model model;
        juce::String upperTitle;
        juce::Font titleFont, descriptionFont, tileFont;
        bool detailsShown = false, powerToggleVisible = true, pointerHovering = false, glyphVisible = false;
        DisplayMode displayMode = DisplayMode::FullCard;
    };

    explicit NavigationCardButton (const juce::String& name);
    ~NavigationCardButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool, bool) override {}
    void refreshThemeColours() override;

    void setCardText (const juce::String& title, const juce::String& description);
    void setDisplayMode (DisplayMode mode);
    DisplayMode getDisplayMode() const noexcept { return displayMode; }
    void setPowerToggleVisible (bool visible);
    void setPowerToggleState (bool on);
    juce::Rectangle<int> getPowerToggleBounds() const;
    void applyGlyphForMode();
    void updateSurfaceModel();
    bool isPointerActuallyInsideCard() const;
    void setPointerHovering (bool hovering);

    /** The largest caption height, up to the tile font's own, at which this tile's caption fits
        its width on one line. */
    float getTileCaptionHeightToFit() const;

    /** The tiles of a row share one caption height (the smallest that fits them all), so no
        caption is drawn smaller or narrower than its neighbours. */
    void setTileCaptionHeight (float height);

    /** The height the owner's layout gives the card. */
    int getLayoutHeight() const noexcept { return hoverExpandEnabled && expanded ? expandedHeight : collapsedHeight; }

    ToggleIconButtonComponent* getPowerToggle() const noexcept { return powerToggle.get(); }
    ToggleIconButtonComponent* getGlyphIcon() const noexcept { return glyphIcon.get(); }
    CardSurface* getSurface() const noexcept { return surface.get(); }
    const Model& getModel() const noexcept { return model; }

    std::function<void (bool)> onPowerToggled;
    std::function<void (bool)> onExpandedChanged;
    int collapsedHeight = 62, expandedHeight = 96;
    juce::String cardGlyphPath;
    bool hoverExpandEnabled = true;
    bool expanded = false;
    int expandDelayMs = 560, collapseDelayMs = 150;

private:
    void timerCallback() override;
    void showPowerToggleIfWanted();

    Model model;
    std::unique_ptr<CardSurface> surface;
    std::unique_ptr<ToggleIconButtonComponent> powerToggle;
    std::unique_ptr<ToggleIconButtonComponent> glyphIcon;
    DisplayMode displayMode = DisplayMode::FullCard;
    bool powerToggleVisible = true, glyphVisible = false;
    bool collapsePending = false, pointerHovering = false;
    juce::uint32 hoverStartMs = 0, collapseStartMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationCardButton)
};
