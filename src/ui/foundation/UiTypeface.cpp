#include "ui/foundation/UiTypeface.h"

namespace UiTypeface
{
juce::String preferredFamily()
{
    static const juce::String family = []
    {
        const auto installed = juce::Font::findAllTypefaceNames();

        for (auto* candidate : { "Noto Sans CJK JP", "Noto Sans JP", "Noto Sans CJK SC", "Source Han Sans JP",
                                 "IPAGothic", "TakaoGothic", "VL Gothic", "Droid Sans Fallback" })
            if (installed.contains (candidate))
                return juce::String (candidate);

        return juce::String();
    }();

    return family;
}

void applyTo (juce::LookAndFeel& lookAndFeel)
{
    if (const auto family = preferredFamily(); family.isNotEmpty())
        lookAndFeel.setDefaultSansSerifTypefaceName (family);
}
} // namespace UiTypeface
