/*
 * Turns packed ARGB numbers into named juce::Colour constants, in nested groups that repeat the
 * group and member names of Argb. There are no functions and no state that changes: a reader names
 * a group and a member and gets a const object. Because the objects are static, every source file
 * that includes the header builds its own set, in declaration order. A static object defined below
 * the include can therefore start from one of them, and two files comparing colours must compare
 * values, not addresses.
 */
#pragma once

#include "ui/constants/PaletteArgb.h"

#include <juce_graphics/juce_graphics.h>

/*  The fixed reference palette as colour objects: the default theme seeds, the templates from
    which the theme engine derives the palette for any seeds, colours it copies unchanged, and
    the light/dark dialog text pair. Nothing writes these; they are the same under every theme.
    Their numbers are TemplateConstantsV2Default::Argb in PaletteArgb.h. */

namespace TemplateConstantsV2Default
{
namespace CorePalette
{
    // The Argb:: qualifier on the right is needed. A variable is in scope as soon as its name has
    // been declared, so DARK_BG { DARK_BG } would start the colour from itself instead of from the
    // number. With the qualifier, lookup goes to the Argb group of the same name. A new entry
    // needs its number there first, or this header does not compile.
    static const juce::Colour DARK_BG { Argb::CorePalette::DARK_BG };
    static const juce::Colour DARK_BG_RAISED { Argb::CorePalette::DARK_BG_RAISED };
    static const juce::Colour DARK_PURPLE_BLACK { Argb::CorePalette::DARK_PURPLE_BLACK };
    static const juce::Colour DARK_NAVY { Argb::CorePalette::DARK_NAVY };
    static const juce::Colour ACCENT_PURPLE { Argb::CorePalette::ACCENT_PURPLE };
    static const juce::Colour ACCENT_PINK { Argb::CorePalette::ACCENT_PINK };
    static const juce::Colour ACCENT_PINK_LIGHT { Argb::CorePalette::ACCENT_PINK_LIGHT };
    static const juce::Colour PURPLE_MAGENTA { Argb::CorePalette::PURPLE_MAGENTA };
    static const juce::Colour PURPLE_MEDIUM { Argb::CorePalette::PURPLE_MEDIUM };
    static const juce::Colour PURPLE_VARIANT { Argb::CorePalette::PURPLE_VARIANT };
    static const juce::Colour ACCENT_PINK_WARM { Argb::CorePalette::ACCENT_PINK_WARM };
    static const juce::Colour ACCENT_PINK_BRIGHT { Argb::CorePalette::ACCENT_PINK_BRIGHT };
    static const juce::Colour HOVER_PURPLE { Argb::CorePalette::HOVER_PURPLE };
    static const juce::Colour HOVER_PINK { Argb::CorePalette::HOVER_PINK };
    static const juce::Colour LEFT_CHANNEL { Argb::CorePalette::LEFT_CHANNEL };
    static const juce::Colour RIGHT_CHANNEL { Argb::CorePalette::RIGHT_CHANNEL };
    static const juce::Colour WAVEFORM_PURPLE { Argb::CorePalette::WAVEFORM_PURPLE };
    static const juce::Colour WAVEFORM_PINK { Argb::CorePalette::WAVEFORM_PINK };
    static const juce::Colour NEAR_BLACK { Argb::CorePalette::NEAR_BLACK };
    static const juce::Colour DARK_CONTROL { Argb::CorePalette::DARK_CONTROL };
    static const juce::Colour DARK_ELEMENT { Argb::CorePalette::DARK_ELEMENT };
    static const juce::Colour DARK_CONTROL_ACTIVE { Argb::CorePalette::DARK_CONTROL_ACTIVE };
    static const juce::Colour MATERIAL_GREEN { Argb::CorePalette::MATERIAL_GREEN };
    static const juce::Colour TRACK_GRAY { Argb::CorePalette::TRACK_GRAY };
    static const juce::Colour ACTIVE_ORANGE { Argb::CorePalette::ACTIVE_ORANGE };
    static const juce::Colour WARNING_RED { Argb::CorePalette::WARNING_RED };
    static const juce::Colour SUCCESS_GREEN { Argb::CorePalette::SUCCESS_GREEN };
    static const juce::Colour CLIPPING_RED { Argb::CorePalette::CLIPPING_RED };
    static const juce::Colour DARK_PURPLE_PILL { Argb::CorePalette::DARK_PURPLE_PILL };
}

namespace MasterTint
{
    // TemplateConstantsV2 has a MasterTint group too, with different members such as
    // BORDER_NEUTRAL_1, and the same holds for Text and Status. A scope with using directives for
    // both outer namespaces would find two groups called MasterTint and fail to compile, so spell
    // out the outer namespace there.
    static const juce::Colour BACKGROUND_COLOR_1 { Argb::MasterTint::BACKGROUND_COLOR_1 };
    static const juce::Colour BACKGROUND_COLOR_2 { Argb::MasterTint::BACKGROUND_COLOR_2 };
    static const juce::Colour BORDER_ACCENT_1 { Argb::MasterTint::BORDER_ACCENT_1 };
    static const juce::Colour BORDER_ACCENT_2 { Argb::MasterTint::BORDER_ACCENT_2 };
}

namespace Text
{
    // juce::Colour reads its number as 0xAARRGGBB, alpha in the top byte. A number written with
    // six digits has alpha zero: 0x00ff0000 draws nothing, while 0xffff0000 is solid red.
    static const juce::Colour PRIMARY { Argb::Text::PRIMARY };
    static const juce::Colour SECONDARY { Argb::Text::SECONDARY };
    static const juce::Colour HINT { Argb::Text::HINT };
    static const juce::Colour LABEL { Argb::Text::LABEL };
}

namespace Status
{
    // WARNING, WARNING_ORANGE and CorePalette::WARNING_RED are three separate entries, each built
    // from the number of its own name. No line here derives one from another.
    static const juce::Colour WARNING { Argb::Status::WARNING };
    static const juce::Colour DANGER { Argb::Status::DANGER };
    static const juce::Colour SUCCESS { Argb::Status::SUCCESS };
    static const juce::Colour WARNING_ORANGE { Argb::Status::WARNING_ORANGE };
}

namespace AdaptTimeline
{
    static const juce::Colour TRACE_VELOCITY { Argb::AdaptTimeline::TRACE_VELOCITY };
    static const juce::Colour TRACE_LUFS { Argb::AdaptTimeline::TRACE_LUFS };
    static const juce::Colour TRACE_CONTENT { Argb::AdaptTimeline::TRACE_CONTENT };
    static const juce::Colour TRACE_ALERT { Argb::AdaptTimeline::TRACE_ALERT };
    static const juce::Colour TRACE_SHADOW { Argb::AdaptTimeline::TRACE_SHADOW };
    static const juce::Colour TRACE_LANE_C_RMS { Argb::AdaptTimeline::TRACE_LANE_C_RMS };
    static const juce::Colour TRACE_LANE_C_MOM { Argb::AdaptTimeline::TRACE_LANE_C_MOM };
    static const juce::Colour TRACE_ACCEL_POSITIVE { Argb::AdaptTimeline::TRACE_ACCEL_POSITIVE };
    static const juce::Colour TRACE_ACCEL_NEGATIVE { Argb::AdaptTimeline::TRACE_ACCEL_NEGATIVE };
    // The alpha byte decides how a fill mixes with what is already painted: 0xff covers it, 0x80
    // lets about half show through. Changing the alpha of a background can thus make paint order
    // matter.
    static const juce::Colour PHASE_RAMP_BG { Argb::AdaptTimeline::PHASE_RAMP_BG };
    static const juce::Colour PHASE_HOLD_BG { Argb::AdaptTimeline::PHASE_HOLD_BG };
    static const juce::Colour PHASE_MONITOR_BG { Argb::AdaptTimeline::PHASE_MONITOR_BG };
    static const juce::Colour PHASE_BASELINE_BG { Argb::AdaptTimeline::PHASE_BASELINE_BG };
    static const juce::Colour EVENT_PHASE { Argb::AdaptTimeline::EVENT_PHASE };
    static const juce::Colour EVENT_SILENCE { Argb::AdaptTimeline::EVENT_SILENCE };
    static const juce::Colour EVENT_GAP { Argb::AdaptTimeline::EVENT_GAP };
    static const juce::Colour EVENT_NEW_CONTENT { Argb::AdaptTimeline::EVENT_NEW_CONTENT };
    static const juce::Colour CEILING_LINE { Argb::AdaptTimeline::CEILING_LINE };
}
} // namespace TemplateConstantsV2Default
