/*
 * Panel for the correction filter: attachments tie its controls to correctionState, a file can be
 * imported into the engine or its curve cleared, and a status text and a graph show the result.
 * The constructor builds the controls, attaches them, fills in texts and state, and registers the
 * engine callback last, because that callback touches what was built before. After an import, a
 * clear or an engine update, refreshStatus() and updateCurvePreview() read the engine again.
 * resized() returns early until filterGraph exists. Deferred callbacks hold weak references and
 * check them before using the panel.
 */
#include "ui/correction/PostDSPEQPanel.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/correction/CorrectionPanelView.h"
#include "ui/correction/import/CorrectionImport.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/TextBackdrop.h"

namespace TC = TemplateConstantsV2;

namespace
{
// Gives the text for the moment of the call; controls keep what they were handed, so
// localeChanged() has to set each text again.
juce::String tr (const char* key) { return LocaleManager::getInstance().getString (key); }
} // namespace

PostDSPEQPanel::LabeledControlSlot::LabeledControlSlot()
{
    caption.setJustification (juce::Justification::centred);
    caption.setFont (juce::Font (12.0f, juce::Font::bold));
    addAndMakeVisible (caption);
}

// Swaps the control under the caption. The previous one is hidden but stays a child of the slot,
// and addAndMakeVisible() shows it again when it comes back, so the two filter modes can alternate
// freely. Passing the same control again just renews the caption.
void PostDSPEQPanel::LabeledControlSlot::setControl (juce::Component* newControl, const juce::String& captionText)
{
    if (control != nullptr && control != newControl)
        control->setVisible (false);

    control = newControl;
    if (control != nullptr)
        addAndMakeVisible (*control);

    caption.setText (captionText);
    resized();
}

void PostDSPEQPanel::LabeledControlSlot::resized()
{
    auto area = getLocalBounds();
    // The caption is served first: a slot 40 px high leaves the control 18 px instead of its 30.
    caption.setBounds (area.removeFromTop (std::min (area.getHeight(), 22)));
    if (control != nullptr)
        control->setBounds (area.removeFromTop (std::min (area.getHeight(), 30)));
}

PostDSPEQPanel::PostDSPEQPanel (juce::AudioProcessorValueTreeState& correctionTree, PostDSPEQProcessor& engine, ZAROLimiterAudioProcessor* processor)
    : correctionState (correctionTree), eqProcessor (engine)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setBorderThickness (1.4f);
    setTransparentFill (true);
    setLookAndFeel (&panelLookAndFeel);

    statusCard.setCornerRadius (15.0f);
    statusCard.setBorderThickness (1.4f);
    addAndMakeVisible (statusCard);

    configureLabel (titleLabel, 20.0f, true);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);
    powerButton = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*powerButton);
    configureLabel (subtitleLabel, 13.0f, false);
    subtitleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (subtitleLabel);

    for (auto* b : { &topologyButton, &phaseButton, &spacingButton })
    {
        b->setFontHeight (12.0f);
        b->setClickingTogglesState (true);
    }
    topologyButton.setStateTexts (tr ("postdspeqpanel_filter_fir"), tr ("postdspeqpanel_filter_sos"));
    juce::WeakReference<PostDSPEQPanel> weak (this);
    // The toggle state has already changed when this runs, so updateFilterTopologyUi() sees no
    // difference and skips its own layout; the resized() here makes up for it. The parent check
    // also turns away the click sent while the constructor creates the attachment.
    topologyButton.onClick = [weak]
    {
        if (weak == nullptr || weak->getParentComponent() == nullptr)
            return;
        weak->updateFilterTopologyUi (weak->topologyButton.getToggleState());
        weak->resized();
    };
    phaseButton.setStateTexts (tr ("postdspeqpanel_fir_phase_mp"), tr ("postdspeqpanel_fir_phase_lin"));
    // The caption names the state: it follows every change, a click or the attachment's update
    // for a change made by the host, a preset or a product state (the attachment sets the state
    // on the message thread with a click notification).
    phaseButton.onClick = [this] { phaseButton.updateButtonText(); };
    spacingButton.onClick = [this] { spacingButton.updateButtonText(); };
    // The lists are filled before the combo box attachments are created below. An attachment
    // translates between parameter value and position in the list, so the number and order of the
    // items matter as well.
    firSizeDropDown.setItems ({ "4096", "8192", "16384", "32768", "65536" });
    firSizeDropDown.scheduleAsyncComboThemeSync();
    sosRateDropDown.setItems ({ tr ("postdspeqpanel_sos_rate_off"), "176/192", "352/384" });
    sosRateDropDown.scheduleAsyncComboThemeSync();
    spacingButton.setStateTexts (tr ("postdspeqpanel_sos_spacing_lin"), tr ("postdspeqpanel_sos_spacing_adapt"));

    auto mix = std::make_unique<RotaryKnobContainer> (tr ("postdspeqpanel_wet_dry"));
    mix->setRange (0.0, 100.0, 1.0);
    mix->setDecimalPlaces (0);
    mix->setTextSuffix ("%");
    auto gain = std::make_unique<RotaryKnobContainer> (tr ("postdspeqpanel_gain"));
    gain->setRange (-12.0, 12.0, 0.1);
    gain->setDecimalPlaces (1);
    gain->setTextSuffix (" dB");
    gain->setBipolar (true);
    // Plain pointers are taken before the knobs are moved into knobRow; the attachments,
    // localeChanged() and refreshBackdropTexts() reach the knobs through them.
    mixKnob = mix.get();
    gainKnob = gain.get();

    // Actions, not switches: a click must not leave them lit.
    importButton.setFontHeight (12.0f);
    importButton.setClickingTogglesState (false);
    importButton.onClick = [weak] { if (weak != nullptr && weak->getParentComponent() != nullptr) weak->openCsvChooser(); };
    clearButton.setFontHeight (12.0f);
    clearButton.setClickingTogglesState (false);
    clearButton.onClick = [weak] { if (weak != nullptr && weak->getParentComponent() != nullptr) weak->clearCorrectionCurve(); };

    auto makeRow = []
    {
        auto row = std::make_unique<InnerRowComponent>();
        row->padding = 5;
        row->spacing = 14;
        row->setTransparentFill (true);
        row->setBorderThickness (0.0f);
        return row;
    };

    actionRow = makeRow();
    actionRow->addCustomComponent (importButton, "postdsp_import", 100, 34);
    actionRow->addCustomComponent (clearButton, "postdsp_clear", 100, 34);
    knobRow = makeRow();
    knobRow->addCustomComponent (knobRowSpacer, "postdsp_knob_left_spacer", 6, 1);
    knobRow->addKnob (std::move (mix), "postdsp_wet_dry");
    knobRow->addKnob (std::move (gain), "postdsp_gain_db");
    knobRow->order = { "postdsp_knob_left_spacer", "postdsp_wet_dry", "postdsp_gain_db" };

    filterTypeSlot = std::make_unique<LabeledControlSlot>();
    sizeSlot = std::make_unique<LabeledControlSlot>();
    phaseSlot = std::make_unique<LabeledControlSlot>();
    filterTypeSlot->setControl (&topologyButton, tr ("postdspeqpanel_filter_type"));
    sizeSlot->setControl (&firSizeDropDown, tr ("postdspeqpanel_fir_size"));
    phaseSlot->setControl (&phaseButton, tr ("postdspeqpanel_phase_type"));
    topologyRow = makeRow();
    // 52 px is the slot's caption of 22 plus its control of 30. The widths are starting values
    // that resized() replaces.
    topologyRow->addCustomComponent (*filterTypeSlot, "postdsp_filter_type", 100, 52);
    topologyRow->addCustomComponent (*sizeSlot, "postdsp_filter_size", 100, 52);
    topologyRow->addCustomComponent (*phaseSlot, "postdsp_phase_type", 100, 52);
    for (auto* row : { actionRow.get(), knobRow.get(), topologyRow.get() })
        addAndMakeVisible (*row);

    configureLabel (statusCaptionLabel, 12.0f, true);
    statusCaptionLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (statusCaptionLabel);
    configureLabel (statusLabel, 13.0f, false);
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setMinimumHorizontalScale (0.7f);
    addAndMakeVisible (statusLabel);
    refreshThemeColours();

    filterGraph = std::make_unique<FilterGraphPanel>();
    filterGraph->setHeaderControlsVisible (true);
    addAndMakeVisible (*filterGraph);

    // Without a processor there is no graph host, and the code that uses it later tests for null.
    if (processor != nullptr)
    {
        graphHost = std::make_unique<PostDSPEQGraphHost> (processor->getValueTreeState(), *processor, PostDSPEQGraphHost::ButtonLayout::column);
        graphHost->onExpandedLayoutChanged = [safe = juce::Component::SafePointer<PostDSPEQPanel> (this)] (bool)
        {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->getParentComponent() != nullptr)
                panel->resized();
        };
        addAndMakeVisible (*graphHost);
    }

    using namespace PostDSPEQValueTreeState;
    using Apvts = juce::AudioProcessorValueTreeState;
    // Creating an attachment pushes the parameter's current value into its control and can fire
    // the click handler at once. The panel has no parent yet, so topologyButton's handler returns
    // and updateFilterTopologyUi() is called explicitly further down.
    sosAttachment = std::make_unique<Apvts::ButtonAttachment> (correctionState, "postdsp_use_sos_filters", topologyButton);
    linearPhaseAttachment = std::make_unique<Apvts::ButtonAttachment> (correctionState, "postdsp_fir_linear_phase", phaseButton);
    spacingAttachment = std::make_unique<Apvts::ButtonAttachment> (correctionState, "postdsp_sos_freq_spacing", spacingButton);
    firSizeAttachment = std::make_unique<Apvts::ComboBoxAttachment> (correctionState, "postdsp_fir_size", firSizeDropDown.getComboBox());
    sosRateAttachment = std::make_unique<Apvts::ComboBoxAttachment> (correctionState, "postdsp_sos_oversample", sosRateDropDown.getComboBox());
    mixAttachment = std::make_unique<Apvts::SliderAttachment> (correctionState, "postdsp_wet_dry", mixKnob->slider);
    gainAttachment = std::make_unique<Apvts::SliderAttachment> (correctionState, "postdsp_gain_db", gainKnob->slider);
    enabledAttachment = std::make_unique<Apvts::ButtonAttachment> (correctionState, "postdsp_enabled", *powerButton);

    if (auto* enabled = correctionState.getRawParameterValue ("postdsp_enabled"))
        powerButton->setToggleState (enabled->load() > 0.5f, juce::dontSendNotification);
    correctionState.addParameterListener ("postdsp_enabled", this);
    enabledListenerAdded = true;

    localeChanged();
    // Takes the mode from the parameter and puts the matching pair of controls into the slots for
    // the first time.
    updateFilterTopologyUi (readSosMode());
    refreshStatus();
    updateCurvePreview();

    // Registered after the first refresh, when the controls it updates exist. The destructor
    // replaces it with an empty function, because the engine is held by reference and may outlive
    // the panel.
    eqProcessor.setResponseUpdatedCallback ([weak]
    {
        if (weak == nullptr || weak->getParentComponent() == nullptr)
            return;
        weak->refreshStatus();
        weak->updateCurvePreview();
    });
}

PostDSPEQPanel::~PostDSPEQPanel()
{
    // Registrations with outside objects go first, so that the locale manager, the parameter tree
    // and the engine stop calling in before the panel's own parts are taken down.
    LocaleManager::getInstance().removeLocaleListener (this);
    if (enabledListenerAdded)
    {
        correctionState.removeParameterListener ("postdsp_enabled", this);
        enabledListenerAdded = false;
    }
    eqProcessor.setResponseUpdatedCallback ({});
    if (graphHost != nullptr)
        graphHost->onExpandedLayoutChanged = nullptr;
    topologyButton.onClick = nullptr;
    phaseButton.onClick = nullptr;
    spacingButton.onClick = nullptr;
    importButton.onClick = nullptr;
    clearButton.onClick = nullptr;
    // Ends a file dialog that is still open; its callback finds a null SafePointer if it should
    // run later.
    csvChooser.reset();
    importErrorDialog.reset();
    importNotificationDialog.reset();
    // panelLookAndFeel is a member and is destroyed with the panel, while the base class outlives
    // it for a moment; JUCE requires a look-and-feel to be released before it is deleted.
    setLookAndFeel (nullptr);
}

void PostDSPEQPanel::configureLabel (juce::Label& label, float height, bool bold)
{
    const juce::Font font (height, bold ? juce::Font::bold : juce::Font::plain);
    if (label.getFont() != font)
        label.setFont (font);
    label.setColour (juce::Label::backgroundColourId, TC::Button::TRANSPARENT_BG);
}

// The parameter decides where it exists as a bool, whose raw value is 0 or 1; without it the
// button's own state is the answer. The cast also ensures that the raw value pointer read next is
// not null.
bool PostDSPEQPanel::readSosMode() const
{
    if (dynamic_cast<juce::AudioParameterBool*> (correctionState.getParameter ("postdsp_use_sos_filters")) != nullptr)
        return correctionState.getRawParameterValue ("postdsp_use_sos_filters")->load() >= 0.5f;
    return topologyButton.getToggleState();
}

// Brings the two right-hand slots into line with the mode: rate and spacing for SOS, size and
// phase for FIR. It is also called with the mode unchanged, which renews captions and tooltips
// after a change of language.
void PostDSPEQPanel::updateFilterTopologyUi (bool sosMode)
{
    const bool previous = topologyButton.getToggleState();
    // Silent, since a notification would run the button's onClick and so enter this method again.
    topologyButton.setToggleState (sosMode, juce::dontSendNotification);
    topologyButton.updateButtonText();
    phaseButton.updateButtonText();
    spacingButton.updateButtonText();

    filterTypeSlot->setControl (&topologyButton, tr ("postdspeqpanel_filter_type"));
    filterTypeSlot->caption.getLabel().setTooltip (tr ("tooltip_postdspeqpanel_filter_topology"));

    if (sosMode)
    {
        sizeSlot->setControl (&sosRateDropDown, tr ("postdspeqpanel_sos_rate"));
        sizeSlot->caption.getLabel().setTooltip (tr ("tooltip_postdspeqpanel_sos_rate"));
        phaseSlot->setControl (&spacingButton, tr ("postdspeqpanel_filter_spacing"));
        phaseSlot->caption.getLabel().setTooltip (tr ("tooltip_postdspeqpanel_sos_spacing"));
    }
    else
    {
        sizeSlot->setControl (&firSizeDropDown, tr ("postdspeqpanel_fir_size"));
        sizeSlot->caption.getLabel().setTooltip (tr ("tooltip_postdspeqpanel_fir_size"));
        phaseSlot->setControl (&phaseButton, tr ("postdspeqpanel_phase_type"));
        phaseSlot->caption.getLabel().setTooltip (tr ("tooltip_postdspeqpanel_fir_phase"));
    }

    // The pair that is out of sight is disabled too.
    firSizeDropDown.getComboBox().setEnabled (! sosMode);
    phaseButton.setEnabled (! sosMode);
    sosRateDropDown.getComboBox().setEnabled (sosMode);
    spacingButton.setEnabled (sosMode);

    // A layout is needed only when this call itself switched the mode; after a click the button
    // already holds the new state and its handler does the layout.
    if (sosMode != previous)
        resized();
}

// Reads the mode from the parameter before the status, so an engine update also corrects the
// slots. Runs after construction, locale changes, imports, clears and engine updates.
void PostDSPEQPanel::refreshStatus()
{
    updateFilterTopologyUi (readSosMode());
    const bool hasCurve = eqProcessor.hasCurve.load();
    const auto status = CorrectionPanelView::buildStatusText (hasCurve, eqProcessor.ready.load(), eqProcessor.getLoadedFileName(),
                                                              CorrectionPanelView::localeTextLookup());
    // Has to be compared before setText(), which would make the two equal.
    const bool changed = status != statusLabel.getText();
    statusLabel.setText (status, juce::dontSendNotification);
    clearButton.setEnabled (hasCurve);
    if (changed)
        resized(); // a card under the rows takes the height its text needs
}

void PostDSPEQPanel::updateCurvePreview()
{
    if (filterGraph == nullptr)
        return;

    auto sets = CorrectionPanelView::collectPreview (eqProcessor, tr ("postdspeqpanel_curve_preview"));
    filterGraph->setGraphData (target, sets.target.frequenciesHz, sets.target.leftDb, sets.target.rightDb, sets.target.label);
    // When the filter response has not changed, the graph keeps the one it was given earlier; the
    // target curve is handed over on each call.
    if (sets.filterChanged)
        filterGraph->setGraphData (filterResponse, sets.filter.frequenciesHz, sets.filter.leftDb, sets.filter.rightDb, sets.filter.label);
}

void PostDSPEQPanel::clearCorrectionCurve()
{
    // Drops the curve and the filter and removes the stored curve from the saved state.
    eqProcessor.clearCorrection();
    refreshStatus();
    updateCurvePreview();
}

void PostDSPEQPanel::openCsvChooser()
{
    // The chooser's existence doubles as the sign that a dialog is open, so a second click does
    // nothing. The callback deletes the chooser after a cancel too, otherwise the button would
    // stay without effect from then on.
    if (csvChooser != nullptr)
        return;

    // The panel alone owns the chooser: deleting the panel deletes the chooser and with it its
    // dialog box. A callback holding the chooser would keep it (and a modal dialog box that
    // JUCE deletes a second time at shutdown) alive past the panel.
    csvChooser = std::make_unique<juce::FileChooser> (tr ("postdspeqpanel_import_dialog_title"), juce::File(), "*.csv;*.txt;*.eq;*.apo", true);
    juce::Component::SafePointer<PostDSPEQPanel> safe (this);
    csvChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                             [safe] (const juce::FileChooser& fc)
                             {
                                 if (safe == nullptr)
                                     return;
                                 // Copied out first, because the chooser that holds the result is
                                 // deleted next. After a cancel this is an empty File, and it is
                                 // passed on like a chosen one.
                                 const auto chosen = fc.getResult();
                                 // Deleting the chooser inside its own callback is allowed;
                                 // nothing of it is read afterwards.
                                 if (safe->csvChooser.get() == &fc)
                                     safe->csvChooser.reset();
                                 if (safe->getParentComponent() != nullptr)
                                     safe->importChosenFile (chosen);
                             });
}

void PostDSPEQPanel::importChosenFile (const juce::File& file)
{
    const auto outcome = CorrectionImport::importCorrectionFile (file, eqProcessor, CorrectionPanelView::localeTextLookup());

    using Kind = CorrectionImport::CorrectionImportOutcome::Kind;
    // Outcomes other than error and success open no dialog. Status and preview are read again in
    // each case, so the panel shows what the engine holds now and not what the import was meant to
    // do.
    if (outcome.kind == Kind::error)
        showImportError (outcome.message);
    else if (outcome.kind == Kind::success)
        showImportNotification (outcome.title, outcome.message);

    refreshStatus();
    updateCurvePreview();
}

void PostDSPEQPanel::showImportError (const juce::String& message)
{
    importErrorDialog.reset();

    auto dialog = std::make_unique<CustomErrorDialog> (tr ("postdspeqpanel_import_error_title"), message);
    // Kept for comparing addresses and not dereferenced in the callback, so it does no harm if
    // that dialog is already gone.
    auto* shown = dialog.get();
    juce::Component::SafePointer<PostDSPEQPanel> safe (this);
    // Only the dialog that is still on show is dropped: a newer one may have replaced it
    // before this posted close ran.
    dialog->closeCallback = [safe, shown]
    {
        if (safe != nullptr && safe->getParentComponent() != nullptr && safe->importErrorDialog.get() == shown)
            safe->importErrorDialog.reset();
    };

    addAndMakeVisible (*dialog);
    // Shrinks the dialog to the panel less 32 px and does not enlarge it: a panel 315 px wide
    // allows 283. The inner maximums keep the limits from falling below 280 x 180 in a tiny panel,
    // and 400 x 250 is the most allowed.
    dialog->setSize (std::min (dialog->getWidth(), std::min (400, std::max (getWidth(), 312) - 32)),
                     std::min (dialog->getHeight(), std::min (250, std::max (getHeight(), 212) - 32)));
    dialog->setCentrePosition (getLocalBounds().getCentre());
    dialog->toFront (true);

    // Ownership moves here at the end; from now on the address test in closeCallback can match.
    importErrorDialog = std::move (dialog);
}

void PostDSPEQPanel::showImportNotification (const juce::String& title, const juce::String& message)
{
    importNotificationDialog.reset();

    auto dialog = std::make_unique<CustomNotificationDialog> (title, message);
    auto* shown = dialog.get();
    juce::Component::SafePointer<PostDSPEQPanel> safe (this);
    dialog->closeCallback = [safe, shown]
    {
        if (safe != nullptr && safe->getParentComponent() != nullptr && safe->importNotificationDialog.get() == shown)
            safe->importNotificationDialog.reset();
    };

    // Same scheme as for the error dialog, with limits between 280 x 160 and 400 x 200.
    dialog->setSize (std::min (dialog->getWidth(), std::min (400, std::max (getWidth(), 312) - 32)),
                     std::min (dialog->getHeight(), std::min (200, std::max (getHeight(), 192) - 32)));
    addAndMakeVisible (*dialog);
    dialog->toFront (true);
    // Cuts the size once more, this time without a lower limit: in a panel 200 px wide the 280
    // allowed above becomes 168. The outer maximum keeps the size from going negative.
    dialog->centreWithSize (std::max (0, std::min (getWidth() - 32, dialog->getWidth())),
                            std::max (0, std::min (getHeight() - 32, dialog->getHeight())));

    importNotificationDialog = std::move (dialog);
}

// JUCE calls this on the thread that changed the parameter, which can be the audio thread. No
// component is touched here; the value is handed to enabledRelay.
void PostDSPEQPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != "postdsp_enabled")
        return;

    enabledRelay.post (newValue);
}

void PostDSPEQPanel::localeChanged()
{
    // Components may be changed only on the message thread, so a call from elsewhere posts itself
    // there and returns. The posted call does nothing if the panel is gone or has no parent by
    // then.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::WeakReference<PostDSPEQPanel> weak (this);
        juce::MessageManager::callAsync ([weak] { if (weak != nullptr && weak->getParentComponent() != nullptr) weak->localeChanged(); });
        return;
    }

    // Stops a nested call while the texts are being set. The flag is static and so shared by all
    // panels; a plain bool is enough because this point is reached on the message thread alone.
    static bool isUpdating = false;
    if (isUpdating)
        return;
    isUpdating = true;

    titleLabel.setText (tr ("postdspeqpanel_title"), juce::dontSendNotification);
    subtitleLabel.setText (tr ("postdspeqpanel_subtitle"), juce::dontSendNotification);
    topologyButton.setStateTexts (tr ("postdspeqpanel_filter_fir"), tr ("postdspeqpanel_filter_sos"));
    topologyButton.updateButtonText();
    phaseButton.setStateTexts (tr ("postdspeqpanel_fir_phase_mp"), tr ("postdspeqpanel_fir_phase_lin"));
    phaseButton.updateButtonText();
    spacingButton.setStateTexts (tr ("postdspeqpanel_sos_spacing_lin"), tr ("postdspeqpanel_sos_spacing_adapt"));
    spacingButton.updateButtonText();

    // Remembered before the list is rebuilt with translated items and restored afterwards; no
    // selection (-1) becomes item 0.
    const int rate = sosRateDropDown.getSelectedItemIndex();
    sosRateDropDown.setItems ({ tr ("postdspeqpanel_sos_rate_off"), "176/192", "352/384" });
    sosRateDropDown.setSelectedItemIndex (juce::jmax (0, rate));

    // Puts the new texts into the captions for the mode the button shows; refreshStatus() below
    // then checks that mode against the parameter.
    updateFilterTopologyUi (topologyButton.getToggleState());

    mixKnob->setLabelText (tr ("postdspeqpanel_wet_dry"));
    gainKnob->setLabelText (tr ("postdspeqpanel_gain"));
    // Both states get the same text, as these buttons trigger an action and have no second state
    // to name.
    importButton.setStateTexts (tr ("postdspeqpanel_import_csv"), tr ("postdspeqpanel_import_csv"));
    importButton.updateButtonText();
    clearButton.setStateTexts (tr ("postdspeqpanel_clear"), tr ("postdspeqpanel_clear"));
    clearButton.updateButtonText();
    statusCaptionLabel.setText (tr ("postdspeqpanel_correction_state"), juce::dontSendNotification);

    powerButton->setTooltip (tr ("tooltip_postdspeqpanel_power"));
    topologyButton.setTooltip (tr ("tooltip_postdspeqpanel_filter_topology"));
    phaseButton.setTooltip (tr ("tooltip_postdspeqpanel_fir_phase"));
    firSizeDropDown.setTooltip (tr ("tooltip_postdspeqpanel_fir_size"));
    firSizeDropDown.getComboBox().setTooltip (tr ("tooltip_postdspeqpanel_fir_size"));
    sosRateDropDown.setTooltip (tr ("tooltip_postdspeqpanel_sos_rate"));
    sosRateDropDown.getComboBox().setTooltip (tr ("tooltip_postdspeqpanel_sos_rate"));
    spacingButton.setTooltip (tr ("tooltip_postdspeqpanel_sos_spacing"));
    mixKnob->setTooltip (tr ("tooltip_postdspeqpanel_mix"));
    gainKnob->setTooltip (tr ("tooltip_postdspeqpanel_gain"));
    importButton.setTooltip (tr ("tooltip_postdspeqpanel_import"));
    clearButton.setTooltip (tr ("tooltip_postdspeqpanel_clear"));

    // The status text is composed from translated parts, so it is built again too.
    refreshStatus();
    if (filterGraph != nullptr)
        filterGraph->repaint();

    isUpdating = false;
}

void PostDSPEQPanel::refreshBackdropTexts()
{
    // Reaches the panel's own labels; the knobs and slot captions colour themselves and are asked
    // one by one below.
    refreshThemeColours();
    for (auto* knob : { mixKnob, gainKnob })
        if (knob != nullptr)
            knob->refreshThemeColours();
    for (auto* slot : { filterTypeSlot.get(), sizeSlot.get(), phaseSlot.get() })
        if (slot != nullptr)
            slot->caption.refreshThemeColours();
}

void PostDSPEQPanel::refreshThemeColours()
{
    // The title and subtitle stand on the background picture; the status texts on their card.
    for (auto* label : std::initializer_list<juce::Label*> { &titleLabel, &subtitleLabel })
        label->setColour (juce::Label::textColourId, Theme::TextBackdrop::textColourFor (*label, TC::Text::PRIMARY));
    for (auto* label : std::initializer_list<juce::Label*> { &statusCaptionLabel, &statusLabel })
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    for (auto* label : std::initializer_list<juce::Label*> { &titleLabel, &subtitleLabel, &statusCaptionLabel, &statusLabel })
        label->setColour (juce::Label::backgroundColourId, TC::Button::TRANSPARENT_BG);
    repaint();
}

void PostDSPEQPanel::paint (juce::Graphics& g)
{
    RoundedPanelBase::paint (g);
}

void PostDSPEQPanel::resized()
{
    if (filterGraph == nullptr)
        return;

    // Below these the status card has no room for its text, and the graph's plot none for a
    // curve (its header and axis labels take 70 px); the layout then moves them (see below).
    constexpr int minimumStatusWidth = 180, minimumGraphHeight = 150, minimumGraphWidth = 240;
    constexpr int rowsWidth = 360, statusHeight = 58;

    const int w = std::max (getWidth() - 20, 0), h = std::max (getHeight() - 20, 0);
    juce::Rectangle<int> content (10, 10, w, h);

    auto header = content.removeFromTop (58);
    content.removeFromTop (5);
    // The header takes 58 px and a gap of 5, so the body normally starts at y = 73. A panel of 800
    // x 600 gives w = 780 and B = 517.
    const int y0 = content.getY(), B = content.getHeight();

    const int lw = std::min (header.getWidth(), rowsWidth);
    auto left = header.removeFromLeft (lw);
    const int g = std::min (header.getWidth(), 5);
    header.removeFromLeft (g);
    // What remains of the header to the right of the title: 780 - 360 - 5 = 415 px in that
    // example. Its width decides where the status card goes.
    const int cw = header.getWidth();

    auto titleRow = left.removeFromTop (28);
    const auto subtitleArea = left;
    const int th = titleRow.getHeight();
    const int bw = std::min (lw, 24);
    powerButton->setBounds (10 + (bw - 24) / 2, 10 + (th - 24) / 2, 24, 24);
    titleRow.removeFromLeft (bw + std::min (lw - bw, 8));
    titleLabel.setBounds (titleRow);

    // The rows keep their places; in a panel narrower than they are (the main area beside an
    // open second column is 315 px) they take the panel's width and share it out, instead of
    // reaching past the edge under the column divider.
    // The middle slot keeps the most, for the rate drop-down's "176/192".
    const int rowWidth = std::min (rowsWidth, w);
    // At the full 360 px the slots share 322 and get 100 each. In a panel 315 px wide the row has
    // 295, the slots share 257, and the widths become 78, 100 and 78.
    const int slotsWidth = std::max (rowWidth - 2 * topologyRow->padding - 2 * topologyRow->spacing, 0);
    const int sizeSlotWidth = std::min (100, slotsWidth / 3 + 15);
    const int sideSlotWidth = std::min (100, (slotsWidth - sizeSlotWidth) / 2);
    topologyRow->setCustomComponentWidth ("postdsp_filter_type", sideSlotWidth);
    topologyRow->setCustomComponentWidth ("postdsp_filter_size", sizeSlotWidth);
    topologyRow->setCustomComponentWidth ("postdsp_phase_type", sideSlotWidth);

    // 255 is the three rows with their gaps: 60 + 5 + 105 + 5 + 80.
    const int U = std::min (B, 255);
    int used = 0;
    // Grants a row what it wants as long as the height lasts, so the lower rows give way first.
    // With a body of 200 px the first two rows and the gaps use 175 and the topology row gets 25
    // of its 80. The calls must stay in top-to-bottom order.
    auto take = [&] (int wanted) { const int t = std::min (wanted, U - used); used += t; return t; };
    const int actionH = take (60);
    actionRow->setBounds (10, y0, rowWidth, actionH);
    used += std::min (5, U - used);
    const int knobY = y0 + used;
    knobRow->setBounds (5, knobY, rowWidth, take (105));
    used += std::min (5, U - used);
    const int topoY = y0 + used;
    topologyRow->setBounds (10, topoY, rowWidth, take (80));

    // The graph starts out with everything below the rows: 257 px in the 800 x 600 example. The
    // status card may still take a part of it.
    const int gap = std::min (B - U, 5);
    auto graphArea = juce::Rectangle<int> (10, y0 + U + gap, w, std::max (B - U - gap, 0));

    // The status card sits beside the title (its place when there is room); in a narrow panel
    // it goes under the rows, or, where that would leave the graph too low, in place of the
    // subtitle with its text alone.
    juce::Rectangle<int> statusArea;
    bool statusCaptionShown = true;
    // True from a content width of 545 upwards: 360 for the title block, 5 for the gap and 180 for
    // the card.
    if (cw >= minimumStatusWidth)
    {
        statusArea = header;
    }
    else if (graphArea.getHeight() - statusHeight - 5 >= minimumGraphHeight)
    {
        // Under the rows the card grows to the lines its text needs (the status without a
        // curve takes three or four in the narrow column), as far as the graph can give.
        const auto border = statusLabel.getBorderSize();
        // 28 is the inset of 14 on both sides that the card's content gets below; the wrapping has
        // to be measured at the width the label will really have.
        const int textHeight = WrappedLabel::heightFor (statusLabel.getText(), statusLabel.getFont(),
                                                        (float) (graphArea.getWidth() - 28 - border.getLeftAndRight()));
        const int wanted = 6 + 18 + textHeight + border.getTopAndBottom() + 6;
        // Never lower than 58, and beyond that no higher than leaves the graph its 150 px. With a
        // graph area of 257 the limit is 102; text of 45 px with 2 px of borders wants 77, which
        // leaves the graph 175.
        const int height = juce::jlimit (statusHeight, std::max (statusHeight, graphArea.getHeight() - 5 - minimumGraphHeight), wanted);
        statusArea = graphArea.removeFromTop (height);
        graphArea.removeFromTop (5);
    }
    else
    {
        statusArea = subtitleArea;
        statusCaptionShown = false;
    }

    // The areas are equal just when the card has taken the subtitle's place, and the subtitle is
    // then hidden beneath it.
    subtitleLabel.setVisible (statusArea != subtitleArea);
    subtitleLabel.setBounds (subtitleArea);
    statusCard.setBounds (statusArea);
    statusCard.setCornerRadius (statusCaptionShown ? 15.0f : 8.0f); // a 30 px card would be all round ends
    statusCaptionLabel.setVisible (statusCaptionShown);

    // Insets of 6 at the top and bottom (not 8) leave the status its two lines of 13 px and the
    // label's 1 px borders: with 8, the second line ("IR status: ...") lost its descenders.
    auto inner = statusArea.reduced (14, statusCaptionShown ? 6 : 1);
    if (statusCaptionShown)
        statusCaptionLabel.setBounds (inner.removeFromTop (18));
    statusLabel.setBounds (inner);

    if (graphHost != nullptr && graphHost->isExpandedLayout())
    {
        // Expanded: the strip takes the right-hand side over the full body height, the graph
        // the left column below the rows.
        const int S = std::min (w, std::max (w - 365, 0));
        // 365 px when there is that much: the rows and a gap of 5. With w = 780 the strip gets the
        // other 415.
        const int L = w - S;
        analyserStripBounds = { 10 + L, y0, S, B };

        // Under the rows of a low editor the graph would be a sliver with its labels piled on
        // each other: it gives way to the strip until the strip is folded again.
        const juce::Rectangle<int> graphUnderRows { 10, y0 + U + gap, L - std::min (L, 5), std::max (B - U - gap, 0) };
        // The bounds are set even while the graph is hidden, so only its visibility depends on the
        // height.
        filterGraph->setVisible (graphUnderRows.getHeight() >= minimumGraphHeight);
        filterGraph->setBounds (graphUnderRows);
    }
    else
    {
        // Not-expanded arrangement: the strip sits under the status card, beside the rows.
        analyserStripBounds = { 10 + lw + g, y0, cw, U };

        // Too low for the graph under the rows (the smallest editor with its meter row): the graph
        // takes the body's full height beside the rows where the panel is wide enough, in the
        // strip's place.
        if (graphArea.getHeight() < minimumGraphHeight && w - (rowsWidth + 5) >= minimumGraphWidth)
        {
            // With a body of 300 px the graph would have 40 under the rows; at w = 780 it gets 415
            // x 300 beside them instead. This needs w of at least 605.
            graphArea = { 10 + rowsWidth + 5, y0, w - (rowsWidth + 5), B };
            // An empty rectangle, which the graph host receives as its bounds at the end, so it
            // does not cover the graph.
            analyserStripBounds = {};
        }

        // Undoes the hiding that the expanded layout may have done.
        filterGraph->setVisible (true);
        filterGraph->setBounds (graphArea);
    }

    if (graphHost != nullptr)
        graphHost->setBounds (analyserStripBounds);
}

// The grid lies deeper in the component tree, so its label row is converted to the panel's
// coordinates. Empty while the graph is missing or hidden, as in a low expanded layout; otherwise
// valid for the current layout and to be asked for again after a resize.
juce::Rectangle<int> PostDSPEQPanel::getGraphFrequencyLabelArea()
{
    if (filterGraph == nullptr || ! filterGraph->isVisible())
        return {};
    auto& grid = filterGraph->getGrid();
    return getLocalArea (&grid, grid.getFrequencyLabelArea());
}
