#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The themed pill button of the editor: plain pill, tab look (accent bar while on) or badge.
    Keeps an off and an on caption and shows the one matching its toggle state once the owner
    refreshes it (setToggleState, setSelected or updateButtonText). */
class HorizontalButton : public juce::Button,
                         public Theme::ThemeRefreshable
{
public:
    explicit HorizontalButton (const juce::String& name);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void refreshThemeColours() override;

    void setStateTexts (const juce::String& offCaption, const juce::String& onCaption);
    void updateButtonText();

    /** Hides the framework's method: also refreshes the caption and repaints. */
    void setToggleState (bool shouldBeOn, juce::NotificationType notification);

    /** Selects without notifying anyone, for selectors that must not echo a click. */
    void setSelected (bool shouldBeOn);

    /** Badge look; only the first flag (emphasis) has an effect. Badges do not toggle. */
    void setBadgeStyle (bool emphasis, bool unused1 = false, bool unused2 = false);

    void setFontHeight (float height) { fontHeight = height; repaint(); }
    void setTabUnderline (bool shouldUnderline)
    {
        if (tabUnderline != shouldUnderline)
        {
            tabUnderline = shouldUnderline;
            repaint();
        }
    }
    void setAccentTextWhenOn (bool shouldAccent) { accentTextWhenOn = shouldAccent; repaint(); }

    float getFontHeight() const { return fontHeight; }

    /** A roomy width for the current caption, as page and dialog buttons take: half the height
        of room at each round end, and never less than the minimum. */
    int getWidthForCaption (int height, int minimumWidth) const;

    /** The least width a pill of that height needs to show the longer of its two captions whole
        at its font height, clear of the rounded ends (narrower pills shrink the caption). */
    int getWidthToFit (int buttonHeight) const;

    /** The caption's font height: the set height, made smaller (down to three quarters of it)
        when the caption would otherwise reach into the rounded ends of the pill. */
    float computeCaptionFontHeight() const;

    bool isBadgeStyle() const { return badgeStyle; }
    bool isBadgeEmphasis() const { return badgeEmphasis; }

    void paintPill (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted, bool down);

private:
    void paintBadge (juce::Graphics& g, juce::Rectangle<float> bounds);
    bool isEnabledWithParents() const;

    bool tabUnderline = false;
    juce::String onText, offText;
    float fontHeight = 14.0f;
    bool accentTextWhenOn = false;
    bool badgeStyle = false;
    bool badgeEmphasis = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButton)
};
