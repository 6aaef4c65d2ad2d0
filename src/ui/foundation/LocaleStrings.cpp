/*
 * Picks the text for the interface language out of constant tables, one table per text with one
 * slot per language. getLocalizedText reads the language number from the plug-in's parameter tree,
 * lets pickEntry choose the slot and turns its UTF-8 bytes into a juce::String. An empty slot
 * falls back to slot 0, so a table is usable as soon as its first slot is filled. Nothing is
 * cached here: a changed parameter takes effect at the next lookup, while strings fetched earlier
 * stay as they were.
 */
#include "ui/foundation/LocaleStrings.h"

namespace LocaleStrings
{
// The cast covers two cases at once: an unknown parameter ID gives null, and so does a parameter
// of another type. Both lead to 0, the English slot. The returned number is not checked against
// the tables here; pickEntry does that.
int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& tree)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterInt*> (tree.getParameter ("current_language")))
        return parameter->get();

    return 0;
}

// Works in two steps: a number outside the tables becomes 0, then a null slot is replaced by slot
// 0. Index 9 or -1 reads slot 0 directly; index 4 in a table with only English finds null and also
// ends at slot 0. The result is null only when the table itself or its first slot is null, so
// callers must still check.
const char* pickEntry (const char* const* table, int languageIndex)
{
    if (table == nullptr)
        return nullptr;

    // Has to come before the table is read, since an index beyond the last slot would read past
    // the array.
    if (languageIndex < 0 || languageIndex >= languageCount)
        languageIndex = 0;

    return table[languageIndex] != nullptr ? table[languageIndex] : table[0];
}

juce::String getLocalizedText (const char* const* table, juce::AudioProcessorValueTreeState& tree)
{
    // The entry points into constant data that lives as long as the program, so there is nothing
    // to free. The string built from it is an independent copy.
    const auto* entry = pickEntry (table, getCurrentLanguageIndex (tree));
    // The bytes are decoded explicitly as UTF-8 because a juce::String built straight from a char
    // pointer expects plain ASCII. The word FALLBACK appears on screen when there is no entry at
    // all, which makes the gap easy to spot.
    return entry != nullptr ? juce::String::fromUTF8 (entry) : juce::String ("FALLBACK");
}

// Only English so far; the other languages come with the translated tables.
    const char* const topbarpanel_bypass_name[languageCount] = { u8"Bypass", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The u8 prefix fixes the bytes as UTF-8 whatever character set the compiler uses by default.
    // From C++20 on such literals have the type char8_t and no longer convert to const char*, so
    // these tables need an earlier language mode or a compiler switch that restores the old type.
    const char* const topbarpanel_preset_name[languageCount] = { u8"Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The capitals are part of the text. The lookup does not change case, so a translation has to
    // be written in the case it should appear in.
    const char* const bottommenu_menu[languageCount] = { u8"MENU", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const bottombarpanel_account[languageCount] = { u8"ACCOUNT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The order of the tables in the source has no meaning: each is reached by its name, so
    // column4 may stand ahead of column1.
    const char* const navigationpanel_column4[languageCount] = { u8"DATA", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // A const array at namespace scope is private to its source file unless an extern declaration
    // comes first. A new table therefore also needs a declaration in the header before other files
    // can use it.
    const char* const bottommenu_color[languageCount] = { u8"COLOR", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const bottommenu_manual[languageCount] = { u8"MANUAL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const navigationpanel_column1[languageCount] = { u8"GRAPH", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const graphpanel_layout_hero_column_bands[languageCount] = { u8"Column + Rows", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const graphpanel_layout_hero_over_bands_full_column[languageCount] = { u8"Full Column", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The tooltip below refers to this choice by its label, so a translation must use the same
    // word in both.
    const char* const graphpanel_layout_auto[languageCount] = { u8"Auto", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // A long text stays one literal in one slot. Splitting it over several lines is possible,
    // because adjacent literals are joined, but a comma between the pieces would push the second
    // piece into the next language's slot.
    const char* const graphpanel_layout_picker_tooltip[languageCount] = { u8"Panel arrangement. Auto uses the first arrangement that fits every graph and switches as graphs come and go; choosing one pins it until you return to Auto.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The caption and its tooltip are separate tables with no link in code. Either can be
    // translated first, and the other then still shows in English.
    const char* const windowbuttonpanel_spectrogram[languageCount] = { u8"SPECTROGRAM", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const tooltip_window_spectrogram[languageCount] = { u8"Open spectrogram window", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_vectorscope[languageCount] = { u8"VECTOR", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The full stop belongs to the abbreviation and is shown as written; nothing expands these
    // short captions.
    const char* const windowbuttonpanel_polar_sample[languageCount] = { u8"P.SAMPLE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_polar_level[languageCount] = { u8"P.LEVEL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_spectrum[languageCount] = { u8"FFT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_waveform[languageCount] = { u8"WAVEFORM", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_metering[languageCount] = { u8"METERING", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const windowbuttonpanel_loudness[languageCount] = { u8"LOUD", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Complete sentences include their closing full stop, while captions have none. Translations
    // should keep to the same pattern, as the lookup adds nothing.
    const char* const helppanel_default_message[languageCount] = { u8"Hover over any parameter to see detailed information.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const helppanel_title[languageCount] = { u8"HELP", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const navigationpanel_title[languageCount] = { u8"NAVIGATION", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The short forms have tables of their own beside the full words INPUT and OUTPUT further
    // down. Nothing derives one from the other, so a change of wording has to be made in both
    // places.
    const char* const waveformcontainer_input_short[languageCount] = { u8"IN", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const waveformcontainer_output_short[languageCount] = { u8"OUT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const waveformcontainer_gain_reduction_short[languageCount] = { u8"GR", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const metercontainer_input[languageCount] = { u8"INPUT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const metercontainer_output[languageCount] = { u8"OUTPUT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const metercontainer_drive[languageCount] = { u8"DRIVE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The five channel texts are independent tables, not slots of one. The index that pickEntry
    // takes selects a language, so it cannot be used to step from one channel to the next.
    const char* const fft_stereo[languageCount] = { u8"STEREO", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const fft_left[languageCount] = { u8"L", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const fft_right[languageCount] = { u8"R", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const fft_mid[languageCount] = { u8"MID", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const fft_sides[languageCount] = { u8"SIDES", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Mixed-case On and Off exist beside the capital ON and OFF of the defense tables. They look
    // interchangeable in English but are looked up separately, so pick the one whose case suits
    // the place of use.
    const char* const mobilesettings_option_on[languageCount] = { u8"On", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_option_off[languageCount] = { u8"Off", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // A second wording of the same advice stands in the description table for this setting further
    // down. If the behaviour changes, both texts need the change.
    const char* const tooltip_mobilesettings_force_volume_slider[languageCount] = { u8"Force the system volume slider to stay visible even when the output device does not advertise software volume control.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // This choice and the next one, Empty, are echoed in the tooltip and the description of the
    // new-instance setting, which speak of the last layout and of an empty panel. Renaming a
    // choice means rereading those two texts.
    const char* const mobilesettings_graph_layout_last_used[languageCount] = { u8"Last Used Layout", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_graph_layout_empty[languageCount] = { u8"Empty", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // States a promise to the user, that existing instances keep their layout, so the code that
    // applies the choice must go on honouring it for this text to stay true.
    const char* const tooltip_mobilesettings_graph_layout_new_instance[languageCount] = { u8"Choose whether a new plugin instance starts with your last graph layout or with an empty GRAPHS panel. Existing instances keep their own layout either way.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // These state words carry no name of the setting they belong to, so they make sense only next
    // to a label such as BUFFER DEFENSE or ANIMATION.
    const char* const defense_off[languageCount] = { u8"OFF", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const defense_on[languageCount] = { u8"ON", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The names animated and paused have no prefix. Refer to them through the namespace, since
    // importing the whole namespace could make such common words clash with local names.
    const char* const animated[languageCount] = { u8"PLAYING", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const paused[languageCount] = { u8"PAUSED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Section headings are in capitals, while the setting names beneath them mix cases. The
    // difference lives purely in these literals.
    const char* const mobilesettings_section_preferences[languageCount] = { u8"PREFERENCES", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_section_system[languageCount] = { u8"SYSTEM", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_force_volume_slider[languageCount] = { u8"Always Show Volume Slider", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Differs from the tooltip in form: this one says what the setting does, the tooltip tells the
    // user what to do.
    const char* const mobilesettings_desc_force_volume_slider[languageCount] = { u8"Keeps the system volume slider visible even when the output device does not report software volume control.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_graph_layout_new_instance[languageCount] = { u8"New Instance Graph Layout", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const mobilesettings_desc_graph_layout_new_instance[languageCount] = { u8"How the GRAPHS panel opens in a new instance of this product: with the layout you used last, or empty.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const buffer_defense[languageCount] = { u8"BUFFER DEFENSE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The word dropouts also labels a reading in the optimization tables below. Using one term in
    // both places lets a user connect the advice with the figure.
    const char* const mobilesettings_desc_buffer_defense[languageCount] = { u8"Adds extra buffer-safety logic for stability on stressed systems; turn on if you hear dropouts.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const animation[languageCount] = { u8"ANIMATION", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Promises that pausing leaves the audio alone, so work that affects sound must not be tied to
    // the animation switch.
    const char* const mobilesettings_desc_animation[languageCount] = { u8"Plays or pauses background interface animation; pausing frees CPU and never affects audio.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // A plain capital letter rather than a cross symbol, so an ordinary Latin font can draw it.
    const char* const account_overlay_dismiss_button[languageCount] = { u8"X", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimization_data_panel_title[languageCount] = { u8"OPTIMIZATION DATA", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The two Reset texts are equal in English but kept apart, so a language that needs different
    // words for the two readings can have them.
    const char* const optimizationpanel_reset_glitch[languageCount] = { u8"Reset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_reset_cpu[languageCount] = { u8"Reset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The labels hold neither a colon nor a unit. Whatever shows a value beside them has to supply
    // both, and translations should leave them out as well.
    const char* const optimizationpanel_cpu_load[languageCount] = { u8"CPU Load", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_peak_cpu[languageCount] = { u8"Peak CPU", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_avg_cpu[languageCount] = { u8"Avg CPU", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_block_time[languageCount] = { u8"Block Time", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_buffer_util[languageCount] = { u8"Buffer Util", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_dropouts[languageCount] = { u8"Dropouts", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_spikes[languageCount] = { u8"Spikes", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_overruns[languageCount] = { u8"Overruns", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The three status texts are whole messages that include the shared opening words, so nothing
    // should be put in front of them. Changing the opening means editing three tables.
    const char* const optimizationpanel_status_ok[languageCount] = { u8"Audio Status: OK", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Reads BACKGROUND although its name speaks of a title for optimization; the heading
    // OPTIMIZATION DATA is in a table of its own above. Check the text and not just the name
    // before reusing either.
    const char* const optimizationpanel_title[languageCount] = { u8"BACKGROUND", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_status_glitch[languageCount] = { u8"Audio Status: GLITCH DETECTED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const optimizationpanel_status_issues[languageCount] = { u8"Audio Status: ISSUES DETECTED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_title[languageCount] = { u8"PRESETS", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Column headings are separate from the captions in capitals, even where the word is nearly
    // the same, as with Preset and PRESETS.
    const char* const presetpanel_col_category[languageCount] = { u8"Category", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_col_subcategory[languageCount] = { u8"Subcategory", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_col_name[languageCount] = { u8"Name", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_col_source[languageCount] = { u8"Source", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The three dots are ordinary full stops, not the single ellipsis character, so this text
    // consists of ASCII bytes alone.
    const char* const presetpanel_search_placeholder[languageCount] = { u8"Filter presets...", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The action captions are display text only. Code that decides what a button does should not
    // compare against them, because they change with the language once other slots are filled.
    const char* const presetpanel_close[languageCount] = { u8"CLOSE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_open[languageCount] = { u8"OPEN", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_load[languageCount] = { u8"LOAD", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_save[languageCount] = { u8"SAVE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_resave[languageCount] = { u8"RESAVE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_delete[languageCount] = { u8"DELETE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The hint in the next table explains this caption, as the caption alone does not say what the
    // export is for.
    const char* const presetpanel_to_zaro[languageCount] = { u8"EXPORT PRESET", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_export_hint[languageCount] = { u8"Convert for use with ZARO Studio", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_filter[languageCount] = { u8"FILTER", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Displayed names of the filter choices. Stored values or comparisons should rest on something
    // else, since a translated slot would change the text.
    const char* const presetpanel_all[languageCount] = { u8"ALL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_factory[languageCount] = { u8"FACTORY", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_user[languageCount] = { u8"USER", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetsettings_gear_tooltip[languageCount] = { u8"Preset settings", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_table1_title[languageCount] = { u8"ALL PRESETS", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The number in the name counts the tables and the one in the text counts the passes, so they
    // differ by one: table2 is pass 1 and table3 is pass 2.
    const char* const presetpanel_table2_title[languageCount] = { u8"LIMITER PASS 1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_table3_title[languageCount] = { u8"LIMITER PASS 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_col_preset[languageCount] = { u8"Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetpanel_search[languageCount] = { u8"SEARCH", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetsettings_title[languageCount] = { u8"PRESET SETTINGS", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetsettings_factory_drive_label[languageCount] = { u8"FACTORY PRESET DRIVE", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Names the three modes whose labels follow below, Baseline, Neutral and Personalized. If a
    // label is renamed or translated, this description has to use the same word, or users cannot
    // match the explanation to the choice.
    const char* const presetsettings_factory_drive_desc[languageCount] = { u8"Controls how a factory preset's built-in drive is applied. Neutral loads drive at 0 dB so you set your own; Baseline keeps the preset's tuned drive. Personalized scales it to your hearing profile.", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetsettings_close_tooltip[languageCount] = { u8"Close", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The declaration order of the three modes does not set their order on screen, nor does it
    // number them. Code that offers them must pair each label with its mode itself.
    const char* const presetsettings_mode_baseline[languageCount] = { u8"Baseline (built-in)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The 0 dB in brackets repeats a fact from the description above, so the two must agree if the
    // neutral drive ever changes.
    const char* const presetsettings_mode_neutral[languageCount] = { u8"Neutral (0 dB)", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetsettings_mode_personalized[languageCount] = { u8"Personalized", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // From here to the end the tables hold preset category names. They map to no identifier here:
    // the link between a stored category and its table has to be made by the code that asks for
    // the text.
    const char* const presetcategory_full_state[languageCount] = { u8"Full State", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_crossfeed_preset[languageCount] = { u8"Crossfeed Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_postdspeq[languageCount] = { u8"PostDSPEQ Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_meta_preset[languageCount] = { u8"Meta Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The text is shorter than the name suggests and close to Full State, so two categories can
    // look alike in a list. Look the table up by name, not by its English text.
    const char* const presetcategory_labs_full_preset[languageCount] = { u8"Full Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_macro_preset[languageCount] = { u8"Macro Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mood_preset[languageCount] = { u8"Mood Preset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_graphs_full[languageCount] = { u8"Graphs \u00b7 Full Panel", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_graphs_split[languageCount] = { u8"Graphs \u00b7 Split Panel", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_color[languageCount] = { u8"Colour Theme", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The ending of the name decides the pass: l1 reads Pass 1 and l2 reads Pass 2. The pass1 in
    // the middle is the same in both names and says nothing about which one it is.
    const char* const presetcategory_zaro_pass1_l1[languageCount] = { u8"ZARO Pass 1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_zaro_pass1_l2[languageCount] = { u8"ZARO Pass 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The simple, standard and enhanced pairs follow the same ending rule, l1 for the first pass
    // and l2 for the second, so swapping the endings would swap the passes on screen.
    const char* const presetcategory_simple_l1[languageCount] = { u8"Simple Pass 1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_simple_l2[languageCount] = { u8"Simple Pass 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_standard_l1[languageCount] = { u8"Standard Pass 1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_standard_l2[languageCount] = { u8"Standard Pass 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_enhanced_l1[languageCount] = { u8"Enhanced Pass 1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_enhanced_l2[languageCount] = { u8"Enhanced Pass 2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_global_column[languageCount] = { u8"Global Column", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_multiband_column[languageCount] = { u8"Multiband Column", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Three categories share the opening words Soft Safety. A display that cuts long names short
    // could make them look the same, so keep the distinguishing word when translating.
    const char* const presetcategory_soft_column[languageCount] = { u8"Soft Safety", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_soft_legacy[languageCount] = { u8"Soft Safety Legacy", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_soft_mvp2[languageCount] = { u8"Soft Safety MVP2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_safety_column[languageCount] = { u8"Safety Column", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_meter_container[languageCount] = { u8"Meter Container", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The x between the words is the plain letter, not the multiplication sign, so this text needs
    // no escape.
    const char* const presetcategory_drive_reduction[languageCount] = { u8"Threshold x Drive Curve", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_adapt_in[languageCount] = { u8"Adaptive Input", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The EQ prefix is what separates this from the general Full State category above; a
    // translation that drops it would produce two equal names.
    const char* const presetcategory_eq_full[languageCount] = { u8"EQ Full State", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_hc_base[languageCount] = { u8"EQ Base", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_profile[languageCount] = { u8"Hearing Profile", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The short endings of this group are no reliable guide to the wording, so take the meaning
    // from the text in the first slot.
    const char* const presetcategory_mbe_ref[languageCount] = { u8"Reference", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mbe_htb[languageCount] = { u8"Profile Blend", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mbe_msm[languageCount] = { u8"Middle", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mbe_mss[languageCount] = { u8"Sides", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The slash is plain text. This name covers both parts, while the two tables before it name
    // Middle and Sides on their own.
    const char* const presetcategory_mbe_ms[languageCount] = { u8"Mid/Sides", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mbe_lrp[languageCount] = { u8"Left-Right Combined", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // The left and right texts form a pair and should be translated together, so that the side is
    // the only difference between them.
    const char* const presetcategory_mbe_lrl[languageCount] = { u8"Left Gain", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    const char* const presetcategory_mbe_lrr[languageCount] = { u8"Right Gain", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Writing out the null slots is a matter of clarity: C++ fills missing initialisers of an
    // array with null, while more than languageCount of them would not compile. If languageCount
    // grew to 8, these seven-entry tables would get a null eighth slot, and pickEntry would answer
    // language 7 with the English text.
    const char* const presetcategory_mbe_cr[languageCount] = { u8"Correction", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
} // namespace LocaleStrings
