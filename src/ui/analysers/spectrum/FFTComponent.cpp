/*
 * Draws live spectrum curves for the stereo, left, right, mid and side channels over a decibel
 * grid, with a toggle per channel and a drop-down for the level floor. Audio reaches the analyser
 * through the feed, which runs together with the repaint timer while the view is enabled and on
 * screen. A tick that finds new levels turns them into one value per plot column and repaints just
 * the strips that moved; paint() then composes the curves between two prepared layers into a
 * picture it keeps. The flag curvesPrepared links the two: clearing it makes the next paint
 * rebuild the columns. Analyser settings are changed through feed.change().
 */
#include "ui/analysers/spectrum/FFTComponent.h"

#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace
{
namespace TC = TemplateConstantsV2;
namespace Graph = TemplateConstantsV2::Graph;

// One channel's button name, texts and colour. The colour is a function rather than a value, so
// every paint asks for the current one.
struct ChannelLook
{
    const char* buttonName;
    const char* fallbackText;
    const char* const* localeTable;
    juce::Colour (*colour)();
};

// Rows are looked up by the analyser's channel number, so their order must match its numbering.
// The table is built on the first call and shared afterwards.
const std::array<ChannelLook, SpectrumAnalyser::numChannels>& channelLooks()
{
    static const std::array<ChannelLook, SpectrumAnalyser::numChannels> looks { {
        { "Stereo", "STEREO", LocaleStrings::fft_stereo, [] { return Graph::FFT_STEREO; } },
        { "L", "L", LocaleStrings::fft_left, [] { return Graph::FFT_LEFT; } },
        { "R", "R", LocaleStrings::fft_right, [] { return Graph::FFT_RIGHT; } },
        { "Mid", "MID", LocaleStrings::fft_mid, [] { return Graph::FFT_MID; } },
        { "Sides", "SIDES", LocaleStrings::fft_sides, [] { return Graph::FFT_SIDES; } },
    } };
    return looks;
}
} // namespace

// Builds the controls first, because setSize() at the end already lays them out, and starts the
// analysis last.
FFTComponent::FFTComponent()
{
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        const auto& look = channelLooks()[(size_t) c];
        auto button = std::make_unique<HorizontalButton> (look.buttonName);
        button->setStateTexts (look.fallbackText, look.fallbackText);
        button->setClickingTogglesState (true);
        button->setFontHeight (12.0f);
        button->addListener (this);
        addAndMakeVisible (*button);
        channelButtons[(size_t) c] = std::move (button);
    }

    // The ids carry meaning: onChange computes the floor as -20 dB times the id, so the items must
    // stay in this order. Counting starts at 1 because a ComboBox uses 0 for "nothing selected".
    int id = 1;
    for (auto* item : { "-20 dB", "-40 dB", "-60 dB", "-80 dB", "-100 dB" })
        rangeDropDown.addItem (item, id++);
    // Selected without a notification, so onChange does not run here and dbFloor keeps its initial
    // value.
    rangeDropDown.setSelectedId (5, juce::dontSendNotification);
    rangeDropDown.setColour (juce::ComboBox::backgroundColourId, TC::Button::TRANSPARENT_BG);
    // The text gets the same colour as the background, which leaves the arrow as the part that
    // stands out.
    rangeDropDown.setColour (juce::ComboBox::textColourId, TC::Button::TRANSPARENT_BG);
    rangeDropDown.setColour (juce::ComboBox::arrowColourId, TC::Text::PRIMARY);
    rangeDropDown.setJustificationType (juce::Justification::centred);
    rangeDropDown.setLookAndFeel (&rangeLookAndFeel);
    rangeDropDown.onChange = [this]
    {
        const auto selected = rangeDropDown.getSelectedId();
        // Id 0, an empty selection, leaves the floor alone. Id 3 gives -20 x 3 = -60 dB.
        if (selected >= 1 && selected <= 5)
        {
            dbFloor = -20.0f * (float) selected;
            repaintWithNewestCurves();
        }
    };
    addAndMakeVisible (rangeDropDown);

    titleLabel.setText (getSpectrumTitleText(), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    titleLabel.setJustificationType (juce::Justification::centred);
    // Clicks pass through the title to whatever lies beneath it.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    LocaleManager::getInstance().addLocaleListener (this);
    // Calls resized() at once, which uses the buttons, the drop-down and the title's text, so all
    // of them must be set up by now.
    setSize (340, 250);
    updateAnalysisThread();
}

// Stops the feed and the timer before taking the listeners off. The parameter tree is held by
// plain pointer and must still be alive here if one was set.
FFTComponent::~FFTComponent()
{
    feed.setRunning (false);
    stopTimer();
    if (parameterTree != nullptr)
        for (auto* id : { "fft_averaging", "fft_attack", "fft_release" })
            parameterTree->removeParameterListener (id, this);
    LocaleManager::getInstance().removeLocaleListener (this);

    // The attachments refer to the buttons and the drop-down, so they go while those controls
    // still exist, whatever the order of the members.
    buttonAttachments.clear();
    rangeAttachment.reset();
    // The drop-down must let go of the look-and-feel before that object is destroyed.
    rangeDropDown.setLookAndFeel (nullptr);
}

// The tap is handed on by address, so it has to outlive its use by the feed.
void FFTComponent::analyseFrom (ZAROVisualization::StereoRingTap& tap)
{
    feed.setTap (&tap);
    updateAnalysisThread();
}

// The one place that decides whether the feed runs: both the enabled flag and the on-screen state
// must hold. It may be called repeatedly with no effect beyond the first call.
void FFTComponent::updateAnalysisThread()
{
    const auto running = enabled && onScreenWatcher.isOnScreen();
    feed.setRunning (running);

    // Off screen nothing new is analysed, so the repaint clock has nothing to look for. Hosts
    // call this on every tick: restarting a running timer would only delay its next repaint
    // (and undo the rate a size change chose).
    if (! running)
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (feed.getAnalyser().getRepaintHz());
}

// Samples that arrive while the view is disabled are dropped, not queued.
void FFTComponent::pushSample (float left, float right)
{
    if (enabled)
        feed.pushSample (left, right);
}

// The analyser is reset only on a real change, so repeating the same value keeps the curves. The
// thread update runs either way and so also picks up a change of visibility.
void FFTComponent::setEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled != enabled)
    {
        enabled = shouldBeEnabled;
        feed.change ([] (SpectrumAnalyser& analyser) { analyser.reset(); });
        repaintWithNewestCurves();
    }

    updateAnalysisThread();
}

// A repeated rate is filtered out here, so callers may pass it as often as they like without
// disturbing the analysis.
void FFTComponent::setSampleRate (double rate)
{
    if (rate != feed.getAnalyser().getSampleRate())
        feed.change ([rate] (SpectrumAnalyser& analyser) { analyser.setSampleRate (rate); });
}

void FFTComponent::setFftSizeFromText (const juce::String& sizeText)
{
    bool changed = false;
    // The result comes back through a captured local, which relies on change() running the
    // function before it returns.
    feed.change ([&] (SpectrumAnalyser& analyser) { changed = analyser.setFftSizeFromText (sizeText); });
    // The repaint rate is read again after a size change. A stopped timer stays stopped, since
    // updateAnalysisThread() picks up the new rate when it next starts it.
    if (changed && isTimerRunning())
        startTimerHz (feed.getAnalyser().getRepaintHz());
}

void FFTComponent::setWindowMethod (int index)
{
    feed.change ([index] (SpectrumAnalyser& analyser) { analyser.setWindowMethod (index); });
}

// Takes seconds, as do the attack and release setters; applyTimeSetting() is what translates a
// parameter's choice into them.
void FFTComponent::setAveragingTime (float seconds)
{
    feed.change ([seconds] (SpectrumAnalyser& analyser) { analyser.setAveragingTime (seconds); });
}

void FFTComponent::setAttackTime (float seconds)
{
    feed.change ([seconds] (SpectrumAnalyser& analyser) { analyser.setAttackTime (seconds); });
}

void FFTComponent::setReleaseTime (float seconds)
{
    feed.change ([seconds] (SpectrumAnalyser& analyser) { analyser.setReleaseTime (seconds); });
}

// Only stores the pointer. The button texts follow at the next localeChanged(), which uses the
// fallback texts while the tree is null.
void FFTComponent::setParameterTree (juce::AudioProcessorValueTreeState* tree)
{
    parameterTree = tree;
}

// Takes ownership so that the destructor can release the attachments ahead of their controls. Any
// earlier set is destroyed by the assignment.
void FFTComponent::adoptAttachments (std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttons,
                                     std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> range)
{
    buttonAttachments = std::move (buttons);
    rangeAttachment = std::move (range);
}

juce::String FFTComponent::getSpectrumTitleText() const
{
    return localeText ("fft_spectrum_title").toUpperCase();
}

void FFTComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Host automation may arrive on the audio thread: the relays carry it to the message thread.
    if (parameterID == "fft_averaging")
        averagingRelay.deliverNowOrPost (newValue);
    else if (parameterID == "fft_attack")
        attackRelay.deliverNowOrPost (newValue);
    else if (parameterID == "fft_release")
        releaseRelay.deliverNowOrPost (newValue);
}

// Reads the value as an index into the analyser's list for that parameter: 2.0 rounds to 2 and
// applies the third entry. An index outside the list, or an unknown id, changes nothing.
void FFTComponent::applyTimeSetting (const juce::String& parameterID, float choice)
{
    // Infinity and not-a-number have no meaningful integer, so they must be stopped before the
    // rounding.
    if (! std::isfinite (choice))
        return;

    const auto index = juce::roundToInt (choice);
    const auto pick = [index] (const auto& list, auto apply)
    {
        if (juce::isPositiveAndBelow (index, (int) list.size()))
            apply (list[(size_t) index]);
    };

    if (parameterID == "fft_averaging")
        pick (SpectrumAnalyser::averagingTimes(), [this] (float t) { setAveragingTime (t); });
    else if (parameterID == "fft_attack")
        pick (SpectrumAnalyser::attackTimes(), [this] (float t) { setAttackTime (t); });
    else if (parameterID == "fft_release")
        pick (SpectrumAnalyser::releaseTimes(), [this] (float t) { setReleaseTime (t); });
}

void FFTComponent::localeChanged()
{
    // Called off the message thread, this hands itself over and returns, because the rest touches
    // components.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (FFTComponent& self) { self.localeChanged(); }))
        return;

    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        const auto& look = channelLooks()[(size_t) c];
        const auto text = parameterTree != nullptr ? LocaleStrings::getLocalizedText (look.localeTable, *parameterTree)
                                                   : juce::String (look.fallbackText);
        channelButtons[(size_t) c]->setStateTexts (text, text);
    }
    titleLabel.setText (getSpectrumTitleText(), juce::dontSendNotification);
    // A translated title may be wider or narrower, and resized() decides whether it still fits.
    resized();
    repaintWithNewestCurves();
}

// Which button was clicked does not matter: prepareCurves() reads all the toggle states afresh.
void FFTComponent::buttonClicked (juce::Button*)
{
    repaintWithNewestCurves();
}

// For changes that affect the whole view, such as the floor or a toggle. The strip comparison in
// timerCallback() only sees moved curves, so everything is repainted here.
void FFTComponent::repaintWithNewestCurves()
{
    curvesPrepared = false;
    repaint();
}

void FFTComponent::timerCallback()
{
    // Only a new set of curves is worth a paint, and only where it differs from the one shown:
    // the controls, the title, the axis labels and the parts of the plot no curve moved
    // through stay as they are. (The watcher's answer, not isShowing: on Linux that asks the
    // window system whether the window is minimised and waits for the reply, every frame.)
    if (! feed.hasNewLevels() || ! onScreenWatcher.isOnScreen())
        return;

    // Without valid columns there is no earlier course to compare with, so the whole plot is
    // repainted and paint() prepares them.
    if (! curvesPrepared)
    {
        repaint (curveArea);
        return;
    }

    // Keeps the shown columns for the comparison below; prepareCurves() then clears and refills
    // the other set, reusing its memory.
    std::swap (previousColumns, channelColumns);
    prepareCurves();
    const auto geometry = SpectrumLayout::viewGeometry (getWidth(), getHeight());
    for (const auto& strip : SpectrumRepaintArea::changedArea (previousColumns, channelColumns, geometry.plot, dbFloor))
        repaint (strip);
}

// Takes in the newest levels and reduces each visible channel to the maxima of its plot columns. A
// channel that is switched off, not analysed or too short ends up empty, which is how paint()
// knows to skip it.
void FFTComponent::prepareCurves()
{
    static_assert (std::tuple_size_v<SpectrumRepaintArea::Courses> == SpectrumAnalyser::numChannels);

    const auto& levels = adoptNewestLevels();
    const auto plotWidth = SpectrumLayout::viewGeometry (getWidth(), getHeight()).plot.getWidth();
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        const auto& curve = levels.curves[(size_t) c];
        auto& columns = channelColumns[(size_t) c];
        columns.clear();
        if (channelButtons[(size_t) c]->getToggleState() && levels.isAnalysed (c) && curve.size() >= 2)
            SpectrumLayout::columnMaxima (curve, plotWidth, columns);
        // One column cannot form a line, so it counts as no curve at all.
        if (columns.size() < 2)
            columns.clear();
    }
    curvesPrepared = true;
}

void FFTComponent::resized()
{
    const auto geometry = SpectrumLayout::viewGeometry (getWidth(), getHeight());
    // Rounded outwards so that a repaint covers partly filled edge pixels: a plot from 10.4 to
    // 50.2 gives 10 to 51.
    curveArea = geometry.plot.getSmallestIntegerContainer();
    curvesPrepared = false; // the columns follow the plot's width

    rangeDropDown.setBounds (geometry.dropDown);
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        channelButtons[(size_t) c]->setBounds (geometry.buttons[(size_t) c]);
        channelButtons[(size_t) c]->setFontHeight (geometry.buttonFontHeight);
    }

    const juce::Font titleFont (geometry.buttonFontHeight, juce::Font::bold);
    titleLabel.setFont (titleFont);
    // Leaves 12 pixels to spare: a text 80.3 pixels wide needs 81 + 12 = 93. A narrower title area
    // hides the title instead of cutting it off.
    const auto needed = (int) std::ceil (titleFont.getStringWidthFloat (titleLabel.getText())) + 12;
    if (geometry.titleArea.getWidth() >= needed)
    {
        titleLabel.setBounds (geometry.titleArea);
        titleLabel.setVisible (true);
        titleLabel.toFront (false);
    }
    else
    {
        titleLabel.setVisible (false);
        titleLabel.setBounds ({});
    }
}

// Folds five palette colours into one key for the layers. The arithmetic wraps at 32 bits, and as
// the multiplier is odd, changing a single colour always changes the result.
juce::uint32 FFTComponent::layerColourSignature()
{
    juce::uint32 hash = 2166136261u;
    for (const auto& colour : { Graph::GRID_LINE, Graph::PLOT_BACKGROUND, Graph::AXIS_LABEL, Graph::ZERO_LINE, Graph::FFT_STEREO })
        hash = (hash ^ colour.getARGB()) * 16777619u;
    return hash;
}

// Composes the view from the prepared columns; the clip set by the repainted strips limits what
// reaches the screen.
void FFTComponent::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto geometry = SpectrumLayout::viewGeometry (getWidth(), getHeight());
    const auto plot = geometry.plot;
    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;

    // On screen the repaint timer takes new curves in (it knows which part of the view they
    // change); anywhere else, such as in a snapshot, a paint shows the newest.
    const auto timerTakesCurvesIn = isTimerRunning() && onScreenWatcher.isOnScreen();
    if (! curvesPrepared || ! timerTakesCurvesIn)
        prepareCurves();

    layers.prepare (g, W, H, layerColourSignature(), dbFloor,
                    [this, W, H] (juce::Graphics& grid, juce::Graphics& frame) { paintLayers (grid, frame, W, H); });

    // Channels in drawing order, later ones on top; a second channel on makes every fill paler.
    int buttonsOn = 0;
    for (auto& button : channelButtons)
        buttonsOn += button->getToggleState() ? 1 : 0;

    curves.clear();
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
    {
        const auto& columns = channelColumns[(size_t) c];
        if (columns.size() < 2)
            continue;

        const auto isStereo = c == SpectrumAnalyser::stereo;
        SpectrumCanvas::Curve drawn;
        // Points into channelColumns without copying, so those vectors must not change until
        // compose() has returned.
        drawn.columns = columns.data();
        drawn.count = (int) columns.size();
        drawn.colour = channelLooks()[(size_t) c].colour();
        drawn.glowAlpha = (juce::uint8) (isStereo ? 46 : 36);
        drawn.lineAlpha = (juce::uint8) (isStereo ? 224 : 189);
        drawn.glowWidth = isStereo ? 2.1f : 1.7f;
        drawn.lineWidth = isStereo ? 0.85f : 0.72f;
        curves.push_back (drawn);
    }

    SpectrumCanvas::Frame frame;
    frame.plot = plot;
    frame.cornerRadius = geometry.cornerRadius;
    frame.dbFloor = dbFloor;
    frame.fillFactor = buttonsOn >= 2 ? 0.72f : 1.0f;
    frame.shadowColour = Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 107);
    // The comparison below looks at curves alone and cannot notice a repainted grid, so the build
    // count goes along with the frame.
    frame.layerBuild = layers.getBuildCount();

    // The picture keeps what it showed: only where the curves moved since it is it composed again.
    const auto changed = SpectrumRepaintArea::changedArea (composedColumns, channelColumns, plot, dbFloor);
    const auto& picture = canvas.compose (layers.getUnder(), layers.getOver(), W, H, frame, curves, &changed);
    // Records what the picture now shows. This is separate from previousColumns because several
    // ticks may pass between two paints, and it is copied because the next tick still needs
    // channelColumns.
    for (size_t c = 0; c < composedColumns.size(); ++c)
        composedColumns[c].assign (channelColumns[c].begin(), channelColumns[c].end());
    AnalyserLayers::drawLayer (g, picture, W, H);
}

// Paints the parts that do not move with the audio: the background, grid and labels into one
// layer, the edge shading and border into the other, so that the curves can go between them.
void FFTComponent::paintLayers (juce::Graphics& grid, juce::Graphics& frame, float W, float H) const
{
    const auto geometry = SpectrumLayout::viewGeometry ((int) W, (int) H);
    const auto plot = geometry.plot;
    const auto x0 = plot.getX(), y0 = plot.getY(), w = plot.getWidth(), h = plot.getHeight();
    const auto cr = geometry.cornerRadius;
    const auto floor = dbFloor;
    const auto background = [] (int alpha) { return Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) alpha); };

    grid.setColour (background (20));
    grid.fillRect (juce::Rectangle<float> (0.0f, 0.0f, W, H));

    juce::ColourGradient body (background (87), x0 + w / 2.0f, y0, background (20), x0 + w / 2.0f, y0 + h, false);
    body.addColour (0.42, Graph::FFT_STEREO.withAlpha ((juce::uint8) 20));
    body.addColour (1.0, background (46));
    grid.setGradientFill (body);
    grid.fillRoundedRectangle (plot, cr);
    // A tint that fades out over the top 36% of the plot: 72 pixels at a height of 200.
    grid.setGradientFill (juce::ColourGradient (Graph::FFT_SIDES.withAlpha ((juce::uint8) 18), x0 + w / 2.0f, y0,
                                                Graph::FFT_STEREO.withAlpha ((juce::uint8) 0), x0 + w / 2.0f, y0 + 0.36f * h, false));
    grid.fillRoundedRectangle (plot, cr);

    {
        // The rounded clip ends with this block; the axis labels drawn afterwards would otherwise
        // be cut off outside the plot.
        const juce::Graphics::ScopedSaveState state (grid);
        juce::Path rounded;
        rounded.addRoundedRectangle (plot, cr);
        grid.reduceClipRegion (rounded);

        // The 20 kHz line sits on the plot's right edge: kept one pixel inside, or the clip hides it.
        for (const auto& f : SpectrumLayout::gridFrequencies())
        {
            // With a plot from 40 to 340, a line at 340 moves to 339.
            const auto x = std::min (juce::roundToInt (SpectrumLayout::frequencyToX (f.hz, plot)), (int) (x0 + w) - 1);
            grid.setColour (Graph::GRID_LINE.withAlpha ((juce::uint8) (f.strong ? 82 : 41)));
            grid.fillRect (juce::Rectangle<float> ((float) x, y0, 1.0f, h));
        }
        // Includes the floor itself: -60 dB draws lines at 0, -20, -40 and -60. These steps are
        // exact in floating point, so comparing with 0 and the floor is reliable.
        for (float v = 0.0f; v >= floor; v -= 20.0f)
        {
            grid.setColour (v == 0.0f ? Graph::ZERO_LINE.withAlpha ((juce::uint8) 97) : Graph::GRID_LINE.withAlpha ((juce::uint8) 61));
            grid.fillRect (juce::Rectangle<float> (x0, (float) juce::roundToInt (SpectrumLayout::levelToY (v, plot, floor)), w, 1.0f));
        }
    }

    grid.setColour (Graph::AXIS_LABEL.withAlpha ((juce::uint8) 153));
    const juce::Font labelFont (geometry.labelFontHeight, juce::Font::bold);
    grid.setFont (labelFont);
    for (const auto& label : SpectrumLayout::axisLabels ((int) W, (int) H, floor, labelFont))
        grid.drawText (label.text, label.box, label.justification, false);

    const auto midY = y0 + h / 2.0f;
    // The fade is finished at 8% of the width while the rectangle reaches 10%, so it ends in full
    // transparency without a visible edge.
    frame.setGradientFill (juce::ColourGradient (background (76), x0, midY, background (0), x0 + 0.08f * w, midY, false));
    frame.fillRect (juce::Rectangle<float> (x0, y0, 0.1f * w, h));
    frame.setGradientFill (juce::ColourGradient (background (0), x0 + 0.9f * w, midY, background (61), x0 + w, midY, false));
    frame.fillRect (juce::Rectangle<float> (x0 + 0.9f * w, y0, 0.1f * w, h));

    namespace Panel = TC::RoundedPanel;
    juce::ColourGradient border (Panel::BORDER_GRADIENT_1, x0, y0, Panel::BORDER_GRADIENT_4, x0 + w, y0 + h, false);
    border.addColour (0.08, Panel::BORDER_GRADIENT_2);
    border.addColour (0.87, Panel::BORDER_GRADIENT_3);
    frame.setGradientFill (border);
    // The half-pixel inset centres the 1.4 pixel stroke just inside the plot, so only 0.2 pixels
    // reach beyond its edge.
    frame.drawRoundedRectangle (x0 + 0.5f, y0 + 0.5f, w - 1.0f, h - 1.0f, cr, 1.4f);
}

void FFTComponent::ArrowOnlyComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int,
                                                               int, int, juce::ComboBox&)
{
    const auto w = std::max (0.0f, (float) width - 2.4f), h = std::max (0.0f, (float) height - 2.4f);
    // The insets shrink with the height, so a tiny box gives a pill of zero height, never a
    // negative one.
    const auto topInset = std::min (h, 2.0f);
    const auto bottomInset = std::min (h - topInset, 2.0f);
    const juce::Rectangle<float> pill (1.2f, 1.2f + topInset, w, h - topInset - bottomInset);
    const auto corner = pill.getHeight() / 2.0f;

    g.setColour (TC::Button::TRANSPARENT_BG);
    g.fillRoundedRectangle (pill, corner);
    g.setColour (Graph::PILL_BUTTON_BORDER);
    g.drawRoundedRectangle (pill, corner, 1.1f);

    juce::Path chevron;
    // Proportional to the whole box, not the pill: at 20 x 20 it runs from (3.6, 7) down to (10,
    // 13) and up to (16.4, 7).
    chevron.startNewSubPath (0.18f * (float) width, 0.35f * (float) height);
    chevron.lineTo (0.5f * (float) width, 0.65f * (float) height);
    chevron.lineTo (0.82f * (float) width, 0.35f * (float) height);
    g.setColour (TC::Text::PRIMARY);
    g.strokePath (chevron, juce::PathStrokeType (2.0f));
}

void FFTComponent::ArrowOnlyComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (Graph::PILL_POPUP_BG);
    g.setColour (Graph::PILL_BUTTON_BORDER);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

// The active, ticked and submenu flags, the shortcut, the icon and the text colour are ignored, so
// the selected range looks like any other item.
void FFTComponent::ArrowOnlyComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                    bool isSeparator, bool, bool isHighlighted, bool, bool,
                                                                    const juce::String& text, const juce::String&,
                                                                    const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (Graph::PILL_BUTTON_BORDER);
        // The line is inset by 5 pixels on both sides; the clamp keeps its width from going
        // negative in an area narrower than 10.
        g.fillRect (area.getX() + 5, area.getY() + area.getHeight() / 2 - 1, std::max (0, area.getWidth() - 10), 1);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (Graph::PILL_POPUP_HIGHLIGHT);
        g.fillRect (area);
    }
    g.setColour (TC::Text::PRIMARY);
    g.setFont (getPopupMenuFont());
    g.drawText (text, area.reduced (10, 0), juce::Justification::centredLeft, true);
}

// JUCE also measures the items with this font, so drawing with it keeps the menu's width in step
// with the text.
juce::Font FFTComponent::ArrowOnlyComboBoxLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f);
}
