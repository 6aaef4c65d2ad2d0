#pragma once

#include "dsp/correction/PostDSPEQProcessor.h"
#include "ui/analysers/graph_panel/PostDSPEQGraphHost.h"
#include "ui/correction/FilterGraphPanel.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/CustomErrorDialog.h"
#include "ui/widgets/CustomNotificationDialog.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InnerRowComponent.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WrappedLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** Control panel of the correction stage: on / off, FIR or biquad cascade with their settings,
    mix and gain, import and clear of the correction curve, its state and its graph. */
class PostDSPEQPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public LocaleListener
{
public:
    /** A captioned place for one of the mode controls. */
    class LabeledControlSlot : public juce::Component
    {
    public:
        LabeledControlSlot();
        void setControl (juce::Component* newControl, const juce::String& captionText);
        void resized() override;

        LabelComponent caption;
        juce::Component* control = nullptr;
    };

    PostDSPEQPanel (juce::AudioProcessorValueTreeState& correctionTree, PostDSPEQProcessor& engine, ZAROLimiterAudioProcessor* processor);
    ~PostDSPEQPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    /** The texts that stand on the background picture follow a new picture behind the panel
        (Theme::TextBackdrop): its title and subtitle, the knobs and the mode captions. */
    void refreshBackdropTexts();
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

    void updateFilterTopologyUi (bool sosMode);
    void refreshStatus();
    void updateCurvePreview();

    /** What the file chooser's completion runs with the chosen file; the tests call it too. */
    void importChosenFile (const juce::File& file);
    void openCsvChooser();
    void clearCorrectionCurve();

    /** Import outcomes, shown as dialogs over the panel; each kind replaces only its own kind. */
    void showImportError (const juce::String& message);
    void showImportNotification (const juce::String& title, const juce::String& message);

    static void configureLabel (juce::Label& label, float height, bool bold);

    // Read by the owner's tests.
    FilterGraphPanel& getFilterGraph() { return *filterGraph; }
    juce::String getStatusText() const { return statusLabel.getText(); }

    /** The filter graph's frequency labels, in the panel's coordinates: overlays placed over
        the panel (the editor's meter card) keep off them. */
    juce::Rectangle<int> getGraphFrequencyLabelArea();

    /** Where the analyser strip goes: under the status card, or the right-hand side of the
        body while it is expanded. */
    juce::Rectangle<int> getAnalyserStripBounds() const { return analyserStripBounds; }

    juce::AudioProcessorValueTreeState& correctionState;
    PostDSPEQProcessor& eqProcessor;
    ZezUdeLookAndFeel panelLookAndFeel;
    juce::Label titleLabel, statusCaptionLabel;
    /** Wraps onto a second line in the longer languages rather than being squeezed. */
    WrappedLabel subtitleLabel;
    WrappedLabel statusLabel; // a long status keeps its words whole over its lines
    RoundedPanelBase statusCard;
    RoundedDropDownContainer firSizeDropDown { {} }, sosRateDropDown { {} };
    juce::Component knobRowSpacer;
    std::unique_ptr<ToggleIconButtonComponent> powerButton;
    RotaryKnobContainer* mixKnob = nullptr;
    RotaryKnobContainer* gainKnob = nullptr;
    HorizontalButton topologyButton { "FIR" }, phaseButton { "MP" }, spacingButton { "LIN" },
        importButton { "IMPORT CSV" }, clearButton { "CLEAR" };
    std::unique_ptr<InnerRowComponent> actionRow, knobRow;
    std::unique_ptr<LabeledControlSlot> filterTypeSlot, sizeSlot, phaseSlot;
    std::unique_ptr<InnerRowComponent> topologyRow;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> sosAttachment, linearPhaseAttachment, spacingAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> firSizeAttachment, sosRateAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment, gainAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enabledAttachment;
    std::unique_ptr<juce::FileChooser> csvChooser;
    std::unique_ptr<FilterGraphPanel> filterGraph;
    /** The analyser strip; null when the panel was built without a processor. */
    std::unique_ptr<PostDSPEQGraphHost> graphHost;
    std::unique_ptr<CustomErrorDialog> importErrorDialog;
    std::unique_ptr<CustomNotificationDialog> importNotificationDialog;
    bool enabledListenerAdded = false;

private:
    bool readSosMode() const;

    juce::Rectangle<int> analyserStripBounds;

    // "postdsp_enabled" may change on the audio thread under host automation.
    ParameterValueRelay enabledRelay { [this] (float value)
                                       {
                                           if (powerButton != nullptr)
                                               powerButton->setToggleState (value > 0.5f, juce::dontSendNotification);
                                       } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PostDSPEQPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQPanel)
};
