/*
 * Runs the standalone program's main window from construction to teardown. The constructor makes
 * the plug-in holder first, takes the editor from its processor, and only then places and shows
 * the window, because the placement needs the editor's size. While the window is on screen a timer
 * polls its position and stores it; size limits are sent again after moves and resizes. Mute
 * changes go from the holder's value to registered listeners, on the message thread. The
 * destructor and the reset to default both detach and delete the editor before the processor it
 * belongs to.
 */
#include "standalone/CustomStandaloneFilterWindow.h"

#include "standalone/StandaloneSettingsComponent.h"
#include "standalone/StateFileIO.h"
#include "ui/analysers/graph_panel/WindowingFramework.h"
#include "ui/editor/WindowManagerHints.h"

CustomStandaloneFilterWindow::CustomStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour)
    : juce::DocumentWindow (title, backgroundColour,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    // Set before anything else is built, so code that runs during construction can already find
    // the window. Until the next statements have run, pluginHolder is still null, which is why the
    // mute and device methods check it.
    getInstanceRef() = this;
    setLookAndFeel (&windowLookAndFeel);

    pluginHolder = std::make_unique<CustomStandalonePluginHolder>();
    // Before the editor is built: its standalone controls look the window up while they are made.
    StandaloneHostLink::set (this);

    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    // The button is a child of the window itself and not of the content, so it survives when
    // resetToDefaultState replaces the editor.
    juce::Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);

    if (auto* editor = pluginHolder->processor->createEditorIfNeeded())
        setContentOwned (editor, true);

    // Must follow setContentOwned, which fits the window to the editor: the placement uses the
    // window's current width and height.
    placeWindow();

    // Switching the frame must not resize the editor, which stores its own size: it would
    // grow by the old border on every start.
    const auto* content = getContentComponent();
    const auto contentSize = content != nullptr ? content->getBounds() : juce::Rectangle<int>();
    setUsingNativeTitleBar (true);

    if (content != nullptr)
        setContentComponentSize (contentSize.getWidth(), contentSize.getHeight());

    if (auto* editor = pluginHolder->processor->getActiveEditor())
        setResizable (editor->isResizable(), false);

    // A window with a constrainer has its size hints rewritten from it by JUCE's X11 peer at
    // every move and resize, less the frame; without one the hints stay as applySizeLimits
    // writes them after each of JUCE's own moves.
    setConstrainer (nullptr);
    applySizeLimits();
    setVisible (true);
    windowLossWatch = std::make_unique<NativeWindowLossWatch> (*this, [this] { closeButtonPressed(); });
    startTimer (CustomStandalonePluginHolder::statePollMillis);
    onScreenWatch = std::make_unique<OnScreenWatcher> (*this, [this] { onScreenChanged(); });
}

CustomStandaloneFilterWindow::~CustomStandaloneFilterWindow()
{
    // The on-screen watch has to go before the timer is stopped, because its callback can start
    // the timer again. Both states are then saved while the window and the processor still exist.
    windowLossWatch.reset();
    onScreenWatch.reset();
    stopTimer();
    writeWindowState();
    pluginHolder->savePluginState();

    {
        const juce::ScopedLock lock (pluginHolder->callbackLock);
        pluginHolder->releaseProcessor();
    }

    // JUCE expects the processor to be told before its active editor is deleted. The deletion
    // itself happens when the content is cleared below.
    if (auto& processor = pluginHolder->processor)
        if (auto* editor = processor->getActiveEditor())
            processor->editorBeingDeleted (editor);

    // Panels deregister from this window and the device manager while both still exist.
    clearContentComponent();

    // A dialog the user has already closed reads as null here, and deleting null does nothing.
    for (auto& dialog : settingsDialogs)
        delete dialog.getComponent();
    StandaloneHostLink::set (nullptr);
    pluginHolder.reset();

    // The look-and-feel is a member and is destroyed before the Component base, so the window must
    // let go of it first.
    setLookAndFeel (nullptr);
    getInstanceRef() = nullptr;
}

// Returns a reference to the pointer, so the constructor and destructor can set and clear it
// through the same call that others read it with.
CustomStandaloneFilterWindow*& CustomStandaloneFilterWindow::getInstanceRef()
{
    static CustomStandaloneFilterWindow* instance = nullptr;
    return instance;
}

//==============================================================================
void CustomStandaloneFilterWindow::placeWindow()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto w = getWidth(), h = getHeight();

    // Without a display there is no area to centre in, and the primary display asked for further
    // down would be null.
    if (displays.displays.isEmpty())
    {
        setTopLeftPosition (0, 0);
        return;
    }

    juce::Rectangle<int> bounds;
    auto windowState = StateFileIO::readXml (pluginHolder->getWindowStateFile());

    // A saved position counts only if both coordinates are present and neither is -100; otherwise
    // the window is centred on the primary display.
    if (windowState != nullptr && windowState->hasAttribute ("windowX") && windowState->hasAttribute ("windowY")
        && windowState->getIntAttribute ("windowX") != -100 && windowState->getIntAttribute ("windowY") != -100)
    {
        const juce::Rectangle<int> saved (windowState->getIntAttribute ("windowX"),
                                          windowState->getIntAttribute ("windowY"), w, h);
        const juce::Displays::Display* best = nullptr;
        // Starting at -1 lets even an overlap of 0 win, so best is set whenever there is a
        // display. With equal areas the later display wins. A window 1000 wide saved at x 1500 on
        // two 1920-wide screens side by side covers 420 of the first and 580 of the second, so the
        // second is chosen.
        juce::int64 bestOverlap = -1;

        for (const auto& display : displays.displays)
        {
            const auto overlap = display.totalArea.getIntersection (saved);
            const auto area = (juce::int64) overlap.getWidth() * overlap.getHeight();

            if (area >= bestOverlap)
            {
                bestOverlap = area;
                best = &display;
            }
        }

        const auto user = best->userArea;
        // Keeps one axis of the window inside the usable area. With an area from 0 to 1920 and a
        // width of 1000, an edge at 1500 becomes 920. A window wider than the area, say 2000,
        // starts at 0, so its left or top edge stays visible and the excess runs off the far side.
        const auto clampEdge = [] (int edge, int areaStart, int areaLength, int size)
        {
            if (edge < areaStart)
                return areaStart;

            return juce::jmin (edge, juce::jmax (areaStart, areaStart + areaLength - size));
        };

        bounds = { clampEdge (saved.getX(), user.getX(), user.getWidth(), w),
                   clampEdge (saved.getY(), user.getY(), user.getHeight(), h), w, h };
    }
    else
    {
        const auto user = displays.getPrimaryDisplay()->userArea;
        bounds = { user.getX() + user.getWidth() / 2 - w / 2, user.getY() + user.getHeight() / 2 - h / 2, w, h };
    }

    // The four false flags say that no edge is being dragged, so the constrainer treats this as a
    // placement and not as a resize.
    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setBoundsForComponent (this, bounds, false, false, false, false);
    else
        setBounds (bounds);
}

void CustomStandaloneFilterWindow::writeWindowState()
{
    const auto file = pluginHolder->getWindowStateFile();
    // The existing file is read first so that other attributes in it survive; only the two
    // coordinates are replaced.
    auto windowState = StateFileIO::readXml (file);

    if (windowState == nullptr)
        windowState = std::make_unique<juce::XmlElement> ("WindowState");

    // The frame's corner: the next start asks for the window there, and a window manager
    // places the frame, not the window inside it, at the asked position.
    const auto position = WindowManagerHints::frameTopLeft (*this);
    windowState->setAttribute ("windowX", position.x);
    windowState->setAttribute ("windowY", position.y);

    // Only a successful write is reported, so positionChange does not take a position for stored
    // when the file could not be written.
    if (StateFileIO::writeXml (file, *windowState))
        positionChange.setWritten (positionSnapshot());
}

// The position as bytes for comparison, such as "120 80". The space keeps 1, 23 apart from 12, 3.
// The block holds its own copy, so it outlives the local string.
juce::MemoryBlock CustomStandaloneFilterWindow::positionSnapshot() const
{
    const auto position = WindowManagerHints::frameTopLeft (*this);
    const juce::String text = juce::String (position.x) + " " + juce::String (position.y);
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

void CustomStandaloneFilterWindow::onScreenChanged()
{
    // Being off screen is not enough: a window that is hidden or not on the desktop does not count
    // as minimised. When it is not minimised, a timer already running is left alone, as starting
    // it again would restart its interval.
    const auto minimised = ! onScreenWatch->isOnScreen() && isOnDesktop() && isVisible();
    ZAROWindowing::ZAROMeterWindow::setNativeWindowsReleased (minimised);
    pluginHolder->setPollingSlowly (minimised);

    if (minimised)
    {
        // A move not yet settled is kept all the same.
        stopTimer();
        writeWindowState();
    }
    else if (! isTimerRunning())
        startTimer (CustomStandalonePluginHolder::statePollMillis);
}

void CustomStandaloneFilterWindow::timerCallback()
{
    // The position is sampled at each poll and positionChange decides when a write is due, so
    // moved() itself never touches the file.
    if (positionChange.shouldWrite (positionSnapshot(), juce::Time::currentTimeMillis()))
        writeWindowState();
}

// applySizeLimits adds this same border to the editor's limits, so the strip counts there too.
// With a native title bar the top border goes from 0 to 28, and an 800 by 600 editor needs a
// window content area of 800 by 628.
juce::BorderSize<int> CustomStandaloneFilterWindow::getContentComponentBorder()
{
    auto border = juce::DocumentWindow::getContentComponentBorder();

    // The native title bar has no room for the Options button; keep a strip for it, or the
    // menu could not be reached with the mouse.
    if (getTitleBarHeight() == 0 && ! isKioskMode())
        border.setTop (border.getTop() + optionsStripHeight);

    return border;
}

void CustomStandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();

    const auto titleHeight = getTitleBarArea().getHeight();

    // In JUCE's own title bar the button follows the bar's height, and jmax keeps it from going
    // negative in a bar lower than 8. In the strip it is 24 high, with 2 pixels free above and
    // below.
    if (titleHeight > 0)
        optionsButton.setBounds (8, 6, 60, juce::jmax (0, titleHeight - 8));
    else
        optionsButton.setBounds (8, 2, 60, optionsStripHeight - 4);

    applySizeLimits();
}

void CustomStandaloneFilterWindow::moved()
{
    juce::DocumentWindow::moved();
    // Comes after the base class has handled the move, so that these limits are the last ones
    // written.
    applySizeLimits();
}

void CustomStandaloneFilterWindow::paintOverChildren (juce::Graphics& g)
{
    juce::DocumentWindow::paintOverChildren (g);

    // Painting serves as a further trigger: the limits are sent again after a pause in painting
    // even if the window was neither moved nor resized.
    if (paintPauseWatch.paintFollowsPause())
        applySizeLimits();
}

void CustomStandaloneFilterWindow::applySizeLimits()
{
    auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent());
    // Smallest and largest size both start as the current size, which fixes the window when it is
    // not resizable or the editor has no constrainer. Otherwise the editor's limits are widened by
    // the frame: a minimum of 800 by 500 with a 28 high strip gives 800 by 528.
    juce::Point<int> minimum { getWidth(), getHeight() }, maximum = minimum;

    if (editor != nullptr && isResizable())
        if (auto* limits = editor->getConstrainer())
        {
            const auto border = getContentComponentBorder();
            const juce::Point<int> frame { border.getLeftAndRight(), border.getTopAndBottom() };
            minimum = juce::Point<int> { limits->getMinimumWidth(), limits->getMinimumHeight() } + frame;
            maximum = juce::Point<int> { limits->getMaximumWidth(), limits->getMaximumHeight() } + frame;
        }

    WindowManagerHints::setSizeLimits (*this, minimum, maximum);
}

// Only ends the message loop; the window is deleted later, when the application shuts down, and
// its position is written then. The loss of the native window takes the same path.
void CustomStandaloneFilterWindow::closeButtonPressed()
{
    pluginHolder->savePluginState();
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

void CustomStandaloneFilterWindow::buttonClicked (juce::Button*)
{
    // The menu answers later, when the window may be gone, so the callback goes through a safe
    // pointer. A menu dismissed without a choice returns 0, which matches no item.
    createOptionsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton),
                                       [safe = safeThis] (int result)
                                       {
                                           if (auto* window = safe.getComponent())
                                               window->handleOptionsMenuResult (result);
                                       });
}

//==============================================================================
void CustomStandaloneFilterWindow::setMuteInput (bool shouldMute)
{
    if (pluginHolder == nullptr)
        return;

    // The old value has to be read before the assignment, so that setting the same state again
    // does not notify anyone.
    const auto wasMuted = (bool) pluginHolder->shouldMuteInput.getValue();
    pluginHolder->shouldMuteInput = shouldMute;

    if (wasMuted != shouldMute)
        notifyMuteInputListeners (shouldMute);
}

bool CustomStandaloneFilterWindow::isInputMuted() const
{
    return pluginHolder != nullptr && static_cast<bool> (pluginHolder->shouldMuteInput.getValue());
}

juce::AudioDeviceManager* CustomStandaloneFilterWindow::getAudioDeviceManager()
{
    // The device manager belongs to the holder, so the pointer must not be kept beyond the
    // window's life.
    return pluginHolder != nullptr ? &pluginHolder->deviceManager : nullptr;
}

void CustomStandaloneFilterWindow::addMuteInputListener (MuteInputListener* listener)
{
    const juce::ScopedLock lock (muteInputListenersLock);
    // Adding a listener twice has no effect, so one removal is enough. The list does not own its
    // listeners; each must deregister before it is deleted.
    muteInputListeners.addIfNotAlreadyThere (listener);
}

void CustomStandaloneFilterWindow::removeMuteInputListener (MuteInputListener* listener)
{
    const juce::ScopedLock lock (muteInputListenersLock);
    muteInputListeners.removeFirstMatchingValue (listener);
}

void CustomStandaloneFilterWindow::notifyMuteInputListeners (bool isMuted)
{
    juce::Array<MuteInputListener*> listeners;

    {
        // The list is copied under the lock and the listeners are called without it, so a callback
        // may add or remove listeners without disturbing the loop.
        const juce::ScopedLock lock (muteInputListenersLock);
        listeners = muteInputListeners;
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        for (auto* listener : listeners)
            listener->muteInputStateChanged (isMuted);

        return;
    }

    // Delivered later: skip a listener that deregistered (and may be deleted) meanwhile.
    juce::MessageManager::callAsync ([safe = safeThis, listeners, isMuted]
    {
        for (auto* listener : listeners)
        {
            // Looked up again for each listener, because the previous callback may have deleted
            // the window.
            auto* window = safe.getComponent();

            if (window == nullptr)
                return;

            bool stillRegistered = false;

            {
                const juce::ScopedLock lock (window->muteInputListenersLock);
                // Compares only the address, so a listener that has since been deleted is not
                // touched.
                stillRegistered = window->muteInputListeners.contains (listener);
            }

            if (stillRegistered)
                listener->muteInputStateChanged (isMuted);
        }
    });
}

//==============================================================================
juce::PopupMenu CustomStandaloneFilterWindow::createOptionsMenu()
{
    juce::PopupMenu menu;
    menu.addItem (audioSettingsItem, juce::translate ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (saveStateItem, juce::translate ("Save current state..."));
    menu.addItem (loadStateItem, juce::translate ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetStateItem, juce::translate ("Reset to default state"));
    return menu;
}

void CustomStandaloneFilterWindow::handleOptionsMenuResult (int itemId)
{
    switch (itemId)
    {
        case audioSettingsItem: showAudioSettingsDialog(); break;
        case saveStateItem:     pluginHolder->askUserToSaveState ({}); break;
        case loadStateItem:     pluginHolder->askUserToLoadState ({}); break;
        case resetStateItem:    resetToDefaultState(); break;
        default: break;
    }
}

juce::DialogWindow* CustomStandaloneFilterWindow::showAudioSettingsDialog()
{
    // Takes the channel count from the main bus's default layout, not its current one: a stereo
    // default gives 2, a missing processor or bus gives 0.
    const auto channelsOfMainBus = [this] (bool isInput)
    {
        if (auto& processor = pluginHolder->processor)
            if (auto* bus = processor->getBus (isInput, 0))
                return juce::jmax (0, bus->getDefaultLayout().size());

        return 0;
    };

    auto content = std::make_unique<CustomStandalonePluginHolder::SettingsComponent> (
        *pluginHolder, pluginHolder->deviceManager, channelsOfMainBus (true), channelsOfMainBus (false));
    content->setSize (500, 550);

    juce::DialogWindow::LaunchOptions options;
    // The colour must be read before the next statement, where release() hands the content to the
    // options and leaves the pointer null.
    options.dialogBackgroundColour = content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.content.setOwned (content.release());
    options.dialogTitle = juce::translate ("Audio/MIDI Settings");
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    options.componentToCentreAround = nullptr;

    // Drops the entries of dialogs closed since the last call, so the list does not grow with
    // every opening.
    settingsDialogs.removeIf ([] (const auto& dialog) { return dialog == nullptr; });
    auto* dialog = options.launchAsync();
    settingsDialogs.add (dialog);
    return dialog;
}

void CustomStandaloneFilterWindow::resetToDefaultState()
{
    // The holder and its device manager stay, so the audio device remains open; the processor, its
    // editor and the stored plug-in state are replaced.
    auto& holder = *pluginHolder;

    {
        const juce::ScopedLock lock (holder.callbackLock);
        holder.releaseProcessor();
    }

    if (holder.processor != nullptr)
        if (auto* editor = holder.processor->getActiveEditor())
            holder.processor->editorBeingDeleted (editor);

    // Deletes the editor while its processor still exists. The lock is not held here, nor while
    // the new editor is built.
    clearContentComponent();

    {
        const juce::ScopedLock lock (holder.callbackLock);
        holder.releaseProcessor();
        holder.processor.reset();
    }

    (void) holder.getPluginStateFile().deleteFile();

    {
        // Comes after the deletion of the state file, so that the new processor does not start
        // from the old state.
        const juce::ScopedLock lock (holder.callbackLock);
        holder.createProcessor();
    }

    if (auto* editor = holder.processor->createEditorIfNeeded())
        setContentOwned (editor, true);

    // Held to the end of the method, so releasing the new processor and preparing it for the
    // current device happen as one step.
    const juce::ScopedLock lock (holder.callbackLock);
    holder.releaseProcessor();
    holder.prepareProcessorForDevice (holder.deviceManager.getCurrentAudioDevice());
}
