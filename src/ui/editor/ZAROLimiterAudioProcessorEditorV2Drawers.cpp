/*
 * Opens and closes the editor's five right-hand drawers, building each on its first opening and
 * reusing it afterwards. An opener moves itself to the message thread, closes the other drawers
 * and the library, fills its slot if it is empty, then slides the host in and restores the
 * stacking order. The slot owns the host and keeps a plain pointer to the panel inside it.
 * Callbacks given to hosts and panels hold a SafePointer to the editor, so they do nothing once it
 * is gone. The audio settings and optimisation drawers also keep outside state in step: a top bar
 * button and the "nav4_button" parameter.
 */
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include "ui/bars/TopBarPanel.h"
#include "ui/editor/AudioSettingsDrawerPanel.h"
#include "ui/editor/ColorPanel.h"
#include "ui/editor/FreeAccountPanelComponent.h"
#include "ui/editor/OptimizationDataPanel.h"
#include "ui/editor/SettingsGeneralPanel.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
using SafeEditor = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2>;


// A null pointer or a component of another type fails the cast and leaves everything unchanged, so
// callers need not check the top bar first.
void setTopBarAudioButton (juce::Component* topBar, bool on)
{
    if (auto* bar = dynamic_cast<TopBarPanel*> (topBar))
        bar->setAudioSettingsButtonToggled (on);
}
} // namespace

// The slot to spare is matched by address; nullptr would close all five. Each drawer goes through
// its own hide method, not hideDrawer, so that the top bar button and "nav4_button" are reset
// along with it. The library has no slot and is closed in every case.
void ZAROLimiterAudioProcessorEditorV2::hideOtherDrawers (const DrawerSlot* keep)
{
    if (keep != &accountPanelPopup)
        hideAccountPanelPopup();
    if (keep != &colorPanelPopup)
        hideColorPanelPopup();
    if (keep != &audioSettingsDrawer)
        hideAudioSettingsDrawer();
    if (keep != &optimizationDataDrawer)
        hideOptimizationDataDrawer();
    if (keep != &settingsGeneralDrawer)
        hideSettingsGeneralDrawer();
    if (libraryPanel != nullptr)
        libraryPanel->hide();
}

// Fills only the host. The slot's panel pointer stays null until installDrawerContent runs, which
// in turn needs this host, so the two must be called in this order.
void ZAROLimiterAudioProcessorEditorV2::createDrawerHost (DrawerSlot& slot, std::function<void()> onShown,
                                                          std::function<void()> onHidden)
{
    slot.host = std::make_unique<RightSlidePanelHost>();
    // The same 40 pixels that resized() gives the top bar, so the drawer starts below it.
    slot.host->topOffset = 40;
    slot.host->panelWidth = 420;
    slot.host->onHidden = std::move (onHidden);
    slot.host->onShown = std::move (onShown);
}

void ZAROLimiterAudioProcessorEditorV2::installDrawerContent (DrawerSlot& slot, std::unique_ptr<juce::Component> panel)
{
    // Read before the move, because the unique_ptr may no longer hold the panel after it.
    slot.panel = panel.get();
    slot.host->setContent (std::move (panel));
    // addChildComponent does not make the host visible, so the drawer does not flash up before its
    // slide.
    addChildComponent (*slot.host);
}

// Restacks without repositioning: the order is put right while the host keeps the bounds its slide
// gave it.
std::function<void()> ZAROLimiterAudioProcessorEditorV2::restackCallback()
{
    return [safe = SafeEditor (this)]
    {
        if (safe != nullptr)
            safe->enforceOverlayZOrder (false);
    };
}

void ZAROLimiterAudioProcessorEditorV2::slideDrawerIn (DrawerSlot& slot)
{
    // resized() repositions only visible hosts, so a hidden one may still have bounds from an
    // older editor size. It is placed for its current progress before it shows.
    if (slot.host->getParentComponent() != nullptr)
        slot.host->placeForProgress();
    slot.host->show();
}

void ZAROLimiterAudioProcessorEditorV2::hideDrawer (DrawerSlot& slot)
{
    // A drawer that was never opened has no host and needs no hiding. Otherwise host and panel
    // stay in the slot for the next opening.
    if (slot.host != nullptr)
        slot.host->hide();
}

void ZAROLimiterAudioProcessorEditorV2::showAccountPanelPopup()
{
    // When the call is passed on to the message thread, the lambda repeats it there and this one
    // ends before touching any component. The other openers and hiders start the same way.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.showAccountPanelPopup(); }))
        return;

    hideOtherDrawers (&accountPanelPopup);
    // Checked after the others were closed: an editor without a parent still closes them but does
    // not open this drawer.
    if (getParentComponent() == nullptr)
        return;

    if (accountPanelPopup.host == nullptr)
    {
        createDrawerHost (accountPanelPopup, restackCallback(), restackCallback());
        auto panel = std::make_unique<FreeAccountPanelComponent> (&valueTreeState, false);
        panel->drawerPresentation = true;
        panel->repaint();
        panel->onCloseRequested = [safe = SafeEditor (this)]
        {
            if (safe != nullptr && safe->getParentComponent() != nullptr)
                safe->hideAccountPanelPopup();
        };
        // The version check joins the editor with the update service; until then the button
        // has nothing to start.
        installDrawerContent (accountPanelPopup, std::move (panel));
    }

    slideDrawerIn (accountPanelPopup);
    enforceOverlayZOrder (false);
}

void ZAROLimiterAudioProcessorEditorV2::showColorPanelPopup()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.showColorPanelPopup(); }))
        return;

    hideOtherDrawers (&colorPanelPopup);

    if (colorPanelPopup.host == nullptr)
    {
        createDrawerHost (colorPanelPopup, restackCallback(), restackCallback());
        auto panel = std::make_unique<ColorPanel> (valueTreeState);
        panel->drawerPresentation = true;
        panel->repaint();
        panel->onCloseRequested = [safe = SafeEditor (this)]
        {
            if (safe != nullptr)
                safe->hideColorPanelPopup();
        };
        installDrawerContent (colorPanelPopup, std::move (panel));
    }

    // Short editors get the compact rows; the choice holds until the next opening.
    if (auto* panel = dynamic_cast<ColorPanel*> (colorPanelPopup.panel))
    {
        // Measured at each opening, so 699 pixels give the compact rows and 700 the normal ones.
        const auto compact = getHeight() < 700;
        if (panel->compactLayout != compact)
        {
            panel->compactLayout = compact;
            // Called directly because a changed flag leaves the panel's bounds as they are, and
            // JUCE calls resized() by itself only when the size changes.
            panel->resized();
            panel->repaint();
        }
    }

    slideDrawerIn (colorPanelPopup);
    enforceOverlayZOrder (false);
}

//==============================================================================
void ZAROLimiterAudioProcessorEditorV2::openAudioSettingsDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.openAudioSettingsDrawer(); }))
        return;

    hideOtherDrawers (&audioSettingsDrawer);

    if (audioSettingsDrawer.host == nullptr)
    {
        // Both callbacks look the panel up through the slot when they run, since it does not exist
        // yet when they are made.
        createDrawerHost (audioSettingsDrawer,
                          [safe = SafeEditor (this)]
                          {
                              if (safe == nullptr)
                                  return;
                              setTopBarAudioButton (safe->getTopBar(), true);
                              safe->enforceOverlayZOrder (false);
                          },
                          [safe = SafeEditor (this)]
                          {
                              if (safe == nullptr)
                                  return;
                              // hideAudioSettingsDrawer() has already done this and the button at
                              // the start of closing. Repeating both here gives the same end state
                              // however the host came to be hidden, so prepareToHide() may run
                              // twice for one closing.
                              if (auto* drawer = dynamic_cast<AudioSettingsDrawerPanel*> (safe->audioSettingsDrawer.panel))
                                  drawer->prepareToHide();
                              setTopBarAudioButton (safe->getTopBar(), false);
                              safe->enforceOverlayZOrder (false);
                          });

        auto drawer = std::make_unique<AudioSettingsDrawerPanel> (valueTreeState);
        drawer->onCloseRequested = [safe = SafeEditor (this)]
        {
            if (safe != nullptr)
                safe->hideAudioSettingsDrawer();
        };
        installDrawerContent (audioSettingsDrawer, std::move (drawer));
    }

    slideDrawerInWithTopBar();
}

// Works on the audio settings slot alone and needs its host to exist. The button lights up as the
// slide starts; the host's onShown callback sets it once more.
void ZAROLimiterAudioProcessorEditorV2::slideDrawerInWithTopBar()
{
    if (audioSettingsDrawer.host->getParentComponent() != nullptr)
        audioSettingsDrawer.host->placeForProgress();
    setTopBarAudioButton (getTopBar(), true);
    audioSettingsDrawer.host->show();
    if (auto* drawer = dynamic_cast<AudioSettingsDrawerPanel*> (audioSettingsDrawer.panel))
        drawer->prepareToShow();
    enforceOverlayZOrder (false);
}

void ZAROLimiterAudioProcessorEditorV2::toggleAudioSettingsDrawer()
{
    // The plug-in offers no control that opens the audio settings.
    if (! DeliverableKind::isStandaloneApplication())
        return;
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.toggleAudioSettingsDrawer(); }))
        return;

    // Read after the thread hand-over, so the choice follows the drawer's state when the call
    // really runs. A drawer not built yet counts as closed.
    if (audioSettingsDrawer.host != nullptr && audioSettingsDrawer.host->isOpen)
        hideAudioSettingsDrawer();
    else
        openAudioSettingsDrawer();
}

//==============================================================================
void ZAROLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.openSettingsGeneralDrawer(); }))
        return;

    hideOtherDrawers (&settingsGeneralDrawer);

    if (settingsGeneralDrawer.host == nullptr)
    {
        createDrawerHost (settingsGeneralDrawer, restackCallback(), restackCallback());
        auto panel = std::make_unique<SettingsGeneralPanel> (valueTreeState);
        panel->onCloseRequested = [safe = SafeEditor (this)]
        {
            if (safe != nullptr)
                safe->hideSettingsGeneralDrawer();
        };
        installDrawerContent (settingsGeneralDrawer, std::move (panel));
    }

    slideDrawerIn (settingsGeneralDrawer);
    enforceOverlayZOrder (false);
}

void ZAROLimiterAudioProcessorEditorV2::setOptimisationDrawerParameterOn()
{
    // Writes only when the value is not above 0.5, so the host is notified of a real change and
    // not of every opening. An unknown id is ignored.
    if (auto* parameter = valueTreeState.getParameter ("nav4_button"))
        if (! (parameter->getValue() > 0.5f))
            parameter->setValueNotifyingHost (1.0f);
}

void ZAROLimiterAudioProcessorEditorV2::openOptimizationDataDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.openOptimizationDataDrawer(); }))
        return;

    hideOtherDrawers (&optimizationDataDrawer);
    // Set after the others were closed and before the slide, so the parameter is on while the
    // drawer moves in. The onShown callback repeats it in case it changed on the way.
    setOptimisationDrawerParameterOn();

    if (optimizationDataDrawer.host == nullptr)
    {
        createDrawerHost (optimizationDataDrawer,
                          [safe = SafeEditor (this)]
                          {
                              if (safe == nullptr)
                                  return;
                              safe->setOptimisationDrawerParameterOn();
                              safe->enforceOverlayZOrder (false);
                          },
                          [safe = SafeEditor (this)]
                          {
                              if (safe == nullptr)
                                  return;
                              safe->switchOffOptimisationDrawerParameter();
                              safe->enforceOverlayZOrder (false);
                          });
        auto panel = std::make_unique<OptimizationDataPanel> (valueTreeState, processor);
        panel->onCloseRequested = [safe = SafeEditor (this)]
        {
            if (safe != nullptr)
                safe->hideOptimizationDataDrawer();
        };
        installDrawerContent (optimizationDataDrawer, std::move (panel));
    }

    auto* panel = dynamic_cast<OptimizationDataPanel*> (optimizationDataDrawer.panel);
    // Without a usable panel nothing can slide in, so the parameter set above is taken back;
    // otherwise it would report a drawer that is not there.
    if (optimizationDataDrawer.host == nullptr || panel == nullptr)
    {
        switchOffOptimisationDrawerParameter();
        return;
    }

    slideDrawerIn (optimizationDataDrawer);
    panel->prepareToShow();
    enforceOverlayZOrder (false);
}

void ZAROLimiterAudioProcessorEditorV2::hideAccountPanelPopup()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.hideAccountPanelPopup(); }))
        return;
    hideDrawer (accountPanelPopup);
}

void ZAROLimiterAudioProcessorEditorV2::hideColorPanelPopup()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.hideColorPanelPopup(); }))
        return;
    hideDrawer (colorPanelPopup);
}

void ZAROLimiterAudioProcessorEditorV2::hideAudioSettingsDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.hideAudioSettingsDrawer(); }))
        return;
    // A drawer that was never built leaves the button untouched.
    if (audioSettingsDrawer.host == nullptr)
        return;
    if (auto* drawer = dynamic_cast<AudioSettingsDrawerPanel*> (audioSettingsDrawer.panel))
        drawer->prepareToHide();
    // Goes off as closing starts, without waiting for the host's onHidden callback.
    setTopBarAudioButton (getTopBar(), false);
    hideDrawer (audioSettingsDrawer);
}

void ZAROLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.hideOptimizationDataDrawer(); }))
        return;
    // Runs even if the drawer was never opened, so opening any other drawer also switches the
    // parameter off through hideOtherDrawers().
    switchOffOptimisationDrawerParameter();
    hideDrawer (optimizationDataDrawer);
}

void ZAROLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (auto& e) { e.hideSettingsGeneralDrawer(); }))
        return;
    hideDrawer (settingsGeneralDrawer);
}
