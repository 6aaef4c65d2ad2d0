#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Drop-down in a rounded themed frame with a popup list drawn in the same style, upper-case
    item texts, listeners for owners and an optional host parameter attachment. */
class RoundedDropDownContainer : public juce::Component,
                                 public juce::SettableTooltipClient,
                                 public Theme::ThemeRefreshable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The selected item index, 0-based, -1 for none. */
        virtual void dropdownChanged (RoundedDropDownContainer* dropdown, int selectedIndex) = 0;
    };

    enum class Style { card, transparent };

    class DropDownLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit DropDownLookAndFeel (RoundedDropDownContainer& owner);
        ~DropDownLookAndFeel() override = default;

        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                                 const juce::PopupMenu::Options&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

        void refreshThemeColours();
        void drawRoundedPopupMenuBackground (juce::Graphics&, int width, int height);

        /** Where a popup item puts its tick square and its text, for an item area. */
        struct ItemGeometry
        {
            juce::Rectangle<float> background;
            juce::Rectangle<float> tickSquare; // empty when not ticked
            juce::Rectangle<int> textArea;
        };
        static ItemGeometry itemGeometry (juce::Rectangle<int> area, bool isTicked, bool hasSubMenu, float fontAscent);

    private:
        RoundedDropDownContainer* owner;
    };

    explicit RoundedDropDownContainer (const juce::String& name);
    ~RoundedDropDownContainer() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setTooltip (const juce::String& newTooltip) override;
    void refreshThemeColours() override;

    void setItems (const juce::StringArray& newItems);
    void setSelectedItemIndex (int index, juce::NotificationType notification = juce::dontSendNotification);
    int getSelectedItemIndex() const { return comboBox.getSelectedItemIndex(); }
    const juce::StringArray& getItems() const noexcept { return items; }

    /** Binds the selection to a host parameter. Items must be set first. Where the list and a
        stepped parameter differ in length the item index is the parameter's step index (the
        framework's combo-box attachment would map them by proportion). */
    void setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    DropDownLookAndFeel& getDropDownLookAndFeel() noexcept { return *lookAndFeel; }

    void applyThemeColours();
    void syncComboThemeColours();
    void scheduleAsyncComboThemeSync();

private:
    void setupComboBox();
    void comboChanged();

    std::unique_ptr<DropDownLookAndFeel> lookAndFeel;
    juce::ComboBox comboBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;
    std::unique_ptr<juce::ParameterAttachment> indexAttachment;
    juce::RangedAudioParameter* indexParameter = nullptr; // the parameter indexAttachment binds

public:
    float fontHeight = 16.0f;
    Style style = Style::card;

private:
    juce::ListenerList<Listener> listeners;
    juce::StringArray items;
    bool updatingFromParameter = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedDropDownContainer)
};
