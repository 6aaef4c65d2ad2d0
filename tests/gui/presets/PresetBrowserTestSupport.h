#pragma once

#include "processor/PathConstants.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/ParameterTestSupport.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/presets/PresetPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace mendora::test::presets
{
inline const char* const uuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline const char* const uuidB = "1b9d6bcd-bbfd-4b2d-9b5d-ab8dfbbd4bed";
inline const char* const uuidC = "6ec0bd7f-11c0-43da-975e-2a8ad9ebae0b";

inline juce::File makerFolder() { return PathConstants::getSharedDirectory().getParentDirectory(); }
inline juce::File correctionFolder (bool factory)
{
    return PathConstants::getSharedPostDSPEQPresetDirectory().getChildFile (factory ? "FACTORY/POSTDSPEQ" : "USER/POSTDSPEQ");
}
inline juce::File graphsFolder (bool factory, bool split)
{
    return factory ? PathConstants::getSharedGraphsFactoryDirectory (split ? "SPLIT" : "FULL")
                   : PathConstants::getSharedGraphsUserDirectory (split ? "SPLIT" : "FULL");
}
inline juce::File colourFolder (bool factory)
{
    return factory ? PathConstants::getSharedColorFactoryDirectory() : PathConstants::getSharedColorUserDirectory();
}
inline juce::File graphSettingsFile()
{
    return PathConstants::getProductDirectoryRealPath().getChildFile ("state/graph_layout.settings");
}

inline juce::File writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

/** A preset file "<name> [id=<uuid>].xml" in the folder; extra attributes go on the root. */
inline juce::File addPreset (const juce::File& folder, const juce::String& name, const juce::String& uuid,
                             const juce::String& extra = {}, const juce::String& root = "PARAMETERS")
{
    return writeFile (folder.getChildFile (name + " [id=" + uuid + "].xml"),
                      "<" + root + " name=\"" + name + "\" preset_uuid=\"" + uuid + "\" " + extra + "/>");
}

/** The names of the preset rows (kind 2) of the page, in row order. */
inline juce::StringArray presetNames (const PresetPanel& page)
{
    juce::StringArray names;
    for (const auto& row : page.presetRows)
        if (row.kind == 2)
            names.add (row.preset.name);
    return names;
}

/** Index of the preset row of that name, -1 when it is not listed. */
inline int rowOf (const PresetPanel& page, const juce::String& name)
{
    for (size_t i = 0; i < page.presetRows.size(); ++i)
        if (page.presetRows[i].kind == 2 && page.presetRows[i].preset.name == name)
            return (int) i;
    return -1;
}

/** Counts the change messages a broadcaster delivers. */
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

/** Records the page's alerts instead of opening alert windows. */
struct RecordedAlerts
{
    RecordedAlerts()
    {
        PresetPanel::setAlertPresenter ([this] (const juce::String& title, const juce::String& message)
                                        { alerts.add (title + " | " + message); });
    }
    ~RecordedAlerts() { PresetPanel::setAlertPresenter ({}); }
    juce::StringArray alerts;
};

/** A clean shared tree, a real processor and a browser page inside a parent, shown as the
    library shows it; posted calls of the page run while messages are pumped. */
class PresetBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makerFolder().deleteRecursively();
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (10);
        processor = std::make_unique<ZAROLimiterAudioProcessor>();
    }

    void TearDown() override
    {
        page.reset();
        holder.reset();
        processor.reset();
        pumpMessages (10);
        makerFolder().deleteRecursively();
    }

    /** Builds the page (after the files are in place) and opens it. */
    PresetPanel& openPage (bool show = true)
    {
        holder = std::make_unique<juce::Component>();
        holder->setSize (942, 600);
        page = std::make_unique<PresetPanel> (processor->apvts, *processor);
        holder->addChildComponent (*page); // as the library adds its pages
        page->setBounds (0, 0, 942, 600);
        if (show)
            page->show();
        settle();
        return *page;
    }

    /** Lets posted refreshes and filters run. */
    static void settle() { pumpMessages (30); }

    void selectSubcategory (const juce::String& master, const juce::String& sub)
    {
        for (size_t i = 0; i < page->masterCategoryRows.size(); ++i)
            if (page->masterCategoryRows[i].label == master)
                page->cellClickedForTable ((int) i, 1, nullptr, page->masterCategoryRows);
        for (size_t i = 0; i < page->subcategoryRows.size(); ++i)
            if (page->subcategoryRows[i].label == sub)
                page->cellClickedForTable ((int) i, 1, nullptr, page->subcategoryRows);
    }

    void clickPreset (const juce::String& name) { page->cellClickedForTable (rowOf (*page, name), 1, nullptr, page->presetRows); }

    juce::ValueTree state() { return processor->apvts.state; }

    std::unique_ptr<ZAROLimiterAudioProcessor> processor;
    std::unique_ptr<juce::Component> holder;
    std::unique_ptr<PresetPanel> page;
};
} // namespace mendora::test::presets
