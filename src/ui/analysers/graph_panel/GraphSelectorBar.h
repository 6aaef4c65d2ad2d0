#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <functional>
#include <memory>
#include <vector>

/** The row of per-kind buttons across the top of a graph panel. The buttons (owned by the
    panel) wrap into centred rows when the panel is narrow; a collapse button then folds the
    rows into one row of the kinds currently shown. Message thread only. */
class GraphSelectorBar : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public LocaleListener
{
public:
    /** A button that shows a shorter title when its long one does not fit. */
    struct AdaptiveButtonText
    {
        juce::Button* button = nullptr;
        juce::String longText, shortText;
        bool applied = false;    // a text was put on the button since the entry was last set
        bool usingShort = false; // the short text is the one shown
    };

    GraphSelectorBar();
    ~GraphSelectorBar() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void refreshLocalizedText();

    /** Folds or unfolds the rows; the icon follows. Re-lays out and repaints, without calling
        onCollapsedChanged (the panel's own changes). */
    void setCollapsed (bool shouldBeCollapsed);

    /** Called with the new state after a click on the collapse button. */
    std::function<void (bool)> onCollapsedChanged;

    juce::Label title;
    std::vector<juce::Button*> buttons;      // kind order 0 to 7, owned by the panel
    std::vector<juce::Button*> shownButtons; // the collapsed row, rebuilt by each collapsed layout
    std::vector<AdaptiveButtonText> adaptiveTexts;
    std::unique_ptr<ToggleIconButtonComponent> collapseButton;
    bool collapsed = false;

    //==============================================================================
    // The row rule, shared by the bar's layout, its height and the panel's tile area.

    /** Buttons in one row of width available: the first takes 54 px, each further one 62. */
    static int buttonsPerRow (int buttonCount, int available) noexcept;
    static int rowsFor (int buttonCount, int available) noexcept;
    /** The usable row width of a bar of that width (8 px on each side). */
    static int usableWidth (int barWidth) noexcept { return juce::jmax (barWidth, 16) - 16; }
    /** The buttons need two rows or more: the collapse button shows. */
    static bool isMultiRow (int buttonCount, int barWidth) noexcept;
    /** Rows of the expanded bar, after the collapse button took its 32 px. */
    static int expandedRows (int buttonCount, int barWidth) noexcept;
    /** 42 for one row, 80 for two, 118 for three; 42 without buttons. */
    static int heightFor (int buttonCount, int barWidth, bool collapsed) noexcept;

    static const char* expandIconSvg();
    static const char* collapseIconSvg();

private:
    void placeRow (const std::vector<juce::Button*>& row, int width, int y, int rowHeight);
    void applyAdaptiveText (juce::Button& button);
    void updateCollapseIcon();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphSelectorBar)
};
