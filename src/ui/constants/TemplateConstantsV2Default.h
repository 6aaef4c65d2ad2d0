#pragma once

#include <juce_graphics/juce_graphics.h>

/*  The fixed reference palette: the default theme seeds, the templates from which the theme
    engine derives the palette for any seeds, colours it copies unchanged, and the light/dark
    dialog text pair. Nothing writes these; they are the same under every theme. */

namespace TemplateConstantsV2Default
{
namespace Argb
{
namespace CorePalette
{
    constexpr juce::uint32 DARK_BG = 0xff0a0a0au;
    constexpr juce::uint32 DARK_BG_RAISED = 0xff1a1a1au;
    constexpr juce::uint32 DARK_PURPLE_BLACK = 0xff0c0213u;
    constexpr juce::uint32 DARK_NAVY = 0xff1a1a2eu;
    constexpr juce::uint32 ACCENT_PURPLE = 0xff511ce3u;
    constexpr juce::uint32 ACCENT_PINK = 0xffc315ffu;
    constexpr juce::uint32 ACCENT_PINK_LIGHT = 0xffc916eau;
    constexpr juce::uint32 PURPLE_MAGENTA = 0xffaa14f0u;
    constexpr juce::uint32 PURPLE_MEDIUM = 0xffa310bdu;
    constexpr juce::uint32 PURPLE_VARIANT = 0xff5c1ce3u;
    constexpr juce::uint32 ACCENT_PINK_WARM = 0xffc917e9u;
    constexpr juce::uint32 ACCENT_PINK_BRIGHT = 0xffe519ffu;
    constexpr juce::uint32 HOVER_PURPLE = 0xff7030e8u;
    constexpr juce::uint32 HOVER_PINK = 0xffd835ffu;
    constexpr juce::uint32 LEFT_CHANNEL = 0xff5518ffu;
    constexpr juce::uint32 RIGHT_CHANNEL = 0xffff00f4u;
    constexpr juce::uint32 WAVEFORM_PURPLE = 0xff6a0bf2u;
    constexpr juce::uint32 WAVEFORM_PINK = 0xffd00ff2u;
    constexpr juce::uint32 NEAR_BLACK = 0xff060010u;
    constexpr juce::uint32 DARK_CONTROL = 0xff222222u;
    constexpr juce::uint32 DARK_ELEMENT = 0xff2a2a2au;
    constexpr juce::uint32 DARK_CONTROL_ACTIVE = 0xff333333u;
    constexpr juce::uint32 MATERIAL_GREEN = 0xff4caf50u;
    constexpr juce::uint32 TRACK_GRAY = 0xff999999u;
    constexpr juce::uint32 ACTIVE_ORANGE = 0xffffa500u;
    constexpr juce::uint32 WARNING_RED = 0xffff0000u;
    constexpr juce::uint32 SUCCESS_GREEN = 0xff008000u;
    constexpr juce::uint32 CLIPPING_RED = 0xffd9204cu;
    constexpr juce::uint32 DARK_PURPLE_PILL = 0xff241031u;
}

namespace MasterTint
{
    constexpr juce::uint32 BACKGROUND_COLOR_1 = 0xff4e198eu;
    constexpr juce::uint32 BACKGROUND_COLOR_2 = 0xff3f1e4fu;
    constexpr juce::uint32 BORDER_ACCENT_1 = 0xff7f39d0u;
    constexpr juce::uint32 BORDER_ACCENT_2 = 0xff6b1ae5u;
}

namespace Text
{
    constexpr juce::uint32 PRIMARY = 0xffffffffu;
    constexpr juce::uint32 SECONDARY = 0xffd3d3d3u;
    constexpr juce::uint32 HINT = 0x99ffffffu;
    constexpr juce::uint32 LABEL = 0xffe0e0e0u;
}

namespace Status
{
    constexpr juce::uint32 WARNING = TemplateConstantsV2Default::Argb::CorePalette::ACTIVE_ORANGE; // 0xffffa500
    constexpr juce::uint32 DANGER = TemplateConstantsV2Default::Argb::CorePalette::WARNING_RED; // 0xffff0000
    constexpr juce::uint32 SUCCESS = TemplateConstantsV2Default::Argb::CorePalette::SUCCESS_GREEN; // 0xff008000
    constexpr juce::uint32 WARNING_ORANGE = 0xffff9800u;
}

namespace AdaptTimeline
{
    constexpr juce::uint32 TRACE_VELOCITY = 0xff00bfffu;
    constexpr juce::uint32 TRACE_LUFS = 0xff6bcb77u;
    constexpr juce::uint32 TRACE_CONTENT = 0xffff8844u;
    constexpr juce::uint32 TRACE_ALERT = 0xffff6b6bu;
    constexpr juce::uint32 TRACE_SHADOW = 0xff00e5ffu;
    constexpr juce::uint32 TRACE_LANE_C_RMS = 0xff00ffffu;
    constexpr juce::uint32 TRACE_LANE_C_MOM = TemplateConstantsV2Default::Argb::CorePalette::ACTIVE_ORANGE; // 0xffffa500
    constexpr juce::uint32 TRACE_ACCEL_POSITIVE = 0xff00ffffu;
    constexpr juce::uint32 TRACE_ACCEL_NEGATIVE = TemplateConstantsV2Default::Argb::CorePalette::ACTIVE_ORANGE; // 0xffffa500
    constexpr juce::uint32 PHASE_RAMP_BG = 0x15448affu;
    constexpr juce::uint32 PHASE_HOLD_BG = 0x1544ff88u;
    constexpr juce::uint32 PHASE_MONITOR_BG = 0x15ffcc44u;
    constexpr juce::uint32 PHASE_BASELINE_BG = 0x15aa44ffu;
    constexpr juce::uint32 EVENT_PHASE = 0xff448affu;
    constexpr juce::uint32 EVENT_SILENCE = 0xff4b5563u;
    constexpr juce::uint32 EVENT_GAP = 0xffffd740u;
    constexpr juce::uint32 EVENT_NEW_CONTENT = 0xff69f0aeu;
    constexpr juce::uint32 CEILING_LINE = 0xaaff8844u;
}
} // namespace Argb

namespace CorePalette
{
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
    static const juce::Colour BACKGROUND_COLOR_1 { Argb::MasterTint::BACKGROUND_COLOR_1 };
    static const juce::Colour BACKGROUND_COLOR_2 { Argb::MasterTint::BACKGROUND_COLOR_2 };
    static const juce::Colour BORDER_ACCENT_1 { Argb::MasterTint::BORDER_ACCENT_1 };
    static const juce::Colour BORDER_ACCENT_2 { Argb::MasterTint::BORDER_ACCENT_2 };
}

namespace Text
{
    static const juce::Colour PRIMARY { Argb::Text::PRIMARY };
    static const juce::Colour SECONDARY { Argb::Text::SECONDARY };
    static const juce::Colour HINT { Argb::Text::HINT };
    static const juce::Colour LABEL { Argb::Text::LABEL };
}

namespace Status
{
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
