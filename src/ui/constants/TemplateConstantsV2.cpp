/*
 * Defines the run-time juce::Colour objects that the interface shares, grouped by namespace,
 * together with one on/off switch and a converter from a colour to CSS text. Each colour starts
 * from the constant of the same name under Argb, and no definition reads another colour object, so
 * their order here carries no dependency. The objects are not const: they are shared state that
 * can be reassigned while the program runs, while the Argb constants keep the starting numbers.
 * toCssHex touches none of that state and formats only the colour it is given.
 */
#include "ui/constants/TemplateConstantsV2.h"

// All shared colours live in this one file, each initialised from its compile-time number.

namespace TemplateConstantsV2
{
namespace CorePalette
{
    // The Argb:: prefix is needed because a name is in scope as soon as it is declared: a bare
    // DARK_BG inside the braces would mean the very object being built. JUCE reads the number as
    // alpha, red, green, blue from the top byte down. For instance, 0xFF102030 would be opaque,
    // while 0x00102030 has the same red, green and blue but is fully transparent, so a number
    // written without its alpha byte draws nothing.
    juce::Colour DARK_BG { Argb::CorePalette::DARK_BG };
    juce::Colour DARK_BG_RAISED { Argb::CorePalette::DARK_BG_RAISED };
    juce::Colour DARK_PURPLE_BLACK { Argb::CorePalette::DARK_PURPLE_BLACK };
    juce::Colour DARK_NAVY { Argb::CorePalette::DARK_NAVY };
    // Reassigning a palette colour does not carry over to the groups below, even where two start
    // from the same number, because each object holds its own value. A run-time palette change has
    // to be written to every object that should follow it.
    juce::Colour ACCENT_PURPLE { Argb::CorePalette::ACCENT_PURPLE };
    juce::Colour ACCENT_PINK { Argb::CorePalette::ACCENT_PINK };
    juce::Colour ACCENT_PINK_LIGHT { Argb::CorePalette::ACCENT_PINK_LIGHT };
    juce::Colour PURPLE_MAGENTA { Argb::CorePalette::PURPLE_MAGENTA };
    juce::Colour PURPLE_MEDIUM { Argb::CorePalette::PURPLE_MEDIUM };
    juce::Colour PURPLE_VARIANT { Argb::CorePalette::PURPLE_VARIANT };
    juce::Colour ACCENT_PINK_WARM { Argb::CorePalette::ACCENT_PINK_WARM };
    // C++ sets no general order between the constructors of static objects in different source
    // files. A static object elsewhere that copies one of these colours could therefore run first
    // and copy an unset value; starting it from the Argb constant avoids the dependency.
    juce::Colour NEAR_BLACK { Argb::CorePalette::NEAR_BLACK };
    juce::Colour DARK_CONTROL { Argb::CorePalette::DARK_CONTROL };
    juce::Colour DARK_ELEMENT { Argb::CorePalette::DARK_ELEMENT };
    juce::Colour DARK_CONTROL_ACTIVE { Argb::CorePalette::DARK_CONTROL_ACTIVE };
    juce::Colour ACCENT_PINK_BRIGHT { Argb::CorePalette::ACCENT_PINK_BRIGHT };
    juce::Colour HOVER_PURPLE { Argb::CorePalette::HOVER_PURPLE };
    juce::Colour HOVER_PINK { Argb::CorePalette::HOVER_PINK };
    // Graph defines its own LEFT_CHANNEL and RIGHT_CHANNEL. The namespace in front decides which
    // object is read or changed, and neither pair follows the other.
    juce::Colour LEFT_CHANNEL { Argb::CorePalette::LEFT_CHANNEL };
    juce::Colour RIGHT_CHANNEL { Argb::CorePalette::RIGHT_CHANNEL };
    juce::Colour WAVEFORM_PURPLE { Argb::CorePalette::WAVEFORM_PURPLE };
    juce::Colour WAVEFORM_PINK { Argb::CorePalette::WAVEFORM_PINK };
    juce::Colour MATERIAL_GREEN { Argb::CorePalette::MATERIAL_GREEN };
    juce::Colour TRACK_GRAY { Argb::CorePalette::TRACK_GRAY };
    juce::Colour SUCCESS_GREEN { Argb::CorePalette::SUCCESS_GREEN };
    juce::Colour CLIPPING_RED { Argb::CorePalette::CLIPPING_RED };
    juce::Colour DARK_PURPLE_PILL { Argb::CorePalette::DARK_PURPLE_PILL };
    // juce::ColourGradient stores its colours by value, so a gradient built from this pair keeps
    // the old colours after a reassignment and has to be built again.
    juce::Colour GRADIENT_PINK_START { Argb::CorePalette::GRADIENT_PINK_START };
    juce::Colour GRADIENT_PINK_END { Argb::CorePalette::GRADIENT_PINK_END };
}

namespace MasterTint
{
    // The numbered names are separate variables, not an array, so code can't step from _1 to _2 by
    // index. Changing a pair takes two assignments, and both should be done before the next
    // repaint so that old and new colours don't mix.
    juce::Colour BACKGROUND_COLOR_1 { Argb::MasterTint::BACKGROUND_COLOR_1 };
    juce::Colour BACKGROUND_COLOR_2 { Argb::MasterTint::BACKGROUND_COLOR_2 };
    juce::Colour BORDER_ACCENT_1 { Argb::MasterTint::BORDER_ACCENT_1 };
    juce::Colour BORDER_ACCENT_2 { Argb::MasterTint::BORDER_ACCENT_2 };
}

namespace Text
{
    // A JUCE component or look-and-feel that was given one of these through setColour holds a
    // copy. Assigning a new value here reaches it only after setColour is called again, whereas
    // code that reads the object inside its paint routine picks up the change at the next repaint.
    juce::Colour PRIMARY { Argb::Text::PRIMARY };
    juce::Colour SECONDARY { Argb::Text::SECONDARY };
    juce::Colour HINT { Argb::Text::HINT };
    juce::Colour LABEL { Argb::Text::LABEL };
}

namespace Status
{
    // These have their own starting numbers and are not aliases of palette entries: assigning
    // CorePalette::SUCCESS_GREEN leaves SUCCESS as it was, and changing SUCCESS leaves AUTH_OK
    // alone.
    juce::Colour ACTIVE { Argb::Status::ACTIVE };
    juce::Colour INFO { Argb::Status::INFO };
    juce::Colour ATTENTION { Argb::Status::ATTENTION };
    juce::Colour WARNING { Argb::Status::WARNING };
    juce::Colour DANGER { Argb::Status::DANGER };
    juce::Colour SUCCESS { Argb::Status::SUCCESS };
    juce::Colour AUTH_OK { Argb::Status::AUTH_OK };
}

namespace RoundedPanel
{
    // The same namespace is opened again near the end of the file for MOBILE_BACKING_ENABLED. Both
    // blocks add to one scope, so a name used in either can't be defined again in the other.
    juce::Colour DEFAULT_BACKGROUND { Argb::RoundedPanel::DEFAULT_BACKGROUND };
    juce::Colour BG_GRADIENT_1 { Argb::RoundedPanel::BG_GRADIENT_1 };
    juce::Colour BG_GRADIENT_2 { Argb::RoundedPanel::BG_GRADIENT_2 };
    // Four border colours here, against three in DialogOverlay and two for each Button state. Code
    // that draws borders for several groups has to know how many colours the group supplies.
    juce::Colour BORDER_GRADIENT_1 { Argb::RoundedPanel::BORDER_GRADIENT_1 };
    juce::Colour BORDER_GRADIENT_2 { Argb::RoundedPanel::BORDER_GRADIENT_2 };
    juce::Colour BORDER_GRADIENT_3 { Argb::RoundedPanel::BORDER_GRADIENT_3 };
    juce::Colour BORDER_GRADIENT_4 { Argb::RoundedPanel::BORDER_GRADIENT_4 };
    juce::Colour BACK_PANEL { Argb::RoundedPanel::BACK_PANEL };
    juce::Colour BACK_PANEL_RADIAL_1 { Argb::RoundedPanel::BACK_PANEL_RADIAL_1 };
    juce::Colour BACK_PANEL_RADIAL_2 { Argb::RoundedPanel::BACK_PANEL_RADIAL_2 };
    juce::Colour FILL_1 { Argb::RoundedPanel::FILL_1 };
    juce::Colour FILL_2 { Argb::RoundedPanel::FILL_2 };
    juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 { Argb::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 };
    juce::Colour HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 { Argb::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 };
    juce::Colour NESTED_CARD_FILL_1 { Argb::RoundedPanel::NESTED_CARD_FILL_1 };
    juce::Colour NESTED_CARD_FILL_2 { Argb::RoundedPanel::NESTED_CARD_FILL_2 };
    juce::Colour INSET_SECTION_FILL_1 { Argb::RoundedPanel::INSET_SECTION_FILL_1 };
    juce::Colour INSET_SECTION_FILL_2 { Argb::RoundedPanel::INSET_SECTION_FILL_2 };
    // The MOBILE_BACKING colours are initialised whatever MOBILE_BACKING_ENABLED holds, so turning
    // that flag on later needs no extra colour set-up.
    juce::Colour MOBILE_BACKING_BASE_FILL_1 { Argb::RoundedPanel::MOBILE_BACKING_BASE_FILL_1 };
    juce::Colour MOBILE_BACKING_BASE_FILL_2 { Argb::RoundedPanel::MOBILE_BACKING_BASE_FILL_2 };
    juce::Colour MOBILE_BACKING_BASE_BORDER { Argb::RoundedPanel::MOBILE_BACKING_BASE_BORDER };
    juce::Colour MOBILE_BACKING_STACKED_FILL_1 { Argb::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1 };
    juce::Colour MOBILE_BACKING_STACKED_FILL_2 { Argb::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2 };
    juce::Colour MOBILE_BACKING_STACKED_BORDER { Argb::RoundedPanel::MOBILE_BACKING_STACKED_BORDER };
    // A colour of its own, not a blend of the BASE or STACKED pairs above; changing those pairs
    // leaves it untouched.
    juce::Colour MOBILE_BACKING_FILL { Argb::RoundedPanel::MOBILE_BACKING_FILL };
    juce::Colour MOBILE_BACKING_GLOW_1 { Argb::RoundedPanel::MOBILE_BACKING_GLOW_1 };
    juce::Colour MOBILE_BACKING_GLOW_2 { Argb::RoundedPanel::MOBILE_BACKING_GLOW_2 };
    juce::Colour MOBILE_BACKING_BORDER { Argb::RoundedPanel::MOBILE_BACKING_BORDER };
}

namespace RotaryKnob
{
    // The negative fill is not computed from ARC_FILL. Recolouring one leaves the other at its old
    // value, so a change meant for both has to be made twice.
    juce::Colour ARC_FILL { Argb::RotaryKnob::ARC_FILL };
    juce::Colour ARC_FILL_NEGATIVE { Argb::RotaryKnob::ARC_FILL_NEGATIVE };
    juce::Colour TICK_MARKER { Argb::RotaryKnob::TICK_MARKER };
    juce::Colour VALUE_TEXT { Argb::RotaryKnob::VALUE_TEXT };
    juce::Colour LABEL_TEXT { Argb::RotaryKnob::LABEL_TEXT };
}

namespace Button
{
    // Button is also the name of a JUCE class. Where both juce and TemplateConstantsV2 are opened
    // with using-directives, a plain Button is ambiguous and fails to compile, so spell out
    // TemplateConstantsV2::Button there. The same goes for the Slider group below.
    juce::Colour DARK_FILL { Argb::Button::DARK_FILL };
    juce::Colour PINK_GRADIENT_1 { Argb::Button::PINK_GRADIENT_1 };
    juce::Colour PINK_GRADIENT_2 { Argb::Button::PINK_GRADIENT_2 };
    juce::Colour HOVER_FILL_1 { Argb::Button::HOVER_FILL_1 };
    juce::Colour HOVER_FILL_2 { Argb::Button::HOVER_FILL_2 };
    juce::Colour NESTED_HOVER_FILL_1 { Argb::Button::NESTED_HOVER_FILL_1 };
    juce::Colour NESTED_HOVER_FILL_2 { Argb::Button::NESTED_HOVER_FILL_2 };
    // Nothing links the border, fill and text colours of one state. After changing one of them,
    // compare it with the others by eye, since no other value adjusts to keep the contrast.
    juce::Colour BORDER_NORMAL_1 { Argb::Button::BORDER_NORMAL_1 };
    juce::Colour BORDER_NORMAL_2 { Argb::Button::BORDER_NORMAL_2 };
    juce::Colour BORDER_ACTIVE_1 { Argb::Button::BORDER_ACTIVE_1 };
    juce::Colour BORDER_ACTIVE_2 { Argb::Button::BORDER_ACTIVE_2 };
    juce::Colour BORDER_HOVER_1 { Argb::Button::BORDER_HOVER_1 };
    juce::Colour BORDER_HOVER_2 { Argb::Button::BORDER_HOVER_2 };
    juce::Colour TEXT_NORMAL { Argb::Button::TEXT_NORMAL };
    juce::Colour TEXT_PINK { Argb::Button::TEXT_PINK };
    juce::Colour ICON_COLOR { Argb::Button::ICON_COLOR };
    juce::Colour CIRCULAR_ACTIVE_1 { Argb::Button::CIRCULAR_ACTIVE_1 };
    juce::Colour CIRCULAR_ACTIVE_2 { Argb::Button::CIRCULAR_ACTIVE_2 };
    juce::Colour CIRCULAR_HOVER_1 { Argb::Button::CIRCULAR_HOVER_1 };
    juce::Colour CIRCULAR_HOVER_2 { Argb::Button::CIRCULAR_HOVER_2 };
    // Has its own starting number and is not worked out from DARK_FILL at run time. Code that dims
    // a colour itself can call withAlpha, which returns a new colour and leaves the shared object
    // unchanged.
    juce::Colour DARK_FILL_DIM { Argb::Button::DARK_FILL_DIM };
    juce::Colour GLASS_OFF_TEXT { Argb::Button::GLASS_OFF_TEXT };
    juce::Colour GLASS_HOVER_TEXT { Argb::Button::GLASS_HOVER_TEXT };
    juce::Colour GLASS_ACTIVE_FILL_1 { Argb::Button::GLASS_ACTIVE_FILL_1 };
    juce::Colour GLASS_ACTIVE_FILL_2 { Argb::Button::GLASS_ACTIVE_FILL_2 };
    juce::Colour GLASS_ACTIVE_TEXT { Argb::Button::GLASS_ACTIVE_TEXT };
}

namespace Slider
{
    // The names VALUE_TEXT and LABEL_COLOR recur in other groups, VALUE_TEXT in RotaryKnob and
    // LABEL_COLOR in Dropdown. Opening two such groups with using-directives makes the bare name
    // ambiguous, so keep the group name in front.
    juce::Colour TRACK_BACKGROUND { Argb::Slider::TRACK_BACKGROUND };
    juce::Colour BIPOLAR_CENTER_LINE { Argb::Slider::BIPOLAR_CENTER_LINE };
    juce::Colour BIPOLAR_NEGATIVE_FILL_1 { Argb::Slider::BIPOLAR_NEGATIVE_FILL_1 };
    juce::Colour BIPOLAR_NEGATIVE_FILL_2 { Argb::Slider::BIPOLAR_NEGATIVE_FILL_2 };
    juce::Colour VALUE_TEXT { Argb::Slider::VALUE_TEXT };
    juce::Colour VALUE_BACKGROUND { Argb::Slider::VALUE_BACKGROUND };
    juce::Colour LABEL_COLOR { Argb::Slider::LABEL_COLOR };
    juce::Colour BACKGROUND_COLOR { Argb::Slider::BACKGROUND_COLOR };
    juce::Colour EDITOR_TEXT { Argb::Slider::EDITOR_TEXT };
    juce::Colour EDITOR_BACKGROUND { Argb::Slider::EDITOR_BACKGROUND };
    juce::Colour EDITOR_OUTLINE { Argb::Slider::EDITOR_OUTLINE };
    // The MINI colours don't fall back to the other slider colours: a new TRACK_BACKGROUND leaves
    // MINI_TRACK_BG as it is.
    juce::Colour MINI_TRACK_BG { Argb::Slider::MINI_TRACK_BG };
    juce::Colour MINI_FILL { Argb::Slider::MINI_FILL };
    juce::Colour MINI_THUMB_INNER { Argb::Slider::MINI_THUMB_INNER };
}

namespace Dropdown
{
    // DialogOverlay and MobileUI each have a POPUP_BG too, and this group also holds a separate
    // POPUP_MENU_BG. Check which of the four a piece of drawing code reads before changing one.
    juce::Colour POPUP_BG { Argb::Dropdown::POPUP_BG };
    juce::Colour ITEM_BG { Argb::Dropdown::ITEM_BG };
    juce::Colour ITEM_HIGHLIGHT { Argb::Dropdown::ITEM_HIGHLIGHT };
    juce::Colour SEPARATOR_DARK { Argb::Dropdown::SEPARATOR_DARK };
    juce::Colour SEPARATOR_LIGHT { Argb::Dropdown::SEPARATOR_LIGHT };
    juce::Colour TEXT { Argb::Dropdown::TEXT };
    // Despite its name this is a whole colour with red, green, blue and alpha, not a bare opacity.
    // Code that needs only the opacity has to ask for it with getAlpha or getFloatAlpha.
    juce::Colour TEXT_DISABLED_ALPHA { Argb::Dropdown::TEXT_DISABLED_ALPHA };
    juce::Colour ARROW { Argb::Dropdown::ARROW };
    juce::Colour COMBO_BG { Argb::Dropdown::COMBO_BG };
    juce::Colour COMBO_OUTLINE { Argb::Dropdown::COMBO_OUTLINE };
    juce::Colour COMBO_BUTTON { Argb::Dropdown::COMBO_BUTTON };
    juce::Colour POPUP_MENU_BG { Argb::Dropdown::POPUP_MENU_BG };
    // Only the value held makes a colour transparent; the name enforces nothing. Assigning an
    // opaque colour to this object or the next makes it opaque for every reader.
    juce::Colour TRANSPARENT_FILL { Argb::Dropdown::TRANSPARENT_FILL };
    juce::Colour TRANSPARENT_OUTLINE { Argb::Dropdown::TRANSPARENT_OUTLINE };
    juce::Colour LABEL_COLOR { Argb::Dropdown::LABEL_COLOR };
}

namespace Meter
{
    // Only the colours are kept here. Where each one sits along a gradient, from 0 to 1, is chosen
    // by the code that builds the gradient.
    juce::Colour GRADIENT_PURPLE { Argb::Meter::GRADIENT_PURPLE };
    juce::Colour GRADIENT_MID { Argb::Meter::GRADIENT_MID };
    juce::Colour GRADIENT_PINK { Argb::Meter::GRADIENT_PINK };
    juce::Colour TEXT_POSITIVE { Argb::Meter::TEXT_POSITIVE };
    juce::Colour TEXT_HIDDEN { Argb::Meter::TEXT_HIDDEN };
    juce::Colour SECTION_BG { Argb::Meter::SECTION_BG };
    juce::Colour WINDOW_OVERLAY { Argb::Meter::WINDOW_OVERLAY };
    juce::Colour SLIDER_THUMB { Argb::Meter::SLIDER_THUMB };
    juce::Colour SLIDER_TRACK { Argb::Meter::SLIDER_TRACK };
    juce::Colour LOUDNESS_LABEL { Argb::Meter::LOUDNESS_LABEL };
}

namespace DialogOverlay
{
    // Graphics::fillAll blends a translucent colour over what is already drawn and covers it
    // completely with an opaque one. The alpha byte of a colour used that way therefore matters as
    // much as its hue.
    juce::Colour BACKGROUND { Argb::DialogOverlay::BACKGROUND };
    juce::Colour BORDER_1 { Argb::DialogOverlay::BORDER_1 };
    juce::Colour BORDER_2 { Argb::DialogOverlay::BORDER_2 };
    juce::Colour BORDER_3 { Argb::DialogOverlay::BORDER_3 };
    juce::Colour RADIAL_CENTER { Argb::DialogOverlay::RADIAL_CENTER };
    juce::Colour RADIAL_EDGE { Argb::DialogOverlay::RADIAL_EDGE };
    juce::Colour PILL_FILL { Argb::DialogOverlay::PILL_FILL };
    juce::Colour PILL_BORDER_1 { Argb::DialogOverlay::PILL_BORDER_1 };
    juce::Colour PILL_BORDER_2 { Argb::DialogOverlay::PILL_BORDER_2 };
    // FIELD_BG and PILL_FIELD_BG are independent, so a new field background that should apply to
    // both has to be assigned to both.
    juce::Colour FIELD_BG { Argb::DialogOverlay::FIELD_BG };
    juce::Colour FIELD_OUTLINE { Argb::DialogOverlay::FIELD_OUTLINE };
    juce::Colour FIELD_FOCUSED { Argb::DialogOverlay::FIELD_FOCUSED };
    juce::Colour PILL_FIELD_BG { Argb::DialogOverlay::PILL_FIELD_BG };
    juce::Colour POPUP_BG { Argb::DialogOverlay::POPUP_BG };
    juce::Colour COMBO_FILL { Argb::DialogOverlay::COMBO_FILL };
}

namespace Auth
{
    // Status::AUTH_OK lives outside this group, so a change to this group's colours does not
    // include it.
    juce::Colour PILL_EDITOR_OUTLINE { Argb::Auth::PILL_EDITOR_OUTLINE };
}

namespace GraphPalette
{
    // The Graph group does not read these objects; its colours start from their own Argb entries.
    // Assigning HOT_PINK at run time therefore leaves every object in Graph unchanged.
    juce::Colour DEEP_PURPLE { Argb::GraphPalette::DEEP_PURPLE };
    juce::Colour DARK_ORCHID { Argb::GraphPalette::DARK_ORCHID };
    juce::Colour ORCHID { Argb::GraphPalette::ORCHID };
    juce::Colour HOT_PINK { Argb::GraphPalette::HOT_PINK };
    juce::Colour BRIGHT_PURPLE { Argb::GraphPalette::BRIGHT_PURPLE };
    juce::Colour MUTED_PURPLE { Argb::GraphPalette::MUTED_PURPLE };
    juce::Colour DARK_MAGENTA { Argb::GraphPalette::DARK_MAGENTA };
    juce::Colour ENDPOINT_BLUE { Argb::GraphPalette::ENDPOINT_BLUE };
    juce::Colour PLOT_DARK { Argb::GraphPalette::PLOT_DARK };
    juce::Colour BORDER_GRAY { Argb::GraphPalette::BORDER_GRAY };
}

namespace Graph
{
    // A plot that caches its background or grid in a juce::Image keeps the old pixels after these
    // change. Such an image has to be drawn again, as a repaint alone would only copy it.
    juce::Colour PLOT_BACKGROUND { Argb::Graph::PLOT_BACKGROUND };
    juce::Colour GRID_LINE { Argb::Graph::GRID_LINE };
    juce::Colour AXIS_LABEL { Argb::Graph::AXIS_LABEL };
    juce::Colour HOVER_HIGHLIGHT { Argb::Graph::HOVER_HIGHLIGHT };
    juce::Colour HOVER_BORDER { Argb::Graph::HOVER_BORDER };
    juce::Colour LEFT_CHANNEL { Argb::Graph::LEFT_CHANNEL };
    juce::Colour RIGHT_CHANNEL { Argb::Graph::RIGHT_CHANNEL };
    juce::Colour INPUT_WAVEFORM { Argb::Graph::INPUT_WAVEFORM };
    juce::Colour INPUT_WAVEFORM_GRADIENT { Argb::Graph::INPUT_WAVEFORM_GRADIENT };
    juce::Colour OUTPUT_WAVEFORM { Argb::Graph::OUTPUT_WAVEFORM };
    juce::Colour OUTPUT_WAVEFORM_LINE { Argb::Graph::OUTPUT_WAVEFORM_LINE };
    juce::Colour GR_COLOR { Argb::Graph::GR_COLOR };
    juce::Colour GR_LINE { Argb::Graph::GR_LINE };
    juce::Colour WAVEFORM_OVERLAY_BG { Argb::Graph::WAVEFORM_OVERLAY_BG };
    // Separate from Atmospheric::BASE, which has its own starting number; neither follows the
    // other.
    juce::Colour ATMOSPHERIC_BASE { Argb::Graph::ATMOSPHERIC_BASE };
    // Five independent colours with no shared base, so altering the stereo colour does not shift
    // the left, right, mid or sides colours.
    juce::Colour FFT_STEREO { Argb::Graph::FFT_STEREO };
    juce::Colour FFT_LEFT { Argb::Graph::FFT_LEFT };
    juce::Colour FFT_RIGHT { Argb::Graph::FFT_RIGHT };
    juce::Colour FFT_MID { Argb::Graph::FFT_MID };
    juce::Colour FFT_SIDES { Argb::Graph::FFT_SIDES };
    juce::Colour CURVE_COLOR { Argb::Graph::CURVE_COLOR };
    // Six separate objects numbered from 0, unlike the gradient colours, which count from 1. Code
    // that picks one by index needs its own mapping and has to keep the index within 0 to 5, since
    // there is no array here to supply a size.
    juce::Colour DRIVE_POINT_0 { Argb::Graph::DRIVE_POINT_0 };
    juce::Colour DRIVE_POINT_1 { Argb::Graph::DRIVE_POINT_1 };
    juce::Colour DRIVE_POINT_2 { Argb::Graph::DRIVE_POINT_2 };
    juce::Colour DRIVE_POINT_3 { Argb::Graph::DRIVE_POINT_3 };
    juce::Colour DRIVE_POINT_4 { Argb::Graph::DRIVE_POINT_4 };
    juce::Colour DRIVE_POINT_5 { Argb::Graph::DRIVE_POINT_5 };
    juce::Colour VECTORSCOPE_POINT { Argb::Graph::VECTORSCOPE_POINT };
    juce::Colour VECTORSCOPE_GRID { Argb::Graph::VECTORSCOPE_GRID };
    juce::Colour POLAR_ACCENT { Argb::Graph::POLAR_ACCENT };
    juce::Colour POLAR_OUT_OF_PHASE { Argb::Graph::POLAR_OUT_OF_PHASE };
    juce::Colour PILL_BUTTON_BORDER { Argb::Graph::PILL_BUTTON_BORDER };
    juce::Colour PILL_BUTTON_TEXT_ON { Argb::Graph::PILL_BUTTON_TEXT_ON };
    juce::Colour PILL_POPUP_BG { Argb::Graph::PILL_POPUP_BG };
    juce::Colour PILL_POPUP_HIGHLIGHT { Argb::Graph::PILL_POPUP_HIGHLIGHT };
}

namespace Browser
{
    // BrowserOverlay repeats six row names from this group: selected, even and odd, each with an
    // ALT form. They are different objects, so a row change meant for both places takes two
    // assignments per name.
    juce::Colour SEARCH_BG { Argb::Browser::SEARCH_BG };
    juce::Colour SEARCH_OUTLINE { Argb::Browser::SEARCH_OUTLINE };
    juce::Colour SEARCH_FOCUSED_OUTLINE { Argb::Browser::SEARCH_FOCUSED_OUTLINE };
    juce::Colour ROW_CATEGORY_BG { Argb::Browser::ROW_CATEGORY_BG };
    juce::Colour ROW_CATEGORY_BORDER { Argb::Browser::ROW_CATEGORY_BORDER };
    juce::Colour ROW_SELECTED { Argb::Browser::ROW_SELECTED };
    juce::Colour ROW_EVEN { Argb::Browser::ROW_EVEN };
    juce::Colour ROW_ODD { Argb::Browser::ROW_ODD };
    // The ALT colours form a complete second set of three. None is derived from its plain
    // counterpart, so updating only ROW_SELECTED leaves ROW_SELECTED_ALT at its old value.
    juce::Colour ROW_SELECTED_ALT { Argb::Browser::ROW_SELECTED_ALT };
    juce::Colour ROW_EVEN_ALT { Argb::Browser::ROW_EVEN_ALT };
    juce::Colour ROW_ODD_ALT { Argb::Browser::ROW_ODD_ALT };
    juce::Colour TEXT_PRODUCT { Argb::Browser::TEXT_PRODUCT };
    juce::Colour TEXT_CATEGORY { Argb::Browser::TEXT_CATEGORY };
    juce::Colour TEXT_PRESET { Argb::Browser::TEXT_PRESET };
    juce::Colour TEXT_SOURCE_FACTORY { Argb::Browser::TEXT_SOURCE_FACTORY };
    juce::Colour TEXT_SOURCE_USER { Argb::Browser::TEXT_SOURCE_USER };
}

namespace WindowMeter
{
    // The two halves are not symmetrical: there is a POLARITY_LABEL but no BALANCE_LABEL, so code
    // written by pattern from one half may name a colour that this group lacks.
    juce::Colour POLARITY_GRID { Argb::WindowMeter::POLARITY_GRID };
    juce::Colour POLARITY_LABEL { Argb::WindowMeter::POLARITY_LABEL };
    juce::Colour POLARITY_INDICATOR { Argb::WindowMeter::POLARITY_INDICATOR };
    juce::Colour BALANCE_GRID { Argb::WindowMeter::BALANCE_GRID };
    juce::Colour BALANCE_INDICATOR { Argb::WindowMeter::BALANCE_INDICATOR };
}

namespace Atmospheric
{
    // When fading a colour that is already translucent, withMultipliedAlpha scales the alpha it
    // has, while withAlpha replaces it. Starting from alpha 128, multiplying by 0.5 gives 64 of
    // 255, about a quarter opaque; setting 0.5 gives about half, which may not look faded at all.
    juce::Colour BASE { Argb::Atmospheric::BASE };
    juce::Colour RADIAL_LARGE { Argb::Atmospheric::RADIAL_LARGE };
    juce::Colour RADIAL_MEDIUM_1 { Argb::Atmospheric::RADIAL_MEDIUM_1 };
    juce::Colour RADIAL_MEDIUM_2 { Argb::Atmospheric::RADIAL_MEDIUM_2 };
    juce::Colour RADIAL_SMALL { Argb::Atmospheric::RADIAL_SMALL };
    juce::Colour RADIAL_ROAM { Argb::Atmospheric::RADIAL_ROAM };
    juce::Colour RADIAL_UPPER_1 { Argb::Atmospheric::RADIAL_UPPER_1 };
    juce::Colour RADIAL_UPPER_2 { Argb::Atmospheric::RADIAL_UPPER_2 };
    juce::Colour DODGE_PRIMARY { Argb::Atmospheric::DODGE_PRIMARY };
    juce::Colour DODGE_SECONDARY { Argb::Atmospheric::DODGE_SECONDARY };
    juce::Colour OVERLAY_GRAD_1 { Argb::Atmospheric::OVERLAY_GRAD_1 };
    juce::Colour OVERLAY_GRAD_2 { Argb::Atmospheric::OVERLAY_GRAD_2 };
    // This set counts from 0 while the RADIAL and OVERLAY_GRAD names above count from 1, so an
    // index can't be carried from one set to the other unchanged.
    juce::Colour WAVY_SET_0 { Argb::Atmospheric::WAVY_SET_0 };
    juce::Colour WAVY_SET_1 { Argb::Atmospheric::WAVY_SET_1 };
    juce::Colour WAVY_SET_2 { Argb::Atmospheric::WAVY_SET_2 };
}

namespace MacroVisualization
{
    // Separate from the MacroUI group further down, which has its own background and outline
    // colours; changing one group has no effect on the other.
    juce::Colour PANEL_BORDER { Argb::MacroVisualization::PANEL_BORDER };
    juce::Colour GLOW_PRIMARY { Argb::MacroVisualization::GLOW_PRIMARY };
    juce::Colour GLOW_SECONDARY { Argb::MacroVisualization::GLOW_SECONDARY };
}

namespace EssentialsNotice
{
    // If this is painted over other content, its alpha decides how much still shows through: 0
    // leaves the content as it was and 255 hides it.
    juce::Colour SCRIM { Argb::EssentialsNotice::SCRIM };
    juce::Colour ACCENT { Argb::EssentialsNotice::ACCENT };
}

namespace AudioPlayer
{
    // The primary and secondary text colours below do not follow Text::PRIMARY and
    // Text::SECONDARY. A run-time change to the general text colours has to be repeated here if
    // the player should match.
    juce::Colour FROSTED_TINT { Argb::AudioPlayer::FROSTED_TINT };
    juce::Colour NOW_PLAYING_TEXT_PRIMARY { Argb::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY };
    juce::Colour NOW_PLAYING_TEXT_SECONDARY { Argb::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY };
    juce::Colour NOW_PLAYING_THUMBNAIL_FILL { Argb::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL };
    juce::Colour NOW_PLAYING_THUMBNAIL_BORDER { Argb::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER };
    juce::Colour NOW_PLAYING_THUMBNAIL_ICON { Argb::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON };
    juce::Colour TRACK_PROGRESS_BACKGROUND { Argb::AudioPlayer::TRACK_PROGRESS_BACKGROUND };
    juce::Colour TRACK_PROGRESS_FILL_1 { Argb::AudioPlayer::TRACK_PROGRESS_FILL_1 };
    juce::Colour TRACK_PROGRESS_FILL_2 { Argb::AudioPlayer::TRACK_PROGRESS_FILL_2 };
}

namespace QuorvaleDataViz
{
    juce::Colour BUTTON_TEXT_ON { Argb::QuorvaleDataViz::BUTTON_TEXT_ON };
    // The group holds an end colour with no matching start, so code that builds a gradient from it
    // has to take the other colour from elsewhere.
    juce::Colour ICON_GRAD_END { Argb::QuorvaleDataViz::ICON_GRAD_END };
    juce::Colour TABLE_BG { Argb::QuorvaleDataViz::TABLE_BG };
    juce::Colour TABLE_SEPARATOR { Argb::QuorvaleDataViz::TABLE_SEPARATOR };
}

namespace AdaptTimeline
{
    // Each trace has a colour of its own, and nothing checks that two of them differ. When one is
    // changed, compare it with the others that may share the plot, because equal values would make
    // the lines impossible to tell apart.
    juce::Colour TRACE_DRIVE { Argb::AdaptTimeline::TRACE_DRIVE };
    juce::Colour TRACE_VELOCITY { Argb::AdaptTimeline::TRACE_VELOCITY };
    juce::Colour TRACE_GR { Argb::AdaptTimeline::TRACE_GR };
    juce::Colour TRACE_CREST { Argb::AdaptTimeline::TRACE_CREST };
    juce::Colour TRACE_LUFS { Argb::AdaptTimeline::TRACE_LUFS };
    juce::Colour TRACE_CONTENT { Argb::AdaptTimeline::TRACE_CONTENT };
    juce::Colour TRACE_ALERT { Argb::AdaptTimeline::TRACE_ALERT };
    juce::Colour TRACE_SHADOW { Argb::AdaptTimeline::TRACE_SHADOW };
    juce::Colour TRACE_INPUT_LUFS { Argb::AdaptTimeline::TRACE_INPUT_LUFS };
    juce::Colour TRACE_OUTPUT_LUFS { Argb::AdaptTimeline::TRACE_OUTPUT_LUFS };
    // Lanes A, B and C each have an RMS and a MOM colour, six objects in all. A further lane would
    // need two more Argb numbers and two more definitions.
    juce::Colour TRACE_LANE_A_RMS { Argb::AdaptTimeline::TRACE_LANE_A_RMS };
    juce::Colour TRACE_LANE_A_MOM { Argb::AdaptTimeline::TRACE_LANE_A_MOM };
    juce::Colour TRACE_LANE_B_RMS { Argb::AdaptTimeline::TRACE_LANE_B_RMS };
    juce::Colour TRACE_LANE_B_MOM { Argb::AdaptTimeline::TRACE_LANE_B_MOM };
    juce::Colour TRACE_LANE_C_RMS { Argb::AdaptTimeline::TRACE_LANE_C_RMS };
    juce::Colour TRACE_LANE_C_MOM { Argb::AdaptTimeline::TRACE_LANE_C_MOM };
    juce::Colour TRACE_ACCEL_POSITIVE { Argb::AdaptTimeline::TRACE_ACCEL_POSITIVE };
    juce::Colour TRACE_ACCEL_NEGATIVE { Argb::AdaptTimeline::TRACE_ACCEL_NEGATIVE };
    // Independent of EVENT_PHASE below: recolouring a phase background does not recolour the phase
    // event.
    juce::Colour PHASE_RAMP_BG { Argb::AdaptTimeline::PHASE_RAMP_BG };
    juce::Colour PHASE_HOLD_BG { Argb::AdaptTimeline::PHASE_HOLD_BG };
    juce::Colour PHASE_MONITOR_BG { Argb::AdaptTimeline::PHASE_MONITOR_BG };
    juce::Colour PHASE_BASELINE_BG { Argb::AdaptTimeline::PHASE_BASELINE_BG };
    juce::Colour EVENT_PHASE { Argb::AdaptTimeline::EVENT_PHASE };
    juce::Colour EVENT_SILENCE { Argb::AdaptTimeline::EVENT_SILENCE };
    juce::Colour EVENT_GAP { Argb::AdaptTimeline::EVENT_GAP };
    juce::Colour EVENT_NEW_CONTENT { Argb::AdaptTimeline::EVENT_NEW_CONTENT };
    juce::Colour EVENT_LABEL_BG { Argb::AdaptTimeline::EVENT_LABEL_BG };
    juce::Colour EVENT_LABEL_TEXT { Argb::AdaptTimeline::EVENT_LABEL_TEXT };
    juce::Colour CEILING_LINE { Argb::AdaptTimeline::CEILING_LINE };
    juce::Colour PILL_TAB_BORDER { Argb::AdaptTimeline::PILL_TAB_BORDER };
    juce::Colour PAUSED_TEXT { Argb::AdaptTimeline::PAUSED_TEXT };
    juce::Colour TRACK_FILL { Argb::AdaptTimeline::TRACK_FILL };
    juce::Colour DIAG_TEXT { Argb::AdaptTimeline::DIAG_TEXT };
    juce::Colour TRACK_LINE { Argb::AdaptTimeline::TRACK_LINE };
    juce::Colour TRACK_LINE_SUBTLE { Argb::AdaptTimeline::TRACK_LINE_SUBTLE };
    juce::Colour TRACK_FRAME { Argb::AdaptTimeline::TRACK_FRAME };
    // These repeat several roles of the Slider group with their own values, so a change to
    // Slider::TRACK_BACKGROUND does not reach CONTROL_SLIDER_TRACK.
    juce::Colour CONTROL_SLIDER_TRACK { Argb::AdaptTimeline::CONTROL_SLIDER_TRACK };
    juce::Colour CONTROL_SLIDER_FILL { Argb::AdaptTimeline::CONTROL_SLIDER_FILL };
    juce::Colour CONTROL_SLIDER_NEGATIVE { Argb::AdaptTimeline::CONTROL_SLIDER_NEGATIVE };
    juce::Colour CONTROL_SLIDER_CENTER_LINE { Argb::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE };
    juce::Colour CONTROL_SLIDER_THUMB_OUTER { Argb::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER };
    juce::Colour CONTROL_SLIDER_THUMB_INNER { Argb::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER };
    juce::Colour CONTROL_EDITOR_BG { Argb::AdaptTimeline::CONTROL_EDITOR_BG };
    juce::Colour CONTROL_EDITOR_TEXT { Argb::AdaptTimeline::CONTROL_EDITOR_TEXT };
    juce::Colour CONTROL_EDITOR_OUTLINE { Argb::AdaptTimeline::CONTROL_EDITOR_OUTLINE };
    // These names state a hue, but the objects accept any colour. Assigning another hue compiles
    // without complaint and leaves the name misleading, so prefer keeping the value in line with
    // it.
    juce::Colour CONTENT_POS_BLUE { Argb::AdaptTimeline::CONTENT_POS_BLUE };
    juce::Colour CONTENT_POS_GREEN { Argb::AdaptTimeline::CONTENT_POS_GREEN };
    juce::Colour CONTENT_POS_GRAY { Argb::AdaptTimeline::CONTENT_POS_GRAY };
    juce::Colour CONTENT_POS_PURPLE { Argb::AdaptTimeline::CONTENT_POS_PURPLE };
    juce::Colour CONTENT_POS_RED { Argb::AdaptTimeline::CONTENT_POS_RED };
    juce::Colour CONTENT_POS_ORANGE { Argb::AdaptTimeline::CONTENT_POS_ORANGE };
}

namespace SyncUI
{
    // Onboarding::QuorvaleFlow has a PANEL_BG as well; the two are set separately.
    juce::Colour PANEL_BG { Argb::SyncUI::PANEL_BG };
    juce::Colour DARK_PURPLE { Argb::SyncUI::DARK_PURPLE };
    juce::Colour PROGRESS_FILL { Argb::SyncUI::PROGRESS_FILL };
    // There is a colour for odd rows but none for even ones, so even rows have to get their look
    // from outside this group.
    juce::Colour ROW_ODD { Argb::SyncUI::ROW_ODD };
    juce::Colour ROW_CATEGORY_HEADER { Argb::SyncUI::ROW_CATEGORY_HEADER };
    juce::Colour SERVER_ACCENT { Argb::SyncUI::SERVER_ACCENT };
    juce::Colour PRODUCT_HEADER_TEXT { Argb::SyncUI::PRODUCT_HEADER_TEXT };
}

namespace MacroUI
{
    // COMBO_BG and COMBO_OUTLINE also exist in Dropdown. Changing the pair there leaves this pair
    // alone, so combo boxes coloured from the two groups can drift apart.
    juce::Colour MENU_BG { Argb::MacroUI::MENU_BG };
    juce::Colour MENU_BG_ALT { Argb::MacroUI::MENU_BG_ALT };
    juce::Colour TITLE_EDITOR_BG { Argb::MacroUI::TITLE_EDITOR_BG };
    juce::Colour TITLE_EDITOR_OUTLINE { Argb::MacroUI::TITLE_EDITOR_OUTLINE };
    juce::Colour COMBO_BG { Argb::MacroUI::COMBO_BG };
    juce::Colour COMBO_OUTLINE { Argb::MacroUI::COMBO_OUTLINE };
}

namespace BrowserOverlay
{
    juce::Colour OVERLAY_BACKGROUND { Argb::BrowserOverlay::OVERLAY_BACKGROUND };
    juce::Colour PANEL_FILL { Argb::BrowserOverlay::PANEL_FILL };
    juce::Colour TABLE_PANEL_BACKGROUND { Argb::BrowserOverlay::TABLE_PANEL_BACKGROUND };
    juce::Colour TABLE_PANEL_BORDER { Argb::BrowserOverlay::TABLE_PANEL_BORDER };
    // Same six row names as in Browser but separate objects, so the two sets may be given
    // different values on purpose or by a partial change.
    juce::Colour ROW_SELECTED { Argb::BrowserOverlay::ROW_SELECTED };
    juce::Colour ROW_EVEN { Argb::BrowserOverlay::ROW_EVEN };
    juce::Colour ROW_ODD { Argb::BrowserOverlay::ROW_ODD };
    juce::Colour ROW_SELECTED_ALT { Argb::BrowserOverlay::ROW_SELECTED_ALT };
    juce::Colour ROW_EVEN_ALT { Argb::BrowserOverlay::ROW_EVEN_ALT };
    juce::Colour ROW_ODD_ALT { Argb::BrowserOverlay::ROW_ODD_ALT };
}

namespace StylizedTable
{
    // SCROLLBAR_THUMB is also defined in ColorPanel and Onboarding. There is no common scrollbar
    // colour to change; each of the three has to be assigned.
    juce::Colour DEFAULT_BG { Argb::StylizedTable::DEFAULT_BG };
    juce::Colour LIGHT_ACCENT { Argb::StylizedTable::LIGHT_ACCENT };
    juce::Colour DARK_ACCENT { Argb::StylizedTable::DARK_ACCENT };
    juce::Colour BORDER_START { Argb::StylizedTable::BORDER_START };
    juce::Colour BORDER_END { Argb::StylizedTable::BORDER_END };
    juce::Colour TEXT { Argb::StylizedTable::TEXT };
    juce::Colour SCROLLBAR_THUMB { Argb::StylizedTable::SCROLLBAR_THUMB };
}

namespace ColorPanel
{
    // An alpha below 255 in the thumb or track lets whatever was painted underneath show through,
    // so the order of painting affects the result.
    juce::Colour SCROLLBAR_THUMB { Argb::ColorPanel::SCROLLBAR_THUMB };
    juce::Colour SCROLLBAR_TRACK { Argb::ColorPanel::SCROLLBAR_TRACK };
    juce::Colour SCROLLBAR_BG { Argb::ColorPanel::SCROLLBAR_BG };
}

namespace MobileUI
{
    // POPUP_BG_SOLID is not POPUP_BG with its alpha raised at run time but a second object. After
    // a change to one, update the other too if they should share a hue.
    juce::Colour POPUP_BG { Argb::MobileUI::POPUP_BG };
    juce::Colour POPUP_BG_SOLID { Argb::MobileUI::POPUP_BG_SOLID };
    juce::Colour POPUP_ITEM_BG { Argb::MobileUI::POPUP_ITEM_BG };
    juce::Colour POPUP_ITEM_BG_95 { Argb::MobileUI::POPUP_ITEM_BG_95 };
    juce::Colour OVERLAY_DIM { Argb::MobileUI::OVERLAY_DIM };
    juce::Colour OVERLAY_BACKDROP { Argb::MobileUI::OVERLAY_BACKDROP };
    juce::Colour TEXT_LIGHT_GRAY { Argb::MobileUI::TEXT_LIGHT_GRAY };
    // The number in a name is not checked against the alpha in the Argb entry. To work out an
    // alpha byte, scale by 255: 40 percent is 102, or 0x66, and 60 percent is 153, or 0x99.
    // Changing the value without the name leaves the name out of step.
    juce::Colour TEXT_WHITE_70 { Argb::MobileUI::TEXT_WHITE_70 };
    juce::Colour TEXT_WHITE_60 { Argb::MobileUI::TEXT_WHITE_60 };
    juce::Colour TEXT_WHITE_50 { Argb::MobileUI::TEXT_WHITE_50 };
    juce::Colour TEXT_WHITE_45 { Argb::MobileUI::TEXT_WHITE_45 };
    juce::Colour TEXT_WHITE_40 { Argb::MobileUI::TEXT_WHITE_40 };
    juce::Colour TEXT_WHITE_30 { Argb::MobileUI::TEXT_WHITE_30 };
    juce::Colour TEXT_WHITE_15 { Argb::MobileUI::TEXT_WHITE_15 };
    juce::Colour TEXT_WHITE_10 { Argb::MobileUI::TEXT_WHITE_10 };
    juce::Colour TEXT_WHITE_08 { Argb::MobileUI::TEXT_WHITE_08 };
    juce::Colour SUBTLE_OVERLAY { Argb::MobileUI::SUBTLE_OVERLAY };
    juce::Colour SUB_CARD_FILL { Argb::MobileUI::SUB_CARD_FILL };
    juce::Colour SUB_CARD_BORDER { Argb::MobileUI::SUB_CARD_BORDER };
    juce::Colour MATRIX_PANEL_BG { Argb::MobileUI::MATRIX_PANEL_BG };
    juce::Colour STEPPER_BUTTON_PRESS_FILL { Argb::MobileUI::STEPPER_BUTTON_PRESS_FILL };
    juce::Colour STEPPER_BUTTON_HOVER_FILL { Argb::MobileUI::STEPPER_BUTTON_HOVER_FILL };
    // The border colours come in plain and SUNLIGHT versions, each with an ACTIVE form. They are
    // four separate objects, and nothing here chooses between them; that is left to the drawing
    // code.
    juce::Colour STEPPER_BUTTON_BORDER { Argb::MobileUI::STEPPER_BUTTON_BORDER };
    juce::Colour STEPPER_BUTTON_BORDER_ACTIVE { Argb::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE };
    juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER { Argb::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER };
    juce::Colour STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE { Argb::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE };
    juce::Colour DEVICE_CARD_SURFACE_WASH { Argb::MobileUI::DEVICE_CARD_SURFACE_WASH };
    juce::Colour DEVICE_CARD_OVERLAY { Argb::MobileUI::DEVICE_CARD_OVERLAY };
    juce::Colour DEVICE_ACCENT_PINK_FAINT { Argb::MobileUI::DEVICE_ACCENT_PINK_FAINT };
    juce::Colour PINK_GRAD_1 { Argb::MobileUI::PINK_GRAD_1 };
    juce::Colour PINK_GRAD_2 { Argb::MobileUI::PINK_GRAD_2 };
    juce::Colour GLOW_PURPLE_MAGENTA { Argb::MobileUI::GLOW_PURPLE_MAGENTA };
    juce::Colour GLOW_LEFT_CHANNEL { Argb::MobileUI::GLOW_LEFT_CHANNEL };
}

namespace Mobile
{
    // A different namespace from MobileUI above, despite the similar name. A colour looked up in
    // the wrong one simply fails to compile, unless both happen to define it.
    juce::Colour TRANSPORT_ICON { Argb::Mobile::TRANSPORT_ICON };
    juce::Colour TRANSPORT_ICON_DIM { Argb::Mobile::TRANSPORT_ICON_DIM };
    juce::Colour TRANSPORT_BG_CIRCLE { Argb::Mobile::TRANSPORT_BG_CIRCLE };
    juce::Colour TRANSPORT_BG_LIGHT { Argb::Mobile::TRANSPORT_BG_LIGHT };
    juce::Colour TRANSPORT_BG_FAINT { Argb::Mobile::TRANSPORT_BG_FAINT };
    juce::Colour REPEAT_ACTIVE_BG { Argb::Mobile::REPEAT_ACTIVE_BG };
    juce::Colour REPEAT_ACTIVE_FILL { Argb::Mobile::REPEAT_ACTIVE_FILL };
    juce::Colour REPEAT_ACTIVE_FILL_BRIGHT { Argb::Mobile::REPEAT_ACTIVE_FILL_BRIGHT };
}

namespace Onboarding
{
    // The numbered variants are not recomputed from TEXT_PRIMARY. Giving TEXT_PRIMARY a new hue at
    // run time leaves the variants below with the old one until each is assigned as well.
    juce::Colour TEXT_PRIMARY { Argb::Onboarding::TEXT_PRIMARY };
    juce::Colour TEXT_PRIMARY_90 { Argb::Onboarding::TEXT_PRIMARY_90 };
    juce::Colour TEXT_PRIMARY_85 { Argb::Onboarding::TEXT_PRIMARY_85 };
    juce::Colour TEXT_PRIMARY_80 { Argb::Onboarding::TEXT_PRIMARY_80 };
    juce::Colour TEXT_PRIMARY_70 { Argb::Onboarding::TEXT_PRIMARY_70 };
    juce::Colour TEXT_PRIMARY_60 { Argb::Onboarding::TEXT_PRIMARY_60 };
    juce::Colour TEXT_PRIMARY_50 { Argb::Onboarding::TEXT_PRIMARY_50 };
    juce::Colour TEXT_PRIMARY_30 { Argb::Onboarding::TEXT_PRIMARY_30 };
    juce::Colour ACCENT_1 { Argb::Onboarding::ACCENT_1 };
    juce::Colour ACCENT_2 { Argb::Onboarding::ACCENT_2 };
    juce::Colour WHITE_OVERLAY_05 { Argb::Onboarding::WHITE_OVERLAY_05 };
    juce::Colour WHITE_OVERLAY_08 { Argb::Onboarding::WHITE_OVERLAY_08 };
    juce::Colour WHITE_OVERLAY_12 { Argb::Onboarding::WHITE_OVERLAY_12 };
    juce::Colour WHITE_OVERLAY_15 { Argb::Onboarding::WHITE_OVERLAY_15 };
    juce::Colour WHITE_OVERLAY_19 { Argb::Onboarding::WHITE_OVERLAY_19 };
    juce::Colour WHITE_OVERLAY_25 { Argb::Onboarding::WHITE_OVERLAY_25 };
    juce::Colour WHITE_OVERLAY_37 { Argb::Onboarding::WHITE_OVERLAY_37 };
    juce::Colour WHITE_OVERLAY_50 { Argb::Onboarding::WHITE_OVERLAY_50 };
    juce::Colour SCROLLBAR_THUMB { Argb::Onboarding::SCROLLBAR_THUMB };
    juce::Colour CLOSE_X_COLOR { Argb::Onboarding::CLOSE_X_COLOR };
}

namespace Onboarding::QuorvaleFlow
{
    // This namespace is nested in Onboarding, and the Argb path has the same nesting. Code inside
    // it can use Onboarding names such as ACCENT_1 without a prefix, but defining an ACCENT_1 here
    // would hide the outer one.
    juce::Colour PANEL_BG { Argb::Onboarding::QuorvaleFlow::PANEL_BG };
    juce::Colour BORDER_GRAD_1 { Argb::Onboarding::QuorvaleFlow::BORDER_GRAD_1 };
    juce::Colour BORDER_GRAD_2 { Argb::Onboarding::QuorvaleFlow::BORDER_GRAD_2 };
    juce::Colour BORDER_GRAD_3 { Argb::Onboarding::QuorvaleFlow::BORDER_GRAD_3 };
    juce::Colour DISMISS_OUTLINE_HOVER { Argb::Onboarding::QuorvaleFlow::DISMISS_OUTLINE_HOVER };
    juce::Colour DISMISS_OUTLINE_NORMAL { Argb::Onboarding::QuorvaleFlow::DISMISS_OUTLINE_NORMAL };
    juce::Colour INPUT_BG { Argb::Onboarding::QuorvaleFlow::INPUT_BG };
    juce::Colour INPUT_TEXT { Argb::Onboarding::QuorvaleFlow::INPUT_TEXT };
    juce::Colour INPUT_OUTLINE { Argb::Onboarding::QuorvaleFlow::INPUT_OUTLINE };
    juce::Colour INPUT_OUTLINE_FOCUSED { Argb::Onboarding::QuorvaleFlow::INPUT_OUTLINE_FOCUSED };
    juce::Colour LOCKED_TEXT { Argb::Onboarding::QuorvaleFlow::LOCKED_TEXT };
    juce::Colour RESULT_HOVER_BG { Argb::Onboarding::QuorvaleFlow::RESULT_HOVER_BG };
    // Two alternating row colours counted from 1, where Browser speaks of even and odd. With rows
    // counted from 0, row % 2 gives 0 or 1, so one has to be added to reach the number in the
    // name.
    juce::Colour TABLE_ROW_ALT_1 { Argb::Onboarding::QuorvaleFlow::TABLE_ROW_ALT_1 };
    juce::Colour TABLE_ROW_ALT_2 { Argb::Onboarding::QuorvaleFlow::TABLE_ROW_ALT_2 };
    juce::Colour TABLE_ROW_SELECTED { Argb::Onboarding::QuorvaleFlow::TABLE_ROW_SELECTED };
    juce::Colour ALPHABET_BAR_TEXT { Argb::Onboarding::QuorvaleFlow::ALPHABET_BAR_TEXT };
    juce::Colour ICON_CIRCLE_OUTLINE { Argb::Onboarding::QuorvaleFlow::ICON_CIRCLE_OUTLINE };
    juce::Colour AXIS_LABEL { Argb::Onboarding::QuorvaleFlow::AXIS_LABEL };
    juce::Colour PLACEHOLDER_TEXT { Argb::Onboarding::QuorvaleFlow::PLACEHOLDER_TEXT };
    juce::Colour FORM_PLACEHOLDER { Argb::Onboarding::QuorvaleFlow::FORM_PLACEHOLDER };
    juce::Colour FORM_FIELD_BG { Argb::Onboarding::QuorvaleFlow::FORM_FIELD_BG };
    juce::Colour CIRCLE_BG { Argb::Onboarding::QuorvaleFlow::CIRCLE_BG };
    juce::Colour BUTTON_BG { Argb::Onboarding::QuorvaleFlow::BUTTON_BG };
    juce::Colour TRACK_BG { Argb::Onboarding::QuorvaleFlow::TRACK_BG };
    juce::Colour GRID_MARKER { Argb::Onboarding::QuorvaleFlow::GRID_MARKER };
    juce::Colour LEGEND_TEXT { Argb::Onboarding::QuorvaleFlow::LEGEND_TEXT };
    juce::Colour MARKER_WHITE { Argb::Onboarding::QuorvaleFlow::MARKER_WHITE };
}

namespace RoundedPanel
{
    // Starts off and has no Argb counterpart. It is a plain bool, not an atomic, so writing it on
    // one thread while another reads it is a data race; the same holds for the colour objects.
    // Changing it repaints nothing by itself.
    bool MOBILE_BACKING_ENABLED = false;
}

// CSS wants red, green, blue and then alpha, whereas JUCE numbers put alpha first, so the text is
// built component by component and not by printing the number. The two-digit, zero-padded format
// matters: red 0x0A has to become "0A", as a single "A" would shift the digits after it.
juce::String toCssHex (juce::Colour colour)
{
    // An opaque colour takes the short six-digit form, which CSS treats as fully opaque:
    // 0xFF0A2030 gives "#0A2030".
    if (colour.getAlpha() == 0xff)
        return juce::String::formatted ("#%02X%02X%02X", colour.getRed(), colour.getGreen(), colour.getBlue());

    // Any other alpha, including 0, is written as the last two digits: 0x80FF0000 gives
    // "#FF000080" and 0x00FFFFFF gives "#FFFFFF00". The red, green and blue are not scaled by the
    // alpha, which suits CSS, where they are expected unscaled.
    return juce::String::formatted ("#%02X%02X%02X%02X", colour.getRed(), colour.getGreen(), colour.getBlue(), colour.getAlpha());
}
} // namespace TemplateConstantsV2
