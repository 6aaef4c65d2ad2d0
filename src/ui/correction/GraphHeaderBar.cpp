/*
 * Lays out the view selector and the two channel toggles in one row and passes clicks on through
 * callbacks set by the owner. The owner sets the visibility flags and must then call resized(),
 * which applies them. That call also works out lockSlot, the place left free for a button that the
 * owner positions itself.
 */
#include "ui/correction/GraphHeaderBar.h"

#include <cmath>

GraphHeaderBar::GraphHeaderBar()
{
    // Clicks on the bare strip pass through to what lies behind, while the child controls still
    // receive theirs.
    setInterceptsMouseClicks (false, true);

    viewSelector.setFontHeight (13.0f);
    viewSelector.setSelectedIndex (0);
    viewSelector.onSelectionChanged = [this] (int index)
    {
        if (onViewSelected)
            onViewSelected (index);
    };
    // Added hidden; resized() shows it according to its flag.
    addChildComponent (viewSelector);

    auto makeChannelButton = [this] (const juce::String& name)
    {
        auto button = std::make_unique<HorizontalButton> (name);
        button->setClickingTogglesState (true);
        button->setToggleState (true, juce::dontSendNotification);
        button->setFontHeight (12.0f);
        button->onClick = [this] { channelsClicked(); };
        addChildComponent (*button);
        return button;
    };

    leftButton = makeChannelButton ("L");
    rightButton = makeChannelButton ("R");
}

GraphHeaderBar::~GraphHeaderBar()
{
    viewSelector.onSelectionChanged = nullptr;
    leftButton->onClick = nullptr;
    rightButton->onClick = nullptr;
}

void GraphHeaderBar::channelsClicked()
{
    // The button has already toggled when its click handler runs, so both states are current.
    if (onChannelsChanged)
        onChannelsChanged (leftButton->getToggleState(), rightButton->getToggleState());
}

int GraphHeaderBar::pillNaturalWidth() const
{
    int width = 0;
    for (const auto& label : viewSelector.getSegments())
        width += viewSelector.naturalWidth (label);
    return width;
}

int GraphHeaderBar::fullLayoutMinimumWidth() const
{
    // Both side margins take 16, the lock slot 26 + 8 and the two buttons 26 + 8 + 26. With
    // everything shown and a selector 100 wide, the total is 16 + 34 + 108 + 60 = 218.
    int width = 16;
    if (reserveLockSlot && (showViewSelector || showChannelButtons))
        width += 34;
    if (showViewSelector)
        width += pillNaturalWidth() + 8;
    if (showChannelButtons)
        width += 60;
    return width;
}

void GraphHeaderBar::resized()
{
    // Cleared before the early return, so no stale slot survives when the controls are hidden.
    lockSlot = {};
    viewSelector.setVisible (showViewSelector);
    leftButton->setVisible (showChannelButtons);
    rightButton->setVisible (showChannelButtons);

    const int W = getWidth(), H = getHeight();
    int avail = std::max (W - 16, 0);
    // A header 38 high gives a row of 26 with 6 above and below.
    const int rowH = std::min (std::max (H - 12, 0), 26);

    if (! showViewSelector && ! showChannelButtons)
        return;

    int x = 8;
    if (reserveLockSlot)
    {
        const int s = std::min (avail, 26);
        avail -= s;
        // Centres an 18-pixel square in the slot: with 26 by 26 available it starts at x 12, y 10.
        lockSlot = { 8 + (s - 18) / 2, 6 + (rowH - 18) / 2, 18, 18 };
        const int gap = std::min (avail, 8);
        avail -= gap;
        x = 8 + s + gap;
    }

    if (showChannelButtons)
    {
        // Places the buttons from the right edge inwards. Each width and gap is limited to what is
        // left, so avail never goes below 0 and a narrow header shrinks the controls.
        int b = std::min (avail, 26);
        rightButton->setBounds (x + avail - b, 6, b, rowH);
        avail = avail - b - std::min (avail - b, 8);
        b = std::min (avail, 26);
        leftButton->setBounds (x + avail - b, 6, b, rowH);
        avail = avail - b - std::min (avail - b, 8);
    }

    if (showViewSelector)
        viewSelector.setBounds (x, 6, std::min (pillNaturalWidth(), avail), rowH);
}

void GraphHeaderBar::refreshThemeColours()
{
    viewSelector.repaint();
    leftButton->refreshThemeColours();
    rightButton->refreshThemeColours();
    repaint();
}
