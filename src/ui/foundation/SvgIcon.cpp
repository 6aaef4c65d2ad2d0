#include "ui/foundation/SvgIcon.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace Theme::SvgIcon
{
namespace
{
void retint (juce::Drawable& drawable, juce::Colour tint)
{
    // Collect first: the tint may equal one of the sources.
    const juce::Colour sources[] = { TemplateConstantsV2::Transport::ICON_SVG_SOURCE, juce::Colours::white,
                                     TemplateConstantsV2::Text::PRIMARY, TemplateConstantsV2::Button::ICON_COLOR };
    for (auto source : sources)
        if (source != tint)
            drawable.replaceColour (source, tint);
}
} // namespace

std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svg, juce::Colour tint)
{
    if (svg.trim().isEmpty())
        return {};

    auto xml = juce::parseXML (svg);
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return {};

    auto drawable = juce::Drawable::createFromSVG (*xml);
    if (drawable == nullptr)
        return {};

    retint (*drawable, tint);
    return drawable;
}

std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* drawable, juce::Colour tint)
{
    if (drawable == nullptr)
        return {};

    auto copy = drawable->createCopy();
    retint (*copy, tint);
    return copy;
}
} // namespace Theme::SvgIcon
