/*
 * Exercises the container around the spectrogram: its settings card, the view panel that follows
 * the pointer, and the tie of both to the stored parameters. A test stores values through the
 * fixture, builds a hosted container over the same tree, works its controls and then reads the
 * effect in the spectrogram's view or analysis and back in the tree. Tests that need exact fade
 * steps stop the container's timer and tick the fade by hand. Where a change may travel through
 * the message queue, messages are pumped before the result is read.
 */
#include "SpectrogramGuiSupport.h"
#include "ui/analysers/spectrogram/SpectrogramParameterMapping.h"

#include <thread>

namespace shared_spectrogram_container_test
{
using namespace mendora::test;
using namespace mendora::test::spectrogram;

using SpectrogramContainer = SpectrogramFixture;
using SpectrogramViewRow = SharedSpectrogramContainer::SpectrogramViewControlRow;

// Taken from the container's own numbering, so tests that use these names follow a reordering of
// the rows. The literal list of expected choices in the first test, and its labels 0 and 10, are
// tied to the present order.
constexpr int fftSizeRowIndex = SharedSpectrogramContainer::fftSizeRow;
constexpr int windowRowIndex = SharedSpectrogramContainer::windowRow;
constexpr int historyRowIndex = SharedSpectrogramContainer::historyRow;
constexpr int intensityRowIndex = SharedSpectrogramContainer::intensityRow;

/** Puts the pointer over a point of a component on the desktop and tells its window. */
void pointAtSpectrogram (ui::TestWindow& window, juce::Component& content, juce::Point<int> position)
{
    // The desktop wants screen coordinates, hence the conversion, while the window takes the
    // position within the content. Both are set, so that code asking the desktop for the pointer
    // and code handling the mouse event agree.
    juce::Desktop::setMousePosition (content.localPointToGlobal (position));
    window.moveTo (position);
}

void pointAwayFromSpectrogram (ui::TestWindow& window, juce::Component& content)
{
    // 400 px up and left of the content's origin, which is outside it whatever its size.
    juce::Desktop::setMousePosition (content.localPointToGlobal (juce::Point<int> (-400, -400)));
    window.moveTo ({ -400, -400 });
}

// Advances the fade by hand and returns the alpha after each tick, so back() is the final one;
// count must be at least 1 for that. Stop the container's timer first, or its own ticks could add
// steps.
std::vector<float> spectrogramFadeSteps (SharedSpectrogramContainer& container, int count)
{
    std::vector<float> alphas;
    for (int i = 0; i < count; ++i)
    {
        container.updateViewControlOverlayFade();
        alphas.push_back (container.getViewControlAlpha());
    }
    return alphas;
}

void dragViewSlider (juce::Slider& slider, float dx, juce::ModifierKeys modifiers = {})
{
    // One press, one drag event and a release. The drag also goes 7 px down, so a call with dx 0
    // shows that vertical movement does not change the value.
    const juce::Point<float> start (40.0f, 10.0f);
    slider.mouseDown (spectrogramMouseEvent (slider, start, modifiers, start));
    slider.mouseDrag (spectrogramMouseEvent (slider, start + juce::Point<float> (dx, 7.0f), modifiers, start));
    slider.mouseUp (spectrogramMouseEvent (slider, start + juce::Point<float> (dx, 7.0f), modifiers, start));
}

void typeIntoViewRow (SpectrogramViewRow& row, const juce::String& text)
{
    // Goes through the label's own editor as typing does. The text is set without a notification,
    // and hideEditor (false) then closes the editor keeping its contents, which is what commits
    // the entry.
    row.valueLabel.showEditor();
    auto* editor = row.valueLabel.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText (text, false);
    row.valueLabel.hideEditor (false);
}

//==============================================================================
// A new container: gear off, no card; the first click opens the card with every choice as
// stored; the cross closes it.
TEST_F (SpectrogramContainer, GearOpensTheCardWithTheStoredChoices)
{
    setPlain ("spectrogram_slices", 2.0f);
    setPlain ("spectrogram_placement", 3.0f);
    HostedSpectrogramContainer c (tree());

    EXPECT_FALSE (c->isSettingsOverlayVisible());
    EXPECT_FALSE (c->settingsButton->getToggleState());
    EXPECT_FALSE (c->settingsCards[0]->isVisible());
    EXPECT_FALSE (c->settingsDropdowns[0].isVisible());

    ui::TestWindow window (c.host, 900, 560);
    window.click (*c->settingsButton);
    EXPECT_TRUE (c->isSettingsOverlayVisible());
    EXPECT_TRUE (c->settingsButton->getToggleState());
    EXPECT_TRUE (c->closeSettingsButton->isVisible());

    // One index for each row, from top to bottom. The final 3 is the placement stored above; rows
    // that were not stored here show what a fresh tree holds.
    const int expected[] = { 0, 2, 3, 1, 10, 2, 15, 6, 3, 1, 3 };
    for (int row = 0; row < SharedSpectrogramContainer::settingsRowCount; ++row)
    {
        EXPECT_TRUE (c->settingsDropdowns[(size_t) row].isVisible());
        EXPECT_EQ (c->settingsDropdowns[(size_t) row].getSelectedItemIndex(), expected[row]) << "row " << row;
    }
    EXPECT_EQ (c->settingsLabels[0].getText(), "FFT Size");
    EXPECT_EQ (c->settingsLabels[10].getText(), "Placement");
    EXPECT_EQ (c->settingsDropdowns[windowRowIndex].getItems()[5], "Blackman-Harris");

    window.click (*c->closeSettingsButton);
    EXPECT_FALSE (c->isSettingsOverlayVisible());
    EXPECT_FALSE (c->settingsButton->getToggleState());
    EXPECT_FALSE (c->settingsCards[2]->isVisible());
}

// The card's drop-downs write the stored size, window and floor quietly; a container built over
// a stored state analyses with them all the same.
TEST_F (SpectrogramContainer, StoredSizeWindowAndFloorAreAppliedAtConstruction)
{
    setPlain ("spectrogram_fft_size", 1.0f);
    setPlain ("spectrogram_window_type", 4.0f);
    setPlain ("spectrogram_db_floor", 1.0f);
    HostedSpectrogramContainer c (tree());
    pumpMessages (30);

    const auto& analysis = c->getSpectrogram().getAnalysis();
    EXPECT_EQ (analysis.getFftSize(), 2048);
    EXPECT_EQ (analysis.getWindowType(), 4);
    EXPECT_EQ (analysis.getWindowTable().size(), 2048u);
    // The floor is held in two places, by the analysis and by the view. Both must have the stored
    // choice, where item 1 stands for -60.
    EXPECT_EQ (analysis.getDbFloor(), -60.0f);
    EXPECT_EQ (c->getSpectrogram().getView().dbFloor, -60.0f);
    EXPECT_EQ (c->settingsDropdowns[fftSizeRowIndex].getSelectedItemIndex(), 1);
}

// The listened parameters reach the view when the container is built and whenever they change.
TEST_F (SpectrogramContainer, ListenedParametersDriveTheView)
{
    setPlain ("spectrogram_history", 0.0f);
    setPlain ("spectrogram_yaw", 45.0f);
    setPlain ("spectrogram_projection", 0.0f);
    setPlain ("spectrogram_averaging", 0.0f);
    HostedSpectrogramContainer c (tree());

    // A reference into the container's spectrogram, so the perspective stored further down is seen
    // through it without asking again.
    const auto& view = c->getSpectrogram().getView();
    // History and averaging store a list index: item 0 means 30 frames and 0.02. Yaw and
    // perspective store the number itself.
    EXPECT_EQ (view.visibleHistoryFrames, 30);
    EXPECT_FLOAT_EQ (view.viewYaw, 45.0f);
    EXPECT_EQ (view.projectionMode, ProjectionModel::classic);
    EXPECT_FLOAT_EQ (c->getSpectrogram().getAnalysis().getAveragingTime(), 0.02f);

    setPlain ("spectrogram_perspective", 2.0f);
    EXPECT_FLOAT_EQ (view.viewPerspective, 2.0f);
}

//==============================================================================
// Each row's choice writes its value into the spectrogram.
TEST_F (SpectrogramContainer, CardChoicesWriteTheSpectrogram)
{
    HostedSpectrogramContainer c (tree());
    auto& s = c->getSpectrogram();

    const struct
    {
        int row, index;
        // A function and not a value, so that it is read after the choice has been made.
        std::function<float()> read;
        float expected;
        const char* parameter;
    } cases[] = {
        { intensityRowIndex, 0, [&s] { return s.getView().intensityAlpha; }, 0.4f, "spectrogram_intensity" },
        { intensityRowIndex, 6, [&s] { return s.getView().intensityAlpha; }, 1.0f, "spectrogram_intensity" },
        { SharedSpectrogramContainer::fadeRow, 7, [&s] { return s.getView().fadeOpacity; }, 0.38f, "spectrogram_fade" },
        { SharedSpectrogramContainer::slicesRow, 10, [&s] { return (float) s.getView().renderedSlices; }, 360.0f, "spectrogram_slices" },
        { SharedSpectrogramContainer::averageRow, 7, [&s] { return s.getAnalysis().getAveragingTime(); }, 1.0f, "spectrogram_averaging" },
        { SharedSpectrogramContainer::releaseRow, 0, [&s] { return s.getAnalysis().getReleaseTime(); }, 0.01f, "spectrogram_release" },
        { SharedSpectrogramContainer::dbFloorRow, 4, [&s] { return s.getAnalysis().getDbFloor(); }, -120.0f, "spectrogram_db_floor" },
        { SharedSpectrogramContainer::dbFloorRow, 4, [&s] { return s.getView().dbCeiling; }, 0.0f, "spectrogram_db_floor" },
        { windowRowIndex, 6, [&s] { return (float) s.getAnalysis().getWindowType(); }, 6.0f, "spectrogram_window_type" },
        { SharedSpectrogramContainer::projectionRow, 0, [&s] { return (float) s.getView().projectionMode; }, 0.0f, "spectrogram_projection" },
        { SharedSpectrogramContainer::placementRow, 2, [&s] { return (float) s.getView().placementMode; }, 2.0f, "spectrogram_placement" },
    };

    // The floor row stands in the table twice, once for the floor and once to show that the
    // ceiling stays at 0 when the floor drops to -120.
    for (const auto& k : cases)
    {
        chooseDropdownItem (c->settingsDropdowns[(size_t) k.row], k.index);
        EXPECT_FLOAT_EQ (k.read(), k.expected) << "row " << k.row << " item " << k.index;
        // The parameter holds the item's index, not its meaning: intensity item 0 stores 0 while
        // the view gets 0.4.
        EXPECT_EQ ((int) plain (k.parameter), k.index) << k.parameter;
    }
}

// A new size restarts the history at the new resolution; the size in use changes nothing; a
// window chosen at 2048 points has 2048 entries.
TEST_F (SpectrogramContainer, FftSizeChoiceRestartsTheHistory)
{
    HostedSpectrogramContainer c (tree());
    auto& s = c->getSpectrogram();
    fillSpectrogramHistory (s, 4);

    // Item 0 is the size already in use, so the four slices must survive.
    chooseDropdownItem (c->settingsDropdowns[fftSizeRowIndex], 0);
    EXPECT_EQ (s.getAnalysis().getHistoryFilledCount(), 4);

    // The window is chosen before the size, so the checks below show that a new size clears the
    // history but keeps the window type.
    chooseDropdownItem (c->settingsDropdowns[windowRowIndex], 4);
    chooseDropdownItem (c->settingsDropdowns[fftSizeRowIndex], 1);
    EXPECT_EQ (s.getAnalysis().getFftSize(), 2048);
    EXPECT_EQ (s.getAnalysis().getHistoryFilledCount(), 0);
    EXPECT_EQ (s.getAnalysis().getWindowType(), 4);

    chooseDropdownItem (c->settingsDropdowns[windowRowIndex], 7);
    EXPECT_EQ (s.getAnalysis().getWindowTable().size(), 2048u);
    EXPECT_EQ (s.getAnalysis().getWindowType(), 7);
    EXPECT_EQ (plain ("spectrogram_fft_size"), 1.0f);
}

// History offers four more lengths than the parameter stores: choosing one writes "540", which
// moves the list back to 540; once "540" is stored a longer choice stays and is shown.
TEST_F (SpectrogramContainer, HistoryChoicesStoreWhatTheParameterHolds)
{
    HostedSpectrogramContainer c (tree());
    auto& dropdown = c->settingsDropdowns[historyRowIndex];
    const auto& view = c->getSpectrogram().getView();
    ASSERT_EQ (dropdown.getItems().size(), 18);

    // Items 0 to 13 are the ones the parameter can hold, and item 13 is 540 frames.
    for (int index = 0; index < 14; ++index)
    {
        chooseDropdownItem (dropdown, index);
        EXPECT_EQ (plain ("spectrogram_history"), (float) index);
        EXPECT_EQ (view.visibleHistoryFrames, SpectrogramParameters::historyItems()[index]);
    }

    // Starts from a stored 10, so that choosing item 17 really changes the parameter, from 10 to
    // 13. That change is what brings the list back to 13.
    setPlain ("spectrogram_history", 10.0f);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 10);
    chooseDropdownItem (dropdown, 17);
    EXPECT_EQ (plain ("spectrogram_history"), 13.0f);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 13);
    EXPECT_EQ (view.visibleHistoryFrames, 540);

    // The parameter is already at 13, so storing 13 once more changes nothing and the list is not
    // moved back. This loop depends on the steps above having left 13 there.
    for (int index : { 14, 15, 16, 17 })
    {
        chooseDropdownItem (dropdown, index);
        EXPECT_EQ (plain ("spectrogram_history"), 13.0f);
        EXPECT_EQ (dropdown.getSelectedItemIndex(), index);
        EXPECT_EQ (view.visibleHistoryFrames, SpectrogramParameters::historyItems()[index]);
    }
}

// Two containers of one processor: a choice in one moves the other's list and display.
TEST_F (SpectrogramContainer, ContainersOfOneProcessorFollowEachOther)
{
    // The two share nothing but the tree, so whatever one shows of the other's choice has come
    // through the parameters. The choices below go in both directions and reach both the view and
    // the analysis.
    HostedSpectrogramContainer tile (tree(), 400, 300), window (tree());

    chooseDropdownItem (tile->settingsDropdowns[intensityRowIndex], 0);
    EXPECT_EQ (window->settingsDropdowns[intensityRowIndex].getSelectedItemIndex(), 0);
    EXPECT_FLOAT_EQ (window->getSpectrogram().getView().intensityAlpha, 0.4f);

    chooseDropdownItem (window->settingsDropdowns[fftSizeRowIndex], 1);
    EXPECT_EQ (tile->settingsDropdowns[fftSizeRowIndex].getSelectedItemIndex(), 1);
    EXPECT_EQ (tile->getSpectrogram().getAnalysis().getFftSize(), 2048);

    chooseDropdownItem (tile->settingsDropdowns[SharedSpectrogramContainer::dbFloorRow], 0);
    EXPECT_EQ (window->getSpectrogram().getAnalysis().getDbFloor(), -40.0f);
}

//==============================================================================
// The panel fades in over eight ticks while the pointer is over the container, takes clicks from
// the third, and fades out again when it leaves or the card opens.
TEST_F (SpectrogramContainer, ViewControlsFadeWithThePointer)
{
    HostedSpectrogramContainer c (tree(), 600, 400);
    ui::TestWindow window (c.host, 600, 400);
    // Putting the host in a window starts the container's timer, so it has to be stopped after
    // that line and not before. From here on only the calls in this test move the fade.
    c->stopTimer();

    pointAtSpectrogram (window, c.host, { 300, 200 });
    const auto in = spectrogramFadeSteps (*c, 9);
    // Each tick adds 0.14. Seven ticks make 0.98, the eighth would make 1.12 and is held at 1, and
    // the ninth changes nothing.
    const float expectedIn[] = { 0.14f, 0.28f, 0.42f, 0.56f, 0.70f, 0.84f, 0.98f, 1.0f, 1.0f };
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR (in[i], expectedIn[i], 1.0e-5f) << "tick " << i;
    EXPECT_TRUE (c->viewControlPanel->isVisible());
    EXPECT_TRUE (c->areViewControlsInteractive());
    // JUCE keeps a component's alpha in 8 bits, so it can be off by one step of 1/255.
    // getViewControlAlpha is compared far more closely.
    EXPECT_NEAR (c->viewControlPanel->getAlpha(), 1.0f, 1.0f / 255.0f);

    pointAwayFromSpectrogram (window, c.host);
    std::vector<bool> interactive;
    std::vector<float> out;
    for (int i = 0; i < 8; ++i)
    {
        c->updateViewControlOverlayFade();
        out.push_back (c->getViewControlAlpha());
        interactive.push_back (c->areViewControlsInteractive());
    }
    // The same step downwards: seven ticks leave 0.02 and the eighth stops at 0 instead of going
    // below it.
    const float expectedOut[] = { 0.86f, 0.72f, 0.58f, 0.44f, 0.30f, 0.16f, 0.02f, 0.0f };
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR (out[i], expectedOut[i], 1.0e-5f) << "tick " << i;
    // Clicks depend on the alpha and not on the direction of the fade. After the fourth tick out
    // it is 0.44 and the panel still takes them, at 0.30 it does not; on the way in 0.28 is too
    // little and 0.42 is enough.
    EXPECT_TRUE (interactive[3]);
    EXPECT_FALSE (interactive[4]);
    EXPECT_FALSE (c->viewControlPanel->isVisible());

    // Clickable from the third tick in.
    pointAtSpectrogram (window, c.host, { 300, 200 });
    c->updateViewControlOverlayFade();
    c->updateViewControlOverlayFade();
    EXPECT_FALSE (c->areViewControlsInteractive());
    c->updateViewControlOverlayFade();
    EXPECT_TRUE (c->areViewControlsInteractive());

    c->setSettingsOverlayVisible (true);
    // The panel stood at 0.42 after three ticks in, so three ticks out bring it to 0, although the
    // pointer has not left.
    EXPECT_NEAR (spectrogramFadeSteps (*c, 3).back(), 0.0f, 1.0e-5f);
    EXPECT_FALSE (c->viewControlPanel->isVisible());
    c->setSettingsOverlayVisible (false);
    // With the card closed and the pointer still there, the fade starts again from 0: two ticks
    // make 0.28.
    EXPECT_NEAR (spectrogramFadeSteps (*c, 2).back(), 0.28f, 1.0e-5f);
}

// Below 360 x 260 the panel goes at once, even mid-fade, and does not come back while small.
TEST_F (SpectrogramContainer, NoViewControlsBelowTheirMinimumSize)
{
    HostedSpectrogramContainer c (tree(), 600, 400);
    ui::TestWindow window (c.host, 600, 400);
    c->stopTimer();
    pointAtSpectrogram (window, c.host, { 100, 100 });
    // Four ticks reach 0.56, so the panel is in the middle of its fade when the size drops.
    spectrogramFadeSteps (*c, 4);
    ASSERT_TRUE (c->viewControlPanel->isVisible());

    // One pixel too narrow but tall enough: a single short side is enough to remove the panel.
    c->setSize (359, 400);
    EXPECT_FALSE (c->areViewControlsShown());
    EXPECT_FALSE (c->viewControlPanel->isVisible());
    EXPECT_TRUE (c->viewControlPanel->getBounds().isEmpty());
    EXPECT_TRUE (c->getViewControlPanelBounds().isEmpty());
    spectrogramFadeSteps (*c, 3);
    EXPECT_FALSE (c->viewControlPanel->isVisible());

    // Exactly the minimum on both sides counts as large enough.
    c->setSize (360, 260);
    EXPECT_TRUE (c->areViewControlsShown());
    EXPECT_FALSE (c->getViewControlPanelBounds().isEmpty());
}

// The timer follows whether the container is really on screen. Having a host is not enough while
// that host has no window, and hiding the container stops the timer until it is shown again.
TEST_F (SpectrogramContainer, AContainerOffScreenPausesItsFade)
{
    HostedSpectrogramContainer c (tree(), 600, 400);
    EXPECT_FALSE (c->isTimerRunning()) << "not on screen yet";
    ui::TestWindow window (c.host, 600, 400);
    EXPECT_TRUE (c->isTimerRunning());
    c->setVisible (false);
    EXPECT_FALSE (c->isTimerRunning());
    c->setVisible (true);
    EXPECT_TRUE (c->isTimerRunning());
}

//==============================================================================
// 180 px of drag sweep the whole range; Shift makes it 4.5 times finer; a press alone does nothing.
TEST_F (SpectrogramContainer, ViewSlidersMoveByTheDragDistance)
{
    HostedSpectrogramContainer c (tree());
    auto& yaw = c->yawRow.slider;
    EXPECT_DOUBLE_EQ (yaw.getValue(), -60.0);

    dragViewSlider (yaw, 0.0f);
    EXPECT_DOUBLE_EQ (yaw.getValue(), -60.0);

    // 90 px is half of the 180 px sweep and so half of the 360 degree range: -60 + 180 = 120.
    dragViewSlider (yaw, 90.0f);
    EXPECT_NEAR (yaw.getValue(), 120.0, 1.0e-6);
    // The slider has its value at once, while the tree gets up to two seconds of messages to
    // follow. The result of the wait is not used; the check after it fails if the value did not
    // arrive.
    pumpUntil ([this] { return plain ("spectrogram_yaw") == 120.0f; }, 2000);
    EXPECT_FLOAT_EQ (plain ("spectrogram_yaw"), 120.0f);
    EXPECT_FLOAT_EQ (c->getSpectrogram().getView().viewYaw, 120.0f);

    // A drag counts from the value at the press, so the slider goes back to -60 to make the Shift
    // drag comparable with the plain one.
    yaw.setValue (-60.0, juce::sendNotificationSync);
    dragViewSlider (yaw, 90.0f, juce::ModifierKeys::shiftModifier);
    // The same 90 px now move 39.6 degrees instead of 180, a factor of 0.22 or about 4.5 times
    // finer.
    EXPECT_NEAR (yaw.getValue(), -60.0 + 39.6, 0.006);

    // A drag far beyond the sweep stops at the end of the range, in both directions.
    dragViewSlider (yaw, 5000.0f);
    EXPECT_DOUBLE_EQ (yaw.getValue(), 180.0);
    dragViewSlider (yaw, -5000.0f);
    EXPECT_DOUBLE_EQ (yaw.getValue(), -180.0);
    pumpMessages (20);
}

TEST_F (SpectrogramContainer, ValueFieldsShowAndTakeNumbers)
{
    HostedSpectrogramContainer c (tree());
    ui::TestWindow window (c.host, 900, 560);

    // The number of decimals belongs to the row: one for yaw, none for view depth, two for
    // perspective.
    EXPECT_EQ (c->yawRow.valueLabel.getText(), "-60.0");
    EXPECT_EQ (c->viewDepthRow.valueLabel.getText(), "320");
    EXPECT_EQ (c->perspectiveRow.valueLabel.getText(), "1.15");
    EXPECT_EQ (c->yawRow.nameLabel.getText(), "Yaw");
    EXPECT_EQ (c->viewDepthRow.nameLabel.getText(), "View Depth");

    // The order matters, because an entry can keep the value of the one before it. 999 is limited
    // to 180; abc is ignored and leaves that 180. In the fourth entry the leading space, the
    // exponent and the trailing unit are accepted, giving -125. x7 is not ignored but read as 0.
    const struct
    {
        const char* typed;
        double value;
        const char* shown;
    } entries[] = { { "45", 45.0, "45.0" }, { "999", 180.0, "180.0" }, { "abc", 180.0, "180.0" },
                    { " -12.5e1 deg", -125.0, "-125.0" }, { "x7", 0.0, "0.0" } };

    for (const auto& e : entries)
    {
        typeIntoViewRow (c->yawRow, e.typed);
        EXPECT_DOUBLE_EQ (c->yawRow.slider.getValue(), e.value) << e.typed;
        EXPECT_EQ (c->yawRow.valueLabel.getText(), e.shown) << e.typed;
    }

    c->viewDepthRow.slider.setValue (320.45, juce::sendNotificationSync);
    EXPECT_EQ (c->viewDepthRow.valueLabel.getText(), "320");
    pumpMessages (20);
}

// A double click on the slider returns it to the parameter's default; one on the row's own
// pixels returns it to the view the container was built with.
TEST_F (SpectrogramContainer, DoubleClicksRestoreDefaults)
{
    // Stored before the container is built, so its starting view has pitch 40 while the
    // parameter's default is 25. With two different targets the two kinds of double click can be
    // told apart.
    setPlain ("spectrogram_pitch", 40.0f);
    HostedSpectrogramContainer c (tree());
    auto& pitch = c->pitchRow;

    // Moves away from both targets, so that a double click without effect could not pass.
    pitch.slider.setValue (-10.0, juce::sendNotificationSync);
    pitch.slider.mouseDoubleClick (spectrogramMouseEvent (pitch.slider, { 10.0f, 10.0f }));
    EXPECT_DOUBLE_EQ (pitch.slider.getValue(), 25.0);

    pitch.slider.setValue (-10.0, juce::sendNotificationSync);
    pitch.mouseDoubleClick (spectrogramMouseEvent (pitch, { 1.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (pitch.slider.getValue(), 40.0);
    pumpUntil ([this] { return plain ("spectrogram_pitch") == 40.0f; }, 2000);
    EXPECT_FLOAT_EQ (plain ("spectrogram_pitch"), 40.0f);
}

//==============================================================================
// A language change from another thread is applied after the posted call; a container deleted
// before it runs is left alone.
TEST_F (SpectrogramContainer, LocaleChangesFromOtherThreadsArePosted)
{
    // Held by a pointer so that the test can delete the container at a chosen moment, between the
    // post and its delivery.
    auto c = std::make_unique<HostedSpectrogramContainer> (tree());
    auto& label = (*c)->settingsLabels[0];
    // Only the calls below reach the container, not the manager's own notification.
    LocaleManager::getInstance().removeLocaleListener (c->container.get());
    LocaleManager::getInstance().loadLocale ("ru");
    pumpMessages (20);
    ASSERT_EQ (label.getText(), "FFT Size");

    // After join the call itself has returned and only its posted part is still waiting. The label
    // must therefore be checked before any messages are pumped.
    std::thread ([&c] { (*c)->localeChanged(); }).join();
    EXPECT_EQ (label.getText(), "FFT Size") << "nothing is touched off the message thread";
    pumpUntil ([&label] { return label.getText() != "FFT Size"; }, 2000);
    EXPECT_EQ (label.getText(), localeText ("spectrogram_setting_fft_size"));
    EXPECT_NE (label.getText(), "FFT Size");

    // The posted part now outlives the container: it is delivered by the pump after reset and must
    // find out by itself that its target is gone.
    std::thread ([&c] { (*c)->localeChanged(); }).join();
    c.reset();
    pumpMessages (20);
}

// A language switch re-texts the labels and the window names and keeps the chosen window.
TEST_F (SpectrogramContainer, LanguageSwitchKeepsTheWindowChoice)
{
    HostedSpectrogramContainer c (tree());
    chooseDropdownItem (c->settingsDropdowns[windowRowIndex], 4);

    LocaleManager::getInstance().loadLocale ("de");
    pumpUntil ([&c] { return c->settingsLabels[0].getText() != "FFT Size"; }, 2000);
    EXPECT_EQ (c->settingsLabels[0].getText(), localeText ("spectrogram_setting_fft_size"));
    // Giving the list new texts must not count as a choice. The index stays at 4 here, and the
    // analysis below still uses window type 4.
    EXPECT_EQ (c->settingsDropdowns[windowRowIndex].getSelectedItemIndex(), 4);
    EXPECT_EQ (c->settingsDropdowns[windowRowIndex].getItems()[4], localeText ("spectrogram_window_blackman"));
    EXPECT_EQ (c->yawRow.getTooltip(), localeText ("spectrogram_setting_yaw"));
    EXPECT_EQ (c->getSpectrogram().getAnalysis().getWindowType(), 4);
}

/** A wheel turn at a position of the content, through its window's peer as a real one comes. */
void turnWheelAt (juce::Component& content, juce::Point<int> position, float deltaY)
{
    // Content that is not in a window has no peer. The assertion then leaves this helper only, and
    // the calling test goes on.
    auto* peer = content.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    // A negative value moves the rows down the list: the tests below turn by -0.5 and expect the
    // view position to grow.
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    // The peer expects coordinates of its own component, so the position is converted from the
    // content's first.
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peer->getComponent().getLocalPoint (&content, position).toFloat(),
                            juce::Time::currentTimeMillis(), wheel);
    pumpMessages (5);
}

// In the smallest tile the card covered most of the plot: there it keeps to half the view, its
// rows scroll behind a visible bar, and the wheel over a drop-down scrolls them without
// changing that drop-down's choice. Scrolled to its end, the last row shows whole and takes
// clicks.
TEST_F (SpectrogramContainer, ASmallViewsCardScrollsItsRowsByTheWheel)
{
    HostedSpectrogramContainer c (tree(), 360, 260);
    ui::TestWindow window (c.host, 360, 260);
    c->stopTimer();
    window.click (*c->settingsButton);
    ASSERT_TRUE (c->isSettingsOverlayVisible());

    const auto card = c->settingsCards[0]->getBounds();
    // It is enough that one side keeps to half the view, either the height or the width.
    EXPECT_TRUE (card.getHeight() * 2 <= 260 || card.getWidth() * 2 <= 360) << card.toString();
    auto& rows = c->settingsRowsView;
    EXPECT_TRUE (rows.getVerticalScrollBar().isVisible());
    EXPECT_EQ (rows.getViewPositionY(), 0);

    auto& windowChoice = c->settingsDropdowns[windowRowIndex];
    const int choice = windowChoice.getSelectedItemIndex();
    const auto overWindow = c.host.getLocalPoint (&windowChoice, windowChoice.getLocalBounds().getCentre());
    // Makes sure that the drop-down lies in the visible part of the rows. Otherwise the wheel
    // would turn over something else and the unchanged choice would prove nothing.
    ASSERT_TRUE (rows.getBounds().contains (overWindow));
    window.moveTo (overWindow);
    turnWheelAt (c.host, overWindow, -0.5f);
    EXPECT_GT (rows.getViewPositionY(), 0) << "the wheel over a drop-down scrolls the rows";
    EXPECT_EQ (windowChoice.getSelectedItemIndex(), choice);
    // The choice is read from the row's wrapper and from the combo box inside it, since a combo
    // box can react to the wheel by itself.
    EXPECT_EQ (windowChoice.getComboBox().getSelectedItemIndex(), choice);

    // Turns on well past the end, where further turns have no effect. The check that the last row
    // shows whole confirms that the end was reached.
    for (int turn = 0; turn < 40; ++turn)
        turnWheelAt (c.host, c.host.getLocalPoint (&rows, rows.getLocalBounds().getCentre()), -0.5f);
    auto& placement = c->settingsDropdowns[SharedSpectrogramContainer::placementRow];
    const auto placementBounds = c.host.getLocalArea (&placement, placement.getLocalBounds());
    EXPECT_TRUE (rows.getBounds().contains (placementBounds)) << placementBounds.toString() << " outside " << rows.getBounds().toString();
    // getComponentAt returns the innermost component, which here is a child of the drop-down. The
    // test therefore asks for a parent and not for the same component.
    EXPECT_TRUE (placement.isParentOf (c.host.getComponentAt (placementBounds.getCentre())))
        << "the last drop-down takes the click where it shows";

    // Closed and opened again, the card starts at its first row.
    c->setSettingsOverlayVisible (false);
    c->setSettingsOverlayVisible (true);
    EXPECT_EQ (rows.getViewPositionY(), 0);
}

// Where the whole card fits in half the view, nothing scrolls and no bar shows.
TEST_F (SpectrogramContainer, ALargeViewsCardShowsAllItsRows)
{
    HostedSpectrogramContainer c (tree(), 1436, 870);
    c->setSettingsOverlayVisible (true);
    auto& rows = c->settingsRowsView;
    EXPECT_FALSE (rows.getVerticalScrollBar().isVisible());
    // Content exactly as tall as its viewport leaves nothing to scroll.
    EXPECT_EQ (rows.getViewedComponent()->getHeight(), rows.getHeight());
    for (auto& dropdown : c->settingsDropdowns)
        EXPECT_TRUE (rows.getBounds().contains (c->getLocalArea (&dropdown, dropdown.getLocalBounds())));
}

//==============================================================================
// What a person sees: the waterfall at 900 x 560, then with the view panel and with the card.
TEST_F (SpectrogramContainer, RendersAtWindowSize)
{
    HostedSpectrogramContainer c (tree());
    ui::TestWindow window (c.host, 900, 560);
    // Keeps the view panel from moving between the pictures; it changes only by the ticks made
    // below.
    c->stopTimer();
    fillSpectrogramHistory (c->getSpectrogram(), 420);

    const auto plainView = ui::snapshotToPng (c.host, "spectrogram_900x560");
    EXPECT_EQ (plainView.getWidth(), 900);

    pointAtSpectrogram (window, c.host, { 450, 280 });
    // Eight ticks take the panel to full alpha, so the picture shows it without translucency from
    // the fade.
    spectrogramFadeSteps (*c, 8);
    ui::snapshotToPng (c.host, "spectrogram_900x560_view_controls");

    c->setSettingsOverlayVisible (true);
    ui::snapshotToPng (c.host, "spectrogram_900x560_settings");

    // Applied to the spectrogram directly and not by way of the card. Value 0 is the classic
    // projection, as the test of the listened parameters shows.
    c->getSpectrogram().applyParameterValue ("spectrogram_projection", 0.0f);
    c->setSettingsOverlayVisible (false);
    ui::snapshotToPng (c.host, "spectrogram_900x560_classic");

    // Smaller than 360 x 260, the least size for the view panel, so this picture has the plot
    // without it.
    auto small = std::make_unique<HostedSpectrogramContainer> (tree(), 340, 250);
    fillSpectrogramHistory ((*small)->getSpectrogram(), 200);
    ui::snapshotToPng (small->host, "spectrogram_340x250");
}
} // namespace shared_spectrogram_container_test
