/*
 * Drives PostDSPEQPanel over a real processor as a user and a host would, with clicks, parameter
 * changes, imported files, resizes and a language change, then reads back captions, bounds,
 * dialogs, the engine and the parameter tree. The fixture builds processor, parent and panel
 * afresh for a test, which changes one side and checks the other. Changes sent with
 * sendNotificationSync can be checked at once; posted ones, such as triggerClick, need the message
 * loop pumped first. The language lives in a singleton shared by the tests, so SetUp loads English
 * before it builds the panel.
 */
#include "ImportErrorTexts.h"
#include "support/ParameterTestSupport.h"
#include "support/UiTestHarness.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace post_dspeq_panel_test
{
using namespace mendora::test::ui;

// Returns the parameter in its own units, not the normalised 0..1 value: a choice reads as its
// index, a switch as 0 or 1, which callers split at 0.5. The id must exist in the tree, because
// the looked-up pointer is dereferenced directly.
float plainValue (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    return tree.getRawParameterValue (id)->load();
}

// Hands the file back so that a list of cases can create its input inside the initialiser. The
// parent folder has to exist by then.
juce::File writeText (const juce::File& file, const juce::String& text)
{
    file.replaceWithText (text);
    return file;
}

// n distinct frequencies from 10 Hz upwards, as "GraphicEQ:" entries or CSV rows.
juce::String manyPoints (int n, bool graphic)
{
    juce::MemoryOutputStream text;
    text << (graphic ? "GraphicEQ: " : "");
    // Steps of 0.3 Hz stay distinct after rounding to one decimal: 10.0, 10.3, 10.6 and so on.
    // With n = 65537 the last one is 10 + 0.3 * 65536 = 19670.8 Hz. Every point has the gain 1.
    for (int i = 0; i < n; ++i)
        text << juce::String (10.0 + 0.3 * i, 1) << (graphic ? " 1; " : ",1\n");
    return text.toString();
}

// Counts direct children whose dynamic type is exactly the given one. A subclass does not count,
// and neither does anything nested deeper; findChildOfType differs on both points.
int countChildrenOfType (juce::Component& parent, const std::type_info& type)
{
    int n = 0;
    for (auto* child : parent.getChildren())
        n += typeid (*child) == type ? 1 : 0;
    return n;
}

// The panel as the editor hosts it: inside a parent, over a real processor.
struct CorrectionPanel : ::testing::Test
{
    // Declared before the panel, which is built from its tree and engine, so the processor also
    // outlives the panel when the members are destroyed.
    ZAROLimiterAudioProcessor processor;
    juce::Component host;
    // Owned here and not by host: addAndMakeVisible only links the child to its parent.
    std::unique_ptr<PostDSPEQPanel> panel;

    void SetUp() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        panel = std::make_unique<PostDSPEQPanel> (processor.getPostDSPEQTree(), processor.getPostDSPEQProcessor(), &processor);
        host.setSize (1000, 720);
        host.addAndMakeVisible (*panel);
        panel->setBounds (host.getLocalBounds());
    }

    void TearDown() override
    {
        // The panel goes first, while the tree and engine it was built from are still alive and
        // before the processor releases its resources.
        panel.reset();
        processor.releaseResources();
    }

    // Feeds silent blocks until the filter is ready, and returns false if that does not happen in
    // time. The status check looks for the English word, so it holds only while English is loaded.
    bool runAudioUntilReady()
    {
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> silence (2, 512);
        juce::MidiBuffer midi;
        return mendora::test::pumpUntil ([&]
        {
            // processBlock works in place, so the buffer is cleared again before the next block to
            // keep the input silent.
            silence.clear();
            processor.processBlock (silence, midi);
            // Both sides must agree: the engine's flag alone could be set before the panel has
            // refreshed its text.
            return processor.getPostDSPEQProcessor().ready.load() && panel->getStatusText().endsWith ("Ready");
        }, 20000);
    }

    juce::File importFile (const char* name) const
    {
        return mendora::test::testDataFolder().getChildFile ("import").getChildFile (name);
    }
};

TEST_F (CorrectionPanel, ControlsFollowAndDriveTheirParameters)
{
    auto& tree = processor.getPostDSPEQTree();

    EXPECT_EQ (panel->sizeSlot->caption.getText(), "FIR SIZE");
    EXPECT_EQ (panel->phaseSlot->caption.getText(), "PHASE TYPE");
    EXPECT_TRUE (panel->firSizeDropDown.isVisible());
    EXPECT_FALSE (panel->sosRateDropDown.isVisible());

    // A host change of the topology moves the SOS controls into the slots.
    mendora::test::setPlainValue (tree, "postdsp_use_sos_filters", 1.0f);
    // The switch came from the host side, so the message loop runs before the panel is checked.
    mendora::test::pumpMessages (50);
    EXPECT_TRUE (panel->topologyButton.getToggleState());
    EXPECT_EQ (panel->sizeSlot->caption.getText(), "SOS RATE");
    EXPECT_EQ (panel->phaseSlot->caption.getText(), "FILTER SPACING");
    EXPECT_TRUE (panel->sosRateDropDown.isVisible());
    // Leaving SOS mode hides or disables the controls of the other topology; here the FIR size and
    // phase must not react while SOS is on.
    EXPECT_FALSE (panel->firSizeDropDown.getComboBox().isEnabled());
    EXPECT_FALSE (panel->phaseButton.isEnabled());
    EXPECT_TRUE (panel->spacingButton.isEnabled());

    // Clicking it back restores the FIR slots.
    panel->topologyButton.triggerClick();
    // triggerClick only posts the click, so the parameter is still unchanged until messages have
    // been pumped.
    mendora::test::pumpMessages (50);
    EXPECT_LT (plainValue (tree, "postdsp_use_sos_filters"), 0.5f);
    EXPECT_EQ (panel->sizeSlot->caption.getText(), "FIR SIZE");

    // Knobs and drop-downs write their parameters.
    panel->mixKnob->slider.setValue (40.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plainValue (tree, "postdsp_wet_dry"), 40.0f);
    panel->gainKnob->slider.setValue (-3.5, juce::sendNotificationSync);
    // Needs a tolerance because the value passes through the normalised range: -3.5 within -12..12
    // is 8.5 / 24, about 0.354, which has no exact binary form.
    EXPECT_NEAR (plainValue (tree, "postdsp_gain_db"), -3.5f, 1e-4f);
    panel->firSizeDropDown.getComboBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (panel->firSizeDropDown.getComboBox().getText(), "16384");
    // Compares the parameter's own text with the item shown, so the item list and the parameter's
    // choices cannot drift apart unnoticed. Id 3 is the third item in both.
    EXPECT_EQ (tree.getParameter ("postdsp_fir_size")->getCurrentValueAsText(), panel->firSizeDropDown.getComboBox().getText());

    // The power button follows a host change of the enable flag (posted).
    mendora::test::setPlainValue (tree, "postdsp_enabled", 0.0f);
    mendora::test::pumpMessages (50);
    EXPECT_FALSE (panel->powerButton->getToggleState());
}

// Every bound control both writes its parameter and follows a change made by the host.
TEST_F (CorrectionPanel, EachControlIsBoundBothWays)
{
    auto& tree = processor.getPostDSPEQTree();

    // The starting value is read in the loop and not assumed, so a row works whatever the
    // parameter's default is.
    const std::pair<juce::Button*, const char*> buttons[] = {
        { &panel->phaseButton, "postdsp_fir_linear_phase" },
        { &panel->spacingButton, "postdsp_sos_freq_spacing" },
        { panel->powerButton.get(), "postdsp_enabled" },
        { &panel->topologyButton, "postdsp_use_sos_filters" },
    };
    for (const auto& [button, id] : buttons)
    {
        SCOPED_TRACE (id);
        const bool before = plainValue (tree, id) >= 0.5f;
        EXPECT_EQ (button->getToggleState(), before);
        // The notification is synchronous, so the parameter can be read on the next line without
        // pumping.
        button->setToggleState (! before, juce::sendNotificationSync);
        EXPECT_EQ (plainValue (tree, id) >= 0.5f, ! before);
        // Sends the old value back from the host side. This tests the other direction and also
        // leaves the parameter as it was found, so the next row starts from the same state.
        mendora::test::setPlainValue (tree, id, before ? 1.0f : 0.0f);
        mendora::test::pumpMessages (50);
        EXPECT_EQ (button->getToggleState(), before);
    }

    const std::pair<RoundedDropDownContainer*, const char*> dropDowns[] = {
        { &panel->firSizeDropDown, "postdsp_fir_size" },
        { &panel->sosRateDropDown, "postdsp_sos_oversample" },
    };
    for (const auto& [dropDown, id] : dropDowns)
    {
        SCOPED_TRACE (id);
        auto& combo = dropDown->getComboBox();
        // Ids start at 1 because a combo box uses 0 for no selection. Id 3 therefore writes index
        // 2, and the host's index 1 further down must select id 2.
        combo.setSelectedId (3, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plainValue (tree, id), 2.0f); // item id = choice index + 1
        mendora::test::setPlainValue (tree, id, 1.0f);
        mendora::test::pumpMessages (50);
        EXPECT_EQ (combo.getSelectedId(), 2);
    }
    // getItemText takes a zero-based position, not an id, so 2 here is the item with id 3.
    EXPECT_EQ (panel->sosRateDropDown.getComboBox().getItemText (0), "OFF");
    EXPECT_EQ (panel->sosRateDropDown.getComboBox().getItemText (2), "352/384");

    // Only the direction from host to knob is tested here; ControlsFollowAndDriveTheirParameters
    // moves the knobs and reads the parameters.
    const std::tuple<RotaryKnobContainer*, const char*, float> knobs[] = {
        { panel->mixKnob, "postdsp_wet_dry", 25.0f },
        { panel->gainKnob, "postdsp_gain_db", 6.5f },
    };
    for (const auto& [knob, id, hostValue] : knobs)
    {
        SCOPED_TRACE (id);
        mendora::test::setPlainValue (tree, id, hostValue);
        mendora::test::pumpMessages (50);
        EXPECT_NEAR (knob->slider.getValue(), hostValue, 1e-3);
    }
    // The ends of the ranges are whole numbers that a double holds exactly, so they can be
    // compared without a tolerance.
    EXPECT_EQ (panel->mixKnob->slider.getMinimum(), 0.0);
    EXPECT_EQ (panel->mixKnob->slider.getMaximum(), 100.0);
    EXPECT_EQ (panel->gainKnob->slider.getMinimum(), -12.0);
    EXPECT_EQ (panel->gainKnob->slider.getMaximum(), 12.0);
}

// The mode buttons name their state at once, whoever changes it: a click, or the host from its
// own thread; with no curve loaded and the stage bypassed, so no design or status refresh helps.
TEST_F (CorrectionPanel, ModeButtonCaptionsFollowTheirStateAtOnce)
{
    auto& tree = processor.getPostDSPEQTree();
    // Known starting values: both mode flags are off, so the loop can expect offText before its
    // first click.
    mendora::test::setPlainValue (tree, "postdsp_enabled", 0.0f);
    mendora::test::setPlainValue (tree, "postdsp_fir_linear_phase", 0.0f);
    mendora::test::setPlainValue (tree, "postdsp_sos_freq_spacing", 0.0f);
    mendora::test::pumpMessages (50);
    // isShowing() is true only for a component on a real window, so the host needs one before the
    // buttons can be asserted and clicked.
    TestWindow window (host, host.getWidth(), host.getHeight());

    struct Case
    {
        // The topology in which this button occupies the slot; in the other one it cannot be
        // clicked.
        bool sosMode;
        HorizontalButton& button;
        const char* id;
        const char* offText;
        const char* onText;
    };
    // "LIN" is the on text of one button and the off text of the other, so a row carries both
    // texts and the caption alone does not tell the state.
    const Case cases[] {
        { false, panel->phaseButton, "postdsp_fir_linear_phase", "MP", "LIN" },
        { true, panel->spacingButton, "postdsp_sos_freq_spacing", "LIN", "ADAPT" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        mendora::test::setPlainValue (tree, "postdsp_use_sos_filters", c.sosMode ? 1.0f : 0.0f);
        mendora::test::pumpMessages (50);
        ASSERT_TRUE (c.button.isShowing());
        EXPECT_EQ (c.button.getButtonText(), c.offText);

        window.click (c.button);
        EXPECT_TRUE (c.button.getToggleState());
        EXPECT_GE (plainValue (tree, c.id), 0.5f);
        EXPECT_EQ (c.button.getButtonText(), c.onText);

        // The change is made outside the message thread, as a host may do it. Joining at once
        // means that the write is finished before the wait starts and that the thread does not
        // outlive tree.
        std::thread ([&tree, id = c.id] { mendora::test::setPlainValue (tree, id, 0.0f); }).join();
        // Waits for the toggle state alone, then reads the caption once. A caption that changed
        // later than the state would fail the next check.
        mendora::test::pumpUntil ([&] { return ! c.button.getToggleState(); }, 2000);
        EXPECT_EQ (c.button.getButtonText(), c.offText);

        // Two clicks go off, on, off, so the caption must return to offText and not stop at the
        // state in between.
        window.click (c.button);
        window.click (c.button);
        EXPECT_FALSE (c.button.getToggleState());
        EXPECT_EQ (c.button.getButtonText(), c.offText);
    }
}

// IMPORT FILE and CLEAR are actions: a click never leaves them lit, so their look says nothing
// that a rebuilt panel would not show too.
TEST_F (CorrectionPanel, ActionButtonsDoNotStayOnAfterAClick)
{
    TestWindow window (host, host.getWidth(), host.getHeight());
    // Calls the import directly, without a chooser. A loaded curve is needed because CLEAR is
    // disabled without one.
    panel->importChosenFile (importFile ("table.txt"));
    ASSERT_TRUE (processor.getPostDSPEQProcessor().hasCurve.load());
    ASSERT_TRUE (panel->clearButton.isEnabled());

    panel->importButton.onClick = nullptr; // the chooser itself is another test's subject
    window.click (panel->importButton);
    EXPECT_FALSE (panel->importButton.getToggleState());

    window.click (panel->clearButton);
    // Shows that the click really ran the action; otherwise an unlit button would prove nothing.
    EXPECT_FALSE (processor.getPostDSPEQProcessor().hasCurve.load());
    EXPECT_FALSE (panel->clearButton.getToggleState());
}

TEST_F (CorrectionPanel, LanguageChangeInSosModeKeepsSosSlotsAndRate)
{
    auto& tree = processor.getPostDSPEQTree();
    mendora::test::setPlainValue (tree, "postdsp_use_sos_filters", 1.0f);
    // Id 2 is index 1, which differs from the first item, so a list that fell back to its start
    // after the language change would be noticed.
    panel->sosRateDropDown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    mendora::test::pumpMessages (50);

    auto& locale = LocaleManager::getInstance();
    // The destructor restores English however the test body ends, since the language would
    // otherwise outlast this test.
    struct BackToEnglish { ~BackToEnglish() { LocaleManager::getInstance().loadLocale ("en"); } } restore;
    locale.loadLocale ("es");
    panel->localeChanged();
    // The expected text is looked up under the same key, so the Spanish wording can change without
    // breaking the test; what is checked is that the slots still carry the SOS keys and not the
    // FIR ones.
    EXPECT_EQ (panel->sizeSlot->caption.getText(), locale.getString ("postdspeqpanel_sos_rate"));
    EXPECT_EQ (panel->phaseSlot->caption.getText(), locale.getString ("postdspeqpanel_filter_spacing"));
    EXPECT_EQ (panel->sizeSlot->caption.getLabel().getTooltip(), locale.getString ("tooltip_postdspeqpanel_sos_rate"));
    // The item texts are translated anew, yet the selected position has to survive.
    EXPECT_EQ (panel->sosRateDropDown.getSelectedItemIndex(), 1);
    EXPECT_EQ (panel->sosRateDropDown.getComboBox().getItemText (0), locale.getString ("postdspeqpanel_sos_rate_off"));

    locale.loadLocale ("en");
    panel->localeChanged();
    EXPECT_EQ (panel->sizeSlot->caption.getText(), "SOS RATE");
}

TEST_F (CorrectionPanel, ImportDesignErrorAndClearEndToEnd)
{
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);

    EXPECT_EQ (panel->getStatusText(), LocaleManager::getInstance().getString ("postdspeqpanel_status_no_curve"));
    EXPECT_FALSE (panel->clearButton.isEnabled());

    panel->importChosenFile (importFile ("over-ear-a ParametricEQ.txt"));
    EXPECT_EQ (panel->importErrorDialog, nullptr);
    ASSERT_NE (panel->importNotificationDialog, nullptr);
    EXPECT_EQ (panel->importNotificationDialog->getTitle(), "PostDSPEQ Loaded");
    EXPECT_EQ (panel->importNotificationDialog->getMessage(), "Correction file imported successfully.");
    // The first line is the file name without its extension. The state is still Preparing because
    // no audio has run yet.
    EXPECT_EQ (panel->getStatusText(), "over-ear-a ParametricEQ\nIR status: Preparing");
    EXPECT_TRUE (panel->clearButton.isEnabled());

    auto& graph = panel->getFilterGraph();
    ASSERT_NE (graph.findDataSet (target), nullptr);
    EXPECT_EQ (graph.findDataSet (target)->frequenciesHz.size(), 8193u);
    EXPECT_GT (graph.drawnPointCount (true), 0);

    // Asserted, not just expected, because the filter response checked below is drawn from the
    // finished design.
    ASSERT_TRUE (runAudioUntilReady());
    EXPECT_EQ (panel->getStatusText(), "over-ear-a ParametricEQ\nIR status: Ready");
    ASSERT_NE (graph.findDataSet (filterResponse), nullptr);
    EXPECT_TRUE (graph.findDataSet (filterResponse)->complete);

    // The snapshots are pictures to look at, one for each topology; no check depends on them. SOS
    // mode stays on for the rest of the test.
    snapshotToPng (*panel, "correction-panel-fir");
    mendora::test::setPlainValue (tree, "postdsp_use_sos_filters", 1.0f);
    mendora::test::pumpMessages (50);
    snapshotToPng (*panel, "correction-panel-sos");

    // A malformed file: the exact error, and the curve stays loaded.
    const auto storedBlob = tree.state.getProperty (blobId).toString();
    panel->importChosenFile (importFile ("empty.apo"));
    ASSERT_NE (panel->importErrorDialog, nullptr);
    EXPECT_EQ (panel->importErrorDialog->getTitle(), "PostDSPEQ Import");
    EXPECT_EQ (panel->importErrorDialog->getMessage(),
               loadFailedText);
    EXPECT_TRUE (engine.hasCurve.load());
    EXPECT_EQ (tree.state.getProperty (blobId).toString(), storedBlob);
    // Only the name line is compared, since the state on the second line may have moved on after
    // the switch to SOS.
    EXPECT_TRUE (panel->getStatusText().startsWith ("over-ear-a ParametricEQ\n"));

    // CLEAR: no curve in the engine, the graph or the saved state.
    panel->clearButton.triggerClick();
    mendora::test::pumpMessages (50);
    EXPECT_FALSE (engine.hasCurve.load());
    // The property must be gone altogether, not merely left empty.
    EXPECT_FALSE (tree.state.hasProperty (blobId));
    // The target entry is expected to stay in the graph after CLEAR, marked as not complete, which
    // is why the lookup is dereferenced.
    EXPECT_FALSE (graph.findDataSet (target)->complete);
    EXPECT_EQ (panel->getStatusText(), LocaleManager::getInstance().getString ("postdspeqpanel_status_no_curve"));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_FALSE (saved.toString().contains (blobId.toString()));
}

// Searches depth first and tests a child before its descendants, so the first match in child order
// wins. dynamic_cast accepts subclasses too. The parent itself is not tested, the result stays
// owned by its tree, and no match gives nullptr.
template <typename Type>
Type* findChildOfType (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;
        if (auto* deeper = findChildOfType<Type> (*child))
            return deeper;
    }
    return nullptr;
}

// The import button through the chooser the framework draws itself (no zenity or kdialog):
// one chooser at a time, a cancel shows nothing, a chosen file is imported.
TEST_F (CorrectionPanel, ImportButtonRunsOneChooserAtATime)
{
    // A native dialog is not a JUCE component, so the code below could neither find it nor close
    // it.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "a desktop file dialog would open";

    // Clicks IMPORT FILE, waits until the panel holds a chooser, and returns the modal box. The
    // cast gives nullptr if no box opened or something else is modal, which the callers assert on.
    auto openChooser = [this]() -> juce::FileChooserDialogBox*
    {
        panel->importButton.triggerClick();
        mendora::test::pumpUntil ([&] { return panel->csvChooser != nullptr; }, 2000);
        return dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
    };

    auto* box = openChooser();
    ASSERT_NE (box, nullptr);
    // Kept only to compare addresses, to show that the second click did not swap the chooser for a
    // new one.
    auto* const chooser = panel->csvChooser.get();
    panel->importButton.triggerClick();
    mendora::test::pumpMessages (50);
    EXPECT_EQ (panel->csvChooser.get(), chooser);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), box);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    // Result 0 is a cancel. The panel drops its chooser in the callback that follows, hence the
    // wait.
    box->exitModalState (0);
    mendora::test::pumpUntil ([&] { return panel->csvChooser == nullptr; }, 2000);
    EXPECT_EQ (panel->csvChooser, nullptr);
    EXPECT_EQ (panel->importErrorDialog, nullptr);
    EXPECT_EQ (panel->importNotificationDialog, nullptr);
    EXPECT_FALSE (processor.getPostDSPEQProcessor().hasCurve.load());

    // Opening again also proves that the cancel released the button for a new chooser.
    box = openChooser();
    ASSERT_NE (box, nullptr);
    auto* browser = findChildOfType<juce::FileBrowserComponent> (*box);
    ASSERT_NE (browser, nullptr);
    // The root is set before the name, because the typed name is resolved against the current
    // root.
    browser->setRoot (importFile ("table.txt").getParentDirectory());
    browser->setFileName ("table.txt");
    // Result 1 stands for OK and makes the chooser report the selected file.
    box->exitModalState (1);
    mendora::test::pumpUntil ([&] { return panel->csvChooser == nullptr; }, 2000);
    EXPECT_EQ (panel->csvChooser, nullptr);
    ASSERT_NE (panel->importNotificationDialog, nullptr);
    EXPECT_EQ (panel->importNotificationDialog->getTitle(), "PostDSPEQ Loaded");
    EXPECT_EQ (processor.getPostDSPEQProcessor().getLoadedFileName(), "table");
    EXPECT_EQ (panel->getStatusText(), "table\nIR status: Preparing");
}

TEST_F (CorrectionPanel, RowsAndTheAnalyserStripPlaceKeepTheirGeometry)
{
    struct Case
    {
        int width, height;
        // All in the panel's own coordinates.
        juce::Rectangle<int> strip, status, graph;
        int rowWidth;
    };
    // Height 720: body from y 73, 637 high; upper band 255, graph below it after 5. Narrower
    // than the rows, the rows take the panel's width and the status card goes under them;
    // lower than rows and a useful graph, the graph goes beside the rows (or the status card,
    // in a panel too narrow for that, into the subtitle's place). Under the rows the card is as
    // high as its text needs: the status without a curve takes three lines, or four at 280.
    const Case cases[] = {
        { 1000, 720, { 375, 73, 615, 255 }, { 375, 10, 615, 58 }, { 10, 333, 980, 377 }, 360 },
        { 385, 720, { 375, 73, 0, 255 }, { 10, 333, 365, 60 }, { 10, 398, 365, 312 }, 360 },
        { 300, 720, { 290, 73, 0, 255 }, { 10, 333, 280, 73 }, { 10, 411, 280, 299 }, 280 },
        { 706, 384, {}, { 375, 10, 321, 58 }, { 375, 73, 321, 301 }, 360 },   // the smallest editor
        { 315, 472, { 305, 73, 0, 255 }, { 10, 38, 295, 30 }, { 10, 333, 295, 129 }, 295 }, // and split
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        panel->setSize (c.width, c.height);
        EXPECT_EQ (panel->getAnalyserStripBounds(), c.strip);
        EXPECT_EQ (panel->statusCard.getBounds(), c.status);
        EXPECT_EQ (panel->getFilterGraph().getBounds(), c.graph);
        // A strip without width or height intersects nothing, so this check matters only where the
        // strip has an area.
        EXPECT_FALSE (panel->getFilterGraph().getBounds().intersects (c.strip));
        EXPECT_FALSE (panel->getFilterGraph().getBounds().intersects (c.status));
        // The caption needs a card at least 58 high; of these cases only the split one, with a
        // height of 30, goes without it.
        EXPECT_EQ (panel->statusCaptionLabel.isVisible(), c.status.getHeight() >= 58);
        // A card at y 38 has taken the subtitle's place, so the subtitle must be hidden there and
        // visible otherwise.
        EXPECT_EQ (panel->subtitleLabel.isVisible(), c.status.getY() != 38);
        // The rows keep their x; their width is 360 where the panel has it.
        EXPECT_EQ (panel->actionRow->getBounds(), juce::Rectangle<int> (10, 73, c.rowWidth, 60));
        EXPECT_EQ (panel->knobRow->getBounds(), juce::Rectangle<int> (5, 138, c.rowWidth, 105));
        EXPECT_EQ (panel->topologyRow->getBounds(), juce::Rectangle<int> (10, 248, c.rowWidth, 80));
        // The slot's right edge is relative to the row, so the row's x is added to compare it with
        // the panel's width.
        EXPECT_LE (panel->phaseSlot->getRight() + panel->topologyRow->getX(), c.width) << "the last slot lies inside the panel";
    }
}

TEST_F (CorrectionPanel, ImportDialogsSitOverThePanelAndCloseThemselves)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> error, notification;
    };
    // Dialogs are centred: the error is 400 x 250, so x = (1000 - 400) / 2 = 300 and y = (720 -
    // 250) / 2 = 235. In the 300 x 200 panel it shrinks to leave 10 on each side, and the
    // notification to leave 16.
    const Case cases[] = {
        { 1000, 720, { 300, 235, 400, 250 }, { 300, 260, 400, 200 } },
        { 300, 200, { 10, 10, 280, 180 }, { 16, 16, 268, 168 } }, // limited by a small panel
    };

    // A cancelled chooser (no file) or a folder shows nothing.
    panel->importChosenFile (juce::File());
    panel->importChosenFile (mendora::test::testDataFolder());
    EXPECT_EQ (panel->importErrorDialog, nullptr);
    EXPECT_EQ (panel->importNotificationDialog, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        panel->setSize (c.width, c.height);

        panel->importChosenFile (importFile ("table.txt"));
        // The failing import comes second on purpose, so its dialog is the one expected in front.
        panel->importChosenFile (importFile ("empty.csv"));

        // One of each kind at the same time, both over everything else in the panel.
        ASSERT_NE (panel->importNotificationDialog, nullptr);
        ASSERT_NE (panel->importErrorDialog, nullptr);
        auto* notification = panel->importNotificationDialog.get();
        auto* error = panel->importErrorDialog.get();
        EXPECT_EQ (notification->getParentComponent(), panel.get());
        EXPECT_EQ (error->getParentComponent(), panel.get());
        EXPECT_TRUE (notification->isVisible() && error->isVisible());
        // The last child is drawn on top, so the error has the highest index and the notification
        // the one below it.
        EXPECT_EQ (panel->getIndexOfChildComponent (error), panel->getNumChildComponents() - 1);
        EXPECT_EQ (panel->getIndexOfChildComponent (notification), panel->getNumChildComponents() - 2);
        EXPECT_EQ (notification->getBounds(), c.notification);
        EXPECT_EQ (error->getBounds(), c.error);
        EXPECT_EQ (notification->getTitle(), "PostDSPEQ Loaded");
        EXPECT_EQ (error->getMessage(), "No valid CSV correction points were found. Use two columns: frequency Hz, magnitude dB.");

        // A second error replaces the first; the notification stays.
        panel->importChosenFile (importFile ("single-row.csv"));
        EXPECT_EQ (countChildrenOfType (*panel, typeid (CustomErrorDialog)), 1);
        EXPECT_EQ (panel->importErrorDialog->getMessage(), "At least two valid frequency/dB points are required.");
        EXPECT_EQ (panel->importNotificationDialog.get(), notification);

        // OK detaches the dialog; its posted close deletes it and leaves the other kind alone.
        panel->importErrorDialog->getOkButton().triggerClick();
        mendora::test::pumpUntil ([&] { return panel->importErrorDialog == nullptr; }, 2000);
        EXPECT_EQ (panel->importErrorDialog, nullptr);
        EXPECT_EQ (countChildrenOfType (*panel, typeid (CustomErrorDialog)), 0);
        EXPECT_EQ (panel->importNotificationDialog.get(), notification);

        // Closing this one as well leaves the panel without dialogs, so the next size starts from
        // the same state.
        panel->importNotificationDialog->getOkButton().triggerClick();
        mendora::test::pumpUntil ([&] { return panel->importNotificationDialog == nullptr; }, 2000);
        EXPECT_EQ (panel->importNotificationDialog, nullptr);
        EXPECT_EQ (countChildrenOfType (*panel, typeid (CustomNotificationDialog)), 0);
    }
}

// Whatever makes an import fail, the error says so in the system's words and the loaded
// curve, its name and the saved state stay as they were.
TEST_F (CorrectionPanel, FailedImportsKeepTheLoadedCurve)
{
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    const juce::Identifier blobId (PostDSPEQValueTreeState::curveBlobProperty);

    panel->importChosenFile (importFile ("over-ear-a ParametricEQ.txt"));
    ASSERT_TRUE (engine.hasCurve.load());
    const auto storedBlob = tree.state.getProperty (blobId).toString();
    const auto payload = engine.getCurvePayload();
    // Can be compared exactly later on, because this test runs no audio that would move the state
    // on from Preparing.
    const auto status = panel->getStatusText();

    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("panel-failed-imports");
    folder.createDirectory();
    // Removes the folder even when an ASSERT in the loop returns early from the test.
    struct Cleanup { juce::File f; ~Cleanup() { f.deleteRecursively(); } } cleanup { folder };

    juce::MemoryBlock big;
    // 8 * 1024 * 1024 + 1 = 8,388,609 bytes, one more than 8 MiB.
    big.setSize (8 * 1024 * 1024 + 1);
    big.fillWith ('#');
    const auto oversized = folder.getChildFile ("oversized.txt");
    oversized.replaceWithData (big.getData(), big.getSize());

    // The files are written while this list is built, so the folder must already exist. 65537
    // points is one more than the 65,536 named in the message, tried once as GraphicEQ text and as
    // the same rows under two extensions.
    const std::pair<juce::File, juce::String> cases[] = {
        { importFile ("empty.apo"), loadFailedText },
        { importFile ("empty.csv"), "No valid CSV correction points were found. Use two columns: frequency Hz, magnitude dB." },
        { importFile ("same-frequency.csv"), "At least two valid frequency/dB points are required." },
        { writeText (folder.getChildFile ("graphic.txt"), manyPoints (65537, true)),
          "The correction file has too many points. Please use 65,536 points or fewer." },
        { writeText (folder.getChildFile ("table.eq"), manyPoints (65537, false)),
          "The correction file has too many points. Please use 65,536 points or fewer." },
        { writeText (folder.getChildFile ("rows.csv"), manyPoints (65537, false)),
          "The correction file has too many points. Please use 65,536 points or fewer." },
        { oversized, loadFailedText },
    };

    for (const auto& [file, message] : cases)
    {
        SCOPED_TRACE (file.getFileName());
        // The previous error is left open between cases; a new failure replaces it, so the dialog
        // read below belongs to this file.
        panel->importChosenFile (file);
        ASSERT_NE (panel->importErrorDialog, nullptr);
        EXPECT_EQ (panel->importErrorDialog->getTitle(), "PostDSPEQ Import");
        EXPECT_EQ (panel->importErrorDialog->getMessage(), message);
        EXPECT_EQ (tree.state.getProperty (blobId).toString(), storedBlob);
        // Together with the saved blob and the status text this covers the three places that hold
        // the curve or its name: engine, tree and panel.
        EXPECT_EQ (engine.getCurvePayload(), payload);
        EXPECT_EQ (panel->getStatusText(), status);
    }
}
} // namespace post_dspeq_panel_test
