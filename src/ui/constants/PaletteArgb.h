/*
 * Holds compile-time colour numbers and one helper that swaps an alpha byte. Numbers flow in one
 * direction: literals feed the basic tints, and role constants further down alias those or pass
 * them through withAlpha. Three runs follow one another: fixed colours, theme start-up values, and
 * fixed colours computed from the theme run, so a namespace such as Button or Graph is reopened
 * where its constants need earlier ones. A constant can use only what is declared above it, so
 * moving a block up may stop the build. Namespace-scope constexpr variables have internal linkage,
 * so several translation units can include them without clashing definitions.
 */
#pragma once

#include <juce_core/juce_core.h>

/*  The palette's start-up values as plain 32-bit ARGB numbers, known at compile time.

    Every palette colour object (shared, fixed or theme default) is initialised from these
    numbers and never from another colour object, so no colour can read a source that static
    initialisation has not reached yet, whatever order the translation units start in. A
    colour defined from another one is written here as that colour's number, with its alpha
    byte replaced where the definition says so. */

namespace TemplateConstantsV2::Argb
{
/** The colour with its alpha byte replaced and its red, green and blue kept. */
constexpr juce::uint32 withAlpha (juce::uint32 argb, juce::uint32 alpha) noexcept
{
    // The first mask clears the old alpha and the second limits the new one to its low eight bits,
    // so 0x1ff counts as 0xff. For 0xff4e198e and 0x57 the parts are 0x004e198e and 0x57000000,
    // joined to 0x574e198e. The old alpha is discarded, not scaled: a colour at 0xd9 given 0x80
    // ends at 0x80.
    return (argb & 0x00ffffffu) | ((alpha & 0xffu) << 24);
}

// Fixed colours that stand on their own or on other fixed colours.
namespace WhiteAlpha
{
    // The digits in these names are roughly the opacity in percent, while the top byte stores it
    // out of 255: 0x05 is 5 / 255, about 2%, and A25 below is 64 / 255, about 25%. Red, green and
    // blue stay at full white throughout.
    constexpr juce::uint32 A02 = 0x05ffffffu;
    constexpr juce::uint32 A04 = 0x0affffffu;
    constexpr juce::uint32 A05 = 0x0dffffffu;
    constexpr juce::uint32 A06 = 0x0fffffffu;
    constexpr juce::uint32 A08 = 0x15ffffffu;
    constexpr juce::uint32 A10 = 0x1affffffu;
    constexpr juce::uint32 A12 = 0x20ffffffu;
    constexpr juce::uint32 A15 = 0x25ffffffu;
    constexpr juce::uint32 A19 = 0x30ffffffu;
    constexpr juce::uint32 A25 = 0x40ffffffu;
    // 30% of 255 is 76.5, and this constant rounds up to 77 (0x4d). The 30% whites built from
    // Text::PRIMARY, such as MobileUI::TEXT_WHITE_30, use 76 (0x4c), so the two differ by one step
    // and do not compare equal.
    constexpr juce::uint32 A30 = 0x4dffffffu;
    constexpr juce::uint32 A33 = 0x55ffffffu;
    constexpr juce::uint32 A37 = 0x60ffffffu;
    constexpr juce::uint32 A40 = 0x66ffffffu;
    constexpr juce::uint32 A50 = 0x80ffffffu;
    constexpr juce::uint32 A67 = 0xaaffffffu;
    constexpr juce::uint32 A80 = 0xccffffffu;
    // 0xd9 is 217 / 255, about 85%. The base is written as literal white because Text::PRIMARY is
    // declared only further down.
    constexpr juce::uint32 A85 = withAlpha (0xffffffffu /* white */, 0xd9); // 0xd9ffffff
}

namespace BlackAlpha
{
    constexpr juce::uint32 A18 = 0x2e000000u;
    constexpr juce::uint32 A20 = 0x33000000u;
    // Source of three aliases: WindowContainer::OVERLAY_BG and the DARK_OVERLAY of both
    // Atmospheric and AtmosphericB move with it. MobileUI::OVERLAY_DIM and
    // BrowserOverlay::OVERLAY_BACKGROUND write 0x40000000 out as a literal and have to be changed
    // by hand to stay equal.
    constexpr juce::uint32 A25 = 0x40000000u;
    constexpr juce::uint32 A33 = 0x55000000u;
    constexpr juce::uint32 A40 = 0x66000000u;
    constexpr juce::uint32 A81 = 0xd0000000u;
    constexpr juce::uint32 A85 = 0xd9000000u;
}

namespace MasterTint
{
    // The two greys belong to the fixed run, while the tints and accents of this namespace come in
    // a later block. RoundedPanel's four border steps use both sets: accents for the first and
    // fourth, these greys for the second and third.
    constexpr juce::uint32 BORDER_NEUTRAL_1 = 0xffdcdcdcu;
    constexpr juce::uint32 BORDER_NEUTRAL_2 = 0xff747474u;
}

namespace Text
{
    constexpr juce::uint32 PLACEHOLDER = 0xff808080u;
    constexpr juce::uint32 HEADER_GRAY = 0xff8b8b8bu;
    // Starts from literal white, not from Text::PRIMARY, which is declared in a later block. A new
    // PRIMARY therefore reaches neither this colour nor Dropdown::TEXT_DISABLED_ALPHA, which
    // aliases it.
    constexpr juce::uint32 DISABLED = withAlpha (0xffffffffu /* white */, 0x80); // 0x80ffffff
    // First link of a chain: BlackAlpha::A20 sets this, and Browser::SEPARATOR_DARK and
    // Dropdown::SEPARATOR_DARK copy it. Changing A20 also moves Auth::CLOSE_BTN_BG, so a change
    // meant for separators alone belongs here.
    constexpr juce::uint32 SEPARATOR_DARK = TemplateConstantsV2::Argb::BlackAlpha::A20; // 0x33000000
    constexpr juce::uint32 SEPARATOR_LIGHT = TemplateConstantsV2::Argb::WhiteAlpha::A40; // 0x66ffffff
    // All four bytes are zero, so nothing is painted. Dropdown's COMBO_BG, COMBO_OUTLINE and
    // COMBO_BUTTON and also Meter::TEXT_HIDDEN alias it; giving it any alpha would make that meter
    // text colour visible along with the combo box parts.
    constexpr juce::uint32 COMBOBOX_BACKGROUND = 0x00000000u /* transparentBlack */;
}

namespace Status
{
    constexpr juce::uint32 LINK_BLUE = 0xff4a90e2u;
    // Differs from CorePalette::RIGHT_CHANNEL (0xffff00f4) only in the blue byte, 0xff against
    // 0xf4, so the two are hard to tell apart on screen.
    constexpr juce::uint32 DIAGNOSTIC = 0xffff00ffu /* magenta */;
}

namespace RotaryKnob
{
    constexpr juce::uint32 LABEL_BACKGROUND = 0x00000000u /* transparentBlack */;
    constexpr juce::uint32 VALUE_BACKGROUND = 0x00000000u /* transparentBlack */;
    constexpr juce::uint32 VALUE_OUTLINE = 0x00000000u /* transparentBlack */;
}

namespace Button
{
    // The same 20% black as BlackAlpha::A20 (0x33 is 51 / 255), but computed from literal black,
    // so a change to A20 does not reach it.
    constexpr juce::uint32 PRESSED_OVERLAY = withAlpha (0xff000000u /* black */, 0x33); // 0x33000000
    constexpr juce::uint32 TRANSPARENT_BG = 0x00000000u /* transparentBlack */;
    // 0x14 is 20 / 255, about 8%. The glass colours are spread over all three runs: this fill
    // needs only white, the text and active fills come with the theme values, and GLASS_OFF_FILL
    // waits for CorePalette in the last run.
    constexpr juce::uint32 GLASS_HOVER_FILL = withAlpha (0xffffffffu /* white */, 0x14); // 0x14ffffff
}

namespace DialogOverlay
{
    constexpr juce::uint32 POPUP_HEADER_TEXT = TemplateConstantsV2::Argb::Text::HEADER_GRAY; // 0xff8b8b8b
}

namespace Auth
{
    constexpr juce::uint32 CLOSE_BTN_BG = TemplateConstantsV2::Argb::BlackAlpha::A20; // 0x33000000
    // Hover uses the stronger black, 85 / 255 (33%) against 51 / 255 (20%) at rest, so the
    // background darkens under the pointer.
    constexpr juce::uint32 CLOSE_BTN_BG_HOVER = TemplateConstantsV2::Argb::BlackAlpha::A33; // 0x55000000
}

namespace GraphPalette
{
    // Two units lighter in REF_DARK: 0x53 against 0x55. Graph::GRID_LINE aliases this one, while
    // 0xff555555 is repeated as a literal in Graph::ZERO_LINE_SECONDARY, Graph::VECTORSCOPE_GRID,
    // Meter::SLIDER_TRACK and the WindowMeter grids, none of which follow REF_DARK.
    constexpr juce::uint32 GRID_GRAY = 0xff535353u;
    constexpr juce::uint32 REF_DARK = 0xff555555u;
}

namespace Graph
{
    constexpr juce::uint32 ZERO_LINE = 0xff888888u;
    constexpr juce::uint32 ZERO_LINE_SECONDARY = 0xff555555u;
}

namespace Browser
{
    // The source is fully qualified because it has the same name as the constant being defined. A
    // bare SEPARATOR_DARK here would refer to this very constant and not to the one in Text.
    constexpr juce::uint32 SEPARATOR_DARK = TemplateConstantsV2::Argb::Text::SEPARATOR_DARK; // 0x33000000
    constexpr juce::uint32 SEPARATOR_LIGHT = TemplateConstantsV2::Argb::Text::SEPARATOR_LIGHT; // 0x66ffffff
}

namespace WindowContainer
{
    constexpr juce::uint32 OVERLAY_BG = TemplateConstantsV2::Argb::BlackAlpha::A25; // 0x40000000
}

namespace Atmospheric
{
    constexpr juce::uint32 DARK_OVERLAY = TemplateConstantsV2::Argb::BlackAlpha::A25; // 0x40000000
}

namespace AtmosphericB
{
    // Carries the same sixteen names as Atmospheric, but with the whole set in the fixed run. In
    // Atmospheric only DARK_OVERLAY is fixed and the other fifteen are theme start-up values. A
    // role added to one set needs its partner in the other if the two are to stay parallel.
    constexpr juce::uint32 BASE = 0xff000000u;
    constexpr juce::uint32 RADIAL_LARGE = 0xff111827u;
    constexpr juce::uint32 RADIAL_MEDIUM_1 = 0xff020617u;
    constexpr juce::uint32 RADIAL_MEDIUM_2 = 0xff1f2937u;
    constexpr juce::uint32 RADIAL_SMALL = 0xff4c1d95u;
    constexpr juce::uint32 RADIAL_ROAM = 0xff1e293bu;
    constexpr juce::uint32 RADIAL_UPPER_1 = 0xff374151u;
    constexpr juce::uint32 RADIAL_UPPER_2 = 0xff4b5563u;
    // Repeats the number of RADIAL_UPPER_2, and WAVY_SET_0 below uses it again. The three are
    // separate literals, so each layer can be retuned alone, and a change meant for all of them
    // has to be made three times.
    constexpr juce::uint32 DODGE_PRIMARY = 0xff4b5563u;
    constexpr juce::uint32 DODGE_SECONDARY = 0xff6b7280u;
    // The two overlay stops repeat RADIAL_MEDIUM_1 and RADIAL_MEDIUM_2 (0xff020617 and 0xff1f2937)
    // without referring to them.
    constexpr juce::uint32 OVERLAY_GRAD_1 = 0xff020617u;
    constexpr juce::uint32 OVERLAY_GRAD_2 = 0xff1f2937u;
    constexpr juce::uint32 WAVY_SET_0 = 0xff4b5563u;
    constexpr juce::uint32 WAVY_SET_1 = 0xff6b7280u;
    constexpr juce::uint32 WAVY_SET_2 = 0xff9ca3afu;
    constexpr juce::uint32 DARK_OVERLAY = TemplateConstantsV2::Argb::BlackAlpha::A25; // 0x40000000
}

namespace FrostedGlass
{
    constexpr juce::uint32 BORDER_COLOR = 0xffffffffu /* white */;
    // 40% black (102 / 255), taken from the fixed run. The namespace's third colour, FALLBACK_BG,
    // depends on CorePalette::DARK_BG and so has to wait for the last run.
    constexpr juce::uint32 TINT_DEFAULT = TemplateConstantsV2::Argb::BlackAlpha::A40; // 0x66000000
}

namespace QuorvaleDialog
{
    constexpr juce::uint32 TOOLTIP_BG = TemplateConstantsV2::Argb::BlackAlpha::A81; // 0xd0000000
}

namespace QuorvaleDataViz
{
    constexpr juce::uint32 POPUP_HIGHLIGHT_BG = 0xffa6dbffu;
    constexpr juce::uint32 SLIDER_TRACK_GRAY = 0xff666666u;
    constexpr juce::uint32 SLIDER_THUMB_FILL = 0xfff5f5f5u;
    constexpr juce::uint32 SLIDER_THUMB_OUTLINE = 0xffa6a6a6u;
}

namespace MobileUI
{
    // Equal to the number that Slider::TRACK_BACKGROUND and RotaryKnob::ARC_TRACK compute from
    // CorePalette::TRACK_GRAY with alpha 0x4c. As a literal it stays put when TRACK_GRAY changes.
    constexpr juce::uint32 VOLUME_TRACK_GRAY = 0x4c999999u;
}

namespace Transport
{
    constexpr juce::uint32 ICON_SVG_SOURCE = 0xff000000u /* black */;
}

// Start-up values of the shared, theme-dependent colours.
namespace CorePalette
{
    // A change in this namespace reaches just those constants that name CorePalette in their
    // definition. Several roles repeat the same number as a literal: RoundedPanel::BACK_PANEL
    // follows DARK_BG, while Atmospheric::BASE and RoundedPanel::NESTED_CARD_FILL_2 also hold
    // 0xff0a0a0a and do not.
    constexpr juce::uint32 DARK_BG = 0xff0a0a0au;
    constexpr juce::uint32 DARK_BG_RAISED = 0xff1a1a1au;
    constexpr juce::uint32 DARK_PURPLE_BLACK = 0xff0c0213u;
    constexpr juce::uint32 DARK_NAVY = 0xff1a1a2eu;
    constexpr juce::uint32 ACCENT_PURPLE = 0xff511ce3u;
    // The most widely copied number to watch when recolouring. Button::TEXT_PINK,
    // Dropdown::ITEM_HIGHLIGHT and RotaryKnob::ARC_FILL derive from it, but Status::ACTIVE,
    // Graph::CURVE_COLOR, StylizedTable::BORDER_END and others hold 0xffc315ff as their own
    // literal. Searching for c315ff also finds the translucent variants.
    constexpr juce::uint32 ACCENT_PINK = 0xffc315ffu;
    constexpr juce::uint32 ACCENT_PINK_LIGHT = 0xffc916eau;
    constexpr juce::uint32 PURPLE_MAGENTA = 0xffaa14f0u;
    constexpr juce::uint32 PURPLE_MEDIUM = 0xffa310bdu;
    constexpr juce::uint32 PURPLE_VARIANT = 0xff5c1ce3u;
    // One unit away from ACCENT_PINK_LIGHT in green (0x17 against 0x16) and in blue (0xe9 against
    // 0xea). The eye can hardly separate them, yet they have different dependants: this one feeds
    // Button's CIRCULAR pairs, the other feeds DialogOverlay.
    constexpr juce::uint32 ACCENT_PINK_WARM = 0xffc917e9u;
    constexpr juce::uint32 NEAR_BLACK = 0xff060010u;
    constexpr juce::uint32 DARK_CONTROL = 0xff222222u;
    constexpr juce::uint32 DARK_ELEMENT = 0xff2a2a2au;
    constexpr juce::uint32 DARK_CONTROL_ACTIVE = 0xff333333u;
    constexpr juce::uint32 ACCENT_PINK_BRIGHT = 0xffe519ffu;
    constexpr juce::uint32 HOVER_PURPLE = 0xff7030e8u;
    constexpr juce::uint32 HOVER_PINK = 0xffd835ffu;
    // Reaches beyond channel displays: the negative fills of RotaryKnob and Slider,
    // Graph::OUTPUT_WAVEFORM_LINE and MobileUI::GLOW_LEFT_CHANNEL are taken from it too, so
    // recolouring the left channel recolours those as well.
    constexpr juce::uint32 LEFT_CHANNEL = 0xff5518ffu;
    constexpr juce::uint32 RIGHT_CHANNEL = 0xffff00f4u;
    constexpr juce::uint32 WAVEFORM_PURPLE = 0xff6a0bf2u;
    constexpr juce::uint32 WAVEFORM_PINK = 0xffd00ff2u;
    constexpr juce::uint32 MATERIAL_GREEN = 0xff4caf50u;
    constexpr juce::uint32 TRACK_GRAY = 0xff999999u;
    constexpr juce::uint32 SUCCESS_GREEN = 0xff008000u;
    constexpr juce::uint32 CLIPPING_RED = 0xffd9204cu;
    constexpr juce::uint32 DARK_PURPLE_PILL = 0xff241031u;
    // ACCENT_PINK and ACCENT_PINK_BRIGHT at alphas 0xd9 and 0xbf, written out as numbers.
    // Button::PINK_GRADIENT_1 and PINK_GRADIENT_2 compute the same two results from the accents,
    // so editing an accent separates Button from the MobileUI and Onboarding constants that alias
    // this pair.
    constexpr juce::uint32 GRADIENT_PINK_START = 0xd9c315ffu;
    constexpr juce::uint32 GRADIENT_PINK_END = 0xbfe519ffu;
}

namespace MasterTint
{
    // Opaque here; RoundedPanel lowers the alpha of both tints for its panel and mobile backing
    // fills. Browser::SEARCH_OUTLINE repeats 0xff4e198e as a literal and does not follow.
    constexpr juce::uint32 BACKGROUND_COLOR_1 = 0xff4e198eu;
    constexpr juce::uint32 BACKGROUND_COLOR_2 = 0xff3f1e4fu;
    constexpr juce::uint32 BORDER_ACCENT_1 = 0xff7f39d0u;
    constexpr juce::uint32 BORDER_ACCENT_2 = 0xff6b1ae5u;
}

namespace Text
{
    // Base of the white opacity steps in MobileUI and Onboarding as well as of plain text. Because
    // withAlpha keeps its red, green and blue, a tinted value here would tint those steps too,
    // while the WhiteAlpha constants would stay white.
    constexpr juce::uint32 PRIMARY = 0xffffffffu;
    constexpr juce::uint32 SECONDARY = 0xffd3d3d3u;
    // 60% white, 153 / 255. MobileUI::TEXT_WHITE_60 and Onboarding::TEXT_PRIMARY_60 reach the same
    // number through Text::PRIMARY, but this literal does not depend on it.
    constexpr juce::uint32 HINT = 0x99ffffffu;
    constexpr juce::uint32 LABEL = 0xffe0e0e0u;
}

namespace Status
{
    // These seven are literals, though five of them match CorePalette entries: ACTIVE and
    // ATTENTION equal ACCENT_PINK, INFO equals ACCENT_PURPLE, SUCCESS equals SUCCESS_GREEN and
    // AUTH_OK equals MATERIAL_GREEN. ACTIVE and ATTENTION start out identical, so colour alone
    // does not separate those two states.
    constexpr juce::uint32 ACTIVE = 0xffc315ffu;
    constexpr juce::uint32 INFO = 0xff511ce3u;
    constexpr juce::uint32 ATTENTION = 0xffc315ffu;
    constexpr juce::uint32 WARNING = 0xffffa500u;
    constexpr juce::uint32 DANGER = 0xffff0000u;
    constexpr juce::uint32 SUCCESS = 0xff008000u;
    constexpr juce::uint32 AUTH_OK = 0xff4caf50u;
}

namespace RoundedPanel
{
    constexpr juce::uint32 DEFAULT_BACKGROUND = TemplateConstantsV2::Argb::CorePalette::DARK_BG; // 0xff0a0a0a
    // The alpha rises along the pair, from 0x57 (87 / 255, about 34%) to 0x7a (122 / 255, about
    // 48%), so the second stop covers more of what lies behind.
    constexpr juce::uint32 BG_GRADIENT_1 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BACKGROUND_COLOR_1, 0x57); // 0x574e198e
    constexpr juce::uint32 BG_GRADIENT_2 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BACKGROUND_COLOR_2, 0x7a); // 0x7a3f1e4f
    // The four border steps grow more opaque in order: 0x85, 0x99, 0xb2 and 0xf5 are about 52%,
    // 60%, 70% and 96%.
    constexpr juce::uint32 BORDER_GRADIENT_1 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BORDER_ACCENT_1, 0x85); // 0x857f39d0
    constexpr juce::uint32 BORDER_GRADIENT_2 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BORDER_NEUTRAL_1, 0x99); // 0x99dcdcdc
    constexpr juce::uint32 BORDER_GRADIENT_3 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BORDER_NEUTRAL_2, 0xb2); // 0xb2747474
    constexpr juce::uint32 BORDER_GRADIENT_4 = withAlpha (TemplateConstantsV2::Argb::MasterTint::BORDER_ACCENT_2, 0xf5); // 0xf56b1ae5
    // Shares DARK_BG with DEFAULT_BACKGROUND, BACK_PANEL_RADIAL_2 and FILL_2, so one edit there
    // moves all four and keeps the gradients ending in the panel's own colour.
    constexpr juce::uint32 BACK_PANEL = TemplateConstantsV2::Argb::CorePalette::DARK_BG; // 0xff0a0a0a
    constexpr juce::uint32 BACK_PANEL_RADIAL_1 = TemplateConstantsV2::Argb::CorePalette::DARK_BG_RAISED; // 0xff1a1a1a
    constexpr juce::uint32 BACK_PANEL_RADIAL_2 = TemplateConstantsV2::Argb::CorePalette::DARK_BG; // 0xff0a0a0a
    constexpr juce::uint32 FILL_1 = TemplateConstantsV2::Argb::CorePalette::DARK_BG_RAISED; // 0xff1a1a1a
    constexpr juce::uint32 FILL_2 = TemplateConstantsV2::Argb::CorePalette::DARK_BG; // 0xff0a0a0a
    // Aliases of the gradient pair above, alpha included, so these fills stay as translucent as
    // the ordinary panel until they are given numbers of their own.
    constexpr juce::uint32 HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 = TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_1; // 0x574e198e
    constexpr juce::uint32 HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 = TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_2; // 0x7a3f1e4f
    // Starts equal to FILL_1, and the next line equal to FILL_2, but as literals: a change to
    // CorePalette::DARK_BG_RAISED or DARK_BG leaves nested cards as they are.
    constexpr juce::uint32 NESTED_CARD_FILL_1 = 0xff1a1a1au;
    constexpr juce::uint32 NESTED_CARD_FILL_2 = 0xff0a0a0au;
    // White at 20 / 255 and 13 / 255, about 8% and 5%, so an inset section lightens its
    // surroundings a little and has no colour of its own.
    constexpr juce::uint32 INSET_SECTION_FILL_1 = 0x14ffffffu;
    constexpr juce::uint32 INSET_SECTION_FILL_2 = 0x0dffffffu;
    // The source already has alpha 0x57, which is replaced and not multiplied: the result is 0xad
    // (173 / 255, about 68%). Multiplying would give about 59 (0x3b), a far fainter fill. Only the
    // tint of BG_GRADIENT_1 carries over, so changing its alpha has no effect here.
    constexpr juce::uint32 MOBILE_BACKING_BASE_FILL_1 = withAlpha (TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_1, 0xad); // 0xad4e198e
    constexpr juce::uint32 MOBILE_BACKING_BASE_FILL_2 = withAlpha (TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_2, 0xad); // 0xad3f1e4f
    constexpr juce::uint32 MOBILE_BACKING_BASE_BORDER = withAlpha (0xffffffffu /* white */, 0x57); // 0x57ffffff
    // The stacked set uses the same tints at higher alphas than the base set: 0xb8 against 0xad
    // for the fills and 0x7a against 0x57 for the border.
    constexpr juce::uint32 MOBILE_BACKING_STACKED_FILL_1 = withAlpha (TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_1, 0xb8); // 0xb84e198e
    constexpr juce::uint32 MOBILE_BACKING_STACKED_FILL_2 = withAlpha (TemplateConstantsV2::Argb::RoundedPanel::BG_GRADIENT_2, 0xb8); // 0xb83f1e4f
    constexpr juce::uint32 MOBILE_BACKING_STACKED_BORDER = withAlpha (0xffffffffu /* white */, 0x7a); // 0x7affffff
    // This and the next three names repeat the base set, not the stacked one. FILL and GLOW_1 are
    // the same colour, both coming from MOBILE_BACKING_BASE_FILL_1.
    constexpr juce::uint32 MOBILE_BACKING_FILL = TemplateConstantsV2::Argb::RoundedPanel::MOBILE_BACKING_BASE_FILL_1; // 0xad4e198e
    constexpr juce::uint32 MOBILE_BACKING_GLOW_1 = TemplateConstantsV2::Argb::RoundedPanel::MOBILE_BACKING_BASE_FILL_1; // 0xad4e198e
    constexpr juce::uint32 MOBILE_BACKING_GLOW_2 = TemplateConstantsV2::Argb::RoundedPanel::MOBILE_BACKING_BASE_FILL_2; // 0xad3f1e4f
    constexpr juce::uint32 MOBILE_BACKING_BORDER = TemplateConstantsV2::Argb::RoundedPanel::MOBILE_BACKING_BASE_BORDER; // 0x57ffffff
}

namespace RotaryKnob
{
    // Positive and negative arcs share alpha 0xd9, about 85%, so they differ in hue and not in
    // strength. Changing one alpha alone would make one direction look weaker.
    constexpr juce::uint32 ARC_FILL = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xd9); // 0xd9c315ff
    constexpr juce::uint32 ARC_FILL_NEGATIVE = withAlpha (TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL, 0xd9); // 0xd95518ff
    constexpr juce::uint32 TICK_MARKER = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    constexpr juce::uint32 VALUE_TEXT = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 LABEL_TEXT = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
}

namespace Button
{
    constexpr juce::uint32 DARK_FILL = TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK; // 0xff0c0213
    // The second stop is both brighter in colour and lower in alpha. The same pattern holds for
    // the two hover pairs below, where the alpha drops by 25 or 26 from the first stop to the
    // second, roughly 10%.
    constexpr juce::uint32 PINK_GRADIENT_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xd9); // 0xd9c315ff
    constexpr juce::uint32 PINK_GRADIENT_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_BRIGHT, 0xbf); // 0xbfe519ff
    // Hover lowers the alphas of the normal pink pair from 0xd9 and 0xbf to 0xbf and 0xa6, so a
    // hovered fill is fainter than the full gradient. The nested pair goes down further, to 0x80
    // and 0x66.
    constexpr juce::uint32 HOVER_FILL_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xbf); // 0xbfc315ff
    constexpr juce::uint32 HOVER_FILL_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_BRIGHT, 0xa6); // 0xa6e519ff
    constexpr juce::uint32 NESTED_HOVER_FILL_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0x80); // 0x80c315ff
    constexpr juce::uint32 NESTED_HOVER_FILL_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_BRIGHT, 0x66); // 0x66e519ff
    constexpr juce::uint32 BORDER_NORMAL_1 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 BORDER_NORMAL_2 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    // The active border runs between two purples from CorePalette, while the normal border runs
    // from purple to pink. A new ACCENT_PINK therefore changes the normal border's end and leaves
    // the active border alone.
    constexpr juce::uint32 BORDER_ACTIVE_1 = TemplateConstantsV2::Argb::CorePalette::PURPLE_MEDIUM; // 0xffa310bd
    constexpr juce::uint32 BORDER_ACTIVE_2 = TemplateConstantsV2::Argb::CorePalette::PURPLE_VARIANT; // 0xff5c1ce3
    constexpr juce::uint32 BORDER_HOVER_1 = TemplateConstantsV2::Argb::CorePalette::HOVER_PURPLE; // 0xff7030e8
    constexpr juce::uint32 BORDER_HOVER_2 = TemplateConstantsV2::Argb::CorePalette::HOVER_PINK; // 0xffd835ff
    constexpr juce::uint32 TEXT_NORMAL = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 TEXT_PINK = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    constexpr juce::uint32 ICON_COLOR = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    // Active and hover use the same two pinks and differ only in alpha: 0xe6 is 230 / 255, about
    // 90%, and 0x66 is 40%. The two colours are so close that the gradient is barely visible.
    constexpr juce::uint32 CIRCULAR_ACTIVE_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xe6); // 0xe6c315ff
    constexpr juce::uint32 CIRCULAR_ACTIVE_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_WARM, 0xe6); // 0xe6c917e9
    constexpr juce::uint32 CIRCULAR_HOVER_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0x66); // 0x66c315ff
    constexpr juce::uint32 CIRCULAR_HOVER_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_WARM, 0x66); // 0x66c917e9
    constexpr juce::uint32 DARK_FILL_DIM = withAlpha (TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK, 0xcc); // 0xcc0c0213
    // The same number as WhiteAlpha::A85, written out. The off state is thus 85% white, and hover
    // and active both go to full white, so those two are told apart by their fills.
    constexpr juce::uint32 GLASS_OFF_TEXT = 0xd9ffffffu;
    constexpr juce::uint32 GLASS_HOVER_TEXT = 0xffffffffu;
    // The stops run from pink to purple, both at alpha 0x80 (128 / 255, about 50%), so the
    // background shows through evenly along the gradient.
    constexpr juce::uint32 GLASS_ACTIVE_FILL_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::WAVEFORM_PINK, 0x80); // 0x80d00ff2
    constexpr juce::uint32 GLASS_ACTIVE_FILL_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::WAVEFORM_PURPLE, 0x80); // 0x806a0bf2
    constexpr juce::uint32 GLASS_ACTIVE_TEXT = 0xffffffffu;
}

namespace Slider
{
    // TRACK_GRAY at 76 / 255, about 30%. RotaryKnob::ARC_TRACK performs the same computation in
    // the last run, where it is marked as not following the theme, so the two agree at start-up
    // but need not agree later.
    constexpr juce::uint32 TRACK_BACKGROUND = withAlpha (TemplateConstantsV2::Argb::CorePalette::TRACK_GRAY, 0x4c); // 0x4c999999
    constexpr juce::uint32 BIPOLAR_CENTER_LINE = 0x66ffffffu;
    // Both stops are the left channel colour; only the alpha falls, from 0xd9 (85%) to 0x8c (140 /
    // 255, about 55%), so the fill fades without a change of hue.
    constexpr juce::uint32 BIPOLAR_NEGATIVE_FILL_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL, 0xd9); // 0xd95518ff
    constexpr juce::uint32 BIPOLAR_NEGATIVE_FILL_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL, 0x8c); // 0x8c5518ff
    constexpr juce::uint32 VALUE_TEXT = 0xffffffffu;
    constexpr juce::uint32 VALUE_BACKGROUND = 0x00000000u;
    constexpr juce::uint32 LABEL_COLOR = 0xffe0e0e0u;
    constexpr juce::uint32 BACKGROUND_COLOR = 0xff1a1a1au;
    constexpr juce::uint32 EDITOR_TEXT = 0xffffffffu;
    constexpr juce::uint32 EDITOR_BACKGROUND = 0x00000000u;
    constexpr juce::uint32 EDITOR_OUTLINE = 0x00000000u;
    constexpr juce::uint32 MINI_TRACK_BG = TemplateConstantsV2::Argb::CorePalette::DARK_ELEMENT; // 0xff2a2a2a
    // 0xb2 is 178 / 255. AdaptTimeline::CONTROL_SLIDER_FILL and StylizedTable::LIGHT_ACCENT use
    // 0xb3 with the same pink, one step more, since 70% of 255 is 178.5 and falls between the two.
    constexpr juce::uint32 MINI_FILL = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xb2); // 0xb2c315ff
    constexpr juce::uint32 MINI_THUMB_INNER = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
}

namespace Dropdown
{
    constexpr juce::uint32 POPUP_BG = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    // The popup colour at 140 / 255, about 55%. Drawn over POPUP_BG, which has the same red, green
    // and blue, it leaves the colour unchanged; over anything else it darkens.
    constexpr juce::uint32 ITEM_BG = withAlpha (TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK, 0x8c); // 0x8c060010
    constexpr juce::uint32 ITEM_HIGHLIGHT = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    constexpr juce::uint32 SEPARATOR_DARK = TemplateConstantsV2::Argb::Text::SEPARATOR_DARK; // 0x33000000
    constexpr juce::uint32 SEPARATOR_LIGHT = TemplateConstantsV2::Argb::Text::SEPARATOR_LIGHT; // 0x66ffffff
    constexpr juce::uint32 TEXT = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    // A complete colour, white at 50%, and not a bare alpha value. Passing it to withAlpha as the
    // second argument would use just its low byte, 0xff, and give an opaque result.
    constexpr juce::uint32 TEXT_DISABLED_ALPHA = TemplateConstantsV2::Argb::Text::DISABLED; // 0x80ffffff
    constexpr juce::uint32 ARROW = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 COMBO_BG = TemplateConstantsV2::Argb::Text::COMBOBOX_BACKGROUND; // 0x00000000
    constexpr juce::uint32 COMBO_OUTLINE = TemplateConstantsV2::Argb::Text::COMBOBOX_BACKGROUND; // 0x00000000
    constexpr juce::uint32 COMBO_BUTTON = TemplateConstantsV2::Argb::Text::COMBOBOX_BACKGROUND; // 0x00000000
    constexpr juce::uint32 POPUP_MENU_BG = 0xff1e2b45u;
    // Fill and outline have separate sources: the dark pill colour at 40% and Text::PRIMARY at
    // about 30%. Changing the text colour therefore also changes this outline.
    constexpr juce::uint32 TRANSPARENT_FILL = withAlpha (TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_PILL, 0x66); // 0x66241031
    constexpr juce::uint32 TRANSPARENT_OUTLINE = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x4c); // 0x4cffffff
    constexpr juce::uint32 LABEL_COLOR = TemplateConstantsV2::Argb::Text::LABEL; // 0xffe0e0e0
}

namespace Meter
{
    constexpr juce::uint32 GRADIENT_PURPLE = 0xff6a0bf2u;
    // Not the midpoint of its neighbours: halfway between 0x6a and 0xd0 in red would be 0x9d,
    // while this has 0x55. It is a chosen number and cannot be recomputed when the two ends
    // change. Those ends repeat WAVEFORM_PURPLE and WAVEFORM_PINK as literals.
    constexpr juce::uint32 GRADIENT_MID = 0xff5553a4u;
    constexpr juce::uint32 GRADIENT_PINK = 0xffd00ff2u;
    constexpr juce::uint32 TEXT_POSITIVE = withAlpha (TemplateConstantsV2::Argb::CorePalette::CLIPPING_RED, 0xe6); // 0xe6d9204c
    constexpr juce::uint32 TEXT_HIDDEN = TemplateConstantsV2::Argb::Text::COMBOBOX_BACKGROUND; // 0x00000000
    constexpr juce::uint32 SECTION_BG = 0xff060010u;
    constexpr juce::uint32 WINDOW_OVERLAY = 0xff000000u;
    // Opaque yellow. The trailing 00 is the blue byte; alpha is the leading ff, since the order is
    // alpha, red, green, blue.
    constexpr juce::uint32 SLIDER_THUMB = 0xffffff00u;
    constexpr juce::uint32 SLIDER_TRACK = 0xff555555u;
    constexpr juce::uint32 LOUDNESS_LABEL = TemplateConstantsV2::Argb::Text::PLACEHOLDER; // 0xff808080
}

namespace DialogOverlay
{
    constexpr juce::uint32 BACKGROUND = 0xff000000u;
    constexpr juce::uint32 BORDER_1 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    // Middle stop of a three-step border from ACCENT_PURPLE to ACCENT_PINK_LIGHT. The pill border
    // below uses the same two ends without this middle step.
    constexpr juce::uint32 BORDER_2 = TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA; // 0xffaa14f0
    constexpr juce::uint32 BORDER_3 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_LIGHT; // 0xffc916ea
    constexpr juce::uint32 RADIAL_CENTER = withAlpha (TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA, 0x30); // 0x30aa14f0
    // Alpha is zero, but red, green and blue are kept, so the pair differs in alpha alone: 0x30
    // (about 19%) at the centre and 0 at the edge. Writing 0x00000000 would look just as
    // transparent by itself but would drop the shared tint.
    constexpr juce::uint32 RADIAL_EDGE = withAlpha (TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA, 0x00); // 0x00aa14f0
    constexpr juce::uint32 PILL_FILL = TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK; // 0xff0c0213
    constexpr juce::uint32 PILL_BORDER_1 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 PILL_BORDER_2 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_LIGHT; // 0xffc916ea
    constexpr juce::uint32 FIELD_BG = TemplateConstantsV2::Argb::CorePalette::DARK_BG_RAISED; // 0xff1a1a1a
    // An unfocused field has the colour of the border's first step, and a focused one that of its
    // last. The focused input of the onboarding flow uses PURPLE_MAGENTA instead, so the two kinds
    // of field do not match when focused.
    constexpr juce::uint32 FIELD_OUTLINE = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 FIELD_FOCUSED = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_LIGHT; // 0xffc916ea
    constexpr juce::uint32 PILL_FIELD_BG = TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_PILL; // 0xff241031
    constexpr juce::uint32 POPUP_BG = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    constexpr juce::uint32 COMBO_FILL = TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK; // 0xff0c0213
}

namespace Auth
{
    // White at 178 / 255, about 70%, following Text::PRIMARY. The DIVIDER of the same namespace
    // also starts from PRIMARY but sits in the last run, among the colours that stay fixed.
    constexpr juce::uint32 PILL_EDITOR_OUTLINE = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xb2); // 0xb2ffffff
}

namespace GraphPalette
{
    // Several Graph and WindowMeter literals repeat this number, among them FFT_STEREO,
    // DRIVE_POINT_1, VECTORSCOPE_POINT and both indicators. Editing it here changes none of them.
    constexpr juce::uint32 DEEP_PURPLE = 0xff5b15b6u;
    constexpr juce::uint32 DARK_ORCHID = 0xff9932ccu;
    constexpr juce::uint32 ORCHID = 0xffda70d6u;
    constexpr juce::uint32 HOT_PINK = 0xfff702f6u;
    constexpr juce::uint32 BRIGHT_PURPLE = 0xff9611ffu;
    constexpr juce::uint32 MUTED_PURPLE = 0xff5d2ea9u;
    constexpr juce::uint32 DARK_MAGENTA = 0xff650074u;
    constexpr juce::uint32 ENDPOINT_BLUE = 0xff3a7ceau;
    constexpr juce::uint32 PLOT_DARK = 0xff040008u;
    constexpr juce::uint32 BORDER_GRAY = 0xff666666u;
}

namespace Graph
{
    constexpr juce::uint32 PLOT_BACKGROUND = 0xff040008u;
    // References and literals are mixed in this namespace. This line follows GraphPalette, whereas
    // PLOT_BACKGROUND above merely equals GraphPalette::PLOT_DARK, so look at each definition
    // before assuming that a palette edit arrives.
    constexpr juce::uint32 GRID_LINE = TemplateConstantsV2::Argb::GraphPalette::GRID_GRAY; // 0xff535353
    constexpr juce::uint32 AXIS_LABEL = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 HOVER_HIGHLIGHT = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 HOVER_BORDER = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    // The full path matters because the constant shares its name with its source; an unqualified
    // LEFT_CHANNEL would name the constant being defined.
    constexpr juce::uint32 LEFT_CHANNEL = TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL; // 0xff5518ff
    constexpr juce::uint32 RIGHT_CHANNEL = TemplateConstantsV2::Argb::CorePalette::RIGHT_CHANNEL; // 0xffff00f4
    constexpr juce::uint32 INPUT_WAVEFORM = TemplateConstantsV2::Argb::GraphPalette::BRIGHT_PURPLE; // 0xff9611ff
    constexpr juce::uint32 INPUT_WAVEFORM_GRADIENT = TemplateConstantsV2::Argb::GraphPalette::MUTED_PURPLE; // 0xff5d2ea9
    // The fill and its line come from different palette entries: WAVEFORM_PURPLE for the area and
    // LEFT_CHANNEL for the line. The GR pair below does likewise with WAVEFORM_PINK and
    // RIGHT_CHANNEL.
    constexpr juce::uint32 OUTPUT_WAVEFORM = TemplateConstantsV2::Argb::CorePalette::WAVEFORM_PURPLE; // 0xff6a0bf2
    constexpr juce::uint32 OUTPUT_WAVEFORM_LINE = TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL; // 0xff5518ff
    constexpr juce::uint32 GR_COLOR = TemplateConstantsV2::Argb::CorePalette::WAVEFORM_PINK; // 0xffd00ff2
    constexpr juce::uint32 GR_LINE = TemplateConstantsV2::Argb::CorePalette::RIGHT_CHANNEL; // 0xffff00f4
    constexpr juce::uint32 WAVEFORM_OVERLAY_BG = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    constexpr juce::uint32 ATMOSPHERIC_BASE = 0xff040008u;
    // The five FFT colours differ from one another, so overlaid curves can be told apart. They
    // equal DEEP_PURPLE, DARK_ORCHID, ORCHID, ACCENT_PINK and HOT_PINK in that order, but are
    // written out.
    constexpr juce::uint32 FFT_STEREO = 0xff5b15b6u;
    constexpr juce::uint32 FFT_LEFT = 0xff9932ccu;
    constexpr juce::uint32 FFT_RIGHT = 0xffda70d6u;
    constexpr juce::uint32 FFT_MID = 0xffc315ffu;
    constexpr juce::uint32 FFT_SIDES = 0xfff702f6u;
    constexpr juce::uint32 CURVE_COLOR = 0xffc315ffu;
    constexpr juce::uint32 DRIVE_POINT_0 = 0xff3a7ceau;
    constexpr juce::uint32 DRIVE_POINT_1 = 0xff5b15b6u;
    constexpr juce::uint32 DRIVE_POINT_2 = 0xff9932ccu;
    constexpr juce::uint32 DRIVE_POINT_3 = 0xffda70d6u;
    constexpr juce::uint32 DRIVE_POINT_4 = 0xffc315ffu;
    // The sixth point returns to the blue of DRIVE_POINT_0, so the first and last points match and
    // the four between them run from purple to pink.
    constexpr juce::uint32 DRIVE_POINT_5 = 0xff3a7ceau;
    constexpr juce::uint32 VECTORSCOPE_POINT = 0xff5b15b6u;
    constexpr juce::uint32 VECTORSCOPE_GRID = 0xff555555u;
    constexpr juce::uint32 POLAR_ACCENT = 0xffc315ffu;
    // Starts with the same number as POLAR_ACCENT; the two names allow them to be set apart
    // without touching code that draws with either.
    constexpr juce::uint32 POLAR_OUT_OF_PHASE = 0xffc315ffu;
    constexpr juce::uint32 PILL_BUTTON_BORDER = 0xff999999u;
    constexpr juce::uint32 PILL_BUTTON_TEXT_ON = 0xffc315ffu;
    constexpr juce::uint32 PILL_POPUP_BG = 0xff000000u;
    constexpr juce::uint32 PILL_POPUP_HIGHLIGHT = 0xff999999u;
}

namespace Browser
{
    constexpr juce::uint32 SEARCH_BG = 0xff1e1e1eu;
    constexpr juce::uint32 SEARCH_OUTLINE = 0xff4e198eu;
    // ACCENT_PINK's red, green and blue at 0xbf (191 / 255, about 75%). Unlike the opaque
    // SEARCH_OUTLINE it lets some of the background through.
    constexpr juce::uint32 SEARCH_FOCUSED_OUTLINE = 0xbfc315ffu;
    constexpr juce::uint32 ROW_CATEGORY_BG = 0xff2a1a3au;
    constexpr juce::uint32 ROW_CATEGORY_BORDER = 0xff4a3a6au;
    // This row trio is opaque and hides what is behind it. The ALT trio below is translucent, so
    // its final look depends on the panel underneath: even rows get 20% black and odd rows 40%.
    constexpr juce::uint32 ROW_SELECTED = 0xff6a4a8au;
    constexpr juce::uint32 ROW_EVEN = 0xff1a0a2au;
    // The same number as ROW_CATEGORY_BG, so an odd row and a category row share a background and
    // differ by the category's border and text colours.
    constexpr juce::uint32 ROW_ODD = 0xff2a1a3au;
    constexpr juce::uint32 ROW_SELECTED_ALT = 0x804e198eu;
    constexpr juce::uint32 ROW_EVEN_ALT = 0x33000000u;
    constexpr juce::uint32 ROW_ODD_ALT = 0x66000000u;
    constexpr juce::uint32 TEXT_PRODUCT = 0xffc315ffu;
    constexpr juce::uint32 TEXT_CATEGORY = 0xffaa88ddu;
    constexpr juce::uint32 TEXT_PRESET = 0xffeeeeffu;
    // Equal to TEXT_CATEGORY, whereas the user source below has a green of its own, so factory
    // entries blend in with category text and user entries stand out.
    constexpr juce::uint32 TEXT_SOURCE_FACTORY = 0xffaa88ddu;
    constexpr juce::uint32 TEXT_SOURCE_USER = 0xff88ddaau;
}

namespace WindowMeter
{
    constexpr juce::uint32 POLARITY_GRID = 0xff555555u;
    // The light grey of Text::SECONDARY, repeated as a literal. The two grids and the two
    // indicators in this block also form equal pairs, so both meters look alike until one side is
    // edited.
    constexpr juce::uint32 POLARITY_LABEL = 0xffd3d3d3u;
    constexpr juce::uint32 POLARITY_INDICATOR = 0xff5b15b6u;
    constexpr juce::uint32 BALANCE_GRID = 0xff555555u;
    constexpr juce::uint32 BALANCE_INDICATOR = 0xff5b15b6u;
}

namespace Atmospheric
{
    // The remaining fifteen roles of the set whose DARK_OVERLAY stands in the fixed run. They use
    // vivid purples and pinks where AtmosphericB uses greys and blues for most of the same layers.
    constexpr juce::uint32 BASE = 0xff0a0a0au;
    constexpr juce::uint32 RADIAL_LARGE = 0xff650074u;
    constexpr juce::uint32 RADIAL_MEDIUM_1 = 0xff3d0246u;
    constexpr juce::uint32 RADIAL_MEDIUM_2 = 0xff5d0366u;
    constexpr juce::uint32 RADIAL_SMALL = 0xff8b00ffu;
    constexpr juce::uint32 RADIAL_ROAM = 0xff4a0e5cu;
    constexpr juce::uint32 RADIAL_UPPER_1 = 0xff7b2cbfu;
    constexpr juce::uint32 RADIAL_UPPER_2 = 0xff9d4eddu;
    constexpr juce::uint32 DODGE_PRIMARY = 0xfff702f6u;
    constexpr juce::uint32 DODGE_SECONDARY = 0xffc315ffu;
    // The overlay stops are the same purple and pink as WAVY_SET_0 and WAVY_SET_1, each written
    // separately, so overlay and waves match only while both pairs are edited together.
    constexpr juce::uint32 OVERLAY_GRAD_1 = 0xff9611ffu;
    constexpr juce::uint32 OVERLAY_GRAD_2 = 0xffc315ffu;
    constexpr juce::uint32 WAVY_SET_0 = 0xff9611ffu;
    constexpr juce::uint32 WAVY_SET_1 = 0xffc315ffu;
    constexpr juce::uint32 WAVY_SET_2 = 0xff6b1ae5u;
}

namespace MacroVisualization
{
    constexpr juce::uint32 PANEL_BORDER = 0xff2a2a44u;
    // Equal to CorePalette::PURPLE_MAGENTA, with LEFT_CHANNEL's number on the next line.
    // MobileUI's two GLOW colours alias those entries, so after a palette edit the mobile glows
    // change and these do not.
    constexpr juce::uint32 GLOW_PRIMARY = 0xffaa14f0u;
    constexpr juce::uint32 GLOW_SECONDARY = 0xff5518ffu;
}

namespace EssentialsNotice
{
    // Black at 115 / 255, about 45%: what lies behind is dimmed but remains visible.
    constexpr juce::uint32 SCRIM = 0x73000000u;
    constexpr juce::uint32 ACCENT = 0xffc315ffu;
}

namespace AudioPlayer
{
    constexpr juce::uint32 FROSTED_TINT = 0x44000000u;
    // The opacity ranks the text: 0xf2 is about 95% for the primary line and 0xa6 about 65% for
    // the secondary one.
    constexpr juce::uint32 NOW_PLAYING_TEXT_PRIMARY = 0xf2ffffffu;
    constexpr juce::uint32 NOW_PLAYING_TEXT_SECONDARY = 0xa6ffffffu;
    // Fill, border and icon are one white at rising alphas, 32, 96 and 128 of 255, so the icon
    // stands out from its border and the border from the fill.
    constexpr juce::uint32 NOW_PLAYING_THUMBNAIL_FILL = 0x20ffffffu;
    constexpr juce::uint32 NOW_PLAYING_THUMBNAIL_BORDER = 0x60ffffffu;
    constexpr juce::uint32 NOW_PLAYING_THUMBNAIL_ICON = 0x80ffffffu;
    constexpr juce::uint32 TRACK_PROGRESS_BACKGROUND = 0x30ffffffu;
    // The same pair of numbers as CorePalette::GRADIENT_PINK_START and GRADIENT_PINK_END, held as
    // literals, so the progress bar has to be updated separately when that gradient changes.
    constexpr juce::uint32 TRACK_PROGRESS_FILL_1 = 0xd9c315ffu;
    constexpr juce::uint32 TRACK_PROGRESS_FILL_2 = 0xbfe519ffu;
}

namespace QuorvaleDataViz
{
    constexpr juce::uint32 BUTTON_TEXT_ON = 0xffc315ffu;
    constexpr juce::uint32 ICON_GRAD_END = 0xffc917e9u;
    // White at about 5%, with separators at 20% (51 / 255), so the lines remain visible on top of
    // the table's own tint.
    constexpr juce::uint32 TABLE_BG = 0x0dffffffu;
    constexpr juce::uint32 TABLE_SEPARATOR = 0x33ffffffu;
}

namespace AdaptTimeline
{
    // Trace colours are literals, so a palette edit leaves the plot unchanged. Before altering
    // one, compare it with the other traces: TRACE_CREST and TRACE_LANE_B_MOM are already only one
    // unit apart in green and in blue.
    constexpr juce::uint32 TRACE_DRIVE = 0xffc315ffu;
    constexpr juce::uint32 TRACE_VELOCITY = 0xff00bfffu;
    constexpr juce::uint32 TRACE_GR = 0xffd00ff2u;
    constexpr juce::uint32 TRACE_CREST = 0xffc916eau;
    constexpr juce::uint32 TRACE_LUFS = 0xff6bcb77u;
    constexpr juce::uint32 TRACE_CONTENT = 0xffff8844u;
    constexpr juce::uint32 TRACE_ALERT = 0xffff6b6bu;
    constexpr juce::uint32 TRACE_SHADOW = 0xff00e5ffu;
    constexpr juce::uint32 TRACE_INPUT_LUFS = 0xff9611ffu;
    constexpr juce::uint32 TRACE_OUTPUT_LUFS = 0xffda70d6u;
    constexpr juce::uint32 TRACE_LANE_A_RMS = 0xff5518ffu;
    constexpr juce::uint32 TRACE_LANE_A_MOM = 0xffff00f4u;
    constexpr juce::uint32 TRACE_LANE_B_RMS = 0xff511ce3u;
    constexpr juce::uint32 TRACE_LANE_B_MOM = 0xffc917e9u;
    constexpr juce::uint32 TRACE_LANE_C_RMS = 0xff00ffffu;
    constexpr juce::uint32 TRACE_LANE_C_MOM = 0xffffa500u;
    // The acceleration pair reuses lane C's cyan and orange, so those traces cannot be told apart
    // by colour if they are drawn together.
    constexpr juce::uint32 TRACE_ACCEL_POSITIVE = 0xff00ffffu;
    constexpr juce::uint32 TRACE_ACCEL_NEGATIVE = 0xffffa500u;
    // The phase backgrounds all have alpha 0x15, 21 / 255 or about 8%, which keeps the traces
    // readable over them. Equal alpha also keeps one phase from looking stronger than another.
    constexpr juce::uint32 PHASE_RAMP_BG = 0x15448affu;
    constexpr juce::uint32 PHASE_HOLD_BG = 0x1544ff88u;
    constexpr juce::uint32 PHASE_MONITOR_BG = 0x15ffcc44u;
    constexpr juce::uint32 PHASE_BASELINE_BG = 0x15aa44ffu;
    // The opaque form of PHASE_RAMP_BG's blue: both have red, green and blue 0x448aff.
    constexpr juce::uint32 EVENT_PHASE = 0xff448affu;
    constexpr juce::uint32 EVENT_SILENCE = 0xff4b5563u;
    constexpr juce::uint32 EVENT_GAP = 0xffffd740u;
    constexpr juce::uint32 EVENT_NEW_CONTENT = 0xff69f0aeu;
    // NEAR_BLACK's red, green and blue at 85%, dark enough to carry the opaque white label text
    // over busy traces.
    constexpr juce::uint32 EVENT_LABEL_BG = 0xd9060010u;
    constexpr juce::uint32 EVENT_LABEL_TEXT = 0xffffffffu;
    // TRACE_CONTENT's orange at 0xaa (170 / 255, about 67%), so the line is weaker than the trace
    // of the same hue.
    constexpr juce::uint32 CEILING_LINE = 0xaaff8844u;
    constexpr juce::uint32 PILL_TAB_BORDER = 0xff999999u;
    constexpr juce::uint32 PAUSED_TEXT = 0x30ffffffu;
    constexpr juce::uint32 TRACK_FILL = 0x66000000u;
    constexpr juce::uint32 DIAG_TEXT = 0xaaffffffu;
    // Three strengths of the same white: subtle lines at 31 / 255 (12%), normal lines at 56 / 255
    // (22%) and the frame at 115 / 255 (45%). Keep that order if one of them changes, or the frame
    // loses its weight.
    constexpr juce::uint32 TRACK_LINE = 0x38ffffffu;
    constexpr juce::uint32 TRACK_LINE_SUBTLE = 0x1fffffffu;
    constexpr juce::uint32 TRACK_FRAME = 0x73ffffffu;
    constexpr juce::uint32 CONTROL_SLIDER_TRACK = 0x2effffffu;
    constexpr juce::uint32 CONTROL_SLIDER_FILL = 0xb3c315ffu;
    // Matches Slider::BIPOLAR_NEGATIVE_FILL_1 and the centre line matches
    // Slider::BIPOLAR_CENTER_LINE, but both are literals here, so restyling the general slider
    // leaves these controls as they were.
    constexpr juce::uint32 CONTROL_SLIDER_NEGATIVE = 0xd95518ffu;
    constexpr juce::uint32 CONTROL_SLIDER_CENTER_LINE = 0x66ffffffu;
    constexpr juce::uint32 CONTROL_SLIDER_THUMB_OUTER = 0xffffffffu;
    constexpr juce::uint32 CONTROL_SLIDER_THUMB_INNER = 0xffc315ffu;
    constexpr juce::uint32 CONTROL_EDITOR_BG = 0xa6000000u;
    constexpr juce::uint32 CONTROL_EDITOR_TEXT = 0xffffffffu;
    constexpr juce::uint32 CONTROL_EDITOR_OUTLINE = 0xbfc315ffu;
    // The position colours repeat numbers used elsewhere in this block: blue is TRACE_VELOCITY,
    // green TRACE_LUFS, grey EVENT_SILENCE, red TRACE_ALERT and orange TRACE_CONTENT. Purple is
    // the exception and equals CorePalette::PURPLE_MAGENTA.
    constexpr juce::uint32 CONTENT_POS_BLUE = 0xff00bfffu;
    constexpr juce::uint32 CONTENT_POS_GREEN = 0xff6bcb77u;
    constexpr juce::uint32 CONTENT_POS_GRAY = 0xff4b5563u;
    constexpr juce::uint32 CONTENT_POS_PURPLE = 0xffaa14f0u;
    constexpr juce::uint32 CONTENT_POS_RED = 0xffff6b6bu;
    constexpr juce::uint32 CONTENT_POS_ORANGE = 0xffff8844u;
}

namespace SyncUI
{
    constexpr juce::uint32 PANEL_BG = 0xff0d0815u;
    constexpr juce::uint32 DARK_PURPLE = 0xff1a0d2eu;
    constexpr juce::uint32 PROGRESS_FILL = 0xd9c315ffu;
    // White at 8 / 255, about 3%, so the stripe shows as a faint lightening of the panel.
    // Browser's ROW_ODD is by contrast an opaque colour.
    constexpr juce::uint32 ROW_ODD = 0x08ffffffu;
    constexpr juce::uint32 ROW_CATEGORY_HEADER = 0xff150a24u;
    constexpr juce::uint32 SERVER_ACCENT = 0xffc315ffu;
    constexpr juce::uint32 PRODUCT_HEADER_TEXT = 0xd9c315ffu;
}

namespace MacroUI
{
    constexpr juce::uint32 MENU_BG = 0xff060010u;
    constexpr juce::uint32 MENU_BG_ALT = 0xff0a0015u;
    // DARK_PURPLE_PILL's red, green and blue at 0xcc, which is 80%, so a little of the background
    // remains visible behind the editor.
    constexpr juce::uint32 TITLE_EDITOR_BG = 0xcc241031u;
    constexpr juce::uint32 TITLE_EDITOR_OUTLINE = 0x4dffffffu;
    constexpr juce::uint32 COMBO_BG = 0xff1a0a2eu;
    constexpr juce::uint32 COMBO_OUTLINE = 0xff511ce3u;
}

namespace BrowserOverlay
{
    constexpr juce::uint32 OVERLAY_BACKGROUND = 0x40000000u;
    constexpr juce::uint32 PANEL_FILL = 0xff0c0213u;
    constexpr juce::uint32 TABLE_PANEL_BACKGROUND = 0x99000000u;
    constexpr juce::uint32 TABLE_PANEL_BORDER = 0xff650074u;
    // The six row colours hold the same numbers as the six of the same names in Browser. Neither
    // list refers to the other, so a change to the row look has to be made in both places.
    constexpr juce::uint32 ROW_SELECTED = 0xff6a4a8au;
    constexpr juce::uint32 ROW_EVEN = 0xff1a0a2au;
    constexpr juce::uint32 ROW_ODD = 0xff2a1a3au;
    constexpr juce::uint32 ROW_SELECTED_ALT = 0x804e198eu;
    constexpr juce::uint32 ROW_EVEN_ALT = 0x33000000u;
    constexpr juce::uint32 ROW_ODD_ALT = 0x66000000u;
}

namespace StylizedTable
{
    // Alpha is 0x1a, 26 / 255 or about 10%, so despite the very dark red, green and blue this is
    // only a light wash and not a solid dark table.
    constexpr juce::uint32 DEFAULT_BG = 0x1a0c0213u;
    // Light and dark accent are the same pink at 0xb3 (179 / 255, about 70%) and 0x4d (77 / 255,
    // about 30%); the names refer to strength, not to two hues.
    constexpr juce::uint32 LIGHT_ACCENT = 0xb3c315ffu;
    constexpr juce::uint32 DARK_ACCENT = 0x4dc315ffu;
    constexpr juce::uint32 BORDER_START = 0xff511ce3u;
    constexpr juce::uint32 BORDER_END = 0xffc315ffu;
    constexpr juce::uint32 TEXT = 0xffffffffu;
    constexpr juce::uint32 SCROLLBAR_THUMB = 0xffc315ffu;
}

namespace ColorPanel
{
    // Follows ACCENT_PINK, whereas StylizedTable::SCROLLBAR_THUMB holds the same number as a
    // literal, so the two scroll bars differ once the accent is edited.
    constexpr juce::uint32 SCROLLBAR_THUMB = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    constexpr juce::uint32 SCROLLBAR_TRACK = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x14); // 0x14ffffff
    constexpr juce::uint32 SCROLLBAR_BG = 0x00000000u /* transparentBlack */; // 0x00000000
}

namespace MobileUI
{
    constexpr juce::uint32 POPUP_BG = withAlpha (TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK, 0x80); // 0x80060010
    constexpr juce::uint32 POPUP_BG_SOLID = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    constexpr juce::uint32 POPUP_ITEM_BG = withAlpha (TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK, 0x8c); // 0x8c060010
    // 0xf2 is 242 / 255, about 95%. Besides the alpha, the base differs from POPUP_ITEM_BG:
    // DARK_PURPLE_BLACK here and NEAR_BLACK there.
    constexpr juce::uint32 POPUP_ITEM_BG_95 = withAlpha (TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK, 0xf2); // 0xf20c0213
    constexpr juce::uint32 OVERLAY_DIM = 0x40000000u;
    constexpr juce::uint32 OVERLAY_BACKDROP = 0xdd000000u;
    constexpr juce::uint32 TEXT_LIGHT_GRAY = 0xffedecedu;
    // The number in each name is the percentage, and the alpha is that share of 255: 70% is 178.5,
    // stored as 178 (0xb2), and 45% is 114.75, stored as 115 (0x73). Keep name and alpha in step
    // when adding one.
    constexpr juce::uint32 TEXT_WHITE_70 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xb2); // 0xb2ffffff
    constexpr juce::uint32 TEXT_WHITE_60 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x99); // 0x99ffffff
    constexpr juce::uint32 TEXT_WHITE_50 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x80); // 0x80ffffff
    constexpr juce::uint32 TEXT_WHITE_45 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x73); // 0x73ffffff
    constexpr juce::uint32 TEXT_WHITE_40 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x66); // 0x66ffffff
    constexpr juce::uint32 TEXT_WHITE_30 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x4c); // 0x4cffffff
    constexpr juce::uint32 TEXT_WHITE_15 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x26); // 0x26ffffff
    constexpr juce::uint32 TEXT_WHITE_10 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x1a); // 0x1affffff
    // 0x14 is 20, while WhiteAlpha::A08 is 0x15; likewise TEXT_WHITE_15 is 0x26 and A15 is 0x25.
    // Equal percentages in the names do not make the constants interchangeable.
    constexpr juce::uint32 TEXT_WHITE_08 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x14); // 0x14ffffff
    constexpr juce::uint32 SUBTLE_OVERLAY = TemplateConstantsV2::Argb::WhiteAlpha::A19; // 0x30ffffff
    constexpr juce::uint32 SUB_CARD_FILL = TemplateConstantsV2::Argb::WhiteAlpha::A04; // 0x0affffff
    constexpr juce::uint32 SUB_CARD_BORDER = TemplateConstantsV2::Argb::WhiteAlpha::A10; // 0x1affffff
    constexpr juce::uint32 MATRIX_PANEL_BG = TemplateConstantsV2::Argb::BlackAlpha::A18; // 0x2e000000
    // Pressing gives the stronger feedback: 32 / 255 (about 13%) against 15 / 255 (about 6%) for
    // hover.
    constexpr juce::uint32 STEPPER_BUTTON_PRESS_FILL = TemplateConstantsV2::Argb::WhiteAlpha::A12; // 0x20ffffff
    constexpr juce::uint32 STEPPER_BUTTON_HOVER_FILL = TemplateConstantsV2::Argb::WhiteAlpha::A06; // 0x0fffffff
    constexpr juce::uint32 STEPPER_BUTTON_BORDER = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x2e); // 0x2effffff
    constexpr juce::uint32 STEPPER_BUTTON_BORDER_ACTIVE = TemplateConstantsV2::Argb::WhiteAlpha::A30; // 0x4dffffff
    // The sunlight borders are much stronger than the normal ones: 0x85 (52%) against 0x2e (18%)
    // at rest, and 0xbd (74%) against 0x4d (30%) when active.
    constexpr juce::uint32 STEPPER_BUTTON_SUNLIGHT_BORDER = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x85); // 0x85ffffff
    constexpr juce::uint32 STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xbd); // 0xbdffffff
    constexpr juce::uint32 DEVICE_CARD_SURFACE_WASH = withAlpha (0xffffffffu /* white */, 0x0e); // 0x0effffff
    constexpr juce::uint32 DEVICE_CARD_OVERLAY = withAlpha (0xff000000u /* black */, 0x2e); // 0x2e000000
    // 0x12 is 18 / 255, about 7%, so the accent is a hint of pink over the card and not a fill.
    constexpr juce::uint32 DEVICE_ACCENT_PINK_FAINT = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0x12); // 0x12c315ff
    constexpr juce::uint32 PINK_GRAD_1 = TemplateConstantsV2::Argb::CorePalette::GRADIENT_PINK_START; // 0xd9c315ff
    constexpr juce::uint32 PINK_GRAD_2 = TemplateConstantsV2::Argb::CorePalette::GRADIENT_PINK_END; // 0xbfe519ff
    constexpr juce::uint32 GLOW_PURPLE_MAGENTA = TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA; // 0xffaa14f0
    constexpr juce::uint32 GLOW_LEFT_CHANNEL = TemplateConstantsV2::Argb::CorePalette::LEFT_CHANNEL; // 0xff5518ff
}

namespace Mobile
{
    constexpr juce::uint32 TRANSPORT_ICON = 0xffffffffu;
    constexpr juce::uint32 TRANSPORT_ICON_DIM = 0x99ffffffu;
    // The three backgrounds step down in alpha, 64, 48 and 33 of 255, or about 25%, 19% and 13%.
    constexpr juce::uint32 TRANSPORT_BG_CIRCLE = 0x40ffffffu;
    constexpr juce::uint32 TRANSPORT_BG_LIGHT = 0x30ffffffu;
    constexpr juce::uint32 TRANSPORT_BG_FAINT = 0x21ffffffu;
    // One pink at 60%, 70% and 80% (0x99, 0xb2, 0xcc), so background, fill and bright fill differ
    // by opacity alone.
    constexpr juce::uint32 REPEAT_ACTIVE_BG = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0x99); // 0x99c315ff
    constexpr juce::uint32 REPEAT_ACTIVE_FILL = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xb2); // 0xb2c315ff
    constexpr juce::uint32 REPEAT_ACTIVE_FILL_BRIGHT = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xcc); // 0xccc315ff
}

namespace Onboarding
{
    constexpr juce::uint32 TEXT_PRIMARY = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    // Each step starts again from Text::PRIMARY and not from the step before, which would give the
    // same number anyway because withAlpha discards the incoming alpha.
    constexpr juce::uint32 TEXT_PRIMARY_90 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xe6); // 0xe6ffffff
    constexpr juce::uint32 TEXT_PRIMARY_85 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xd9); // 0xd9ffffff
    constexpr juce::uint32 TEXT_PRIMARY_80 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xcc); // 0xccffffff
    constexpr juce::uint32 TEXT_PRIMARY_70 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xb2); // 0xb2ffffff
    constexpr juce::uint32 TEXT_PRIMARY_60 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x99); // 0x99ffffff
    constexpr juce::uint32 TEXT_PRIMARY_50 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x80); // 0x80ffffff
    constexpr juce::uint32 TEXT_PRIMARY_30 = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x4c); // 0x4cffffff
    constexpr juce::uint32 ACCENT_1 = TemplateConstantsV2::Argb::CorePalette::GRADIENT_PINK_START; // 0xd9c315ff
    constexpr juce::uint32 ACCENT_2 = TemplateConstantsV2::Argb::CorePalette::GRADIENT_PINK_END; // 0xbfe519ff
    // These eight aliases keep WhiteAlpha's approximate percentages in their names and do not
    // depend on Text::PRIMARY, so a tinted text colour leaves the overlays white.
    constexpr juce::uint32 WHITE_OVERLAY_05 = TemplateConstantsV2::Argb::WhiteAlpha::A05; // 0x0dffffff
    constexpr juce::uint32 WHITE_OVERLAY_08 = TemplateConstantsV2::Argb::WhiteAlpha::A08; // 0x15ffffff
    constexpr juce::uint32 WHITE_OVERLAY_12 = TemplateConstantsV2::Argb::WhiteAlpha::A12; // 0x20ffffff
    constexpr juce::uint32 WHITE_OVERLAY_15 = TemplateConstantsV2::Argb::WhiteAlpha::A15; // 0x25ffffff
    constexpr juce::uint32 WHITE_OVERLAY_19 = TemplateConstantsV2::Argb::WhiteAlpha::A19; // 0x30ffffff
    constexpr juce::uint32 WHITE_OVERLAY_25 = TemplateConstantsV2::Argb::WhiteAlpha::A25; // 0x40ffffff
    constexpr juce::uint32 WHITE_OVERLAY_37 = TemplateConstantsV2::Argb::WhiteAlpha::A37; // 0x60ffffff
    constexpr juce::uint32 WHITE_OVERLAY_50 = TemplateConstantsV2::Argb::WhiteAlpha::A50; // 0x80ffffff
    // The source carries alpha 0xd9, which 0x80 replaces. Scaling would give 217 x 128 / 255,
    // about 109 (0x6d), so the thumb is more opaque than a half-strength gradient stop.
    constexpr juce::uint32 SCROLLBAR_THUMB = withAlpha (TemplateConstantsV2::Argb::CorePalette::GRADIENT_PINK_START, 0x80); // 0x80c315ff
    constexpr juce::uint32 CLOSE_X_COLOR = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0xb2); // 0xb2ffffff
}

namespace Onboarding::QuorvaleFlow
{
    constexpr juce::uint32 PANEL_BG = 0xff000000u;
    constexpr juce::uint32 BORDER_GRAD_1 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 BORDER_GRAD_2 = TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA; // 0xffaa14f0
    constexpr juce::uint32 BORDER_GRAD_3 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK_LIGHT; // 0xffc916ea
    constexpr juce::uint32 DISMISS_OUTLINE_HOVER = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    // White at 85 / 255, about 33%, rising to full PRIMARY on hover. The normal state is fixed
    // white, so only the hover colour follows a change to PRIMARY.
    constexpr juce::uint32 DISMISS_OUTLINE_NORMAL = TemplateConstantsV2::Argb::WhiteAlpha::A33; // 0x55ffffff
    constexpr juce::uint32 INPUT_BG = TemplateConstantsV2::Argb::CorePalette::DARK_BG_RAISED; // 0xff1a1a1a
    constexpr juce::uint32 INPUT_TEXT = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
    constexpr juce::uint32 INPUT_OUTLINE = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 INPUT_OUTLINE_FOCUSED = TemplateConstantsV2::Argb::CorePalette::PURPLE_MAGENTA; // 0xffaa14f0
    // Resolves to Text::PRIMARY at 80% through Onboarding::TEXT_PRIMARY_80, as AXIS_LABEL does.
    // FORM_PLACEHOLDER below equals it at present but is a literal.
    constexpr juce::uint32 LOCKED_TEXT = TemplateConstantsV2::Argb::Onboarding::TEXT_PRIMARY_80; // 0xccffffff
    constexpr juce::uint32 RESULT_HOVER_BG = TemplateConstantsV2::Argb::WhiteAlpha::A10; // 0x1affffff
    constexpr juce::uint32 TABLE_ROW_ALT_1 = TemplateConstantsV2::Argb::WhiteAlpha::A06; // 0x0fffffff
    constexpr juce::uint32 TABLE_ROW_ALT_2 = TemplateConstantsV2::Argb::WhiteAlpha::A02; // 0x05ffffff
    // 0x2e is 46 / 255, about 18%, well above the striped rows at about 6% and 2%, so a selected
    // row stands out on either stripe.
    constexpr juce::uint32 TABLE_ROW_SELECTED = 0x2effffffu;
    constexpr juce::uint32 ALPHABET_BAR_TEXT = TemplateConstantsV2::Argb::WhiteAlpha::A85; // 0xd9ffffff
    constexpr juce::uint32 ICON_CIRCLE_OUTLINE = TemplateConstantsV2::Argb::Onboarding::TEXT_PRIMARY_30; // 0x4cffffff
    constexpr juce::uint32 AXIS_LABEL = TemplateConstantsV2::Argb::Onboarding::TEXT_PRIMARY_80; // 0xccffffff
    // The base equals Text::SECONDARY but is written out, so this 80% light grey does not follow
    // that colour.
    constexpr juce::uint32 PLACEHOLDER_TEXT = withAlpha (0xffd3d3d3u /* lightgrey */, 0xcc); // 0xccd3d3d3
    constexpr juce::uint32 FORM_PLACEHOLDER = 0xccffffffu;
    constexpr juce::uint32 FORM_FIELD_BG = TemplateConstantsV2::Argb::Onboarding::WHITE_OVERLAY_12; // 0x20ffffff
    constexpr juce::uint32 CIRCLE_BG = TemplateConstantsV2::Argb::CorePalette::NEAR_BLACK; // 0xff060010
    constexpr juce::uint32 BUTTON_BG = TemplateConstantsV2::Argb::WhiteAlpha::A10; // 0x1affffff
    constexpr juce::uint32 TRACK_BG = TemplateConstantsV2::Argb::WhiteAlpha::A15; // 0x25ffffff
    constexpr juce::uint32 GRID_MARKER = TemplateConstantsV2::Argb::WhiteAlpha::A25; // 0x40ffffff
    constexpr juce::uint32 LEGEND_TEXT = TemplateConstantsV2::Argb::WhiteAlpha::A67; // 0xaaffffff
    constexpr juce::uint32 MARKER_WHITE = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x66); // 0x66ffffff
}

// Fixed colours taken from a shared colour's start-up value; they never follow the theme.
namespace RotaryKnob
{
    // Belongs in this late block because it reads CorePalette, which the first RotaryKnob block
    // precedes.
    constexpr juce::uint32 ARC_TRACK = withAlpha (TemplateConstantsV2::Argb::CorePalette::TRACK_GRAY, 0x4c); // 0x4c999999
}

namespace Button
{
    constexpr juce::uint32 HOVER_OVERLAY = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x1a); // 0x1affffff
    // 0xb2 is 178 / 255, about 70%. DARK_FILL_DIM uses the same dark colour at 80%, but is a theme
    // start-up value and not a fixed colour.
    constexpr juce::uint32 GLASS_OFF_FILL = withAlpha (TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK, 0xb2); // 0xb20c0213
}

namespace DialogOverlay
{
    constexpr juce::uint32 POPUP_SEPARATOR = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x33); // 0x33ffffff
    // On hover the stops run from pink to purple at 85%, while COMBO_BORDER_1 and COMBO_BORDER_2
    // below run from purple to pink and are opaque. Take care with the order when editing either
    // pair.
    constexpr juce::uint32 COMBO_HOVER_BORDER_1 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK, 0xd9); // 0xd9c315ff
    constexpr juce::uint32 COMBO_HOVER_BORDER_2 = withAlpha (TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE, 0xd9); // 0xd9511ce3
    constexpr juce::uint32 SEARCH_PLACEHOLDER = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x60); // 0x60ffffff
    constexpr juce::uint32 COMBO_ARROW = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    constexpr juce::uint32 COMBO_BORDER_1 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 COMBO_BORDER_2 = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
}

namespace Auth
{
    constexpr juce::uint32 DIVIDER = withAlpha (TemplateConstantsV2::Argb::Text::PRIMARY, 0x26); // 0x26ffffff
}

namespace Graph
{
    // The same number as Atmospheric::RADIAL_LARGE and BrowserOverlay::TABLE_PANEL_BORDER, but
    // only this one refers to GraphPalette.
    constexpr juce::uint32 WAVEFORM_OVERLAY_BORDER = TemplateConstantsV2::Argb::GraphPalette::DARK_MAGENTA; // 0xff650074
}

namespace Browser
{
    constexpr juce::uint32 POPUP_BG = TemplateConstantsV2::Argb::CorePalette::DARK_PURPLE_BLACK; // 0xff0c0213
    // Start and end match the stops of Button::BORDER_NORMAL, since both pairs read the same two
    // accents.
    constexpr juce::uint32 POPUP_BORDER_START = TemplateConstantsV2::Argb::CorePalette::ACCENT_PURPLE; // 0xff511ce3
    constexpr juce::uint32 POPUP_BORDER_END = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
    constexpr juce::uint32 POPUP_HIGHLIGHT = TemplateConstantsV2::Argb::CorePalette::ACCENT_PINK; // 0xffc315ff
}

namespace WindowContainer
{
    constexpr juce::uint32 CONTROL_LABEL = TemplateConstantsV2::Argb::Text::PRIMARY; // 0xffffffff
}

namespace FrostedGlass
{
    // Opaque, unlike the 40% black of TINT_DEFAULT, so nothing behind it shows through.
    constexpr juce::uint32 FALLBACK_BG = TemplateConstantsV2::Argb::CorePalette::DARK_BG; // 0xff0a0a0a
}
} // namespace TemplateConstantsV2::Argb
