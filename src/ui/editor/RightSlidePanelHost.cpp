/*
 * Slides a panel in from the right edge of its parent over a captured, blurred backdrop, and out
 * again. show() and hide() only record a direction, a start progress and a start time; the timer
 * then drives advance(), which turns elapsed time into progress, places the component and
 * recaptures the backdrop. Progress runs from 0, fully outside, to 1, fully in, and the other
 * methods test those exact ends. onShown and onHidden fire only when a slide has run to its end.
 */
#include "ui/editor/RightSlidePanelHost.h"

#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/AnimationCurves.h"

namespace
{
constexpr int slideMs = 300;
} // namespace

juce::int64 RightSlidePanelHost::nowMs()
{
    return juce::Time::currentTimeMillis();
}

RightSlidePanelHost::RightSlidePanelHost()
{
    setBorderThickness (1.4f);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setVisible (false);

    background.setBlurRadius (42);
    background.setCaptureScale (0.25f);
    background.setSaturation (0.55f);
    background.setNoiseOpacity (0.04f);
    background.setTint (juce::Colours::black.withAlpha ((juce::uint8) 0x94));
    background.setCornerRadius (15.0f);
    background.setBorderEnabled (true);
    background.setBorderWidth (1.4f);
    background.setSheenEnabled (true);
    background.setFallbackEnabled (true);
    background.setCaptureHideTarget (this);
    background.setInterceptsMouseClicks (false, false);
}

RightSlidePanelHost::~RightSlidePanelHost()
{
    // Stops the ticks and drops the callbacks first, so neither can run while the members are
    // being destroyed.
    stopTimer();
    onShown = nullptr;
    onHidden = nullptr;
}

void RightSlidePanelHost::setContent (std::unique_ptr<juce::Component> newContent)
{
    // Takes ownership and destroys the earlier content; null leaves the host empty, which the
    // other methods allow for.
    content = std::move (newContent);
    if (content != nullptr)
    {
        addAndMakeVisible (*content);
        content->setBounds (getLocalBounds());
    }
}

// Only x depends on progress; the width stays whole, so the content is not laid out anew during a
// slide. In a 1000 x 700 parent with panelWidth 360 and topOffset 40, progress 0.5 gives x 820, y
// 40, 360 x 660, and progress 0 gives x 1000, just past the edge. Width and height never drop
// below 1, even without a parent.
juce::Rectangle<int> RightSlidePanelHost::boundsForProgress (float atProgress) const
{
    auto* parent = getParentComponent();
    const int W = parent != nullptr ? parent->getWidth() : 0, H = parent != nullptr ? parent->getHeight() : 0;
    const int w = panelWidth < 1 ? 1 : juce::jmin (panelWidth, juce::jmax (W, 1));
    const int y = juce::jlimit (0, juce::jmax (H, 0), topOffset);
    int h = H - y;
    if (h < 2)
        h = 1;
    const int x = W - (int) ((float) w * atProgress);
    return { x, y, w, h };
}

void RightSlidePanelHost::placeForProgress()
{
    if (getParentComponent() != nullptr)
        setBounds (boundsForProgress (progress));
}

void RightSlidePanelHost::captureFor (juce::Rectangle<int> area)
{
    auto* parent = getParentComponent();
    if (parent == nullptr || area.isEmpty())
        return;
    // During a slide part of the panel lies outside the parent, so only the overlapping part is
    // captured.
    const auto visible = area.getIntersection (parent->getLocalBounds());
    if (visible.isEmpty())
        return;
    background.setBounds (getLocalBounds());
    background.captureBackgroundForArea (parent, visible);
}

void RightSlidePanelHost::show()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (RightSlidePanelHost& h) { h.show(); }))
        return;
    // Returns only when fully open. A call during a slide goes on and starts a new one from the
    // current position.
    if (isOpen && progress >= 1.0f)
        return;

    isOpen = true;
    setVisible (true);
    if (content != nullptr)
        content->setVisible (true);
    toFront (false);

    if (auto* parent = getParentComponent())
    {
        // Captures the area the panel will finally cover, before the first tick moves it there.
        const auto full = boundsForProgress (1.0f);
        const int x = juce::jmax (parent->getWidth() - full.getWidth(), 0), y = juce::jmax (full.getY(), 0);
        const auto area = juce::Rectangle<int> (x, y, juce::jmin (full.getWidth(), parent->getWidth()),
                                                juce::jmin (parent->getHeight(), full.getBottom()) - y);
        if (! area.isEmpty())
            captureFor (area);
    }

    background.setBounds (getLocalBounds());
    if (content != nullptr)
        content->setBounds (getLocalBounds());
    // Reached with progress still at 1 when show() follows hide() before the closing slide has
    // moved.
    if (isVisible() && progress >= 1.0f && getParentComponent() != nullptr)
        captureFor (getBounds());

    opening = true;
    // Starting from the current progress avoids a jump when the direction changes midway; the new
    // slide still takes the full 300 ms.
    startProgress = progress;
    animationStartMs = nowMs();
    startTimer (8);
}

void RightSlidePanelHost::hide()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (RightSlidePanelHost& h) { h.hide(); }))
        return;
    if (! isOpen && progress <= 0.0f)
        return;

    // Changes at once, while the component stays visible until the closing slide ends.
    isOpen = false;
    opening = false;
    startProgress = progress;
    animationStartMs = nowMs();
    startTimer (8);
}

void RightSlidePanelHost::timerCallback()
{
    advance (nowMs());
}

void RightSlidePanelHost::advance (juce::int64 now)
{
    // Without a parent there is nothing to slide against: the animation ends where it is and no
    // callback fires.
    if (getParentComponent() == nullptr)
    {
        stopTimer();
        return;
    }

    // Clamped so that a late tick cannot overshoot: 150 ms gives 0.5, and 450 ms gives 1.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (now - animationStartMs) / (float) slideMs);
    const auto e = AnimationCurves::cubicBezier (t, 0.4f, 0.0f, 0.2f, 1.0f);
    bool finishedShow = false, finishedHide = false;

    if (opening)
    {
        // Covers the remaining distance: from 0.4 with e at 0.5 this gives 0.7, while closing from
        // 0.4 gives 0.2.
        progress = startProgress + (1.0f - startProgress) * e;
        if (t >= 1.0f)
        {
            // Set exactly, because show(), resized() and paint() compare progress with the end
            // values.
            progress = 1.0f;
            stopTimer();
            finishedShow = true;
        }
    }
    else
    {
        progress = startProgress * (1.0f - e);
        if (t >= 1.0f)
        {
            progress = 0.0f;
            stopTimer();
            setVisible (false);
            finishedHide = true;
        }
    }

    placeForProgress();
    captureFor (getBounds());
    repaint();

    // Called last, with the timer stopped and the final bounds set, so a callback that starts the
    // opposite slide is not undone by this tick.
    if (finishedShow && onShown)
        onShown();
    if (finishedHide && onHidden)
        onHidden();
}

void RightSlidePanelHost::paint (juce::Graphics& g)
{
    if (progress <= 0.0f)
        return;
    background.setBounds (getLocalBounds());
    // The backdrop is drawn by hand, before the base class, so the base's painting lies on top of
    // it.
    background.paint (g);
    RoundedPanelBase::paint (g);
}

void RightSlidePanelHost::resized()
{
    background.setBounds (getLocalBounds());
    if (content != nullptr)
        content->setBounds (getLocalBounds());
    // Only needed at rest, since advance() captures on each tick of a slide.
    if (isVisible() && progress >= 1.0f)
        captureFor (getBounds());
}

void RightSlidePanelHost::refreshThemeColours()
{
    // Content takes part by implementing ThemeRefreshable; other content, or none, yields null and
    // is skipped.
    if (auto* refreshable = dynamic_cast<Theme::ThemeRefreshable*> (content.get()))
        refreshable->refreshThemeColours();
    if (isVisible() || isOpen || progress > 0.0f)
        captureFor (getBounds());
    repaint();
}
