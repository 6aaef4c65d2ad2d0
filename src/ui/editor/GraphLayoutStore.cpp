/*
 * Reads and writes layout texts in two places: as a property of the plug-in's state tree and as a
 * value in a shared settings file. File access goes through one helper that takes the lock, opens
 * the file and hands it to a lambda. A commit writes both places, while the choice of an initial
 * layout tries the tree first and then the file. Text is parsed only for that choice.
 */
#include "ui/editor/GraphLayoutStore.h"

#include "processor/PathConstants.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"

namespace GraphLayout
{
namespace
{
    /** One lock per settings file, shared by every process that uses that file. */
    juce::InterProcessLock& settingsFileLock()
    {
        // The name carries a hash of the file's full path, so processes with different settings
        // paths do not block each other.
        static juce::InterProcessLock lock ("MendoraEQ-graph-layout-"
                                            + juce::String::toHexString (Store::getSettingsFile().getFullPathName().hashCode64()));
        return lock;
    }

    /** Runs the access with the file open, the lock held from the read to the last write. */
    template <typename Access>
    auto withSettingsFile (Access&& access)
    {
        const juce::InterProcessLock::ScopedLockType lock (settingsFileLock());
        // Declared after the lock and so destroyed before it, which keeps any save on closing
        // under the lock. The options name the same lock, which a process may enter again while it
        // holds it.
        juce::PropertiesFile file (Store::getSettingsFile(), Store::createPropertiesOptions());
        return access (file);
    }
} // namespace

const char* Store::keyFor (PanelMode mode) noexcept
{
    return mode == PanelMode::Split ? splitKey : fullKey;
}

juce::String Store::loadInstance (const juce::AudioProcessorValueTreeState& tree, PanelMode mode)
{
    if (! tree.state.isValid())
        return {};
    return tree.state.getProperty (keyFor (mode)).toString();
}

juce::String Store::loadUserDefault (PanelMode mode)
{
    return withSettingsFile ([mode] (juce::PropertiesFile& file) { return file.getValue (keyFor (mode)); });
}

void Store::commit (juce::AudioProcessorValueTreeState& tree, const GraphLayoutState& state)
{
    commitText (tree, state.mode, juce::String::fromUTF8 (serialize (state).c_str()));
}

void Store::commitText (juce::AudioProcessorValueTreeState& tree, PanelMode mode, const juce::String& text)
{
    const auto* key = keyFor (mode);

    // The null undo manager keeps layout changes out of the undo history.
    if (tree.state.isValid())
        tree.state.setProperty (key, text, nullptr);

    // The XML properties file keeps a value that is itself XML as a child element and gives it
    // back on one line; storing that form compares equal to what a later read returns, so an
    // unchanged layout leaves the file untouched.
    const auto stored = juce::parseXML (text);
    const auto fileText = stored != nullptr ? stored->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) : text;

    withSettingsFile ([&] (juce::PropertiesFile& file)
    {
        file.setValue (key, fileText);
        // Setting an equal value does not mark the file as changed, so nothing is written. Saving
        // at once, rather than after the delay in the options, puts the change on disk before the
        // lock is released.
        if (file.needsToBeSaved())
            file.save();
    });
}

void Store::clearUserDefault (PanelMode mode)
{
    withSettingsFile ([mode] (juce::PropertiesFile& file)
    {
        file.removeValue (keyFor (mode));
        if (file.needsToBeSaved())
            file.save();
    });
}

NewInstanceLayout Store::getNewInstanceLayout()
{
    const auto value = withSettingsFile ([] (juce::PropertiesFile& file) { return file.getIntValue (newInstanceKey, 0); });
    // Only 1 means empty; a missing key or another number counts as last used.
    return value == 1 ? NewInstanceLayout::empty : NewInstanceLayout::lastUsed;
}

void Store::setNewInstanceLayout (NewInstanceLayout layout)
{
    withSettingsFile ([layout] (juce::PropertiesFile& file)
    {
        file.setValue (newInstanceKey, layout == NewInstanceLayout::empty ? 1 : 0);
        if (file.needsToBeSaved())
            file.save();
    });
}

bool Store::chooseInitialLayout (const juce::AudioProcessorValueTreeState& tree, PanelMode mode, GraphLayoutState& target)
{
    const auto tryText = [&target, mode] (const juce::String& text)
    {
        // Parsing goes into a local, so a failed attempt cannot leave the target half filled.
        GraphLayoutState parsed;
        if (text.isEmpty() || ! parse (text.toStdString(), parsed))
            return false;
        // Replaces whatever mode the text carried, since the panel's mode decides.
        parsed.mode = mode;
        target = std::move (parsed);
        return true;
    };

    // The instance's own layout comes first, so the new-instance setting does not blank a restored
    // one.
    if (tryText (loadInstance (tree, mode)))
        return true;

    return getNewInstanceLayout() == NewInstanceLayout::lastUsed && tryText (loadUserDefault (mode));
}

juce::File Store::getSettingsFile()
{
    const auto folder = PathConstants::getProductDirectoryRealPath().getChildFile ("state");
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        folder.createDirectory();
    return folder.getChildFile ("graph_layout.settings");
}

juce::PropertiesFile::Options Store::createPropertiesOptions()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.ignoreCaseOfKeyNames = false;
    options.commonToAllUsers = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    // The lock is a function-local static, so this pointer stays valid after the method returns.
    options.processLock = &settingsFileLock();
    return options;
}
} // namespace GraphLayout
