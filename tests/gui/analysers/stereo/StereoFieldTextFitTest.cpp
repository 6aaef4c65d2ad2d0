#include "analysers/AnalyserTestSupport.h"

#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "ui/analysers/stereo/SharedPolarLevelContainer.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/analysers/stereo/SharedVectorscopeContainer.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"
#include "ui/foundation/UiTypeface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace stereo_field_text_fit_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

/** The "3D" switch is a shared parameter: each view sets it as it wants it. */
std::unique_ptr<juce::Component> polarSample (juce::AudioProcessorValueTreeState& tree, bool threeD)
{
    auto container = std::make_unique<SharedPolarSampleContainer> (tree, false);
    container->getDisplay().getThreeDButton().setToggleState (threeD, juce::sendNotificationSync);
    return container;
}

struct StereoFieldView
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (juce::AudioProcessorValueTreeState&)> make;
};

const StereoFieldView stereoFieldViews[] = {
    { "vectorscope", [] (juce::AudioProcessorValueTreeState& t) { return std::make_unique<SharedVectorscopeContainer> (t, false); } },
    { "polar sample", [] (juce::AudioProcessorValueTreeState& t) { return polarSample (t, false); } },
    { "polar sample 3-D", [] (juce::AudioProcessorValueTreeState& t) { return polarSample (t, true); } },
    { "polar level", [] (juce::AudioProcessorValueTreeState& t) { return std::make_unique<SharedPolarLevelContainer> (t, false); } },
};

/** The faults found in a view in every language at each size, as one list. */
juce::StringArray textFaultsInEveryLanguage (const char* name, const std::function<std::unique_ptr<juce::Component>()>& make,
                                             std::initializer_list<juce::Point<int>> sizes, size_t linesAtLeast)
{
    juce::StringArray faults;
    for (const auto& code : locales::languageCodes())
    {
        LocaleManager::getInstance().loadLocale (code);
        pumpMessages (30);

        for (const auto size : sizes)
        {
            auto view = make();
            juce::Component parent;
            parent.setSize (size.x, size.y);
            parent.addAndMakeVisible (*view);
            view->setBounds (parent.getLocalBounds());
            pumpMessages (20);

            juce::Image picture;
            const auto lines = ui::recordDrawnText (parent, &picture);
            EXPECT_GE (lines.size(), linesAtLeast) << code << " " << name;
            for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                faults.add (code + " " + name + " " + juce::String (size.x) + " x " + juce::String (size.y) + ": " + fault);
            ui::savePng (picture, "text_fit_" + code + "_" + juce::String (name).replace (" ", "_") + "_" + juce::String (size.x));
        }
    }
    LocaleManager::getInstance().loadLocale ("en");
    pumpMessages (30);
    return faults;
}

// The stereo-field views in every language, from a small graph tile to the pop-out window's
// size: the correlation meter's "+1" and "-1", the balance meter's "L" and "R", the titles and
// the polar sample display's "PARTY" and "3D" are neither cut by an edge nor shortened.
TEST (StereoFieldTextFit, EveryTextFitsInEveryLanguageAndSize)
{
    UiTypeface::installAsDefault(); // as the editor's looks do
    auto processor = makeMainTree();

    juce::StringArray faults;
    for (const auto& view : stereoFieldViews)
        faults.addArray (textFaultsInEveryLanguage (view.name, [&] { return view.make (processor->state); },
                                                    { { 260, 200 }, { 420, 300 }, { 800, 600 } }, 5));

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}

// The trace buttons in every language (the dB scale is drawn once into the view's cached
// layer, out of the recorder's sight; its labels are numbers).
TEST (StereoFieldTextFit, TheWaveformViewFitsItsTextsToo)
{
    UiTypeface::installAsDefault();
    ProcessorAndParent p;
    const auto faults = textFaultsInEveryLanguage (
        "waveform", [&p] { return std::make_unique<SharedWaveformContainer> (p.tree(), p.processor(), WaveformComponent::ConsumerMode::GraphTile); },
        { { 420, 300 }, { 800, 400 } }, 3);

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace stereo_field_text_fit_test
