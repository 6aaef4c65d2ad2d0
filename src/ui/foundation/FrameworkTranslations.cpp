/*
 * Translates the texts of JUCE's own audio device settings by feeding it a mapping built from this
 * program's locale keys. A fixed table pairs each English text with a key; install looks up the
 * keys, writes the hits in JUCE's translation file format and makes the result the current
 * mappings for the whole process. It has to run again after a language change, since the
 * translated texts are copied at that moment.
 */
#include "ui/foundation/FrameworkTranslations.h"

namespace FrameworkTranslations
{
namespace FrameworkTextKeys
{
// The locale keys, kept here in one place so that the table checks see them as looked up.
const char* const deviceType = "audio_settings_device_type_label";
const char* const output = "audio_settings_device_output_label";
const char* const device = "audio_settings_device_device_label";
const char* const input = "audio_settings_device_input_label";
const char* const activeOutputs = "audio_settings_device_active_outputs_label";
const char* const activeInputs = "audio_settings_device_active_inputs_label";
const char* const sampleRate = "audio_settings_device_sample_rate_label";
const char* const bufferSize = "audio_settings_device_buffer_size_label";
const char* const test = "audio_settings_device_test_button";
const char* const testTooltip = "audio_settings_device_test_tooltip";
const char* const noOutputs = "audio_settings_device_no_outputs_message";
const char* const noInputs = "audio_settings_device_no_inputs_message";
const char* const none = "audio_settings_device_none_label";
const char* const showAdvanced = "audio_settings_device_show_advanced_button";
const char* const controlPanel = "audio_settings_device_control_panel_button";
const char* const controlPanelTooltip = "audio_settings_device_control_panel_tooltip";
const char* const resetDevice = "audio_settings_device_reset_button";
const char* const resetDeviceTooltip = "audio_settings_device_reset_tooltip";
const char* const openError = "audio_settings_device_open_error_message";
} // namespace FrameworkTextKeys

// The English side is what JUCE looks up, so it must match the framework's text exactly, including
// colons, dots and case. A text that differs simply stays English.
const std::vector<Entry>& entries()
{
    using namespace FrameworkTextKeys;
    static const std::vector<Entry> all {
        { "Audio device type:", deviceType },
        { "Output:", output },
        { "Device:", device },
        { "Input:", input },
        { "Active output channels:", activeOutputs },
        { "Active input channels:", activeInputs },
        { "Sample rate:", sampleRate },
        { "Audio buffer size:", bufferSize },
        { "Test", test },
        { "Plays a test tone", testTooltip },
        { "(no audio output channels found)", noOutputs },
        { "(no audio input channels found)", noInputs },
        { "none", none },
        { "Show advanced settings...", showAdvanced },
        { "Control Panel", controlPanel },
        { "Opens the device's own control panel", controlPanelTooltip },
        { "Reset Device", resetDevice },
        { "Resets the audio interface - sometimes needed after changing a device's properties in its custom control panel",
          resetDeviceTooltip },
        { "Error when trying to open audio device!", openError },
    };
    return all;
}

namespace
{
// Quotes and line breaks would end an entry early in the line-based format, so they are escaped:
// say "hi" becomes "say \"hi\"".
juce::String quoted (const juce::String& text)
{
    return "\"" + text.replace ("\"", "\\\"").replace ("\n", "\\n") + "\"";
}
} // namespace

void install (const juce::String& languageCode, const std::function<juce::String (const juce::String& key)>& lookup)
{
    // Clearing the mappings brings back JUCE's built-in English. Only the bare code matches, in
    // either case; a code such as en-GB goes through the table.
    if (languageCode.equalsIgnoreCase ("en") || ! lookup)
    {
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        return;
    }

    // The framework reads its mappings from the text format of its translation files.
    juce::String text ("language: " + languageCode + "\n");
    for (const auto& entry : entries())
    {
        const auto translated = lookup (entry.key);
        // An empty result or one starting with '[' counts as no translation, so the entry is left
        // out and JUCE shows its English text.
        if (translated.isNotEmpty() && ! translated.startsWithChar ('['))
            text << quoted (entry.english) << " = " << quoted (translated) << "\n";
    }

    // JUCE takes ownership of the new object and deletes the mappings it replaces. The false keeps
    // key matching case-sensitive.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (text, false));
}
} // namespace FrameworkTranslations
