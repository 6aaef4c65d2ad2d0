#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/ChildProcesses.h"
#include "support/LoadedLibrarySymbol.h"
#include "support/PluginHostFixture.h"
#include "support/TestSupport.h"

#include "processor/PluginStateBlob.h"
#include "processor/ZaroLimiterProcessor.h"
#include "services/UserManualWindow.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <dlfcn.h>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace vst3_editor_test
{
using mendora::test::childProcesses;
using mendora::test::childProgramsSince;
using mendora::test::PluginHostFixture;
using mendora::test::processesRunning;

/** JUCE looks the window-manager atoms up without creating them, and a bare X server (Xvfb
    without a window manager) has none: windows then fail with BadAtom. Holds a connection that
    creates them, the way a window manager would, for as long as it lives (a server with no
    client left resets and forgets its atoms). */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        auto openDisplay = (void* (*) (const char*)) dlsym (x11, "XOpenDisplay");
        auto internAtom = (unsigned long (*) (void*, const char*, int)) dlsym (x11, "XInternAtom");
        auto sync = (int (*) (void*, int)) dlsym (x11, "XSync");
        if (openDisplay == nullptr || internAtom == nullptr || sync == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;
        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            internAtom (display, name, 0);
        sync (display, 0);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            if (auto closeDisplay = (int (*) (void*)) dlsym (x11, "XCloseDisplay"))
                closeDisplay (display);
        if (x11 != nullptr)
            dlclose (x11);
    }

private:
    void* x11 = nullptr;
    void* display = nullptr;
};

class Vst3EditorHost : public PluginHostFixture
{
protected:
    void SetUp() override
    {
        atoms = std::make_unique<WindowManagerAtoms>();
        PluginHostFixture::SetUp();
    }

    void TearDown() override
    {
        PluginHostFixture::TearDown();
        atoms.reset();
    }

    std::unique_ptr<WindowManagerAtoms> atoms;
};

/** Puts the editor on the desktop in a titled window of its own, as a host does, and waits
    until it shows. */
bool showInItsOwnWindow (juce::AudioProcessorEditor& editor)
{
    editor.setTopLeftPosition (20, 20);
    editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible (true);
    return mendora::test::pumpUntil ([&] { return editor.isShowing(); }, 5000);
}

/** The window's pixels as the X server shows them, the plug-in's own child window included
    (a component snapshot of the host side would only show the host's empty frame). Invalid
    when no grabber is installed. */
juce::Image grabWindow (juce::ComponentPeer& peer, const juce::File& target)
{
    target.deleteFile();
    juce::ChildProcess grab;
    const auto windowId = "0x" + juce::String::toHexString ((juce::pointer_sized_int) peer.getNativeHandle());
    if (! grab.start (juce::StringArray { "import", "-window", windowId, target.getFullPathName() }))
        return {};
    grab.waitForProcessToFinish (10000);
    return juce::ImageFileFormat::loadFrom (target);
}

/** What one of the plug-in's rotary knobs shows: found in the plug-in's own component tree by
    the knob's title, its value label's text and its slider's value. */
struct KnobReading
{
    bool found = false;
    juce::String text;
    double value = 0.0;
};

/** The plug-in carries its own copy of the framework, with its own desktop; the same code
    and layout as the test's copy, so the test can walk the plug-in's components once it has
    the plug-in's desktop. Returns that copy's Desktop::getInstance(), or null.

    Call it only once the plug-in's view is attached: until then the plug-in's own message
    thread runs that copy, and the desktop singleton is made without a lock. A call from the
    test's thread could then make a second desktop beside the plug-in's (its X handler makes
    one as soon as another client moves a top-level window), and the test would walk an
    empty one. */
using DesktopGetter = juce::Desktop& (*) ();

DesktopGetter pluginDesktopGetter (const juce::File& bundle)
{
    const auto binary = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    return reinterpret_cast<DesktopGetter> (mendora::test::findLoadedFunction (binary, "_ZN4juce7Desktop11getInstanceEv"));
}

// Strings of the plug-in's copy that are empty point at that copy's own read-only empty
// string, on which the test's copy would count references (and fault). Names are therefore
// compared in place, and strings the plug-in made are copied character by character.
struct ComponentNameTag
{
    using type = juce::String juce::Component::*;
    friend type memberOf (ComponentNameTag);
};

template <typename Tag, typename Tag::type member>
struct MemberAccess
{
    friend typename Tag::type memberOf (Tag) { return member; }
};

template struct MemberAccess<ComponentNameTag, &juce::Component::componentName>;

bool hasName (const juce::Component& component, const char* name)
{
    return component.*memberOf (ComponentNameTag {}) == name;
}

juce::String copyOfPluginString (juce::String&& made)
{
    alignas (juce::String) unsigned char storage[sizeof (juce::String)];
    auto* held = new (storage) juce::String (std::move (made));
    if (held->isEmpty())
        return {}; // the plug-in's static empty string: owns nothing, must not be released here

    juce::String copy (held->toRawUTF8());
    held->~String();
    return copy;
}

juce::String labelText (juce::Component& label)
{
    return copyOfPluginString (static_cast<juce::Label&> (label).getText());
}

juce::Component* findChild (juce::Component& parent, const char* name)
{
    for (auto* child : parent.getChildren())
        if (hasName (*child, name))
            return child;
    return nullptr;
}

juce::Component* findKnob (juce::Component& root, const juce::String& title)
{
    if (auto* label = findChild (root, "KnobLabel"))
        if (findChild (root, "ValueLabel") != nullptr && findChild (root, "RotarySlider") != nullptr
            && labelText (*label).removeCharacters ("\n") == title)
            return &root;

    for (auto* child : root.getChildren())
        if (auto* knob = findKnob (*child, title))
            return knob;
    return nullptr;
}

KnobReading readKnob (juce::Desktop& desktop, const juce::String& title)
{
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        if (auto* knob = findKnob (*desktop.getComponent (i), title))
        {
            KnobReading reading;
            reading.found = true;
            reading.text = labelText (*findChild (*knob, "ValueLabel"));
            reading.value = static_cast<juce::Slider*> (findChild (*knob, "RotarySlider"))->getValue();
            return reading;
        }
    }
    return {};
}

int countColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 4)
        for (int x = 0; x < image.getWidth(); x += 4)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

TEST_F (Vst3EditorHost, Vst3EditorOpensOnTheDesktopAndClosesCleanly)
{
    auto& plugin = instance();
    ASSERT_TRUE (plugin.hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 960);
    EXPECT_EQ (editor->getHeight(), 780);

    ASSERT_TRUE (showInItsOwnWindow (*editor));
    // Lets the plug-in's run-loop handlers map, lay out and paint its view; a loaded machine
    // may take a while, so the window is grabbed again until it shows the view or time is up.
    mendora::test::pumpMessages (300);
    EXPECT_EQ (editor->getWidth(), 960);
    EXPECT_EQ (editor->getHeight(), 780);

    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto shotFile = mendora::test::artefactsFolder().getChildFile ("vst3_editor_on_desktop.png");
    auto shot = grabWindow (*peer, shotFile);
    const auto deadline = juce::Time::getMillisecondCounter() + 15000;
    while (shot.isValid() && countColours (shot) <= 20 && juce::Time::getMillisecondCounter() < deadline)
    {
        mendora::test::pumpMessages (250);
        shot = grabWindow (*peer, shotFile);
    }
    if (shot.isValid())
    {
        EXPECT_EQ (shot.getWidth(), 960);
        EXPECT_EQ (shot.getHeight(), 780);
        // A blank or one-colour window means the plug-in's view never painted.
        EXPECT_GT (countColours (shot), 20);
    }

    editor.reset();
    mendora::test::pumpMessages (100);
    EXPECT_EQ (plugin.getActiveEditor(), nullptr);
}

juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

/** RMS of the plug-in's output for a steady 1 kHz tone, once a few blocks have let any
    smoothing settle. */
double outputLevel (juce::AudioPluginInstance& host)
{
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    double level = 0.0;
    for (int block = 0; block < 24; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (block * blockSize + i) / 48000.0));
        host.processBlock (buffer, midi);
        level = buffer.getRMSLevel (0, 0, blockSize);
    }
    return level;
}

// The host makes the editor off the plug-in's message thread, so the knobs' parameter
// attachments only reach them through the plug-in's message queue: the knobs must still show
// the parameters' plain values, and opening the editor must change neither a correction
// parameter nor the sound.
TEST_F (Vst3EditorHost, Vst3EditorKnobsShowTheCorrectionParametersAndLeaveThemAlone)
{
    auto& host = instance();
    const auto pluginDesktop = pluginDesktopGetter (vst3Bundle());
    if (pluginDesktop == nullptr)
        GTEST_SKIP() << "the plug-in binary has no symbol table to find its desktop in";

    auto* mixParameter = hostParameter (host, "Post-DSP EQ Wet/Dry");
    auto* gainParameter = hostParameter (host, "Post-DSP EQ Gain");
    ASSERT_NE (mixParameter, nullptr);
    ASSERT_NE (gainParameter, nullptr);
    EXPECT_FLOAT_EQ (mixParameter->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (gainParameter->getValue(), 0.5f);
    host.prepareToPlay (48000.0, 512);
    const auto levelBefore = outputLevel (host);
    ASSERT_GT (levelBefore, 0.01);

    // The correction stage's own parameters; the navigation's page switches are left out, as
    // the editor picks its page when it opens.
    std::vector<std::pair<juce::AudioProcessorParameter*, float>> correctionBefore;
    for (auto* parameter : host.getParameters())
        if (parameter->getName (100).startsWith ("Post-DSP EQ"))
            correctionBefore.emplace_back (parameter, parameter->getValue());
    ASSERT_EQ (correctionBefore.size(), (size_t) 8);

    std::unique_ptr<juce::AudioProcessorEditor> editor (host.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (showInItsOwnWindow (*editor));
    // The view is attached: the plug-in's framework now runs on this thread.
    auto* desktop = &pluginDesktop();

    auto expectKnobs = [&] (const char* mixText, double mix, const char* gainText, double gain)
    {
        const auto mixReading = readKnob (*desktop, "MIX");
        const auto gainReading = readKnob (*desktop, "GAIN");
        ASSERT_TRUE (mixReading.found);
        ASSERT_TRUE (gainReading.found);
        EXPECT_EQ (mixReading.text, juce::String (mixText));
        EXPECT_DOUBLE_EQ (mixReading.value, mix);
        EXPECT_EQ (gainReading.text, juce::String (gainText));
        EXPECT_NEAR (gainReading.value, gain, 1.0e-6);
    };

    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return readKnob (*desktop, "MIX").text == "100"; }, 15000))
        << "the plug-in's view never showed its MIX knob";
    mendora::test::pumpMessages (200);
    {
        SCOPED_TRACE ("defaults");
        expectKnobs ("100", 100.0, "0.0", 0.0);
        EXPECT_FLOAT_EQ (mixParameter->getValue(), 1.0f);
        EXPECT_FLOAT_EQ (gainParameter->getValue(), 0.5f);
        EXPECT_NEAR (outputLevel (host) / levelBefore, 1.0, 1.0e-4) << "the sound changed with the editor open";
        for (const auto& [parameter, value] : correctionBefore)
            EXPECT_EQ (parameter->getValue(), value) << parameter->getName (100);
    }

    // Values the host sets (40 % and -6 dB) reach the knobs.
    mixParameter->setValueNotifyingHost (0.4f);
    gainParameter->setValueNotifyingHost (0.25f);
    mendora::test::pumpUntil ([&] { return readKnob (*desktop, "GAIN").text == "-6.0"; }, 15000);
    {
        SCOPED_TRACE ("set by the host");
        expectKnobs ("40", 40.0, "-6.0", -6.0);
        EXPECT_FLOAT_EQ (mixParameter->getValue(), 0.4f);
        EXPECT_FLOAT_EQ (gainParameter->getValue(), 0.25f);
        // 60 % dry plus 40 % wet at -6 dB.
        EXPECT_NEAR (outputLevel (host) / levelBefore, 0.6 + 0.4 * juce::Decibels::decibelsToGain (-6.0), 2.0e-3);
    }

    editor.reset();
    mendora::test::pumpMessages (100);
    host.releaseResources();
}

TEST_F (Vst3EditorHost, Vst3EditorRestoresTheSizeStoredInTheState)
{
    auto& plugin = instance();

    // A state saved while the editor was 1100 x 800, wrapped as JUCE's VST3 host keeps it.
    juce::MemoryBlock componentState;
    {
        ZAROLimiterAudioProcessor source;
        source.getValueTreeState().state.setProperty ("ui_editor_main_w", 1100, nullptr);
        source.getValueTreeState().state.setProperty ("ui_editor_main_h", 800, nullptr);
        componentState = PluginStateBlob::write (source.getValueTreeState().copyState(), source.getPostDSPEQTree().copyState());
    }
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1100);
    EXPECT_EQ (editor->getHeight(), 800);
    editor.reset();
}
/** Ends the web view's processes if opening the manual has not returned in time, so that a
    blocked editor fails the test instead of hanging it. */
class OpeningWatchdog
{
public:
    explicit OpeningWatchdog (std::set<int> before)
        : childrenBefore (std::move (before)),
          watcher ([this]
                   {
                       std::unique_lock<std::mutex> lock (mutex);
                       if (done.wait_for (lock, std::chrono::seconds (60), [this] { return returned; }))
                           return;
                       fired = true;
                       for (auto pid : childProcesses())
                           if (childrenBefore.count (pid) == 0)
                               ::kill (pid, SIGKILL);
                   })
    {
    }

    /** Call once the opening returned; true when the watchdog had to end it. */
    bool stop()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            returned = true;
        }
        done.notify_all();
        watcher.join();
        return fired;
    }

private:
    std::set<int> childrenBefore;
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false;
    std::atomic<bool> fired { false };
    std::thread watcher;
};

// In a host the web view must not run in a forked copy of the host (which can inherit a lock
// held by another of the host's threads and never answer): the manual's web view runs as the
// helper program shipped in the bundle, and opening it leaves the editor responsive.
TEST_F (Vst3EditorHost, ManualOpenedFromThePluginRunsTheWebViewInTheHelperProgram)
{
    auto& plugin = instance();
    const auto binary = vst3Bundle().getChildFile ("Contents/x86_64-linux/MendoraEQAU.so");
    const auto helper = binary.getSiblingFile ("MendoraWebView");
    ASSERT_TRUE (helper.existsAsFile()) << "the bundle carries no web view program at " << helper.getFullPathName();
    using OpenManual = UserManualWindow* (*) ();
    using ThreadCheck = bool (*) ();
    const auto openManual = reinterpret_cast<OpenManual> (mendora::test::findLoadedFunction (binary, "_ZN15BottomMenuPopup14openUserManualEv"));
    const auto onPluginsMessageThread = reinterpret_cast<ThreadCheck> (
        mendora::test::findLoadedFunction (binary, "_ZN4juce14MessageManager24existsAndIsCurrentThreadEv"));
    if (openManual == nullptr || onPluginsMessageThread == nullptr)
        GTEST_SKIP() << "the plug-in binary has no symbol table to find the manual's opener in";

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (showInItsOwnWindow (*editor));
    // The plug-in's framework moves from its own thread to this one (the host's run loop) on the
    // first event the run loop hands it; its windows are only made once it has.
    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return onPluginsMessageThread(); }, 15000))
        << "the plug-in's framework never ran on the host's run loop";

    const auto childrenBefore = childProcesses();
    OpeningWatchdog watchdog (childrenBefore);
    auto* window = openManual();
    ASSERT_FALSE (watchdog.stop()) << "opening the manual blocked the editor until its web view process was ended";
    ASSERT_NE (window, nullptr);

    // Other short-lived helpers of the editor (a desktop settings query) may be running too, but
    // no forked copy of the host.
    const auto programs = childProgramsSince (childrenBefore);
    const auto webViews = processesRunning (programs, helper);
    EXPECT_EQ (webViews.size(), (size_t) 1) << "the web view should run in " << helper.getFullPathName();
    EXPECT_TRUE (processesRunning (programs, juce::File::getSpecialLocation (juce::File::currentExecutableFile)).empty())
        << "the web view runs in a forked copy of the host";

    // The host's message loop, which now also runs the plug-in's, goes on with the manual open;
    // the window is left to map and embed its web view, as a reader would, before it is closed.
    // This host keeps Xlib's default error handler, so a request for a window already gone
    // would end it here.
    std::atomic<bool> delivered { false };
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return delivered.load(); }, 10000));
    mendora::test::pumpMessages (1500);

    delete window;
    for (auto pid : webViews)
        EXPECT_EQ (childProcesses().count (pid), (size_t) 0) << "closing the manual should end its web view process";
    // Calls the closed window posted run here, before the editor goes and hands the plug-in's
    // framework back to its own thread.
    mendora::test::pumpMessages (500);
    editor.reset();
    mendora::test::pumpMessages (100);
}
} // namespace vst3_editor_test
