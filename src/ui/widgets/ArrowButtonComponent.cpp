/*
 * Draws a toggle button as a single arrow that fills the component. The button's look and feel
 * does the painting and points back to the component, so a forced direction can override the
 * toggle state. The SVG is parsed at the first draw and then reused.
 */
#include "ui/widgets/ArrowButtonComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPainting.h"

namespace TC = TemplateConstantsV2;

ArrowButtonComponent::ArrowButtonComponent()
    : lookAndFeel (std::make_unique<ArrowButtonLookAndFeel> (this))
{
    toggleButton.setClickingTogglesState (true);
    // The button paints from a cached image, so a new forced direction shows once the button
    // itself is repainted.
    toggleButton.setBufferedToImage (true);
    toggleButton.setLookAndFeel (lookAndFeel.get());
    toggleButton.setToggleState (false, juce::dontSendNotification);
    toggleButton.addListener (this);
    addAndMakeVisible (toggleButton);
}

ArrowButtonComponent::~ArrowButtonComponent()
{
    // The attachment refers to the button, so it goes first. The look is deleted after the button
    // has let go of it.
    parameterAttachment.reset();
    toggleButton.removeListener (this);
    toggleButton.setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void ArrowButtonComponent::resized()
{
    toggleButton.setBounds (getLocalBounds());
}

void ArrowButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &toggleButton)
        repaint();
}

void ArrowButtonComponent::ArrowButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                     bool highlighted, bool)
{
    const auto area = WidgetPainting::centredIconSquare ((float) button.getWidth(), (float) button.getHeight());

    if (area.isEmpty())
        return;

    // While forced, 0 means up and any other value means down.
    const auto up = owner != nullptr && owner->directionForced ? owner->forcedDirection == 0 : button.getToggleState();

    if (cachedIcon == nullptr)
        if (auto xml = juce::parseXML (WidgetIcons::arrowRight()))
            cachedIcon = juce::Drawable::createFromSVG (*xml);

    if (cachedIcon == nullptr)
        return;

    // Recolouring a copy keeps the source colour in the cached icon, where the next draw has to
    // find it again.
    auto copy = cachedIcon->createCopy();
    copy->replaceColour (TC::Transport::ICON_SVG_SOURCE,
                         TC::Text::PRIMARY.withAlpha ((juce::uint8) (highlighted ? 0xE6 : 0x80)));

    const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                         .getTransformToFit (copy->getDrawableBounds(), area);
    const auto centre = area.getCentre();
    // Positive angles turn clockwise on screen, so a quarter turn points a right arrow down and
    // three quarters point it up.
    const auto rotation = up ? juce::MathConstants<float>::pi * 1.5f : juce::MathConstants<float>::halfPi;
    const auto shift = up ? juce::Point<float> (-1.0f, 1.0f) : juce::Point<float> (-3.0f, 2.0f);
    copy->draw (g, 1.0f, fit.rotated (rotation, centre.x, centre.y).translated (shift.x, shift.y));
}
