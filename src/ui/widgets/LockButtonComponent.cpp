/*
 * Wraps a toggle button whose own look-and-feel draws it as a tinted padlock. The toggle state is
 * the only record of locked or not: clicks change it, an optional parameter attachment ties it to
 * the host parameter, and drawing reads it back.
 */
#include "ui/widgets/LockButtonComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPainting.h"

namespace TC = TemplateConstantsV2;

LockButtonComponent::LockButtonComponent()
    : lookAndFeel (std::make_unique<LockButtonLookAndFeel> (this))
{
    toggleButton.setClickingTogglesState (true);
    toggleButton.setBufferedToImage (true);
    toggleButton.setLookAndFeel (lookAndFeel.get());
    toggleButton.setToggleState (false, juce::dontSendNotification);
    toggleButton.addListener (this);
    addAndMakeVisible (toggleButton);
    setTooltip ("Lock parameter during preset loading");
}

LockButtonComponent::~LockButtonComponent()
{
    // The attachment refers to the toggle, so it goes first. The toggle must then let go of the
    // look-and-feel before that is deleted, as JUCE components do not own theirs.
    parameterAttachment.reset();
    toggleButton.removeListener (this);
    toggleButton.setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void LockButtonComponent::setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Dropped before the lookup, so an unknown id also ends the earlier binding and two
    // attachments never share the toggle.
    parameterAttachment.reset();

    // An unknown id would assert inside the attachment; leave the toggle unbound instead.
    if (state.getParameter (parameterId) == nullptr)
        return;

    parameterAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, toggleButton);
}

void LockButtonComponent::resized()
{
    toggleButton.setBounds (getLocalBounds());
}

void LockButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &toggleButton)
        repaint();
}

void LockButtonComponent::LockButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                   bool highlighted, bool)
{
    const auto area = WidgetPainting::centredIconSquare ((float) button.getWidth(), (float) button.getHeight());

    if (area.isEmpty())
        return;

    // Parsed on the first paint and kept; if parsing fails, nothing is drawn and the next paint
    // tries again.
    if (cachedIcon == nullptr)
        if (auto xml = juce::parseXML (WidgetIcons::padlock()))
            cachedIcon = juce::Drawable::createFromSVG (*xml);

    if (cachedIcon == nullptr)
        return;

    const auto locked = button.getToggleState();
    // Hovering raises the opacity from about 70 to 95 percent when locked and from 40 to 80
    // percent when unlocked. The cast selects the overload taking 0 to 255 instead of a fraction.
    const auto colour = locked ? TC::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) (highlighted ? 0xF2 : 0xB2))
                               : TC::Text::PRIMARY.withAlpha ((juce::uint8) (highlighted ? 0xCC : 0x66));
    // Recolouring replaces the source colour for good, so it is done on a copy; the cached icon
    // must keep that colour for the next state.
    auto copy = cachedIcon->createCopy();
    copy->replaceColour (TC::Transport::ICON_SVG_SOURCE, colour);
    copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
