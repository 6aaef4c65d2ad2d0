// Renders one frame of a background style to a PNG file, for looking at the styles by hand.
//
//     mendora_background_tool <style 0..26> <width> <height> <phase> <out.png>
//
// The phase is in minutes (0 … 100): phase 0 is the still picture every panel shows by default.
// Picture styles that build their artwork in the background are drawn once that work is done.

#include "ui/backgrounds/BackgroundStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 6)
    {
        std::cerr << "usage: mendora_background_tool <style 0..26> <width> <height> <phase> <out.png>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI gui;

    const auto style = juce::String (argv[1]).getIntValue();
    const auto width = juce::String (argv[2]).getIntValue();
    const auto height = juce::String (argv[3]).getIntValue();
    const auto phase = juce::String (argv[4]).getFloatValue();
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[5]));

    const auto image = BackgroundStyles::renderFrame (style, width, height, phase);
    if (! image.isValid())
    {
        std::cerr << "nothing to draw at " << width << " x " << height << "\n";
        return 1;
    }

    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "cannot write " << out.getFullPathName() << "\n";
        return 1;
    }

    std::cout << out.getFullPathName() << "\n";
    return 0;
}
