/*
 * Builds the panel's status text from plain flags and a caller-supplied lookup, so the wording
 * logic does not depend on where the texts come from.
 */
#include "ui/correction/CorrectionPanelView.h"

#include "ui/foundation/LocaleManager.h"

namespace CorrectionPanelView
{
TextLookup localeTextLookup()
{
    // Asks the manager at each call, not when the lookup is created.
    return [] (const juce::String& key) { return LocaleManager::getInstance().getString (key); };
}

juce::String buildStatusText (bool hasCurve, bool ready, const juce::String& loadedName, const TextLookup& text)
{
    if (! hasCurve)
        return text ("postdspeqpanel_status_no_curve");

    const auto name = loadedName.isNotEmpty() ? loadedName : text ("postdspeqpanel_status_curve_fallback");
    return name + "\n" + text ("postdspeqpanel_ir_status") + ": "
         + text (ready ? "postdspeqpanel_ir_ready" : "postdspeqpanel_ir_preparing");
}
} // namespace CorrectionPanelView
