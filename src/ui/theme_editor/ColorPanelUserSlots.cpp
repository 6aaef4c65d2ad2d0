#include "ui/theme_editor/ColorPanel.h"

#include "ui/foundation/LocaleManager.h"

// The four user theme slots: each holds one seed set or nothing, lives in the theme file and
// is loaded, saved or cleared from a small menu under its button.

namespace
{
juce::String userSlotName (int slot)
{
    return LocaleManager::getInstance().getString ("colorpanel_user_slot_prefix") + " " + juce::String (slot + 1);
}
} // namespace

void ColorPanel::updateUserSlotButtonText()
{
    for (size_t i = 0; i < userSlotButtons.size(); ++i)
        userSlotButtons[i].setButtonText ("U" + juce::String ((int) i + 1) + (userSlots[i].has_value() ? "*" : ""));
}

juce::PopupMenu ColorPanel::buildUserSlotMenu (int slot) const
{
    auto& texts = LocaleManager::getInstance();
    const auto name = userSlotName (slot);
    const bool filled = juce::isPositiveAndBelow (slot, numUserSlots) && userSlots[(size_t) slot].has_value();

    juce::PopupMenu menu;
    menu.setLookAndFeel (userSlotMenuLookAndFeel.get());

    if (filled)
        menu.addItem (loadSlotItem, texts.getString ("colorpanel_user_slot_load") + " " + name);

    auto saveText = texts.getString ("colorpanel_user_slot_save_current_to") + " " + name;
    if (filled)
        saveText << " " << texts.getString ("colorpanel_user_slot_overwrite_suffix");
    menu.addItem (saveToSlotItem, saveText);

    if (filled)
    {
        menu.addSeparator();
        menu.addItem (clearSlotItem, texts.getString ("colorpanel_user_slot_clear") + " " + name);
    }
    return menu;
}

void ColorPanel::handleUserSlotClicked (int slot)
{
    if (! juce::isPositiveAndBelow (slot, numUserSlots))
        return;

    auto& button = userSlotButtons[(size_t) slot];
    button.toFront (false);

    // Next to the button, inside the editor's window rather than a desktop window of its own.
    // The whole button is the target, so the menu opens below the row of slot buttons, or above
    // it where the window has no room below, and never over them: no item (least of all the
    // clearing one) lands under the pointer that opened it.
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea (button.getScreenBounds())
                             .withParentComponent (&topmostAncestor())
                             .withMinimumWidth (170)
                             .withMaximumNumColumns (1);

    slotMenuShowing = true;
    buildUserSlotMenu (slot).showMenuAsync (options, [safe = juce::Component::SafePointer<ColorPanel> (this), slot] (int result)
                                            {
                                                if (safe != nullptr)
                                                    safe->handleUserSlotMenuResult (slot, result);
                                            });
}

void ColorPanel::handleUserSlotMenuResult (int slot, int result)
{
    slotMenuShowing = false;
    if (result == 0 || ! juce::isPositiveAndBelow (slot, numUserSlots))
        return;

    auto& stored = userSlots[(size_t) slot];
    ThemeFileChange change;
    change.current = workingSeeds;
    change.replaceCurrent = false;
    change.slot = slot;

    switch (result)
    {
        case loadSlotItem:
            // The delayed save of the seed application writes the file.
            if (stored.has_value())
            {
                workingSeeds = *stored;
                syncRowsFromSeeds();
                applyWorkingSeeds (true);
            }
            return;

        case saveToSlotItem:
            stored = workingSeeds;
            break;

        case clearSlotItem:
            if (! stored.has_value())
                return;
            stored.reset();
            break;

        default:
            return;
    }

    updateUserSlotButtonText();
    change.slotSeeds = stored;
    change.slotsWhenFileHasNone = userSlots;

    // Only this slot is replaced in the file; the panel takes the other slots as stored there.
    if (const auto merged = writeThemeFile (getThemeFile(), change))
    {
        userSlots = *merged;
        updateUserSlotButtonText();
    }
}
