/*
 * Stateless helpers for product-state rows: they compare two rows, turn a row into a tree for
 * export, and decide from a changed property's tree and name which history label it gets, if any.
 * Comparison rests on XML text rather than on tree identity, so separate copies with the same
 * content count as equal. The one thing kept between calls is the clipboard sink, shared by the
 * whole process, which copied text passes through before falling back to the system clipboard.
 */
#include "processor/ProductState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>

namespace ProductState
{
namespace
{
// A name added here also needs its own branch in historyLabelForPropertyChange, or it gets the
// last label there, "AI mode".
const char* const mainHistoryProperties[] = {
    "macro_router_state", "currentPresetName", "currentPresetCategory", "currentPresetFilePath",
    "selectedPresetCategory", "persist_device_selection", "force_volume_slider",
    "selected_device_uuid", "selected_device_name", "cloud_sync_mode", "aiAgentMode"
};

std::function<void (const juce::String&)>& clipboardSink()
{
    static std::function<void (const juce::String&)> sink;
    return sink;
}

bool isOneOf (const juce::String& name, std::initializer_list<const char*> names)
{
    for (auto* candidate : names)
        if (name == candidate)
            return true;

    return false;
}
} // namespace

// The size is repeated in the header's declaration. With fewer than 14 names the array would still
// compile, but its tail would hold null pointers.
const std::array<const char*, 14> preservedMainProperties {
    "player_playlist_index", "player_position_seconds", "player_selected_index", "player_panel_collapsed",
    "player_panel_nav_width", "player_panel_main_view", "player_panel_nav_playlist_index", "player_expanded",
    "cf_simple_pin", "graph_layout_full", "graph_layout_split", "ui_editor_right_column_width",
    "ui_editor_nav_collapsed_essentials", "ui_editor_nav_collapsed_advanced"
};

juce::String valueTreeToComparableString (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return {};

    if (auto xml = tree.createXml())
        return xml->toString();

    return {};
}

bool rowsHaveEqualState (const Row& a, const Row& b)
{
    // Two invalid trees both give empty text and so match, while an invalid tree never matches a
    // valid one. Attributes are written in stored order, so the same properties set in another
    // order compare as different.
    return valueTreeToComparableString (a.mainState) == valueTreeToComparableString (b.mainState)
        && valueTreeToComparableString (a.convolutionState) == valueTreeToComparableString (b.convolutionState)
        && valueTreeToComparableString (a.crossfeedState) == valueTreeToComparableString (b.crossfeedState)
        && valueTreeToComparableString (a.postDSPEQState) == valueTreeToComparableString (b.postDSPEQState)
        && a.macroRouterBlob == b.macroRouterBlob;
}

juce::int64 currentTimestampMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (system_clock::now().time_since_epoch()).count();
}

juce::ValueTree rowToClipboardValueTree (const Row& row, const juce::String& productName)
{
    juce::ValueTree clipboard ("ZAROProductStateClipboard");
    clipboard.setProperty ("formatVersion", 1, nullptr);
    clipboard.setProperty ("productName", productName, nullptr);
    clipboard.setProperty ("label", row.label, nullptr);
    clipboard.setProperty ("timestampMillis", juce::String (row.timestampMillis), nullptr);
    clipboard.setProperty ("macroRouterBlob", row.macroRouterBlob, nullptr);

    const std::pair<const char*, const juce::ValueTree*> children[] = {
        { "MainState", &row.mainState },
        { "ConvolutionState", &row.convolutionState },
        { "CrossfeedState", &row.crossfeedState },
        { "PostDSPEQState", &row.postDSPEQState },
    };

    for (const auto& [name, tree] : children)
    {
        // The holder is added even when its tree is invalid, so the export has four children in a
        // fixed order and an empty holder marks an absent state. The copy is needed because a tree
        // node can have only one parent.
        juce::ValueTree holder (name);
        if (tree->isValid())
            holder.appendChild (tree->createCopy(), nullptr);
        clipboard.appendChild (holder, nullptr);
    }

    return clipboard;
}

juce::String historyLabelForPropertyChange (const juce::ValueTree& tree, const juce::Identifier& property,
                                            bool isCorrectionTree)
{
    // Only properties of a tree's root count; PARAM children change through parameter gestures.
    if (tree.getParent().isValid())
        return {};

    const auto name = property.toString();

    if (isCorrectionTree)
        return name == "postdsp_curve_blob" ? "PostDSPEQ correction" : juce::String();

    // Macro names carry a suffix, so they are matched by prefix: "macro_display_name_3" passes
    // here without being listed and becomes "Macro routing".
    const auto isMacroName = name.startsWith ("macro_display_name_");
    const auto isListed = std::any_of (std::begin (mainHistoryProperties), std::end (mainHistoryProperties),
                                       [&] (const char* listed) { return name == listed; });

    if (! isMacroName && ! isListed)
        return {};

    if (isMacroName || name == "macro_router_state")
        return "Macro routing";
    if (isOneOf (name, { "currentPresetName", "currentPresetCategory", "currentPresetFilePath", "selectedPresetCategory" }))
        return "Preset tracking";
    if (isOneOf (name, { "persist_device_selection", "force_volume_slider", "selected_device_uuid", "selected_device_name" }))
        return "Device preference";
    if (name == "cloud_sync_mode")
        return "Cloud sync preference";
    // Only "aiAgentMode" can get this far, since the earlier branches take every other listed
    // name.
    return "AI mode";
}

void setSystemClipboardSink (std::function<void (const juce::String&)> sink)
{
    // Passing an empty function brings the system clipboard back, because
    // copyTextToSystemClipboard tests the sink before calling it.
    clipboardSink() = std::move (sink);
}

void copyTextToSystemClipboard (const juce::String& text)
{
    if (auto& sink = clipboardSink())
        sink (text);
    else
        juce::SystemClipboard::copyTextToClipboard (text);
}
} // namespace ProductState
