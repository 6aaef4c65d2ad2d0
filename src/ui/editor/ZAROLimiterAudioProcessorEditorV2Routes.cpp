/*
 * Switches the editor between its main routes and shows or hides its panels, keeping flags,
 * components, navigation cards and layout in step. Setters store the requested state first, then
 * push it to whichever components exist, and most end in resized() so the layout follows. Graph
 * and EQ changes pass through setActiveMainRoute, which applies the rule that meters give way to a
 * visible graph panel. Meter changes funnel into updateMeterVisibility, which picks the one meter
 * view that fits the current layout.
 */
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/HelpPanel.h"

void ZAROLimiterAudioProcessorEditorV2::applyMeterHidingRule()
{
    if (activeMainRoute == MainRoute::Graphs && graphPanelVisible)
    {
        // The flag makes repeated calls harmless: a second pass would otherwise store the already
        // hidden state as the one to restore.
        if (! metersHiddenForGraphs)
        {
            metersVisibleBeforeGraphs = metersVisible;
            metersHiddenForGraphs = true;
            if (metersVisible)
                setMeterContainerVisible (false);
        }
    }
    else if (metersHiddenForGraphs)
    {
        metersHiddenForGraphs = false;
        // The stored choice wins over changes made while the graphs were up. Meters stored as
        // shown and now hidden come back; meters stored as hidden but switched on meanwhile are
        // hidden again.
        if (metersVisibleBeforeGraphs != metersVisible)
            setMeterContainerVisible (metersVisibleBeforeGraphs);
    }
}

void ZAROLimiterAudioProcessorEditorV2::setActiveMainRoute (MainRoute route)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [route] (auto& e) { e.setActiveMainRoute (route); }))
        return;

    activeMainRoute = route;
    // Leaving Graphs closes its panel here, but entering Graphs doesn't open it;
    // setGraphPanelVisible does that.
    if (route != MainRoute::Graphs)
    {
        graphPanelVisible = false;
        if (graphPanel != nullptr)
            graphPanel->setVisible (false);
        setCardState (&NavigationPanel::graphsCard, false);
    }

    setParameter ("nav1_button", route == MainRoute::Graphs ? 1.0f : 0.0f);
    applyMeterHidingRule();

    // Routes set during construction are not written to the state, so they can't replace the
    // stored one.
    if (constructionFinished)
        valueTreeState.state.setProperty ("ui_editor_last_main_route", routeName (route), nullptr);
}

void ZAROLimiterAudioProcessorEditorV2::setGraphPanelVisible (bool visible)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [visible] (auto& e) { e.setGraphPanelVisible (visible); }))
        return;

    // Set before the route changes, because the meter rule run inside setActiveMainRoute reads
    // this flag.
    graphPanelVisible = visible;
    if (graphPanel != nullptr)
        graphPanel->setVisible (visible);
    if (visible)
        setActiveMainRoute (MainRoute::Graphs);
    else if (activeMainRoute == MainRoute::Graphs)
        setActiveMainRoute (MainRoute::Input);
    applyMeterHidingRule();
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::updateMeterVisibility()
{
    // Row and container have opposite layout conditions, so at most one shows; setMeterActivity
    // must use the same conditions to keep the hidden one inactive.
    if (meterRow != nullptr)
        meterRow->setVisible (metersVisible && meterRowLayout);
    if (meterContainer != nullptr)
        meterContainer->setVisible (metersVisible && ! meterRowLayout);
    setMeterActivity();
}

void ZAROLimiterAudioProcessorEditorV2::setMeterActivity()
{
    if (meterContainer != nullptr)
        meterContainer->setActive (metersVisible && ! meterRowLayout);
    if (meterRow != nullptr)
        meterRow->setActive (metersVisible && meterRowLayout);
}

void ZAROLimiterAudioProcessorEditorV2::setPostDSPEQPanelVisible (bool visible)
{
    if (visible)
    {
        // Without a panel the request leaves the flag false, the card off and the route unchanged.
        postDSPEQPanelVisible = postDSPEQPanel != nullptr;
        if (postDSPEQPanel != nullptr)
            setActiveMainRoute (MainRoute::CorrectionEq);
    }
    else
    {
        postDSPEQPanelVisible = false;
    }

    if (postDSPEQPanel != nullptr)
        postDSPEQPanel->setVisible (postDSPEQPanelVisible);
    updateMeterVisibility();
    setCardState (&NavigationPanel::eqCard, postDSPEQPanelVisible);
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::setMeterContainerVisible (bool visible)
{
    metersVisible = visible;
    updateMeterVisibility();
    setCardState (&NavigationPanel::metersCard, visible);
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::toggleMeterLayout()
{
    meterRowLayout = ! meterRowLayout;
    updateMeterVisibility();
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::setRightColumnOpen (bool open)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [open] (auto& e) { e.setRightColumnOpen (open); }))
        return;

    rightColumnOpen = open;
    setCardState (&NavigationPanel::splitCard, open);
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::setGraphInspectorPanelVisible (bool visible)
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [visible] (auto& e) { e.setGraphInspectorPanelVisible (visible); }))
        return;

    // No flag is kept here: the component's own visibility is the only record, so a request made
    // without a panel is lost.
    if (graphInspectorPanel != nullptr)
        graphInspectorPanel->setVisible (visible);
    resized();
}

void ZAROLimiterAudioProcessorEditorV2::setHelpPanelVisible (bool visible)
{
    helpPanelVisible = visible;
    if (helpPanel != nullptr)
        helpPanel->setVisible (visible);
    setCardState (&NavigationPanel::helpCard, visible);
    resized();
}
