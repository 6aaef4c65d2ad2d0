/*
 * Turns the panel's working seeds into the live theme and carries the change to components that
 * still hold old colours. Undo and the factory themes both end in applyWorkingSeeds, which gives
 * the seeds to the shared ThemeManager and compares palette snapshots taken before and after. The
 * differences become old-to-new pairs, and the component trees of the editors are walked to swap
 * matching colours by value. syncRowsFromSeeds copies the seeds into the rows; its flag keeps
 * applyWorkingSeeds out meanwhile, so it has to return before the seeds are applied.
 */
#include "ui/theme_editor/ColorPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/theme_editor/TrackedPaletteColours.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <cmath>

namespace
{
namespace TC = TemplateConstantsV2;

/** The first pair whose old colour equals the value (all 32 bits), or null. */
const std::pair<juce::Colour, juce::Colour>* findColourPair (juce::Colour value, const ColorPanel::ColourPairs& pairs)
{
    // Order matters when two tracked colours shared one old value but now differ: the value alone
    // cannot tell them apart, so the pair listed first decides for both.
    for (const auto& pair : pairs)
        if (pair.first == value)
            return &pair;
    return nullptr;
}

/** Only a colour set on the component itself counts, not one it inherits. */
void remapColourIds (juce::Component& component, std::initializer_list<int> ids, const ColorPanel::ColourPairs& pairs)
{
    for (const auto id : ids)
    {
        if (! component.isColourSpecified (id))
            continue;
        if (const auto* pair = findColourPair (component.findColour (id), pairs); pair != nullptr && pair->second != pair->first)
            component.setColour (id, pair->second);
    }
}

// Finds the label role whose palette colour has the same red, green and blue. Alpha is ignored, so
// half-transparent PRIMARY still counts as primaryText; the caller passes the alpha on separately.
// The earlier role wins if two palette entries coincide, and a colour that matches none becomes
// fixedColour.
int labelRoleFor (juce::Colour colour)
{
    const auto opaque = colour.withAlpha ((juce::uint8) 0xff);
    const auto is = [&opaque] (juce::Colour palette) { return opaque == palette.withAlpha ((juce::uint8) 0xff); };
    if (is (TC::Text::PRIMARY)) return LabelComponent::primaryText;
    if (is (TC::Text::SECONDARY)) return LabelComponent::secondaryText;
    if (is (TC::Text::HINT)) return LabelComponent::hintText;
    if (is (TC::Text::LABEL)) return LabelComponent::labelText;
    if (is (TC::CorePalette::ACCENT_PINK)) return LabelComponent::accentPink;
    return LabelComponent::fixedColour;
}

// The type checks are separate ifs, not a chain, so a component that fits several of them goes
// through each matching step.
void recolourOneComponent (juce::Component& component, const ColorPanel::ColourPairs& pairs)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
    {
        // A near-black text set when the label was built would vanish on a dark theme.
        if (label->isColourSpecified (juce::Label::textColourId))
        {
            // Near-black means that even the brightest channel is 50 or less, and the text must
            // have an alpha of 128 or more. So 0xff202020, with 32 as its largest channel, becomes
            // PRIMARY, while 0xff333333, with 51, is left to the remap below.
            const auto text = label->findColour (juce::Label::textColourId);
            const auto largest = juce::jmax (text.getRed(), text.getGreen(), text.getBlue());
            if (text.getAlpha() / 255.0f > 0.5f && largest / 255.0f < 0.2f)
                label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);
        }
        remapColourIds (component, { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId,
                                     juce::Label::textWhenEditingColourId, juce::Label::backgroundWhenEditingColourId,
                                     juce::Label::outlineWhenEditingColourId }, pairs);
    }

    if (auto* themed = dynamic_cast<LabelComponent*> (&component))
    {
        if (const auto* pair = findColourPair (themed->getTextColour(), pairs); pair != nullptr && pair->second != pair->first)
        {
            themed->setColourRole (labelRoleFor (pair->second), pair->second.getAlpha() / 255.0f);
            themed->setStoredTextColour (pair->second);
        }
    }

    if (auto* marquee = dynamic_cast<ScrollingNameLabel*> (&component); marquee != nullptr && ! marquee->hasColourProvider())
        if (const auto* pair = findColourPair (marquee->getTextColour(), pairs); pair != nullptr && pair->second != pair->first)
            marquee->setTextColour (pair->second);

    if (dynamic_cast<juce::TextButton*> (&component) != nullptr)
        remapColourIds (component, { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId }, pairs);

    if (dynamic_cast<juce::TextEditor*> (&component) != nullptr)
        remapColourIds (component, { juce::TextEditor::textColourId, juce::TextEditor::backgroundColourId,
                                     juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId,
                                     juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                                     juce::TextEditor::shadowColourId, juce::CaretComponent::caretColourId }, pairs);

    if (dynamic_cast<juce::ComboBox*> (&component) != nullptr)
        remapColourIds (component, { juce::ComboBox::backgroundColourId, juce::ComboBox::textColourId, juce::ComboBox::outlineColourId,
                                     juce::ComboBox::arrowColourId, juce::ComboBox::buttonColourId, juce::ComboBox::focusedOutlineColourId,
                                     juce::PopupMenu::backgroundColourId, juce::PopupMenu::textColourId,
                                     juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId,
                                     juce::PopupMenu::headerTextColourId }, pairs);

    // Comes after the value swaps, so whatever a component sets in its own refresh stands over a
    // colour swapped above.
    if (auto* refreshable = dynamic_cast<Theme::ThemeRefreshable*> (&component))
        refreshable->refreshThemeColours();

    component.repaint();
}
} // namespace

// Colours and the switch compare exactly, the three amounts with a tolerance of 0.0001: 0.65 and
// 0.65005 count as equal, 0.65 and 0.66 do not. The negated test makes NaN count as different,
// since a comparison with NaN is false.
bool ColorPanel::seedsDiffer (const Theme::ThemeSeeds& a, const Theme::ThemeSeeds& b)
{
    const auto apart = [] (float x, float y) { return ! (std::abs (x - y) < 0.0001f); };
    return a.backgroundBase != b.backgroundBase || a.panelTint != b.panelTint || a.accentPrimary != b.accentPrimary
        || a.accentSecondary != b.accentSecondary || apart (a.pastelAmount, b.pastelAmount)
        || apart (a.sunlightBasePastel, b.sunlightBasePastel) || apart (a.sunlightStackedPastel, b.sunlightStackedPastel)
        || a.sunlightPanelBacking != b.sunlightPanelBacking;
}

std::vector<juce::Colour> ColorPanel::snapshotTrackedColours()
{
    return TrackedPaletteColours::snapshot();
}

void ColorPanel::repaintComponentTree (juce::Component* component, const ColourPairs& pairs)
{
    if (component != nullptr)
        Theme::visitComponentTree (*component, [&pairs] (juce::Component& c) { recolourOneComponent (c, pairs); });
}

void ColorPanel::applyWorkingSeeds (bool recordUndo)
{
    // The rows are being filled from the seeds: their echoes apply nothing.
    if (rowSyncInProgress)
        return;

    auto& manager = Theme::ThemeManager::getInstance();
    // What goes on the history is the manager's theme, still the old one here, so this must stay
    // ahead of setSeeds. Seeds equal to the live theme add no entry, and past maxUndoEntries the
    // oldest entry is dropped.
    if (recordUndo && seedsDiffer (workingSeeds, manager.seeds))
    {
        undoHistory.push_back (manager.seeds);
        if ((int) undoHistory.size() > maxUndoEntries)
            undoHistory.erase (undoHistory.begin());
    }

    auto tree = valueTreeState.state;
    auto& top = topmostAncestor();

    // Has to be taken before setSeeds. The loop below relies on both snapshots listing the same
    // tracked colours in the same order, as it compares entry i of one with entry i of the other.
    const auto before = snapshotTrackedColours();
    manager.setSeeds (workingSeeds);
    if (tree.isValid())
        manager.saveToValueTree (tree);
    const auto* style = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter ("backgroundStyle"));
    prebuildHeroWaveLayer (workingSeeds, style != nullptr ? style->getIndex() : -1);
    const auto after = snapshotTrackedColours();

    // A colour that was fully transparent before says nothing about where it came from.
    ColourPairs pairs;
    for (size_t i = 0; i < juce::jmin (before.size(), after.size()); ++i)
        if (before[i] != after[i] && before[i].getAlpha() > 0)
            pairs.emplace_back (before[i], after[i]);

    manager.pruneEditorRoots();
    // The roots are copied as SafePointers because recolouring runs component code; a root deleted
    // during the walk reads as null and is skipped.
    std::vector<juce::Component::SafePointer<juce::Component>> roots (manager.editorRoots.begin(), manager.editorRoots.end());
    // An editor that is not registered as a root still gets recoloured, and a registered one is
    // not added a second time.
    if (std::none_of (roots.begin(), roots.end(), [&top] (const auto& r) { return r.getComponent() == &top; }))
        roots.emplace_back (&top);

    for (auto& root : roots)
        repaintComponentTree (root.getComponent(), pairs);

    // Follows the walk, so the panel's own parts end on the colours of their roles, whatever the
    // matching by value gave them.
    applyThemeColours();
    repaint();
    undoButton->setEnabled (! undoHistory.empty());

    // Every application (a changed theme or not) writes the file 400 ms after the last one.
    startTimer (saveDelayMs);
}

// Takes the latest entry off the history and applies it without recording. If it were recorded,
// undo would push the theme it has just left, and repeated undo would swap between two themes.
void ColorPanel::undoLastChange()
{
    if (undoHistory.empty())
        return;

    workingSeeds = undoHistory.back();
    undoHistory.pop_back();
    syncRowsFromSeeds();
    applyWorkingSeeds (false);
}

void ColorPanel::syncRowsFromSeeds()
{
    // The flag returns to its old value when this method leaves, so the applyWorkingSeeds call
    // that follows in the callers is not turned away.
    const juce::ScopedValueSetter<bool> guard (rowSyncInProgress, true);

    backgroundRow.setColour (workingSeeds.backgroundBase, false);
    panelTintRow.setColour (workingSeeds.panelTint, false);
    primaryAccentRow.setColour (workingSeeds.accentPrimary, false);
    secondaryAccentRow.setColour (workingSeeds.accentSecondary, false);
    pastelRow.setValue (workingSeeds.pastelAmount);
    panelBackingRow.setState (workingSeeds.sunlightPanelBacking);
    backingPastel1Row.setValue (workingSeeds.sunlightBasePastel);
    backingPastel2Row.setValue (workingSeeds.sunlightStackedPastel);

    // Uses the live palette, which is still the old one when new seeds are about to be applied;
    // applyWorkingSeeds then repeats this with the new palette.
    applyThemeColours();
}

//==============================================================================
Theme::ThemeSeeds ColorPanel::factoryTheme (int index)
{
    const auto make = [] (juce::uint32 background, juce::uint32 tint, juce::uint32 primary, juce::uint32 secondary,
                          float pastel, float basePastel, float stackedPastel, bool backing)
    {
        Theme::ThemeSeeds seeds;
        seeds.backgroundBase = juce::Colour (background);
        seeds.panelTint = juce::Colour (tint);
        seeds.accentPrimary = juce::Colour (primary);
        seeds.accentSecondary = juce::Colour (secondary);
        seeds.pastelAmount = pastel;
        seeds.sunlightBasePastel = basePastel;
        seeds.sunlightStackedPastel = stackedPastel;
        seeds.sunlightPanelBacking = backing;
        return seeds;
    };

    // "1" is the default seed set and "9" the first-run set; "8" and "10" are the light themes.
    static const std::array<Theme::ThemeSeeds, numFactoryThemes> themes {
        Theme::ThemeSeeds::defaults(),
        make (0xff060010u, 0xff100c2fu, 0xffed1d6bu, 0xff5337b0u, 0.0f, 0.0f, 0.0f, false),
        make (0xff0a0f1au, 0xff1a2540u, 0xff2563ebu, 0xff4f46e5u, 0.0f, 0.0f, 0.0f, false),
        make (0xff050010u, 0xff0f0c2fu, 0xffeda11du, 0xff291782u, 0.0f, 0.0f, 0.0f, false),
        make (0xff14192cu, 0xff120f0fu, 0xff0c4150u, 0xff006e75u, 0.0f, 0.0f, 0.0f, false),
        make (0xff1b1630u, 0xff4a3c8cu, 0xffe04dffu, 0xffb39dffu, 0.0f, 0.1f, 0.4f, true),
        make (0xff06050du, 0xff171329u, 0xff4c63f7u, 0xff7c5cffu, 0.65f, 0.0f, 0.0f, false),
        make (0xfffafafau, 0xff0e121du, 0xff4f7cffu, 0xff7c5cffu, 0.88f, -0.29f, 1.0f, true),
        Theme::ThemeSeeds::firstRun(),
        make (0xffe4e2eeu, 0xff4a3a8au, 0xffc315ffu, 0xff5b3fd6u, 0.0f, -0.2f, 0.3f, true),
    };

    // The index counts from 0 while the themes are numbered from 1: index 7 gives theme "8". An
    // index out of range, such as -1, falls back to the first entry, the defaults.
    return themes[juce::isPositiveAndBelow (index, numFactoryThemes) ? (size_t) index : 0];
}

void ColorPanel::applyFactoryTheme (int index)
{
    workingSeeds = factoryTheme (index);
    syncRowsFromSeeds();
    applyWorkingSeeds (true);
}
