/*
 * Lays out the editor by cutting strips from its rectangle: the bars, the navigation column, the
 * right column with its handle, then the help panel and meter row; the main panel takes what is
 * left. The order of the cuts matters, as each one works on the remainder of the last. After
 * placing, the pass restores the stacking order, measures the picture behind the correction panel
 * and schedules saving the size. Dragging the handle changes the chosen column width and runs the
 * same pass again.
 */
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include "ui/foundation/TextBackdrop.h"
#include "ui/widgets/HelpPanel.h"

void ZAROLimiterAudioProcessorEditorV2::resized()
{
    const int W = getWidth(), H = getHeight();

    // An editor without area keeps its last layout; only the parameter update at the end still
    // runs.
    if (W > 0 && H > 0)
    {
        if (background != nullptr)
        {
            background->setBounds (0, 0, W, H);
            background->toBack();
        }

        juce::Rectangle<int> area (0, 0, W, H);
        if (topBar != nullptr)
            topBar->setBounds (area.removeFromTop (40));
        if (bottomBar != nullptr)
            bottomBar->setBounds (area.removeFromBottom (40));

        if (navigationMasterPanel != nullptr)
        {
            if (windowButtonPanel != nullptr)
                windowButtonPanel->setVisible (false);
            const int navWidth = navigationPanel != nullptr ? 180 : 0;
            // With a navigation panel the column is 190 wide: 4 pixels of margin, 180 for the
            // panel and 6 of gap. Without one it is 10 wide and the master panel gets width 0.
            auto column = area.removeFromLeft (navWidth + 10);
            auto inner = column.withTrimmedLeft (4).withTrimmedTop (4).withTrimmedBottom (4);
            navigationMasterPanel->setBounds (inner.withWidth (juce::jmax (0, juce::jmin (navWidth, column.getWidth() - 4 - 6))));
            if (navigationPanel != nullptr)
                navigationPanel->setBounds (navigationMasterPanel->getLocalBounds());
        }

        auto content = area.withTrimmedTop (4).withTrimmedBottom (4).withTrimmedRight (4);

        // Both start at 0, so that getRightColumnWidth() falls back to the chosen width when no
        // column is laid out.
        rightColumnAvailableWidth = 0;
        shownRightColumnWidth = 0;
        juce::Rectangle<int> rightColumn, handle;
        bool hasRightColumn = false;
        if (rightColumnOpen && content.getWidth() > 0)
        {
            rightColumnAvailableWidth = content.getWidth();
            if (content.getWidth() >= 322)
            {
                // Keeps 321 pixels free: 6 for the handle and 315 for the main panel. A content
                // width of 1006 gives a limit of 685, so a chosen 600 is shown in full and 700 is
                // shown as 685. At 500 the limit is 179, which also overrides the minimum of 240.
                const int limit = content.getWidth() - 321;
                // The chosen width stays as it is: a window made small and restored gets the
                // column back at that width.
                shownRightColumnWidth = juce::jmax (juce::jmin (240, limit), juce::jmin (rightColumnWidth, juce::jmin (limit, 700)));
                rightColumn = content.removeFromRight (shownRightColumnWidth);
                handle = content.removeFromRight (6);
                hasRightColumn = true;
            }
        }

        if (columnDivider != nullptr)
        {
            if (hasRightColumn)
            {
                columnDivider->setBounds (handle);
                columnDivider->setVisible (rightColumn.getHeight() > 0 && ! handle.isEmpty());
            }
            else
            {
                columnDivider->setBounds (0, 0, 0, 0);
                columnDivider->setVisible (false);
            }
        }

        const bool stackInRight = hasRightColumn && rightColumn.getHeight() > 0;
        // A reference, so the cuts below shrink the right column when there is one, leaving the
        // rest to the inspector, and otherwise shrink the main panel's area.
        auto& stack = stackInRight ? rightColumn : content;

        bool helpPlaced = false;
        if (helpPanel != nullptr)
        {
            if (helpPanelVisible && stack.getHeight() > 0)
            {
                stack.removeFromBottom (4);
                helpPanel->setBounds (stack.removeFromBottom (60));
                helpPanel->setVisible (true);
                helpPlaced = true;
            }
            else
            {
                helpPanel->setVisible (false);
            }
        }

        if (meterRow != nullptr && metersVisible && meterRowLayout && stack.getHeight() > 0)
        {
            // Help panel and meter row together take 4 + 60 + 4 + 80 + 4 = 152 pixels of the
            // stack's height.
            stack.removeFromBottom (4);
            meterRow->setBounds (stack.removeFromBottom (80));
            meterRow->setVisible (true);
            stack.removeFromBottom (4);
        }
        else
        {
            if (meterRow != nullptr)
                meterRow->setVisible (false);
            // Without the meter row the help panel still needs a gap above it, making 4 + 60 + 4 =
            // 68 pixels.
            if (helpPlaced)
                stack.removeFromBottom (4);
        }

        const auto meterCardStack = stack;
        if (meterContainer != nullptr)
        {
            if (metersVisible && ! meterRowLayout && stack.getWidth() > 0 && stack.getHeight() > 0)
            {
                // The card floats in the bottom right corner of the stack and takes no space from
                // it, so the panel below keeps its full size.
                const int w = juce::jmin (stack.getWidth(), 315), h = juce::jmin (stack.getHeight(), 295);
                meterContainer->setBounds (stack.getRight() - w, stack.getBottom() - h, w, h);
                meterContainer->setVisible (true);
                meterContainer->toFront (false);
            }
            else
            {
                meterContainer->setVisible (false);
            }
        }

        // Routes other than Graphs show the correction panel, and so does Graphs when there is no
        // graph panel. The graph panel steps in when the correction panel is absent.
        juce::Component* active = nullptr;
        if (activeMainRoute == MainRoute::CorrectionEq && postDSPEQPanel != nullptr)
            active = postDSPEQPanel.get();
        else if (activeMainRoute == MainRoute::Graphs && graphPanel != nullptr)
            active = graphPanel.get();
        else
            active = postDSPEQPanel != nullptr ? static_cast<juce::Component*> (postDSPEQPanel.get()) : graphPanel.get();
        juce::Component* other = active == postDSPEQPanel.get() ? static_cast<juce::Component*> (graphPanel.get())
                                                                 : static_cast<juce::Component*> (postDSPEQPanel.get());

        if (active != nullptr && content.getWidth() > 0 && content.getHeight() > 0)
        {
            active->setBounds (content);
            active->setVisible (true);
            active->toFront (false);
            if (other != nullptr)
                other->setVisible (false);
        }
        else
        {
            if (active != nullptr)
                active->setVisible (false);
            if (other != nullptr)
                other->setVisible (false);
        }

        // The meter card lies over the main panel; its bottom keeps clear of the correction
        // graph's frequency labels, so the highest bands stay readable under it.
        if (meterContainer != nullptr && meterContainer->isVisible() && postDSPEQPanel != nullptr && active == postDSPEQPanel.get()
            && postDSPEQPanel->isVisible())
        {
            // Converted from the panel's coordinates to the editor's, so that it can be compared
            // with the card's bounds.
            const auto labels = getLocalArea (postDSPEQPanel.get(), postDSPEQPanel->getGraphFrequencyLabelArea());
            const auto card = meterContainer->getBounds();
            if (card.intersects (labels))
            {
                // With the stack starting at 44, labels at 700 and a card 295 high, the bottom
                // becomes 696 and the card moves up to 401. If less room is left above the labels
                // the card shrinks, down to height 0, but never rises above the stack.
                const auto bottom = juce::jmax (meterCardStack.getY(), labels.getY() - 4);
                const auto height = juce::jmin (card.getHeight(), bottom - meterCardStack.getY());
                meterContainer->setBounds (card.getX(), bottom - height, card.getWidth(), height);
            }
        }

        if (graphInspectorPanel != nullptr)
        {
            if (rightColumnOpen && hasRightColumn && rightColumn.getWidth() > 0 && rightColumn.getHeight() > 0)
            {
                graphInspectorPanel->setBounds (rightColumn);
                graphInspectorPanel->setVisible (true);
                graphInspectorPanel->toFront (false);
            }
            else
            {
                graphInspectorPanel->setVisible (false);
            }
        }

        // The main panel and the inspector were just brought to the front, so these are raised
        // over them again; the divider comes last and ends on top of the other three.
        for (juce::Component* c : { static_cast<juce::Component*> (meterRow.get()), static_cast<juce::Component*> (meterContainer.get()),
                                    static_cast<juce::Component*> (helpPanel.get()), static_cast<juce::Component*> (columnDivider.get()) })
            if (c != nullptr && c->isVisible())
                c->toFront (false);

        // Comes after all the toFront calls above, which would otherwise leave an open library or
        // drawer covered.
        enforceOverlayZOrder (true);
        updateTextBackdrop();
        schedulePersistEditorSize();
    }

    // Outside the size check, and taken from what is really shown: an inspector that found no room
    // counts as off. The parameter is written only when it differs, since this runs at every step
    // of a handle drag.
    const bool inspectorVisible = graphInspectorPanel != nullptr && graphInspectorPanel->isVisible();
    if (auto* parameter = valueTreeState.getParameter ("graph_inspector_active"))
        if ((parameter->getValue() > 0.5f) != inspectorVisible)
            parameter->setValueNotifyingHost (inspectorVisible ? 1.0f : 0.0f);
}

void ZAROLimiterAudioProcessorEditorV2::updateTextBackdrop()
{
    if (background == nullptr || postDSPEQPanel == nullptr || postDSPEQPanel->getWidth() <= 0 || postDSPEQPanel->getHeight() <= 0)
        return;

    // What the screen shows under the panel: the editor's and its parents' own painting, then
    // the background over it. Half the size tells what lies behind each text and keeps it cheap.
    constexpr float scale = 0.5f;
    const auto area = postDSPEQPanel->getBounds();
    // At least one pixel each way: half of a 1-pixel panel would round to 0.
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                         juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)), true);
    {
        juce::Graphics g (picture);
        // Moves the panel's corner to the origin, then halves. For a panel at (190, 44), the
        // editor's point (390, 144) lands on (100, 50) in the picture.
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        Theme::TextBackdrop::paintUnderChildren (g, *this);
        const juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (background->getBounds()))
        {
            // paintEntireComponent draws from the component's own corner, so the origin moves to
            // where the background lies in the editor.
            g.setOrigin (background->getPosition());
            background->paintEntireComponent (g, false);
        }
    }
    // Handed over before the refresh, so that the texts are updated against the new picture.
    Theme::TextBackdrop::setPictureBehind (*postDSPEQPanel, picture);
    postDSPEQPanel->refreshBackdropTexts();
}

void ZAROLimiterAudioProcessorEditorV2::rightColumnDragStarted()
{
    // Starts from the width on screen, not the chosen one, so the handle does not jump when the
    // window had limited the column.
    rightColumnDragStartWidth = getRightColumnWidth();
}

void ZAROLimiterAudioProcessorEditorV2::rightColumnDragged (int distance)
{
    // The distance counts from the start of the drag, and moving right narrows the column: from
    // 600, a distance of 50 gives 550.
    rightColumnWidth = rightColumnDragStartWidth - distance;
    if (rightColumnAvailableWidth > 0)
    {
        if (rightColumnAvailableWidth < 322)
        {
            rightColumnWidth = 0;
        }
        else
        {
            const int limit = rightColumnAvailableWidth - 321;
            // The same limits as in resized(), here applied to the chosen width itself. With 1006
            // available, dragging to 900 stops at 685 and to 100 at 240.
            rightColumnWidth = juce::jlimit (juce::jmin (240, limit), juce::jmin (700, limit), rightColumnWidth);
        }
    }
    // The editor's own size has not changed, so JUCE would not call this by itself.
    resized();
    repaint();
}

void ZAROLimiterAudioProcessorEditorV2::rightColumnDragEnded()
{
    // Stored once at the end of the drag, not at each step, and without an undo entry.
    valueTreeState.state.setProperty ("ui_editor_right_column_width", rightColumnWidth, nullptr);
}

void ZAROLimiterAudioProcessorEditorV2::enforceOverlayZOrder (bool reposition)
{
    // The library is raised first, then the top bar over it, then the visible drawers, which end
    // above both. Hidden drawers are skipped and get their place in slideDrawerIn().
    if (libraryPanel != nullptr && libraryPanel->isVisible())
    {
        if (reposition)
            libraryPanel->setBounds (LibraryPanel::sheetBounds (getWidth(), getHeight(), libraryPanel->topOffset, libraryPanel->progress));
        libraryPanel->toFront (false);
        if (topBar != nullptr)
            topBar->toFront (false);
    }

    for (auto* slot : { &accountPanelPopup, &colorPanelPopup, &audioSettingsDrawer, &settingsGeneralDrawer, &optimizationDataDrawer })
        if (slot->host != nullptr && slot->host->isVisible())
        {
            if (reposition)
                slot->host->placeForProgress();
            slot->host->toFront (false);
        }
}

void ZAROLimiterAudioProcessorEditorV2::schedulePersistEditorSize() { sizePersistCall.request(); }

void ZAROLimiterAudioProcessorEditorV2::persistEditorSize()
{
    const int w = getWidth(), h = getHeight();
    // A layout pass caused by the handle or a panel switch leaves the size as it was, so nothing
    // is written then.
    if (w <= 0 || h <= 0 || (w == lastPersistedWidth && h == lastPersistedHeight))
        return;
    lastPersistedWidth = w;
    lastPersistedHeight = h;
    valueTreeState.state.setProperty ("ui_editor_main_w", w, nullptr);
    valueTreeState.state.setProperty ("ui_editor_main_h", h, nullptr);
}
