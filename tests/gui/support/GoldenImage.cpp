/*
 * Checks a rendered view pixel by pixel against a stored PNG, or stores the render as the new PNG
 * when the environment switch is on. Both pictures are brought to ARGB first, then one pass over
 * the pixels gathers the largest difference, its place, the counts and the sum that the verdict
 * and the failure message use. A difference picture is filled in the same pass, but it is saved,
 * with the render, only when a limit is exceeded.
 */
#include "support/GoldenImage.h"

#include "support/TestSupport.h"
#include "support/UiTestHarness.h"

#include <cmath>
#include <cstdlib>

namespace mendora::test::ui
{
namespace
{
// A slash in the name picks a subfolder: "mixer/dark" becomes golden_images/mixer/dark.png.
juce::File goldenFile (const juce::String& name)
{
    return testDataFolder().getChildFile ("golden_images").getChildFile (name + ".png");
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // A FileOutputStream opens an existing file at its end, so without this the new PNG would be
    // appended to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

bool isWritingGoldenImages()
{
    // Only a non-zero number turns writing on: unset, "0" and plain words such as "yes" all leave
    // it off.
    const auto* value = std::getenv ("MENDORA_WRITE_GOLDEN_IMAGES");
    return value != nullptr && juce::String (value).getIntValue() != 0;
}

testing::AssertionResult matchesGoldenImage (const juce::Image& rendered, const juce::String& name, GoldenTolerance tolerance)
{
    const auto image = toArgb (rendered);
    const auto file = goldenFile (name);

    if (isWritingGoldenImages())
        return writePng (image, file) ? testing::AssertionSuccess() << "written " << file.getFullPathName()
                                      : testing::AssertionFailure() << "cannot write " << file.getFullPathName();

    // A missing or unreadable file loads as an invalid image, which toArgb passes through
    // unchanged for the check below.
    const auto golden = toArgb (juce::ImageFileFormat::loadFrom (file));
    if (! golden.isValid())
        return testing::AssertionFailure() << "no golden image " << file.getFullPathName();
    if (golden.getBounds() != image.getBounds())
        return testing::AssertionFailure() << name << ": size " << image.getWidth() << " x " << image.getHeight()
                                           << ", golden " << golden.getWidth() << " x " << golden.getHeight();

    juce::Image difference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    int worst = 0, worstX = 0, worstY = 0;
    int over4 = 0, over16 = 0;
    double sum = 0.0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Unpremultiplied ARGB as the PNG holds it.
            const auto a = image.getPixelAt (x, y), b = golden.getPixelAt (x, y);
            // A pixel off by 0, 3, 18 and 5 adds 26 to the sum, and its worst channel, 18, puts it
            // in both counts.
            const int channels[] = { std::abs ((int) a.getAlpha() - (int) b.getAlpha()), std::abs ((int) a.getRed() - (int) b.getRed()),
                                     std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()) };
            int pixelWorst = 0;
            for (auto c : channels)
            {
                sum += c;
                pixelWorst = std::max (pixelWorst, c);
            }
            over4 += pixelWorst > 4 ? 1 : 0;
            over16 += pixelWorst > 16 ? 1 : 0;
            // Strictly greater, so among equal differences the first in row order is the one
            // reported.
            if (pixelWorst > worst)
            {
                worst = pixelWorst;
                worstX = x;
                worstY = y;
            }
            // Small differences are made visible eightfold: 2 shows as grey 16, and 32 or more is
            // white.
            const auto level = (juce::uint8) std::min (255, pixelWorst * 8);
            difference.setPixelAt (x, y, juce::Colour (level, level, level));
        }

    const auto pixels = (double) image.getWidth() * image.getHeight();
    // Each pixel gave four channels to the sum: over 10 x 10 pixels, a sum of 100 is a mean of
    // 0.25.
    const auto mean = sum / (4.0 * pixels);
    const auto shareOverSixteen = over16 / pixels;
    if (worst <= tolerance.maxChannelDifference && shareOverSixteen <= tolerance.maxShareOverSixteen && mean <= tolerance.maxMeanDifference)
        return testing::AssertionSuccess();

    // Goldens sit in a folder per view; the artefacts folder is flat.
    const auto artefact = "golden_" + name.replaceCharacter ('/', '_');
    savePng (image, artefact + "_rendered");
    savePng (difference, artefact + "_difference");
    return testing::AssertionFailure() << name << ": largest difference " << worst << " at (" << worstX << ", " << worstY << "), "
                                       << over4 << " pixels off by more than 4, " << over16 << " by more than 16, mean " << mean
                                       << " (allowed " << tolerance.maxChannelDifference << ", " << tolerance.maxShareOverSixteen * pixels
                                       << " pixels and " << tolerance.maxMeanDifference
                                       << "); render and difference in the artefacts folder";
}
} // namespace mendora::test::ui
