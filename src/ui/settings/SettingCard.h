#pragma once

#include "ui/widgets/WrappedLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The description label of a setting card; a type of its own so the card's children read
    apart in the component tree. */
class SettingDescriptionLabel : public juce::Label
{
};

/** One expandable row of the general settings drawer: chevron, title and an optional header
    control; a press outside the control shows or hides the description below the header. The
    container owns the control and decides the card's height (getHeightForWidth). */
class SettingCard : public juce::Component
{
public:
    SettingCard();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the control (not owned) in the header; a different earlier control is taken out. */
    void setControl (juce::Component* newControl);

    /** 40 collapsed (or without a description); expanded, room for up to three lines of it. */
    int getHeightForWidth (int width) const;

    static constexpr int headerHeight = 40;

    /** Called after every expand or collapse by the user. */
    std::function<void()> onLayoutChanged;
    WrappedLabel titleLabel; // a long title wraps at full size before anything is squeezed
    SettingDescriptionLabel descriptionLabel;
    juce::Component* control = nullptr;
    int controlWidth = 150;
    /** Control right after the chevron (before the title) instead of at the right end. */
    bool controlLeading = false;
    bool expanded = false;

private:
    bool isHovered() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingCard)
};
