/*
 * Wraps a JUCE combo box in a painted frame, gives it a matching popup menu and can tie its
 * selection to a plug-in parameter. A user's choice goes through comboChanged(), which writes the
 * parameter when the index attachment is in use and then tells the listeners; a parameter change
 * comes back through the attachment and selects an item. Programmatic selection is silent. Colours
 * are held by the look-and-feel, the combo box and the box's child components, so they are
 * rewritten after most changes and again on paint. Items have to be in place before a parameter is
 * attached, because their number decides how it is mapped.
 */
#include "ui/widgets/RoundedDropDownContainer.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace
{
namespace DD = TemplateConstantsV2::Dropdown;
namespace RP = TemplateConstantsV2::RoundedPanel;

// Linear four-colour gradient from one point to the other. The two inner colours sit at 8% and 87%
// of the way, so most of the line is a slow blend between them and the end colours show near the
// corners. It serves the frame, the popup and the highlighted item.
juce::ColourGradient borderGradient (juce::Point<float> from, juce::Point<float> to)
{
    juce::ColourGradient gradient (RP::BORDER_GRADIENT_1, from, RP::BORDER_GRADIENT_4, to, false);
    gradient.addColour (0.08, RP::BORDER_GRADIENT_2);
    gradient.addColour (0.87, RP::BORDER_GRADIENT_3);
    return gradient;
}

// Turns a real parameter value, not a normalised one, into a step number counted from the start of
// the range. With a start of 1 and a step of 1, value 3 gives index 2. The result is not clamped
// to the item list, so the caller has to check it.
int indexForParameterValue (const juce::RangedAudioParameter& p, float value)
{
    const auto& range = p.getNormalisableRange();
    // A range without an interval reports 0, which would divide by zero below; such a range is
    // counted in whole units. parameterValueForIndex() makes the same substitution, and the two
    // must agree for a value to survive the round trip.
    const float step = range.interval > 0.0f ? range.interval : 1.0f;
    // Rounding rather than truncating absorbs float error, so a quotient of 2.9999 still means
    // step 3.
    return juce::roundToInt ((value - range.start) / step);
}

// The inverse: item i stands for the i-th value of the parameter's range, not for i itself
// (an integer parameter of 1 .. N puts its first item at 1).
float parameterValueForIndex (const juce::RangedAudioParameter& p, int index)
{
    const auto& range = p.getNormalisableRange();
    const float step = range.interval > 0.0f ? range.interval : 1.0f;
    // With a start of 1 and a step of 2, index 3 gives 1 + 3 * 2 = 7.
    return range.start + (float) index * step;
}
} // namespace

//==============================================================================
RoundedDropDownContainer::DropDownLookAndFeel::DropDownLookAndFeel (RoundedDropDownContainer& o) : owner (&o)
{
    refreshThemeColours();
}

// Stores the current theme values in this look-and-feel, so it has to run again after a theme
// change. The menu background is transparent because the rounded panel is painted by hand and its
// corners must let what lies behind show through.
void RoundedDropDownContainer::DropDownLookAndFeel::refreshThemeColours()
{
    const auto clear = juce::Colours::transparentBlack;
    setColour (juce::PopupMenu::backgroundColourId, clear);
    setColour (juce::PopupMenu::textColourId, DD::TEXT);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, DD::ITEM_HIGHLIGHT);
    setColour (juce::PopupMenu::highlightedTextColourId, DD::TEXT);
    setColour (juce::ComboBox::backgroundColourId, clear);
    setColour (juce::ComboBox::outlineColourId, clear);
    setColour (juce::ComboBox::buttonColourId, clear);
    setColour (juce::ComboBox::textColourId, DD::TEXT);
    setColour (juce::ComboBox::arrowColourId, DD::ARROW);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto r = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    // An alpha of 0xD9 is 217 of 255, about 85% opaque, so the content under the menu shows
    // faintly. The fill comes before the border, which would otherwise be half covered.
    g.setColour (DD::POPUP_BG.withAlpha ((juce::uint8) 0xD9));
    g.fillRoundedRectangle (r, 15.0f);
    g.setGradientFill (borderGradient ({ 0.0f, 0.0f }, { (float) width, (float) height }));
    g.drawRoundedRectangle (r, 15.0f, 1.4f);
}

// Both background hooks forward to one painter, so the panel looks the same whichever of them is
// called.
void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                                                       const juce::PopupMenu::Options&)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// Works out an item's rectangles without drawing. For a ticked 200 x 24 item at the origin with a
// submenu and a font ascent of 12, the background is 198 wide from x = 1, the tick square is 16 x
// 16 at (4, 4), and the inset of 24 + 5 = 29 on both sides leaves 142 for the text. The arrow then
// takes (int) (7.2 + 5) = 12 of that, leaving 130. Sizes are held at zero or more for very small
// areas.
RoundedDropDownContainer::DropDownLookAndFeel::ItemGeometry
RoundedDropDownContainer::DropDownLookAndFeel::itemGeometry (juce::Rectangle<int> area, bool isTicked, bool hasSubMenu, float fontAscent)
{
    ItemGeometry geometry;
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    geometry.background = { (float) x + 1.0f, (float) y, (float) juce::jmax (w - 2, 0), (float) h };

    int inset = 10;
    if (isTicked)
    {
        const float s = (float) juce::jmax (h - 8, 0);
        geometry.tickSquare = { (float) x + 4.0f, (float) y + 4.0f, s, s };
        // The tick square scales with the row height, so the text inset has to follow it.
        // drawPopupMenuItem() repeats this inset to place the submenu arrow; change both together.
        inset = h + 5;
    }

    geometry.textArea = { x + inset, y, juce::jmax (w - 2 * inset, 0), h };
    if (hasSubMenu)
    {
        const float a = 0.6f * fontAscent;
        geometry.textArea.removeFromRight (juce::jmin ((int) (a + 5.0f), geometry.textArea.getWidth()));
    }
    return geometry;
}

// Draws one row from back to front: fill, highlight border, tick, arrow, text, shortcut. The icon
// and per-item colour arguments are ignored, so an item carrying either looks like the others.
void RoundedDropDownContainer::DropDownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                      bool isSeparator, bool isActive, bool isHighlighted,
                                                                      bool isTicked, bool hasSubMenu, const juce::String& text,
                                                                      const juce::String& shortcutKeyText, const juce::Drawable*,
                                                                      const juce::Colour*)
{
    if (isSeparator)
    {
        const auto line = area.reduced (5, 0);
        // Two one-pixel lines, dark above light, form an engraved groove around the middle. A row
        // 10 high at y = 0 gets them at y = 4 and y = 5.
        const int y = area.getY() + (area.getHeight() / 2 - 1);
        g.setColour (DD::SEPARATOR_DARK);
        g.fillRect (line.getX(), y, line.getWidth(), 1);
        g.setColour (DD::SEPARATOR_LIGHT);
        g.fillRect (line.getX(), y + 1, line.getWidth(), 1);
        return;
    }

    // A disabled item under the mouse keeps its plain look, since it can't be chosen.
    const bool highlighted = isHighlighted && isActive;
    auto colour = findColour (highlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);
    // Disabled text keeps its hue at half its opacity, so an alpha of 200 becomes 100.
    if (! isActive)
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));

    const auto font = getPopupMenuFont();
    const auto geometry = itemGeometry (area, isTicked, hasSubMenu, font.getAscent());

    // The fill is taken straight from the theme constants, while the text colour goes through
    // findColour(). Overriding highlightedBackgroundColourId therefore doesn't alter this fill.
    g.setColour (highlighted ? DD::ITEM_HIGHLIGHT : DD::ITEM_BG);
    g.fillRoundedRectangle (geometry.background, 5.0f);
    if (highlighted)
    {
        g.setGradientFill (borderGradient (geometry.background.getTopLeft(), geometry.background.getBottomRight()));
        g.drawRoundedRectangle (geometry.background, 5.0f, 1.0f);
    }

    // Set again here because the fill and the highlight border have replaced the current colour;
    // the tick, arrow, text and shortcut below all draw with this one.
    g.setColour (colour);
    if (isTicked)
    {
        const auto sq = geometry.tickSquare;
        const float s = sq.getWidth();
        juce::Path tick;
        // The tick is laid out in fractions of its square. A 16-pixel square at (4, 4) gives (7.2,
        // 12), then (12, 16.8), then (16.8, 7.2).
        tick.startNewSubPath (sq.getX() + 0.2f * s, sq.getY() + 0.5f * s);
        tick.lineTo (sq.getX() + 0.5f * s, sq.getY() + 0.8f * s);
        tick.lineTo (sq.getX() + 0.8f * s, sq.getY() + 0.2f * s);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }

    if (hasSubMenu)
    {
        const int inset = isTicked ? area.getHeight() + 5 : 10;
        const float a = 0.6f * font.getAscent();
        // The arrow tip lies 3 pixels inside the right edge of the text area as it was before
        // itemGeometry() shortened it. In the 200 x 24 ticked example the tip is at 29 + 142 - 3 =
        // 168 and the base at about 163.7, clear of the text, which ends at 159.
        const float r = (float) (area.getX() + inset + juce::jmax (area.getWidth() - 2 * inset, 0)) - 3.0f;
        const float c = (float) area.getY() + (float) area.getHeight() * 0.5f;
        juce::Path arrow;
        arrow.addTriangle (r - 0.6f * a, c - a * 0.5f, r, c, r - 0.6f * a, c + a * 0.5f);
        g.fillPath (arrow);
    }

    g.setFont (font);
    g.drawFittedText (text.toUpperCase(), geometry.textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f));
        // The shortcut is right-aligned in the right half of the row at three quarters of the font
        // height. Subtracting half from the width, instead of using it twice, keeps the last pixel
        // of an odd width.
        const int half = area.getWidth() / 2;
        g.drawText (shortcutKeyText.toUpperCase(), area.getX() + half, area.getY(), area.getWidth() - half,
                    area.getHeight(), juce::Justification::centredRight, true);
    }
}

// The height is read from the owner at each call, so a change to the public fontHeight applies the
// next time a font is requested, with no need to rebuild this object.
juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getPopupMenuFont()
{
    return juce::Font (owner != nullptr ? owner->fontHeight : 16.0f, juce::Font::bold);
}

void RoundedDropDownContainer::DropDownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int,
                                                                 int, juce::ComboBox& box)
{
    // The frame around the box is the background; only the chevron is drawn here.
    const float c = (float) juce::jmax (height - 4, 0) * 0.5f;
    const float w = (float) width;
    juce::Path chevron;
    // The chevron occupies the band from 15 to 5 pixels off the right edge. In a 200 x 30 box c is
    // 13, so it runs from (185, 13) down to (190, 18) and up to (195, 13).
    chevron.startNewSubPath (w - 15.0f, c);
    chevron.lineTo (w - 10.0f, c + 5.0f);
    chevron.lineTo (w - 5.0f, c);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, juce::PathStrokeType (1.5f));
}

juce::Font RoundedDropDownContainer::DropDownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (owner != nullptr ? owner->fontHeight : 16.0f, juce::Font::bold);
}

void RoundedDropDownContainer::DropDownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts at 8 and is 28 narrower than the box, which leaves 20 pixels free on the
    // right for the chevron. A 200-wide box gives a label from 8 to 180, and the chevron begins at
    // 185.
    label.setBounds (8, 1, box.getWidth() - 28, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

juce::PopupMenu::Options RoundedDropDownContainer::DropDownLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                                                                       juce::Label& label)
{
    // The popup lives inside the editor's top-level component rather than in a window of its
    // own, so it also works inside plug-in hosts that clip native child windows.
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withTargetComponent (&box)
        .withParentComponent (box.getTopLevelComponent());
}

//==============================================================================
RoundedDropDownContainer::RoundedDropDownContainer (const juce::String& name) : juce::Component (name)
{
    // Created first because the combo box keeps a reference to it without owning it. It stores a
    // pointer back to this container, which is still under construction, so its constructor must
    // not read the owner's state.
    lookAndFeel = std::make_unique<DropDownLookAndFeel> (*this);
    comboBox.setLookAndFeel (lookAndFeel.get());
    comboBox.setOpaque (false);
    applyThemeColours();
    setupComboBox();
    addAndMakeVisible (comboBox);
    syncComboThemeColours();
    // The size differs from the initial empty one, so this runs resized() and lays out the combo
    // box.
    setSize (200, 30);
}

// Takes the links apart while both ends exist. Listeners go first so that nothing below can notify
// them, and the combo box lets go of the look-and-feel because JUCE requires that no component
// still uses one when it is deleted. The attachments refer to the combo box or to this container,
// so they are released before the members are destroyed.
RoundedDropDownContainer::~RoundedDropDownContainer()
{
    listeners.clear();
    comboBox.setLookAndFeel (nullptr);
    indexAttachment.reset();
    attachment.reset();
}

void RoundedDropDownContainer::setupComboBox()
{
    comboBox.onChange = [this] { comboChanged(); };
}

// Runs for a choice made by the user and for a selection arriving from the parameter, but not for
// setItems() or setSelectedItemIndex(), which change the box without notification.
void RoundedDropDownContainer::comboChanged()
{
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();

    // Writes back unless the change came from the parameter itself; without the flag a host's
    // automation would be answered with a new edit gesture. With the ordinary combo-box attachment
    // indexAttachment is null, and that attachment does the writing.
    if (indexAttachment != nullptr && ! updatingFromParameter)
    {
        const int index = comboBox.getSelectedItemIndex();
        if (index >= 0 && indexParameter != nullptr)
            indexAttachment->setValueAsCompleteGesture (parameterValueForIndex (*indexParameter, index));
    }

    // While the container has no parent its listeners stay silent, although the parameter has
    // already been written above.
    if (getParentComponent() == nullptr)
        return;

    // Read afresh, because the parameter write can come back through the attachment callback and
    // move the selection.
    const int index = comboBox.getSelectedItemIndex();
    listeners.call ([this, index] (Listener& l) { l.dropdownChanged (this, index); });
}

// Replaces the list and selects its first item silently, so neither the listeners nor an attached
// parameter learn of it. An empty list leaves nothing selected, index -1. Item ids are the index
// plus one because JUCE reserves id 0 for no selection: three items get the ids 1, 2 and 3.
void RoundedDropDownContainer::setItems (const juce::StringArray& newItems)
{
    comboBox.clear (juce::dontSendNotification);
    items = newItems;
    // The box shows its items in upper case; the texts themselves stay in items.
    for (int i = 0; i < items.size(); ++i)
        comboBox.addItem (items[i].toUpperCase(), i + 1);
    if (items.size() > 0)
        comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
}

// With three items, indices 0 to 2 select an item, while -1 or 3 leads to id 0 and
// getSelectedItemIndex() then returns -1. An attached parameter keeps its value in either case.
void RoundedDropDownContainer::setSelectedItemIndex (int index, juce::NotificationType)
{
    // Callers never want a notification here; an index outside the list clears the selection.
    if (index >= 0 && index < comboBox.getNumItems())
        comboBox.setSelectedItemIndex (index, juce::dontSendNotification);
    else
        comboBox.setSelectedId (0, juce::dontSendNotification);
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
}

void RoundedDropDownContainer::setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Any earlier binding is dropped before the lookup, so an unknown id leaves the box unbound
    // rather than tied to the previous parameter.
    attachment.reset();
    indexAttachment.reset();
    indexParameter = nullptr;

    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // JUCE's integer parameters do not call themselves discrete, but their items are steps too.
    const bool stepped = parameter->isDiscrete() || parameter->isBoolean()
                      || dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr;
    // Continuous parameters, and stepped ones with as many steps as items, use the framework's
    // attachment. Take 8 steps and 4 items: mapping by proportion would put step 3 at 3 / 7 * 3,
    // about 1.3, and so on item 1. The index attachment below selects item 3 for it, and steps 4
    // to 7 select nothing. The item count is read once, here.
    if (! stepped || parameter->getNumSteps() == comboBox.getNumItems())
    {
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, parameterId, comboBox);
        return;
    }

    indexParameter = parameter;
    indexAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameter,
        [this, parameter] (float value)
        {
            // The value arrives in the parameter's own units, so in a range of 1 .. 8 the value 3
            // selects item 2.
            const int index = indexForParameterValue (*parameter, value);
            // The echo of a write made by comboChanged() ends here, since the box already shows
            // that item.
            if (index == comboBox.getSelectedItemIndex())
                return;
            // The flag is true just for this scope, so the selection below has to notify
            // synchronously. An asynchronous notification would reach comboChanged() after the
            // flag was restored and write the value back to the parameter. Listeners are still
            // told of the change.
            const juce::ScopedValueSetter<bool> guard (updatingFromParameter, true);
            if (index >= 0 && index < comboBox.getNumItems())
                comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
            else
                comboBox.setSelectedId (0, juce::sendNotificationSync);
        });
    // Creating the attachment doesn't call the callback, so the parameter's present value is
    // fetched here. Listeners hear of it if it moves the selection and the container has a parent.
    indexAttachment->sendInitialUpdate();
}

void RoundedDropDownContainer::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener); // ListenerList ignores duplicates
}

void RoundedDropDownContainer::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void RoundedDropDownContainer::setTooltip (const juce::String& newTooltip)
{
    // Tooltips are looked up on the component under the mouse. The combo box covers the whole
    // container and its label covers much of the box, so the text has to be set on all three
    // levels.
    juce::SettableTooltipClient::setTooltip (newTooltip);
    comboBox.setTooltip (newTooltip);
    for (auto* child : comboBox.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setTooltip (newTooltip);
}

//==============================================================================
void RoundedDropDownContainer::applyThemeColours()
{
    // drawComboBox() looks colours up through the box, while the popup items look them up in the
    // look-and-feel, so the same set is written to both. A colour added to one belongs in the
    // other too.
    const auto clear = juce::Colours::transparentBlack;
    comboBox.setColour (juce::PopupMenu::backgroundColourId, clear);
    comboBox.setColour (juce::PopupMenu::textColourId, DD::TEXT);
    comboBox.setColour (juce::PopupMenu::highlightedBackgroundColourId, DD::ITEM_HIGHLIGHT);
    comboBox.setColour (juce::PopupMenu::highlightedTextColourId, DD::TEXT);
    comboBox.setColour (juce::ComboBox::backgroundColourId, clear);
    comboBox.setColour (juce::ComboBox::outlineColourId, clear);
    comboBox.setColour (juce::ComboBox::buttonColourId, clear);
    comboBox.setColour (juce::ComboBox::textColourId, DD::TEXT);
    comboBox.setColour (juce::ComboBox::arrowColourId, DD::ARROW);
}

// Brings the combo box and its inner components to the theme colours. JUCE creates the label
// itself and may replace it when the look-and-feel changes, so the children are searched on each
// call instead of being remembered.
void RoundedDropDownContainer::syncComboThemeColours()
{
    applyThemeColours();
    for (auto* child : comboBox.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            WidgetPainting::setColourIfDifferent (*label, juce::Label::textColourId, DD::TEXT);
            WidgetPainting::setColourIfDifferent (*label, juce::Label::textWhenEditingColourId, DD::TEXT);
            WidgetPainting::setColourIfDifferent (*label, juce::Label::backgroundColourId, juce::Colours::transparentBlack);
            WidgetPainting::setColourIfDifferent (*label, juce::Label::backgroundWhenEditingColourId, DD::COMBO_BG);
            WidgetPainting::setColourIfDifferent (*label, juce::Label::outlineWhenEditingColourId, DD::COMBO_OUTLINE);
            // A label has an editor just while its text is being edited; otherwise this is null.
            if (auto* editor = label->getCurrentTextEditor())
            {
                WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::textColourId, DD::TEXT);
                WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::backgroundColourId, DD::COMBO_BG);
                WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::outlineColourId, DD::COMBO_OUTLINE);
                WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::focusedOutlineColourId, DD::COMBO_OUTLINE);
                WidgetPainting::setColourIfDifferent (*editor, juce::CaretComponent::caretColourId, DD::TEXT);
            }
        }
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
        {
            // The same colours as for a label's editor above; the two blocks must stay alike.
            WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::textColourId, DD::TEXT);
            WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::backgroundColourId, DD::COMBO_BG);
            WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::outlineColourId, DD::COMBO_OUTLINE);
            WidgetPainting::setColourIfDifferent (*editor, juce::TextEditor::focusedOutlineColourId, DD::COMBO_OUTLINE);
            WidgetPainting::setColourIfDifferent (*editor, juce::CaretComponent::caretColourId, DD::TEXT);
        }
    }
}

// Repeats the colour pass from the message queue, after the current event has finished, and so
// covers child components or colours altered later in that event. Calls aren't merged: three of
// them queue three passes.
void RoundedDropDownContainer::scheduleAsyncComboThemeSync()
{
    // The container can be deleted before the queued message runs. The safe pointer then yields
    // null and the pass is skipped, where a captured this would dangle.
    juce::Component::SafePointer<RoundedDropDownContainer> safe (this);
    juce::MessageManager::callAsync ([safe]
    {
        if (auto* self = safe.getComponent())
        {
            self->syncComboThemeColours();
            self->comboBox.repaint();
            self->repaint();
        }
    });
}

void RoundedDropDownContainer::refreshThemeColours()
{
    // The look-and-feel holds copies of the theme values, so they are renewed before anything is
    // redrawn. The frame needs no such step, as paint() reads the constants directly.
    lookAndFeel->refreshThemeColours();
    applyThemeColours();
    syncComboThemeColours();
    scheduleAsyncComboThemeSync();
    comboBox.repaint();
    repaint();
}

void RoundedDropDownContainer::resized()
{
    comboBox.setBounds (getLocalBounds());
    // Changing the bounds can make the combo box lay out its label again, which sets label colours
    // too, so this comes afterwards.
    syncComboThemeColours();
}

void RoundedDropDownContainer::paint (juce::Graphics& g)
{
    syncComboThemeColours();
    const float w = (float) getWidth(), h = (float) getHeight();

    if (style == Style::transparent)
    {
        // The inset of 0.75 is half the 1.5 outline, so the whole stroke fits inside the
        // component. At 200 x 30 the shape is 198.5 x 28.5, and a radius of half the height,
        // 14.25, makes the ends semicircles.
        const float W = juce::jmax (w - 1.5f, 0.0f), H = juce::jmax (h - 1.5f, 0.0f);
        const juce::Rectangle<float> r (0.75f, 0.75f, W, H);
        g.setColour (DD::TRANSPARENT_FILL);
        g.fillRoundedRectangle (r, H * 0.5f);
        g.setColour (DD::TRANSPARENT_OUTLINE);
        g.drawRoundedRectangle (r, H * 0.5f, 1.5f);
        return;
    }

    const float W = juce::jmax (w - 1.4f, 0.0f), H = juce::jmax (h - 1.4f, 0.0f);
    const juce::Rectangle<float> r (0.7f, 0.7f, W, H);
    // Layers from back to front: a diagonal gradient, a flat fill over it, the gradient border and
    // a thin inner line. Here the inset is 0.7, half of the 1.4 border.
    g.setGradientFill (juce::ColourGradient (RP::BG_GRADIENT_1, 0.7f, 0.7f, RP::BG_GRADIENT_2, 0.7f + W, 0.7f + H, false));
    g.fillRoundedRectangle (r, 15.0f);
    g.setColour (DD::TRANSPARENT_FILL);
    g.fillRoundedRectangle (r, 15.0f);
    g.setGradientFill (borderGradient ({ 0.7f, 0.7f }, { 0.7f + W, 0.7f + H }));
    g.drawRoundedRectangle (r, 15.0f, 1.4f);
    g.setColour (DD::TRANSPARENT_OUTLINE);
    // The inner line lies one more pixel in on all sides, hence the width less 2, and its radius
    // is 14 instead of 15 so that the two curves stay parallel.
    g.drawRoundedRectangle ({ 1.7f, 1.7f, juce::jmax (W - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f) }, 14.0f, 1.0f);
}
