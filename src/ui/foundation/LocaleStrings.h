/*
 * Supplies interface text by pairing a fixed table with a language index read at run time. A
 * caller names a table and passes the parameter tree; the tree's language selects the entry, and
 * getLocalizedText returns it as a juce::String by value. That string is a snapshot and does not
 * follow a later change of language, so a view that stays open has to ask again. The tables are
 * constant, so switching language writes nothing here. pickEntry serves callers that already hold
 * an index and returns the raw entry, which they must check for null.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Fixed labels and titles in the seven interface languages, chosen by the host parameter
    "current_language" (0 en, 1 ru, 2 jp, 3 pt, 4 de, 5 es, 6 fr). A table is seven UTF-8
    texts; a null entry reads as the English one. */
namespace LocaleStrings
{
// Bounds every table below, so it has to be a compile-time constant, and it must stay one more
// than the highest language index. Raising it to 8 gives each table a slot 7; a definition that
// still lists seven texts compiles, and its last slot is null. A definition with more texts than
// this does not compile.
inline constexpr int languageCount = 7;

/** The tree's "current_language" value, unchecked; 0 when the tree has no such integer
    parameter. */
int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& tree);

/** The table's text in the tree's language; English for an index outside 0..6 or a null
    entry, "FALLBACK" when the English entry is null too. */
juce::String getLocalizedText (const char* const* table, juce::AudioProcessorValueTreeState& tree);

/** Picks the entry for a language index as both families do; null when there is none. */
const char* pickEntry (const char* const* table, int languageIndex);

    // The position in a table is the language: entry 0 is English and entry 4 German, so texts
    // swapped inside a table compile and show the wrong language. A table decays to a plain
    // pointer when passed to the lookups, which therefore cannot see its length; one shorter than
    // languageCount would be read past its end. The definition must see this declaration, because
    // a const array at namespace scope otherwise has internal linkage and its users fail to link.
    extern const char* const topbarpanel_bypass_name[languageCount];
    extern const char* const topbarpanel_preset_name[languageCount];
    extern const char* const bottommenu_menu[languageCount];
    extern const char* const bottombarpanel_account[languageCount];
    extern const char* const navigationpanel_column4[languageCount];
    extern const char* const bottommenu_color[languageCount];
    extern const char* const bottommenu_manual[languageCount];
    extern const char* const navigationpanel_column1[languageCount];
    // The order of these declarations carries no meaning, since each table is a symbol of its own
    // and is reached by name. Tables can be moved or inserted freely, while a rename has to reach
    // the definition and every use.
    extern const char* const graphpanel_layout_hero_column_bands[languageCount];
    extern const char* const graphpanel_layout_hero_over_bands_full_column[languageCount];
    extern const char* const graphpanel_layout_auto[languageCount];
    extern const char* const graphpanel_layout_picker_tooltip[languageCount];
    extern const char* const windowbuttonpanel_spectrogram[languageCount];
    // Separate from windowbuttonpanel_spectrogram above: changing the wording of one leaves the
    // other as it was, so a renamed feature needs both edited in all seven languages.
    extern const char* const tooltip_window_spectrogram[languageCount];
    extern const char* const windowbuttonpanel_vectorscope[languageCount];
    extern const char* const windowbuttonpanel_polar_sample[languageCount];
    extern const char* const windowbuttonpanel_polar_level[languageCount];
    extern const char* const windowbuttonpanel_spectrum[languageCount];
    extern const char* const windowbuttonpanel_waveform[languageCount];
    extern const char* const windowbuttonpanel_metering[languageCount];
    extern const char* const windowbuttonpanel_loudness[languageCount];
    extern const char* const helppanel_default_message[languageCount];
    extern const char* const helppanel_title[languageCount];
    extern const char* const navigationpanel_title[languageCount];
    // The short forms have their own tables next to the metercontainer ones, so a language can
    // abbreviate here without shortening the text there.
    extern const char* const waveformcontainer_input_short[languageCount];
    extern const char* const waveformcontainer_output_short[languageCount];
    extern const char* const waveformcontainer_gain_reduction_short[languageCount];
    extern const char* const metercontainer_input[languageCount];
    extern const char* const metercontainer_output[languageCount];
    extern const char* const metercontainer_drive[languageCount];
    // Entries are UTF-8 bytes, which matters once a text leaves ASCII. Code that takes the raw
    // pointer from pickEntry should convert it with juce::String::fromUTF8, as the plain const
    // char* constructor of juce::String expects ASCII.
    extern const char* const fft_stereo[languageCount];
    extern const char* const fft_left[languageCount];
    extern const char* const fft_right[languageCount];
    extern const char* const fft_mid[languageCount];
    extern const char* const fft_sides[languageCount];
    extern const char* const mobilesettings_option_on[languageCount];
    extern const char* const mobilesettings_option_off[languageCount];
    // The texts of one setting are spread over this block: this tooltip belongs with
    // mobilesettings_force_volume_slider and mobilesettings_desc_force_volume_slider further down.
    // Change them together, or the tooltip and the description can contradict each other.
    extern const char* const tooltip_mobilesettings_force_volume_slider[languageCount];
    extern const char* const mobilesettings_graph_layout_last_used[languageCount];
    extern const char* const mobilesettings_graph_layout_empty[languageCount];
    extern const char* const tooltip_mobilesettings_graph_layout_new_instance[languageCount];
    // Independent of mobilesettings_option_on and mobilesettings_option_off, so a new wording for
    // those does not reach this pair. Here the off text is declared first; the order gives no
    // numeric value to either state.
    extern const char* const defense_off[languageCount];
    extern const char* const defense_on[languageCount];
    // Short, general names like this one, paused and animation are easily hidden by a local
    // variable or member of the same name. Writing LocaleStrings:: in front keeps the use tied to
    // the table.
    extern const char* const animated[languageCount];
    extern const char* const paused[languageCount];
    extern const char* const mobilesettings_section_preferences[languageCount];
    extern const char* const mobilesettings_section_system[languageCount];
    extern const char* const mobilesettings_force_volume_slider[languageCount];
    extern const char* const mobilesettings_desc_force_volume_slider[languageCount];
    extern const char* const mobilesettings_graph_layout_new_instance[languageCount];
    extern const char* const mobilesettings_desc_graph_layout_new_instance[languageCount];
    extern const char* const buffer_defense[languageCount];
    extern const char* const mobilesettings_desc_buffer_defense[languageCount];
    extern const char* const animation[languageCount];
    extern const char* const mobilesettings_desc_animation[languageCount];
    extern const char* const account_overlay_dismiss_button[languageCount];
    extern const char* const optimization_data_panel_title[languageCount];
    // A declaration alone reserves nothing. A table that is declared but not defined still
    // compiles, and the linker complains only once some code uses it.
    extern const char* const optimizationpanel_reset_glitch[languageCount];
    extern const char* const optimizationpanel_reset_cpu[languageCount];
    extern const char* const optimizationpanel_cpu_load[languageCount];
    extern const char* const optimizationpanel_peak_cpu[languageCount];
    extern const char* const optimizationpanel_avg_cpu[languageCount];
    extern const char* const optimizationpanel_block_time[languageCount];
    extern const char* const optimizationpanel_buffer_util[languageCount];
    extern const char* const optimizationpanel_dropouts[languageCount];
    extern const char* const optimizationpanel_spikes[languageCount];
    extern const char* const optimizationpanel_overruns[languageCount];
    extern const char* const optimizationpanel_status_ok[languageCount];
    extern const char* const optimizationpanel_title[languageCount];
    extern const char* const optimizationpanel_status_glitch[languageCount];
    extern const char* const optimizationpanel_status_issues[languageCount];
    extern const char* const presetpanel_title[languageCount];
    extern const char* const presetpanel_col_category[languageCount];
    extern const char* const presetpanel_col_subcategory[languageCount];
    extern const char* const presetpanel_col_name[languageCount];
    extern const char* const presetpanel_col_source[languageCount];
    // A different table from presetpanel_search below; passing the wrong one compiles, because all
    // tables have the same type.
    extern const char* const presetpanel_search_placeholder[languageCount];
    extern const char* const presetpanel_close[languageCount];
    extern const char* const presetpanel_open[languageCount];
    extern const char* const presetpanel_load[languageCount];
    extern const char* const presetpanel_save[languageCount];
    extern const char* const presetpanel_resave[languageCount];
    extern const char* const presetpanel_delete[languageCount];
    extern const char* const presetpanel_to_zaro[languageCount];
    extern const char* const presetpanel_export_hint[languageCount];
    extern const char* const presetpanel_filter[languageCount];
    extern const char* const presetpanel_all[languageCount];
    extern const char* const presetpanel_factory[languageCount];
    extern const char* const presetpanel_user[languageCount];
    extern const char* const presetsettings_gear_tooltip[languageCount];
    extern const char* const presetpanel_table1_title[languageCount];
    extern const char* const presetpanel_table2_title[languageCount];
    extern const char* const presetpanel_table3_title[languageCount];
    extern const char* const presetpanel_col_preset[languageCount];
    extern const char* const presetpanel_search[languageCount];
    extern const char* const presetsettings_title[languageCount];
    extern const char* const presetsettings_factory_drive_label[languageCount];
    extern const char* const presetsettings_factory_drive_desc[languageCount];
    extern const char* const presetsettings_close_tooltip[languageCount];
    extern const char* const presetsettings_mode_baseline[languageCount];
    extern const char* const presetsettings_mode_neutral[languageCount];
    extern const char* const presetsettings_mode_personalized[languageCount];
    // The names exist only at compile time, so nothing here finds a table from a category's text
    // or number. Code that learns the category at run time has to map it to one of these tables
    // itself, and a new category needs that mapping besides its declaration and definition.
    extern const char* const presetcategory_full_state[languageCount];
    extern const char* const presetcategory_crossfeed_preset[languageCount];
    extern const char* const presetcategory_postdspeq[languageCount];
    extern const char* const presetcategory_meta_preset[languageCount];
    extern const char* const presetcategory_labs_full_preset[languageCount];
    extern const char* const presetcategory_macro_preset[languageCount];
    extern const char* const presetcategory_mood_preset[languageCount];
    extern const char* const presetcategory_graphs_full[languageCount];
    extern const char* const presetcategory_graphs_split[languageCount];
    extern const char* const presetcategory_color[languageCount];
    // The l1 and l2 tables are unrelated arrays, not two levels of one. The language index is the
    // only subscript, so the caller chooses the level by choosing the table.
    extern const char* const presetcategory_zaro_pass1_l1[languageCount];
    extern const char* const presetcategory_zaro_pass1_l2[languageCount];
    extern const char* const presetcategory_simple_l1[languageCount];
    extern const char* const presetcategory_simple_l2[languageCount];
    extern const char* const presetcategory_standard_l1[languageCount];
    extern const char* const presetcategory_standard_l2[languageCount];
    extern const char* const presetcategory_enhanced_l1[languageCount];
    extern const char* const presetcategory_enhanced_l2[languageCount];
    extern const char* const presetcategory_global_column[languageCount];
    extern const char* const presetcategory_multiband_column[languageCount];
    extern const char* const presetcategory_soft_column[languageCount];
    extern const char* const presetcategory_soft_legacy[languageCount];
    extern const char* const presetcategory_soft_mvp2[languageCount];
    extern const char* const presetcategory_safety_column[languageCount];
    extern const char* const presetcategory_meter_container[languageCount];
    extern const char* const presetcategory_drive_reduction[languageCount];
    extern const char* const presetcategory_adapt_in[languageCount];
    extern const char* const presetcategory_eq_full[languageCount];
    extern const char* const presetcategory_hc_base[languageCount];
    extern const char* const presetcategory_profile[languageCount];
    extern const char* const presetcategory_mbe_ref[languageCount];
    extern const char* const presetcategory_mbe_htb[languageCount];
    extern const char* const presetcategory_mbe_msm[languageCount];
    extern const char* const presetcategory_mbe_mss[languageCount];
    extern const char* const presetcategory_mbe_ms[languageCount];
    extern const char* const presetcategory_mbe_lrp[languageCount];
    extern const char* const presetcategory_mbe_lrl[languageCount];
    extern const char* const presetcategory_mbe_lrr[languageCount];
    extern const char* const presetcategory_mbe_cr[languageCount];
} // namespace LocaleStrings
