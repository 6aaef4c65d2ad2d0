#pragma once

#include "ui/analysers/graph_panel/GraphLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

namespace GraphLayout
{
/** How the analyser pages of a new instance start. */
enum class NewInstanceLayout
{
    lastUsed = 0, // the layout any panel of that mode committed last (the user default)
    empty = 1     // an empty page
};

/** Keeps each panel's layout twice: with the plug-in state (a state property of the main
    tree, per panel mode) and as the user default in "graph_layout.settings", a small file in
    the product's "state" folder that every instance of both deliverables shares. Holds no data
    of its own: every access reads the file afresh, and every change is read, made and written
    under one inter-process lock, so two processes committing at once lose no key.
    Message thread only. */
class Store
{
public:
    static constexpr const char* fullKey = "graph_layout_full";
    static constexpr const char* splitKey = "graph_layout_split";
    static constexpr const char* newInstanceKey = "new_instance_layout";

    /** "graph_layout_split" for mode 1, "graph_layout_full" for every other mode. */
    static const char* keyFor (PanelMode mode) noexcept;

    /** The layout text stored with the instance for the mode; empty when absent. Does not parse. */
    static juce::String loadInstance (const juce::AudioProcessorValueTreeState& tree, PanelMode mode);

    /** The user default of the mode from the settings file; empty when absent. Does not parse. */
    static juce::String loadUserDefault (PanelMode mode);

    /** Writes the state's text under its mode's key into the tree's state (when it has one)
        and into the settings file, which is saved before returning. An unchanged value
        writes nothing. */
    static void commit (juce::AudioProcessorValueTreeState& tree, const GraphLayoutState& state);

    /** The same for layout text made elsewhere (a preset's layout), stored as given. */
    static void commitText (juce::AudioProcessorValueTreeState& tree, PanelMode mode, const juce::String& text);

    /** Removes the mode's user default from the settings file. */
    static void clearUserDefault (PanelMode mode);

    static NewInstanceLayout getNewInstanceLayout();
    static void setNewInstanceLayout (NewInstanceLayout layout);

    /** The layout a panel being built starts from: the instance's own text, else (when new
        instances take the last used layout) the user default; the first candidate that parses
        wins and takes the panel's mode. False, with the target untouched, when none does. */
    static bool chooseInitialLayout (const juce::AudioProcessorValueTreeState& tree, PanelMode mode, GraphLayoutState& target);

    /** "graph_layout.settings" in the "state" folder, which is created when missing; the file
        itself is not. */
    static juce::File getSettingsFile();

    /** XML storage, case-sensitive keys, per user, saving on, 3000 ms save delay, and the
        lock that serialises the file between processes. */
    static juce::PropertiesFile::Options createPropertiesOptions();

private:
    Store() = delete;
};
} // namespace GraphLayout
