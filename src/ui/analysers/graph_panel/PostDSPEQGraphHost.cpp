/*
 * Switches between six analyser views and keeps buttons, containers and feeding in step with two
 * fields, selectedView and viewShown. A click goes to selectView, which changes these fields, and
 * updateVisibleView then applies them to the containers, the button states and the frame clock.
 * While the clock ticks, it calls feedShownView, which hands records to the shown container. The
 * loudness switch runs beside this: its nested toggle writes the parameter, and parameter changes
 * come back through the relay to the button. A view's number is its index in the tables below, and
 * 5 is treated apart because the loudness button has its own type.
 */
#include "ui/analysers/graph_panel/PostDSPEQGraphHost.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/graph_panel/AnalyserFeeding.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/widgets/WidgetPainting.h"

namespace
{
constexpr const char* loudnessParameterId = "loudnessMeterEnabled";
// The position in this table and in viewKinds is the view number. The tooltips, the loudness
// checks for 5 and the list 0, 3, 4 in updateVisibleView rely on this order, so a reordering has
// to change them too.
constexpr const char* columnIds[] = { "vectorscope", "polarSample", "polarLevel", "fft", "spectrogram", "loudness" };
constexpr GraphKind viewKinds[] = { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel,
                                    GraphKind::spectrum,    GraphKind::spectrogram, GraphKind::loudness };
constexpr float buttonFontHeight = 12.0f;

// The strip's column is narrow: where a language's full word for the spectrogram does not fit
// its button, the button shows the short form the graph selector uses too.
const char* const stripSpectrogramShortTexts[] = { u8"SPECTRO", u8"СПЕКТРО", u8"スペクトロ", u8"ESPECTRO",
                                                   u8"SPEKTRO", u8"ESPECTRO", u8"SPECTRO" };
} // namespace

GraphKind PostDSPEQGraphHost::kindOfView (int view) noexcept
{
    // A number outside 0 to 5 gives mobile, a kind that none of the views has.
    return view >= 0 && view < viewCount ? viewKinds[view] : GraphKind::mobile;
}

PostDSPEQGraphHost::PostDSPEQGraphHost (juce::AudioProcessorValueTreeState& treeToUse, ZAROLimiterAudioProcessor& processorToUse,
                                        ButtonLayout layout)
    : tree (treeToUse), processor (processorToUse), buttonLayout (layout)
{
    setTransparentFill (true);
    setBorderThickness (1.4f);
    // The look belongs to this object, so the destructor has to unset it before the member goes.
    setLookAndFeel (&lookAndFeel);
    LocaleManager::getInstance().addLocaleListener (this);

    for (int v = 0; v < viewCount; ++v)
    {
        containers[(size_t) v] = AnalyserContainerFactory::create (viewKinds[v], AnalyserContainerFactory::Host::correctionStrip, processor, tree);
        // The factory may return null for a kind. Such a view keeps its button, and the code that
        // uses containers checks for null.
        if (containers[(size_t) v] != nullptr)
            addAndMakeVisible (*containers[(size_t) v]);
    }

    for (auto& b : buttons)
        b = std::make_unique<HorizontalButton> (juce::String());
    loudnessButton = std::make_unique<HorizontalButtonWToggle> (juce::String());
    loudnessButton->setNestedToggleVisible (true);
    // The parameter's value is normalised from 0 to 1, so above 0.5 is on. This sets the switch's
    // starting state; later changes arrive through the relay.
    if (auto* loudness = tree.getParameter (loudnessParameterId))
        loudnessButton->setNestedToggleOn (loudness->getValue() > 0.5f);
    applyButtonTexts();

    // The callbacks hold this pointer instead of a bare this, so a click handled after the strip
    // is gone does nothing.
    const juce::Component::SafePointer<PostDSPEQGraphHost> safe (this);
    loudnessButton->onNestedPowerToggled = [safe] (bool on)
    {
        if (auto* strip = safe.getComponent())
            if (auto* parameter = strip->tree.getParameter (loudnessParameterId))
                parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    };
    for (int v = 0; v < viewCount; ++v)
    {
        // The view number is copied into the callback, as the loop variable is gone when the click
        // comes.
        getViewButton (v)->onClick = [safe, v]
        {
            if (auto* strip = safe.getComponent())
                strip->selectView (v);
        };
    }
    expandArrow.toggleButton.onClick = [safe]
    {
        if (auto* strip = safe.getComponent())
            strip->setExpandedLayout (strip->expandArrow.toggleButton.getToggleState());
    };

    column = std::make_unique<InnerColumnComponent>();
    column->setBorderThickness (1.4f);
    column->padding = 5;
    column->spacing = 8;
    column->defaultItemHeight = 30;
    column->stackFromTop = true;
    for (int v = 0; v < viewCount; ++v)
        column->addCustomComponent (*getViewButton (v), columnIds[v], 30);
    // Built from the same table as the ids above, so the column shows the buttons in view order.
    column->setOrder (juce::StringArray (columnIds, viewCount));
    addAndMakeVisible (*column);

    // The narrow state is written out here because setExpandedLayout (false) would return at once,
    // the flag being false already.
    expandArrow.toggleButton.setToggleState (false, juce::dontSendNotification);
    expandArrow.setTooltip ("Expand embedded graph layout");
    addAndMakeVisible (expandArrow);

    // The stored flag, applied without a change in between: the arrow follows it.
    if (static_cast<bool> (tree.state.getProperty (kExpandedLayoutStateProperty, false)))
        setExpandedLayout (true);

    // Registered after the loudness button exists, since a change ends in a call on that button.
    tree.addParameterListener (loudnessParameterId, this);
    localeChanged();
    // Containers were added visible; this hides them, as no view is shown at the start.
    updateVisibleView();
}

PostDSPEQGraphHost::~PostDSPEQGraphHost()
{
    // Callers are cut off first: the clock, the parameter and the locale listener, then the
    // callbacks. Only then do the parts they would reach go away.
    feedClock.setEnabled (false);
    tree.removeParameterListener (loudnessParameterId, this);
    LocaleManager::getInstance().removeLocaleListener (this);

    onExpandedLayoutChanged = nullptr;
    for (int v = 0; v < viewCount; ++v)
        getViewButton (v)->onClick = nullptr;
    loudnessButton->onNestedPowerToggled = nullptr;
    expandArrow.toggleButton.onClick = nullptr;
    setLookAndFeel (nullptr);

    // The column goes before the buttons it was given, so it never holds one that is already
    // deleted.
    column.reset();
    loudnessButton.reset();
    for (auto& b : buttons)
        b.reset();
    for (auto& c : containers)
        c.reset();
}

juce::Component* PostDSPEQGraphHost::getContainer (int view) const noexcept
{
    return view >= 0 && view < viewCount ? containers[(size_t) view].get() : nullptr;
}

juce::Button* PostDSPEQGraphHost::getViewButton (int view) const noexcept
{
    // buttons has five places, for views 0 to 4, so 5 must be answered before the array is
    // indexed.
    if (view == 5)
        return loudnessButton.get();
    return view >= 0 && view < 5 ? buttons[(size_t) view].get() : nullptr;
}

bool PostDSPEQGraphHost::fitsStripButton (const juce::String& text, int buttonWidth)
{
    // Before the first layout every text counts as fitting; the layout asks again.
    return buttonWidth <= 0 || WidgetPainting::boldFont (buttonFontHeight).getStringWidthFloat (text) <= (float) buttonWidth - 8.0f;
}

void PostDSPEQGraphHost::applyButtonTexts()
{
    // Runs again after a language change and at each layout, starting from the full text, so a
    // spectrogram button that has become wider gets its long word back.
    for (int v = 0; v < viewCount; ++v)
    {
        auto text = LocaleStrings::getLocalizedText (GraphKinds::titleTable (viewKinds[v]), tree);
        // The kind is tested before the width is read, which keeps view 5 from indexing the
        // five-place array.
        if (viewKinds[v] == GraphKind::spectrogram && ! fitsStripButton (text, buttons[(size_t) v]->getWidth()))
            text = juce::String::fromUTF8 (LocaleStrings::pickEntry (stripSpectrogramShortTexts,
                                                                     LocaleStrings::getCurrentLanguageIndex (tree)));
        if (v == 5)
        {
            loudnessButton->setStateTexts (text, text);
            loudnessButton->setFontHeight (buttonFontHeight);
        }
        else
        {
            buttons[(size_t) v]->setStateTexts (text, text);
            buttons[(size_t) v]->setFontHeight (buttonFontHeight);
        }
        // A click flips the button by itself, but selectView then runs updateButtonStates, which
        // overwrites that with the real selection.
        getViewButton (v)->setClickingTogglesState (true);
    }

    buttons[0]->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_vectorscope, tree));
    buttons[1]->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_polar_sample, tree));
    buttons[2]->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_polar_level, tree));
    buttons[3]->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_spectrum, tree));
    buttons[4]->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::tooltip_window_spectrogram, tree));
    loudnessButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::window_loudness, tree));
}

void PostDSPEQGraphHost::selectView (int view)
{
    // Hiding keeps selectedView. After clicks on 3, 4 and 4 again nothing is shown, and another
    // click on 4 brings view 4 back.
    if (viewShown && selectedView == view)
    {
        viewShown = false;
    }
    else
    {
        selectedView = view;
        viewShown = true;
    }
    updateVisibleView();
}

void PostDSPEQGraphHost::updateVisibleView()
{
    for (int v = 0; v < viewCount; ++v)
        if (auto* c = getContainer (v))
            c->setVisible (viewShown && v == selectedView);

    // The polar displays are never switched here: the strip only feeds them.
    for (const int v : { 0, 3, 4 })
        if (auto* target = dynamic_cast<AnalyserFeedTarget*> (getContainer (v)))
            target->setActive (viewShown && v == selectedView);

    // Runs after the fields are final and brings the buttons in line, the clicked one included.
    updateButtonStates();
    // Enabling asks for frames; whether they arrive depends on the strip being on screen too,
    // which is why feedShownView checks isTicking.
    feedClock.setEnabled (viewShown);
    repaint();
}

void PostDSPEQGraphHost::updateButtonStates()
{
    for (int v = 0; v < viewCount; ++v)
    {
        // At most one button is lit, and none while the strip hides its view. The states are set
        // without notification, since a click message would run selectView again.
        const bool on = viewShown && selectedView == v;
        if (v == 5)
            loudnessButton->setToggleState (on, juce::dontSendNotification);
        else
            buttons[(size_t) v]->setToggleState (on, juce::dontSendNotification);
    }
}

void PostDSPEQGraphHost::setExpandedLayout (bool shouldBeExpanded)
{
    // Ends the call when nothing changes, so an owner that passes the flag back from its callback
    // causes no loop.
    if (shouldBeExpanded == expandedLayout)
        return;

    expandedLayout = shouldBeExpanded;
    expandArrow.toggleButton.setToggleState (expandedLayout, juce::dontSendNotification);
    expandArrow.setTooltip (expandedLayout ? "Restore embedded graph layout" : "Expand embedded graph layout");
    // No undo manager is passed, so widening the strip is not an undo step. The property travels
    // with the tree's state and is read back by the constructor.
    tree.state.setProperty (kExpandedLayoutStateProperty, expandedLayout, nullptr);
    // The strip doesn't resize itself; the receiver does the layout. When the constructor restores
    // a stored true, no callback is set yet, so the owner has to ask isExpandedLayout afterwards.
    if (onExpandedLayoutChanged)
        onExpandedLayoutChanged (expandedLayout);
    repaint();
}

int PostDSPEQGraphHost::feedShownView()
{
    // A strip that is not on screen takes no records, so a tile of the same kind gets them all.
    // The clock knows (isShowing would ask the window system, and wait, at every frame).
    if (! viewShown || ! feedClock.isTicking())
        return 0;
    // A missing container, or one that takes no feed, counts as 0 records.
    if (auto* target = dynamic_cast<AnalyserFeedTarget*> (getContainer (selectedView)))
        return AnalyserFeeding::feedFromPanelCursors (viewKinds[selectedView], processor, *target);
    return 0;
}

void PostDSPEQGraphHost::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != loudnessParameterId)
        return;

    // The button is not touched here, as this may run on another thread. The relay's function
    // applies the same 0.5 limit as the constructor.
    loudnessRelay.post (newValue);
}

void PostDSPEQGraphHost::localeChanged()
{
    // When the call is deferred, the function passed along calls this method again on the message
    // thread, and that second run does the work.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (PostDSPEQGraphHost& strip) { strip.localeChanged(); }))
        return;

    applyButtonTexts();
    updateButtonStates();
    repaint();
}

void PostDSPEQGraphHost::resized()
{
    // Leaves 5 px on each side. A strip of 400 by 300 gives W 390 and H 290: the containers span x
    // 5 to 295 and the column 295 to 395.
    const int W = juce::jmax (getWidth() - 10, 0), H = juce::jmax (getHeight() - 10, 0);
    // The column has priority: below 110 px of strip width it takes all of W, and the containers
    // get a width of 0.
    const int c = juce::jmin (W, 100);

    // Must come before applyButtonTexts, because laying out the column is what gives the buttons
    // their widths.
    column->setBounds (W - c + 5, 5, c, H);
    applyButtonTexts(); // the spectrogram's text depends on its button's width
    expandArrow.setBounds (5, H - 19, 24, 24);
    for (auto& container : containers)
        if (container != nullptr)
            container->setBounds (5, 5, W - c, H);
    // The arrow lies over the lower left corner of the containers, so it is raised above them,
    // without taking the keyboard focus.
    expandArrow.toFront (false);
}
