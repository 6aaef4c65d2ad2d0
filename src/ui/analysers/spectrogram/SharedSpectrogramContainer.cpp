/*
 * Lays a settings overlay and a fading view panel over a spectrogram, with both tied to the
 * parameter tree. Construction hands the stored parameter values to the spectrogram, builds the
 * controls and then applies the stored analysis settings once more. Later, a choice in a drop-down
 * with a row handler goes through applySettingsRow(), which calls the matching spectrogram setter.
 * Labels, drop-downs, handlers and the settings table share one row number, so their orders must
 * agree. Layout and stacking are settled in resized(), while a timer that runs only on screen
 * drives the view panel's fade.
 */
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"

#include "ui/analysers/spectrogram/SpectrogramParameterMapping.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/bars/BarIcons.h"
#include "ui/foundation/DisplayCase.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/WidgetIcons.h"

#include <cmath>

namespace
{
// Ties a settings row's caption key to its parameter. The entry's position in the table is the row
// number, so an entry can't be moved on its own.
struct SpectrogramSettingsRowSpec
{
    const char* labelKey;
    const char* parameterId;
};

// The order must match the row constants used in spectrogramItemsForRow() and the drop-downs'
// order in the constructor; otherwise a caption or parameter ends up on another row's choices.
const std::array<SpectrogramSettingsRowSpec, SharedSpectrogramContainer::settingsRowCount>& spectrogramSettingsRowSpecs()
{
    static const std::array<SpectrogramSettingsRowSpec, SharedSpectrogramContainer::settingsRowCount> specs { {
        { "spectrogram_setting_fft_size", "spectrogram_fft_size" },
        { "spectrogram_setting_window", "spectrogram_window_type" },
        { "spectrogram_setting_average", "spectrogram_averaging" },
        { "spectrogram_setting_release", "spectrogram_release" },
        { "spectrogram_setting_history", "spectrogram_history" },
        { "spectrogram_setting_slices", "spectrogram_slices" },
        { "spectrogram_setting_fade", "spectrogram_fade" },
        { "spectrogram_setting_intensity", "spectrogram_intensity" },
        { "spectrogram_setting_db_floor", "spectrogram_db_floor" },
        { "spectrogram_setting_projection", "spectrogram_projection" },
        { "spectrogram_setting_placement", "spectrogram_placement" },
    } };
    return specs;
}

// Range and format of one view slider. A centred row gets 0 as its centre value, which suits the
// ranges that run from -180 to 180.
struct SpectrogramViewRowSpec
{
    const char* nameKey;
    const char* parameterId;
    double minimum, maximum, step;
    int decimals;
    bool centred;
};

// Must keep the order of viewRows() and of viewValues in setupSettingsOverlay(), since one index
// picks from all three.
const std::array<SpectrogramViewRowSpec, SpectrogramOverlayLayout::viewRowCount>& spectrogramViewRowSpecs()
{
    static const std::array<SpectrogramViewRowSpec, SpectrogramOverlayLayout::viewRowCount> specs { {
        { "spectrogram_setting_yaw", "spectrogram_yaw", -180.0, 180.0, 0.1, 1, true },
        { "spectrogram_setting_pitch", "spectrogram_pitch", -180.0, 180.0, 0.1, 1, true },
        { "spectrogram_setting_roll", "spectrogram_roll", 0.0, 360.0, 0.1, 1, false },
        { "spectrogram_setting_view_depth", "spectrogram_depth", 0.0, 540.0, 1.0, 0, false },
        { "spectrogram_setting_perspective", "spectrogram_perspective", 0.5, 2.5, 0.01, 2, false },
    } };
    return specs;
}

template <typename Value>
juce::StringArray spectrogramItemTexts (const juce::Array<Value>& values, const juce::String& suffix = {})
{
    juce::StringArray texts;
    for (auto v : values)
        texts.add (juce::String (v) + suffix);
    return texts;
}

// The position of a text matters: applySettingsRow() takes the combo's ids as starting at 1 and
// uses id - 1 as the index into the value list. History, slices and fade build their texts from
// those lists and so stay in step, while the literal rows must be edited together with their
// values. The FFT sizes must remain plain digits because they are parsed back into numbers.
juce::StringArray spectrogramItemsForRow (int row, const juce::StringArray& windowItems)
{
    using namespace SpectrogramParameters;

    switch (row)
    {
        case SharedSpectrogramContainer::fftSizeRow: return { "1024", "2048" };
        case SharedSpectrogramContainer::windowRow: return windowItems;
        case SharedSpectrogramContainer::averageRow: return { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" };
        case SharedSpectrogramContainer::releaseRow:
            return { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" };
        case SharedSpectrogramContainer::historyRow: return spectrogramItemTexts (historyItems());
        case SharedSpectrogramContainer::slicesRow: return spectrogramItemTexts (sliceItems());
        case SharedSpectrogramContainer::fadeRow:
        {
            // Rounded rather than cut off, so that an opacity of 0.38 reads "38%" even if the
            // float product falls just below 38.
            juce::StringArray texts;
            for (auto opacity : fadeOpacities())
                texts.add (juce::String (juce::roundToInt (opacity * 100.0f)) + "%");
            return texts;
        }
        case SharedSpectrogramContainer::intensityRow: return { "40%", "50%", "60%", "70%", "80%", "90%", "100%" };
        case SharedSpectrogramContainer::dbFloorRow: return { "-40", "-60", "-80", "-100", "-120" };
        case SharedSpectrogramContainer::projectionRow: return { "Classic", "True 3D" };
        case SharedSpectrogramContainer::placementRow: return { "Envelope Grid", "Envelope Fit", "Front Grid", "Front Anchor" };
        default: return {};
    }
}

// Looks up a one-based combo id. With five items, id 5 gives list[4], while 6, or the 0 of a combo
// without a selection, gives the fallback.
template <typename Value>
Value spectrogramItemOr (const juce::Array<Value>& list, int id, Value fallback)
{
    return id >= 1 && id <= list.size() ? list[id - 1] : fallback;
}
} // namespace

/** Writes a drop-down's choice into the spectrogram, while the container exists and has a
    parent (the attachment has written the parameter by then). */
struct SharedSpectrogramContainer::SettingsRowHandler : public RoundedDropDownContainer::Listener
{
    SettingsRowHandler (SharedSpectrogramContainer& ownerToUse, int rowToUse) : owner (&ownerToUse), row (rowToUse) {}

    void dropdownChanged (RoundedDropDownContainer*, int) override
    {
        if (auto* container = owner.getComponent(); container != nullptr && container->getParentComponent() != nullptr)
            container->applySettingsRow (row);
    }

    // Turns null when the container is deleted, so a late change finds nothing to write to.
    juce::Component::SafePointer<SharedSpectrogramContainer> owner;
    const int row;
};

//==============================================================================
SharedSpectrogramContainer::SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree),
      settingsDropdowns { { RoundedDropDownContainer { "spectrogramFftSize" }, RoundedDropDownContainer { "spectrogramWindow" },
                            RoundedDropDownContainer { "spectrogramAverage" }, RoundedDropDownContainer { "spectrogramRelease" },
                            RoundedDropDownContainer { "spectrogramHistory" }, RoundedDropDownContainer { "spectrogramSlices" },
                            RoundedDropDownContainer { "spectrogramFade" }, RoundedDropDownContainer { "spectrogramIntensity" },
                            RoundedDropDownContainer { "spectrogramDbFloor" }, RoundedDropDownContainer { "spectrogramProjection" },
                            RoundedDropDownContainer { "spectrogramPlacement" } } }
{
    spectrogram.setEnabled (true);
    // Existing parameter listeners are dropped first, so that the spectrogram follows the tree
    // passed in here.
    spectrogram.removeSpectrogramParameterListeners();
    spectrogram.listenToParameters (parameters);

    // Listening reports only later changes, so the current values are handed over once by hand.
    // They are raw values in the parameter's own units, not normalised to 0..1, and ids the tree
    // doesn't know are skipped.
    for (const auto& id : SpectrogramParameters::listenedParameterIds())
        if (auto* value = parameters.getRawParameterValue (id))
            spectrogram.applyParameterValue (id, value->load());

    spectrogram.localeChanged();
    addAndMakeVisible (spectrogram);

    setupSettingsOverlay();
    applyStoredAnalysisSettings();

    LocaleManager::getInstance().addLocaleListener (this);
    // Run once directly, after the overlay exists, because it reads the window drop-down's
    // selection and sets texts on controls that setup has created.
    localeChanged();

    followScreen();
}

SharedSpectrogramContainer::~SharedSpectrogramContainer()
{
    stopTimer();

    // The attachments refer to the view rows' sliders, so they are released explicitly while those
    // sliders still exist.
    for (auto& attachment : sliderAttachments)
        attachment.reset();

    if (settingsButton != nullptr)
        settingsButton->onClick = nullptr;
    if (closeSettingsButton != nullptr)
        closeSettingsButton->onClick = nullptr;

    // The drop-downs hold plain pointers to the handlers, so each is unregistered before it is
    // destroyed. Projection and placement never get a handler, hence the null test.
    for (int row = 0; row < settingsRowCount; ++row)
        if (rowHandlers[(size_t) row] != nullptr)
            settingsDropdowns[(size_t) row].removeListener (rowHandlers[(size_t) row].get());

    for (auto* row : viewRows())
        row->slider.onValueChange = nullptr;

    LocaleManager::getInstance().removeLocaleListener (this);
}

// Pointers to the member rows in the order of spectrogramViewRowSpecs(), so that one index finds a
// row, its limits and its attachment.
std::array<SharedSpectrogramContainer::SpectrogramViewControlRow*, SpectrogramOverlayLayout::viewRowCount>
SharedSpectrogramContainer::viewRows() noexcept
{
    return { &yawRow, &pitchRow, &rollRow, &viewDepthRow, &perspectiveRow };
}

//==============================================================================
void SharedSpectrogramContainer::setupSettingsOverlay()
{
    // The button callbacks capture this instead of a raw pointer, so a click that arrives after
    // deletion does nothing. They also ignore clicks while the container has no parent.
    const juce::Component::SafePointer<SharedSpectrogramContainer> safe (this);

    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    settingsButton->setIconFromSvg (BarIcons::gear);
    settingsButton->iconPadding = 4.0f;
    settingsButton->setClickingTogglesState (true);
    settingsButton->setTooltip (localeText ("spectrogram_settings_tooltip"));
    // The button has already flipped its toggle state when this runs, so the state read here is
    // the wanted visibility.
    settingsButton->onClick = [safe]
    {
        if (auto* self = safe.getComponent(); self != nullptr && self->getParentComponent() != nullptr)
            self->setSettingsOverlayVisible (self->settingsButton->getToggleState());
    };
    addAndMakeVisible (*settingsButton);

    viewControlPanel = std::make_unique<ViewControlPanel>();
    // Starts transparent and lets clicks through to the spectrogram;
    // updateViewControlOverlayFade() raises the opacity first and accepts the mouse later.
    viewControlPanel->setAlpha (0.0f);
    viewControlPanel->setBufferedToImage (true);
    viewControlPanel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*viewControlPanel);

    closeSettingsButton = std::make_unique<ToggleIconButtonComponent>();
    closeSettingsButton->designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeSettingsButton->iconPadding = 6.0f;
    closeSettingsButton->setIconFromSvg (WidgetIcons::closeCross());
    closeSettingsButton->setClickingTogglesState (false);
    closeSettingsButton->setTooltip (localeText ("spectrogram_close_settings_tooltip"));
    closeSettingsButton->onClick = [safe]
    {
        if (auto* self = safe.getComponent(); self != nullptr && self->getParentComponent() != nullptr)
            self->setSettingsOverlayVisible (false);
    };
    addAndMakeVisible (*closeSettingsButton);

    for (auto& card : settingsCards)
    {
        card = std::make_unique<RoundedPanelBase>();
        addAndMakeVisible (*card);
    }

    // The false leaves ownership with the container: the content is a member, and the viewport
    // must not delete it.
    settingsRowsView.setViewedComponent (&settingsRowsContent, false);
    settingsRowsView.setScrollBarsShown (true, false);
    settingsRowsView.setScrollBarThickness (SpectrogramOverlayLayout::settingsScrollBarThickness);
    addAndMakeVisible (settingsRowsView);

    const auto windowItems = getWindowItems();
    for (int row = 0; row < settingsRowCount; ++row)
    {
        configureSettingsLabel (settingsLabels[(size_t) row], localeText (spectrogramSettingsRowSpecs()[(size_t) row].labelKey));

        auto& dropdown = settingsDropdowns[(size_t) row];
        settingsRowsContent.addAndMakeVisible (dropdown);
        dropdown.setItems (spectrogramItemsForRow (row, windowItems));
        dropdown.fontHeight = 14.0f;
        dropdown.getComboBox().setLookAndFeel (&dropdown.getDropDownLookAndFeel());
        dropdown.scheduleAsyncComboThemeSync();
        selectFromParameter (row);

        // These five rows have their handlers before the parameter attachments are made. The
        // container has no parent during construction, so a change announced synchronously while
        // attaching is dropped by the handler. That is why applyStoredAnalysisSettings() follows
        // for the FFT size, window and floor.
        if (row == fftSizeRow || row == windowRow || row == averageRow || row == releaseRow || row == dbFloorRow)
            attachHandler (row);
    }

    const auto& view = spectrogram.getView();
    // Same order as the view table: yaw, pitch, roll, depth, perspective.
    const std::array<double, SpectrogramOverlayLayout::viewRowCount> viewValues {
        view.viewYaw, view.viewPitch, view.viewRoll, view.viewDepth, view.viewPerspective
    };
    for (int i = 0; i < SpectrogramOverlayLayout::viewRowCount; ++i)
    {
        const auto& spec = spectrogramViewRowSpecs()[(size_t) i];
        auto& row = *viewRows()[(size_t) i];
        configureViewControlSlider (row, localeText (spec.nameKey), spec.minimum, spec.maximum, spec.step, viewValues[(size_t) i],
                                    spec.decimals);
        if (spec.centred)
            row.setCenterValue (0.0);
    }
    // Stored parameters take precedence over the spectrogram's view values; a row whose parameter
    // is missing keeps the view value it was just given.
    setViewSlidersFromParameters();

    for (int row = 0; row < settingsRowCount; ++row)
        if (row != dbFloorRow)
            settingsDropdowns[(size_t) row].setParameterAttachment (parameters, spectrogramSettingsRowSpecs()[(size_t) row].parameterId);

    // A parameter missing from the tree leaves its attachment null, and the slider then simply
    // works without one.
    for (int i = 0; i < SpectrogramOverlayLayout::viewRowCount; ++i)
        if (parameters.getParameter (spectrogramViewRowSpecs()[(size_t) i].parameterId) != nullptr)
            sliderAttachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
                parameters, spectrogramViewRowSpecs()[(size_t) i].parameterId, viewRows()[(size_t) i]->slider);

    settingsDropdowns[(size_t) dbFloorRow].setParameterAttachment (parameters, spectrogramSettingsRowSpecs()[(size_t) dbFloorRow].parameterId);

    for (int row : { historyRow, slicesRow, fadeRow, intensityRow })
        attachHandler (row);

    // Selected again without notification, so that each combo ends on its stored item whatever
    // attaching left there.
    for (int row : { historyRow, slicesRow, fadeRow, intensityRow, projectionRow, placementRow })
        selectFromParameter (row);
    setViewSlidersFromParameters();

    // Besides hiding the overlay, this brings the gear button's state into line and runs a layout
    // with all controls in place.
    setSettingsOverlayVisible (false);
}

void SharedSpectrogramContainer::applyStoredAnalysisSettings()
{
    // The drop-downs took the stored FFT size, window and floor quietly; apply them once so a
    // reloaded state analyses the way the card shows. The window is set on its own because an
    // unchanged size makes configureFft do nothing.
    const auto storedIndex = [this] (int row) -> int
    {
        // The raw value of a choice is its zero-based index; -1 marks a missing parameter, and the
        // matching setting is then left as it is.
        auto* value = parameters.getRawParameterValue (spectrogramSettingsRowSpecs()[(size_t) row].parameterId);
        return value != nullptr ? (int) value->load() : -1;
    };

    const int sizeIndex = storedIndex (fftSizeRow);
    const int windowIndex = storedIndex (windowRow);
    const int floorIndex = storedIndex (dbFloorRow);
    // An index outside the known window types falls back to Hann rather than being clamped to a
    // neighbouring type.
    const int windowType = windowIndex >= 0 && windowIndex < SpectrogramAnalyser::windowTypeCount ? windowIndex : SpectrogramAnalyser::hannWindow;

    // Index 0 gives the minimum order and 1 the next one, which doubles the points. A higher
    // stored index counts as 1, since the drop-down offers two sizes.
    if (sizeIndex >= 0)
        spectrogram.configureFft (SpectrogramAnalyser::minimumOrder + juce::jlimit (0, 1, sizeIndex), windowType);
    if (windowIndex >= 0)
        spectrogram.setWindowType (windowType);
    // The helper expects a one-based id, so a stored index of 3 is passed as 4 and picks the
    // fourth floor.
    if (floorIndex >= 0)
        spectrogram.setDbFloor (spectrogramItemOr (SpectrogramParameters::dbFloorItems(), floorIndex + 1, -100.0f));
}

// The label becomes a child of the scrolled content, not of the container, so it moves with its
// drop-down. The 14 px font is a starting size that resized() may reduce.
void SharedSpectrogramContainer::configureSettingsLabel (juce::Label& label, const juce::String& text)
{
    settingsRowsContent.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (14.0f, juce::Font::plain));
    label.setColour (juce::Label::textColourId, TemplateConstantsV2::WindowContainer::CONTROL_LABEL);
    label.setJustificationType (juce::Justification::centred);
}

// Shows the stored choice without telling the listeners, so no setter runs. The normalised value
// is converted back to an item index and then to that item's id; an index beyond the list yields
// id 0, which clears the selection.
void SharedSpectrogramContainer::selectFromParameter (int row)
{
    auto* parameter = parameters.getParameter (spectrogramSettingsRowSpecs()[(size_t) row].parameterId);
    if (parameter == nullptr)
        return;

    auto& combo = settingsDropdowns[(size_t) row].getComboBox();
    const int index = (int) parameter->convertFrom0to1 (parameter->getValue());
    combo.setSelectedId (combo.getItemId (index), juce::dontSendNotification);
}

void SharedSpectrogramContainer::setViewSlidersFromParameters()
{
    for (int i = 0; i < SpectrogramOverlayLayout::viewRowCount; ++i)
        if (auto* value = parameters.getRawParameterValue (spectrogramViewRowSpecs()[(size_t) i].parameterId))
        {
            auto& row = *viewRows()[(size_t) i];
            row.slider.setValue (value->load(), juce::dontSendNotification);
            // The quiet setValue() doesn't fire the slider's change callback, so the text has to
            // be refreshed by hand.
            row.updateValueText();
        }
}

// Call this once per row. The drop-down keeps a plain pointer, and a second call would destroy the
// first handler while it is still registered.
void SharedSpectrogramContainer::attachHandler (int row)
{
    rowHandlers[(size_t) row] = std::make_unique<SettingsRowHandler> (*this, row);
    settingsDropdowns[(size_t) row].addListener (rowHandlers[(size_t) row].get());
}

void SharedSpectrogramContainer::applySettingsRow (int row)
{
    using namespace SpectrogramParameters;

    // Reads the choice from the combo rather than from the parameter. Projection and placement
    // have neither a handler nor a case here.
    auto& combo = settingsDropdowns[(size_t) row].getComboBox();
    const int id = combo.getSelectedId();

    switch (row)
    {
        case fftSizeRow:
        {
            // The order is the power of two in the item's text: "2048" gives log2 = 11. Text that
            // holds no positive number gives the minimum order. The window choice goes along
            // because configureFft() takes both, with id 3 meaning window type 2.
            const int points = combo.getText().getIntValue();
            const int order = points > 0 ? (int) std::floor (std::log2 ((double) points)) : SpectrogramAnalyser::minimumOrder;
            const int windowId = settingsDropdowns[(size_t) windowRow].getComboBox().getSelectedId();
            const int windowType = windowId >= 1 && windowId <= SpectrogramAnalyser::windowTypeCount ? windowId - 1 : SpectrogramAnalyser::hannWindow;
            spectrogram.configureFft (juce::jlimit (SpectrogramAnalyser::minimumOrder, SpectrogramAnalyser::maximumOrder, order), windowType);
            break;
        }
        case windowRow:
            spectrogram.setWindowType (id >= 1 && id <= SpectrogramAnalyser::windowTypeCount ? id - 1 : SpectrogramAnalyser::hannWindow);
            break;
        case averageRow: spectrogram.setAveragingTime (spectrogramItemOr (averagingTimes(), id, 0.1f)); break;
        case releaseRow: spectrogram.setReleaseTime (spectrogramItemOr (releaseTimes(), id, 0.2f)); break;
        case historyRow: spectrogram.setVisibleHistoryFrames (spectrogramItemOr (historyItems(), id, 60)); break;
        case slicesRow: spectrogram.setRenderedSlices (spectrogramItemOr (sliceItems(), id, 80)); break;
        case fadeRow: spectrogram.setFadeOpacity (spectrogramItemOr (fadeOpacities(), id, 0.38f)); break;
        // Computed instead of looked up: id 1 gives 0.4 and id 7 gives 1.0, matching 40% to 100%.
        // With no selection, id 0 would give 0.3 and is raised to 0.4.
        case intensityRow: spectrogram.setIntensityAlpha (juce::jlimit (0.4f, 1.0f, (float) id * 0.1f + 0.3f)); break;
        case dbFloorRow: spectrogram.setDbFloor (spectrogramItemOr (dbFloorItems(), id, -100.0f)); break;
        default: break;
    }
}

// The position is the window type number, because applySettingsRow() passes id - 1 to the
// spectrogram. Translations may change the words but not the order.
juce::StringArray SharedSpectrogramContainer::getWindowItems() const
{
    return { localeText ("spectrogram_window_rectangular"), localeText ("spectrogram_window_triangular"),
             localeText ("spectrogram_window_hann"),        localeText ("spectrogram_window_hamming"),
             localeText ("spectrogram_window_blackman"),    localeText ("spectrogram_window_blackman_harris"),
             localeText ("spectrogram_window_flat_top"),    localeText ("spectrogram_window_kaiser") };
}

//==============================================================================
void SharedSpectrogramContainer::setSettingsOverlayVisible (bool visible)
{
    // Also read by updateViewControlOverlayFade(), which fades the view panel out while the
    // settings are open.
    settingsOverlayVisible = visible;

    // Set without notification, since a click message would call back into this method through
    // onClick.
    if (settingsButton != nullptr)
        settingsButton->setToggleState (visible, juce::dontSendNotification);

    for (auto& card : settingsCards)
        if (card != nullptr)
            card->setVisible (visible);

    if (closeSettingsButton != nullptr)
        closeSettingsButton->setVisible (visible);

    settingsRowsView.setVisible (visible);
    // The overlay opens at its first row; resized() below saves and restores this scroll position.
    if (visible)
        settingsRowsView.setViewPosition (0, 0);

    for (int row = 0; row < settingsRowCount; ++row)
    {
        settingsLabels[(size_t) row].setVisible (visible);
        settingsDropdowns[(size_t) row].setVisible (visible);
    }

    resized();
    repaint();
}

void SharedSpectrogramContainer::resized()
{
    const int W = getWidth(), H = getHeight();
    spectrogram.setBounds (0, 0, W, H);
    viewControlsShown = SpectrogramOverlayLayout::viewControlsFit (W, H);

    if (viewControlPanel != nullptr)
    {
        // Uses the same 0.01 threshold as the fade, so a layout pass doesn't bring back a panel
        // that has faded out.
        viewControlPanel->setVisible (viewControlsShown && viewControlAlpha > 0.01f);
        if (! viewControlsShown)
            viewControlPanel->setBounds ({});
    }

    // Stays empty when the view controls don't fit, which also makes the hover test in
    // updateViewControlOverlayFade() fail.
    viewControlPanelBounds = {};
    if (viewControlsShown && viewControlPanel != nullptr)
    {
        auto rows = viewRows();
        int rowWidthToFit = 0;
        // The widest row sets the width requested for the whole panel, so that the sliders line
        // up.
        for (auto* row : rows)
            rowWidthToFit = juce::jmax (rowWidthToFit, row->getWidthToFit());
        const auto panel = SpectrogramOverlayLayout::layoutViewPanel (W, H, rowWidthToFit);
        viewControlPanel->setBounds (panel.panel);
        for (int i = 0; i < SpectrogramOverlayLayout::viewRowCount; ++i)
            rows[(size_t) i]->setBounds (panel.rows[(size_t) i]);

        viewControlPanelBounds = panel.panel;
        viewControlPanel->toFront (false);
        if (settingsButton != nullptr)
            settingsButton->toFront (false);
    }

    // Captions and choices are measured in their full fonts; where the card's cells come out
    // narrower, they take a smaller font (10 px at least) and the framework's squeeze rather
    // than being shortened to "ENVE...".
    const juce::Font captionFont (14.0f, juce::Font::plain), choiceFont (14.0f, juce::Font::bold);
    constexpr int choiceChrome = 40; // the text's inset, its label's border and the arrow
    const auto widestChoiceOf = [&choiceFont] (const RoundedDropDownContainer& dropdown)
    {
        float widest = 0.0f;
        for (const auto& item : dropdown.getItems())
            widest = juce::jmax (widest, choiceFont.getStringWidthFloat (DisplayCase::toUpper (item)));
        return widest;
    };
    float widestCaption = 0.0f, widestChoice = 0.0f;
    for (int row = 0; row < settingsRowCount; ++row)
    {
        widestCaption = juce::jmax (widestCaption, captionFont.getStringWidthFloat (settingsLabels[(size_t) row].getText()));
        if (row != projectionRow && row != placementRow) // these two get the last row's wider cells
            widestChoice = juce::jmax (widestChoice, widestChoiceOf (settingsDropdowns[(size_t) row]));
    }
    // The larger need wins. A caption of 80.2 px asks for 81 + 4 = 85 and a choice of 60.5 px for
    // 61 + 40 = 101, so the column asks for 101.
    const int columnWidthToFit = juce::jmax ((int) std::ceil (widestCaption) + 4, (int) std::ceil (widestChoice) + choiceChrome);
    const auto settings = SpectrogramOverlayLayout::layoutSettings (W, H, columnWidthToFit);
    // Scales the 14 px font by the room there is: 120 px of text in 90 px gives 10.5. In 60 px it
    // would be 7, which is raised to 10. Text that fits keeps 14.
    const auto fitted = [] (float widest, float room)
    { return widest > room && widest > 0.0f ? juce::jlimit (10.0f, 14.0f, 14.0f * room / widest) : 14.0f; };
    // One height for all captions, taken from the widest text and the first label's cell, so that
    // they look alike. The drop-downs below are fitted one by one.
    const float captionHeight = fitted (widestCaption, (float) settings.labels[0].getWidth() - 4.0f);
    for (int row = 0; row < settingsRowCount; ++row)
    {
        settingsLabels[(size_t) row].setFont (captionFont.withHeight (captionHeight));
        auto& dropdown = settingsDropdowns[(size_t) row];
        const float choiceHeight = fitted (widestChoiceOf (dropdown), (float) (settings.dropdowns[(size_t) row].getWidth() - choiceChrome));
        // The combo is laid out again only when its font height has really changed, as resized()
        // also runs for mere visibility and language changes.
        if (dropdown.fontHeight != choiceHeight)
        {
            dropdown.fontHeight = choiceHeight;
            dropdown.getComboBox().resized();
        }
    }

    if (settingsButton != nullptr)
        settingsButton->setBounds (settings.settingsButton);
    for (auto& card : settingsCards)
        if (card != nullptr)
            card->setBounds (settings.card);
    if (closeSettingsButton != nullptr)
        closeSettingsButton->setBounds (settings.closeButton);

    // The layout gives rectangles in the container's coordinates, but labels and drop-downs live
    // inside the scrolled content. With the content at (20, 50), a label at (30, 90) is placed at
    // (10, 40).
    const auto rowsOrigin = settings.rowsContent.getPosition();
    // Kept across the size changes below, so that resizing the window doesn't lose the user's
    // place in the list.
    const auto scrolledTo = settingsRowsView.getViewPosition();
    settingsRowsView.setBounds (settings.rowsView);
    settingsRowsContent.setSize (settings.rowsContent.getWidth(), settings.rowsContent.getHeight());
    settingsRowsView.setViewPosition (scrolledTo);
    for (int row = 0; row < settingsRowCount; ++row)
    {
        settingsLabels[(size_t) row].setBounds (settings.labels[(size_t) row] - rowsOrigin);
        settingsDropdowns[(size_t) row].setBounds (settings.dropdowns[(size_t) row] - rowsOrigin);
    }

    // Each toFront() goes above the one before, so this order is the stacking from bottom to top:
    // cards, rows, then the buttons. The view panel was raised earlier and so ends up beneath the
    // cards.
    for (auto& card : settingsCards)
        if (card != nullptr)
            card->toFront (false);
    settingsRowsView.toFront (false);
    if (settingsButton != nullptr)
        settingsButton->toFront (false);
    if (closeSettingsButton != nullptr)
        closeSettingsButton->toFront (false);
}

void SharedSpectrogramContainer::updateViewControlOverlayFade()
{
    if (viewControlPanel == nullptr)
        return;

    // The mouse may be anywhere over the container or its children, not just over the panel. An
    // open settings overlay or an empty panel rectangle counts as not hovering.
    const bool hovering = viewControlsShown && ! settingsOverlayVisible && viewControlPanelBounds.getWidth() >= 1
                          && viewControlPanelBounds.getHeight() >= 1 && isMouseOverOrDragging (true);
    const float target = hovering ? 1.0f : 0.0f;

    // Moves one step per timer tick and stops exactly at the target: if the step were 0.2, an
    // opacity of 0.9 would go to 1.0, not 1.1.
    if (std::abs (viewControlAlpha - target) > 0.001f)
        viewControlAlpha = target > viewControlAlpha ? juce::jmin (target, viewControlAlpha + fadeStep)
                                                     : juce::jmax (target, viewControlAlpha - fadeStep);

    // Shown from the first hovering tick, and after the mouse leaves kept until the fade-out has
    // reached 0.01, so it doesn't vanish halfway.
    const bool visible = (hovering || viewControlAlpha > 0.01f) && viewControlsShown;
    if (viewControlPanel->isVisible() != visible)
        viewControlPanel->setVisible (visible);

    if (std::abs (viewControlPanel->getAlpha() - viewControlAlpha) > 0.001f)
        viewControlPanel->setAlpha (viewControlAlpha);

    // Below this opacity the mouse still reaches the spectrogram, so barely visible sliders can't
    // be dragged by accident. The child flag changes too, since the sliders need the clicks
    // themselves.
    const bool interactive = visible && viewControlAlpha > 0.35f;
    if (interactive != viewControlsInteractive)
    {
        viewControlsInteractive = interactive;
        viewControlPanel->setInterceptsMouseClicks (interactive, interactive);
    }

    // The settings button is raised after the panel, so the panel can't cover it.
    if (visible)
        viewControlPanel->toFront (false);
    if (settingsButton != nullptr)
        settingsButton->toFront (false);
}

void SharedSpectrogramContainer::timerCallback()
{
    updateViewControlOverlayFade();
}

// Starts or stops the fade timer to match the on-screen state. A running timer is left alone,
// because starting it again would restart its interval.
void SharedSpectrogramContainer::followScreen()
{
    if (! onScreen.isOnScreen())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (fadeIntervalMs);
}

void SharedSpectrogramContainer::paint (juce::Graphics&)
{
    // Transparent over the spectrogram.
}

//==============================================================================
void SharedSpectrogramContainer::applyThemeColours()
{
    // Each label holds its own copy of the colour from when it was set, so a theme change reaches
    // it only by setting it again.
    for (auto& label : settingsLabels)
        label.setColour (juce::Label::textColourId, TemplateConstantsV2::WindowContainer::CONTROL_LABEL);
}

void SharedSpectrogramContainer::localeChanged()
{
    // A true result means that the lambda will run the whole method again on the message thread,
    // so no component may be touched in this call.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (SharedSpectrogramContainer& self) { self.localeChanged(); }))
        return;

    applyThemeColours();

    if (settingsButton != nullptr)
        settingsButton->setTooltip (localeText ("spectrogram_settings_tooltip"));
    if (closeSettingsButton != nullptr)
        closeSettingsButton->setTooltip (localeText ("spectrogram_close_settings_tooltip"));

    for (int row = 0; row < settingsRowCount; ++row)
        settingsLabels[(size_t) row].setText (localeText (spectrogramSettingsRowSpecs()[(size_t) row].labelKey), juce::dontSendNotification);

    for (int i = 0; i < SpectrogramOverlayLayout::viewRowCount; ++i)
    {
        auto& row = *viewRows()[(size_t) i];
        const auto name = localeText (spectrogramViewRowSpecs()[(size_t) i].nameKey);
        row.nameLabel.setText (name, juce::dontSendNotification);
        row.setTooltip (name);
    }

    // The window names are the only translated choices. Replacing the items can lose the
    // selection, so its index is saved and put back without notification, which keeps the analyser
    // from being set again. With nothing selected, -1 is clamped to the first item.
    auto& windowDropdown = settingsDropdowns[(size_t) windowRow];
    const int selected = windowDropdown.getSelectedItemIndex();
    const auto items = getWindowItems();
    windowDropdown.setItems (items);
    windowDropdown.getComboBox().setSelectedItemIndex (juce::jlimit (0, items.size() - 1, selected), juce::dontSendNotification);
    windowDropdown.syncComboThemeColours();
    windowDropdown.scheduleAsyncComboThemeSync();

    // Translated captions and choices have new widths, so the columns and fonts are measured
    // again.
    resized();
    repaint();
}

void SharedSpectrogramContainer::refreshThemeColours()
{
    // Only colours change here; unlike localeChanged(), no text is replaced and no layout is
    // needed.
    applyThemeColours();

    if (settingsButton != nullptr)
        settingsButton->refreshThemeColours();
    if (closeSettingsButton != nullptr)
        closeSettingsButton->refreshThemeColours();

    // The view rows are recoloured even while the panel is faded out, so that they are right when
    // it next appears.
    for (auto* row : viewRows())
        row->applyThemeColours();

    repaint();
}
