#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace mendora::test::spectrogram
{
/** English texts and a stand-in processor carrying the product's parameter tree. */
struct SpectrogramFixture : public ::testing::Test
{
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (5);
    }

    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (5);
    }

    juce::AudioProcessorValueTreeState& tree() { return processor.state; }

    /** Sets a parameter's plain value (a choice index or a float) as a host would. */
    void setPlain (const juce::String& id, float plain)
    {
        auto* parameter = tree().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    float plain (const juce::String& id) { return tree().getRawParameterValue (id)->load(); }

    ui::ProcessorDouble processor { ZAROLimiterAudioProcessor::createParameterLayout() };
};

/** Feeds frames of a tone sweeping between 200 Hz and 8 kHz over soft, darkening noise that
    differs between the channels. */
inline void fillSpectrogramHistory (SpectrogramComponent& spectrogram, int frames)
{
    auto& analysis = spectrogram.getAnalysis();
    std::uint32_t state = 99u;
    double phase = 0.0;
    float lowLeft = 0.0f, lowRight = 0.0f;
    const int samples = frames * analysis.getHopSize();
    const auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return (float) ((double) (state >> 8) / 16777216.0 * 2.0 - 1.0);
    };

    for (int n = 0; n < samples; ++n)
    {
        const double hz = 200.0 * std::pow (40.0, 0.5 + 0.5 * std::sin (n / 40000.0));
        phase += 2.0 * juce::MathConstants<double>::pi * hz / analysis.getSampleRate();
        const float tone = 0.5f * (float) std::sin (phase);
        lowLeft += 0.05f * (next() - lowLeft);
        lowRight += 0.05f * (next() - lowRight);
        analysis.pushSample (tone + 0.3f * lowLeft + 0.01f * next(), 0.8f * tone + 0.3f * lowRight + 0.01f * next());
    }
}

/** The component's own paint into a fresh image (at least 1 x 1). */
inline juce::Image paintComponentOnly (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paint (g);
    return image;
}

inline bool imagesIdentical (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.pixelStride * a.getWidth())) != 0)
            return false;
    return true;
}

/** A mouse event of the main mouse source at a position of the component. */
inline juce::MouseEvent spectrogramMouseEvent (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = {}, juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPosition, now, 1, false);
}

/** A container with a parent, as the hosts hold it (handlers act only while it has one). */
struct HostedSpectrogramContainer
{
    explicit HostedSpectrogramContainer (juce::AudioProcessorValueTreeState& tree, int width = 900, int height = 560)
        : container (std::make_unique<SharedSpectrogramContainer> (tree))
    {
        host.setSize (width, height);
        host.addAndMakeVisible (*container);
        container->setBounds (host.getLocalBounds());
    }

    ~HostedSpectrogramContainer()
    {
        container.reset();
        pumpMessages (5);
    }

    SharedSpectrogramContainer* operator->() { return container.get(); }
    SharedSpectrogramContainer& operator*() { return *container; }

    /** Hosts draw the backdrop; the container is transparent. */
    struct Backdrop : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (TemplateConstantsV2::Graph::PLOT_BACKGROUND); }
    };

    Backdrop host;
    std::unique_ptr<SharedSpectrogramContainer> container;
};

/** Chooses a drop-down item as a click in its list would. */
inline void chooseDropdownItem (RoundedDropDownContainer& dropdown, int index)
{
    dropdown.getComboBox().setSelectedItemIndex (index, juce::sendNotificationSync);
}
} // namespace mendora::test::spectrogram
