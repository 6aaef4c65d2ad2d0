/*
 * Slides a sheet down over its parent and back up, with a row of tabs above the content of the
 * current page. show() and hide() set the direction and start the timer; timerCallback() then
 * turns elapsed time into progress, places the sheet from it and reports the end of the slide.
 * isOpen changes at the start of a slide while progress follows the movement, so fully open means
 * isOpen together with progress at 1. Layout, frost capture and page hooks all depend on that
 * pair.
 */
#include "ui/widgets/LibraryPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/widgets/AnimationCurves.h"

#include <cmath>

namespace
{
// The slide is measured in time and the tick only sets how often it is redrawn, roughly 37 steps
// per slide.
constexpr int slideMs = 300;
constexpr int tickMs = 8;
constexpr int tabBarHeight = 44;

const char* closeIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path fill=\"#ffffff\" d=\"M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z\"/>"
    "</svg>";
} // namespace

LibraryPanel::LibraryPanel()
{
    background.setBlurRadius (16);
    background.setCaptureScale (0.25f);
    // Same radius as the border stroked in paint(); change both together or the frost and its
    // outline no longer match.
    background.setCornerRadius (15.0f);
    background.setTint (TemplateConstantsV2::AudioPlayer::FROSTED_TINT);
    background.setBorderEnabled (false);
    background.setSheenEnabled (false);
    background.setFallbackEnabled (false);
    background.setEffectsEnabled (false);
    background.setCaptureHideTarget (this);

    setOpaque (false);
    // The sheet takes clicks on its empty areas too, so they do not fall through to the components
    // it covers.
    setInterceptsMouseClicks (true, true);
    LocaleManager::getInstance().addLocaleListener (this);
    createCloseButton();
    setVisible (false);
}

LibraryPanel::~LibraryPanel()
{
    stopTimer();
    // The panel can be destroyed while it is in place, when the covering mark set at the end of
    // the opening slide still stands.
    OnScreenWatcher::setCovering (*this, false);
    LocaleManager::getInstance().removeLocaleListener (this);
    for (auto& page : pages)
    {
        if (page.content != nullptr)
            removeChildComponent (page.content.get());
        page.content.reset();
    }
    pages.clear();
}

void LibraryPanel::createCloseButton()
{
    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setClickingTogglesState (false);
    closeButton->designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton->setIconFromSvg (closeIconSvg);
    // The callback holds the panel weakly, so a click handled after the panel is gone does
    // nothing.
    juce::WeakReference<LibraryPanel> weak (this);
    closeButton->onClick = [weak]
    {
        if (auto* self = weak.get())
            self->hide();
    };
    addAndMakeVisible (*closeButton);
}

void LibraryPanel::addPage (const juce::String& key, const juce::String& titleKey, std::unique_ptr<juce::Component> content,
                            PageHooks hooks)
{
    if (content == nullptr)
        return;

    const auto caption = LocaleManager::getInstance().getString (titleKey);
    auto tab = std::make_unique<HorizontalButton> (caption);
    tab->setStateTexts (caption, caption);
    tab->updateButtonText();
    tab->setTabUnderline (true);
    tab->setFontHeight (14.0f);
    juce::WeakReference<LibraryPanel> weak (this);
    // Taken before push_back, so it equals the slot the page will get. The tab keeps this number
    // for good, so pages may be appended but not reordered or removed singly.
    const int index = (int) pages.size();
    tab->onClick = [weak, index]
    {
        if (auto* self = weak.get())
            self->setCurrentPage (index);
    };
    addAndMakeVisible (*tab);
    // Added invisible: the content is shown by setCurrentPage() on an open sheet, or by show().
    addChildComponent (*content);

    Page page;
    page.key = key;
    page.titleKey = titleKey;
    page.content = std::move (content);
    page.tab = std::move (tab);
    page.hooks = std::move (hooks);
    // -1 marks the caption as not measured yet; resized() measures it once and keeps the width
    // until the locale changes.
    page.tabTextWidth = -1;
    pages.push_back (std::move (page));

    if (currentPage == -1)
        setCurrentPage (0);
    resized();
}

void LibraryPanel::setCurrentPage (int index)
{
    if (index < 0 || index >= (int) pages.size())
        return;

    // Selecting the current page again refreshes layout and tabs but runs no hooks.
    const bool changed = index != currentPage;
    if (changed && currentPage >= 0 && currentPage < (int) pages.size())
    {
        auto& old = pages[(size_t) currentPage];
        // Page hooks run here only while the sheet is open. On a closed sheet the change is just
        // remembered: show() makes the content visible and the end of the slide runs its onShow.
        if (isOpen && old.hooks.onHide)
            old.hooks.onHide();
        if (old.content != nullptr)
            old.content->setVisible (false);
    }

    currentPage = index;
    auto& page = pages[(size_t) currentPage];
    if (isOpen && page.content != nullptr)
    {
        page.content->setVisible (true);
        page.content->toFront (false);
    }

    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].tab != nullptr)
            pages[i].tab->setSelected ((int) i == currentPage);

    // Must follow setVisible(), because resized() gives bounds only to visible contents.
    resized();

    if (changed && isOpen && page.hooks.onShow)
        page.hooks.onShow();

    repaint();
}

// Clears paintBehindTabs as well, so the tab bar goes back to the plain frost.
void LibraryPanel::clearPageHooks()
{
    for (auto& page : pages)
        page.hooks = {};
}

// The height stays the same during a slide and only y moves. With a parent of 800 x 640 and an
// offset of 40 the sheet is 600 high: y is -560 at progress 0 (bottom edge at 40), -260 at 0.5 and
// 40 at 1.
juce::Rectangle<int> LibraryPanel::sheetBounds (int parentWidth, int parentHeight, int offset, float p)
{
    const int d = juce::jmax (parentHeight - offset, 0);
    return { 0, offset + (int) ((float) d * p) - d, parentWidth, d };
}

void LibraryPanel::placeSheet()
{
    if (auto* parent = getParentComponent())
        setBounds (sheetBounds (parent->getWidth(), parent->getHeight(), topOffset, progress));
}

// Captures the area where the sheet comes to rest, whatever its position now: {0, 40, 800, 600}
// for an 800 x 640 parent and an offset of 40. The size is stored with a zero origin so that
// recaptureFrostIfStale() can compare it with the panel's own size.
void LibraryPanel::captureBackdrop()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int w = parent->getWidth();
    const int h = parent->getHeight() - topOffset;
    if (w <= 0 || h <= 0)
        return;
    background.setBounds (0, 0, w, h);
    background.captureBackgroundForArea (parent, { 0, topOffset, w, h });
    lastCaptureBounds = { 0, 0, w, h };
}

void LibraryPanel::show()
{
    // Returns only when fully open; a call during either slide starts the opening again from
    // progress 0.
    if (isOpen && progress >= 1.0f)
        return;

    isOpen = true;
    progress = 0.0f;
    setVisible (true);
    toFront (false);
    placeSheet();

    if (currentPage >= 0 && currentPage < (int) pages.size())
        if (auto* content = pages[(size_t) currentPage].content.get())
        {
            content->setVisible (true);
            content->toFront (false);
        }

    // Progress 0 has just put the sheet wholly above the top offset, outside the area captured
    // here.
    captureBackdrop();
    resized();

    opening = true;
    // The clock starts at the first tick, so time spent on the capture and layout is not taken off
    // the slide.
    clockPending = true;
    startTimer (tickMs);
}

void LibraryPanel::hide()
{
    if (! isOpen && progress <= 0.0f)
        return;

    isOpen = false;
    // What lies beneath shows again as soon as the sheet starts to leave.
    OnScreenWatcher::setCovering (*this, false);
    // isOpen is already false when onHide runs, while onHidden waits for the end of the slide.
    if (currentPage >= 0 && currentPage < (int) pages.size())
        if (auto& onHide = pages[(size_t) currentPage].hooks.onHide)
            onHide();

    opening = false;
    clockPending = false;
    animationStartMs = juce::Time::currentTimeMillis();
    startTimer (tickMs);
}

void LibraryPanel::timerCallback()
{
    if (getParentComponent() == nullptr)
    {
        stopTimer();
        return;
    }

    if (clockPending)
    {
        clockPending = false;
        animationStartMs = juce::Time::currentTimeMillis();
    }

    // Position follows the clock, not the number of ticks: at 150 ms t is 0.5 however many ticks
    // came late. The curve then eases both ends.
    const auto elapsed = juce::Time::currentTimeMillis() - animationStartMs;
    const float t = juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) slideMs);
    const float e = AnimationCurves::cubicBezier (t, 0.4f, 0.0f, 0.2f, 1.0f);

    // A hook or callback may delete the panel, so this reference is tested before members are used
    // again.
    juce::WeakReference<LibraryPanel> weak (this);
    if (opening)
    {
        progress = e;
        if (t >= 1.0f)
        {
            // Set to exactly 1, since other methods test for it, and before
            // recaptureFrostIfStale(), which does nothing below 1.
            progress = 1.0f;
            stopTimer();
            recaptureFrostIfStale();
            // In place, the sheet hides the page beneath (the frost shows a snapshot of it), so
            // the views there stop until it leaves.
            OnScreenWatcher::setCovering (*this, true);
            if (currentPage >= 0 && currentPage < (int) pages.size())
                if (auto& onShow = pages[(size_t) currentPage].hooks.onShow)
                    onShow();
            if (weak != nullptr && onShown)
                onShown();
        }
    }
    else
    {
        progress = 1.0f - e;
        if (t >= 1.0f)
        {
            progress = 0.0f;
            stopTimer();
            setVisible (false);
            // A hidden overlay holds no large image beyond the snapshot.
            background.releaseCachedRendering();
            if (onHidden)
                onHidden();
        }
    }

    if (weak == nullptr)
        return;

    // Also runs on the last tick, which brings the sheet to its exact end position.
    placeSheet();
    if (progress > 0.0f)
    {
        toFront (false);
        if (onAnimationFrame)
            onAnimationFrame();
    }
    if (weak != nullptr)
        repaint();
}

void LibraryPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int b = juce::jmin (h, tabBarHeight);
    // Room is taken from the right: at width 800 the close button spans x 758 to 788 and leaves
    // the tabs 734 pixels from x 12.
    int a = juce::jmax (w - 24, 0);

    if (closeButton != nullptr)
        closeButton->setBounds (a - 18, (b - 30) / 2, 30, 30);
    a = juce::jmax (a - 42, 0);

    int n = 0, sum = 0;
    for (auto& page : pages)
    {
        if (page.tab == nullptr)
            continue;
        if (page.tabTextWidth < 0)
            page.tabTextWidth = (int) std::ceil (tabFont.getStringWidthFloat (page.tab->getButtonText()));
        ++n;
        sum += page.tabTextWidth;
    }

    int p = 28;
    if (n > 0)
    {
        // Shares what the captions and the 8 pixel gaps leave, kept within 12 to 28 per tab. Three
        // captions totalling 240 in 334 pixels give (334 - 240 - 16) / 3 = 26.
        const int raw = (a - sum - 8 * n + 8) / n;
        p = raw < 12 ? 12 : juce::jmin (raw, 28);
    }

    int x = 12;
    const int right = a + 12;
    for (auto& page : pages)
    {
        if (page.tab == nullptr)
            continue;
        // The 90 pixel minimum applies only with full padding. The width is cut at the right
        // limit, down to zero, to keep tabs off the close button.
        int natural = page.tabTextWidth + p;
        if (p == 28)
            natural = juce::jmax (natural, 90);
        page.tab->setBounds (x, (b - 36) / 2, juce::jmin (natural, juce::jmax (right - x, 0)), 36);
        x += natural + 8;
    }

    for (auto& page : pages)
        if (page.content != nullptr && page.content->isVisible())
            page.content->setBounds (0, b, w, h - b);

    recaptureFrostIfStale();
}

void LibraryPanel::recaptureFrostIfStale()
{
    // Nothing is captured during a slide; the call at the end of the opening catches up with a
    // size change made meanwhile.
    if (! isOpen || progress < 1.0f || getParentComponent() == nullptr)
        return;
    if (! (lastCaptureBounds == juce::Rectangle<int> (0, 0, getWidth(), getHeight()) && background.hasCapturedBackground()))
        captureBackdrop();
    repaint();
}

void LibraryPanel::paint (juce::Graphics& g)
{
    if (progress <= 0.0f)
        return;

    const int w = getWidth(), h = getHeight();
    background.setBounds (0, 0, w, h);
    background.paint (g);

    if (currentPage >= 0 && currentPage < (int) pages.size())
        if (const auto& paintBehindTabs = pages[(size_t) currentPage].hooks.paintBehindTabs)
        {
            // Undoes the clip and whatever the hook sets, so the border below is drawn over the
            // full sheet.
            const juce::Graphics::ScopedSaveState saved (g);
            if (g.reduceClipRegion (0, 0, w, juce::jmin (h, tabBarHeight)))
                paintBehindTabs (g);
        }

    juce::ColourGradient border (TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f,
                                 TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_4, (float) w, (float) h, false);
    border.addColour (0.08, TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_2);
    border.addColour (0.87, TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_3);
    g.setGradientFill (border);
    // Inset by half the 1.4 stroke, which keeps the whole line inside the bounds.
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax ((float) w - 1.4f, 0.0f), juce::jmax ((float) h - 1.4f, 0.0f), 15.0f, 1.4f);

    if (w - 8 > 8)
    {
        g.setColour (TemplateConstantsV2::Browser::SEPARATOR_LIGHT);
        g.fillRect (8, tabBarHeight, w - 16, 1);
    }
}

void LibraryPanel::refreshThemeColours()
{
    // The snapshot still holds the old colours. A closed sheet needs no new one here, as show()
    // captures again.
    if (isOpen && progress >= 1.0f && getParentComponent() != nullptr)
        captureBackdrop();
    repaint();
}

void LibraryPanel::localeChanged()
{
    for (auto& page : pages)
    {
        if (page.tab == nullptr)
            continue;
        const auto text = LocaleManager::getInstance().getString (page.titleKey);
        page.tab->setStateTexts (text, text);
        page.tab->updateButtonText();
        page.tabTextWidth = -1;
    }
    resized();
    repaint();
}
