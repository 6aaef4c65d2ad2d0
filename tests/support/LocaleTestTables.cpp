/*
 * Gives the tests three views of the translations: the JSON resources compiled into the program,
 * the same JSON files in the source tree, and the static text arrays in C++. A language code
 * selects a table in the first two views, while its position in languageCodes() selects a text in
 * the third. The code list and the list of static arrays are built on first use and then shared by
 * reference; embedded tables are looked up and parsed again on each call.
 */
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"

#include "MendoraBinaryData.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

namespace mendora::test::locales
{
// The order is a contract with StaticTable::texts: the code at index i names the language of
// texts[i], so "de" at index 4 belongs to texts[4]. Moving or inserting a code without changing
// every static array in the same way would pair texts with the wrong language.
const juce::StringArray& languageCodes()
{
    // The codes also become parts of names: embeddedBytes looks for "jp_json" and sourceFile for
    // "jp.json". Japanese is therefore "jp" here and not the ISO 639 code "ja"; changing the
    // spelling would make both lookups miss.
    static const juce::StringArray codes { "en", "ru", "jp", "pt", "de", "es", "fr" };
    return codes;
}

// Returns the raw bytes before any decoding, so they can be set against the bytes of sourceFile
// for the same code. An unknown code and a resource of zero length both give an empty block, so a
// caller cannot tell the two apart.
juce::MemoryBlock embeddedBytes (const juce::String& code)
{
    // Output argument of the lookup below, which returns the address of the data and writes its
    // length here. It starts at 0 so that the length test fails unless the lookup reports some
    // bytes.
    int size = 0;
    // JUCE's binary data generator forms a resource name from the file name with the dot replaced
    // by an underscore, so "en.json" is found as "en_json". Renaming a locale file changes this
    // name as well, and the lookup then finds nothing.
    const auto resourceName = code + "_json";

    // The pointer and the length are both tested before use, which also means the cast to size_t
    // never sees a negative number. MemoryBlock copies the bytes, so the caller owns its result
    // and may change it without touching the compiled-in data.
    if (const auto* data = MendoraBinaryData::getNamedResource (resourceName.toRawUTF8(), size); data != nullptr && size > 0)
        return juce::MemoryBlock (data, (size_t) size);

    return {};
}

// Builds on embeddedBytes and goes from bytes to text to parsed entries. A missing resource, an
// empty one and one that the parser rejects all end as an empty table. A test that needs to know
// which of these happened should look at embeddedBytes too: bytes present with an empty table mean
// that the parse failed or found no entries.
Table embeddedTable (const juce::String& code)
{
    const auto bytes = embeddedBytes (code);
    // Has the locale manager's own table type because its parser writes into it. The tests use
    // their own Table instead, and the return at the end converts by iterators, so this type has
    // to yield key and value pairs but need not be a std::map.
    LocaleManager::Table parsed;

    // The size test comes first and short-circuits, so the parser is never called with empty text.
    // The cast back to int loses nothing, since the length came from an int in embeddedBytes. On a
    // failed parse a fresh empty table is returned rather than `parsed`, so entries read before
    // the error cannot pass for a complete table.
    if (bytes.getSize() == 0
        || ! LocaleManager::parseLocaleString (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()), parsed))
        return {};

    // Copying into a std::map sorts the entries by key, so a test that walks the table meets the
    // keys in the same order on each run, whatever order the JSON file has them in. Two languages
    // with the same keys can therefore be walked side by side.
    return Table (parsed.begin(), parsed.end());
}

// Located relative to the test data folder, not to the working directory, so the result does not
// depend on where the tests are started.
juce::File projectFolder()
{
    // Goes up exactly two levels: from <root>/tests/data the first step gives <root>/tests and the
    // second <root>. If the data folder is moved to another depth, the number of steps has to
    // change with it, or sourceFile will look in the wrong place.
    return testDataFolder().getParentDirectory().getParentDirectory();
}

// Counterpart of embeddedBytes for the file on disk. Comparing the two shows whether the program
// was built from the current locale files.
juce::File sourceFile (const juce::String& code)
{
    // For "fr" this is resources/locales/fr.json under the project folder. The path is put
    // together without looking at the disk, so an unknown code still gives a File object, and the
    // caller has to test whether that file exists.
    return projectFolder().getChildFile ("resources/locales").getChildFile (code + ".json");
}

// A hand-kept list: a static array is covered by the tests that walk this list once it has a row
// here, so adding an array to LocaleStrings or TooltipStrings means adding a row too. Family and
// name are plain text that the compiler does not compare with the array in the third column. When
// a row is copied, change both the name and the array, or a result will be reported under the
// wrong name. A repeated row is kept and walked twice.
const std::vector<StaticTable>& staticTables()
{
    // The third column is a bare pointer, so the length of the array is lost. Readers take it to
    // be languageCodes().size(), which is seven, and a shorter array would be read past its end.
    // With true in the last column the name must also be spelt exactly like the JSON key: for
    // "fft_mid", texts[4] is the counterpart of the "fft_mid" entry in embeddedTable ("de"). With
    // false, as for "paused", there is no such pairing. The flag is set row by row: LocaleStrings
    // has rows of both kinds, and the TooltipStrings rows are all false.
    static const std::vector<StaticTable> tables {
    { "LocaleStrings", "topbarpanel_bypass_name", LocaleStrings::topbarpanel_bypass_name, true },
    { "LocaleStrings", "topbarpanel_preset_name", LocaleStrings::topbarpanel_preset_name, true },
    { "LocaleStrings", "bottommenu_menu", LocaleStrings::bottommenu_menu, true },
    { "LocaleStrings", "bottombarpanel_account", LocaleStrings::bottombarpanel_account, true },
    { "LocaleStrings", "navigationpanel_column4", LocaleStrings::navigationpanel_column4, true },
    { "LocaleStrings", "bottommenu_color", LocaleStrings::bottommenu_color, true },
    { "LocaleStrings", "bottommenu_manual", LocaleStrings::bottommenu_manual, true },
    { "LocaleStrings", "navigationpanel_column1", LocaleStrings::navigationpanel_column1, true },
    { "LocaleStrings", "graphpanel_layout_hero_column_bands", LocaleStrings::graphpanel_layout_hero_column_bands, true },
    { "LocaleStrings", "graphpanel_layout_hero_over_bands_full_column", LocaleStrings::graphpanel_layout_hero_over_bands_full_column, true },
    { "LocaleStrings", "graphpanel_layout_auto", LocaleStrings::graphpanel_layout_auto, true },
    { "LocaleStrings", "graphpanel_layout_picker_tooltip", LocaleStrings::graphpanel_layout_picker_tooltip, true },
    { "LocaleStrings", "windowbuttonpanel_spectrogram", LocaleStrings::windowbuttonpanel_spectrogram, true },
    { "LocaleStrings", "tooltip_window_spectrogram", LocaleStrings::tooltip_window_spectrogram, true },
    { "LocaleStrings", "windowbuttonpanel_vectorscope", LocaleStrings::windowbuttonpanel_vectorscope, true },
    { "LocaleStrings", "windowbuttonpanel_polar_sample", LocaleStrings::windowbuttonpanel_polar_sample, true },
    { "LocaleStrings", "windowbuttonpanel_polar_level", LocaleStrings::windowbuttonpanel_polar_level, true },
    { "LocaleStrings", "windowbuttonpanel_spectrum", LocaleStrings::windowbuttonpanel_spectrum, true },
    { "LocaleStrings", "windowbuttonpanel_waveform", LocaleStrings::windowbuttonpanel_waveform, true },
    { "LocaleStrings", "windowbuttonpanel_metering", LocaleStrings::windowbuttonpanel_metering, true },
    { "LocaleStrings", "windowbuttonpanel_loudness", LocaleStrings::windowbuttonpanel_loudness, true },
    { "LocaleStrings", "helppanel_default_message", LocaleStrings::helppanel_default_message, true },
    { "LocaleStrings", "helppanel_title", LocaleStrings::helppanel_title, true },
    { "LocaleStrings", "navigationpanel_title", LocaleStrings::navigationpanel_title, true },
    { "LocaleStrings", "waveformcontainer_input_short", LocaleStrings::waveformcontainer_input_short, true },
    { "LocaleStrings", "waveformcontainer_output_short", LocaleStrings::waveformcontainer_output_short, true },
    { "LocaleStrings", "waveformcontainer_gain_reduction_short", LocaleStrings::waveformcontainer_gain_reduction_short, true },
    { "LocaleStrings", "metercontainer_input", LocaleStrings::metercontainer_input, true },
    { "LocaleStrings", "metercontainer_output", LocaleStrings::metercontainer_output, true },
    { "LocaleStrings", "metercontainer_drive", LocaleStrings::metercontainer_drive, true },
    { "LocaleStrings", "fft_stereo", LocaleStrings::fft_stereo, true },
    { "LocaleStrings", "fft_left", LocaleStrings::fft_left, true },
    { "LocaleStrings", "fft_right", LocaleStrings::fft_right, true },
    { "LocaleStrings", "fft_mid", LocaleStrings::fft_mid, true },
    { "LocaleStrings", "fft_sides", LocaleStrings::fft_sides, true },
    { "LocaleStrings", "mobilesettings_option_on", LocaleStrings::mobilesettings_option_on, true },
    { "LocaleStrings", "mobilesettings_option_off", LocaleStrings::mobilesettings_option_off, true },
    { "LocaleStrings", "tooltip_mobilesettings_force_volume_slider", LocaleStrings::tooltip_mobilesettings_force_volume_slider, true },
    { "LocaleStrings", "mobilesettings_graph_layout_last_used", LocaleStrings::mobilesettings_graph_layout_last_used, true },
    { "LocaleStrings", "mobilesettings_graph_layout_empty", LocaleStrings::mobilesettings_graph_layout_empty, true },
    { "LocaleStrings", "tooltip_mobilesettings_graph_layout_new_instance", LocaleStrings::tooltip_mobilesettings_graph_layout_new_instance, true },
    { "LocaleStrings", "defense_off", LocaleStrings::defense_off, false },
    { "LocaleStrings", "defense_on", LocaleStrings::defense_on, false },
    { "LocaleStrings", "animated", LocaleStrings::animated, false },
    { "LocaleStrings", "paused", LocaleStrings::paused, false },
    { "LocaleStrings", "mobilesettings_section_preferences", LocaleStrings::mobilesettings_section_preferences, true },
    { "LocaleStrings", "mobilesettings_section_system", LocaleStrings::mobilesettings_section_system, true },
    { "LocaleStrings", "mobilesettings_force_volume_slider", LocaleStrings::mobilesettings_force_volume_slider, true },
    { "LocaleStrings", "mobilesettings_desc_force_volume_slider", LocaleStrings::mobilesettings_desc_force_volume_slider, true },
    { "LocaleStrings", "mobilesettings_graph_layout_new_instance", LocaleStrings::mobilesettings_graph_layout_new_instance, true },
    { "LocaleStrings", "mobilesettings_desc_graph_layout_new_instance", LocaleStrings::mobilesettings_desc_graph_layout_new_instance, true },
    { "LocaleStrings", "buffer_defense", LocaleStrings::buffer_defense, false },
    { "LocaleStrings", "mobilesettings_desc_buffer_defense", LocaleStrings::mobilesettings_desc_buffer_defense, true },
    { "LocaleStrings", "animation", LocaleStrings::animation, false },
    { "LocaleStrings", "mobilesettings_desc_animation", LocaleStrings::mobilesettings_desc_animation, true },
    { "LocaleStrings", "account_overlay_dismiss_button", LocaleStrings::account_overlay_dismiss_button, false },
    { "LocaleStrings", "optimization_data_panel_title", LocaleStrings::optimization_data_panel_title, true },
    { "LocaleStrings", "optimizationpanel_reset_glitch", LocaleStrings::optimizationpanel_reset_glitch, true },
    { "LocaleStrings", "optimizationpanel_reset_cpu", LocaleStrings::optimizationpanel_reset_cpu, true },
    { "LocaleStrings", "optimizationpanel_cpu_load", LocaleStrings::optimizationpanel_cpu_load, true },
    { "LocaleStrings", "optimizationpanel_peak_cpu", LocaleStrings::optimizationpanel_peak_cpu, true },
    { "LocaleStrings", "optimizationpanel_avg_cpu", LocaleStrings::optimizationpanel_avg_cpu, true },
    { "LocaleStrings", "optimizationpanel_block_time", LocaleStrings::optimizationpanel_block_time, true },
    { "LocaleStrings", "optimizationpanel_buffer_util", LocaleStrings::optimizationpanel_buffer_util, true },
    { "LocaleStrings", "optimizationpanel_dropouts", LocaleStrings::optimizationpanel_dropouts, true },
    { "LocaleStrings", "optimizationpanel_spikes", LocaleStrings::optimizationpanel_spikes, true },
    { "LocaleStrings", "optimizationpanel_overruns", LocaleStrings::optimizationpanel_overruns, true },
    { "LocaleStrings", "optimizationpanel_status_ok", LocaleStrings::optimizationpanel_status_ok, true },
    { "LocaleStrings", "optimizationpanel_title", LocaleStrings::optimizationpanel_title, true },
    { "LocaleStrings", "optimizationpanel_status_glitch", LocaleStrings::optimizationpanel_status_glitch, true },
    { "LocaleStrings", "optimizationpanel_status_issues", LocaleStrings::optimizationpanel_status_issues, true },
    { "LocaleStrings", "presetpanel_title", LocaleStrings::presetpanel_title, true },
    { "LocaleStrings", "presetpanel_col_category", LocaleStrings::presetpanel_col_category, true },
    { "LocaleStrings", "presetpanel_col_subcategory", LocaleStrings::presetpanel_col_subcategory, true },
    { "LocaleStrings", "presetpanel_col_name", LocaleStrings::presetpanel_col_name, true },
    { "LocaleStrings", "presetpanel_col_source", LocaleStrings::presetpanel_col_source, true },
    { "LocaleStrings", "presetpanel_search_placeholder", LocaleStrings::presetpanel_search_placeholder, true },
    { "LocaleStrings", "presetpanel_close", LocaleStrings::presetpanel_close, true },
    { "LocaleStrings", "presetpanel_open", LocaleStrings::presetpanel_open, true },
    { "LocaleStrings", "presetpanel_load", LocaleStrings::presetpanel_load, true },
    { "LocaleStrings", "presetpanel_save", LocaleStrings::presetpanel_save, true },
    { "LocaleStrings", "presetpanel_resave", LocaleStrings::presetpanel_resave, true },
    { "LocaleStrings", "presetpanel_delete", LocaleStrings::presetpanel_delete, true },
    { "LocaleStrings", "presetpanel_to_zaro", LocaleStrings::presetpanel_to_zaro, true },
    { "LocaleStrings", "presetpanel_export_hint", LocaleStrings::presetpanel_export_hint, true },
    { "LocaleStrings", "presetpanel_filter", LocaleStrings::presetpanel_filter, true },
    { "LocaleStrings", "presetpanel_all", LocaleStrings::presetpanel_all, true },
    { "LocaleStrings", "presetpanel_factory", LocaleStrings::presetpanel_factory, true },
    { "LocaleStrings", "presetpanel_user", LocaleStrings::presetpanel_user, true },
    { "LocaleStrings", "presetsettings_gear_tooltip", LocaleStrings::presetsettings_gear_tooltip, true },
    { "LocaleStrings", "presetpanel_table1_title", LocaleStrings::presetpanel_table1_title, true },
    { "LocaleStrings", "presetpanel_table2_title", LocaleStrings::presetpanel_table2_title, true },
    { "LocaleStrings", "presetpanel_table3_title", LocaleStrings::presetpanel_table3_title, true },
    { "LocaleStrings", "presetpanel_col_preset", LocaleStrings::presetpanel_col_preset, true },
    { "LocaleStrings", "presetpanel_search", LocaleStrings::presetpanel_search, true },
    { "LocaleStrings", "presetsettings_title", LocaleStrings::presetsettings_title, true },
    { "LocaleStrings", "presetsettings_factory_drive_label", LocaleStrings::presetsettings_factory_drive_label, true },
    { "LocaleStrings", "presetsettings_factory_drive_desc", LocaleStrings::presetsettings_factory_drive_desc, true },
    { "LocaleStrings", "presetsettings_close_tooltip", LocaleStrings::presetsettings_close_tooltip, true },
    { "LocaleStrings", "presetsettings_mode_baseline", LocaleStrings::presetsettings_mode_baseline, true },
    { "LocaleStrings", "presetsettings_mode_neutral", LocaleStrings::presetsettings_mode_neutral, true },
    { "LocaleStrings", "presetsettings_mode_personalized", LocaleStrings::presetsettings_mode_personalized, true },
    { "LocaleStrings", "presetcategory_full_state", LocaleStrings::presetcategory_full_state, true },
    { "LocaleStrings", "presetcategory_crossfeed_preset", LocaleStrings::presetcategory_crossfeed_preset, true },
    { "LocaleStrings", "presetcategory_postdspeq", LocaleStrings::presetcategory_postdspeq, true },
    { "LocaleStrings", "presetcategory_meta_preset", LocaleStrings::presetcategory_meta_preset, true },
    { "LocaleStrings", "presetcategory_labs_full_preset", LocaleStrings::presetcategory_labs_full_preset, true },
    { "LocaleStrings", "presetcategory_macro_preset", LocaleStrings::presetcategory_macro_preset, true },
    { "LocaleStrings", "presetcategory_mood_preset", LocaleStrings::presetcategory_mood_preset, true },
    { "LocaleStrings", "presetcategory_graphs_full", LocaleStrings::presetcategory_graphs_full, true },
    { "LocaleStrings", "presetcategory_graphs_split", LocaleStrings::presetcategory_graphs_split, true },
    { "LocaleStrings", "presetcategory_color", LocaleStrings::presetcategory_color, true },
    { "LocaleStrings", "presetcategory_zaro_pass1_l1", LocaleStrings::presetcategory_zaro_pass1_l1, true },
    { "LocaleStrings", "presetcategory_zaro_pass1_l2", LocaleStrings::presetcategory_zaro_pass1_l2, true },
    { "LocaleStrings", "presetcategory_simple_l1", LocaleStrings::presetcategory_simple_l1, true },
    { "LocaleStrings", "presetcategory_simple_l2", LocaleStrings::presetcategory_simple_l2, true },
    { "LocaleStrings", "presetcategory_standard_l1", LocaleStrings::presetcategory_standard_l1, true },
    { "LocaleStrings", "presetcategory_standard_l2", LocaleStrings::presetcategory_standard_l2, true },
    { "LocaleStrings", "presetcategory_enhanced_l1", LocaleStrings::presetcategory_enhanced_l1, true },
    { "LocaleStrings", "presetcategory_enhanced_l2", LocaleStrings::presetcategory_enhanced_l2, true },
    { "LocaleStrings", "presetcategory_global_column", LocaleStrings::presetcategory_global_column, true },
    { "LocaleStrings", "presetcategory_multiband_column", LocaleStrings::presetcategory_multiband_column, true },
    { "LocaleStrings", "presetcategory_soft_column", LocaleStrings::presetcategory_soft_column, true },
    { "LocaleStrings", "presetcategory_soft_legacy", LocaleStrings::presetcategory_soft_legacy, true },
    { "LocaleStrings", "presetcategory_soft_mvp2", LocaleStrings::presetcategory_soft_mvp2, true },
    { "LocaleStrings", "presetcategory_safety_column", LocaleStrings::presetcategory_safety_column, true },
    { "LocaleStrings", "presetcategory_meter_container", LocaleStrings::presetcategory_meter_container, true },
    { "LocaleStrings", "presetcategory_drive_reduction", LocaleStrings::presetcategory_drive_reduction, true },
    { "LocaleStrings", "presetcategory_adapt_in", LocaleStrings::presetcategory_adapt_in, true },
    { "LocaleStrings", "presetcategory_eq_full", LocaleStrings::presetcategory_eq_full, true },
    { "LocaleStrings", "presetcategory_hc_base", LocaleStrings::presetcategory_hc_base, true },
    { "LocaleStrings", "presetcategory_profile", LocaleStrings::presetcategory_profile, true },
    { "LocaleStrings", "presetcategory_mbe_ref", LocaleStrings::presetcategory_mbe_ref, true },
    { "LocaleStrings", "presetcategory_mbe_htb", LocaleStrings::presetcategory_mbe_htb, true },
    { "LocaleStrings", "presetcategory_mbe_msm", LocaleStrings::presetcategory_mbe_msm, true },
    { "LocaleStrings", "presetcategory_mbe_mss", LocaleStrings::presetcategory_mbe_mss, true },
    { "LocaleStrings", "presetcategory_mbe_ms", LocaleStrings::presetcategory_mbe_ms, true },
    { "LocaleStrings", "presetcategory_mbe_lrp", LocaleStrings::presetcategory_mbe_lrp, true },
    { "LocaleStrings", "presetcategory_mbe_lrl", LocaleStrings::presetcategory_mbe_lrl, true },
    { "LocaleStrings", "presetcategory_mbe_lrr", LocaleStrings::presetcategory_mbe_lrr, true },
    { "LocaleStrings", "presetcategory_mbe_cr", LocaleStrings::presetcategory_mbe_cr, true },
    { "TooltipStrings", "topbar_bypass", TooltipStrings::topbar_bypass, false },
    { "TooltipStrings", "topbar_preset", TooltipStrings::topbar_preset, false },
    { "TooltipStrings", "topbar_preset_category", TooltipStrings::topbar_preset_category, false },
    { "TooltipStrings", "topbar_preset_previous", TooltipStrings::topbar_preset_previous, false },
    { "TooltipStrings", "topbar_preset_next", TooltipStrings::topbar_preset_next, false },
    { "TooltipStrings", "topbar_product_state_undo", TooltipStrings::topbar_product_state_undo, false },
    { "TooltipStrings", "topbar_product_state_redo", TooltipStrings::topbar_product_state_redo, false },
    { "TooltipStrings", "topbar_product_state_copy", TooltipStrings::topbar_product_state_copy, false },
    { "TooltipStrings", "topbar_product_state_slot_a", TooltipStrings::topbar_product_state_slot_a, false },
    { "TooltipStrings", "topbar_product_state_slot_b", TooltipStrings::topbar_product_state_slot_b, false },
    { "TooltipStrings", "topbar_product_state_slot_c", TooltipStrings::topbar_product_state_slot_c, false },
    { "TooltipStrings", "topbar_product_state_slot_d", TooltipStrings::topbar_product_state_slot_d, false },
    { "TooltipStrings", "language_dropdown", TooltipStrings::language_dropdown, false },
    { "TooltipStrings", "nav_data", TooltipStrings::nav_data, false },
    { "TooltipStrings", "window_vectorscope", TooltipStrings::window_vectorscope, false },
    { "TooltipStrings", "window_polar_sample", TooltipStrings::window_polar_sample, false },
    { "TooltipStrings", "window_polar_level", TooltipStrings::window_polar_level, false },
    { "TooltipStrings", "window_spectrum", TooltipStrings::window_spectrum, false },
    { "TooltipStrings", "window_waveform", TooltipStrings::window_waveform, false },
    { "TooltipStrings", "window_metering", TooltipStrings::window_metering, false },
    { "TooltipStrings", "window_loudness", TooltipStrings::window_loudness, false },
    { "TooltipStrings", "meter_input", TooltipStrings::meter_input, false },
    { "TooltipStrings", "meter_output", TooltipStrings::meter_output, false },
    { "TooltipStrings", "meter_drive", TooltipStrings::meter_drive, false },
    { "TooltipStrings", "global_buffer_defense", TooltipStrings::global_buffer_defense, false },
    { "TooltipStrings", "global_animation", TooltipStrings::global_animation, false },
    { "TooltipStrings", "preset_close", TooltipStrings::preset_close, false },
    { "TooltipStrings", "preset_load", TooltipStrings::preset_load, false },
    { "TooltipStrings", "preset_save", TooltipStrings::preset_save, false },
    { "TooltipStrings", "preset_resave", TooltipStrings::preset_resave, false },
    { "TooltipStrings", "preset_delete", TooltipStrings::preset_delete, false },
    { "TooltipStrings", "export_preset_to_zaro", TooltipStrings::export_preset_to_zaro, false },
    { "TooltipStrings", "preset_filter", TooltipStrings::preset_filter, false },
    { "TooltipStrings", "preset_type_all", TooltipStrings::preset_type_all, false },
    { "TooltipStrings", "preset_type_factory", TooltipStrings::preset_type_factory, false },
    { "TooltipStrings", "preset_type_user", TooltipStrings::preset_type_user, false },
    { "TooltipStrings", "preset_search", TooltipStrings::preset_search, false },
    { "TooltipStrings", "preset_table_all", TooltipStrings::preset_table_all, false },
    { "TooltipStrings", "preset_table_pass1", TooltipStrings::preset_table_pass1, false },
    { "TooltipStrings", "preset_table_pass2", TooltipStrings::preset_table_pass2, false },
    { "TooltipStrings", "account_button", TooltipStrings::account_button, false },
    };

    // The reference stays valid until the program shuts down, and later calls give the same
    // vector. Its rows hold pointers to the texts, not copies, so walking it repeatedly costs
    // little.
    return tables;
}
} // namespace mendora::test::locales
