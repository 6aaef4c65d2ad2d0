#include "ui/foundation/SvgIcon.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace Theme::SvgIcon
{
namespace
{
void replacePlaceholders (juce::Drawable& drawable, juce::Colour tint)
{
    // The text and icon colours are read now, so artwork drawn in the current theme's
    // colours is caught too.
    for (const auto placeholder : { TemplateConstantsV2::Transport::ICON_SVG_SOURCE,
                                    juce::Colours::white,
                                    TemplateConstantsV2::Text::PRIMARY,
                                    TemplateConstantsV2::Button::ICON_COLOR })
        drawable.replaceColour (placeholder, tint);
}
} // namespace

std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svgText, juce::Colour tint)
{
    if (svgText.isEmpty())
        return {};

    juce::XmlDocument document (svgText);
    const auto element = document.getDocumentElement();

    // The parser is lenient and may hand back a half-read element along with an error.
    if (element == nullptr || document.getLastParseError().isNotEmpty())
        return {};

    auto drawable = juce::Drawable::createFromSVG (*element);

    if (drawable != nullptr)
        replacePlaceholders (*drawable, tint);

    return drawable;
}

std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* source, juce::Colour tint)
{
    if (source == nullptr)
        return {};

    auto copy = source->createCopy();

    if (copy != nullptr)
        replacePlaceholders (*copy, tint);

    return copy;
}
} // namespace Theme::SvgIcon
