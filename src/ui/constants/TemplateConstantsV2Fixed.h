/*
 * Builds juce::Colour constants from packed ARGB numbers and files them under one nested namespace
 * for each area of the interface. Each constant takes the number with the same group and member
 * name in Argb, so a colour is changed in PaletteArgb.h and the files that include it are rebuilt.
 * The groups do not refer to one another, which leaves their order free; the one dependency is the
 * namespace alias at the end, which must follow the group it names. Code that needs a variation
 * asks a constant for a modified copy, since juce::Colour methods such as withAlpha return a new
 * object.
 */
#pragma once

#include "ui/constants/PaletteArgb.h"

#include <juce_graphics/juce_graphics.h>

/*  Fixed palette colours: constants beside the shared colours, in the same groups. Each
    translation unit holds its own copy, set from the compile-time numbers before any code of
    that unit runs. One defined from a shared colour keeps that colour's start-up value under
    every theme. */

namespace TemplateConstantsV2
{
namespace WhiteAlpha
{
    // The suffixes rise in uneven steps, for instance 15, 19, 25, so a name cannot be worked out
    // by counting. There is no A20 here, although BlackAlpha has one; using a step that is absent
    // stops the build, and a new step needs its number in Argb::WhiteAlpha as well.
    static const juce::Colour A02 { Argb::WhiteAlpha::A02 };
    static const juce::Colour A04 { Argb::WhiteAlpha::A04 };
    static const juce::Colour A05 { Argb::WhiteAlpha::A05 };
    static const juce::Colour A06 { Argb::WhiteAlpha::A06 };
    static const juce::Colour A08 { Argb::WhiteAlpha::A08 };
    static const juce::Colour A10 { Argb::WhiteAlpha::A10 };
    static const juce::Colour A12 { Argb::WhiteAlpha::A12 };
    static const juce::Colour A15 { Argb::WhiteAlpha::A15 };
    static const juce::Colour A19 { Argb::WhiteAlpha::A19 };
    static const juce::Colour A25 { Argb::WhiteAlpha::A25 };
    static const juce::Colour A30 { Argb::WhiteAlpha::A30 };
    static const juce::Colour A33 { Argb::WhiteAlpha::A33 };
    static const juce::Colour A37 { Argb::WhiteAlpha::A37 };
    static const juce::Colour A40 { Argb::WhiteAlpha::A40 };
    static const juce::Colour A50 { Argb::WhiteAlpha::A50 };
    static const juce::Colour A67 { Argb::WhiteAlpha::A67 };
    static const juce::Colour A80 { Argb::WhiteAlpha::A80 };
    static const juce::Colour A85 { Argb::WhiteAlpha::A85 };
}

namespace BlackAlpha
{
    // A25, A33, A40 and A85 also exist in WhiteAlpha. Keep the group name at the point of use:
    // with using directives for both groups in one scope, a plain A25 is ambiguous and does not
    // compile.
    static const juce::Colour A18 { Argb::BlackAlpha::A18 };
    static const juce::Colour A20 { Argb::BlackAlpha::A20 };
    static const juce::Colour A25 { Argb::BlackAlpha::A25 };
    static const juce::Colour A33 { Argb::BlackAlpha::A33 };
    static const juce::Colour A40 { Argb::BlackAlpha::A40 };
    static const juce::Colour A81 { Argb::BlackAlpha::A81 };
    static const juce::Colour A85 { Argb::BlackAlpha::A85 };
}

namespace MasterTint
{
    // These extend the group name MasterTint on the TemplateConstantsV2 side; BORDER_ACCENT_1 and
    // BORDER_ACCENT_2 of TemplateConstantsV2Default::MasterTint are not reachable through this
    // namespace by way of this header.
    static const juce::Colour BORDER_NEUTRAL_1 { Argb::MasterTint::BORDER_NEUTRAL_1 };
    static const juce::Colour BORDER_NEUTRAL_2 { Argb::MasterTint::BORDER_NEUTRAL_2 };
}

namespace Text
{
    static const juce::Colour PLACEHOLDER { Argb::Text::PLACEHOLDER };
    static const juce::Colour HEADER_GRAY { Argb::Text::HEADER_GRAY };
    static const juce::Colour DISABLED { Argb::Text::DISABLED };
    // Browser declares SEPARATOR_DARK and SEPARATOR_LIGHT as well. The two pairs read different
    // Argb groups, so an edit to the numbers of one pair need not affect the other.
    static const juce::Colour SEPARATOR_DARK { Argb::Text::SEPARATOR_DARK };
    static const juce::Colour SEPARATOR_LIGHT { Argb::Text::SEPARATOR_LIGHT };
    static const juce::Colour COMBOBOX_BACKGROUND { Argb::Text::COMBOBOX_BACKGROUND };
}

namespace Status
{
    static const juce::Colour LINK_BLUE { Argb::Status::LINK_BLUE };
    static const juce::Colour DIAGNOSTIC { Argb::Status::DIAGNOSTIC };
}

namespace RotaryKnob
{
    static const juce::Colour ARC_TRACK { Argb::RotaryKnob::ARC_TRACK };
    static const juce::Colour LABEL_BACKGROUND { Argb::RotaryKnob::LABEL_BACKGROUND };
    static const juce::Colour VALUE_BACKGROUND { Argb::RotaryKnob::VALUE_BACKGROUND };
    static const juce::Colour VALUE_OUTLINE { Argb::RotaryKnob::VALUE_OUTLINE };
}

namespace Button
{
    // To fade one of these, withMultipliedAlpha scales the stored alpha, while withAlpha replaces
    // it. With a stored alpha of 0x80, a factor of 0.5 gives 0x40 in the first case; withAlpha
    // (0.5f) gives about 0x80 whatever was stored.
    static const juce::Colour PRESSED_OVERLAY { Argb::Button::PRESSED_OVERLAY };
    static const juce::Colour HOVER_OVERLAY { Argb::Button::HOVER_OVERLAY };
    static const juce::Colour TRANSPARENT_BG { Argb::Button::TRANSPARENT_BG };
    static const juce::Colour GLASS_OFF_FILL { Argb::Button::GLASS_OFF_FILL };
    static const juce::Colour GLASS_HOVER_FILL { Argb::Button::GLASS_HOVER_FILL };
}

namespace DialogOverlay
{
    static const juce::Colour POPUP_SEPARATOR { Argb::DialogOverlay::POPUP_SEPARATOR };
    // The hover pair here and the plain pair COMBO_BORDER_1 and COMBO_BORDER_2 are four
    // independent colours. Nothing ties the halves of a pair together, so a change of shade has to
    // be made to each number.
    static const juce::Colour COMBO_HOVER_BORDER_1 { Argb::DialogOverlay::COMBO_HOVER_BORDER_1 };
    static const juce::Colour COMBO_HOVER_BORDER_2 { Argb::DialogOverlay::COMBO_HOVER_BORDER_2 };
    static const juce::Colour SEARCH_PLACEHOLDER { Argb::DialogOverlay::SEARCH_PLACEHOLDER };
    static const juce::Colour COMBO_ARROW { Argb::DialogOverlay::COMBO_ARROW };
    static const juce::Colour COMBO_BORDER_1 { Argb::DialogOverlay::COMBO_BORDER_1 };
    static const juce::Colour COMBO_BORDER_2 { Argb::DialogOverlay::COMBO_BORDER_2 };
    static const juce::Colour POPUP_HEADER_TEXT { Argb::DialogOverlay::POPUP_HEADER_TEXT };
}

namespace Auth
{
    static const juce::Colour CLOSE_BTN_BG { Argb::Auth::CLOSE_BTN_BG };
    static const juce::Colour CLOSE_BTN_BG_HOVER { Argb::Auth::CLOSE_BTN_BG_HOVER };
    static const juce::Colour DIVIDER { Argb::Auth::DIVIDER };
}

namespace GraphPalette
{
    static const juce::Colour GRID_GRAY { Argb::GraphPalette::GRID_GRAY };
    static const juce::Colour REF_DARK { Argb::GraphPalette::REF_DARK };
}

namespace Graph
{
    static const juce::Colour ZERO_LINE { Argb::Graph::ZERO_LINE };
    static const juce::Colour ZERO_LINE_SECONDARY { Argb::Graph::ZERO_LINE_SECONDARY };
    static const juce::Colour WAVEFORM_OVERLAY_BORDER { Argb::Graph::WAVEFORM_OVERLAY_BORDER };
}

namespace Browser
{
    static const juce::Colour POPUP_BG { Argb::Browser::POPUP_BG };
    static const juce::Colour POPUP_BORDER_START { Argb::Browser::POPUP_BORDER_START };
    static const juce::Colour POPUP_BORDER_END { Argb::Browser::POPUP_BORDER_END };
    static const juce::Colour POPUP_HIGHLIGHT { Argb::Browser::POPUP_HIGHLIGHT };
    static const juce::Colour SEPARATOR_DARK { Argb::Browser::SEPARATOR_DARK };
    static const juce::Colour SEPARATOR_LIGHT { Argb::Browser::SEPARATOR_LIGHT };
}

namespace WindowContainer
{
    static const juce::Colour OVERLAY_BG { Argb::WindowContainer::OVERLAY_BG };
    static const juce::Colour CONTROL_LABEL { Argb::WindowContainer::CONTROL_LABEL };
}

namespace Atmospheric
{
    // AtmosphericB has its own DARK_OVERLAY. The two namespaces are siblings, not nested, so a
    // name that is absent from one is not looked up in the other.
    static const juce::Colour DARK_OVERLAY { Argb::Atmospheric::DARK_OVERLAY };
}

namespace AtmosphericB
{
    static const juce::Colour BASE { Argb::AtmosphericB::BASE };
    static const juce::Colour RADIAL_LARGE { Argb::AtmosphericB::RADIAL_LARGE };
    static const juce::Colour RADIAL_MEDIUM_1 { Argb::AtmosphericB::RADIAL_MEDIUM_1 };
    static const juce::Colour RADIAL_MEDIUM_2 { Argb::AtmosphericB::RADIAL_MEDIUM_2 };
    static const juce::Colour RADIAL_SMALL { Argb::AtmosphericB::RADIAL_SMALL };
    static const juce::Colour RADIAL_ROAM { Argb::AtmosphericB::RADIAL_ROAM };
    static const juce::Colour RADIAL_UPPER_1 { Argb::AtmosphericB::RADIAL_UPPER_1 };
    static const juce::Colour RADIAL_UPPER_2 { Argb::AtmosphericB::RADIAL_UPPER_2 };
    static const juce::Colour DODGE_PRIMARY { Argb::AtmosphericB::DODGE_PRIMARY };
    static const juce::Colour DODGE_SECONDARY { Argb::AtmosphericB::DODGE_SECONDARY };
    static const juce::Colour OVERLAY_GRAD_1 { Argb::AtmosphericB::OVERLAY_GRAD_1 };
    static const juce::Colour OVERLAY_GRAD_2 { Argb::AtmosphericB::OVERLAY_GRAD_2 };
    // This run counts from 0, whereas RADIAL_UPPER and OVERLAY_GRAD above count from 1. They are
    // separate variables and not an array, so code that picks one by index needs its own table or
    // switch.
    static const juce::Colour WAVY_SET_0 { Argb::AtmosphericB::WAVY_SET_0 };
    static const juce::Colour WAVY_SET_1 { Argb::AtmosphericB::WAVY_SET_1 };
    static const juce::Colour WAVY_SET_2 { Argb::AtmosphericB::WAVY_SET_2 };
    static const juce::Colour DARK_OVERLAY { Argb::AtmosphericB::DARK_OVERLAY };
}

namespace FrostedGlass
{
    static const juce::Colour BORDER_COLOR { Argb::FrostedGlass::BORDER_COLOR };
    static const juce::Colour TINT_DEFAULT { Argb::FrostedGlass::TINT_DEFAULT };
    static const juce::Colour FALLBACK_BG { Argb::FrostedGlass::FALLBACK_BG };
}

namespace QuorvaleDialog
{
    // QVDialog::TOOLTIP_BG names this same object, not a copy. The alias follows later additions
    // to the group, but C++ does not allow a namespace to be reopened through an alias, so new
    // members must be declared under QuorvaleDialog.
    static const juce::Colour TOOLTIP_BG { Argb::QuorvaleDialog::TOOLTIP_BG };
}

namespace QuorvaleDataViz
{
    static const juce::Colour POPUP_HIGHLIGHT_BG { Argb::QuorvaleDataViz::POPUP_HIGHLIGHT_BG };
    // This is a separate entry from MobileUI::VOLUME_TRACK_GRAY and from CorePalette::TRACK_GRAY
    // in TemplateConstantsV2Default; each follows its own number.
    static const juce::Colour SLIDER_TRACK_GRAY { Argb::QuorvaleDataViz::SLIDER_TRACK_GRAY };
    static const juce::Colour SLIDER_THUMB_FILL { Argb::QuorvaleDataViz::SLIDER_THUMB_FILL };
    static const juce::Colour SLIDER_THUMB_OUTLINE { Argb::QuorvaleDataViz::SLIDER_THUMB_OUTLINE };
}

namespace MobileUI
{
    static const juce::Colour VOLUME_TRACK_GRAY { Argb::MobileUI::VOLUME_TRACK_GRAY };
}

namespace Transport
{
    // Comparing juce::Colour objects with == takes in all four channels. A colour with the same
    // red, green and blue but another alpha, such as 0x80808080 against 0xff808080, does not
    // match.
    static const juce::Colour ICON_SVG_SOURCE { Argb::Transport::ICON_SVG_SOURCE };
}

/** The tooltip group is also known by its short name. */
namespace QVDialog = QuorvaleDialog;
} // namespace TemplateConstantsV2
