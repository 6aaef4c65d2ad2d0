// The analyser views as graph tiles, at each kind's smallest tile size and at a tile filling
// the largest editor, in every language: their texts are whole and apart, and their controls
// keep off the values and drawings they sit beside.
#include "AnalyserTestSupport.h"

#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/graph_panel/GraphLayoutEngine.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/analysers/meters/CompositeMeter.h"
#include "ui/analysers/meters/MeterBlockBase.h"
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"
#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/analysers/stereo/PolarSampleComponent3D.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/widgets/LockButtonComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace analyser_tile_text_fit_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
using K = GraphKind;

// One row of the test's table. The test calls prepare once the tile has its bounds and before a
// second layout, then passes geometryFaults only the lines drawn by the tile's content or its
// children. Both are called without a check, and an empty std::function would throw, so a row with
// nothing to do names noPreparation or noGeometry.
struct TileView
{
    const char* name;
    K kind;
    std::function<void (juce::Component& container, ZAROLimiterAudioProcessor& processor)> prepare;
    /** Faults of the view's own geometry, given what it drew (root: the tile). */
    std::function<juce::StringArray (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>& lines)> geometryFaults;
};

// Reaches the concrete container behind the factory's plain Component. The type named here has to
// be the one the factory builds for the row's kind, so change the two together; a mismatch is
// recorded as a test failure.
template <typename Container>
Container& as (juce::Component& c)
{
    auto* container = dynamic_cast<Container*> (&c);
    EXPECT_NE (container, nullptr);
    return *container;
}

void noPreparation (juce::Component&, ZAROLimiterAudioProcessor&) {}
juce::StringArray noGeometry (GraphPanel::GraphTile&, const std::vector<ui::DrawnLine>&) { return {}; }

// Maps a part at any depth into the tile's coordinates, the same ones the recorded ink uses, so
// parts with different parents and lines of text can be compared directly.
juce::Rectangle<float> boundsIn (GraphPanel::GraphTile& tile, juce::Component& part)
{
    return tile.getLocalArea (&part, part.getLocalBounds()).toFloat();
}

/** Every component of the kind inside the part. */
template <typename Kind>
std::vector<Kind*> allInside (juce::Component& part)
{
    // The part itself is not tested, only what lies below it, and hidden children count too.
    std::vector<Kind*> found;
    for (auto* child : part.getChildren())
    {
        if (auto* match = dynamic_cast<Kind*> (child))
            found.push_back (match);
        // A match is searched as well, so a component of the kind nested in another of that kind
        // is found. The recursive call leaves out the child it starts from, so nothing is listed
        // twice.
        const auto deeper = allInside<Kind> (*child);
        found.insert (found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

/** The padlocks sat on the first letter of the meter captions ("OUTPUT" in English). */
juce::StringArray meteringFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>& lines)
{
    juce::StringArray faults;
    const auto locks = allInside<LockButtonComponent> (*tile.content);
    // Without this count the loop below would pass on a view that shows no padlocks at all.
    if (locks.size() != 3)
        faults.add (juce::String ((int) locks.size()) + " padlocks");
    for (auto* lock : locks)
    {
        // Two pixels of clearance on each side: a padlock at x 10 and 12 wide claims 8 to 24, so
        // ink ending at x 9 on the same height is already a fault.
        const auto area = boundsIn (tile, *lock).expanded (2.0f);
        for (const auto& line : lines)
            if (line.getInk().intersects (area))
                faults.add ("a padlock " + area.toString() + " touches \"" + line.text + "\" (ink " + line.getInk().toString() + ")");
    }
    return faults;
}

/** The dB and frequency labels (drawn into a cached layer, out of the recorder's sight) stay
    inside the view and off its buttons, whose captions change with the language. */
juce::StringArray spectrumFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>&)
{
    juce::StringArray faults;
    auto& container = as<SharedFftContainer> (*tile.content);
    auto& view = container.getAnalyser();
    // The labels are worked out again from the view's present size, with the same height and bold
    // font for measuring and for finding their ink. A change to how the view picks its label font
    // has to be followed here.
    const auto geometry = SpectrumLayout::viewGeometry (view.getWidth(), view.getHeight());
    const juce::Font font (geometry.labelFontHeight, juce::Font::bold);
    // The settings button belongs to the container and the channel buttons to the view inside it,
    // which is why the overlap check below is made in tile coordinates.
    std::vector<juce::Component*> controls { &container.getSettingsButton() };
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        controls.push_back (&view.getChannelButton (c));
    // A layout that dropped nearly every label would pass both checks in the loop, so fewer than
    // four is a fault in itself.
    const auto labels = SpectrumLayout::axisLabels (view.getWidth(), view.getHeight(), -100.0f, font);
    if (labels.size() < 4)
        faults.add (juce::String ((int) labels.size()) + " axis labels");
    for (const auto& label : labels)
    {
        const auto ink = AxisLabelThinning::inkOf (label, font);
        if (! view.getLocalBounds().toFloat().contains (ink))
            faults.add ("the label \"" + label.text + "\" " + ink.toString() + " outside the view " + view.getLocalBounds().toString());
        // The ink is relative to the view, so it is moved by the view's place in the tile: with
        // the view at (10, 30), ink at (4, 100) is compared at (14, 130).
        const auto inTile = ink + boundsIn (tile, view).getPosition();
        for (auto* control : controls)
            if (control->isVisible() && inTile.intersects (boundsIn (tile, *control)))
                faults.add ("the label \"" + label.text + "\" " + inTile.toString() + " under " + control->getName() + " " + boundsIn (tile, *control).toString());
    }
    return faults;
}

/** A signal on the left channels only, through the meters' own engine as the audio would. */
void feedLeftOnly (juce::Component& c, ZAROLimiterAudioProcessor& processor)
{
    auto& block = as<MeterBlockBase> (c);
    // The processor is shared by all the tiles of the run, so the rate and block size are set
    // again here before any frames are written.
    processor.prepareToPlay (48000.0, 512);
    MeterSampleRing::Values v;
    v.inputLeft = v.outputLeft = 0.5f;
    v.inputRight = v.outputRight = 0.0f;
    v.gainA = v.gainB = 1.0f;
    // Each round writes 256 equal frames and lets the block take them in with tick(), until the
    // display value at index 2 has climbed above -20. A level of 0.5 is about -6 dB, which leaves
    // ample room. The outcome of the wait is not looked at here; leftOnlyMeteringFaults tests the
    // same value and reports it.
    pumpUntil ([&]
               {
                   for (int i = 0; i < 256; ++i)
                       processor.meterRing.write (v);
                   block.tick();
                   return block.getDisplayValues()[2] > -20.0f;
               },
               5000);
}

/** The silent right channels kept their columns and read their floor beside the left ones. */
juce::StringArray leftOnlyMeteringFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>& lines)
{
    auto faults = meteringFaults (tile, lines);
    auto& block = as<MeterBlockBase> (*tile.content);
    if (block.getDisplayValues()[2] <= -20.0f)
        faults.add ("no level reached the meters");
    // The input and output meters: "-inf" shown (not hidden) beside the left channel's level.
    int floorReadings = 0;
    // A line counts if a composite meter painted it, at least one of its glyphs is not fully
    // transparent, and digits remain once "-inf" is taken out. So "-6.0 -inf" counts, while "-inf
    // -inf" does not, as no level stands beside the floor. Both readings of a meter must therefore
    // come out as one recorded line.
    for (const auto& line : lines)
        if (dynamic_cast<Gui::CompositeMeter*> (line.painter) != nullptr && line.text.contains ("-inf")
            && std::any_of (line.glyphs.begin(), line.glyphs.end(), [] (const ui::DrawnGlyph& glyph) { return glyph.colour.getAlpha() > 0; })
            && line.text.replace ("-inf", "").containsAnyOf ("0123456789"))
            ++floorReadings;
    if (floorReadings != 2)
        faults.add (juce::String (floorReadings) + " silent channels read their floor beside a level, not 2");
    return faults;
}

/** PARTY and 3D covered the upper right of the half disc in a small tile. */
juce::StringArray polarSampleFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>&)
{
    juce::StringArray faults;
    auto& display = as<SharedPolarSampleContainer> (*tile.content).getDisplay();
    const auto plot = display.plotGeometry();
    const auto disc = PolarSampleComponent::createHalfCirclePlotPath (plot.centreX, plot.centreY, plot.radius);
    // Shrinking the half disc to almost nothing would also keep the buttons off it, so a radius
    // below 20 is a fault.
    if (plot.radius < 20.0f)
        faults.add ("a half disc of radius " + juce::String (plot.radius));
    for (auto* button : { &display.getPartyButton(), &display.getThreeDButton() })
    {
        const auto b = button->getBounds();
        // Pixel centres are tried against the path itself, not its bounding box, so a button may
        // sit in the corner beside the arc. The button's bounds and the path are both taken in the
        // display's coordinates.
        for (int y = b.getY(); y < b.getBottom(); ++y)
            for (int x = b.getX(); x < b.getRight(); ++x)
                if (disc.contains ((float) x + 0.5f, (float) y + 0.5f))
                {
                    faults.add ("\"" + button->getButtonText() + "\" " + b.toString() + " over the half disc " + disc.getBounds().toString());
                    // The break leaves only the inner loop; moving y to the bottom ends the outer
                    // one too, so a button is reported once and not for every covered pixel.
                    y = b.getBottom();
                    break;
                }
    }
    return faults;
}

/** In 3-D the toggles and the view-angle panel lay over the half dome. */
juce::StringArray polarSample3DFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>&)
{
    juce::StringArray faults;
    auto& display = as<SharedPolarSampleContainer> (*tile.content).getDisplay();
    std::vector<juce::Rectangle<int>> controls { display.getPartyButton().getBounds(), display.getThreeDButton().getBounds() };
    // The view-angle panel is an obstacle only while the display says it has room for it.
    if (display.perspectivePanelFits())
        controls.push_back (display.getPerspectivePanel()->getBounds());
    const auto context = display.projection3D();
    // Walks a grid of 13 elevations from 0 to 90 degrees and 65 azimuths from 0 to 180 over a dome
    // of radius 1. For example e = 6 and a = 32 give 45 and 90 degrees, the point (0, 0.707,
    // 0.707), which is then projected to the screen.
    for (int e = 0; e <= 12; ++e)
        for (int a = 0; a <= 64; ++a)
        {
            const auto elevation = (float) e / 12.0f * juce::MathConstants<float>::halfPi;
            const auto azimuth = (float) a / 64.0f * juce::MathConstants<float>::pi;
            const auto [x, y] = context.toScreen (std::cos (elevation) * std::cos (azimuth), std::cos (elevation) * std::sin (azimuth),
                                                  std::sin (elevation));
            for (const auto& control : controls)
                if (control.toFloat().contains (x, y))
                {
                    faults.add ("the dome at (" + juce::String (x) + ", " + juce::String (y) + ") under " + control.toString());
                    // The first bad point ends the check, as its neighbours would mostly repeat
                    // the same fault.
                    return faults;
                }
            if (! display.getLocalBounds().toFloat().contains (x, y))
            {
                faults.add ("the dome at (" + juce::String (x) + ", " + juce::String (y) + ") outside the view " + display.getLocalBounds().toString());
                return faults;
            }
        }
    return faults;
}

/** The view's lines of text as the tile shows them now. */
std::vector<ui::DrawnLine> linesOfView (GraphPanel::GraphTile& tile)
{
    // Recording the whole tile also catches the tile's own title, so only lines painted by the
    // content or something inside it are kept.
    std::vector<ui::DrawnLine> lines;
    for (const auto& line : ui::recordDrawnText (tile))
        if (line.painter == tile.content.get() || tile.content->isParentOf (line.painter))
            lines.push_back (line);
    return lines;
}

/** The close cross sat on the "Average" caption, the gear over the card's top edge, a wide
    tile's plot lay under a card three columns wide, and a small tile's under a card of eleven
    drop-downs. Where the rows scroll, each is scrolled into sight and read there. */
juce::StringArray spectrogramOverlayFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>& lines)
{
    juce::StringArray faults;
    auto& container = as<SharedSpectrogramContainer> (*tile.content);
    const auto card = boundsIn (tile, *container.settingsCards[0]);
    const auto close = boundsIn (tile, *container.closeSettingsButton);
    const auto gear = boundsIn (tile, *container.settingsButton);
    const auto view = boundsIn (tile, container);
    auto& rowsView = container.settingsRowsView;
    const auto rows = boundsIn (tile, rowsView);
    // Takes the size of the scrolled content but the position of its visible window, so the scroll
    // offset plays no part when the two heights are compared.
    const auto content = boundsIn (tile, container.settingsRowsContent).withPosition (rows.getPosition());

    if (gear.intersects (card))
        faults.add ("the gear " + gear.toString() + " over the card " + card.toString());
    if (gear.getY() < view.getY() + 2.0f || ! view.contains (gear))
        faults.add ("the gear " + gear.toString() + " on the view's edge " + view.toString());
    if (! card.contains (close))
        faults.add ("the close button " + close.toString() + " outside the card");
    if (close.intersects (rows))
        faults.add ("the close button " + close.toString() + " over the rows " + rows.toString());
    // In a view wider than 1000 pixels the card may take a tenth of the area: 2400 by 1800 allows
    // 432,000 square pixels, such as a card of 600 by 720.
    if (view.getWidth() > 1000.0f && card.getWidth() * card.getHeight() > 0.1f * view.getWidth() * view.getHeight())
        faults.add ("the card " + card.toString() + " hides much of the plot " + view.toString());
    // More than half the height or more than half the width is accepted, as the plot still shows
    // beside or below the card; only both together are a fault.
    if (card.getHeight() > 0.5f * view.getHeight() && card.getWidth() > 0.5f * view.getWidth())
        faults.add ("the card " + card.toString() + " covers more than half the plot " + view.toString() + " both ways");
    if (! card.contains (rows))
        faults.add ("the rows " + rows.toString() + " outside the card " + card.toString());

    const bool scrolls = content.getHeight() > rows.getHeight();
    if (scrolls != rowsView.getVerticalScrollBar().isVisible())
        faults.add (juce::String (scrolls ? "no scroll bar for rows that scroll" : "a scroll bar for rows that all show"));

    // Used for the lines as first shown and again after each scroll; the prefix tells the reports
    // apart. Text below a size of 10, or under the close button or gear, is a fault.
    const auto readAt = [&] (const std::vector<ui::DrawnLine>& shown, const juce::String& where)
    {
        for (const auto& fault : ui::findTextsSmallerThan (shown, 10.0f))
            faults.add (where + fault);
        for (const auto& line : shown)
            if (line.getInk().intersects (close) || line.getInk().intersects (gear))
                faults.add (where + "the close button or gear on \"" + line.text + "\"");
    };
    // The test itself runs findTextFaults on these first lines, so only the checks special to the
    // overlay are made here.
    readAt (lines, {});

    for (int row = 0; row < SharedSpectrogramContainer::settingsRowCount; ++row)
    {
        auto& label = container.settingsLabels[(size_t) row];
        auto& dropdown = container.settingsDropdowns[(size_t) row];
        // Caption and drop-down are judged as one row, in the coordinates of the scrolled content.
        const auto whole = label.getBounds().getUnion (dropdown.getBounds());
        const auto caption = "\"" + label.getText() + "\" ";
        if (! container.settingsRowsContent.getLocalBounds().contains (whole))
            faults.add (caption + whole.toString() + " outside the rows' area");
        if (dropdown.getHeight() < 20 || dropdown.getWidth() < 40)
            faults.add (caption + "with a drop-down of " + dropdown.getBounds().toString());
        // Such a row can't be whole at any scroll position, so it is reported once and the
        // scrolled checks are skipped.
        if (whole.getHeight() > rowsView.getHeight())
        {
            faults.add (caption + "taller than the rows' visible area " + rows.toString());
            continue;
        }
        // When nothing scrolls, the first reading has already covered every row.
        if (! scrolls)
            continue;
        // The viewport stops at the end of its content, so a late row need not reach the top: with
        // 400 pixels of content, 150 visible and a row at 370, the view stops at 250 and the row
        // shows at 120. Hence the test for being in sight, not for an exact position.
        rowsView.setViewPosition (0, whole.getY());
        if (! rows.contains (boundsIn (tile, dropdown)) || ! rows.contains (boundsIn (tile, label)))
            faults.add (caption + "not in sight when scrolled to");
        // The text has to be recorded anew, since the lines passed in show the rows before
        // scrolling.
        const auto shown = linesOfView (tile);
        readAt (shown, "scrolled to " + caption + ": ");
        for (const auto& fault : ui::findTextFaults (shown, ui::KnownTexts::ofInterface()))
            faults.add ("scrolled to " + caption + ": " + fault);
    }
    rowsView.setViewPosition (0, 0);
    return faults;
}

/** Peaks across the window, a louder one among them, so that the view calls out their levels. */
void feedPeaks (juce::Component& c, ZAROLimiterAudioProcessor&)
{
    auto& view = *as<SharedWaveformContainer> (c).waveform;
    view.setSampleRate (48000.0);
    const auto windowPoints = (int) std::lround (view.getWindowSeconds() * view.pointsPerSecond());
    // At least 1, so the remainder below never divides by zero. In a window of 1000 points the
    // spacing is 120 and the newest 60 points stay quiet, which gives eight peaks, at 120, 240 and
    // so on to 960 points from the newest. The one at 240 is the louder.
    const int spacing = juce::jmax (1, (int) (0.12 * windowPoints));
    WaveformSampleRing::Values v;
    v.gainA = v.gainB = 1.0f;
    for (int point = 0; point < windowPoints; ++point)
    {
        // Points are written oldest first, so the last one written has distance 0 from the newest.
        const int fromNewest = windowPoints - 1 - point;
        const bool peak = fromNewest >= (int) (0.06 * windowPoints) && fromNewest % spacing == 0;
        const float level = peak ? (fromNewest / spacing == 2 ? 0.9f : 0.5f) : 0.05f;
        v.inputLeft = v.inputRight = v.outputLeft = v.outputRight = level;
        // One point is made of recordsPerPoint records, so folding the same values that many times
        // makes each peak exactly one point wide.
        for (int i = 0; i < WaveformModel::recordsPerPoint; ++i)
            view.getHistory().fold (v, view.getDbFloor());
    }
    // Called after the whole window is filled, so that the call-outs are chosen from the finished
    // history.
    view.updatePeakCallouts();
}

/** The peak call-outs are drawn, whole inside the view. */
juce::StringArray waveformPeakFaults (GraphPanel::GraphTile& tile, const std::vector<ui::DrawnLine>& lines)
{
    juce::StringArray faults;
    auto& view = *as<SharedWaveformContainer> (*tile.content).waveform;
    const auto placed = view.calloutPlacements();
    // With no call-outs the loop below would have nothing to test and the row would pass.
    if (placed.empty())
        faults.add ("no peak call-out");
    for (const auto& callout : placed)
    {
        // Rounded to whole pixels first, so an overhang of a fraction that rounds away is
        // accepted.
        if (! view.getLocalBounds().contains (callout.box.toNearestInt()))
            faults.add ("the call-out \"" + callout.text + "\" " + callout.box.toString() + " outside the view " + view.getLocalBounds().toString());
        // Only the text up to the first space is looked for: a call-out reading "-0.9 dB" is found
        // by "-0.9". A text without a space is looked for whole.
        if (std::none_of (lines.begin(), lines.end(), [&] (const ui::DrawnLine& line) { return line.text.contains (callout.text.upToFirstOccurrenceOf (" ", false, false)); }))
            faults.add ("the call-out \"" + callout.text + "\" is not drawn");
    }
    return faults;
}

// One kind may have several rows, each in another state. The names go into the fault messages and
// the file names of saved pictures, so two rows with the same name would overwrite each other's
// pictures.
const TileView tileViews[] = {
    { "waveform", K::waveform, noPreparation, noGeometry },
    { "waveform peaks", K::waveform, feedPeaks, waveformPeakFaults },
    { "spectrum", K::spectrum, noPreparation, spectrumFaults },
    { "metering", K::metering, noPreparation, meteringFaults },
    { "metering left only", K::metering, feedLeftOnly, leftOnlyMeteringFaults },
    { "polar sample", K::polarSample, noPreparation, polarSampleFaults },
    { "polar sample 3-D", K::polarSample,
      [] (juce::Component& c, ZAROLimiterAudioProcessor&)
      { as<SharedPolarSampleContainer> (c).getDisplay().getThreeDButton().setToggleState (true, juce::sendNotificationSync); },
      polarSample3DFaults },
    { "spectrogram settings", K::spectrogram,
      [] (juce::Component& c, ZAROLimiterAudioProcessor&) { as<SharedSpectrogramContainer> (c).setSettingsOverlayVisible (true); },
      spectrogramOverlayFaults },
};

// The size is a function of the kind because the smallest tile differs between kinds, while the
// largest ignores it.
struct TileSize
{
    const char* name;
    std::function<juce::Point<int> (K)> of;
};

const TileSize tileSizes[] = {
    { "smallest", [] (K kind) { const auto s = GraphLayout::sizesOf (kind); return juce::Point<int> (s.minWidth, s.minHeight); } },
    { "largest", [] (K) { return juce::Point<int> (2500, 1900); } },
};

// Builds each of the eight views at both sizes, so sixteen tiles for every language. Faults are
// gathered as text and expected to be empty once at the end, so a single run lists them all.
TEST (AnalyserTileTextFit, EveryViewFitsItsTilesInEveryLanguage)
{
    // Text widths depend on the typeface, so it is set before anything is laid out or measured.
    UiTypeface::installAsDefault(); // as the editor's looks do
    ProcessorAndParent p;
    juce::StringArray faults;

    for (const auto& code : locales::languageCodes())
    {
        // The language is loaded and its messages handled before the tiles are built, so they are
        // laid out with its texts from the start.
        LocaleManager::getInstance().loadLocale (code);
        pumpMessages (20);
        for (const auto& view : tileViews)
            for (const auto& size : tileSizes)
            {
                const auto where = code + " " + view.name + " " + size.name;
                const auto bounds = size.of (view.kind);
                // A new tile for every combination keeps an open overlay or a 3-D toggle from
                // reaching the next one. The processor and its parameters are shared throughout.
                GraphPanel::GraphTile tile (view.kind, GraphKinds::layoutName (view.kind),
                                            AnalyserContainerFactory::create (view.kind, AnalyserContainerFactory::Host::graphTile,
                                                                              p.processor(), p.tree()));
                p.parent.setSize (bounds.x, bounds.y);
                p.parent.addAndMakeVisible (tile);
                tile.setBounds (0, 0, bounds.x, bounds.y);
                view.prepare (*tile.content, p.processor());
                // Lays the tile out again after prepare, which may have changed what is shown;
                // setting the same bounds again would not cause a layout.
                tile.resized();
                pumpMessages (30);

                // The tile's own title band is the panel's; the view's texts are below it.
                juce::Image picture;
                std::vector<ui::DrawnLine> lines;
                for (const auto& line : ui::recordDrawnText (tile, &picture))
                    if (line.painter == tile.content.get() || tile.content->isParentOf (line.painter))
                        lines.push_back (line);
                // Pictures are saved for narrow tiles only; the largest size, 2500 wide, is
                // checked but not written.
                if (size.of (view.kind).x < 1000)
                    ui::savePng (picture, "tile_text_fit_" + where.replace (" ", "_"));
                for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                    faults.add (where + ": " + fault);
                for (const auto& fault : view.geometryFaults (tile, lines))
                    faults.add (where + ": " + fault);
                // The tile ends with this iteration while the parent lives on, so it is taken out
                // of the parent first.
                p.parent.removeChildComponent (&tile);
            }
    }
    // The locale manager is shared by the whole process, so English is put back for the tests that
    // follow.
    LocaleManager::getInstance().loadLocale ("en");
    pumpMessages (20);
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace analyser_tile_text_fit_test
