/*
 * Stores one data set per view, copies the selected one into the displayed vectors and draws it
 * over the grid. New data or a view change goes through updateCurrentDisplay(), which may move the
 * level axis before the repaint; painting then maps the copied points with the grid's current
 * range. The header reports view and channel choices through callbacks, and a locale change
 * refills its texts. Layout runs from the header to the grid, because the grid's margins and lock
 * button depend on the header's result.
 */
#include "ui/correction/FilterGraphPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

FilterGraphPanel::FilterGraphPanel()
{
    setBorderThickness (1.4f);

    grid = std::make_unique<GridComponent>();
    grid->setBufferedToImage (true);
    addAndMakeVisible (*grid);
    grid->setDrawPlotPanel (true);

    // Added after the grid, so it lies in front of it where the two overlap; the grid covers the
    // whole panel.
    header = std::make_unique<GraphHeaderBar>();
    header->onViewSelected = [this] (int index) { viewSelected (index); };
    header->onChannelsChanged = [this] (bool left, bool right) { channelsChanged (left, right); };
    addAndMakeVisible (*header);

    LocaleManager::getInstance().addLocaleListener (this);
    // Called directly to set the first texts. Both children must exist by now, since it writes to
    // the header and lays out the grid.
    localeChanged();

    // Starts at the same -2 to 10 dB as GraphAutoRange, which compares new levels with its own
    // stored range and not with the grid's.
    grid->configureYAxis (-2.0f, 10.0f, 2.0f, "dB", true);
    grid->setLabelColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xC7));
    GridComponent::XAxisConfig axis;
    axis.minHz = 0.0f;
    axis.maxHz = 20000.0f;
    // The axis is logarithmic from 20 Hz: its first line and label are there, not at 0 Hz.
    axis.gridFrequencies = { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
    grid->configureXAxis (axis);
}

FilterGraphPanel::~FilterGraphPanel()
{
    // The manager can outlive this panel, so it must not keep a pointer to it.
    LocaleManager::getInstance().removeLocaleListener (this);
    header->onViewSelected = nullptr;
    header->onChannelsChanged = nullptr;
}

void FilterGraphPanel::setGraphData (GraphDataType type,
                                     const std::vector<float>& frequenciesHz,
                                     const std::vector<float>& leftDb,
                                     const std::vector<float>& rightDb,
                                     const juce::String& label)
{
    auto& set = dataSets[type];
    set.frequenciesHz = frequenciesHz;
    set.leftDb = leftDb;
    set.rightDb = rightDb;
    set.label = label;
    // Settled once when the data arrives, so display and painting need not scan for non-finite
    // values again.
    set.complete = GraphAutoRange::isDrawable (frequenciesHz, leftDb, rightDb);

    // Data for the other view is only stored; viewSelected() brings it up later.
    if (type == currentView)
        updateCurrentDisplay();
}

const GraphDataSet* FilterGraphPanel::findDataSet (GraphDataType type) const
{
    // Uses find() because operator[] would add an empty set for a view that has no data yet.
    auto it = dataSets.find (type);
    return it == dataSets.end() ? nullptr : &it->second;
}

void FilterGraphPanel::setHeaderControlsVisible (bool visible)
{
    header->showViewSelector = visible;
    header->showChannelButtons = visible;
    header->reserveLockSlot = visible;
    // Called explicitly because the header's size may not change, and setBounds() alone would then
    // skip its layout. It must follow the flags it reads and precede the panel's own resized(),
    // which reads the resulting lock slot.
    header->resized();
    resized();
    repaint();
}

void FilterGraphPanel::updateCurrentDisplay()
{
    const auto* set = findDataSet (currentView);

    // A missing or incomplete set empties the plot but leaves the axis and the automatic range as
    // they were.
    if (set == nullptr || ! set->complete)
    {
        displayedFrequencies.clear();
        displayedLeft.clear();
        displayedRight.clear();
        repaint();
        return;
    }

    displayedFrequencies = set->frequenciesHz;
    displayedLeft = set->leftDb;
    displayedRight = set->rightDb;

    float lo = 0.0f, hi = 0.0f;
    GraphAutoRange::levelExtent (displayedLeft, displayedRight, lo, hi);

    // One autoRange serves both views, so after a view switch the new levels are judged against
    // the range and maximum left by the previous view.
    const auto decision = autoRange.update (lo, hi, grid->isYAxisLocked(), grid->isYRangeSet());
    if (decision.apply)
        grid->setYAxisRange (decision.min, decision.max, false);

    repaint();
}

void FilterGraphPanel::syncViewControls()
{
    const int count = header->viewSelector.getSegments().size();
    // The inner maximum keeps the upper limit at 0 when there are no segments, as jlimit needs
    // limits in order.
    header->viewSelector.setSelectedIndex (juce::jlimit (0, std::max (count - 1, 0), (int) currentView));
    header->viewSelector.repaint();
}

juce::StringArray FilterGraphPanel::viewLabels() const
{
    auto& locale = LocaleManager::getInstance();
    // The order must match GraphDataType, because a segment's index is cast straight to it: 0 is
    // target, 1 is filterResponse.
    return { locale.getString ("convo_target_short"), locale.getString ("convo_filter_short") };
}

void FilterGraphPanel::viewSelected (int index)
{
    const int count = header->viewSelector.getSegments().size();
    index = juce::jlimit (0, std::max (count - 1, 0), index);

    if (index == (int) currentView)
        return;

    // Set before the controls are synchronised, so that a selection reported back with the same
    // index would end at the check above.
    currentView = (GraphDataType) index;
    syncViewControls();
    updateCurrentDisplay();
}

void FilterGraphPanel::channelsChanged (bool left, bool right)
{
    showLeftChannel = left;
    showRightChannel = right;
    // A repaint is enough: the level range covers both channels, so hiding one does not move the
    // axis.
    repaint();
}

void FilterGraphPanel::localeChanged()
{
    header->viewSelector.setSegments (viewLabels());
    header->viewSelector.repaint();
    // New label lengths change the selector's natural width even though the header keeps its size.
    header->resized();

    auto& locale = LocaleManager::getInstance();
    const auto leftText = locale.getString ("graph_left_channel");
    const auto rightText = locale.getString ("graph_right_channel");
    header->leftButton->setStateTexts (leftText, leftText);
    header->rightButton->setStateTexts (rightText, rightText);
    header->leftButton->updateButtonText();
    header->rightButton->updateButtonText();

    syncViewControls();
    resized();
    repaint();
}

void FilterGraphPanel::refreshThemeColours()
{
    setBorderThickness (1.4f);
    repaint();
    // The grid was handed this colour as a value, so it has to be given again; the curve colours
    // are read at each paint.
    grid->setLabelColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xC7));
    grid->repaint();
    header->refreshThemeColours();
    repaint();
}

void FilterGraphPanel::paint (juce::Graphics& g)
{
    // Only the card is drawn here. The curves wait for paintOverChildren(), since the grid is a
    // child and would otherwise be painted on top of them.
    RoundedPanelBase::paint (g);
}

void FilterGraphPanel::resized()
{
    if (grid == nullptr || header == nullptr)
        return;

    // With controls the header is 38 high and the plot's top margin 40. Without them the header
    // needs only its 16 pixels of side margin, so a panel at least that wide gets height 0 and
    // margin 24, and a narrower one gets 12 and 14.
    const bool controls = header->showViewSelector || header->showChannelButtons;
    const bool full = header->fullLayoutMinimumWidth() <= getWidth();
    const int headerHeight = controls ? 38 : (full ? 0 : 12);
    header->setBounds (0, 0, getWidth(), headerHeight);

    grid->setMargins (50.0f, headerHeight == 0 ? 24.0f : (float) (headerHeight + 2), 20.0f, 30.0f);

    // Read after the header's setBounds(), which can recompute it. The slot is in header
    // coordinates, and these fit the grid too because both start at the panel's top left corner.
    const auto slot = header->lockSlot;
    grid->setLockButtonBounds (slot.getWidth() > 0 && slot.getHeight() > 0 ? slot : juce::Rectangle<int> (3, 2, 18, 18));

    // Margins or lock bounds may have changed while the size did not, a case in which setBounds()
    // does not trigger a layout.
    grid->resized();
    grid->setBounds (0, 0, getWidth(), getHeight());
}

// Either path may be null; drawnPointCount() passes two nulls to count points by exactly the rules
// that painting uses. Returns the number of points kept, and leaves the paths untouched when there
// are none.
int FilterGraphPanel::buildChannelPaths (bool leftChannel, juce::Path* line, juce::Path* fill) const
{
    if (grid == nullptr)
        return 0;

    const auto& values = leftChannel ? displayedLeft : displayedRight;
    const auto plot = grid->getPlotBounds();
    const float y = plot.getY(), h = plot.getHeight();
    const float yMin = grid->getYMin(), yMax = grid->getYMax();
    const size_t n = std::min ({ displayedFrequencies.size(), displayedLeft.size(), displayedRight.size() });

    int kept = 0;
    float lastX = 0.0f;

    for (size_t i = 0; i < n; ++i)
    {
        const float hz = displayedFrequencies[i];
        if (hz > 20000.0f)
            continue;

        const float px = grid->frequencyToX (hz);
        // Screen y grows downwards, so the level is measured up from the bottom edge: with a range
        // of -2 to 10 and a height of 240, 4 dB lands 120 above the bottom.
        const float py = y + h - (values[i] - yMin) / (yMax - yMin) * h;
        // Points outside the range are dropped, not clamped, so the line runs straight between the
        // kept neighbours. The NaN test catches 0 / 0 from a range of zero height.
        if (std::isnan (py) || py < y || py > y + h)
            continue;

        if (kept == 0)
        {
            if (line != nullptr)
                line->startNewSubPath (px, py);
            if (fill != nullptr)
            {
                // The fill begins on the bottom edge below the first kept point and is closed
                // below the last one, while the line stays open.
                fill->startNewSubPath (px, y + h);
                fill->lineTo (px, py);
            }
        }
        else
        {
            if (line != nullptr)
                line->lineTo (px, py);
            if (fill != nullptr)
                fill->lineTo (px, py);
        }

        lastX = px;
        ++kept;
    }

    if (kept > 0 && fill != nullptr)
    {
        fill->lineTo (lastX, y + h);
        fill->closeSubPath();
    }

    return kept;
}

int FilterGraphPanel::drawnPointCount (bool leftChannel) const
{
    if (leftChannel ? ! showLeftChannel : ! showRightChannel)
        return 0;
    return buildChannelPaths (leftChannel, nullptr, nullptr);
}

void FilterGraphPanel::paintOverChildren (juce::Graphics& g)
{
    if (grid == nullptr)
        return;

    // These bounds are in grid coordinates and need no conversion, as the grid fills the panel
    // from its origin.
    const auto plot = grid->getPlotBounds();
    const float w = plot.getWidth(), h = plot.getHeight();

    juce::Graphics::ScopedSaveState saved (g);

    if (w > 0.0f && h > 0.0f)
    {
        if (w > 1.0f && h > 1.0f)
        {
            juce::Path clip;
            // The radius is limited to half the shorter side: a plot 200 wide and 20 high gets 10,
            // not 15.
            clip.addRoundedRectangle (plot, std::min (15.0f, std::min (w, h) / 2.0f));
            g.reduceClipRegion (clip);
        }
        else
        {
            g.reduceClipRegion (plot.toNearestInt());
        }
    }

    juce::Path leftLine, leftFill, rightLine, rightFill;
    const int leftKept = showLeftChannel ? buildChannelPaths (true, &leftLine, &leftFill) : 0;
    const int rightKept = showRightChannel ? buildChannelPaths (false, &rightLine, &rightFill) : 0;

    auto fillWith = [&] (const juce::Path& path, juce::Colour colour)
    {
        // The gradient spans the plot and not the curve, fading from about half opacity at the top
        // to almost none at the bottom, so equal heights have equal tint in every fill.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0x80), 0.0f, plot.getY(),
                                                 colour.withAlpha ((juce::uint8) 0x03), 0.0f, plot.getBottom(), false));
        g.fillPath (path);
    };
    auto strokeWith = [&] (const juce::Path& path, juce::Colour colour)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0xCC));
        g.strokePath (path, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    };

    const auto leftColour = TC::Graph::LEFT_CHANNEL;
    const auto rightColour = TC::Graph::RIGHT_CHANNEL;

    // Both fills come before both lines, so neither channel's fill covers the other's line.
    if (leftKept > 0)
        fillWith (leftFill, leftColour);
    if (rightKept > 0)
        fillWith (rightFill, rightColour);
    if (leftKept > 0)
        strokeWith (leftLine, leftColour);
    if (rightKept > 0)
        strokeWith (rightLine, rightColour);
}

void FilterGraphPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The graph has no use for the wheel; the nearest enabled ancestor (isEnabled also looks at
    // that ancestor's parents) gets it, so the page around it still scrolls.
    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
    {
        if (ancestor->isEnabled())
        {
            // The event's position is converted to the ancestor's coordinates. Only this one
            // ancestor is called; with none enabled the wheel is ignored.
            ancestor->mouseWheelMove (e.getEventRelativeTo (ancestor), wheel);
            return;
        }
    }
}
