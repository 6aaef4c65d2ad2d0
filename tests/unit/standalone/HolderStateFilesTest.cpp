/*
 * Checks how the standalone holder reads and writes its device, processor and window state files,
 * and the blob functions beneath it. Each test first sets up a StandaloneFakesScope, which
 * supplies the state folder, then puts files there and mostly builds a holder to see what it made
 * of them. The order matters: device and processor state are expected to be in effect as soon as
 * the holder is constructed. Tests of writing look at the folder afterwards, often deleting a file
 * first so that a new write shows. Settling is tested with made-up times passed to the holder, so
 * no test has to wait for it.
 */
#include <gtest/gtest.h>

#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"

#include <unistd.h>

namespace holder_state_files_test
{
using namespace mendora::test;

// Serves both as the start of some input files and as the exact start expected of written ones, so
// the two CRLF pairs count.
const char* const xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

juce::File stateFile (const juce::String& name) { return StandaloneFakesScope::stateFolder().getChildFile (name); }

// A failed ASSERT leaves just this helper; the calling test goes on.
void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()) || bytes.isEmpty());
}

// A file of the given size without writing its bytes (sparse).
void makeLargeFile (const juce::File& file, juce::int64 size)
{
    file.getParentDirectory().createDirectory();
    // truncate() needs an existing file, so an empty one is made first and then stretched to the
    // size.
    file.create();
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) size), 0);
}

// Lists folders as well as files, so a temporary left by a write would show up in a comparison
// with the expected names. It doesn't look into subfolders.
juce::StringArray filesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    // A directory is listed in no fixed order; sorting makes the result comparable with a literal
    // list.
    names.sort (false);
    return names;
}

// Each kind of "audio_device_state.xml" the program may find: the mute comes from the
// attribute whatever the root, everything unreadable falls back to muted, and a device opens
// in every case.
TEST (StandaloneHolderStateFiles, DeviceStateFileVariants)
{
    struct Case
    {
        const char* name;
        // When false, no file is written and the content is ignored.
        bool present;
        juce::String content;
        bool expectMuted;
    };

    // An open tag that each case finishes with its own mute attribute, or none, and the closing
    // "/>".
    const juce::String fakeSetup = "<DEVICESETUP deviceType=\"Fake\" audioOutputDeviceName=\"Fake Device\" "
                                   "audioInputDeviceName=\"Fake Device\" ";
    // The spellings agree with JUCE's boolean attributes, where the first non-blank character
    // decides: 1, t, T, y and Y mean true. So "  True" mutes and "no" does not. The unparsable
    // case lacks the closing quote of its attribute, and its 0 must therefore not un-mute.
    const Case cases[] {
        { "absent", false, {}, true },
        { "attribute absent", true, xmlDeclaration + fakeSetup + "/>", true },
        { "yes", true, xmlDeclaration + fakeSetup + "shouldMuteInput=\"yes\"/>", true },
        { "no", true, xmlDeclaration + fakeSetup + "shouldMuteInput=\"no\"/>", false },
        { "1", true, fakeSetup + "shouldMuteInput=\"1\"/>", true },
        { "0", true, fakeSetup + "shouldMuteInput=\"0\"/>", false },
        { "leading blanks, True", true, fakeSetup + "shouldMuteInput=\"  True\"/>", true },
        { "lower-case root", true, "<devicesetup deviceType=\"Fake\" audioOutputDeviceName=\"Fake Device\" shouldMuteInput=\"0\"/>", false },
        { "foreign root", true, "<Other shouldMuteInput=\"0\"/>", false },
        { "unparsable", true, xmlDeclaration + fakeSetup + "shouldMuteInput=\"0/>", true },
        { "empty", true, "", true },
        { "garbage", true, "\x01\x02\xff\xfe not xml at all \x7f", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A scope per case, declared before the holder so that it is destroyed after it.
        StandaloneFakesScope fakes;

        if (c.present)
            StandaloneFakesScope::writeStateFile ("audio_device_state.xml", c.content);

        CustomStandalonePluginHolder holder;
        EXPECT_EQ ((bool) holder.shouldMuteInput.getValue(), c.expectMuted);
        // The atomic flag is a separate copy of the value and may follow it late, so the test
        // pumps until they agree instead of reading it once.
        EXPECT_TRUE (pumpUntil ([&] { return holder.muteInputFlag.load() == c.expectMuted; }, 2000));
        EXPECT_NE (holder.deviceManager.getCurrentAudioDevice(), nullptr);
    }
}

TEST (StandaloneHolderStateFiles, DeviceStateFileThatIsAFolderOrTooLargeIsSkipped)
{
    {
        StandaloneFakesScope fakes;
        // The path exists but can't be read as a file, which must end in the muted default just
        // like a missing one.
        stateFile ("audio_device_state.xml").createDirectory();
        CustomStandalonePluginHolder holder;
        EXPECT_TRUE ((bool) holder.shouldMuteInput.getValue());
    }
    {
        StandaloneFakesScope fakes;
        // One byte over the limit, the smallest size that has to be turned down.
        makeLargeFile (stateFile ("audio_device_state.xml"), StateFileIO::maxXmlStateBytes + 1);
        CustomStandalonePluginHolder holder;
        EXPECT_TRUE ((bool) holder.shouldMuteInput.getValue());
        EXPECT_NE (holder.deviceManager.getCurrentAudioDevice(), nullptr);
    }
}

// Only explicit device settings are stored; a start on the default devices writes nothing,
// so a mute change alone does not survive.
TEST (StandaloneHolderStateFiles, DeviceStateIsStoredOnlyForExplicitSettings)
{
    StandaloneFakesScope fakes;

    {
        CustomStandalonePluginHolder holder;
        // The holder goes out of scope before the folder is checked, so a write made while it is
        // destroyed would be noticed too.
        holder.shouldMuteInput = false;
    }

    EXPECT_FALSE (stateFile ("audio_device_state.xml").exists());

    // Naming the device type and devices is what makes the settings explicit, and from here on a
    // mute change is kept.
    StandaloneFakesScope::writeStateFile ("audio_device_state.xml",
                                          "<DEVICESETUP deviceType=\"Fake\" audioOutputDeviceName=\"Fake Device\" "
                                          "audioInputDeviceName=\"Fake Device\" shouldMuteInput=\"no\"/>");

    {
        CustomStandalonePluginHolder holder;
        EXPECT_FALSE ((bool) holder.shouldMuteInput.getValue());
        holder.shouldMuteInput = true;
    }

    // Read after the holder is gone, so the file is in its final form.
    const auto written = stateFile ("audio_device_state.xml").loadFileAsString();
    EXPECT_TRUE (written.startsWith (xmlDeclaration)) << written;
    const auto xml = juce::parseXML (written);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "DEVICESETUP");
    EXPECT_EQ (xml->getStringAttribute ("deviceType"), "Fake");
    EXPECT_EQ (xml->getStringAttribute ("audioOutputDeviceName"), "Fake Device");
    // The input said "no"; the mute is written back as 1 or 0, not as a word.
    EXPECT_EQ (xml->getStringAttribute ("shouldMuteInput"), "1");
    // Besides showing that no temporary is left, this shows that running and ending a holder
    // creates neither a processor nor a window state file by itself.
    EXPECT_EQ (filesIn (StandaloneFakesScope::stateFolder()), juce::StringArray { "audio_device_state.xml" });
}

// "plugin_state.bin" goes to the processor whole when it has content; nothing else does.
TEST (StandaloneHolderStateFiles, ProcessorStateFileVariants)
{
    struct Case
    {
        const char* name;
        bool present;
        juce::MemoryBlock content;
        // True for garbage as well: the holder passes content on without judging it, and making
        // sense of it is up to the processor.
        bool expectRestore;
    };

    // The size is given because the first byte is zero, which would end a C string at once. It
    // counts 11 characters and the terminating zero, 12 bytes.
    const juce::MemoryBlock garbage ("\x00\x01\xff garbage", 12);
    const Case cases[] {
        { "absent", false, {}, false },
        { "empty", true, {}, false },
        { "state blob", true, juce::MemoryBlock ("stored state", 12), true },
        { "garbage", true, garbage, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StandaloneFakesScope fakes;

        if (c.present)
            writeBytes (stateFile ("plugin_state.bin"), c.content);

        CustomStandalonePluginHolder holder;
        auto& processor = StandaloneFakesScope::recorder (holder);

        // An exact count, so a state that is restored twice fails as well as one that is not
        // restored.
        EXPECT_EQ (processor.stateRestores, c.expectRestore ? 1 : 0);

        if (c.expectRestore)
        {
            EXPECT_EQ (processor.state, c.content);
        }

        // The last preparation comes after the restore, with the restored state in place.
        EXPECT_TRUE (processor.prepared);
    }
}

TEST (StandaloneHolderStateFiles, OversizedProcessorStateFileIsNotRead)
{
    StandaloneFakesScope fakes;
    // Again one byte over, this time against the limit for blobs, which is separate from the one
    // for XML.
    makeLargeFile (stateFile ("plugin_state.bin"), StateFileIO::maxStateBlobBytes + 1);

    CustomStandalonePluginHolder holder;
    EXPECT_EQ (StandaloneFakesScope::recorder (holder).stateRestores, 0);
}

TEST (StandaloneHolderStateFiles, SavePluginStateWritesExactlyTheStateBlob)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);

    // Two control bytes, five letters and 0xff make 8 bytes. The zero at the start and the
    // non-text byte at the end would expose a write that treats the state as a string.
    processor.state = juce::MemoryBlock ("\x00\x01state\xff", 8);
    holder.savePluginState();

    juce::MemoryBlock written;
    ASSERT_TRUE (stateFile ("plugin_state.bin").loadFileAsData (written));
    EXPECT_EQ (written, processor.state);

    // An empty state is still written as a file (the plain file replacement would delete it).
    processor.state.reset();
    holder.savePluginState();
    EXPECT_TRUE (stateFile ("plugin_state.bin").existsAsFile());
    EXPECT_EQ (stateFile ("plugin_state.bin").getSize(), 0);

    // Nothing but the state files is left behind by the temporary-file writes.
    EXPECT_EQ (filesIn (StandaloneFakesScope::stateFolder()), juce::StringArray { "plugin_state.bin" });

    // Without a processor nothing happens.
    {
        // Both steps happen under one lock, so code that takes the same lock can't meet a
        // processor that is released but not yet gone. The release has to come before the pointer
        // is reset.
        const juce::ScopedLock lock (holder.callbackLock);
        holder.releaseProcessor();
        holder.processor.reset();
    }
    // Removes the empty file saved above; otherwise the last check couldn't tell an old file from
    // a new write.
    ASSERT_TRUE (stateFile ("plugin_state.bin").deleteFile());
    holder.savePluginState();
    EXPECT_FALSE (stateFile ("plugin_state.bin").exists());
}

TEST (StandaloneHolderStateFiles, FailedWritesLeaveTheOldFileAndDoNotThrow)
{
    StandaloneFakesScope fakes;
    const auto target = stateFile ("plugin_state.bin");
    writeBytes (target, juce::MemoryBlock ("old", 3));

    // A write into a missing folder fails and reports it.
    const auto missing = StandaloneFakesScope::stateFolder().getChildFile ("missing/plugin_state.bin");
    // The write doesn't create missing parent folders; it returns false and leaves nothing at the
    // path.
    EXPECT_FALSE (StateFileIO::writeBlob (missing, "x", 1));
    EXPECT_FALSE (missing.exists());

    EXPECT_TRUE (StateFileIO::writeBlob (target, "new", 3));
    EXPECT_EQ (target.loadFileAsString(), "new");

    juce::MemoryBlock read;
    // The last argument is the largest size accepted, and it is inclusive: three bytes are refused
    // at a limit of 2, with the block left empty, and read at a limit of 3.
    EXPECT_FALSE (StateFileIO::readBlob (target, read, 2));
    EXPECT_EQ (read.getSize(), 0u);
    EXPECT_TRUE (StateFileIO::readBlob (target, read, 3));
    EXPECT_EQ (read.toString(), "new");
    // A folder is refused like any other path that can't be read as a file.
    EXPECT_FALSE (StateFileIO::readBlob (StandaloneFakesScope::stateFolder(), read));
}

// "lastStateFile" is the chooser's starting point only when it names an absolute path.
TEST (StandaloneHolderStateFiles, LastFileVariants)
{
    // The fallback wherever no usable path is found.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    struct Case
    {
        const char* name;
        bool present;
        juce::String content;
        juce::File expected;
    };

    // As with the mute, the root's name doesn't matter as long as the attribute can be read. An
    // empty or relative path counts as no path, and so does one in a document that doesn't parse.
    const Case cases[] {
        { "absent", false, {}, documents },
        { "absolute", true, "<WindowState windowX=\"1\" lastStateFile=\"/data/presets/a.state\"/>",
          juce::File ("/data/presets/a.state") },
        { "foreign root", true, "<Other lastStateFile=\"/data/b.state\"/>", juce::File ("/data/b.state") },
        { "attribute absent", true, "<WindowState windowX=\"1\"/>", documents },
        { "empty path", true, "<WindowState lastStateFile=\"\"/>", documents },
        { "relative path", true, "<WindowState lastStateFile=\"presets/a.state\"/>", documents },
        { "unparsable", true, "<WindowState lastStateFile=\"/data/c.state/>", documents },
        { "garbage", true, "\x01\x02\x03", documents },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StandaloneFakesScope fakes;

        if (c.present)
            StandaloneFakesScope::writeStateFile ("window_state.xml", c.content);

        CustomStandalonePluginHolder holder;
        EXPECT_EQ (holder.getLastFile(), c.expected);
    }
}

TEST (StandaloneHolderStateFiles, SetLastFileKeepsTheRestOfTheWindowState)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    const juce::File chosen ("/data/states/mine.state");

    // No file yet: a new "WindowState" root.
    holder.setLastFile (chosen);
    // Reads the file itself before asking the holder, so a path merely kept in memory would not
    // pass.
    auto xml = juce::parseXML (stateFile ("window_state.xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "WindowState");
    EXPECT_EQ (xml->getStringAttribute ("lastStateFile"), chosen.getFullPathName());
    EXPECT_EQ (holder.getLastFile(), chosen);

    // An existing document keeps its root, its other attributes and their order.
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<Win windowX=\"12\" lastStateFile=\"/old\" windowY=\"34\"><Child/></Win>");
    holder.setLastFile (chosen);
    // Compares text, not parsed XML, because the place of the attribute between windowX and
    // windowY is part of what must survive. The old path is replaced where it stands.
    const auto text = stateFile ("window_state.xml").loadFileAsString();
    EXPECT_TRUE (text.startsWith (xmlDeclaration)) << text;
    EXPECT_TRUE (text.contains ("<Win windowX=\"12\" lastStateFile=\"/data/states/mine.state\" windowY=\"34\">")) << text;
    EXPECT_TRUE (text.contains ("<Child/>")) << text;

    // Unparsable content is replaced.
    StandaloneFakesScope::writeStateFile ("window_state.xml", "<<<");
    // Nothing of the broken document can be kept, so the result is the same as with no file: a
    // fresh root with the path.
    holder.setLastFile (chosen);
    xml = juce::parseXML (stateFile ("window_state.xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "WindowState");
}
// While the program runs, a changed processor state is written once it has stayed the same
// for the settle time, so an unclean end keeps it; what was restored is not written again.
TEST (StandaloneHolderStateFiles, ChangedStateIsWrittenOnceItHasSettled)
{
    StandaloneFakesScope fakes;
    // Has to be there before the holder is built, as the restored bytes become the state that
    // later polls are compared with.
    writeBytes (stateFile ("plugin_state.bin"), juce::MemoryBlock ("stored", 6));
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);
    // The polls below take their time in milliseconds from the caller, and this is the span a
    // changed state has to stay the same.
    const auto settle = CustomStandalonePluginHolder::settledStateMillis;

    // The restored state is the baseline: nothing is written for it.
    ASSERT_TRUE (stateFile ("plugin_state.bin").deleteFile());
    holder.writeSettledState (0);
    // Far more than the settle time has passed, yet nothing is written, because the state still
    // equals the restored one.
    holder.writeSettledState (10 * settle);
    EXPECT_FALSE (stateFile ("plugin_state.bin").exists());

    // A drag: every step restarts the wait.
    const juce::int64 start = 100000;
    processor.state = juce::MemoryBlock ("step 1", 6);
    // This poll sees step 1 and starts its wait at start.
    holder.writeSettledState (start);
    processor.state = juce::MemoryBlock ("step 2", 6);
    // One millisecond before step 1 would be due, the state is different again, so the wait begins
    // anew from start + settle - 1.
    holder.writeSettledState (start + settle - 1);
    // Step 2 has now stood for settle - 1 milliseconds, one short. A wait still counted from step
    // 1 would have written here.
    holder.writeSettledState (start + 2 * settle - 2);
    EXPECT_FALSE (stateFile ("plugin_state.bin").exists());

    // Now it has stood for settle + 1 milliseconds, so this poll writes it.
    holder.writeSettledState (start + 2 * settle);
    juce::MemoryBlock written;
    ASSERT_TRUE (stateFile ("plugin_state.bin").loadFileAsData (written));
    EXPECT_EQ (written, processor.state);

    // Written once: a later poll of the same state does not write again.
    ASSERT_TRUE (stateFile ("plugin_state.bin").deleteFile());
    // Written content becomes the new baseline, so however much time passes, an equal state is not
    // due again.
    holder.writeSettledState (start + 5 * settle);
    EXPECT_FALSE (stateFile ("plugin_state.bin").exists());
    EXPECT_EQ (filesIn (StandaloneFakesScope::stateFolder()), juce::StringArray());
}

// An un-mute on explicit device settings reaches "audio_device_state.xml" while running.
TEST (StandaloneHolderStateFiles, ChangedMuteIsWrittenOnceItHasSettled)
{
    StandaloneFakesScope fakes;
    StandaloneFakesScope::writeStateFile ("audio_device_state.xml",
                                          "<DEVICESETUP deviceType=\"Fake\" audioOutputDeviceName=\"Fake Device\" "
                                          "audioInputDeviceName=\"Fake Device\" shouldMuteInput=\"1\"/>");
    CustomStandalonePluginHolder holder;
    const auto settle = CustomStandalonePluginHolder::settledStateMillis;

    // Differs from the stored 1, and the device named in the file makes the settings explicit, so
    // the change is worth writing.
    holder.shouldMuteInput = false;
    // The first poll notes the change and starts the wait; it is not expected to write yet.
    holder.writeSettledState (1000);
    // Exactly the settle time later, which is already enough.
    holder.writeSettledState (1000 + settle);

    const auto xml = juce::parseXML (stateFile ("audio_device_state.xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("shouldMuteInput"), "0");
    // The whole device setup is written along with the mute, so the device choice is not lost.
    EXPECT_EQ (xml->getStringAttribute ("deviceType"), "Fake");
}

// A write replaces the file by a rename: a reader that opened the old file keeps reading the
// old bytes whole, never a half-written new file.
TEST (StandaloneHolderStateFiles, WritesReplaceTheFileWhole)
{
    StandaloneFakesScope fakes;
    const auto target = stateFile ("plugin_state.bin");
    writeBytes (target, juce::MemoryBlock ("old content", 11));

    // Opened before the write and kept open over it. On Linux an open descriptor stays with the
    // old file's data after a rename puts another file under its name, whereas writing in place
    // would show through this stream.
    juce::FileInputStream oldReader (target);
    ASSERT_TRUE (oldReader.openedOk());

    // 3000 bytes against the old 11, so a mix of old and new content would be plain to see.
    const juce::String longer = juce::String::repeatedString ("new", 1000);
    ASSERT_TRUE (StateFileIO::writeBlob (target, longer.toRawUTF8(), longer.getNumBytesAsUTF8()));

    EXPECT_EQ (oldReader.readEntireStreamAsString(), "old content");
    EXPECT_EQ (target.loadFileAsString(), longer);
    EXPECT_EQ (filesIn (StandaloneFakesScope::stateFolder()), juce::StringArray { "plugin_state.bin" });
}
} // namespace holder_state_files_test
