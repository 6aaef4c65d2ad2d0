#include "ui/foundation/ThemeManager.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/ThemeEngine.h"

/*  The palette pass: rewrites every theme-dependent shared colour from the seeds and the
    palette, group by group. A rule that names another shared colour reads the value this pass
    has already written to it, so the result depends only on the seeds. */

namespace Theme
{
namespace TC = TemplateConstantsV2;
namespace TD = TemplateConstantsV2Default::Argb;

void ThemeManager::applyPaletteToTemplateConstantsV2()
{
    const auto adjusted = Detail::applyPastelAmount (seeds);

    // The template is the colour's designed value under the default seeds.
    const auto derive = [&adjusted] (int source, juce::uint32 templateArgb)
    {
        return Detail::deriveColour (adjusted, ThemeRecipe { source, juce::Colour (templateArgb) });
    };

    // CorePalette
    TC::CorePalette::DARK_BG = palette.darkBg;
    TC::CorePalette::DARK_BG_RAISED = palette.darkBgRaised;
    TC::CorePalette::DARK_PURPLE_BLACK = palette.darkPurpleBlack;
    TC::CorePalette::DARK_NAVY = palette.darkNavy;
    TC::CorePalette::NEAR_BLACK = derive (0, TD::CorePalette::NEAR_BLACK);
    TC::CorePalette::DARK_CONTROL = derive (0, TD::CorePalette::DARK_CONTROL);
    TC::CorePalette::DARK_ELEMENT = derive (0, TD::CorePalette::DARK_ELEMENT);
    TC::CorePalette::DARK_CONTROL_ACTIVE = derive (0, TD::CorePalette::DARK_CONTROL_ACTIVE);
    TC::CorePalette::DARK_PURPLE_PILL = derive (1, TD::CorePalette::DARK_PURPLE_PILL);
    TC::CorePalette::ACCENT_PINK = palette.accentPink;
    TC::CorePalette::ACCENT_PINK_LIGHT = derive (2, TD::CorePalette::ACCENT_PINK_LIGHT);
    TC::CorePalette::ACCENT_PINK_WARM = derive (2, TD::CorePalette::ACCENT_PINK_WARM);
    TC::CorePalette::ACCENT_PINK_BRIGHT = palette.accentPinkBright;
    TC::CorePalette::ACCENT_PURPLE = palette.accentPurple;
    TC::CorePalette::HOVER_PURPLE = palette.hoverPurple;
    TC::CorePalette::HOVER_PINK = derive (2, TD::CorePalette::HOVER_PINK);
    TC::CorePalette::PURPLE_MAGENTA = palette.purpleMagenta;
    TC::CorePalette::PURPLE_MEDIUM = derive (3, TD::CorePalette::PURPLE_MEDIUM);
    TC::CorePalette::PURPLE_VARIANT = derive (3, TD::CorePalette::PURPLE_VARIANT);
    TC::CorePalette::LEFT_CHANNEL = palette.leftChannel;
    TC::CorePalette::RIGHT_CHANNEL = palette.rightChannel;
    TC::CorePalette::WAVEFORM_PURPLE = palette.waveformPurple;
    TC::CorePalette::WAVEFORM_PINK = palette.waveformPink;
    TC::CorePalette::MATERIAL_GREEN = derive (3, TD::CorePalette::MATERIAL_GREEN);
    TC::CorePalette::SUCCESS_GREEN = palette.success;
    TC::CorePalette::CLIPPING_RED = derive (2, TD::CorePalette::CLIPPING_RED);
    TC::CorePalette::TRACK_GRAY = juce::Colour (TD::CorePalette::TRACK_GRAY);
    TC::CorePalette::GRADIENT_PINK_START = palette.accentPink.withAlpha ((juce::uint8) 0xd9);
    TC::CorePalette::GRADIENT_PINK_END = palette.accentPinkBright.withAlpha ((juce::uint8) 0xbf);

    // MasterTint
    TC::MasterTint::BACKGROUND_COLOR_1 = palette.backgroundColor1;
    TC::MasterTint::BACKGROUND_COLOR_2 = derive (1, TD::MasterTint::BACKGROUND_COLOR_2);
    TC::MasterTint::BORDER_ACCENT_1 = palette.borderAccent1;
    TC::MasterTint::BORDER_ACCENT_2 = derive (3, TD::MasterTint::BORDER_ACCENT_2);

    // Text
    TC::Text::PRIMARY = juce::Colour (TD::Text::PRIMARY);
    TC::Text::SECONDARY = juce::Colour (TD::Text::SECONDARY);
    TC::Text::HINT = juce::Colour (TD::Text::HINT);
    TC::Text::LABEL = juce::Colour (TD::Text::LABEL);

    // Status
    TC::Status::ACTIVE = TC::CorePalette::ACCENT_PINK;
    TC::Status::INFO = palette.accentPurple;
    TC::Status::ATTENTION = TC::CorePalette::ACCENT_PINK;
    TC::Status::WARNING = juce::Colour (TD::Status::WARNING);
    TC::Status::DANGER = juce::Colour (TD::Status::DANGER);
    TC::Status::SUCCESS = palette.success;
    TC::Status::AUTH_OK = TC::CorePalette::MATERIAL_GREEN;

    // RoundedPanel
    TC::RoundedPanel::MOBILE_BACKING_ENABLED = seeds.sunlightPanelBacking;
    TC::RoundedPanel::DEFAULT_BACKGROUND = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::BG_GRADIENT_1 = palette.backgroundColor1.withAlpha ((juce::uint8) 0x57);
    TC::RoundedPanel::BG_GRADIENT_2 = TC::MasterTint::BACKGROUND_COLOR_2.withAlpha ((juce::uint8) 0x7a);
    TC::RoundedPanel::BORDER_GRADIENT_1 = palette.borderAccent1.withAlpha ((juce::uint8) 0x85);
    TC::RoundedPanel::BORDER_GRADIENT_2 = juce::Colour (TC::Argb::MasterTint::BORDER_NEUTRAL_1).withAlpha ((juce::uint8) 0x99);
    TC::RoundedPanel::BORDER_GRADIENT_3 = juce::Colour (TC::Argb::MasterTint::BORDER_NEUTRAL_2).withAlpha ((juce::uint8) 0xb2);
    TC::RoundedPanel::BORDER_GRADIENT_4 = TC::MasterTint::BORDER_ACCENT_2.withAlpha ((juce::uint8) 0xf5);
    TC::RoundedPanel::BACK_PANEL = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::BACK_PANEL_RADIAL_1 = TC::CorePalette::DARK_BG_RAISED;
    TC::RoundedPanel::BACK_PANEL_RADIAL_2 = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::FILL_1 = TC::CorePalette::DARK_BG_RAISED;
    TC::RoundedPanel::FILL_2 = TC::CorePalette::DARK_BG;
    TC::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_1 = palette.backgroundColor1.withAlpha ((juce::uint8) 0x57);
    TC::RoundedPanel::HERO_PNG_LIGHT_THEME_SUBTLE_FILL_2 = TC::MasterTint::BACKGROUND_COLOR_2.withAlpha ((juce::uint8) 0x7a);
    TC::RoundedPanel::NESTED_CARD_FILL_1 = TC::CorePalette::DARK_BG.overlaidWith (TC::RoundedPanel::BG_GRADIENT_1);
    TC::RoundedPanel::NESTED_CARD_FILL_2 = TC::CorePalette::DARK_BG.overlaidWith (TC::RoundedPanel::BG_GRADIENT_2);
    TC::RoundedPanel::INSET_SECTION_FILL_1 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::RoundedPanel::INSET_SECTION_FILL_2 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0d);
    TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightBasePastel, 0xad);
    TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_2 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightBasePastel, 0xad);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_FILL_1 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_1, seeds.sunlightStackedPastel, 0xb8);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2 = Detail::applySunlight (TC::MasterTint::BACKGROUND_COLOR_2, seeds.sunlightStackedPastel, 0xb8);
    TC::RoundedPanel::MOBILE_BACKING_BASE_BORDER = palette.borderAccent1.withAlpha ((juce::uint8) 0x85);
    TC::RoundedPanel::MOBILE_BACKING_STACKED_BORDER = palette.borderAccent1.withAlpha ((juce::uint8) 0x85);
    TC::RoundedPanel::MOBILE_BACKING_FILL = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
    TC::RoundedPanel::MOBILE_BACKING_GLOW_1 = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_1;
    TC::RoundedPanel::MOBILE_BACKING_GLOW_2 = TC::RoundedPanel::MOBILE_BACKING_BASE_FILL_2;
    TC::RoundedPanel::MOBILE_BACKING_BORDER = palette.borderAccent1.withAlpha ((juce::uint8) 0x85);

    // Button
    TC::Button::DARK_FILL = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::Button::PINK_GRADIENT_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);
    TC::Button::PINK_GRADIENT_2 = TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xbf);
    TC::Button::HOVER_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xbf);
    TC::Button::HOVER_FILL_2 = TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xa6);
    TC::Button::NESTED_HOVER_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x80);
    TC::Button::NESTED_HOVER_FILL_2 = TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0x66);
    TC::Button::BORDER_NORMAL_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::Button::BORDER_NORMAL_2 = TC::CorePalette::ACCENT_PINK;
    TC::Button::BORDER_ACTIVE_1 = TC::CorePalette::PURPLE_MEDIUM;
    TC::Button::BORDER_ACTIVE_2 = TC::CorePalette::PURPLE_VARIANT;
    TC::Button::BORDER_HOVER_1 = TC::CorePalette::HOVER_PURPLE;
    TC::Button::BORDER_HOVER_2 = TC::CorePalette::HOVER_PINK;
    TC::Button::TEXT_NORMAL = TC::Text::PRIMARY;
    TC::Button::TEXT_PINK = TC::CorePalette::ACCENT_PINK;
    TC::Button::ICON_COLOR = TC::Text::PRIMARY;
    TC::Button::CIRCULAR_ACTIVE_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xe6);
    TC::Button::CIRCULAR_ACTIVE_2 = TC::CorePalette::ACCENT_PINK_WARM.withAlpha ((juce::uint8) 0xe6);
    TC::Button::CIRCULAR_HOVER_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x66);
    TC::Button::CIRCULAR_HOVER_2 = TC::CorePalette::ACCENT_PINK_WARM.withAlpha ((juce::uint8) 0x66);
    TC::Button::DARK_FILL_DIM = TC::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xcc);
    TC::Button::GLASS_ACTIVE_FILL_1 = TC::CorePalette::WAVEFORM_PINK.withAlpha ((juce::uint8) 0x80);
    TC::Button::GLASS_ACTIVE_FILL_2 = TC::CorePalette::WAVEFORM_PURPLE.withAlpha ((juce::uint8) 0x80);
    TC::Button::GLASS_OFF_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xd9);
    TC::Button::GLASS_HOVER_TEXT = TC::Text::PRIMARY;
    TC::Button::GLASS_ACTIVE_TEXT = TC::Text::PRIMARY;

    // RotaryKnob
    TC::RotaryKnob::ARC_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);
    TC::RotaryKnob::ARC_FILL_NEGATIVE = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xd9);
    TC::RotaryKnob::TICK_MARKER = TC::CorePalette::NEAR_BLACK;
    TC::RotaryKnob::VALUE_TEXT = TC::Text::PRIMARY;
    TC::RotaryKnob::LABEL_TEXT = TC::Text::PRIMARY;

    // Slider
    TC::Slider::TRACK_BACKGROUND = TC::CorePalette::TRACK_GRAY.withAlpha ((juce::uint8) 0x4c);
    TC::Slider::BIPOLAR_CENTER_LINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x66);
    TC::Slider::BIPOLAR_NEGATIVE_FILL_1 = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xd9);
    TC::Slider::BIPOLAR_NEGATIVE_FILL_2 = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0x8c);
    TC::Slider::VALUE_TEXT = TC::Text::PRIMARY;
    TC::Slider::VALUE_BACKGROUND = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::LABEL_COLOR = TC::Text::LABEL;
    TC::Slider::BACKGROUND_COLOR = TC::CorePalette::DARK_BG_RAISED;
    TC::Slider::EDITOR_TEXT = TC::Text::PRIMARY;
    TC::Slider::EDITOR_BACKGROUND = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::EDITOR_OUTLINE = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Slider::MINI_TRACK_BG = TC::CorePalette::DARK_ELEMENT;
    TC::Slider::MINI_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xb2);
    TC::Slider::MINI_THUMB_INNER = TC::CorePalette::ACCENT_PINK;

    // ColorPanel
    TC::ColorPanel::SCROLLBAR_THUMB = TC::CorePalette::ACCENT_PINK;
    TC::ColorPanel::SCROLLBAR_TRACK = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::ColorPanel::SCROLLBAR_BG = juce::Colour (0x00000000u);

    // AudioPlayer
    TC::AudioPlayer::FROSTED_TINT = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x45);
    TC::AudioPlayer::NOW_PLAYING_TEXT_PRIMARY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xf2);
    TC::AudioPlayer::NOW_PLAYING_TEXT_SECONDARY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xa6);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_FILL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x61);
    TC::AudioPlayer::NOW_PLAYING_THUMBNAIL_ICON = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80);
    TC::AudioPlayer::TRACK_PROGRESS_BACKGROUND = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::AudioPlayer::TRACK_PROGRESS_FILL_1 = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);
    TC::AudioPlayer::TRACK_PROGRESS_FILL_2 = TC::CorePalette::ACCENT_PINK_BRIGHT.withAlpha ((juce::uint8) 0xbf);

    // DialogOverlay
    TC::DialogOverlay::BACKGROUND = derive (0, TC::Argb::DialogOverlay::BACKGROUND);
    TC::DialogOverlay::BORDER_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::DialogOverlay::BORDER_2 = TC::CorePalette::PURPLE_MAGENTA;
    TC::DialogOverlay::BORDER_3 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::RADIAL_CENTER = TC::CorePalette::PURPLE_MAGENTA.withAlpha ((juce::uint8) 0x30);
    TC::DialogOverlay::RADIAL_EDGE = TC::CorePalette::PURPLE_MAGENTA.withAlpha ((juce::uint8) 0x00);
    TC::DialogOverlay::PILL_FILL = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::DialogOverlay::PILL_BORDER_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::DialogOverlay::PILL_BORDER_2 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::FIELD_BG = TC::CorePalette::DARK_BG_RAISED;
    TC::DialogOverlay::FIELD_OUTLINE = TC::CorePalette::ACCENT_PURPLE;
    TC::DialogOverlay::FIELD_FOCUSED = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::DialogOverlay::PILL_FIELD_BG = TC::CorePalette::DARK_PURPLE_PILL;
    TC::DialogOverlay::POPUP_BG = TC::CorePalette::NEAR_BLACK;
    TC::DialogOverlay::COMBO_FILL = TC::CorePalette::DARK_PURPLE_BLACK;

    // EssentialsNotice
    TC::EssentialsNotice::SCRIM = juce::Colour (0x73000000u);
    TC::EssentialsNotice::ACCENT = TC::CorePalette::ACCENT_PINK;

    // Auth
    TC::Auth::PILL_EDITOR_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb2);

    // Dropdown
    TC::Dropdown::POPUP_BG = TC::CorePalette::NEAR_BLACK;
    TC::Dropdown::ITEM_BG = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x8c);
    TC::Dropdown::ITEM_HIGHLIGHT = TC::CorePalette::ACCENT_PINK;
    TC::Dropdown::SEPARATOR_DARK = juce::Colour (TC::Argb::Text::SEPARATOR_DARK);
    TC::Dropdown::SEPARATOR_LIGHT = juce::Colour (TC::Argb::Text::SEPARATOR_LIGHT);
    TC::Dropdown::TEXT = TC::Text::PRIMARY;
    TC::Dropdown::TEXT_DISABLED_ALPHA = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80);
    TC::Dropdown::ARROW = TC::Text::PRIMARY;
    TC::Dropdown::COMBO_BG = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Dropdown::COMBO_OUTLINE = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Dropdown::COMBO_BUTTON = juce::Colour (TC::Argb::Text::COMBOBOX_BACKGROUND);
    TC::Dropdown::POPUP_MENU_BG = juce::Colour (0xff1e2b45u);
    TC::Dropdown::TRANSPARENT_FILL = TC::CorePalette::DARK_PURPLE_PILL.withAlpha ((juce::uint8) 0x66);
    TC::Dropdown::TRANSPARENT_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::Dropdown::LABEL_COLOR = TC::Text::LABEL;

    // GraphPalette
    TC::GraphPalette::DEEP_PURPLE = derive (3, TC::Argb::GraphPalette::DEEP_PURPLE);
    TC::GraphPalette::DARK_ORCHID = derive (3, TC::Argb::GraphPalette::DARK_ORCHID);
    TC::GraphPalette::ORCHID = derive (2, TC::Argb::GraphPalette::ORCHID);
    TC::GraphPalette::HOT_PINK = derive (2, TC::Argb::GraphPalette::HOT_PINK);
    TC::GraphPalette::BRIGHT_PURPLE = derive (3, TC::Argb::GraphPalette::BRIGHT_PURPLE);
    TC::GraphPalette::MUTED_PURPLE = derive (3, TC::Argb::GraphPalette::MUTED_PURPLE);
    TC::GraphPalette::DARK_MAGENTA = derive (3, TC::Argb::GraphPalette::DARK_MAGENTA);
    TC::GraphPalette::ENDPOINT_BLUE = derive (3, TC::Argb::GraphPalette::ENDPOINT_BLUE);
    TC::GraphPalette::PLOT_DARK = derive (0, TC::Argb::GraphPalette::PLOT_DARK);
    TC::GraphPalette::BORDER_GRAY = palette.borderGray;

    // Graph
    TC::Graph::PLOT_BACKGROUND = TC::GraphPalette::PLOT_DARK;
    TC::Graph::GRID_LINE = juce::Colour (TC::Argb::GraphPalette::GRID_GRAY);
    TC::Graph::AXIS_LABEL = TC::Text::PRIMARY;
    TC::Graph::HOVER_HIGHLIGHT = TC::Text::PRIMARY;
    TC::Graph::HOVER_BORDER = TC::Text::PRIMARY;
    TC::Graph::LEFT_CHANNEL = TC::CorePalette::LEFT_CHANNEL;
    TC::Graph::RIGHT_CHANNEL = TC::CorePalette::RIGHT_CHANNEL;
    TC::Graph::INPUT_WAVEFORM = TC::GraphPalette::BRIGHT_PURPLE;
    TC::Graph::INPUT_WAVEFORM_GRADIENT = TC::GraphPalette::MUTED_PURPLE;
    TC::Graph::OUTPUT_WAVEFORM = TC::CorePalette::WAVEFORM_PURPLE;
    TC::Graph::OUTPUT_WAVEFORM_LINE = TC::CorePalette::LEFT_CHANNEL;
    TC::Graph::GR_COLOR = TC::CorePalette::WAVEFORM_PINK;
    TC::Graph::GR_LINE = TC::CorePalette::RIGHT_CHANNEL;
    TC::Graph::WAVEFORM_OVERLAY_BG = TC::CorePalette::NEAR_BLACK;
    TC::Graph::ATMOSPHERIC_BASE = TC::GraphPalette::PLOT_DARK;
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
    TC::Graph::VECTORSCOPE_POINT = TC::GraphPalette::DEEP_PURPLE;
    TC::Graph::VECTORSCOPE_GRID = derive (0, TC::Argb::Graph::VECTORSCOPE_GRID);
    TC::Graph::POLAR_ACCENT = TC::CorePalette::ACCENT_PINK;
    TC::Graph::POLAR_OUT_OF_PHASE = TC::CorePalette::ACCENT_PINK;
    TC::Graph::PILL_BUTTON_BORDER = TC::CorePalette::TRACK_GRAY;
    TC::Graph::PILL_BUTTON_TEXT_ON = TC::CorePalette::ACCENT_PINK;
    TC::Graph::PILL_POPUP_BG = TC::CorePalette::NEAR_BLACK;
    TC::Graph::PILL_POPUP_HIGHLIGHT = TC::CorePalette::TRACK_GRAY;

    // QuorvaleDataViz
    TC::QuorvaleDataViz::BUTTON_TEXT_ON = TC::CorePalette::ACCENT_PINK;
    TC::QuorvaleDataViz::ICON_GRAD_END = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::QuorvaleDataViz::TABLE_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0d);
    TC::QuorvaleDataViz::TABLE_SEPARATOR = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x33);

    // AdaptTimeline
    TC::AdaptTimeline::TRACE_DRIVE = TC::CorePalette::ACCENT_PINK;
    TC::AdaptTimeline::TRACE_VELOCITY = derive (3, TD::AdaptTimeline::TRACE_VELOCITY);
    TC::AdaptTimeline::TRACE_GR = TC::CorePalette::WAVEFORM_PINK;
    TC::AdaptTimeline::TRACE_CREST = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::AdaptTimeline::TRACE_LUFS = derive (3, TD::AdaptTimeline::TRACE_LUFS);
    TC::AdaptTimeline::TRACE_CONTENT = derive (2, TD::AdaptTimeline::TRACE_CONTENT);
    TC::AdaptTimeline::TRACE_ALERT = derive (2, TD::AdaptTimeline::TRACE_ALERT);
    TC::AdaptTimeline::TRACE_SHADOW = derive (3, TD::AdaptTimeline::TRACE_SHADOW);
    TC::AdaptTimeline::TRACE_INPUT_LUFS = TC::GraphPalette::BRIGHT_PURPLE;
    TC::AdaptTimeline::TRACE_OUTPUT_LUFS = TC::GraphPalette::ORCHID;
    TC::AdaptTimeline::TRACE_LANE_A_RMS = TC::CorePalette::LEFT_CHANNEL;
    TC::AdaptTimeline::TRACE_LANE_A_MOM = TC::CorePalette::RIGHT_CHANNEL;
    TC::AdaptTimeline::TRACE_LANE_B_RMS = TC::CorePalette::ACCENT_PURPLE;
    TC::AdaptTimeline::TRACE_LANE_B_MOM = TC::CorePalette::ACCENT_PINK_WARM;
    TC::AdaptTimeline::TRACE_LANE_C_RMS = derive (3, TD::AdaptTimeline::TRACE_LANE_C_RMS);
    TC::AdaptTimeline::TRACE_LANE_C_MOM = derive (2, TD::AdaptTimeline::TRACE_LANE_C_MOM);
    TC::AdaptTimeline::TRACE_ACCEL_POSITIVE = derive (3, TD::AdaptTimeline::TRACE_ACCEL_POSITIVE);
    TC::AdaptTimeline::TRACE_ACCEL_NEGATIVE = derive (2, TD::AdaptTimeline::TRACE_ACCEL_NEGATIVE);
    TC::AdaptTimeline::PHASE_RAMP_BG = derive (3, TD::AdaptTimeline::PHASE_RAMP_BG);
    TC::AdaptTimeline::PHASE_HOLD_BG = derive (3, TD::AdaptTimeline::PHASE_HOLD_BG);
    TC::AdaptTimeline::PHASE_MONITOR_BG = derive (2, TD::AdaptTimeline::PHASE_MONITOR_BG);
    TC::AdaptTimeline::PHASE_BASELINE_BG = derive (2, TD::AdaptTimeline::PHASE_BASELINE_BG);
    TC::AdaptTimeline::EVENT_PHASE = derive (3, TD::AdaptTimeline::EVENT_PHASE);
    TC::AdaptTimeline::EVENT_SILENCE = derive (0, TD::AdaptTimeline::EVENT_SILENCE);
    TC::AdaptTimeline::EVENT_GAP = derive (2, TD::AdaptTimeline::EVENT_GAP);
    TC::AdaptTimeline::EVENT_NEW_CONTENT = derive (3, TD::AdaptTimeline::EVENT_NEW_CONTENT);
    TC::AdaptTimeline::EVENT_LABEL_BG = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xd9);
    TC::AdaptTimeline::EVENT_LABEL_TEXT = Detail::legibleTextColour (TC::CorePalette::NEAR_BLACK);
    TC::AdaptTimeline::CEILING_LINE = derive (2, TD::AdaptTimeline::CEILING_LINE);
    TC::AdaptTimeline::PILL_TAB_BORDER = TC::CorePalette::TRACK_GRAY;
    TC::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER = TC::Text::PRIMARY;
    TC::AdaptTimeline::PAUSED_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::AdaptTimeline::TRACK_FILL = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x66);
    TC::AdaptTimeline::DIAG_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xab);
    TC::AdaptTimeline::TRACK_LINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x38);
    TC::AdaptTimeline::TRACK_LINE_SUBTLE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::AdaptTimeline::TRACK_FRAME = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x73);
    TC::AdaptTimeline::CONTROL_SLIDER_TRACK = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    TC::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER = TC::CorePalette::ACCENT_PINK;
    TC::AdaptTimeline::CONTROL_SLIDER_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xb2);
    TC::AdaptTimeline::CONTROL_SLIDER_NEGATIVE = TC::CorePalette::LEFT_CHANNEL.withAlpha ((juce::uint8) 0xd9);
    TC::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x66);
    TC::AdaptTimeline::CONTROL_EDITOR_BG = TC::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 0xa6);
    TC::AdaptTimeline::CONTROL_EDITOR_TEXT = Detail::legibleTextColour (TC::DialogOverlay::BACKGROUND);
    TC::AdaptTimeline::CONTROL_EDITOR_OUTLINE = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xbf);
    TC::AdaptTimeline::CONTENT_POS_BLUE = TC::AdaptTimeline::TRACE_VELOCITY;
    TC::AdaptTimeline::CONTENT_POS_GREEN = TC::AdaptTimeline::TRACE_LUFS;
    TC::AdaptTimeline::CONTENT_POS_GRAY = TC::AdaptTimeline::EVENT_SILENCE;
    TC::AdaptTimeline::CONTENT_POS_PURPLE = TC::CorePalette::PURPLE_MAGENTA;
    TC::AdaptTimeline::CONTENT_POS_RED = TC::AdaptTimeline::TRACE_ALERT;
    TC::AdaptTimeline::CONTENT_POS_ORANGE = TC::AdaptTimeline::TRACE_CONTENT;

    // Atmospheric
    TC::Atmospheric::BASE = TC::CorePalette::NEAR_BLACK;
    TC::Atmospheric::RADIAL_LARGE = derive (3, TC::Argb::Atmospheric::RADIAL_LARGE);
    TC::Atmospheric::RADIAL_MEDIUM_1 = derive (3, TC::Argb::Atmospheric::RADIAL_MEDIUM_1);
    TC::Atmospheric::RADIAL_MEDIUM_2 = derive (3, TC::Argb::Atmospheric::RADIAL_MEDIUM_2);
    TC::Atmospheric::RADIAL_SMALL = derive (3, TC::Argb::Atmospheric::RADIAL_SMALL);
    TC::Atmospheric::RADIAL_ROAM = derive (3, TC::Argb::Atmospheric::RADIAL_ROAM);
    TC::Atmospheric::RADIAL_UPPER_1 = derive (3, TC::Argb::Atmospheric::RADIAL_UPPER_1);
    TC::Atmospheric::RADIAL_UPPER_2 = derive (3, TC::Argb::Atmospheric::RADIAL_UPPER_2);
    TC::Atmospheric::DODGE_PRIMARY = derive (2, TC::Argb::Atmospheric::DODGE_PRIMARY);
    TC::Atmospheric::DODGE_SECONDARY = derive (2, TC::Argb::Atmospheric::DODGE_SECONDARY);
    TC::Atmospheric::OVERLAY_GRAD_1 = derive (3, TC::Argb::Atmospheric::OVERLAY_GRAD_1);
    TC::Atmospheric::OVERLAY_GRAD_2 = derive (2, TC::Argb::Atmospheric::OVERLAY_GRAD_2);
    TC::Atmospheric::WAVY_SET_0 = derive (3, TC::Argb::Atmospheric::WAVY_SET_0);
    TC::Atmospheric::WAVY_SET_1 = derive (2, TC::Argb::Atmospheric::WAVY_SET_1);
    TC::Atmospheric::WAVY_SET_2 = derive (3, TC::Argb::Atmospheric::WAVY_SET_2);

    // MobileUI
    TC::MobileUI::POPUP_BG_SOLID = TC::CorePalette::NEAR_BLACK;
    TC::MobileUI::POPUP_BG = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x80);
    TC::MobileUI::POPUP_ITEM_BG = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x8c);
    TC::MobileUI::POPUP_ITEM_BG_95 = TC::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xf2);
    TC::MobileUI::OVERLAY_DIM = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x40);
    TC::MobileUI::OVERLAY_BACKDROP = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xd9);
    TC::MobileUI::DEVICE_ACCENT_PINK_FAINT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x12);
    TC::MobileUI::PINK_GRAD_1 = TC::CorePalette::GRADIENT_PINK_START;
    TC::MobileUI::PINK_GRAD_2 = TC::CorePalette::GRADIENT_PINK_END;
    TC::MobileUI::GLOW_PURPLE_MAGENTA = TC::CorePalette::PURPLE_MAGENTA;
    TC::MobileUI::GLOW_LEFT_CHANNEL = TC::CorePalette::LEFT_CHANNEL;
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
    TC::MobileUI::SUBTLE_OVERLAY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::MobileUI::SUB_CARD_FILL = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x0a);
    TC::MobileUI::SUB_CARD_BORDER = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x1a);
    TC::MobileUI::MATRIX_PANEL_BG = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x2e);
    TC::MobileUI::STEPPER_BUTTON_PRESS_FILL = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x1f);
    TC::MobileUI::STEPPER_BUTTON_HOVER_FILL = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x0f);
    TC::MobileUI::STEPPER_BUTTON_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    TC::MobileUI::STEPPER_BUTTON_BORDER_ACTIVE = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x4c);
    TC::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x85);
    TC::MobileUI::STEPPER_BUTTON_SUNLIGHT_BORDER_ACTIVE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xbd);
    TC::MobileUI::DEVICE_CARD_SURFACE_WASH = juce::Colour (0xffffffffu).withAlpha ((juce::uint8) 0x0e);
    TC::MobileUI::DEVICE_CARD_OVERLAY = juce::Colour (0xff000000u).withAlpha ((juce::uint8) 0x2e);

    applyOnboardingRamp (false);

    // Mobile
    TC::Mobile::TRANSPORT_ICON = TC::Text::PRIMARY;
    TC::Mobile::TRANSPORT_ICON_DIM = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x99);
    TC::Mobile::TRANSPORT_BG_CIRCLE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x40);
    TC::Mobile::TRANSPORT_BG_LIGHT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::Mobile::TRANSPORT_BG_FAINT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x21);
    TC::Mobile::REPEAT_ACTIVE_BG = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x99);
    TC::Mobile::REPEAT_ACTIVE_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xb2);
    TC::Mobile::REPEAT_ACTIVE_FILL_BRIGHT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xcc);

    // WindowMeter
    TC::WindowMeter::POLARITY_GRID = TC::Graph::VECTORSCOPE_GRID;
    TC::WindowMeter::POLARITY_LABEL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb8);
    TC::WindowMeter::POLARITY_INDICATOR = TC::GraphPalette::DEEP_PURPLE;
    TC::WindowMeter::BALANCE_GRID = TC::Graph::VECTORSCOPE_GRID;
    TC::WindowMeter::BALANCE_INDICATOR = TC::GraphPalette::DEEP_PURPLE;

    // Meter
    TC::Meter::GRADIENT_PURPLE = TC::CorePalette::WAVEFORM_PURPLE;
    TC::Meter::GRADIENT_MID = derive (3, TC::Argb::Meter::GRADIENT_MID);
    TC::Meter::GRADIENT_PINK = TC::CorePalette::WAVEFORM_PINK;
    TC::Meter::SECTION_BG = TC::CorePalette::NEAR_BLACK;
    TC::Meter::WINDOW_OVERLAY = derive (0, TC::Argb::Meter::WINDOW_OVERLAY);

    // MacroUI
    TC::MacroUI::MENU_BG = TC::CorePalette::NEAR_BLACK;
    TC::MacroUI::MENU_BG_ALT = derive (0, TC::Argb::MacroUI::MENU_BG_ALT);
    TC::MacroUI::TITLE_EDITOR_BG = TC::CorePalette::DARK_PURPLE_PILL.withAlpha ((juce::uint8) 0xcc);
    TC::MacroUI::TITLE_EDITOR_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::MacroUI::COMBO_BG = derive (0, TC::Argb::MacroUI::COMBO_BG);
    TC::MacroUI::COMBO_OUTLINE = TC::CorePalette::ACCENT_PURPLE;

    // Browser
    TC::Browser::ROW_CATEGORY_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x12);
    TC::Browser::ROW_CATEGORY_BORDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::Browser::SEARCH_BG = derive (0, TC::Argb::Browser::SEARCH_BG);
    TC::Browser::SEARCH_OUTLINE = derive (1, TC::Argb::Browser::SEARCH_OUTLINE);
    TC::Browser::SEARCH_FOCUSED_OUTLINE = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xbf);
    TC::Browser::ROW_SELECTED = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x42);
    TC::Browser::ROW_EVEN = juce::Colour (0x00000000u);
    TC::Browser::ROW_ODD = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);
    TC::Browser::ROW_SELECTED_ALT = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x33);
    TC::Browser::ROW_EVEN_ALT = juce::Colour (0x00000000u);
    TC::Browser::ROW_ODD_ALT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);
    TC::Browser::TEXT_PRODUCT = TC::CorePalette::ACCENT_PINK;
    TC::Browser::TEXT_CATEGORY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x9e);
    TC::Browser::TEXT_PRESET = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xed);
    TC::Browser::TEXT_SOURCE_FACTORY = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x73);
    TC::Browser::TEXT_SOURCE_USER = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xcc);

    // BrowserOverlay
    TC::BrowserOverlay::OVERLAY_BACKGROUND = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x40);
    TC::BrowserOverlay::PANEL_FILL = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::BrowserOverlay::TABLE_PANEL_BACKGROUND = TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x99);
    TC::BrowserOverlay::TABLE_PANEL_BORDER = TC::GraphPalette::DARK_MAGENTA;
    TC::BrowserOverlay::ROW_SELECTED = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x42);
    TC::BrowserOverlay::ROW_EVEN = juce::Colour (0x00000000u);
    TC::BrowserOverlay::ROW_ODD = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);
    TC::BrowserOverlay::ROW_SELECTED_ALT = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x33);
    TC::BrowserOverlay::ROW_EVEN_ALT = juce::Colour (0x00000000u);
    TC::BrowserOverlay::ROW_ODD_ALT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);

    // SyncUI
    TC::SyncUI::PANEL_BG = TC::CorePalette::DARK_PURPLE_BLACK;
    TC::SyncUI::DARK_PURPLE = derive (1, TC::Argb::SyncUI::DARK_PURPLE);
    TC::SyncUI::PROGRESS_FILL = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);
    TC::SyncUI::ROW_ODD = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);
    TC::SyncUI::ROW_CATEGORY_HEADER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x12);
    TC::SyncUI::SERVER_ACCENT = TC::CorePalette::ACCENT_PINK;
    TC::SyncUI::PRODUCT_HEADER_TEXT = TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xd9);

    // StylizedTable
    TC::StylizedTable::DEFAULT_BG = TC::CorePalette::DARK_BG_RAISED.withAlpha ((juce::uint8) 0x59);
    TC::StylizedTable::LIGHT_ACCENT = TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x42);
    TC::StylizedTable::DARK_ACCENT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0a);
    TC::StylizedTable::BORDER_START = TC::RoundedPanel::BORDER_GRADIENT_1;
    TC::StylizedTable::BORDER_END = TC::RoundedPanel::BORDER_GRADIENT_4;
    TC::StylizedTable::TEXT = TC::Text::PRIMARY;
    TC::StylizedTable::SCROLLBAR_THUMB = TC::CorePalette::ACCENT_PINK;

    // MacroVisualization
    TC::MacroVisualization::PANEL_BORDER = derive (3, TC::Argb::MacroVisualization::PANEL_BORDER);
    TC::MacroVisualization::GLOW_PRIMARY = TC::CorePalette::PURPLE_MAGENTA;
    TC::MacroVisualization::GLOW_SECONDARY = TC::CorePalette::LEFT_CHANNEL;

    if (Detail::isLightBackground (seeds.backgroundBase))
        applyLightModeOverrides();
}

void ThemeManager::applyOnboardingRamp (bool lightBackground)
{

    // Onboarding
    TC::Onboarding::TEXT_PRIMARY = TC::Text::PRIMARY;
    TC::Onboarding::TEXT_PRIMARY_90 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xe6);
    TC::Onboarding::TEXT_PRIMARY_85 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xd9);
    TC::Onboarding::TEXT_PRIMARY_80 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xcc);
    TC::Onboarding::TEXT_PRIMARY_70 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb2);
    TC::Onboarding::TEXT_PRIMARY_60 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x99);
    TC::Onboarding::TEXT_PRIMARY_50 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80);
    TC::Onboarding::TEXT_PRIMARY_30 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::Onboarding::ACCENT_1 = TC::CorePalette::GRADIENT_PINK_START;
    TC::Onboarding::ACCENT_2 = TC::CorePalette::GRADIENT_PINK_END;
    TC::Onboarding::WHITE_OVERLAY_05 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0d);
    TC::Onboarding::WHITE_OVERLAY_08 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14);
    TC::Onboarding::WHITE_OVERLAY_12 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::Onboarding::WHITE_OVERLAY_15 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x26);
    TC::Onboarding::WHITE_OVERLAY_19 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x30);
    TC::Onboarding::WHITE_OVERLAY_25 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x40);
    TC::Onboarding::WHITE_OVERLAY_37 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x5e);
    TC::Onboarding::WHITE_OVERLAY_50 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80);
    TC::Onboarding::SCROLLBAR_THUMB = TC::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) 0x80);
    TC::Onboarding::CLOSE_X_COLOR = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xb2);

    // Onboarding::QuorvaleFlow
    TC::Onboarding::QuorvaleFlow::PANEL_BG = lightBackground ? TC::CorePalette::DARK_PURPLE_BLACK
                                                                : juce::Colour (0xff000000u);
    TC::Onboarding::QuorvaleFlow::BORDER_GRAD_1 = TC::CorePalette::ACCENT_PURPLE;
    TC::Onboarding::QuorvaleFlow::BORDER_GRAD_2 = TC::CorePalette::PURPLE_MAGENTA;
    TC::Onboarding::QuorvaleFlow::BORDER_GRAD_3 = TC::CorePalette::ACCENT_PINK_LIGHT;
    TC::Onboarding::QuorvaleFlow::DISMISS_OUTLINE_HOVER = TC::Text::PRIMARY;
    TC::Onboarding::QuorvaleFlow::DISMISS_OUTLINE_NORMAL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x54);
    TC::Onboarding::QuorvaleFlow::INPUT_BG = TC::CorePalette::DARK_BG_RAISED;
    TC::Onboarding::QuorvaleFlow::INPUT_TEXT = TC::Text::PRIMARY;
    TC::Onboarding::QuorvaleFlow::INPUT_OUTLINE = TC::CorePalette::ACCENT_PURPLE;
    TC::Onboarding::QuorvaleFlow::INPUT_OUTLINE_FOCUSED = TC::CorePalette::PURPLE_MAGENTA;
    TC::Onboarding::QuorvaleFlow::LOCKED_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xcc);
    TC::Onboarding::QuorvaleFlow::RESULT_HOVER_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::Onboarding::QuorvaleFlow::TABLE_ROW_ALT_1 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0f);
    TC::Onboarding::QuorvaleFlow::TABLE_ROW_ALT_2 = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x05);
    TC::Onboarding::QuorvaleFlow::TABLE_ROW_SELECTED = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    TC::Onboarding::QuorvaleFlow::ALPHABET_BAR_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xd9);
    TC::Onboarding::QuorvaleFlow::ICON_CIRCLE_OUTLINE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c);
    TC::Onboarding::QuorvaleFlow::AXIS_LABEL = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xcc);
    TC::Onboarding::QuorvaleFlow::PLACEHOLDER_TEXT = TC::Text::SECONDARY.withAlpha ((juce::uint8) 0xcc);
    TC::Onboarding::QuorvaleFlow::FORM_PLACEHOLDER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xcc);
    TC::Onboarding::QuorvaleFlow::FORM_FIELD_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1f);
    TC::Onboarding::QuorvaleFlow::CIRCLE_BG = TC::CorePalette::NEAR_BLACK;
    TC::Onboarding::QuorvaleFlow::BUTTON_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1a);
    TC::Onboarding::QuorvaleFlow::TRACK_BG = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x26);
    TC::Onboarding::QuorvaleFlow::GRID_MARKER = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x40);
    TC::Onboarding::QuorvaleFlow::LEGEND_TEXT = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xab);
    TC::Onboarding::QuorvaleFlow::MARKER_WHITE = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x66);
}
} // namespace Theme
