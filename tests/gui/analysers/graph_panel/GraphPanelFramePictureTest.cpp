#include "GraphPanelTestSupport.h"

#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/foundation/WindowRenderer.h"

#include <algorithm>
#include <cstdlib>

namespace graph_panel_frame_picture_test
{
using namespace mendora::test::graphs;
using GraphLayout::PanelMode;
using K = GraphKind;

/** An opaque window stand-in: a still background behind a graph panel with three tiles, as the
    editor holds them. A plain component can be slid in beneath the panel, where the panel
    cannot know when it changes. */
struct FramePictureFixture : GraphPanelFixture
{
    struct Window : juce::Component
    {
        Window() { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff102030)); }
    };

    Window window;
    juce::Component unknown;
    std::unique_ptr<DynamicBackgroundContainer> background;

    void build (bool stillBackground)
    {
        open (PanelMode::Full, 900, 560, layoutOf (PanelMode::Full, { entry (K::spectrum), entry (K::vectorscope), entry (K::polarSample) }));
        background = std::make_unique<DynamicBackgroundContainer> (tree, stillBackground);
        window.setBounds (0, 0, 1000, 640);
        window.addAndMakeVisible (*background);
        background->setBounds (window.getLocalBounds());
        window.addAndMakeVisible (*panel);
        panel->setBounds (40, 30, 900, 560);
    }

    void slideUnknownBeneath (bool beneath)
    {
        window.removeChildComponent (&unknown);
        if (beneath)
        {
            unknown.setBounds (0, 0, 200, 200);
            window.addChildComponent (unknown, 1);
            unknown.setVisible (true);
        }
    }

    juce::Image picture (float scale) { return window.createComponentSnapshot (window.getLocalBounds(), true, scale); }

    /** Paints the window as its peer does, with the editor window's renderer. */
    juce::Image paintWindow()
    {
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        WindowRenderer renderer (image, {}, juce::RectangleList<int> (image.getBounds()));
        juce::Graphics g (renderer);
        window.paintEntireComponent (g, true);
        return image;
    }

    ~FramePictureFixture() override
    {
        window.removeAllChildren();
        close();
        background.reset();
    }
};

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}

// The analysers repaint over their tiles many times a second: under a still background the
// panel and its tiles are opaque and put back from one picture, which looks as the layers
// painted one over the other do.
TEST_F (FramePictureFixture, TheFrameIsOnePictureThatLooksAsItsLayers)
{
    build (true);
    for (const auto scale : { 1.0f, 2.0f })
    {
        slideUnknownBeneath (true);
        (void) picture (scale);
        EXPECT_FALSE (panel->isFramePictureInUse());
        EXPECT_FALSE (panel->isOpaque());
        const auto layered = picture (scale);

        slideUnknownBeneath (false);
        (void) picture (scale);
        ASSERT_TRUE (panel->isFramePictureInUse()) << "scale " << scale;
        EXPECT_TRUE (panel->isOpaque());
        for (const auto& tile : panel->getTiles())
            EXPECT_TRUE (tile->isOpaque()) << tile->title.getText();

        // At scale 2 the still background is drawn enlarged, and the framework's enlarging steps
        // through each painted run from its ends: a run that ends at the panel's edge instead of
        // the window's puts a level or two on the edge column, as two repaints of different
        // areas of the window also do.
        EXPECT_LE (largestDifference (layered, picture (scale)), scale > 1.0f ? 2 : 1) << "scale " << scale;
    }
}

TEST_F (FramePictureFixture, ThePictureIsDrawnAgainOnlyWhenWhatItShowsChanged)
{
    build (true);
    (void) picture (1.0f);
    ASSERT_TRUE (panel->isFramePictureInUse());
    auto builds = panel->getFramePicture().getBuildCount();
    EXPECT_GT (builds, 0);

    const auto frameOfEachTile = [&]
    {
        for (const auto& tile : panel->getTiles())
            (void) window.createComponentSnapshot (window.getLocalArea (tile->content.get(), tile->content->getLocalBounds()));
    };
    frameOfEachTile();
    frameOfEachTile();
    EXPECT_EQ (panel->getFramePicture().getBuildCount(), builds) << "analyser frames reuse it";

    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        { "panel moved", [&] { panel->setTopLeftPosition (50, 30); } },
        { "panel resized, tiles laid out again", [&] { panel->setSize (880, 560); } },
        { "theme", [&] { panel->refreshThemeColours(); } },
        { "a tile's card", [&] { panel->getTiles().front()->setBorderThickness (2.0f); } },
        { "background picture", [&] { background->refreshSnapshotCache(); } },
    };
    for (const auto& change : changes)
    {
        change.make();
        frameOfEachTile();
        EXPECT_EQ (panel->getFramePicture().getBuildCount(), builds + 1) << change.what;
        builds = panel->getFramePicture().getBuildCount();
        frameOfEachTile();
        EXPECT_EQ (panel->getFramePicture().getBuildCount(), builds) << change.what;
    }
}

// While the background animates the picture would be stale at its next frame: the cards are
// painted over it as before, and come back to the picture once it stands still again.
TEST_F (FramePictureFixture, AnAnimatedBackgroundLeavesTheCardsPaintedOverIt)
{
    auto* paused = tree.getParameter ("bgAnimationPaused");
    ASSERT_NE (paused, nullptr);
    paused->setValueNotifyingHost (1.0f);
    build (false);
    (void) picture (1.0f);
    ASSERT_TRUE (panel->isFramePictureInUse());

    paused->setValueNotifyingHost (0.0f);
    mendora::test::pumpUntil ([&] { return ! background->isSnapshotActive(); }, 2000);
    ASSERT_FALSE (background->isSnapshotActive());
    // The frame that finds the background animating puts back what the panel's opaque tiles
    // left unpainted beneath them; the panel's buffered picture shows nothing else.
    ASSERT_NE (panel->getCachedComponentImage(), nullptr) << "buffered while the background animates";
    const auto shown = paintWindow();
    panel->setBufferedToImage (false);
    panel->setBufferedToImage (true);
    EXPECT_LE (largestDifference (shown, paintWindow()), 2);
    EXPECT_FALSE (panel->isFramePictureInUse());
    EXPECT_FALSE (panel->isOpaque());
    for (const auto& tile : panel->getTiles())
        EXPECT_FALSE (tile->isOpaque()) << tile->title.getText();

    paused->setValueNotifyingHost (1.0f);
    mendora::test::pumpUntil ([&] { return background->isSnapshotActive(); }, 2000);
    (void) picture (1.0f);
    EXPECT_TRUE (panel->isFramePictureInUse());
}
} // namespace graph_panel_frame_picture_test
