#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Pill button whose right end can carry a small circular toggle of its own (power or
    chevron). A press on the nested toggle flips only the nested state and never presses the
    pill. The caption shrinks (down to 9 px) until it fits, and may follow an icon. */
class HorizontalButtonWToggle : public juce::Button,
                                public Theme::ThemeRefreshable
{
public:
    enum class NestedToggleKind { Power = 0, Chevron = 1 };

    explicit HorizontalButtonWToggle (const juce::String& name);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void refreshThemeColours() override;

    std::function<void (bool)> onNestedPowerToggled;
    std::function<void (bool)> onNestedChevronToggled;

    void setStateTexts (const juce::String& offCaption, const juce::String& onCaption);
    void setMainIconFromSvg (const juce::String& svg);

    void setFontHeight (float height) { fontHeight = height; repaint(); }

    /** The width at which the caption (and icon) keeps its full font height and clears the
        pill's round ends at that height. */
    int getWidthForCaption (int height) const;
    void setNestedToggleVisible (bool shouldBeVisible) { nestedToggleVisible = shouldBeVisible; repaint(); }
    void setNestedToggleKind (NestedToggleKind kind) { nestedToggleKind = kind; }
    void setNestedToggleOn (bool shouldBeOn)
    {
        if (nestedToggleOn != shouldBeOn)
        {
            nestedToggleOn = shouldBeOn;
            repaint();
        }
    }

    bool isNestedToggleOn() const { return nestedToggleOn; }
    bool isNestedToggleHovered() const { return nestedToggleHovered; }
    /** Where the nested toggle sits for the current size (empty while it is hidden). Worked
        out from the size on every call, so a click before the first paint finds it too. */
    juce::Rectangle<float> getNestedToggleBounds() const;
    bool hasMainIcon() const { return mainIcon != nullptr; }

    /** Where the caption goes for the current size and nested-toggle visibility. */
    juce::Rectangle<float> getCaptionArea() const;

    /** The font height the caption is drawn at: fontHeight shrunk in 0.5 px steps until the
        caption fits, never below 9. */
    float computeCaptionFontHeight() const;

private:
    void releasePill();
    bool partPressed = false;
    void drawNestedButton (juce::Graphics& g, bool highlighted);
    bool pointInNestedToggle (juce::Point<float> p) const;
    void updateButtonText();

    juce::String onText, offText;
    float fontHeight = 16.0f;
    NestedToggleKind nestedToggleKind = NestedToggleKind::Power;
    bool nestedToggleVisible = false;
    bool nestedToggleOn = false;
    bool nestedToggleHovered = false;
    std::unique_ptr<juce::Drawable> powerIcon, chevronIcon;
    juce::String powerIconSvg, chevronIconSvg;
    std::unique_ptr<juce::Drawable> mainIcon;
    juce::String mainIconSvg;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWToggle)
};
