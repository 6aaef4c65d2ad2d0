/*
 * Projects the stored pairs onto a half dome in perspective and provides the hover panel that
 * turns it. A drag, typed number or parameter change reaches a row's slider; the row tells the
 * panel, which passes the four angles and perspective values to applyViewValues, and the row
 * writes its parameter unless the change came from there. New view values mark the points and the
 * wireframe for rebuilding. update3DCache fills the stem and dot groups, and paint3D draws them
 * over the wireframe, with both using projection3D so that they line up.
 */
#include "ui/analysers/stereo/PolarSampleComponent3D.h"

#include "ui/analysers/stereo/PolarSampleComponent.h"
#include "ui/constants/PolarFitDirections.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <cmath>

namespace
{
namespace TC = TemplateConstantsV2;
namespace Graph = TemplateConstantsV2::Graph;

juce::Colour scaledAlpha (juce::Colour colour, float factor)
{
    // An alpha of 200 at factor 0.76 becomes 152. Factors above 1 stop at 255; a negative factor
    // would wrap around in the cast, so callers must pass zero or more.
    return colour.withAlpha ((juce::uint8) std::min (255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

const char* const perspectiveGearIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path fill=\"#FFFFFF\" fill-rule=\"evenodd\" d=\"M10.3 2h3.4l.5 2.6 2.4 1 2.2-1.5 2.4 2.4-1.5 2.2 1 2.4 2.6.5v3.4l-2.6.5-1 2.4"
    " 1.5 2.2-2.4 2.4-2.2-1.5-2.4 1-.5 2.6h-3.4l-.5-2.6-2.4-1-2.2 1.5-2.4-2.4 1.5-2.2-1-2.4L2 13.7v-3.4l2.6-.5 1-2.4"
    "-1.5-2.2 2.4-2.4 2.2 1.5 2.4-1zM12 8.5a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7z\"/></svg>";
} // namespace

//==============================================================================
void PolarPerspectiveSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                          float sliderPos, float, float, juce::Slider::SliderStyle,
                                                          juce::Slider& slider)
{
    // The enabled state is the sole sign of a locked row here: the track, fill and thumb fade to
    // about a third.
    const auto opacity = slider.isEnabled() ? 1.0f : 0.34f;
    const auto colour = [opacity] (juce::Colour c) { return c.withMultipliedAlpha (opacity); };
    const auto left = (float) x, w = (float) width;
    const auto cy = (float) y + (float) height / 2.0f;

    g.setColour (colour (TC::AdaptTimeline::CONTROL_SLIDER_TRACK));
    g.fillRoundedRectangle (left, cy - 1.5f, w, 3.0f, 1.5f);

    const auto range = slider.getRange();
    // The two properties are set by PolarPerspectiveControlRow::configure. An empty range takes
    // the plain branch, as finding the centre divides by the range length.
    if ((bool) slider.getProperties().getWithDefault ("centeredFill", false) && range.getLength() > 0.0)
    {
        const auto centreValue = (double) slider.getProperties().getWithDefault ("centerValue", range.getStart());
        // For yaw, from -180 to 180 with its centre at 0, this is 0.5, the middle of the track.
        const auto c = juce::jlimit (0.0, 1.0, (centreValue - range.getStart()) / range.getLength());
        const auto cx = left + (float) c * w;
        const auto tx = juce::jlimit (left, left + w, sliderPos);

        g.setColour (colour (TC::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE));
        g.fillRect (juce::Rectangle<float> (cx - 0.75f, cy - 6.0f, 1.5f, 12.0f));
        if (tx != cx)
        {
            // The fill runs from the centre to the thumb in either direction, with a colour of its
            // own for values below the centre. At the centre itself there is nothing to fill.
            g.setColour (colour (tx >= cx ? TC::AdaptTimeline::CONTROL_SLIDER_FILL : TC::AdaptTimeline::CONTROL_SLIDER_NEGATIVE));
            g.fillRoundedRectangle (std::min (tx, cx), cy - 1.5f, std::abs (tx - cx), 3.0f, 1.5f);
        }
    }
    else
    {
        g.setColour (colour (TC::AdaptTimeline::CONTROL_SLIDER_FILL));
        g.fillRoundedRectangle (left, cy - 1.5f, juce::jlimit (0.0f, w, sliderPos - left), 3.0f, 1.5f);
    }

    // Two discs of 12 and 10 pixels leave a ring 1 pixel wide. The thumb uses the position as
    // given, while the fills above are held within the track.
    g.setColour (colour (TC::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER));
    g.fillEllipse (sliderPos - 6.0f, cy - 6.0f, 12.0f, 12.0f);
    g.setColour (colour (TC::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER));
    g.fillEllipse (sliderPos - 5.0f, cy - 5.0f, 10.0f, 10.0f);
}

//==============================================================================
PolarRelativeDragSlider::PolarRelativeDragSlider()
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The slider is drawn from a cached image, so a change that does not come through its value
    // needs an explicit repaint, as in refreshThemeColours of the row.
    setBufferedToImage (true);
}

void PolarRelativeDragSlider::mouseDown (const juce::MouseEvent& e)
{
    // The press only marks where a drag starts: a click never moves the value.
    dragStartPosition = e.position;
    // The drag is measured from this value. The gesture is opened here, before the first change,
    // so that a host sees the whole drag as one.
    dragStartValue = getValue();
    if (onDragStarted)
        onDragStarted();
}

void PolarRelativeDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    // An empty range has nothing to drag through.
    const auto span = getMaximum() - getMinimum();
    if (span <= 0.0)
        return;

    const auto pixels = e.mods.isShiftDown() ? fineDragSpan : dragSpan;
    // A drag of the full pixel span crosses the whole range, so half of it moves yaw by 180
    // degrees. Working from the start value keeps rounding to the step from adding up, and
    // returning to the press point restores the value.
    const auto value = dragStartValue + (double) (e.position.x - dragStartPosition.x) / pixels * span;
    // Synchronous, so every step of a drag lands inside the drag's own gesture.
    setValue (juce::jlimit (getMinimum(), getMaximum(), value), juce::sendNotificationSync);
}

void PolarRelativeDragSlider::mouseUp (const juce::MouseEvent& e)
{
    // The base class finishes first and the gesture closes last, matching the beginGesture from
    // the press.
    juce::Slider::mouseUp (e);
    if (onDragEnded)
        onDragEnded();
}

//==============================================================================
PolarPerspectiveControlRow::PolarPerspectiveControlRow (const juce::String& name, PolarPerspectiveSliderLookAndFeel& sliderLook)
    : juce::Component (name)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (juce::Font (11.0f, juce::Font::bold));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    // The name lets clicks through to the row behind it, whereas a single click on the value opens
    // it for typing.
    nameLabel.setInterceptsMouseClicks (false, false);

    valueLabel.setFont (juce::Font (11.0f, juce::Font::bold));
    valueLabel.setJustificationType (juce::Justification::centredRight);
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    valueLabel.onTextChange = [this] { textTyped(); };

    slider.setLookAndFeel (&sliderLook);
    slider.onValueChange = [this] { sliderValueChanged(); };
    // The attachment is looked up when a drag starts, not when the row is built, because
    // connectToParameter comes later and may not come at all.
    slider.onDragStarted = [this]
    {
        if (attachment != nullptr)
            attachment->beginGesture();
    };
    slider.onDragEnded = [this]
    {
        if (attachment != nullptr)
            attachment->endGesture();
    };

    refreshThemeColours();
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (slider);
}

PolarPerspectiveControlRow::~PolarPerspectiveControlRow()
{
    // The attachment's callback sets this row's slider and label, so it goes before they do. The
    // slider then lets go of the look-and-feel, which the row uses but does not own.
    attachment.reset();
    slider.setLookAndFeel (nullptr);
}

void PolarPerspectiveControlRow::refreshThemeColours()
{
    nameLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xD1));
    valueLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xF0));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_OUTLINE);
    // The slider's look reads the theme constants directly and the slider is buffered, so without
    // this repaint it would keep showing the old colours.
    slider.repaint();
    repaint();
}

void PolarPerspectiveControlRow::configure (double minimum, double maximum, double step, double newDefault, int decimals,
                                            bool centredFill)
{
    // The range has to be in place before the value at the end, which the slider limits and rounds
    // to this range and step.
    slider.setRange (minimum, maximum, step);
    slider.setNumDecimalPlacesToDisplay (decimals);
    decimalPlaces = decimals;
    defaultValue = newDefault;
    slider.setDoubleClickReturnValue (true, newDefault);
    if (centredFill)
    {
        // Read by the slider's look. The centre is fixed at 0, so a row with centred fill needs a
        // range that contains 0.
        slider.getProperties().set ("centeredFill", true);
        slider.getProperties().set ("centerValue", 0.0);
    }
    setValue (newDefault, juce::dontSendNotification);
}

juce::String PolarPerspectiveControlRow::textFor (double value) const
{
    return juce::String (value, decimalPlaces);
}

void PolarPerspectiveControlRow::setValue (double value, juce::NotificationType notification)
{
    // The text is taken back from the slider and not from the argument, so it shows the value in
    // effect: 12.34 with a step of 0.1 reads 12.3. A box being typed in is left alone.
    slider.setValue (value, notification);
    if (! valueLabel.isBeingEdited())
        valueLabel.setText (textFor (slider.getValue()), juce::dontSendNotification);
}

void PolarPerspectiveControlRow::sliderValueChanged()
{
    if (! valueLabel.isBeingEdited())
        valueLabel.setText (textFor (slider.getValue()), juce::dontSendNotification);

    // The listener hears of the change first and the parameter after it, both within the slider's
    // own notification.
    if (onChange)
        onChange ((float) slider.getValue());

    // A value that came from the parameter is not written back, which would send the host an edit
    // that nobody made.
    if (attachment != nullptr && ! updatingFromParameter)
    {
        // During a drag the gesture is already open, so the value joins it. Otherwise, as after
        // typing a number, the call opens and closes a gesture of its own.
        if (slider.isMouseButtonDown())
            attachment->setValueAsPartOfGesture ((float) slider.getValue());
        else
            attachment->setValueAsCompleteGesture ((float) slider.getValue());
    }
}

void PolarPerspectiveControlRow::textTyped()
{
    // A leading number is read ("12abc" is 12, "abc" is 0); "inf" and "nan" read as numbers
    // that cannot be shown, so the box goes back to the current value.
    const auto value = valueLabel.getText().trim().getDoubleValue();
    // Typing 500 for yaw is limited to 180. When that changes the slider, sliderValueChanged
    // follows a little later from the message loop and rewrites the box as 180.0.
    if (std::isfinite (value))
        slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), value), juce::sendNotificationAsync);
    else
        valueLabel.setText (textFor (slider.getValue()), juce::dontSendNotification);
}

void PolarPerspectiveControlRow::disableRow()
{
    // Disabling the slider also dims its drawing, but the labels know nothing of that and are
    // faded by hand.
    slider.setEnabled (false);
    valueLabel.setEditable (false, false, false);
    nameLabel.setAlpha (0.42f);
    valueLabel.setAlpha (0.42f);
}

void PolarPerspectiveControlRow::connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    // The old attachment goes first, so that the row is at no time tied to two parameters.
    attachment.reset();
    // The parameter gives its default on the 0 to 1 scale, while the slider works in real units:
    // on an even range from -180 to 180, 0.5 becomes 0.
    defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());
    slider.setDoubleClickReturnValue (true, defaultValue);

    attachment = std::make_unique<juce::ParameterAttachment> (
        parameter,
        [this] (float value)
        {
            // The earlier state is kept and restored, so a nested update does not clear the flag
            // while the outer one is still running.
            const auto previous = updatingFromParameter;
            updatingFromParameter = true;
            // The notification must be synchronous: sliderValueChanged then runs while the flag is
            // set. Sent later, it would find the flag cleared and write the value back to the
            // parameter.
            setValue (value, juce::sendNotificationSync);
            updatingFromParameter = previous;
        },
        undoManager);
    // Brings the parameter's current value into the slider, the label and the view at once,
    // without waiting for the first change.
    attachment->sendInitialUpdate();
}

void PolarPerspectiveControlRow::resized()
{
    // Text on top, slider below. A row 100 by 40 with one decimal gets a value box 40 wide, a name
    // 60 wide, both 15 high, and a slider from y = 16 that is 23 high. Very low rows end with a
    // slider of height 0, not a negative one.
    const auto w = getWidth(), h = getHeight();
    const auto lh = std::min (h, 15);
    const auto vw = std::min (w, std::min (std::max (30, w / 2), decimalPlaces >= 2 ? 44 : 40));
    valueLabel.setBounds (w - vw, 0, vw, lh);
    nameLabel.setBounds (0, 0, w - vw, lh);
    slider.setBounds (0, lh + 1, std::max (w, 0), std::max (h - lh - 2, 0));
}

//==============================================================================
PolarPerspectiveControlPanel::PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective,
                                                            std::function<void (float, float, float, float)> handler)
    : onChange (std::move (handler))
{
    // The yaw, pitch, roll and perspective limits are the same as in applyViewValues; change both
    // together, or the slider and the view will stop at different values.
    yawRow.configure (-180.0, 180.0, 0.1, yaw, 1, true);
    pitchRow.configure (-180.0, 180.0, 0.1, pitch, 1, true);
    rollRow.configure (0.0, 360.0, 0.1, roll, 1, false);
    viewDepthRow.configure (0.0, 1.0, 1.0, 1.0, 0, false);
    perspectiveRow.configure (0.5, 2.5, 0.01, perspective, 2, false);
    // The view depth stays at 1: its row is locked, gets no change handler and is not part of what
    // forward sends.
    viewDepthRow.disableRow();

    for (auto* row : { &yawRow, &pitchRow, &rollRow, &viewDepthRow, &perspectiveRow })
        addAndMakeVisible (*row);
    // The single value is ignored, because forward reads the four rows afresh and sends them as
    // one set.
    for (auto* row : { &yawRow, &pitchRow, &rollRow, &perspectiveRow })
        row->onChange = [this] (float) { forward(); };

    setBufferedToImage (true);
}

PolarPerspectiveControlPanel::~PolarPerspectiveControlPanel()
{
    // The handlers point back to this panel, so they are removed before its members are taken
    // apart.
    for (auto* row : { &yawRow, &pitchRow, &rollRow, &perspectiveRow })
        row->onChange = nullptr;
}

void PolarPerspectiveControlPanel::forward()
{
    if (onChange)
        onChange ((float) yawRow.getValue(), (float) pitchRow.getValue(), (float) rollRow.getValue(),
                  (float) perspectiveRow.getValue());
}

void PolarPerspectiveControlPanel::connectToParameters (juce::AudioProcessorValueTreeState& tree)
{
    // Each row is tied to its parameter by ID. Where the tree has no such parameter, the row stays
    // unattached and still turns the view.
    const std::pair<PolarPerspectiveControlRow*, const char*> bindings[] = {
        { &yawRow, "polar_sample_yaw" },
        { &pitchRow, "polar_sample_pitch" },
        { &rollRow, "polar_sample_roll" },
        { &perspectiveRow, "polar_sample_perspective" },
    };
    for (const auto& [row, id] : bindings)
        if (auto* parameter = tree.getParameter (id))
            row->connectToParameter (*parameter, tree.undoManager);
}

void PolarPerspectiveControlPanel::paint (juce::Graphics& g)
{
    namespace Panel = TC::RoundedPanel;
    const auto w = (float) getWidth(), h = (float) getHeight();

    // The panel is see-through, with about three quarters of the theme's alpha, so the drawing
    // behind it remains visible.
    g.setGradientFill (juce::ColourGradient (scaledAlpha (Panel::BG_GRADIENT_1, 0.76f), 0.0f, 0.0f,
                                             scaledAlpha (Panel::BG_GRADIENT_2, 0.76f), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 15.0f);

    juce::ColourGradient border (scaledAlpha (Panel::BORDER_GRADIENT_1, 0.78f), 0.0f, 0.0f,
                                 scaledAlpha (Panel::BORDER_GRADIENT_4, 0.78f), w, h, false);
    border.addColour (0.08, scaledAlpha (Panel::BORDER_GRADIENT_2, 0.78f));
    border.addColour (0.87, scaledAlpha (Panel::BORDER_GRADIENT_3, 0.78f));
    g.setGradientFill (border);
    // The outline's centre line sits half a pixel inside the edge, and the limits keep a panel
    // smaller than 1 pixel from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), 15.0f, 1.4f);
}

void PolarPerspectiveControlPanel::resized()
{
    // Margins are 9 at the sides and 8 at top and bottom, and four gaps of 4 separate five rows. A
    // panel 246 high has 230 for content, so each row gets (230 - 16) / 5 = 42.
    const auto contentWidth = std::max (0, getWidth() - 18);
    const auto contentHeight = std::max (0, getHeight() - 16);
    const auto rowHeight = std::max (1, (contentHeight - 16) / 5);

    auto y = 8;
    auto left = contentHeight;
    for (auto* row : { &yawRow, &pitchRow, &rollRow, &viewDepthRow, &perspectiveRow })
    {
        // The space left is counted down, so a panel that is too low cuts off its last rows and
        // nothing runs over the edge. With 10 pixels of content the first two rows get 1 pixel
        // each and the other three get none.
        const auto height = std::max (0, std::min (rowHeight, left));
        row->setBounds (9, y, contentWidth, height);
        left -= height;
        const auto gap = std::max (0, std::min (4, left));
        left -= gap;
        y += height + gap;
    }
}

void PolarPerspectiveControlPanel::refreshThemeColours()
{
    for (auto* row : { &yawRow, &pitchRow, &rollRow, &viewDepthRow, &perspectiveRow })
        row->refreshThemeColours();
    repaint();
}

//==============================================================================
void PolarSampleComponent::setup3DPerspectiveControls()
{
    // The current view values become the rows' starting values and double-click defaults, until a
    // parameter brings its own default.
    perspectivePanel = std::make_unique<PolarPerspectiveControlPanel> (
        viewYaw, viewPitch, viewRoll, viewPerspective,
        [this] (float yaw, float pitch, float roll, float perspective) { applyViewValues (yaw, pitch, roll, perspective); });
    addChildComponent (*perspectivePanel);
    // Starts out transparent and open to clicks, in step with panelAlpha at 0 and
    // panelInterceptsClicks at false; the visibility update below works from those two members.
    perspectivePanel->setAlpha (0.0f);
    perspectivePanel->setInterceptsMouseClicks (false, false);

    // Kept for the panel's gear entry; the panel opens on hover, so it is never shown.
    perspectiveToggle = std::make_unique<ToggleIconButtonComponent>();
    perspectiveToggle->setIconFromSvg (perspectiveGearIcon);
    perspectiveToggle->setTooltip ("3D perspective controls");
    perspectiveToggle->setClickingTogglesState (true);
    perspectiveToggle->onClick = [this]
    {
        update3DPerspectiveControlVisibility();
        resized();
    };
    addChildComponent (*perspectiveToggle);

    update3DPerspectiveControlVisibility();
}

PolarFit::ProjectionContext PolarSampleComponent::projection3D() const
{
    // Works from the component's present size and control area on each call. The fit takes at
    // least 1 pixel each way, so an empty view still gives a projection.
    const auto w = getWidth(), h = getHeight();
    const auto fitted = [this] (int width, int height)
    { return PolarFit::makeProjectionContext (std::max (1, width), std::max (1, height), 1.0f, viewYaw, viewPitch, viewRoll, viewPerspective); };
    const auto full = fitted (w, h);
    const auto keep = controlArea3D.toFloat();
    if (keep.isEmpty())
        return full;

    // The half dome's outline, sampled: where none of it lies under the controls the whole view is used.
    auto clear = true;
    for (int e = 0; e <= 6 && clear; ++e)
        for (int a = 0; a <= 32 && clear; ++a)
        {
            // The samples lie on the unit half dome in steps of 15 degrees up and 5.625 degrees
            // around, at most 7 * 33 = 231 of them. The loops end at the first one that lands
            // under the controls.
            const auto elevation = (float) e / 6.0f * juce::MathConstants<float>::halfPi;
            const auto azimuth = (float) a / 32.0f * juce::MathConstants<float>::pi;
            const auto [x, y] = full.toScreen (std::cos (elevation) * std::cos (azimuth), std::cos (elevation) * std::sin (azimuth),
                                               std::sin (elevation));
            clear = ! keep.contains (x, y);
        }
    if (clear)
        return full;

    // In a view of 400 by 300 with the controls starting at x = 340 and ending at y = 50, the
    // choice is between 340 by 300 on the left and 400 by 250 below.
    const auto left = fitted (controlArea3D.getX(), h);
    auto below = fitted (w, h - controlArea3D.getBottom());
    // The lower part was fitted as if it began at 0, so it is moved down by the height it leaves
    // free.
    below.offsetY += (float) controlArea3D.getBottom();
    // The greater scale wins, and a tie goes to the left part. Controls that reach the bottom
    // leave nothing below, so that fit is then not considered.
    return controlArea3D.getBottom() < h && below.scale > left.scale ? below : left;
}

void PolarSampleComponent::update3DPerspectiveControlVisibility()
{
    if (perspectivePanel == nullptr)
        return;

    // In these cases the panel goes at once, without a fade, and the next hover starts again from
    // transparent.
    const auto hide = viewMode != 1 || ! threeDButton.isVisible() || ! panelFits;
    auto hover = false;
    if (hide)
    {
        panelAlpha = 0.0f;
    }
    else
    {
        // Children count too, so the panel stays open while the mouse is on its sliders or
        // dragging one.
        hover = isMouseOverOrDragging (true);
        // Each call moves the fade by 0.14, so eight calls take it from 0 to 1, about 130 ms at
        // the 16 ms tick.
        panelAlpha = hover ? std::min (1.0f, panelAlpha + 0.14f) : std::max (0.0f, panelAlpha - 0.14f);
    }

    if (perspectiveToggle != nullptr)
        perspectiveToggle->setVisible (false);

    // While fading out the panel remains visible without the mouse, until its alpha is practically
    // 0.
    const auto visible = ! hide && (hover || panelAlpha > 0.01f);
    perspectivePanel->setVisible (visible);
    perspectivePanel->setAlpha (panelAlpha);

    // A panel that is barely visible must not catch clicks. Fading in, it starts to take them on
    // the third step, at 0.42; fading out, it lets go on the fifth, at 0.30.
    const auto intercept = visible && panelAlpha > 0.35f;
    if (intercept != panelInterceptsClicks)
    {
        panelInterceptsClicks = intercept;
        perspectivePanel->setInterceptsMouseClicks (intercept, intercept);
    }
    if (visible)
        perspectivePanel->toFront (false);
}

void PolarSampleComponent::applyViewValues (float yaw, float pitch, float roll, float perspective)
{
    // Callers may pass any angle, but a value beyond the range stops at its end and does not turn
    // around: a yaw of 200 becomes 180.
    yaw = juce::jlimit (-180.0f, 180.0f, yaw);
    pitch = juce::jlimit (-180.0f, 180.0f, pitch);
    roll = juce::jlimit (0.0f, 360.0f, roll);
    perspective = juce::jlimit (0.5f, 2.5f, perspective);

    // Values equal to the current ones end here, so repeated updates cost neither a rebuild nor a
    // repaint.
    if (yaw == viewYaw && pitch == viewPitch && roll == viewRoll && perspective == viewPerspective)
        return;

    viewYaw = yaw;
    viewPitch = pitch;
    viewRoll = roll;
    viewPerspective = perspective;
    // paint3D passes this number to its frame as part of the key. Without the step the wireframe
    // would stay at the old angle while the points turn.
    ++viewVersion;
    needsRebuild = true; // the points turn with the view

    if (perspectivePanel != nullptr)
    {
        // The rows follow when the values came from elsewhere or were limited above. They are set
        // silently, since a notification would lead through forward back into this method.
        perspectivePanel->yawRow.setValue (yaw, juce::dontSendNotification);
        perspectivePanel->pitchRow.setValue (pitch, juce::dontSendNotification);
        perspectivePanel->rollRow.setValue (roll, juce::dontSendNotification);
        perspectivePanel->perspectiveRow.setValue (perspective, juce::dontSendNotification);
    }
    repaint();
}

void PolarSampleComponent::update3DCache()
{
    // Emptied before the size is checked, so a view without area keeps no points from an earlier
    // size.
    for (auto& path : stemPaths)
        path.clear();
    for (auto& group : dots3D)
        group.clear();

    const auto w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;

    const auto context = projection3D();
    const auto& ring = feed.latest().view;
    // Each call moves the smoothed level one step, so its speed depends on how often this runs;
    // timerCallback keeps calling until the target is reached.
    smoothedLevel.step (PolarSample::SmoothedLevel::targetFor (ring));
    const auto level = smoothedLevel.get();

    // The floor position of each point was worked out when it was stored (see PointRing).
    const auto& points = ring.getPoints();
    for (int i = 0; i < PolarSample::PointRing::capacity; ++i)
    {
        const auto& point = points[(size_t) i];
        const auto rr = point.unitRadius;
        // Written as a negated comparison so that a radius that is not a number is skipped too,
        // along with points at the very centre.
        if (! (rr > 0.01f))
            continue;

        const auto folded = point.folded;
        // The sign of y is turned for the dome's floor, whose half disc the wireframe draws with y
        // from 0 to 1.
        const auto x = point.unitX, y = -point.unitY;
        // A negative level means that the point carries none of its own, and the smoothed level of
        // the whole ring stands in. The limit of 1 keeps points from rising above the dome.
        const auto heightLevel = point.level >= 0.0f ? std::min (point.level, 1.0f) : level;

        const auto foot = context.toScreen (x, y, 0.0f);
        // A point whose foot or top does not project to finite coordinates is dropped before it
        // can reach a path or a dot group.
        if (! std::isfinite (foot.first) || ! std::isfinite (foot.second))
            continue;
        // The second root is the dome's height above this radius, the first the part of it that
        // the level fills. Radius 0.6 gives 0.8, and a level of 0.25 fills half, so z = 0.4; level
        // 1 lies on the dome itself. A radius slightly above 1 counts as height 0.
        const auto z = std::sqrt (heightLevel) * std::sqrt (std::max (0.0f, 1.0f - rr * rr));
        const auto top = context.toScreenWithPerspective (x, y, z);
        if (! std::isfinite (top.x) || ! std::isfinite (top.y))
            continue;

        // Buckets run from 0 to 11 and folded points follow 12 places later, so bucket 5 folded is
        // index 17. The painting loops rely on the same layout.
        const auto bucket = PolarSample::levelBucket (heightLevel);
        const auto index = (size_t) (bucket + (folded ? 12 : 0));
        const auto d = PolarSample::dotDiameter3D (bucket, top.perspective);
        dots3D[index].push_back ({ top.x, top.y, d });

        // One ring slot in eight gets a stem, which keeps the picture open, and points close to
        // the floor get none, as theirs would hardly show.
        if (i % 8 == 0 && heightLevel > 0.06f)
        {
            stemPaths[index].startNewSubPath (foot.first, foot.second);
            stemPaths[index].lineTo (top.x, top.y);
        }
    }
}

void PolarSampleComponent::paintWireframe (juce::Graphics& g, float w, float h) const
{
    juce::ignoreUnused (w, h);
    // The projection is the one update3DCache uses and takes the size from the component itself,
    // which is why the two arguments go unused.
    const auto context = projection3D();
    const auto at = [&context] (float x, float y, float z)
    {
        const auto [sx, sy] = context.toScreen (x, y, z);
        return juce::Point<float> (sx, sy);
    };
    const auto grid = [] (int alpha) { return Graph::VECTORSCOPE_GRID.withAlpha ((juce::uint8) alpha); };
    const juce::PathStrokeType::JointStyle mitred = juce::PathStrokeType::mitered;
    const juce::PathStrokeType::EndCapStyle butt = juce::PathStrokeType::butt;

    // The outline of the floor: 48 pieces of 3.75 degrees from the right end over the far side to
    // the left, then back along the baseline. The ends are given exactly, free of the rounding in
    // the sine of pi. It is filled first and stroked at the very end.
    juce::Path floor;
    floor.startNewSubPath (at (1.0f, 0.0f, 0.0f));
    for (int k = 1; k <= 48; ++k)
    {
        const auto t = (float) k * juce::MathConstants<float>::pi / 48.0f;
        floor.lineTo (at (std::cos (t), std::sin (t), 0.0f));
    }
    floor.lineTo (at (-1.0f, 0.0f, 0.0f));
    floor.lineTo (at (1.0f, 0.0f, 0.0f));
    floor.closeSubPath();

    // The fill's gradient runs between two projected points, the far edge and the centre, so it
    // turns with the view.
    const auto far = at (0.0f, 1.0f, 0.0f), origin = at (0.0f, 0.0f, 0.0f);
    juce::ColourGradient fill (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x4C), far.x, far.y,
                               Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x14), origin.x, origin.y, false);
    fill.addColour (0.4, Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0x12));
    fill.addColour (1.0, Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x2E));
    g.setGradientFill (fill);
    g.fillPath (floor);

    // Walks a curve from 0 to the given end and joins the projected points with straight pieces.
    // Each point is projected separately, as perspective bends circles into other curves.
    const auto strokeCurve = [&] (int steps, float to, auto pointAt, int alpha, float width)
    {
        juce::Path curve;
        for (int k = 0; k <= steps; ++k)
        {
            const auto p = pointAt ((float) k * to / (float) steps);
            if (k == 0)
                curve.startNewSubPath (p);
            else
                curve.lineTo (p);
        }
        g.setColour (grid (alpha));
        g.strokePath (curve, juce::PathStrokeType (width, mitred, butt));
    };

    // The inner rings are fainter and thinner than the rim drawn after them, so the edge of full
    // radius stands out.
    for (auto r : { 0.25f, 0.5f, 0.75f })
        strokeCurve (48, juce::MathConstants<float>::pi, [&] (float t) { return at (r * std::cos (t), r * std::sin (t), 0.0f); }, 0x77, 0.55f);
    strokeCurve (48, juce::MathConstants<float>::pi, [&] (float t) { return at (std::cos (t), std::sin (t), 0.0f); }, 0xA8, 0.95f);

    g.setColour (grid (0x77));
    for (int k = 0; k <= 4; ++k)
    {
        // Five spokes at 0, 45, 90, 135 and 180 degrees; the first and the last together form the
        // baseline.
        const auto a = (float) k * juce::MathConstants<float>::pi / 4.0f;
        juce::Path spoke;
        spoke.startNewSubPath (origin);
        spoke.lineTo (at (std::cos (a), std::sin (a), 0.0f));
        g.strokePath (spoke, juce::PathStrokeType (0.7f, mitred, butt));
    }

    // Circles of equal elevation: at 60 degrees the radius is 0.5 and the height 0.87. Elevation 0
    // is the rim already drawn and 90 would be a single point, so both are left out.
    for (int e = 15; e <= 75; e += 15)
    {
        const auto elevation = (float) e * juce::MathConstants<float>::pi / 180.0f;
        strokeCurve (48, juce::MathConstants<float>::pi, [&] (float t)
                     { return at (std::cos (elevation) * std::cos (t), std::cos (elevation) * std::sin (t), std::sin (elevation)); },
                     0x38, 0.45f);
    }
    // Seven arcs from the floor up to the top. They cover a quarter turn, so 24 pieces give the
    // same 3.75 degrees as the 48 of the half circles.
    for (int azimuthDegrees = 0; azimuthDegrees <= 180; azimuthDegrees += 30)
    {
        const auto a = (float) azimuthDegrees * juce::MathConstants<float>::pi / 180.0f;
        strokeCurve (24, juce::MathConstants<float>::pi / 2.0f, [&] (float t) { return at (std::cos (t) * std::cos (a), std::cos (t) * std::sin (a), std::sin (t)); },
                     0x38, 0.45f);
    }

    g.setColour (grid (0xB8));
    // Stroked last, so that the outline covers the ends of the grid lines that meet it.
    g.strokePath (floor, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PolarSampleComponent::paint3D (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;

    // The wireframe is the layer under the points; it is drawn again when the view turns.
    const auto buildsBefore = frame3D.getLayers().getBuildCount();
    // The key joins the size, the theme colours and the view version, so frames with new points
    // but an unchanged view can reuse the layer. The build count before and after tells whether
    // the wireframe was drawn again.
    frame3D.prepare (g, w, h, AnalyserLayers::stereoFieldColourKey(), (float) viewVersion,
                     [this, w, h] (juce::Graphics& under, juce::Graphics&) { paintWireframe (under, w, h); }, {});
    if (frame3D.getLayers().getBuildCount() != buildsBefore)
        ++wireframeBuildCount;

    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    // Stems come before the dots so that each dot covers the top of its stem. Within a colour the
    // higher levels are painted later and lie above the lower ones.
    for (int folded = 0; folded < 2; ++folded)
        for (int b = 0; b < 12; ++b)
        {
            const auto& path = stemPaths[(size_t) (b + 12 * folded)];
            if (path.isEmpty())
                continue;
            // The middle of the bucket on a 0 to 1 scale, about 0.04 for the first and 0.96 for
            // the last. Stems are therefore between 0.37 and 0.65 wide.
            const auto share = ((float) b + 0.5f) / 12.0f;
            const auto colour = folded == 1 ? Graph::POLAR_ACCENT : Graph::VECTORSCOPE_POINT;
            const auto width = share * 0.3f + 0.36f;
            // At scale 1 each bucket takes the thin-line path. At scale 2 the line falls between
            // bucket 5, at 0.995, and bucket 6, at 1.045.
            if (width * frame3D.getScale() <= 1.0f)
            {
                // Each stem is one straight piece from its foot to its point.
                juce::Path::Iterator piece (path);
                juce::Point<float> foot;
                // Handling these two element kinds is enough, because update3DCache writes stems
                // as a start followed by one line.
                while (piece.next())
                {
                    if (piece.elementType == juce::Path::Iterator::startNewSubPath)
                        foot = { piece.x1, piece.y1 };
                    else if (piece.elementType == juce::Path::Iterator::lineTo)
                        frame3D.addThinLine (foot, { piece.x1, piece.y1 }, width);
                }
            }
            else
            {
                frame3D.addStroke (path, juce::PathStrokeType (width, curved, juce::PathStrokeType::rounded));
            }
            // The alpha follows the same share, from 12 in the lowest bucket to 49 in the highest,
            // so stems stay much fainter than their dots.
            frame3D.fill (colour.withAlpha ((juce::uint8) juce::roundToInt (255.0f * (share * 0.16f + 0.04f))));
        }

    // One alpha for each level bucket, rising with the level. The length has to match the 12
    // buckets the loops go through.
    static constexpr juce::uint8 dotAlphas[12] = { 0x7F, 0x88, 0x92, 0x9B, 0xA4, 0xAE, 0xB7, 0xC1, 0xCA, 0xD3, 0xDD, 0xE6 };
    for (int folded = 0; folded < 2; ++folded)
        for (int b = 0; b < 12; ++b)
        {
            const auto& group = dots3D[(size_t) (b + 12 * folded)];
            if (group.empty())
                continue;
            // Dots of one group share a colour and alpha but not a diameter, which depends on the
            // perspective at each point, so they are added singly and filled together.
            for (const auto& dot : group)
                frame3D.addDot (dot.x, dot.y, dot.diameter);
            const auto colour = folded == 1 ? Graph::POLAR_ACCENT : Graph::VECTORSCOPE_POINT;
            frame3D.fill (colour.withAlpha (dotAlphas[b]));
        }

    frame3D.draw (g);
}
