#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

/** Where graph layouts are kept: each panel's own layout as a state property of the main tree
    (it travels with the plug-in state), and the layout last committed for each panel mode as
    the user's default in "graph_layout.settings" in the product's "state" folder, shared by
    every instance of either program. Static members only, no data of its own. Message thread. */
namespace GraphLayout
{
/** Which graph panel a layout belongs to: the graphs page or the inspector card. Every value
    other than Split behaves as Full. */
enum class PanelMode
{
    Full = 0,
    Split = 1
};

/** How the analyser pages of a new instance start. */
enum class NewInstanceLayout
{
    lastUsed = 0, // the layout the user had last
    empty = 1     // an empty page
};

class Store
{
public:
    static void setNewInstanceLayout (NewInstanceLayout layout) noexcept;
    static NewInstanceLayout getNewInstanceLayout() noexcept;

    /** "graph_layout_split" for Split, "graph_layout_full" for every other mode. */
    static juce::Identifier keyFor (PanelMode mode);

    /** The mode's layout text in the tree's state; empty when there is none. Not parsed. */
    static juce::String loadInstance (const juce::AudioProcessorValueTreeState& tree, PanelMode mode);

    /** The mode's user default in the settings file; empty when there is none. Not parsed. */
    static juce::String loadUserDefault (PanelMode mode);

    /** Stores layout text for the mode: first as the tree's state property (no undo), then in
        the settings file, which is saved before this returns when the value changed. */
    static void commitText (juce::AudioProcessorValueTreeState& tree, PanelMode mode, const juce::String& text);

    /** Removes the mode's user default from the settings file; the other keys stay. */
    static void clearUserDefault (PanelMode mode);

    /** "graph_layout.settings"; creates the "state" folder when it is missing, not the file. */
    static juce::File getSettingsFile();
    static juce::PropertiesFile::Options createPropertiesOptions();
};
} // namespace GraphLayout
