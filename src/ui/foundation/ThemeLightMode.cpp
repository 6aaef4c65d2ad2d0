#include "ui/foundation/ThemeManager.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LightModeColours.h"
#include "ui/foundation/ThemeEngine.h"

/*  Light-mode table: on a light background the dark-oriented palette would put dark text on
    dark cards, so this pass rewrites the colours below with light values built from the raw
    seeds. It runs last in every pass with a light background; a later dark pass rewrites all
    of them again. */

namespace Theme
{
namespace TC = TemplateConstantsV2;

void ThemeManager::applyLightModeOverrides()
{
    const auto bg = seeds.backgroundBase;
    const auto primary = seeds.accentPrimary;
    const auto secondary = seeds.accentSecondary;
    const LightModeColours light (seeds);

    // Text
    TC::Text::PRIMARY = juce::Colour (0xff111827u);
    TC::Text::SECONDARY = juce::Colour (0xff374151u);
    TC::Text::HINT = juce::Colour (0xff6b7280u);
    TC::Text::LABEL = juce::Colour (0xff111827u);

    // CorePalette
    TC::CorePalette::DARK_BG = bg.withAlpha ((juce::uint8) 0xff);
    TC::CorePalette::DARK_BG_RAISED = light.surface (0.045f, 0.055f, 0.18f);
    TC::CorePalette::DARK_PURPLE_BLACK = light.surface (0.02f, 0.03f, 0.24f);
    TC::CorePalette::DARK_NAVY = light.surface (-0.01f, 0.0f, 0.24f);
    TC::CorePalette::DARK_CONTROL = light.shade (0.12f, -0.10f);
    TC::CorePalette::DARK_ELEMENT = light.shade (0.10f, -0.16f);
    TC::CorePalette::DARK_CONTROL_ACTIVE = light.shade (0.12f, -0.13f);
    TC::CorePalette::DARK_PURPLE_PILL = light.surface (0.03f, 0.04f, 0.34f);
    TC::CorePalette::NEAR_BLACK = light.shade (0.08f, -0.24f);
    TC::CorePalette::TRACK_GRAY = light.shade (0.05f, -0.34f);
    TC::CorePalette::ACCENT_PINK = light.accent (primary, 0.78f);
    TC::CorePalette::ACCENT_PINK_LIGHT = light.accent (primary, 0.84f);
    TC::CorePalette::ACCENT_PINK_WARM = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::CorePalette::ACCENT_PINK_BRIGHT = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::CorePalette::ACCENT_PURPLE = light.accent (secondary, 0.70f);
    TC::CorePalette::HOVER_PURPLE = light.accent (secondary, 0.76f);
    TC::CorePalette::HOVER_PINK = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::CorePalette::PURPLE_MAGENTA = light.accent (primary, 0.74f);
    TC::CorePalette::PURPLE_MEDIUM = light.accent (secondary, 0.66f);
    TC::CorePalette::PURPLE_VARIANT = TC::CorePalette::HOVER_PURPLE;
    TC::CorePalette::GRADIENT_PINK_START = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd1);
    TC::CorePalette::GRADIENT_PINK_END = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0xb8);

    // Button
    TC::Button::DARK_FILL = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::Button::DARK_FILL_DIM = TC::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xcc);
    TC::Button::HOVER_FILL_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0x24);
    TC::Button::NESTED_HOVER_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x1f);
    TC::Button::NESTED_HOVER_FILL_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0x1a);
    TC::Button::BORDER_ACTIVE_1 = TC::CorePalette::PURPLE_MEDIUM;
    TC::Button::BORDER_ACTIVE_2 = TC::CorePalette::HOVER_PURPLE;
    TC::Button::BORDER_HOVER_1 = TC::CorePalette::HOVER_PURPLE;
    TC::Button::CIRCULAR_ACTIVE_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0xc7);
    TC::Button::HOVER_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x2e);
    TC::Button::CIRCULAR_HOVER_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x2e);
    TC::Button::CIRCULAR_HOVER_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0x29);
    TC::Button::GLASS_ACTIVE_FILL_1 = TC::CorePalette::WAVEFORM_PINK.withAlpha ((juce::uint8) 0x47);
    TC::Button::GLASS_ACTIVE_FILL_2 = TC::CorePalette::WAVEFORM_PURPLE.withAlpha ((juce::uint8) 0x3d);
    TC::Button::CIRCULAR_ACTIVE_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xc7);
    TC::Button::PINK_GRADIENT_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd1);
    TC::Button::PINK_GRADIENT_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0xb8);
    TC::Button::BORDER_NORMAL_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::Button::BORDER_NORMAL_2 = TC::CorePalette::ACCENT_PINK;
    TC::Button::BORDER_HOVER_2 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::Button::TEXT_NORMAL = juce::Colour (0xff111827u);
    TC::Button::TEXT_PINK = TC::CorePalette::ACCENT_PINK;
    TC::Button::ICON_COLOR = juce::Colour (0xff111827u);
    TC::Button::GLASS_OFF_TEXT = juce::Colour (0xd9111827u);
    TC::Button::GLASS_HOVER_TEXT = juce::Colour (0xff111827u);
    TC::Button::GLASS_ACTIVE_TEXT = juce::Colour (0xff111827u);

    // RotaryKnob
    TC::RotaryKnob::ARC_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xc7);
    TC::RotaryKnob::ARC_FILL_NEGATIVE = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xb8);
    TC::RotaryKnob::TICK_MARKER = juce::Colour (0xff111827u);
    TC::RotaryKnob::VALUE_TEXT = juce::Colour (0xff111827u);
    TC::RotaryKnob::LABEL_TEXT = juce::Colour (0xff111827u);

    // Slider
    TC::Slider::TRACK_BACKGROUND = TC::CorePalette::TRACK_GRAY.withAlpha ((juce::uint8) 0x66);
    TC::Slider::BIPOLAR_NEGATIVE_FILL_1 = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xb8);
    TC::Slider::BIPOLAR_NEGATIVE_FILL_2 = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0x7a);
    TC::Slider::BACKGROUND_COLOR = TC::CorePalette::DARK_BG_RAISED;
    TC::Slider::VALUE_BACKGROUND = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::EDITOR_BACKGROUND = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::EDITOR_OUTLINE = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::MINI_TRACK_BG = TC::CorePalette::DARK_ELEMENT;
    TC::Slider::MINI_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xad);
    TC::Slider::BIPOLAR_CENTER_LINE = juce::Colour (0x66111827u);
    TC::Slider::VALUE_TEXT = juce::Colour (0xff111827u);
    TC::Slider::LABEL_COLOR = juce::Colour (0xff111827u);
    TC::Slider::EDITOR_TEXT = juce::Colour (0xff111827u);
    TC::Slider::MINI_THUMB_INNER = TC::CorePalette::ACCENT_PINK;

    // AudioPlayer
    TC::AudioPlayer::FROSTED_TINT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x45);
    TC::AudioPlayer::TRACK_PROGRESS_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd1);
    TC::AudioPlayer::TRACK_PROGRESS_FILL_2 = TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 0xb8);
    TC::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY = juce::Colour (0xf2111827u);
    TC::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY = juce::Colour (0xa6111827u);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL = juce::Colour (0x1a111827u);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER = juce::Colour (0x42111827u);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON = juce::Colour (0x80111827u);
    TC::AudioPlayer::TRACK_PROGRESS_BACKGROUND = juce::Colour (0x2e111827u);

    // Status
    TC::Status::ACTIVE = TC::CorePalette::ACCENT_PINK;
    TC::Status::INFO = TC::CorePalette::ACCENT_PURPLE;
    TC::Status::ATTENTION = TC::CorePalette::ACCENT_PINK;

    // ColorPanel
    TC::ColorPanel::SCROLLBAR_THUMB = TC::CorePalette::ACCENT_PINK;
    TC::ColorPanel::SCROLLBAR_TRACK = juce::Colour (0x14111827u);
    TC::ColorPanel::SCROLLBAR_BG = juce::Colour (0x00000000u);

    // MasterTint
    TC::MasterTint::BACKGROUND_COLOR_1 = light.surface (0.055f, 0.065f, 0.30f);
    TC::MasterTint::BACKGROUND_COLOR_2 = light.surface (0.01f, 0.02f, 0.24f);
    TC::MasterTint::BORDER_ACCENT_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::MasterTint::BORDER_ACCENT_2 = TC::CorePalette::ACCENT_PINK;

    // RoundedPanel
    TC::RoundedPanel::DEFAULT_BACKGROUND = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::BG_GRADIENT_1 = TC::MasterTint::BACKGROUND_COLOR_1.withAlpha ((juce::uint8) 0x8f);
    TC::RoundedPanel::BG_GRADIENT_2 = TC::MasterTint::BACKGROUND_COLOR_2.withAlpha ((juce::uint8) 0x75);
    TC::RoundedPanel::BORDER_GRADIENT_1 = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x75);
    TC::RoundedPanel::BORDER_GRADIENT_2 = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0xb8);
    TC::RoundedPanel::BORDER_GRADIENT_3 = juce::Colour (0x24111827u);
    TC::RoundedPanel::BORDER_GRADIENT_4 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x94);
    TC::RoundedPanel::BACK_PANEL = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::BACK_PANEL_RADIAL_1 = light.surface (0.035f, 0.045f, 0.14f);
    TC::RoundedPanel::BACK_PANEL_RADIAL_2 = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::FILL_1 = TC::MasterTint::BACKGROUND_COLOR_1.withAlpha ((juce::uint8) 0x8f);
    TC::RoundedPanel::FILL_2 = TC::MasterTint::BACKGROUND_COLOR_2.withAlpha ((juce::uint8) 0x75);
    TC::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 = light.surface (-0.07f, -0.06f, 0.40f);
    TC::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 = light.surface (-0.10f, -0.09f, 0.34f);
    TC::RoundedPanel::NESTED_CARD_FILL_1 = TC::CorePalette::DARK_BG.overlaidWith (TC::RoundedPanel::BG_GRADIENT_1);
    TC::RoundedPanel::NESTED_CARD_FILL_2 = TC::CorePalette::DARK_BG.overlaidWith (TC::RoundedPanel::BG_GRADIENT_2);
    TC::RoundedPanel::INSET_SECTION_FILL_1 = juce::Colour (0x14111827u);
    TC::RoundedPanel::INSET_SECTION_FILL_2 = juce::Colour (0x0d111827u);
    TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightBasePastel, 0xad);
    TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_2 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightBasePastel, 0xad);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightStackedPastel, 0xb8);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightStackedPastel, 0xb8);
    TC::RoundedPanel::MOBILE_BACKING_BASE_BORDER = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x75);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_BORDER = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x75);
    TC::RoundedPanel::MOBILE_BACKING_FILL = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
    TC::RoundedPanel::MOBILE_BACKING_GLOW_1 = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
    TC::RoundedPanel::MOBILE_BACKING_GLOW_2 = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_2;
    TC::RoundedPanel::MOBILE_BACKING_BORDER = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x75);

    // DialogOverlay
    TC::DialogOverlay::BACKGROUND = light.surface (0.045f, 0.055f, 0.18f);
    TC::DialogOverlay::BORDER_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::DialogOverlay::BORDER_2 = TC::CorePalette::PURPLE_MAGENTA;
    TC::DialogOverlay::BORDER_3 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::RADIAL_CENTER = TC::CorePalette::PURPLE_MAGENTA.withAlpha ((juce::uint8) 0x0d);
    TC::DialogOverlay::RADIAL_EDGE = TC::CorePalette::PURPLE_MAGENTA.withAlpha ((juce::uint8) 0x00);
    TC::DialogOverlay::PILL_FILL = light.surface (0.02f, 0.03f, 0.30f);
    TC::DialogOverlay::PILL_BORDER_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::DialogOverlay::PILL_BORDER_2 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::FIELD_BG = light.surface (0.025f, 0.035f, 0.16f);
    TC::DialogOverlay::FIELD_OUTLINE = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0xb8);
    TC::DialogOverlay::FIELD_FOCUSED = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::PILL_FIELD_BG = light.surface (0.015f, 0.025f, 0.26f);
    TC::DialogOverlay::POPUP_BG = light.surface (0.035f, 0.045f, 0.14f);
    TC::DialogOverlay::COMBO_FILL = light.surface (0.025f, 0.035f, 0.20f);

    // EssentialsNotice
    TC::EssentialsNotice::SCRIM = light.surface (0.04f, 0.05f, 0.10f).withAlpha ((juce::uint8) 0x9e);
    TC::EssentialsNotice::ACCENT = TC::CorePalette::ACCENT_PINK;

    // Auth
    TC::Auth::PILL_EDITOR_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb2);

    // Dropdown
    TC::Dropdown::POPUP_BG = light.surface (0.04f, 0.05f, 0.14f);
    TC::Dropdown::ITEM_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0e);
    TC::Dropdown::ITEM_HIGHLIGHT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x38);
    TC::Dropdown::SEPARATOR_DARK = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::Dropdown::SEPARATOR_LIGHT = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x8c);
    TC::Dropdown::TEXT = TC::Text::PRIMARY;
    TC::Dropdown::TEXT_DISABLED_ALPHA = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x73);
    TC::Dropdown::ARROW = TC::Text::PRIMARY;
    TC::Dropdown::COMBO_BG = juce::Colour (0x00000000u);
    TC::Dropdown::COMBO_OUTLINE = juce::Colour (0x00000000u);
    TC::Dropdown::COMBO_BUTTON = juce::Colour (0x00000000u);
    TC::Dropdown::POPUP_MENU_BG = light.surface (0.045f, 0.055f, 0.14f);
    TC::Dropdown::TRANSPARENT_FILL = light.surface (0.015f, 0.025f, 0.24f).withAlpha ((juce::uint8) 0xad);
    TC::Dropdown::TRANSPARENT_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x57);
    TC::Dropdown::LABEL_COLOR = TC::Text::LABEL;

    // MacroUI
    TC::MacroUI::MENU_BG = light.surface (0.02f, 0.03f, 0.16f);
    TC::MacroUI::MENU_BG_ALT = light.surface (0.035f, 0.045f, 0.14f);
    TC::MacroUI::TITLE_EDITOR_BG = light.surface (0.015f, 0.025f, 0.24f).withAlpha ((juce::uint8) 0xcc);
    TC::MacroUI::TITLE_EDITOR_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::MacroUI::COMBO_BG = light.surface (0.015f, 0.025f, 0.24f);
    TC::MacroUI::COMBO_OUTLINE = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0xb8);

    // GraphPalette
    TC::GraphPalette::PLOT_DARK = light.surface (-0.02f, -0.01f, 0.12f);

    // Graph
    TC::Graph::PLOT_BACKGROUND = TC::GraphPalette::PLOT_DARK;
    TC::Graph::ATMOSPHERIC_BASE = TC::GraphPalette::PLOT_DARK;
    TC::Graph::AXIS_LABEL = TC::Text::PRIMARY;
    TC::Graph::HOVER_HIGHLIGHT = TC::Text::PRIMARY;
    TC::Graph::HOVER_BORDER = TC::Text::PRIMARY;
    TC::Graph::WAVEFORM_OVERLAY_BG = TC::CorePalette::NEAR_BLACK;
    TC::Graph::POLAR_ACCENT = TC::CorePalette::ACCENT_PINK;
    TC::Graph::POLAR_OUT_OF_PHASE = TC::CorePalette::ACCENT_PINK;
    TC::Graph::PILL_BUTTON_BORDER = TC::CorePalette::TRACK_GRAY;
    TC::Graph::PILL_BUTTON_TEXT_ON = TC::CorePalette::ACCENT_PINK;
    TC::Graph::PILL_POPUP_BG = light.surface (0.035f, 0.045f, 0.14f);
    TC::Graph::PILL_POPUP_HIGHLIGHT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::Graph::VECTORSCOPE_GRID = light.shade (0.06f, -0.30f);
    TC::Graph::FFT_STEREO = TC::GraphPalette::DEEP_PURPLE;
    TC::Graph::FFT_LEFT = TC::GraphPalette::DARK_ORCHID;
    TC::Graph::FFT_RIGHT = TC::GraphPalette::ORCHID;
    TC::Graph::FFT_MID = TC::CorePalette::ACCENT_PINK;
    TC::Graph::FFT_SIDES = TC::GraphPalette::HOT_PINK;
    TC::Graph::CURVE_COLOR = TC::CorePalette::ACCENT_PINK;
    TC::Graph::DRIVE_POINT_0 = TC::GraphPalette::ENDPOINT_BLUE;
    TC::Graph::DRIVE_POINT_1 = TC::GraphPalette::DEEP_PURPLE;
    TC::Graph::DRIVE_POINT_2 = TC::GraphPalette::DARK_ORCHID;
    TC::Graph::DRIVE_POINT_3 = TC::GraphPalette::ORCHID;
    TC::Graph::DRIVE_POINT_4 = TC::CorePalette::ACCENT_PINK;
    TC::Graph::DRIVE_POINT_5 = TC::GraphPalette::ENDPOINT_BLUE;

    // WindowMeter
    TC::WindowMeter::POLARITY_GRID = TC::Graph::VECTORSCOPE_GRID;
    TC::WindowMeter::POLARITY_LABEL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb8);
    TC::WindowMeter::POLARITY_INDICATOR = TC::Graph::VECTORSCOPE_POINT;
    TC::WindowMeter::BALANCE_GRID = TC::Graph::VECTORSCOPE_GRID;
    TC::WindowMeter::BALANCE_INDICATOR = TC::Graph::VECTORSCOPE_POINT;

    // QuorvaleDataViz
    TC::QuorvaleDataViz::BUTTON_TEXT_ON = TC::CorePalette::ACCENT_PINK;
    TC::QuorvaleDataViz::ICON_GRAD_END = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::QuorvaleDataViz::TABLE_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0d);
    TC::QuorvaleDataViz::TABLE_SEPARATOR = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x33);

    // Meter
    TC::Meter::GRADIENT_PURPLE = TC::CorePalette::WAVEFORM_PURPLE.withAlpha ((juce::uint8) 0xd1);
    TC::Meter::GRADIENT_MID = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0xc7);
    TC::Meter::GRADIENT_PINK = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd1);
    TC::Meter::SECTION_BG = light.surface (-0.025f, -0.015f, 0.12f);
    TC::Meter::WINDOW_OVERLAY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0f);

    // AdaptTimeline
    TC::AdaptTimeline::TRACE_DRIVE = TC::CorePalette::ACCENT_PINK;
    TC::AdaptTimeline::TRACE_VELOCITY = light.accent (secondary, 0.62f);
    TC::AdaptTimeline::TRACE_GR = TC::CorePalette::WAVEFORM_PINK;
    TC::AdaptTimeline::TRACE_CREST = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::AdaptTimeline::TRACE_LUFS = light.accent (secondary, 0.58f);
    TC::AdaptTimeline::TRACE_CONTENT = light.accent (primary, 0.64f);
    TC::AdaptTimeline::TRACE_ALERT = light.accent (primary, 0.58f);
    TC::AdaptTimeline::TRACE_SHADOW = light.accent (secondary, 0.66f);
    TC::AdaptTimeline::TRACE_INPUT_LUFS = TC::GraphPalette::BRIGHT_PURPLE;
    TC::AdaptTimeline::TRACE_OUTPUT_LUFS = TC::GraphPalette::ORCHID;
    TC::AdaptTimeline::TRACE_LANE_A_RMS = TC::CorePalette::LEFT_CHANNEL;
    TC::AdaptTimeline::TRACE_LANE_A_MOM = TC::CorePalette::RIGHT_CHANNEL;
    TC::AdaptTimeline::TRACE_LANE_B_RMS = TC::CorePalette::ACCENT_PURPLE;
    TC::AdaptTimeline::TRACE_LANE_B_MOM = TC::CorePalette::ACCENT_PINK_WARM;
    TC::AdaptTimeline::TRACE_LANE_C_RMS = light.accent (secondary, 0.54f);
    TC::AdaptTimeline::TRACE_LANE_C_MOM = light.accent (primary, 0.52f);
    TC::AdaptTimeline::TRACE_ACCEL_POSITIVE = TC::AdaptTimeline::TRACE_LANE_C_RMS;
    TC::AdaptTimeline::TRACE_ACCEL_NEGATIVE = TC::AdaptTimeline::TRACE_LANE_C_MOM;
    TC::AdaptTimeline::PHASE_RAMP_BG = TC::AdaptTimeline::TRACE_VELOCITY.withAlpha ((juce::uint8) 0x1f);
    TC::AdaptTimeline::PHASE_HOLD_BG = TC::AdaptTimeline::TRACE_LUFS.withAlpha ((juce::uint8) 0x1f);
    TC::AdaptTimeline::PHASE_MONITOR_BG = TC::AdaptTimeline::TRACE_CONTENT.withAlpha ((juce::uint8) 0x1f);
    TC::AdaptTimeline::PHASE_BASELINE_BG = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x1f);
    TC::AdaptTimeline::EVENT_PHASE = TC::AdaptTimeline::TRACE_VELOCITY;
    TC::AdaptTimeline::EVENT_SILENCE = TC::CorePalette::TRACK_GRAY;
    TC::AdaptTimeline::EVENT_GAP = TC::AdaptTimeline::TRACE_CONTENT;
    TC::AdaptTimeline::EVENT_NEW_CONTENT = TC::AdaptTimeline::TRACE_LUFS;
    TC::AdaptTimeline::EVENT_LABEL_BG = TC::CorePalette::DARK_BG_RAISED.withAlpha ((juce::uint8) 0xf5);
    TC::AdaptTimeline::CEILING_LINE = TC::AdaptTimeline::TRACE_CONTENT.withAlpha ((juce::uint8) 0xab);
    TC::AdaptTimeline::PILL_TAB_BORDER = TC::CorePalette::TRACK_GRAY;
    TC::AdaptTimeline::PAUSED_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::AdaptTimeline::TRACK_FILL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::AdaptTimeline::DIAG_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xd1);
    TC::AdaptTimeline::TRACK_LINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x57);
    TC::AdaptTimeline::TRACK_LINE_SUBTLE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x38);
    TC::AdaptTimeline::TRACK_FRAME = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x8c);
    TC::AdaptTimeline::CONTROL_SLIDER_TRACK = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    TC::AdaptTimeline::CONTROL_SLIDER_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xad);
    TC::AdaptTimeline::CONTROL_SLIDER_NEGATIVE = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xb8);
    TC::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x66);
    TC::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER = TC::Text::PRIMARY;
    TC::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER = TC::CorePalette::ACCENT_PINK;
    TC::AdaptTimeline::CONTROL_EDITOR_BG = TC::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 0xc2);
    TC::AdaptTimeline::EVENT_LABEL_TEXT = Detail::legibleTextColour (TC::CorePalette::DARK_BG_RAISED);
    TC::AdaptTimeline::CONTROL_EDITOR_TEXT = Detail::legibleTextColour (TC::DialogOverlay::BACKGROUND);
    TC::AdaptTimeline::CONTROL_EDITOR_OUTLINE = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x8c);
    TC::AdaptTimeline::CONTENT_POS_BLUE = TC::AdaptTimeline::TRACE_VELOCITY;
    TC::AdaptTimeline::CONTENT_POS_GREEN = TC::AdaptTimeline::TRACE_LUFS;
    TC::AdaptTimeline::CONTENT_POS_GRAY = TC::AdaptTimeline::EVENT_SILENCE;
    TC::AdaptTimeline::CONTENT_POS_PURPLE = TC::CorePalette::PURPLE_MAGENTA;
    TC::AdaptTimeline::CONTENT_POS_RED = TC::AdaptTimeline::TRACE_ALERT;
    TC::AdaptTimeline::CONTENT_POS_ORANGE = TC::AdaptTimeline::TRACE_CONTENT;

    // MobileUI
    TC::MobileUI::POPUP_BG = light.surface (0.04f, 0.05f, 0.12f).withAlpha ((juce::uint8) 0xf0);
    TC::MobileUI::POPUP_BG_SOLID = light.surface (0.045f, 0.055f, 0.12f);
    TC::MobileUI::POPUP_ITEM_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0f);
    TC::MobileUI::POPUP_ITEM_BG_95 = light.surface (0.03f, 0.04f, 0.16f).withAlpha ((juce::uint8) 0xf2);
    TC::MobileUI::OVERLAY_DIM = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::MobileUI::OVERLAY_BACKDROP = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x29);
    TC::MobileUI::DEVICE_ACCENT_PINK_FAINT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x17);
    TC::MobileUI::PINK_GRAD_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xc7);
    TC::MobileUI::PINK_GRAD_2 = TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xad);
    TC::MobileUI::GLOW_PURPLE_MAGENTA = TC::CorePalette::PURPLE_MAGENTA.withAlpha ((juce::uint8) 0xb2);
    TC::MobileUI::GLOW_LEFT_CHANNEL = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xb2);
    TC::MobileUI::TEXT_LIGHT_GRAY = TC::Text::SECONDARY;
    TC::MobileUI::TEXT_WHITE_70 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb2);
    TC::MobileUI::TEXT_WHITE_60 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x99);
    TC::MobileUI::TEXT_WHITE_50 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80);
    TC::MobileUI::TEXT_WHITE_45 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x73);
    TC::MobileUI::TEXT_WHITE_40 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x66);
    TC::MobileUI::TEXT_WHITE_30 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::MobileUI::TEXT_WHITE_15 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x26);
    TC::MobileUI::TEXT_WHITE_10 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::MobileUI::TEXT_WHITE_08 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::MobileUI::SUBTLE_OVERLAY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::MobileUI::SUB_CARD_FILL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x09);
    TC::MobileUI::SUB_CARD_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::MobileUI::MATRIX_PANEL_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0e);
    TC::MobileUI::STEPPER_BUTTON_PRESS_FILL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::MobileUI::STEPPER_BUTTON_HOVER_FILL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0e);
    TC::MobileUI::STEPPER_BUTTON_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    TC::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x57);
    TC::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x7a);
    TC::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xa8);
    TC::MobileUI::DEVICE_CARD_SURFACE_WASH = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x29);
    TC::MobileUI::DEVICE_CARD_OVERLAY = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x1a);

    // Mobile
    TC::Mobile::TRANSPORT_ICON = TC::Text::PRIMARY;
    TC::Mobile::TRANSPORT_ICON_DIM = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x94);
    TC::Mobile::TRANSPORT_BG_CIRCLE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::Mobile::TRANSPORT_BG_LIGHT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x16);
    TC::Mobile::TRANSPORT_BG_FAINT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0e);
    TC::Mobile::REPEAT_ACTIVE_BG = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x57);
    TC::Mobile::REPEAT_ACTIVE_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x85);
    TC::Mobile::REPEAT_ACTIVE_FILL_BRIGHT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x9e);

    applyOnboardingRamp (true);

    // Browser
    TC::Browser::ROW_CATEGORY_BG = light.tone (-0.22f);
    TC::Browser::ROW_CATEGORY_BORDER = light.tone (-0.30f);
    TC::Browser::SEARCH_BG = light.surface (-0.005f, 0.005f, 0.16f);
    TC::Browser::SEARCH_OUTLINE = TC::Browser::ROW_CATEGORY_BORDER;
    TC::Browser::SEARCH_FOCUSED_OUTLINE = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x8c);
    TC::Browser::ROW_SELECTED = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x8c);
    TC::Browser::ROW_EVEN = light.tone (-0.12f);
    TC::Browser::ROW_ODD = light.tone (-0.17f);
    TC::Browser::ROW_SELECTED_ALT = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x59);
    TC::Browser::ROW_EVEN_ALT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x14);
    TC::Browser::ROW_ODD_ALT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x29);
    TC::Browser::TEXT_PRODUCT = TC::CorePalette::ACCENT_PINK;
    TC::Browser::TEXT_CATEGORY = TC::CorePalette::ACCENT_PURPLE;
    TC::Browser::TEXT_PRESET = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xed);
    TC::Browser::TEXT_SOURCE_FACTORY = TC::CorePalette::ACCENT_PURPLE;
    TC::Browser::TEXT_SOURCE_USER = TC::CorePalette::MATERIAL_GREEN;

    // BrowserOverlay
    TC::BrowserOverlay::OVERLAY_BACKGROUND = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0f);
    TC::BrowserOverlay::PANEL_FILL = light.surface (0.02f, 0.03f, 0.24f).withAlpha ((juce::uint8) 0xf5);
    TC::BrowserOverlay::TABLE_PANEL_BACKGROUND = light.surface (-0.005f, 0.005f, 0.16f).withAlpha ((juce::uint8) 0xe0);
    TC::BrowserOverlay::TABLE_PANEL_BORDER = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x8c);
    TC::BrowserOverlay::ROW_SELECTED = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x8c);
    TC::BrowserOverlay::ROW_EVEN = TC::Browser::ROW_EVEN;
    TC::BrowserOverlay::ROW_ODD = TC::Browser::ROW_ODD;
    TC::BrowserOverlay::ROW_SELECTED_ALT = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x59);
    TC::BrowserOverlay::ROW_EVEN_ALT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x14);
    TC::BrowserOverlay::ROW_ODD_ALT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x29);

    // SyncUI
    TC::SyncUI::PANEL_BG = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::SyncUI::DARK_PURPLE = TC::CorePalette::DARK_NAVY;
    TC::SyncUI::PROGRESS_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);
    TC::SyncUI::ROW_ODD = light.tone (-0.14f);
    TC::SyncUI::ROW_CATEGORY_HEADER = TC::Browser::ROW_CATEGORY_BG;
    TC::SyncUI::SERVER_ACCENT = TC::CorePalette::ACCENT_PINK;
    TC::SyncUI::PRODUCT_HEADER_TEXT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);

    // StylizedTable
    TC::StylizedTable::DEFAULT_BG = light.tone (-0.10f);
    TC::StylizedTable::LIGHT_ACCENT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x8c);
    TC::StylizedTable::DARK_ACCENT = light.tone (-0.16f);
    TC::StylizedTable::BORDER_START = TC::RoundedPanel::BORDER_GRADIENT_1;
    TC::StylizedTable::BORDER_END = TC::RoundedPanel::BORDER_GRADIENT_4;
    TC::StylizedTable::TEXT = TC::Text::PRIMARY;
    TC::StylizedTable::SCROLLBAR_THUMB = TC::CorePalette::ACCENT_PINK;

    // Atmospheric
    TC::Atmospheric::BASE = TC::CorePalette::DARK_BG;
    TC::Atmospheric::RADIAL_LARGE = light.atmosphere (secondary, 0.66f, 0.34f);
    TC::Atmospheric::RADIAL_MEDIUM_1 = light.atmosphere (secondary, 0.60f, 0.26f);
    TC::Atmospheric::RADIAL_MEDIUM_2 = light.atmosphere (primary, 0.68f, 0.28f);
    TC::Atmospheric::RADIAL_SMALL = light.atmosphere (primary, 0.72f, 0.38f);
    TC::Atmospheric::RADIAL_ROAM = light.atmosphere (secondary, 0.64f, 0.30f);
    TC::Atmospheric::RADIAL_UPPER_1 = light.atmosphere (secondary, 0.70f, 0.32f);
    TC::Atmospheric::RADIAL_UPPER_2 = light.atmosphere (primary, 0.74f, 0.34f);
    TC::Atmospheric::DODGE_PRIMARY = light.atmosphere (primary, 0.76f, 0.42f);
    TC::Atmospheric::DODGE_SECONDARY = light.atmosphere (secondary, 0.72f, 0.38f);
    TC::Atmospheric::OVERLAY_GRAD_1 = light.atmosphere (secondary, 0.68f, 0.32f);
    TC::Atmospheric::OVERLAY_GRAD_2 = light.atmosphere (primary, 0.72f, 0.34f);
    TC::Atmospheric::WAVY_SET_0 = light.atmosphere (secondary, 0.62f, 0.46f);
    TC::Atmospheric::WAVY_SET_1 = light.atmosphere (primary, 0.68f, 0.46f);
    TC::Atmospheric::WAVY_SET_2 = light.atmosphere (secondary, 0.60f, 0.42f);

    // The manager's own palette follows the light colours; success, warning and danger keep
    // their built values.

    // palette
    palette.darkBg = TC::CorePalette::DARK_BG;
    palette.darkBgRaised = TC::CorePalette::DARK_BG_RAISED;
    palette.darkPurpleBlack = TC::CorePalette::DARK_PURPLE_BLACK;
    palette.backgroundColor1 = TC::MasterTint::BACKGROUND_COLOR_1;
    palette.darkNavy = TC::CorePalette::DARK_NAVY;
    palette.borderAccent1 = TC::MasterTint::BORDER_ACCENT_1;
    palette.borderGray = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    palette.textPrimary = TC::Text::PRIMARY;
    palette.textSecondary = TC::Text::SECONDARY;
    palette.textHint = TC::Text::HINT;
    palette.accentPink = TC::CorePalette::ACCENT_PINK;
    palette.accentPinkBright = TC::CorePalette::ACCENT_PINK_BRIGHT;
    palette.accentPurple = TC::CorePalette::ACCENT_PURPLE;
    palette.hoverPurple = TC::CorePalette::HOVER_PURPLE;
    palette.purpleMagenta = TC::CorePalette::PURPLE_MAGENTA;
    palette.leftChannel = TC::CorePalette::LEFT_CHANNEL;
    palette.rightChannel = TC::CorePalette::RIGHT_CHANNEL;
    palette.waveformPurple = TC::CorePalette::WAVEFORM_PURPLE;
    palette.waveformPink = TC::CorePalette::WAVEFORM_PINK;
}
} // namespace Theme
