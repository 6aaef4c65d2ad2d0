#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/MarqueeTextState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

/** Compound pill (the preset selector): a drop-down toggle, previous and next arrows and
    seven product-state buttons (slots A to D, copy, undo, redo) inside one button, none of
    which presses the pill. The rest shows the caption in upper case, scrolling as a marquee
    when it is wider than its space. The owner decides what the parts do and feeds back the
    states shown. */
class HorizontalButtonWDualToggle : public juce::Button,
                                    public Theme::ThemeRefreshable,
                                    private juce::Timer
{
public:
    enum ProductStateActionButton { SlotA = 0, SlotB = 1, SlotC = 2, SlotD = 3, Copy = 4, Undo = 5, Redo = 6 };

    /** hoveredPart values. */
    static constexpr int partNone = -1, partDropdown = 0, partPrevious = 1, partNext = 2, partFirstProductState = 10;

    explicit HorizontalButtonWDualToggle (const juce::String& name);
    ~HorizontalButtonWDualToggle() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    juce::String getTooltip() override;

    /** The tooltip for a point: the first visible part under it with a non-empty tooltip, in
        the order drop-down, previous, next, product-state buttons; else the button's own. */
    juce::String getTooltipAt (juce::Point<float> localPoint);
    void refreshThemeColours() override;

    std::function<void (bool)> onPreviousToggled;
    std::function<void (bool)> onNextToggled;
    std::function<void (bool)> onDropdownToggled;
    std::function<void (ProductStateActionButton)> onProductStateAction;

    // Owner-side setters: store and repaint.
    void setFontHeight (float height) { fontHeight = height; repaint(); }
    void setArrowsVisible (bool previous, bool next) { previousArrowVisible = previous; nextArrowVisible = next; repaint(); }
    void setProductStateButtonsVisible (bool shouldShow) { productStateButtonsVisible = shouldShow; repaint(); }
    void setDropdownVisible (bool shouldShow) { dropdownVisible = shouldShow; repaint(); }
    void setCopyArmed (bool armed) { copyArmed = armed; repaint(); }
    void setCaptionDimmed (bool dimmed) { captionDimmed = dimmed; repaint(); }
    void setActiveSlotIndex (int index) { activeSlotIndex = index; repaint(); }
    void setSlotHasState (int slot, bool hasState)
    {
        if (slot >= 0 && slot < (int) slotHasState.size())
        {
            slotHasState[(size_t) slot] = hasState;
            repaint();
        }
    }
    void setPreviousArrowOn (bool on) { previousArrowOn = on; repaint(); }
    void setNextArrowOn (bool on) { nextArrowOn = on; repaint(); }
    void setDropdownOn (bool on) { dropdownOn = on; repaint(); }
    /** Index 0..6 the product-state buttons, 7 previous, 8 next, 9 drop-down. */
    void setPartTooltip (int index, const juce::String& tooltip)
    {
        if (index >= 0 && index < (int) partTooltips.size())
            partTooltips[(size_t) index] = tooltip;
    }

    bool isPreviousArrowOn() const { return previousArrowOn; }
    bool isNextArrowOn() const { return nextArrowOn; }
    bool isDropdownOn() const { return dropdownOn; }
    bool isCaptionDimmed() const { return captionDimmed; }
    int getHoveredPart() const { return hoveredPart; }
    juce::Rectangle<float> getDropdownBounds() const { return dropdownBounds; }
    juce::Rectangle<float> getPreviousArrowBounds() const { return previousArrowBounds; }
    juce::Rectangle<float> getNextArrowBounds() const { return nextArrowBounds; }
    juce::Rectangle<float> getSlotBounds (int index) const { return slotBounds[(size_t) juce::jlimit (0, 6, index)]; }
    juce::Rectangle<int> getMarqueeArea() const { return marqueeArea; }
    const MarqueeTextState& getMarquee() const { return marquee; }
    juce::String getUpperCaseCaption() const { return upperCaption; }
    bool isMarqueeTimerRunning() const { return isTimerRunning(); }

    /** What paint does first: measure the caption when it or the font height changed, lay
        the parts out and update the scroll state and its timer. */
    void updateLayoutAndMarquee();

    /** One marquee timer tick. */
    void marqueeTick() { timerCallback(); }

private:
    void releasePill();
    bool partPressed = false;
    void timerCallback() override;
    void measureCaptionIfChanged();
    void layoutParts();
    void applyScrolling (bool shouldScroll);
    void updateTimer();
    int partAt (juce::Point<float> p) const;
    void drawProductStateActionButton (juce::Graphics& g, int index, bool hovered);
    void drawArrowButton (juce::Graphics& g, juce::Rectangle<float> r, bool active, const juce::Drawable* icon,
                          bool hovered, int unused, float inset, float activeInset, bool withBackground,
                          float verticalOffset);

    float fontHeight = 14.0f;
    bool previousArrowVisible = false, previousArrowOn = false;
    juce::Rectangle<float> previousArrowBounds;
    std::unique_ptr<juce::Drawable> previousArrowIcon;
    juce::String previousArrowSvg;
    bool nextArrowVisible = false, nextArrowOn = false;
    juce::Rectangle<float> nextArrowBounds;
    std::unique_ptr<juce::Drawable> nextArrowIcon;
    juce::String nextArrowSvg;
    bool dropdownVisible = false, dropdownOn = false;
    juce::Rectangle<float> dropdownBounds;
    std::unique_ptr<juce::Drawable> dropdownIcon;
    juce::String dropdownSvg;
    bool productStateButtonsVisible = false;
    bool copyArmed = false;
    bool captionDimmed = false;
    int activeSlotIndex = -1;
    std::array<juce::Rectangle<float>, 7> slotBounds;
    std::array<std::unique_ptr<juce::Drawable>, 7> slotIcons;
    std::array<juce::String, 7> slotIconSvgs;
    std::array<bool, 4> slotHasState {};
    std::array<juce::String, 10> partTooltips;
    int hoveredPart = partNone;
    MarqueeTextState marquee;
    juce::String cachedCaption, upperCaption;
    float cachedFontHeight = 0.0f;
    juce::Rectangle<int> marqueeArea;
    juce::Font captionFont { 14.0f, juce::Font::bold };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWDualToggle)
};
