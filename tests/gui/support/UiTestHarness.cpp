#include "support/UiTestHarness.h"

#include <cmath>

namespace mendora::test::ui
{
juce::Image toArgb (const juce::Image& image)
{
    if (! image.isValid() || image.getFormat() == juce::Image::ARGB)
        return image;

    return image.convertedToFormat (juce::Image::ARGB);
}

juce::Image render (juce::Component& component, float scale)
{
    if (component.getWidth() <= 0 || component.getHeight() <= 0)
        return {};

    return toArgb (component.createComponentSnapshot (component.getLocalBounds(), true, scale));
}

juce::Image paintInto (juce::Component& component, float scale)
{
    const auto width = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paint (g);
    return image;
}

juce::File savePng (const juce::Image& image, const juce::String& name)
{
    auto file = artefactsFolder().getChildFile (name + ".png");
    file.deleteFile();

    if (image.isValid())
        if (juce::FileOutputStream stream (file); stream.openedOk())
            juce::PNGImageFormat().writeImageToStream (image, stream);

    return file;
}

juce::Image snapshotToPng (juce::Component& component, const juce::String& name, float scale)
{
    auto image = render (component, scale);
    savePng (image, name);
    return image;
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    if (! image.isValid() || x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight())
        return juce::Colours::transparentBlack;

    return image.getPixelAt (x, y);
}

bool coloursClose (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance
        && std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
}

TestWindow::TestWindow (juce::Component& contentToShow, int width, int height)
    : content (contentToShow), window (std::make_unique<juce::Component> ("TestWindow"))
{
    window->setOpaque (true);
    window->setBounds (40, 40, width, height);
    window->addAndMakeVisible (content);
    content.setBounds (0, 0, width, height);
    window->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window->setVisible (true);
    pumpMessages (20);
}

TestWindow::~TestWindow()
{
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    window->removeChildComponent (&content);
    window->removeFromDesktop();
    pumpMessages (5);
}

void TestWindow::send (juce::Point<int> position, juce::ModifierKeys modifiers)
{
    auto* peer = window->getPeer();

    if (peer == nullptr)
        return;

    // JUCE keeps the buttons held on the X server in currentModifiers, set by its own button
    // handlers, and reads every crossing event the server sends against it: an entry while no
    // button is held there is a release. Holding the synthetic buttons there as well gives the
    // press what a real one has, so a window mapped or moved under the pointer cannot end it.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags (
        modifiers.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers);

    const auto inWindow = window->getLocalPoint (&content, position).toFloat();
    eventTime += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis() + eventTime);
    pumpMessages (5);
}

void TestWindow::moveTo (juce::Point<int> position) { send (position, held); }

void TestWindow::press (juce::Point<int> position, juce::ModifierKeys buttons)
{
    send (position, held);
    held = buttons;
    send (position, held);
    waitForPaintAt (position);
}

// A person's press lasts long enough for the window to paint it before the release. A button
// released before it painted its press flashes instead, and 100 ms later settles its state from
// the server's pointer, which the synthetic events never move: a second press made in the flash
// then ends unclicked. So a press waits for one paint of its spot, which paints what lies under
// it too, the pressed button among them. The witness of that paint is in the window only
// meanwhile: tests look through the window's children.
void TestWindow::waitForPaintAt (juce::Point<int> position)
{
    auto* peer = window->getPeer();
    const auto spot = window->getLocalPoint (&content, position);
    if (peer == nullptr || ! window->getLocalBounds().contains (spot))
        return;

    PaintCounter witness;
    witness.setBounds (juce::Rectangle<int> (1, 1).withPosition (spot));
    window->addAndMakeVisible (witness);
    pumpUntil ([&]
               {
                   peer->performAnyPendingRepaintsNow();
                   return witness.paints > 0;
               },
               2000);
    window->removeChildComponent (&witness);
}

void TestWindow::release (juce::Point<int> position)
{
    held = {};
    send (position, held);
}

void TestWindow::click (juce::Point<int> position)
{
    press (position);
    release (position);
}

void TestWindow::drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    press (from);

    for (int i = 1; i <= juce::jmax (1, steps); ++i)
        moveTo (from + (to - from) * i / juce::jmax (1, steps));

    release (to);
}

void TestWindow::click (juce::Component& child)
{
    click (content.getLocalPoint (&child, child.getLocalBounds().getCentre()));
}
juce::AlertWindow* waitForAlertWindow (int timeoutMilliseconds)
{
    juce::AlertWindow* alert = nullptr;
    pumpUntil ([&]
               {
                   for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                       if (auto* found = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (i)))
                           alert = found;
                   return alert != nullptr;
               },
               timeoutMilliseconds);
    return alert;
}

} // namespace mendora::test::ui
