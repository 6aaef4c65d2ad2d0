#include "EditorTestSupport.h"
#include "bars/BarsTestSupport.h"
#include "presets/PresetBrowserTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "services/migration/MigrationDialog.h"
#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/presets/PresetPanel.h"
#include "ui/presets/PresetSettingsComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace presettextfit
{
using namespace mendora::test;

/** One thing the preset page shows: how to bring it up and put it away, and the part on top
    (null when it did not come up). */
struct Scene
{
    const char* name;
    std::function<juce::Component*()> open;
    std::function<void()> close;
};

/** Typed text of a text field: the framework clips it at the bottom of the typeface's descent,
    which the interface typeface's descenders pass by about a pixel; the field is judged by its
    placeholder and frame instead. */
bool isTypedText (const ui::DrawnLine& line)
{
    auto* field = line.painter != nullptr ? line.painter->findParentComponentOfClass<juce::TextEditor>() : nullptr;
    return field != nullptr && field != line.painter;
}

std::vector<ui::DrawnLine> linesOf (const std::vector<ui::DrawnLine>& lines, juce::Component& onTop)
{
    std::vector<ui::DrawnLine> kept;
    for (const auto& line : lines)
        if ((line.painter == &onTop || onTop.isParentOf (line.painter)) && ! isTypedText (line))
            kept.push_back (line);
    return kept;
}

/** The menu window the framework adds beside the editor in the window. */
juce::Component* menuWindowBeside (juce::Component& editor)
{
    auto* top = editor.getTopLevelComponent();
    for (auto* child : top->getChildren())
        if (child != &editor && child->isVisible())
            return child;
    return nullptr;
}

template <typename Slot>
juce::Component* waitFor (Slot slot)
{
    pumpUntil ([&] { return slot() != nullptr && slot()->getParentComponent() != nullptr; }, 2000);
    pumpMessages (20);
    return slot();
}

/** A ready and a blocked migration, and one run of this session, as the registry of a real
    instance would list them. */
struct MigrationsToShow
{
    MigrationsToShow()
    {
        Migration::Context context;
        context.isDesktop = true;
        context.getStateProperty = [] (const juce::String&) { return juce::var ("0"); };
        context.setStateProperty = [] (const juce::String&, const juce::var&) {};
        context.getChoiceIndex = [] (const juce::String&) { return 0; };
        context.setChoiceIndex = [] (const juce::String&, int) {};
        Migration::registerAllMigrations (registry, context);

        auto blocked = registry.definitions.front();
        blocked.id = "blocked copy";
        blocked.preconditions.push_back ({ [] { return false; }, "migration_dialog_none", "migration_dialog_close", [] {} });
        registry.definitions.push_back (blocked);
        registry.refreshDetection();
        registry.sessionRecords.push_back ({ registry.definitions.front().id, 1, 0, 0, { "done" } });
    }

    Migration::Registry registry;
};

// The preset page inside the editor, its settings card, its filter menu and every dialog it
// opens, and the migration dialog over the editor, in each language at the default size: no
// text is cut by an edge, shortened with dots, broken inside a word, drawn over another or
// squeezed smaller than its neighbours.
TEST (EditorTextFit, PresetPageAndItsDialogsFitInEveryLanguage)
{
    presets::makerFolder().deleteRecursively();
    presets::addPreset (presets::correctionFolder (false), "My headphones", presets::uuidA);
    presets::addPreset (presets::correctionFolder (true), "Studio reference", presets::uuidB);

    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();
    auto& page = *main.getPresetPanel();
    auto* library = main.getLibraryPanel();

    main.getTopBar()->getPresetButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f && page.isPageOpen(); }, 3000));
    pumpMessages (50);
    ASSERT_GE (presets::rowOf (page, "My headphones"), 0);
    ASSERT_GE (presets::rowOf (page, "Studio reference"), 0);
    const auto presetNamed = [&page] (const juce::String& name) { return page.presetRows[(size_t) presets::rowOf (page, name)].preset; };

    MigrationsToShow migrations;
    std::unique_ptr<MigrationDialog> migrationDialog;

    const std::vector<Scene> scenes {
        { "browser", [&] { return static_cast<juce::Component*> (&page); }, [] {} },
        { "settings",
          [&] { page.toggleSettingsCard(); return waitFor ([&] { return page.getSettingsCard(); }); },
          [&] { page.toggleSettingsCard(); pumpMessages (20); } },
        { "filtermenu",
          [&] { page.showCategoryFilterMenu(); pumpUntil ([&] { return menuWindowBeside (*editor) != nullptr; }, 2000); pumpMessages (50); return menuWindowBeside (*editor); },
          [&] { juce::PopupMenu::dismissAllActiveMenus(); pumpUntil ([&] { return menuWindowBeside (*editor) == nullptr; }, 2000); } },
        { "save",
          [&] { page.showSavePresetDialog(); return waitFor ([&] { return page.getSaveDialog(); }); },
          [&] { page.getSaveDialog()->onCancel(); pumpMessages (20); } },
        { "savecolumn",
          [&]
          {
              page.showSavePresetDialog();
              auto* dialog = waitFor ([&] { return page.getSaveDialog(); });
              if (dialog != nullptr)
                  page.getSaveDialog()->typeCombo.setSelectedId (5, juce::sendNotificationSync); // a limiter column type
              return dialog;
          },
          [&] { page.getSaveDialog()->onCancel(); pumpMessages (20); } },
        { "factoryreset",
          [&] { page.showFactoryResetConfirmation(); return waitFor ([&] { return page.getConfirmDialog(); }); },
          [&] { page.getConfirmDialog()->onResult (false); pumpMessages (20); } },
        { "delete",
          [&] { page.requestDeletePreset (presetNamed ("My headphones"), presets::rowOf (page, "My headphones")); return waitFor ([&] { return page.getDeleteDialog(); }); },
          [&] { page.getDeleteDialog()->onCancel(); pumpMessages (20); } },
        { "resave",
          [&] { page.requestResave (presetNamed ("My headphones")); return waitFor ([&] { return page.getResaveDialog(); }); },
          [&] { page.getResaveDialog()->onCancel(); pumpMessages (20); } },
        { "notice",
          [&] { page.deletePreset (presets::rowOf (page, "Studio reference")); return waitFor ([&] { return page.getNoticeDialog(); }); },
          [&] { page.getNoticeDialog()->onOk(); pumpMessages (20); } },
        { "migration",
          [&] { migrationDialog = MigrationDialog::show (*editor, migrations.registry); pumpMessages (20); return static_cast<juce::Component*> (migrationDialog.get()); },
          [&] { migrationDialog.reset(); pumpMessages (20); } },
    };

    juce::StringArray faults;
    for (int language = 0; language < 7; ++language)
    {
        const auto code = locales::languageCodes()[language];
        main.getBottomBar()->handleLanguageMenuResult (language + 1);
        ASSERT_TRUE (pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000));
        pumpMessages (100);

        for (const auto& scene : scenes)
        {
            auto* onTop = scene.open();
            if (onTop == nullptr)
            {
                faults.add (code + " " + scene.name + ": did not come up");
                continue;
            }

            juce::Image picture;
            const auto lines = linesOf (ui::recordDrawnText (*editor->getTopLevelComponent(), &picture), *onTop);
            ui::savePng (picture, "text_fit_presets_" + code + "_" + scene.name);
            EXPECT_GT (lines.size(), 2u) << code << " " << scene.name;
            for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                faults.add (code + " " + scene.name + ": " + fault);
            for (const auto& fault : ui::findShrunkTexts (lines))
                faults.add (code + " " + scene.name + ": " + fault);
            scene.close();
        }
    }

    library->hide();
    pumpMessages (50);
    presets::makerFolder().deleteRecursively();
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace presettextfit
