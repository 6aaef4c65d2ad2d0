#include "SpectrogramGuiSupport.h"
#include "support/OnScreenTestSupport.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleStrings.h"

#include <algorithm>
#include <thread>

namespace spectrogram_component_test
{
using namespace mendora::test;
using namespace mendora::test::spectrogram;

using SpectrogramView = SpectrogramFixture;

/** The spectrogram inside a parent of its own size. */
struct HostedSpectrogram
{
    HostedSpectrogram (int width = 900, int height = 500)
    {
        host.setSize (width, height);
        host.addAndMakeVisible (spectrogram);
        spectrogram.setBounds (host.getLocalBounds());
    }

    juce::Component host;
    SpectrogramComponent spectrogram;
};

void wheelOverSpectrogram (juce::Component& component, juce::Point<int> position, float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    component.mouseWheelMove (spectrogramMouseEvent (component, position.toFloat()), details);
}

// A channel button stores its channel from the next frame on and stays on when clicked again.
TEST_F (SpectrogramView, ChannelButtonsChooseTheStoredChannel)
{
    HostedSpectrogram hosted (600, 300);
    auto& s = hosted.spectrogram;
    ui::TestWindow window (hosted.host, 600, 300);

    EXPECT_TRUE (s.channelButtons[0]->getToggleState());
    EXPECT_EQ (s.channelButtons[3]->getButtonText(), "MID");

    for (int click = 0; click < 2; ++click)
    {
        window.click (*s.channelButtons[3]);
        EXPECT_EQ (s.getAnalysis().getChannelMode(), 3);
        for (int mode = 0; mode < 5; ++mode)
            EXPECT_EQ (s.channelButtons[(size_t) mode]->getToggleState(), mode == 3) << "click " << click << ", button " << mode;
    }

    window.click (*s.channelButtons[1]);
    EXPECT_EQ (s.getAnalysis().getChannelMode(), 1);
    EXPECT_FALSE (s.channelButtons[3]->getToggleState());
}

// The floor selector raises new rows; it acts only while the spectrogram has a parent.
TEST_F (SpectrogramView, FloorSelectorSetsTheDisplayFloor)
{
    SpectrogramComponent orphan;
    orphan.dbFloorSelector.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (orphan.getAnalysis().getDbFloor(), -100.0f);

    HostedSpectrogram hosted;
    auto& s = hosted.spectrogram;
    EXPECT_EQ (s.dbFloorSelector.getNumItems(), 5);
    EXPECT_EQ (s.dbFloorSelector.getItemText (0), "-20 dB");
    EXPECT_EQ (s.dbFloorSelector.getSelectedId(), 5);

    s.dbFloorSelector.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (s.getAnalysis().getDbFloor(), -20.0f);
    EXPECT_EQ (s.getView().dbFloor, -20.0f);

    for (int n = 0; n < 768 * 3; ++n)
        s.getAnalysis().pushSample (1.0e-4f, 0.0f);
    const auto row = s.getAnalysis().getHistoryRow (2);
    EXPECT_EQ (*std::min_element (row.begin(), row.end()), -20.0f);

    s.dbFloorSelector.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (s.getAnalysis().getDbFloor(), -80.0f);
}

// The wheel over the strip bends the axis (up lowers the warp); elsewhere it is left alone.
TEST_F (SpectrogramView, WheelOverTheStripBendsTheFrequencyAxis)
{
    HostedSpectrogram hosted (600, 300);
    auto& s = hosted.spectrogram;
    const juce::Point<int> inStrip (120, 300 - 15), outside (300, 150);

    wheelOverSpectrogram (s, inStrip, 1.0f);
    pumpUntil ([&s] { return s.getGridWarp() != 0.0f; }, 2000);
    EXPECT_FLOAT_EQ (s.getGridWarp(), -0.25f);

    wheelOverSpectrogram (s, outside, 1.0f);
    pumpMessages (20);
    EXPECT_FLOAT_EQ (s.getGridWarp(), -0.25f);

    s.gridWarpSlider.setValue (1.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (s.getGridWarp(), 1.0f);
    wheelOverSpectrogram (s, inStrip, -1.0f);
    pumpMessages (20);
    EXPECT_FLOAT_EQ (s.getGridWarp(), 1.0f) << "clamped at the end of its range";

    for (int i = 0; i < 12; ++i)
        wheelOverSpectrogram (s, inStrip, 1.0f);
    pumpUntil ([&s] { return s.getGridWarp() == -1.0f; }, 2000);
    EXPECT_FLOAT_EQ (s.getGridWarp(), -1.0f);
}

TEST_F (SpectrogramView, HoveringTheStripHighlightsIt)
{
    HostedSpectrogram hosted (600, 300);
    auto& s = hosted.spectrogram;
    ui::TestWindow window (hosted.host, 600, 300);

    window.moveTo ({ 150, 285 });
    EXPECT_TRUE (s.isWarpStripHovered());
    EXPECT_EQ (s.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    window.moveTo ({ 150, 200 });
    EXPECT_FALSE (s.isWarpStripHovered());
    EXPECT_EQ (s.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

// A change on another thread reaches the view only through the message thread; one made there
// applies at once; a component deleted before the posted call runs is not touched.
TEST_F (SpectrogramView, ParameterChangesFromOtherThreadsArePosted)
{
    auto spectrogram = std::make_unique<SpectrogramComponent>();
    spectrogram->listenToParameters (tree());

    setPlain ("spectrogram_yaw", 30.0f);
    EXPECT_FLOAT_EQ (spectrogram->getView().viewYaw, 30.0f);

    std::thread ([this] { setPlain ("spectrogram_yaw", 75.0f); }).join();
    EXPECT_FLOAT_EQ (spectrogram->getView().viewYaw, 30.0f);
    pumpUntil ([&] { return spectrogram->getView().viewYaw == 75.0f; }, 2000);
    EXPECT_FLOAT_EQ (spectrogram->getView().viewYaw, 75.0f);

    std::thread ([this] { setPlain ("spectrogram_history", 0.0f); }).join();
    spectrogram.reset();
    pumpMessages (20);
}

// Four sizes, four placements, both projections, with and without history: every paint
// completes and paints the same picture twice.
TEST_F (SpectrogramView, PaintMatrixIsStableAtEverySize)
{
    SpectrogramComponent empty, full;
    full.setSize (900, 500);
    fillSpectrogramHistory (full, 400);
    ASSERT_EQ (full.getAnalysis().getHistoryFilledCount(), 400);

    const std::pair<int, int> sizes[] = { { 0, 0 }, { 200, 120 }, { 340, 250 }, { 900, 500 } };

    for (auto* spectrogram : { &empty, &full })
        for (auto [w, h] : sizes)
            for (int placement = 0; placement < 4; ++placement)
                for (float projection : { 0.0f, 1.0f })
                {
                    spectrogram->setSize (w, h);
                    spectrogram->applyParameterValue ("spectrogram_placement", (float) placement);
                    spectrogram->applyParameterValue ("spectrogram_projection", projection);

                    const auto first = paintComponentOnly (*spectrogram);
                    const auto second = paintComponentOnly (*spectrogram);
                    EXPECT_TRUE (imagesIdentical (first, second)) << w << " x " << h << ", placement " << placement << ", projection " << projection;

                    if (spectrogram == &full && w > 0)
                    {
                        EXPECT_GT (spectrogram->getLastPaintDrawnSliceCount(), 0);
                    }
                    if (spectrogram == &empty)
                    {
                        EXPECT_EQ (spectrogram->getLastPaintDrawnSliceCount(), 0);
                    }
                }
}

// Edge-on views skip slices that land on the one drawn before; the newest is always drawn.
TEST_F (SpectrogramView, SlicesWithinAPixelOfTheLastDrawnAreSkipped)
{
    SpectrogramComponent s;
    s.setSize (900, 500);
    fillSpectrogramHistory (s, 360);

    paintComponentOnly (s);
    EXPECT_EQ (s.getLastPaintSlices().size(), 160u);
    EXPECT_GT (s.getLastPaintDrawnSliceCount(), 100);
    EXPECT_EQ (s.getLastPaintSlices().back().frameIndex, 359) << "the newest slice is drawn last";

    s.applyParameterValue ("spectrogram_projection", 0.0f);
    s.applyParameterValue ("spectrogram_yaw", 0.0f);
    s.applyParameterValue ("spectrogram_pitch", 0.0f);
    paintComponentOnly (s);
    EXPECT_EQ (s.getLastPaintDrawnSliceCount(), 2) << "only the first and the last slice of the order";
}

// The title shows only where its text fits between the channel buttons, measured in its font.
TEST_F (SpectrogramView, TitleShowsWhereItsTextFits)
{
    SpectrogramComponent s;
    const auto needed = [&s] (int width)
    {
        const auto layout = SpectrogramRenderPlan::layoutControls (width, 500, nullptr);
        const int available = layout.channelButtons[3].getX() - (layout.channelButtons[2].getRight() + 12) - 12;
        const int text = (int) std::ceil (SpectrogramComponent::titleFont (layout.fontSize).getStringWidthFloat (s.titleLabel.getText()));
        return available >= text + 12;
    };

    for (int width : { 340, 420, 480, 900 })
    {
        s.setSize (width, 500);
        EXPECT_EQ (! s.titleLabel.getBounds().isEmpty(), needed (width)) << width;
    }
    EXPECT_FALSE (s.titleLabel.getBounds().isEmpty());
    EXPECT_EQ (s.titleLabel.getText(), "Spectrogram");
}

// With the tree known, the channel buttons follow the tree's language, not the manager's table.
TEST_F (SpectrogramView, ChannelTextsFollowTheTreesLanguage)
{
    SpectrogramComponent s;
    s.listenToParameters (tree());
    setPlain ("current_language", 1.0f);
    s.localeChanged();

    EXPECT_EQ (s.channelButtons[0]->getButtonText(), juce::String::fromUTF8 (LocaleStrings::fft_stereo[1]));
    EXPECT_EQ (s.channelButtons[4]->getButtonText(), juce::String::fromUTF8 (LocaleStrings::fft_sides[1]));
    EXPECT_EQ (s.titleLabel.getText(), "Spectrogram") << "the title comes from the locale manager";
}

TEST_F (SpectrogramView, DisablingStopsAnalysisAndClearsTheHistory)
{
    SpectrogramComponent s;
    fillSpectrogramHistory (s, 3);
    ASSERT_EQ (s.getAnalysis().getHistoryFilledCount(), 3);

    s.setEnabled (true);
    EXPECT_EQ (s.getAnalysis().getHistoryFilledCount(), 3);

    s.setEnabled (false);
    EXPECT_FALSE (s.isAnalysisEnabled());
    EXPECT_EQ (s.getAnalysis().getHistoryFilledCount(), 0);
}

TEST_F (SpectrogramView, TheRepaintClockRunsOnlyWhileEnabledOnScreen)
{
    SpectrogramComponent s;
    s.setEnabled (true);
    EXPECT_FALSE (s.isTimerRunning()) << "off screen no rows arrive";
    ui::TestWindow window (s, 340, 250);
    EXPECT_TRUE (s.isTimerRunning());

    s.setEnabled (false);
    EXPECT_FALSE (s.isTimerRunning());
    s.setEnabled (true);
    EXPECT_TRUE (s.isTimerRunning());

    ui::ScopedMinimisedWindows minimised;
    minimised.set (s, true);
    EXPECT_FALSE (s.isTimerRunning()) << "a minimised window repaints nothing";
    minimised.set (s, false);
    EXPECT_TRUE (s.isTimerRunning());
}

// New rows change only the slices: a paint cut to the slice area over the last picture gives
// the whole new picture, in every placement and projection, and the controls row is left alone.
TEST_F (SpectrogramView, NewRowsRepaintOnlyTheSliceArea)
{
    for (int placement = 0; placement < 4; ++placement)
        for (float projection : { 0.0f, 1.0f })
        {
            SpectrogramComponent s;
            s.setSize (900, 500);
            s.applyParameterValue ("spectrogram_placement", (float) placement);
            s.applyParameterValue ("spectrogram_projection", projection);
            fillSpectrogramHistory (s, 300);
            auto partial = paintComponentOnly (s);

            fillSpectrogramHistory (s, 40);
            const auto area = s.getSliceArea();
            const auto whole = paintComponentOnly (s);
            partial.clear (area);
            {
                juce::Graphics g (partial);
                g.reduceClipRegion (area);
                s.paint (g);
            }

            const auto where = juce::String ("placement ") + juce::String (placement) + ", projection " + juce::String (projection);
            EXPECT_GT (s.getLastPaintDrawnSliceCount(), 0) << where;
            EXPECT_TRUE (imagesIdentical (partial, whole)) << where;
            EXPECT_GE (area.getY(), s.getChartLayout().chartArea.getY()) << where;
            EXPECT_LT (area.getHeight(), s.getHeight()) << where;
        }
}

// Levels at or below the floor lie on one line and are drawn as one piece: the newest slice of
// a lone tone still runs along the front edge of the floor above the tone, to its end.
TEST_F (SpectrogramView, SlicesAtTheFloorRunTheWholeWidth)
{
    for (float projection : { 0.0f, 1.0f })
    {
        SpectrogramComponent tone, empty;
        for (auto* s : { &tone, &empty })
        {
            s->setSize (900, 500);
            s->applyParameterValue ("spectrogram_projection", projection);
        }

        auto& analysis = tone.getAnalysis();
        for (int n = 0; n < 60 * analysis.getHopSize(); ++n)
        {
            const auto v = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * n / analysis.getSampleRate());
            analysis.pushSample (v, v);
        }

        const auto withTone = paintComponentOnly (tone), without = paintComponentOnly (empty);
        const auto context = tone.makeProjectionContext();
        for (float x : { 0.85f, 0.92f, 0.98f })
        {
            const auto p = tone.getView().projectSpectrogramPointFast (x, context.referenceDb, 0.0f, context).toInt();
            bool differs = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    differs = differs || withTone.getPixelAt (p.x + dx, p.y + dy) != without.getPixelAt (p.x + dx, p.y + dy);
            EXPECT_TRUE (differs) << "projection " << projection << ", x " << x;
        }
    }
}

// The depth of the box spans at most the whole ring; a nonsensical length draws nothing.
TEST_F (SpectrogramView, VisibleFramesAreLimitedToTheRing)
{
    SpectrogramComponent s;
    s.setSize (600, 400);
    fillSpectrogramHistory (s, 30);

    s.setVisibleHistoryFrames (1080);
    EXPECT_EQ (s.getView().visibleHistoryFrames, 1080);
    s.setVisibleHistoryFrames (2000);
    EXPECT_EQ (s.getView().visibleHistoryFrames, 1080);
    paintComponentOnly (s);
    EXPECT_EQ (s.getLastPaintSlices().size(), 30u);

    s.setVisibleHistoryFrames (-5);
    paintComponentOnly (s);
    EXPECT_TRUE (s.getLastPaintSlices().empty());
}

// Yaw and pitch fill from their centre: nothing at the centre, the negative colour below it;
// a disabled container draws at 45 % of the colours' alpha.
TEST_F (SpectrogramView, ViewSlidersFillFromTheirCentre)
{
    namespace AT = TemplateConstantsV2::AdaptTimeline;
    SharedSpectrogramContainer::MiniSliderLnF lookAndFeel;
    juce::Component parent;
    juce::Slider slider;
    parent.addAndMakeVisible (slider);
    slider.setRange (-180.0, 180.0);
    slider.getProperties().set ("centeredFill", true);
    slider.getProperties().set ("centerValue", 0.0);

    const auto draw = [&] (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (image);
        const float position = 200.0f * (float) ((value + 180.0) / 360.0);
        lookAndFeel.drawLinearSlider (g, 0, 0, 200, 20, position, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
        return image;
    };

    const auto track = AT::CONTROL_SLIDER_TRACK;
    const auto centred = draw (0.0);
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (centred, 60, 10), track, 2)) << "no fill beside the centre";

    const auto negative = draw (-90.0);
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (negative, 75, 10), track.overlaidWith (AT::CONTROL_SLIDER_NEGATIVE), 3));
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (negative, 150, 10), track, 2));

    const auto positive = draw (90.0);
    EXPECT_TRUE (ui::coloursClose (ui::pixelAt (positive, 125, 10), track.overlaidWith (AT::CONTROL_SLIDER_FILL), 3));

    parent.setEnabled (false);
    EXPECT_NEAR (ui::pixelAt (draw (0.0), 150, 10).getAlpha(), juce::roundToInt (track.getAlpha() * 0.45f), 1);
}

// Where the view is small its axis labels would run into each other: the ones that would
// touch are dropped, both ends of each axis stay. Sizes: the default view, the spectrogram
// tile of the default layouts at the default and at a 1440 x 870 editor, among six tiles, and
// the correction panel's strip at both editor sizes.
class SpectrogramAxisLabels : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P (SpectrogramAxisLabels, NeverTouchKeepTheEndsAndGiveWayOnlyWhenTheyWouldTouch)
{
    const auto [width, height] = GetParam();
    HostedSpectrogram hosted (width, height);
    const auto& s = hosted.spectrogram;
    const auto labels = s.getAxisLabels();
    const auto candidates = s.getAxisLabels (false);
    const auto font = SpectrogramComponent::axisLabelFont (s.getChartLayout());
    const auto inkOf = [&font] (const AxisLabelThinning::Label& label)
    { return AxisLabelThinning::inkOf (label, font).expanded (AxisLabelThinning::horizontalGap / 2.0f, 0.0f); };
    const auto same = [] (const AxisLabelThinning::Label& a, const AxisLabelThinning::Label& b) { return a.axis == b.axis && a.text == b.text; };
    const auto find = [&] (const std::vector<AxisLabelThinning::Label>& list, SpectrogramComponent::LabelAxis axis, const char* text)
    { return std::find_if (list.begin(), list.end(), [&] (const auto& l) { return l.axis == axis && l.text == text; }); };

    for (const auto& [axis, text] : { std::pair (SpectrogramComponent::levelAxis, "0"), std::pair (SpectrogramComponent::levelAxis, "-100"),
                                      std::pair (SpectrogramComponent::frequencyAxis, "20k") })
        EXPECT_NE (find (labels, axis, text), labels.end()) << text;

    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE (inkOf (labels[i]).intersects (inkOf (labels[j]))) << labels[i].text << " and " << labels[j].text;

    // Every candidate left out (the 20 Hz end among them) would have touched one that is drawn.
    for (const auto& candidate : candidates)
    {
        if (std::any_of (labels.begin(), labels.end(), [&] (const auto& l) { return same (l, candidate); }))
            continue;
        EXPECT_TRUE (std::any_of (labels.begin(), labels.end(), [&] (const auto& l) { return inkOf (l).intersects (inkOf (candidate)); }))
            << candidate.text << " was left out with room to spare";
        if (candidate.axis == SpectrogramComponent::frequencyAxis && candidate.text == "20")
        {
            EXPECT_TRUE (inkOf (*find (labels, SpectrogramComponent::levelAxis, "-100")).intersects (inkOf (candidate)))
                << "the 20 Hz end gives way to the floor label only";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, SpectrogramAxisLabels,
                          ::testing::Values (std::pair (340, 250), std::pair (738, 292), std::pair (470, 260), std::pair (450, 260),
                                             std::pair (930, 260), std::pair (271, 245), std::pair (751, 245)),
                          [] (const ::testing::TestParamInfo<std::pair<int, int>>& size)
                          { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });
} // namespace spectrogram_component_test
