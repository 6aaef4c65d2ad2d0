#include "support/UiTestHarness.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace mendora::test::ui;

void setPlain (juce::AudioProcessorValueTreeState& tree, const char* id, float plain)
{
    auto* p = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id));
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
}

float plainValue (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    return tree.getRawParameterValue (id)->load();
}

// The panel as the editor hosts it: inside a parent, over a real processor.
struct CorrectionPanel : ::testing::Test
{
    ZAROLimiterAudioProcessor processor;
    juce::Component host;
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
        panel.reset();
        processor.releaseResources();
    }

    bool runAudioUntilReady()
    {
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> silence (2, 512);
        juce::MidiBuffer midi;
        return mendora::test::pumpUntil ([&]
        {
            silence.clear();
            processor.processBlock (silence, midi);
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
    setPlain (tree, "postdsp_use_sos_filters", 1.0f);
    mendora::test::pumpMessages (50);
    EXPECT_TRUE (panel->topologyButton.getToggleState());
    EXPECT_EQ (panel->sizeSlot->caption.getText(), "SOS RATE");
    EXPECT_EQ (panel->phaseSlot->caption.getText(), "FILTER SPACING");
    EXPECT_TRUE (panel->sosRateDropDown.isVisible());
    EXPECT_FALSE (panel->firSizeDropDown.getComboBox().isEnabled());
    EXPECT_FALSE (panel->phaseButton.isEnabled());
    EXPECT_TRUE (panel->spacingButton.isEnabled());

    // Clicking it back restores the FIR slots.
    panel->topologyButton.triggerClick();
    mendora::test::pumpMessages (50);
    EXPECT_LT (plainValue (tree, "postdsp_use_sos_filters"), 0.5f);
    EXPECT_EQ (panel->sizeSlot->caption.getText(), "FIR SIZE");

    // Knobs and drop-downs write their parameters.
    panel->mixKnob->slider.setValue (40.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plainValue (tree, "postdsp_wet_dry"), 40.0f);
    panel->gainKnob->slider.setValue (-3.5, juce::sendNotificationSync);
    EXPECT_NEAR (plainValue (tree, "postdsp_gain_db"), -3.5f, 1e-4f);
    panel->firSizeDropDown.getComboBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (panel->firSizeDropDown.getComboBox().getText(), "16384");
    EXPECT_EQ (tree.getParameter ("postdsp_fir_size")->getCurrentValueAsText(), panel->firSizeDropDown.getComboBox().getText());

    // The power button follows a host change of the enable flag (posted).
    setPlain (tree, "postdsp_enabled", 0.0f);
    mendora::test::pumpMessages (50);
    EXPECT_FALSE (panel->powerButton->getToggleState());
}

TEST_F (CorrectionPanel, LanguageChangeInSosModeKeepsSosSlotsAndRate)
{
    auto& tree = processor.getPostDSPEQTree();
    setPlain (tree, "postdsp_use_sos_filters", 1.0f);
    panel->sosRateDropDown.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    mendora::test::pumpMessages (50);

    auto& locale = LocaleManager::getInstance();
    struct BackToEnglish { ~BackToEnglish() { LocaleManager::getInstance().loadLocale ("en"); } } restore;
    locale.loadLocale ("es");
    panel->localeChanged();
    EXPECT_EQ (panel->sizeSlot->caption.getText(), locale.getString ("postdspeqpanel_sos_rate"));
    EXPECT_EQ (panel->phaseSlot->caption.getText(), locale.getString ("postdspeqpanel_filter_spacing"));
    EXPECT_EQ (panel->sizeSlot->caption.getLabel().getTooltip(), locale.getString ("tooltip_postdspeqpanel_sos_rate"));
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
    EXPECT_FALSE (panel->wasLastImportAnError());
    EXPECT_EQ (panel->getLastImportTitle(), "PostDSPEQ Loaded");
    EXPECT_EQ (panel->getLastImportMessage(), "Correction file imported successfully.");
    EXPECT_EQ (panel->getStatusText(), "over-ear-a ParametricEQ\nIR status: Preparing");
    EXPECT_TRUE (panel->clearButton.isEnabled());

    auto& graph = panel->getFilterGraph();
    ASSERT_NE (graph.findDataSet (target), nullptr);
    EXPECT_EQ (graph.findDataSet (target)->frequenciesHz.size(), 8193u);
    EXPECT_GT (graph.drawnPointCount (true), 0);

    ASSERT_TRUE (runAudioUntilReady());
    EXPECT_EQ (panel->getStatusText(), "over-ear-a ParametricEQ\nIR status: Ready");
    ASSERT_NE (graph.findDataSet (filterResponse), nullptr);
    EXPECT_TRUE (graph.findDataSet (filterResponse)->complete);

    snapshotToPng (*panel, "correction-panel-fir");
    setPlain (tree, "postdsp_use_sos_filters", 1.0f);
    mendora::test::pumpMessages (50);
    snapshotToPng (*panel, "correction-panel-sos");

    // A malformed file: the exact error, and the curve stays loaded.
    const auto storedBlob = tree.state.getProperty (blobId).toString();
    panel->importChosenFile (importFile ("empty.apo"));
    EXPECT_TRUE (panel->wasLastImportAnError());
    EXPECT_EQ (panel->getLastImportTitle(), "PostDSPEQ Import");
    EXPECT_EQ (panel->getLastImportMessage(),
               "Could not load a correction curve from this file. Use CSV frequency/dB data or supported AutoEQ/Equalizer APO filters.");
    EXPECT_TRUE (engine.hasCurve.load());
    EXPECT_EQ (tree.state.getProperty (blobId).toString(), storedBlob);
    EXPECT_TRUE (panel->getStatusText().startsWith ("over-ear-a ParametricEQ\n"));

    // CLEAR: no curve in the engine, the graph or the saved state.
    panel->clearButton.triggerClick();
    mendora::test::pumpMessages (50);
    EXPECT_FALSE (engine.hasCurve.load());
    EXPECT_FALSE (tree.state.hasProperty (blobId));
    EXPECT_FALSE (graph.findDataSet (target)->complete);
    EXPECT_EQ (panel->getStatusText(), LocaleManager::getInstance().getString ("postdspeqpanel_status_no_curve"));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_FALSE (saved.toString().contains (blobId.toString()));
}
} // namespace
