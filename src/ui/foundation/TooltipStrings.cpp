/*
 * Supplies tooltip text: one array per control, indexed by language, and a lookup that turns an
 * array into a juce::String. A caller passes one of the arrays with the processor's parameter
 * tree; the tree yields the language index, the index picks the entry, and a null result becomes a
 * fixed English fallback. The index is fetched on each call and no text is cached here, so a
 * string handed out earlier keeps its old language until the caller asks again.
 */
#include "ui/foundation/TooltipStrings.h"

namespace TooltipStrings
{
// The table arrives as a bare pointer, so its length is lost: pass an array of languageCount
// entries, since the signature cannot catch a shorter one.
juce::String getTooltipText (const char* const* table, juce::AudioProcessorValueTreeState& tree)
{
    const auto* entry = LocaleStrings::pickEntry (table, LocaleStrings::getCurrentLanguageIndex (tree));
    return entry != nullptr ? juce::String::fromUTF8 (entry) : juce::String ("No tooltip available");
}

// Only English so far; the other languages come with the translated tables.
    const char* const topbar_bypass[languageCount] = { u8"Bypass all processing to compare processed vs unprocessed signal in real\u2011time.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Position is the language: index 0 holds English, and a translation has to replace the
    // nullptr at its own index, or it would stand for another language. More initialisers than
    // languageCount fail to compile, while missing trailing ones silently become null. The u8
    // prefix fixes the bytes as UTF-8 whatever the compiler's execution character set; under
    // standard C++20 rules such a literal is char8_t and no longer initialises a const char*.
    const char* const topbar_preset[languageCount] = { u8"Open the preset manager to load, save, and organize presets.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_preset_category[languageCount] = { u8"Select the preset browsing category (e.g., Full State, Pass 1, Pass 2, Multi).", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // This and the next text speak of the selected category, the one topbar_preset_category asks
    // the user to choose, so the three should share one term.
    const char* const topbar_preset_previous[languageCount] = { u8"Load the previous preset in the selected category.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_preset_next[languageCount] = { u8"Load the next preset in the selected category.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_product_state_undo[languageCount] = { u8"Undo the last captured product-state edit.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_product_state_redo[languageCount] = { u8"Redo the next captured product-state edit.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Describes the first half of a two-step action; the slot texts below give the second half,
    // pasting while copy is armed. Reword them together.
    const char* const topbar_product_state_copy[languageCount] = { u8"Copy the current product state. After copying, select A-D to paste into a slot.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // One text covers three outcomes: an empty slot captures, a filled one applies, and an armed
    // copy pastes. The same literal stands in the four slot arrays, a to d, so an edit or
    // translation has to be made four times to keep them alike.
    const char* const topbar_product_state_slot_a[languageCount] = { u8"Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_product_state_slot_b[languageCount] = { u8"Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_product_state_slot_c[languageCount] = { u8"Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const topbar_product_state_slot_d[languageCount] = { u8"Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const language_dropdown[languageCount] = { u8"Select interface language. Changes text and tooltips throughout the plugin in real time.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const nav_data[languageCount] = { u8"Toggle real\u2011time performance metrics. Monitor CPU usage, buffer statistics, and related system information.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_vectorscope[languageCount] = { u8"Open Vectorscope window. Displays stereo correlation and phase relationships to assess mono compatibility and stereo width.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_polar_sample[languageCount] = { u8"Open Polar Sample window. Shows per\u2011sample stereo position in polar coordinates for detailed spatial inspection.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_polar_level[languageCount] = { u8"Open Polar Level window. Displays level\u2011weighted stereo position over time to examine image balance.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_spectrum[languageCount] = { u8"Open FFT Spectrum analyzer window. Real\u2011time magnitude spectrum with configurable resolution and display options.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_waveform[languageCount] = { u8"Open Waveform window. Time\u2011domain display with zoom/pan and multi\u2011channel view for transient and timing inspection.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_metering[languageCount] = { u8"Open Metering window. Provides level and loudness measurement in a dedicated view.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const window_loudness[languageCount] = { u8"Open Loudness window. Displays ITU-R BS.1770 loudness meters showing Momentary, Short-term, Integrated loudness, Loudness Range, and True Peak for both input and output.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // "Pre-processing" here and "post-processing" in the next entry tell two otherwise similar
    // readouts apart; a translation must keep that contrast.
    const char* const meter_input[languageCount] = { u8"Input metering. Displays pre\u2011processing signal level with peak and RMS readouts.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const meter_output[languageCount] = { u8"Output metering. Displays post\u2011processing signal level with final peak and RMS readouts.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const meter_drive[languageCount] = { u8"Drive/Gain Reduction metering. Shows applied gain reduction and drive behavior over time.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const global_buffer_defense[languageCount] = { u8"Additional buffer-safety logic for extra stability on stressed systems. Enable when experiencing audio dropouts or system instability.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const global_animation[languageCount] = { u8"UI animation processing control. Disable to reclaim CPU during heavy sessions. Does not affect audio processing.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_close[languageCount] = { u8"Close the preset panel and return to the main interface.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_load[languageCount] = { u8"Load the selected preset from the current category. Double\u2011click a preset name to load immediately.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_save[languageCount] = { u8"Save the current state as a new preset. Choose category (Full State, algorithm\u2011specific, or column\u2011specific).", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // This text and the next state one rule, that Factory presets cannot be changed, and limit the
    // action to User presets; if the rule changes, both need new wording.
    const char* const preset_resave[languageCount] = { u8"Update the selected User preset with current settings. Factory presets cannot be overwritten.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_delete[languageCount] = { u8"Remove the selected User preset from disk. Factory presets cannot be deleted.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const export_preset_to_zaro[languageCount] = { u8"Exports the selected Full Preset or EQ Full Preset to ZARO Studio's offline preset system. The preset will be saved in ZARO's User/AUTO folder.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // This menu is about categories, whereas the three preset_type texts that follow sort by
    // origin, Factory or User. A translation that merges the two terms would make the filters
    // sound the same.
    const char* const preset_filter[languageCount] = { u8"Open the category filter menu. Choose which preset categories are visible in the preset list.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_type_all[languageCount] = { u8"Show all presets (Factory and User).", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_type_factory[languageCount] = { u8"Show only Factory presets (built\u2011in).", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_type_user[languageCount] = { u8"Show only User presets (saved by the user).", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_search[languageCount] = { u8"Search and filter presets by name or category.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_table_all[languageCount] = { u8"Main preset table of all available presets organized by category. Select to load.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Apart from the pass number and the stage word, this entry and the next are identical, so a
    // change of wording in one belongs in both.
    const char* const preset_table_pass1[languageCount] = { u8"Limiter Pass 1 presets table with algorithms and parameters specific to the first stage.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const preset_table_pass2[languageCount] = { u8"Limiter Pass 2 presets table with algorithms and parameters specific to the second stage.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const account_button[languageCount] = { u8"Open the account panel with software updates and contact details.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
} // namespace TooltipStrings
