/*
 * Hosts one of two views, the main editor or a blackout cover, and keeps the window's size limits,
 * saved size and view in step. A view switch stores the old view's size, changes activeView, swaps
 * the child components and then applies the new view's limits, in that order. Size limits depend
 * on the display the editor is on, so they are worked out again on a move and once more when the
 * window is really on screen. Resizing lays out the visible view and requests that the size be
 * stored in the processor's state tree.
 */
#include "ui/editor/MasterEditor.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/editor/EditorDisplayClamp.h"
#include "ui/editor/ThemeAutoSwitcher.h"
#include "ui/editor/ThemeStartup.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/ThemeManager.h"

namespace
{
constexpr int mainMinWidth = 900, mainMinHeight = 560;
constexpr int maxWidth = 2550, maxHeight = 2040;

// Opaque cover shown in place of the main editor. It only reports the button click through onWake;
// the owner decides what follows and deletes the cover.
class ExtractedProductBlackoutOverlay : public juce::Component
{
public:
    ExtractedProductBlackoutOverlay()
    {
        setOpaque (true);
        wakeButton.setButtonText ("WAKE");
        wakeButton.setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::CorePalette::DARK_CONTROL);
        wakeButton.setColour (juce::TextButton::textColourOffId, TemplateConstantsV2::GraphPalette::BORDER_GRAY);
        wakeButton.onClick = [this]
        {
            if (onWake)
                onWake();
        };
        addAndMakeVisible (wakeButton);
    }

    ~ExtractedProductBlackoutOverlay() override = default;

    void paint (juce::Graphics& g) override { g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG); }

    void resized() override
    {
        // In a view smaller than 144 x 108 the button is kept inside, so the user can always wake.
        const int w = juce::jmin (64, getWidth()), h = juce::jmin (28, getHeight());
        // In a 960 x 780 view the button lands at 816, 672, which leaves 80 px to the right and
        // bottom edges. In a 100 x 60 view both wanted positions are negative and become 0.
        const int x = juce::jlimit (0, juce::jmax (0, getWidth() - w), getWidth() - 144);
        const int y = juce::jlimit (0, juce::jmax (0, getHeight() - h), getHeight() - 108);
        wakeButton.setBounds (x, y, w, h);
    }

    std::function<void()> onWake;
    juce::TextButton wakeButton;
};
} // namespace

bool MasterEditor::isValidMainSize (int width, int height)
{
    if (width < mainMinWidth || width > maxWidth || height < mainMinHeight || height > maxHeight)
        return false;
    // The shape is checked as well as the range: 960 x 780 has a ratio of about 1.23 and passes,
    // while 1400 x 560 gives 2.5 and fails. The height is at least 560 here, so the division is
    // sound.
    const auto ratio = (double) width / (double) height;
    return ratio >= 1.0 && ratio <= 2.4;
}

juce::ValueTree MasterEditor::stateTree() const
{
    // A ValueTree is a handle to shared data, so properties set on the returned copy land in the
    // processor's state.
    return processor.getValueTreeState().state;
}

MasterEditor::MasterEditor (ZAROLimiterAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    // Set before the main editor is built, so the reference already points here while that
    // constructor runs.
    ChildWindowHelper::pluginEditorRef() = this;
    setOpaque (true);

    auto state = stateTree();
    ThemeStartup::establishThemeSeeds (state);

    auto& themeManager = Theme::ThemeManager::getInstance();
    themeManager.pruneEditorRoots();
    bool listed = false;
    // An editor already in the list must not be added a second time.
    for (auto& root : themeManager.editorRoots)
        listed = listed || root.getComponent() == this;
    if (! listed)
        themeManager.editorRoots.emplace_back (this);

    setResizable (true, true);
    applyResizeLimits();

    mainEditor = std::make_unique<ZAROLimiterAudioProcessorEditorV2> (processor, processor.getValueTreeState());
    addAndMakeVisible (*mainEditor);

    applyResizeLimits();
    restoreMainSize();
    mainEditor->setBounds (getLocalBounds());

    // The editor has no window during construction, so the display used above is provisional;
    // limits and size are settled later, once it is on screen.
    scheduleInitialLayoutSync();
}

MasterEditor::~MasterEditor()
{
    ThemeAutoSwitcher::getInstance().detachFrom (processor.getValueTreeState());

    auto& roots = Theme::ThemeManager::getInstance().editorRoots;
    // Entries whose component is already gone are dropped along with this editor's own.
    roots.erase (std::remove_if (roots.begin(), roots.end(), [this] (const auto& r) { return r == nullptr || r.getComponent() == this; }),
                 roots.end());

    ChildWindowHelper::detachChildWindowsForParent (this);
    // Another editor may have taken over the reference since, and its entry must stay.
    if (ChildWindowHelper::pluginEditorRef().get() == this)
        ChildWindowHelper::pluginEditorRef() = nullptr;

    // The views are deleted here, while this object's other members still exist.
    blackoutOverlay.reset();
    mainEditor.reset();
}

void MasterEditor::applyResizeLimits (juce::Point<int> sizeToKeep)
{
    // The minimum follows the active view, so activeView has to be set before this is called. The
    // blackout cover may shrink to 1 x 1.
    const bool blackout = getActiveView() == ActiveView::Blackout;
    const int minW = blackout ? 1 : mainMinWidth, minH = blackout ? 1 : mainMinHeight;
    int w = maxWidth, h = maxHeight;
    EditorDisplayClamp::clampEditorSizeToDisplay (this, w, h, minW, minH);
    // A size to keep may lift the maximum above the display's limit, but not above the fixed one.
    // With a display limit of 1880 and a width of 2000 to keep, the maximum is 2000; with 1200 to
    // keep it stays 1880.
    setResizeLimits (minW, minH, juce::jlimit (w, maxWidth, sizeToKeep.x), juce::jlimit (h, maxHeight, sizeToKeep.y));
}

bool MasterEditor::getSavedSizeForView (ActiveView, int& width, int& height) const
{
    const auto state = stateTree();
    const int w = state.getProperty ("ui_editor_main_w", 0);
    const int h = state.getProperty ("ui_editor_main_h", 0);
    // Missing properties read as 0 and fail this test, so the outputs keep the caller's values
    // unless a valid pair was stored.
    if (! isValidMainSize (w, h))
        return false;
    width = w;
    height = h;
    return true;
}

void MasterEditor::restoreMainSize (juce::Point<int> sizeToKeep)
{
    // The default size, which stays when no valid size was saved.
    int w = 960, h = 780;
    getSavedSizeForView (ActiveView::Main, w, h);
    const auto saved = juce::Point<int> (w, h);
    EditorDisplayClamp::clampEditorSizeToDisplay (this, w, h, mainMinWidth, mainMinHeight);
    // The display margin is for sizes the editor does not have yet.
    w = juce::jmax (w, juce::jmin (saved.x, sizeToKeep.x));
    // With 2000 saved and a display limit of 1880, a current size of 2000 is kept, one of 1900
    // gives 1900, and one of 1200 gives 1880.
    h = juce::jmax (h, juce::jmin (saved.y, sizeToKeep.y));
    if (w != getWidth() || h != getHeight())
        setBounds (getX(), getY(), w, h);
}

void MasterEditor::scheduleInitialLayoutSync()
{
    // Several events can ask for the sync; one waiting call is enough, and after a success none is
    // needed.
    if (initialLayoutSynced || initialLayoutSyncPending)
        return;
    initialLayoutSyncPending = true;

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MasterEditor> (this)]
                                     {
                                         if (safe == nullptr)
                                             return;
                                         auto& self = *safe;
                                         // Cleared before the checks below, so that an attempt
                                         // made too early can be repeated by a later visibility,
                                         // parent or move event.
                                         self.initialLayoutSyncPending = false;
                                         if (self.initialLayoutSynced)
                                             return;
                                         auto* top = self.getTopLevelComponent();
                                         const bool onScreen = (top != nullptr && top->getPeer() != nullptr) || self.isShowing();
                                         if (! onScreen || self.getWidth() <= 0 || self.getHeight() <= 0)
                                             return;
                                         self.applyResizeLimits();
                                         if (self.getActiveView() == ActiveView::Main)
                                             self.restoreMainSize();
                                         // Called directly because an unchanged size would not
                                         // trigger a layout by itself.
                                         self.resized();
                                         self.initialLayoutSynced = true;
                                     });
}

void MasterEditor::visibilityChanged()
{
    if (isVisible())
        scheduleInitialLayoutSync();
}

void MasterEditor::parentHierarchyChanged()
{
    scheduleInitialLayoutSync();
}

void MasterEditor::moved()
{
    // The largest allowed size depends on the display, and a move may have brought the editor to
    // another one.
    applyResizeLimits();
    if (! initialLayoutSynced)
        scheduleInitialLayoutSync();
}

void MasterEditor::paint (juce::Graphics& g)
{
    // Opaque whatever the theme, so the window never paints what lies behind the editor and a
    // live see-through background can compose its frames over this fill.
    g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG_RAISED.withAlpha (1.0f));
}

void MasterEditor::resized()
{
    if (mainEditor != nullptr && mainEditor->isVisible())
        mainEditor->setBounds (getLocalBounds());
    if (blackoutOverlay != nullptr && blackoutOverlay->isVisible())
        blackoutOverlay->setBounds (getLocalBounds());
    schedulePersistCurrentViewSize();
}

void MasterEditor::schedulePersistCurrentViewSize() { sizePersistCall.request(); }

void MasterEditor::persistCurrentViewSize()
{
    // This call does the work of a pending request, so that request is dropped.
    sizePersistCall.cancel();
    const int w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;

    // Each view has its own slot and property names, so a blackout size does not overwrite the
    // main one.
    const int slot = getActiveView() == ActiveView::Blackout ? 1 : 0;
    // A size equal to the last one stored for this view leaves the state tree untouched.
    if (w == lastPersistedWidth[slot] && h == lastPersistedHeight[slot])
        return;
    lastPersistedWidth[slot] = w;
    lastPersistedHeight[slot] = h;

    auto state = stateTree();
    state.setProperty (slot == 1 ? "ui_editor_blackout_w" : "ui_editor_main_w", w, nullptr);
    state.setProperty (slot == 1 ? "ui_editor_blackout_h" : "ui_editor_main_h", h, nullptr);
}

void MasterEditor::switchToBlackout()
{
    // Views are components and are swapped on the message thread. A call from there takes effect
    // before returning; from another thread the switch is posted, and skipped if the editor is
    // gone by then.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        performViewSwitch (ActiveView::Blackout);
        return;
    }
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MasterEditor> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->performViewSwitch (ActiveView::Blackout);
                                     });
}

void MasterEditor::switchToMain()
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        performViewSwitch (ActiveView::Main);
        return;
    }
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MasterEditor> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->performViewSwitch (ActiveView::Main);
                                     });
}

void MasterEditor::performViewSwitch (ActiveView view)
{
    if (view == ActiveView::Blackout)
    {
        // Nothing to do only if the cover really exists; a matching activeView alone is not
        // enough.
        if (getActiveView() == ActiveView::Blackout && blackoutOverlay != nullptr)
            return;

        // Must come before activeView changes, because the slot is chosen from it; otherwise the
        // main size would be stored as the blackout size.
        persistCurrentViewSize();
        // Read before the new limits are applied, since applying them can resize the editor.
        const juce::Point<int> size { getWidth(), getHeight() };
        activeView = (int) ActiveView::Blackout;
        // The main editor is deleted, not hidden, and waking builds a new one.
        mainEditor.reset();

        auto overlay = std::make_unique<ExtractedProductBlackoutOverlay>();
        overlay->onWake = [safe = juce::Component::SafePointer<MasterEditor> (this)]
        {
            if (safe != nullptr)
                safe->switchToMain();
        };
        blackoutOverlay = std::move (overlay);
        addAndMakeVisible (*blackoutOverlay);

        applyResizeLimits (size);
        blackoutOverlay->setBounds (getLocalBounds());
        blackoutOverlay->toFront (false);
        resized();
        repaint();
        return;
    }

    if (getActiveView() == ActiveView::Main && mainEditor != nullptr)
        return;

    persistCurrentViewSize();
    // The blackout view's current size, which limits how far the saved main size may exceed the
    // display margin.
    const juce::Point<int> size { getWidth(), getHeight() };
    activeView = (int) ActiveView::Main;
    blackoutOverlay.reset();

    mainEditor = std::make_unique<ZAROLimiterAudioProcessorEditorV2> (processor, processor.getValueTreeState());
    addAndMakeVisible (*mainEditor);

    // The main view's larger minimums take effect here, so a cover shrunk below 900 x 560 grows
    // again before the saved size is restored.
    applyResizeLimits (size);
    restoreMainSize (size);
    resized();
    repaint();
}
