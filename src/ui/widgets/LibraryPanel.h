#pragma once

#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The library overlay: a full-width sheet that slides down from under the editor's top bar
    over a frosted snapshot of what it covers, with a row of page tabs, a close button and the
    selected page's content. The overlay owns the page contents and their tabs. */
class LibraryPanel : public juce::Component,
                     public Theme::ThemeRefreshable,
                     public LocaleListener,
                     public juce::Timer
{
public:
    struct PageHooks
    {
        std::function<void()> onShow;
        std::function<void()> onHide;
        /** Paints what the tab bar shows behind the tabs, in the overlay's coordinates (clipped
            to the bar): a page with a picture of its own continues it there. Without it the
            frosted card shows. */
        std::function<void (juce::Graphics&)> paintBehindTabs;
    };

    struct Page
    {
        juce::String key;
        juce::String titleKey;
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<HorizontalButton> tab;
        PageHooks hooks;
        int tabTextWidth = -1;
    };

    LibraryPanel();
    ~LibraryPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void timerCallback() override;

    /** Content must not be null; a null content is ignored. */
    void addPage (const juce::String& key, const juce::String& titleKey, std::unique_ptr<juce::Component> content, PageHooks hooks);
    void setCurrentPage (int index);
    /** Drops every page's shown and hidden hooks (owners clear them before they go). */
    void clearPageHooks();
    void show();
    void hide();

    std::function<void()> onShown;
    std::function<void()> onHidden;
    std::function<void()> onAnimationFrame;

    const std::vector<Page>& getPages() const noexcept { return pages; }
    ToggleIconButtonComponent* getCloseButton() const noexcept { return closeButton.get(); }
    const FrostedGlassCard& getBackgroundCard() const noexcept { return background; }

    /** Where the sheet lies for the parent's size, the top offset and a progress. */
    static juce::Rectangle<int> sheetBounds (int parentWidth, int parentHeight, int topOffset, float progress);

    juce::Font tabFont { 14.0f, juce::Font::bold };

private:
    std::vector<Page> pages;

public:
    int currentPage = -1;

private:
    void createCloseButton();
    void placeSheet();
    void captureBackdrop();
    void recaptureFrostIfStale();

    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    FrostedGlassCard background;
    juce::Rectangle<int> lastCaptureBounds;

public:
    bool isOpen = false;
    bool opening = false;
    float progress = 0.0f;
    int topOffset = 40;

private:
    bool clockPending = false;
    juce::int64 animationStartMs = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryPanel)
};
