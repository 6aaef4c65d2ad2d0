/*
 * Declares one tooltip table per control and the lookup that picks a table's text by language.
 * Each table is a fixed array of languageCount pointers to constant text, one for each interface
 * language. A caller passes a table to getTooltipText with the parameter tree that tells the
 * language. The array decays to a plain pointer in that call, so the lookup can't see its length
 * and relies on every table having the size declared here.
 */
#pragma once

#include "ui/foundation/LocaleStrings.h"

/** Tooltips in the seven interface languages, chosen like LocaleStrings. */
namespace TooltipStrings
{
using LocaleStrings::languageCount;

/** The table's tooltip in the tree's language; "No tooltip available" when the table has no
    English entry either. */
juce::String getTooltipText (const char* const* table, juce::AudioProcessorValueTreeState& tree);

    // A const array at namespace scope has internal linkage unless it is declared extern. The
    // source file that defines these tables must therefore see these declarations, or repeat
    // extern, or the linker won't find them. A definition with fewer than languageCount
    // initialisers still compiles and leaves null pointers at its end, while one with more is
    // rejected.
    extern const char* const topbar_bypass[languageCount];
    extern const char* const topbar_preset[languageCount];
    extern const char* const topbar_preset_category[languageCount];
    extern const char* const topbar_preset_previous[languageCount];
    extern const char* const topbar_preset_next[languageCount];
    extern const char* const topbar_product_state_undo[languageCount];
    extern const char* const topbar_product_state_redo[languageCount];
    extern const char* const topbar_product_state_copy[languageCount];
    // The four slots have a table each, so a change of wording has to be made in all four.
    extern const char* const topbar_product_state_slot_a[languageCount];
    extern const char* const topbar_product_state_slot_b[languageCount];
    extern const char* const topbar_product_state_slot_c[languageCount];
    extern const char* const topbar_product_state_slot_d[languageCount];
    extern const char* const language_dropdown[languageCount];
    extern const char* const nav_data[languageCount];
    extern const char* const window_vectorscope[languageCount];
    extern const char* const window_polar_sample[languageCount];
    extern const char* const window_polar_level[languageCount];
    extern const char* const window_spectrum[languageCount];
    extern const char* const window_waveform[languageCount];
    extern const char* const window_metering[languageCount];
    extern const char* const window_loudness[languageCount];
    extern const char* const meter_input[languageCount];
    extern const char* const meter_output[languageCount];
    extern const char* const meter_drive[languageCount];
    extern const char* const global_buffer_defense[languageCount];
    extern const char* const global_animation[languageCount];
    extern const char* const preset_close[languageCount];
    extern const char* const preset_load[languageCount];
    extern const char* const preset_save[languageCount];
    extern const char* const preset_resave[languageCount];
    extern const char* const preset_delete[languageCount];
    extern const char* const export_preset_to_zaro[languageCount];
    extern const char* const preset_filter[languageCount];
    extern const char* const preset_type_all[languageCount];
    extern const char* const preset_type_factory[languageCount];
    extern const char* const preset_type_user[languageCount];
    extern const char* const preset_search[languageCount];
    extern const char* const preset_table_all[languageCount];
    extern const char* const preset_table_pass1[languageCount];
    extern const char* const preset_table_pass2[languageCount];
    extern const char* const account_button[languageCount];
} // namespace TooltipStrings
