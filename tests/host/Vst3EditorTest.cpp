#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/PluginHostFixture.h"
#include "support/TestSupport.h"

#include "processor/PluginStateBlob.h"
#include "processor/ZaroLimiterProcessor.h"

#include <dlfcn.h>
#include <set>

namespace
{
using mendora::test::PluginHostFixture;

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

    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return editor->isShowing(); }, 5000));
    // Lets the plug-in's run-loop handlers map, lay out and paint its view.
    mendora::test::pumpMessages (800);
    EXPECT_EQ (editor->getWidth(), 960);
    EXPECT_EQ (editor->getHeight(), 780);

    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto shot = grabWindow (*peer, mendora::test::artefactsFolder().getChildFile ("vst3_editor_on_desktop.png"));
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
} // namespace
