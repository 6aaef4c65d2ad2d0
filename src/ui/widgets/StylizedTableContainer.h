#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** Frames a table list as a rounded card: themed background, the table inset inside it, a
    gradient border over it, and a look of its own for header, scroll bars and cell labels. */
class StylizedTableContainer : public juce::Component,
                               public Theme::ThemeRefreshable
{
public:
    class StylizedTableLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        StylizedTableLookAndFeel();
        ~StylizedTableLookAndFeel() override = default;

        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                            int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
        int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
        void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName, int columnId,
                                    int width, int height, bool isMouseOver, bool isMouseDown, int columnFlags) override;

        void updateColors();

        /** The colour of the scroll bar thumb for the pointer state. */
        static juce::Colour thumbColour (bool isMouseOver, bool isMouseDown);

        juce::Colour backgroundColour, accentColour, textColour, borderStartColour, borderEndColour;
        float cornerRadius = 15.0f;
        float headerFontHeight = 14.0f;
    };

    StylizedTableContainer();
    ~StylizedTableContainer() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    void setTableListBox (std::unique_ptr<juce::TableListBox> newTable);
    void setBorderGradient (const juce::ColourGradient& gradient);
    void applyThemeColours();

    juce::TableListBox* getTableListBox() const noexcept { return table.get(); }
    StylizedTableLookAndFeel& getTableLookAndFeel() noexcept { return *lookAndFeel; }

    /** The gradient the border is stroked with, spanning the container's diagonal. */
    juce::ColourGradient makeBorderGradient() const;

private:
    std::unique_ptr<StylizedTableLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::TableListBox> table;
    float cornerRadius = 15.0f;
    float borderWidth = 1.4f;
    std::optional<juce::ColourGradient> borderGradient;
    bool backgroundFollowsTheme = true, accentFollowsTheme = true, borderFollowsTheme = true, textFollowsTheme = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylizedTableContainer)
};
