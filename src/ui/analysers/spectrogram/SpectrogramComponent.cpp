/*
 * Builds the spectrogram's controls and routes what they and the host change to the analyser,
 * which produces rows of levels, or to the view model, which paint reads. Parameter values travel
 * through one relay per parameter to applyParameterValue. Enabling, a new tap and a change of
 * on-screen state meet in updateAnalysisThread, which starts and stops the analysis and the
 * repaint clock together. The clock compares the analyser's row counter with the one recorded by
 * the last paint and repaints just the slice area. Construction has a fixed order: widgets, then
 * size, then analysis.
 */
#include "ui/analysers/spectrogram/SpectrogramComponent.h"

#include "ui/analysers/spectrogram/SpectrogramParameterMapping.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

namespace
{
// One button caption in two forms: the table is looked up together with a parameter tree, the key
// alone while no tree is attached. applyChannelButtonTexts chooses between them.
struct SpectrogramChannelText
{
    const char* const* table;
    const char* key;
};

// The position in this array is the channel mode, so the order must match the analyser's
// numbering: entry 3 captions the button that selects mode 3. Being a local static, the array is
// built on the first call and not during static initialisation.
const std::array<SpectrogramChannelText, SpectrogramAnalyser::channelCount>& spectrogramChannelTexts()
{
    static const std::array<SpectrogramChannelText, SpectrogramAnalyser::channelCount> texts { {
        { LocaleStrings::fft_stereo, "fft_stereo" },
        { LocaleStrings::fft_left, "fft_left" },
        { LocaleStrings::fft_right, "fft_right" },
        { LocaleStrings::fft_mid, "fft_mid" },
        { LocaleStrings::fft_sides, "fft_sides" },
    } };
    return texts;
}

// Display floors of the selector's items, ids 1 to 5.
constexpr std::array<float, 5> spectrogramSelectorFloors { -20.0f, -40.0f, -60.0f, -80.0f, -100.0f };
} // namespace

//==============================================================================
SpectrogramComponent::SpectrogramComponent()
{
    // The relays are created in the order of the id list because parameterChanged finds a relay by
    // the position of its id. Each lambda holds its own copy of the id, so it does not depend on
    // the loop variable.
    for (const auto& id : SpectrogramParameters::listenedParameterIds())
        parameterRelays.push_back (std::make_unique<ParameterValueRelay> ([this, id] (float value)
                                                                         { applyParameterValue (id, value); }));
    // This must come before setSize, which calls resized() at once, and resized() dereferences all
    // the channel buttons.
    setUpWidgets();
    setSize (340, 250);
    updateAnalysisThread();
    // Registered last, when the widgets that localeChanged rewrites exist.
    LocaleManager::getInstance().addLocaleListener (this);
}

SpectrogramComponent::~SpectrogramComponent()
{
    // The sources of later callbacks (clock, parameter tree, locale manager) are cut off before
    // the controls are taken apart.
    analysis.setRunning (false);
    stopTimer();
    removeSpectrogramParameterListeners();
    LocaleManager::getInstance().removeLocaleListener (this);

    gridWarpSlider.onValueChange = nullptr;
    dbFloorSelector.onChange = nullptr;

    for (auto& button : channelButtons)
    {
        button->removeListener (this);
        button->setLookAndFeel (nullptr);
    }

    // selectorLookAndFeel is declared after the selector and is therefore destroyed before it, so
    // the selector has to let go of it here.
    dbFloorSelector.setLookAndFeel (nullptr);
}

void SpectrogramComponent::setUpWidgets()
{
    titleLabel.setText (localeText ("spectrogram_title"), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (titleFont (12.0f));
    // Clicks and mouse moves over the title fall through to the component behind it.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    for (int mode = 0; mode < SpectrogramAnalyser::channelCount; ++mode)
    {
        auto button = std::make_unique<HorizontalButton> (juce::String (spectrogramChannelTexts()[(size_t) mode].key));
        // A click flips the button's own state before buttonClicked runs. setChannelMode then sets
        // all the toggles again from the analyser's mode, so clicking the lit button leaves it
        // lit.
        button->setClickingTogglesState (true);
        button->setFontHeight (12.0f);
        button->addListener (this);
        button->setToggleState (mode == analysis.getChannelMode(), juce::dontSendNotification);
        addAndMakeVisible (*button);
        channelButtons[(size_t) mode] = std::move (button);
    }
    applyChannelButtonTexts();

    // Ids start at 1 because a combo box uses 0 for no selection. Id 3 reads entry 2 and is shown
    // as "-60 dB".
    for (int id = 1; id <= (int) spectrogramSelectorFloors.size(); ++id)
        dbFloorSelector.addItem (juce::String (juce::roundToInt (spectrogramSelectorFloors[(size_t) id - 1])) + " dB", id);
    // Selected quietly: -100 dB is the floor already, and a posted notification could arrive
    // after the container has applied a stored floor and undo it.
    dbFloorSelector.setSelectedId ((int) spectrogramSelectorFloors.size(), juce::dontSendNotification);
    dbFloorSelector.setJustificationType (juce::Justification::centred);
    selectorLookAndFeel = std::make_unique<ArrowOnlyComboBoxLookAndFeel>();
    dbFloorSelector.setLookAndFeel (selectorLookAndFeel.get());
    // The change may be delivered after it was made, so the handler holds a safe pointer that
    // turns null once the component is gone. A change that arrives while the component has no
    // parent is ignored.
    dbFloorSelector.onChange = [safe = juce::Component::SafePointer<SpectrogramComponent> (this)]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || self->getParentComponent() == nullptr)
            return;

        const int id = self->dbFloorSelector.getSelectedId();
        if (id >= 1 && id <= (int) spectrogramSelectorFloors.size())
            self->setDbFloor (spectrogramSelectorFloors[(size_t) id - 1]);
        else
            self->repaint();
    };
    addAndMakeVisible (dbFloorSelector);

    // The slider is an invisible store for the warp: fully transparent and deaf to the mouse, it
    // supplies the range, the 0.01 step and the change callback. mouseWheelMove writes it and
    // onValueChange carries the value into the view.
    gridWarpSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    gridWarpSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    gridWarpSlider.setRange (-1.0, 1.0, 0.01);
    gridWarpSlider.setValue (0.0, juce::dontSendNotification);
    gridWarpSlider.setAlpha (0.0f);
    gridWarpSlider.setInterceptsMouseClicks (false, false);
    gridWarpSlider.onValueChange = [safe = juce::Component::SafePointer<SpectrogramComponent> (this)]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || self->getParentComponent() == nullptr)
            return;

        const float warp = juce::jlimit (-1.0f, 1.0f, (float) self->gridWarpSlider.getValue());
        // An unchanged warp costs no repaint, and so no new chart layer.
        if (warp != self->view.gridWarp)
        {
            self->view.gridWarp = warp;
            self->repaint();
        }
    };
    addAndMakeVisible (gridWarpSlider);

    applyWidgetColours();
}

juce::Font SpectrogramComponent::titleFont (float size)
{
    return juce::Font (size, juce::Font::bold);
}

// Gives both toggle states the same caption. It does not lay anything out, so a caller that
// changes the captions after the first layout has to call resized() as well, as localeChanged
// does, because button widths follow the text.
void SpectrogramComponent::applyChannelButtonTexts()
{
    for (int mode = 0; mode < SpectrogramAnalyser::channelCount; ++mode)
    {
        const auto& text = spectrogramChannelTexts()[(size_t) mode];
        const auto caption = parameterTree != nullptr ? LocaleStrings::getLocalizedText (text.table, *parameterTree)
                                                      : localeText (text.key);
        channelButtons[(size_t) mode]->setStateTexts (caption, caption);
    }
}

void SpectrogramComponent::applyWidgetColours()
{
    for (auto& button : channelButtons)
    {
        button->setColour (juce::TextButton::buttonColourId, TC::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::buttonOnColourId, TC::Button::TRANSPARENT_BG);
        button->setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
        button->setColour (juce::TextButton::textColourOnId, TC::Graph::PILL_BUTTON_TEXT_ON);
    }

    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    dbFloorSelector.setColour (juce::ComboBox::backgroundColourId, TC::Button::TRANSPARENT_BG);
    // The text gets the same colour as the background, leaving the chevron as what shows on the
    // closed selector.
    dbFloorSelector.setColour (juce::ComboBox::textColourId, TC::Button::TRANSPARENT_BG);
    dbFloorSelector.setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
}

//==============================================================================
void SpectrogramComponent::setEnabled (bool shouldBeEnabled)
{
    // The repaint depends on the analyser's answer, but the thread state is worked out again on
    // every call.
    if (analysis.setEnabled (shouldBeEnabled))
        repaint();

    updateAnalysisThread();
}

void SpectrogramComponent::analyseFrom (ZAROVisualization::StereoRingTap& tap)
{
    // Only the address is handed on: the tap still belongs to the caller and has to outlive its
    // use by the analyser.
    analysis.setTap (&tap);
    updateAnalysisThread();
}

// The one place that decides whether analysis runs: it must be enabled and the component on
// screen. A running timer is left alone because startTimer resets the countdown. A host calling
// setEnabled every 20 ms would otherwise keep pushing the 55 ms tick ahead of itself and no tick
// would come.
void SpectrogramComponent::updateAnalysisThread()
{
    const auto running = analysis.isAnalysisEnabled() && onScreenWatcher.isOnScreen();
    analysis.setRunning (running);

    // Off screen no rows arrive, so the repaint clock has nothing to look for.
    if (! running)
        stopTimer();
    else if (! isTimerRunning())
        startTimer (repaintIntervalMs);
}

void SpectrogramComponent::configureFft (int order, int windowType)
{
    const int before = analysis.getFftOrder();
    analysis.configureFft (order, windowType);

    // The order is compared as the analyser reports it, before and after, so a request that leaves
    // it unchanged does not touch the clock. After a real change the countdown starts afresh with
    // a full interval.
    if (analysis.getFftOrder() != before && isTimerRunning())
        startTimer (repaintIntervalMs);
}

// Ignores NaN and infinities. The view takes floor and ceiling back from the analyser instead of
// using the argument, so the drawing works with the same range as the analysis even if the
// analyser adjusts the value.
void SpectrogramComponent::setDbFloor (float db)
{
    if (! std::isfinite (db))
        return;

    analysis.setDbFloor (db);
    view.dbFloor = analysis.getDbFloor();
    view.dbCeiling = analysis.getDbCeiling();
    repaint();
}

void SpectrogramComponent::setVisibleHistoryFrames (int frames)
{
    // Requests above historyCapacity are cut to it. drawSlices asks for this many rows and draws
    // however many it gets.
    view.visibleHistoryFrames = juce::jmin (SpectrogramAnalyser::historyCapacity, frames);
    repaint();
}

// Slice count, fade and intensity are not part of chartLayerKey, so changing them draws new slices
// over the existing chart layer.
void SpectrogramComponent::setRenderedSlices (int slices)
{
    view.renderedSlices = slices;
    repaint();
}

void SpectrogramComponent::setFadeOpacity (float opacity)
{
    view.fadeOpacity = opacity;
    repaint();
}

void SpectrogramComponent::setIntensityAlpha (float alpha)
{
    view.intensityAlpha = alpha;
    repaint();
}

void SpectrogramComponent::setChannelMode (int mode)
{
    analysis.setChannelMode (mode);

    // The toggles follow the mode the analyser holds, not the argument. They are set without
    // notification, since a notification would come back through buttonClicked into this method.
    for (int i = 0; i < SpectrogramAnalyser::channelCount; ++i)
        channelButtons[(size_t) i]->setToggleState (i == analysis.getChannelMode(), juce::dontSendNotification);

    repaint();
}

//==============================================================================
void SpectrogramComponent::listenToParameters (juce::AudioProcessorValueTreeState& tree)
{
    // Leaving the previous tree first prevents double registration when this is called again. The
    // tree is not owned and must outlive the component, whose destructor still calls into it.
    removeSpectrogramParameterListeners();
    parameterTree = &tree;

    for (const auto& id : SpectrogramParameters::listenedParameterIds())
        tree.addParameterListener (id, this);
}

// Leaves parameterTree set, because applyChannelButtonTexts goes on reading captions through it.
void SpectrogramComponent::removeSpectrogramParameterListeners()
{
    if (parameterTree == nullptr)
        return;

    for (const auto& id : SpectrogramParameters::listenedParameterIds())
        parameterTree->removeParameterListener (id, this);
}

void SpectrogramComponent::parameterChanged (const juce::String& parameterId, float newValue)
{
    // Host automation may arrive on the audio thread, and paint reads the view: each
    // parameter's relay carries its latest value to the message thread.
    const auto index = SpectrogramParameters::listenedParameterIds().indexOf (parameterId);
    // An id that is not in the list has index -1, fails this check and is dropped.
    if (juce::isPositiveAndBelow (index, (int) parameterRelays.size()))
        parameterRelays[(size_t) index]->deliverNowOrPost (newValue);
}

void SpectrogramComponent::applyParameterValue (const juce::String& parameterId, float value)
{
    // The mapping writes the value into the analyser or the view, and its result says whether a
    // repaint is due.
    if (SpectrogramParameters::apply (parameterId, value, analysis, view))
        repaint();
}

//==============================================================================
void SpectrogramComponent::resized()
{
    // The layout measures through these two callbacks while it tries font sizes. Measuring a
    // button changes its font, so the final size is set again on every button below.
    const auto layout = SpectrogramRenderPlan::layoutControls (
        getWidth(), getHeight(),
        [this] (float size) { return (int) std::ceil (titleFont (size).getStringWidthFloat (titleLabel.getText())); },
        [this] (int index, int height, float size)
        {
            auto& button = *channelButtons[(size_t) index];
            button.setFontHeight (size);
            return button.getWidthToFit (height);
        });

    dbFloorSelector.setBounds (layout.dbFloorSelector);
    for (int i = 0; i < SpectrogramAnalyser::channelCount; ++i)
    {
        auto& button = *channelButtons[(size_t) i];
        button.setBounds (layout.channelButtons[(size_t) i]);
        button.setFontHeight (layout.fontSize);
    }

    titleLabel.setBounds (layout.title);
    if (layout.titleShown)
    {
        titleLabel.setFont (titleFont (layout.fontSize));
        titleLabel.toFront (false);
    }

    gridWarpSlider.setBounds (layout.gridWarpSlider);
}

// The cursor is set on each call, but a repaint follows only when the pointer crosses the strip's
// edge. The hover flag belongs to the chart layer's key, so each crossing draws that layer again.
void SpectrogramComponent::updateWarpHover (juce::Point<int> position)
{
    const bool inside = SpectrogramRenderPlan::warpStripBounds (getHeight()).contains (position);
    setMouseCursor (inside ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);

    if (inside != warpStripHovered)
    {
        warpStripHovered = inside;
        repaint();
    }
}

void SpectrogramComponent::mouseMove (const juce::MouseEvent& event)
{
    updateWarpHover (event.getEventRelativeTo (this).getPosition());
}

void SpectrogramComponent::mouseExit (const juce::MouseEvent&)
{
    if (! warpStripHovered)
        return;

    warpStripHovered = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SpectrogramComponent::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Outside the strip the base class gets the event and passes it on to the parent, so an
    // enclosing view can still scroll.
    if (! SpectrogramRenderPlan::warpStripBounds (getHeight()).contains (event.getEventRelativeTo (this).getPosition()))
    {
        juce::Component::mouseWheelMove (event, wheel);
        return;
    }

    // Scrolling up moves 1 kHz to the right.
    const double warp = juce::jlimit (-1.0, 1.0, gridWarpSlider.getValue() - 0.25 * (double) wheel.deltaY);
    // Warp 0 and a deltaY of 0.4 give -0.1; 0.95 and -0.4 would give 1.05 and stop at 1. The sum
    // starts from the slider, which holds the new value at once, so several wheel events add up
    // before the posted callback updates the view.
    gridWarpSlider.setValue (warp, juce::sendNotificationAsync);
}

//==============================================================================
void SpectrogramComponent::buttonClicked (juce::Button* button)
{
    for (int mode = 0; mode < SpectrogramAnalyser::channelCount; ++mode)
        if (button == channelButtons[(size_t) mode].get())
        {
            setChannelMode (mode);
            return;
        }

    repaint();
}

// paintedRows is updated by drawSlices and not here, so a repaint that has not happened yet is
// asked for again on the next tick.
void SpectrogramComponent::timerCallback()
{
    // Only new rows are worth a paint, and they change only the slices: the controls, the
    // labels and whatever lies behind the rest of the view stay as they are.
    if (analysis.getRowsWritten() != paintedRows)
        repaint (getSliceArea());
}

// When called on another thread it posts itself to the message thread and returns. New texts have
// new widths, hence the layout before the repaint.
void SpectrogramComponent::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (SpectrogramComponent& self) { self.localeChanged(); }))
        return;

    applyChannelButtonTexts();
    titleLabel.setText (localeText ("spectrogram_title"), juce::dontSendNotification);
    resized();
    repaint();
}

void SpectrogramComponent::refreshThemeColours()
{
    for (auto& button : channelButtons)
        button->refreshThemeColours();

    // This follows the buttons' own refresh so that the colours chosen here are the ones that
    // stay.
    applyWidgetColours();
    repaint();
}

//==============================================================================
void SpectrogramComponent::ArrowOnlyComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int,
                                                                      int, int, juce::ComboBox& box)
{
    // The pill is inset by 1.2 on each side and up to 2 more above and below. A 60 by 24 box gives
    // an outline of 57.6 by 17.6 at (1.2, 3.2) with corner radius 8.8. The limits keep the sizes
    // from going negative: at height 4 the upper margin takes the remaining 1.6 and the pill's
    // height is 0.
    const float bw = (float) box.getWidth(), bh = (float) box.getHeight();
    const float w = juce::jmax (bw - 2.4f, 0.0f), h = juce::jmax (bh - 2.4f, 0.0f);
    const float top = juce::jmin (h, 2.0f);
    const float bottom = juce::jmin (h - top, 2.0f);
    const float pill = h - top - bottom;

    const juce::Rectangle<float> outline (1.2f, 1.2f + top, w, pill);
    g.setColour (TC::Button::TRANSPARENT_BG);
    g.fillRoundedRectangle (outline, 0.5f * pill);
    g.setColour (TC::Graph::PILL_BUTTON_BORDER);
    g.drawRoundedRectangle (outline, 0.5f * pill, 1.1f);

    const float W = (float) width, H = (float) height;
    g.setColour (TC::Text::PRIMARY);
    // Two strokes meet at half the width and 65% of the height, forming a chevron that points down
    // and scales with the box.
    g.drawLine (0.18f * W, 0.35f * H, 0.5f * W, 0.65f * H, 2.0f);
    g.drawLine (0.82f * W, 0.35f * H, 0.5f * W, 0.65f * H, 2.0f);
}

void SpectrogramComponent::ArrowOnlyComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (TC::Graph::PILL_POPUP_BG);
    g.setColour (TC::Graph::PILL_BUTTON_BORDER);
    g.drawRect (0, 0, width, height, 1);
}

// Draws separators, the highlight and the text alone; the tick, submenu, shortcut, icon and active
// arguments have no effect on the item.
void SpectrogramComponent::ArrowOnlyComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                           bool isSeparator, bool, bool isHighlighted, bool, bool,
                                                                           const juce::String& text, const juce::String&,
                                                                           const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        const float y = (float) area.getY() + (float) juce::jmax (area.getHeight(), 0) / 2.0f - 1.0f;
        g.setColour (TC::Graph::PILL_BUTTON_BORDER);
        g.drawLine ((float) area.getX() + 5.0f, y, (float) area.getRight() - 5.0f, y, 1.0f);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (TC::Graph::PILL_POPUP_HIGHLIGHT);
        g.fillRect (area);
    }

    g.setColour (TC::Text::PRIMARY);
    g.setFont (getPopupMenuFont());
    // The text keeps 10 pixels free on either side. The limit stops an item narrower than 20 from
    // getting a negative width, and text that is too long ends in an ellipsis.
    g.drawText (text, area.getX() + 10, area.getY(), juce::jmax (area.getWidth() - 20, 0), area.getHeight(),
                juce::Justification::centredLeft, true);
}

juce::Font SpectrogramComponent::ArrowOnlyComboBoxLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::plain);
}
