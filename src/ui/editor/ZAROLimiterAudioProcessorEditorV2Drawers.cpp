#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

namespace
{
template <typename Fn>
bool postUnlessMessageThread (ZAROLimiterAudioProcessorEditorV2* editor, Fn fn)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        return false;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (editor), fn]
                                     {
                                         if (safe != nullptr)
                                             fn (*safe);
                                     });
    return true;
}
} // namespace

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

void ZAROLimiterAudioProcessorEditorV2::openDrawer (DrawerSlot& slot, const juce::String& name)
{
    hideOtherDrawers (&slot);

    if (slot.host == nullptr)
    {
        slot.host = std::make_unique<RightSlidePanelHost>();
        slot.host->topOffset = 40;
        slot.host->panelWidth = 420;
        const auto restack = [safe = juce::Component::SafePointer<ZAROLimiterAudioProcessorEditorV2> (this)]
        {
            if (safe != nullptr)
                safe->enforceOverlayZOrder (false);
        };
        slot.host->onShown = restack;
        slot.host->onHidden = restack;
        auto panel = std::make_unique<EditorPlaceholderPanel> (name);
        slot.panel = panel.get();
        slot.host->setContent (std::move (panel));
        addChildComponent (*slot.host);
    }

    slot.host->placeForProgress();
    slot.host->show();
    enforceOverlayZOrder (false);
}

void ZAROLimiterAudioProcessorEditorV2::hideDrawer (DrawerSlot& slot)
{
    if (slot.host != nullptr)
        slot.host->hide();
}

void ZAROLimiterAudioProcessorEditorV2::openAccountPanelPopup()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.openAccountPanelPopup(); }))
        return;
    openDrawer (accountPanelPopup, "about and support");
}

void ZAROLimiterAudioProcessorEditorV2::openColorPanelPopup()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.openColorPanelPopup(); }))
        return;
    openDrawer (colorPanelPopup, "theme editor");
}

void ZAROLimiterAudioProcessorEditorV2::openAudioSettingsDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.openAudioSettingsDrawer(); }))
        return;
    openDrawer (audioSettingsDrawer, "audio settings");
}

void ZAROLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.openSettingsGeneralDrawer(); }))
        return;
    openDrawer (settingsGeneralDrawer, "general settings");
}

void ZAROLimiterAudioProcessorEditorV2::openOptimizationDataDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.openOptimizationDataDrawer(); }))
        return;
    openDrawer (optimizationDataDrawer, "optimisation data");
}

void ZAROLimiterAudioProcessorEditorV2::hideAccountPanelPopup()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.hideAccountPanelPopup(); }))
        return;
    hideDrawer (accountPanelPopup);
}

void ZAROLimiterAudioProcessorEditorV2::hideColorPanelPopup()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.hideColorPanelPopup(); }))
        return;
    hideDrawer (colorPanelPopup);
}

void ZAROLimiterAudioProcessorEditorV2::hideAudioSettingsDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.hideAudioSettingsDrawer(); }))
        return;
    hideDrawer (audioSettingsDrawer);
}

void ZAROLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.hideOptimizationDataDrawer(); }))
        return;
    switchOffOptimisationDrawerParameter();
    hideDrawer (optimizationDataDrawer);
}

void ZAROLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer()
{
    if (postUnlessMessageThread (this, [] (auto& e) { e.hideSettingsGeneralDrawer(); }))
        return;
    hideDrawer (settingsGeneralDrawer);
}
