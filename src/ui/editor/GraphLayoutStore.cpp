#include "ui/editor/GraphLayoutStore.h"

#include "processor/PathConstants.h"

namespace GraphLayout
{
namespace
{
NewInstanceLayout& choice() noexcept
{
    static NewInstanceLayout value = NewInstanceLayout::lastUsed;
    return value;
}

// Every access reads the whole file afresh: other instances and the other program write it too.
std::unique_ptr<juce::PropertiesFile> openSettings()
{
    return std::make_unique<juce::PropertiesFile> (Store::getSettingsFile(), Store::createPropertiesOptions());
}
} // namespace

void Store::setNewInstanceLayout (NewInstanceLayout layout) noexcept { choice() = layout; }

NewInstanceLayout Store::getNewInstanceLayout() noexcept { return choice(); }

juce::Identifier Store::keyFor (PanelMode mode)
{
    return mode == PanelMode::Split ? "graph_layout_split" : "graph_layout_full";
}

juce::String Store::loadInstance (const juce::AudioProcessorValueTreeState& tree, PanelMode mode)
{
    if (! tree.state.isValid())
        return {};
    return tree.state.getProperty (keyFor (mode)).toString();
}

juce::String Store::loadUserDefault (PanelMode mode)
{
    return openSettings()->getValue (keyFor (mode).toString());
}

void Store::commitText (juce::AudioProcessorValueTreeState& tree, PanelMode mode, const juce::String& text)
{
    const auto key = keyFor (mode);

    if (tree.state.isValid())
        tree.state.setProperty (key, text, nullptr);

    auto settings = openSettings();
    settings->setValue (key.toString(), text);
    settings->saveIfNeeded();
}

void Store::clearUserDefault (PanelMode mode)
{
    auto settings = openSettings();
    settings->removeValue (keyFor (mode).toString());
    settings->saveIfNeeded();
}

juce::File Store::getSettingsFile()
{
    const auto folder = PathConstants::getProductDirectoryRealPath().getChildFile ("state");

    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        (void) folder.createDirectory();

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
    return options;
}
} // namespace GraphLayout
