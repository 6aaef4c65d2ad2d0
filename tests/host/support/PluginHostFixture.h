#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace mendora::test
{
/** Loads the built MendoraEQAU.vst3 through JUCE's VST3 hosting, as a host application would,
    and gives each test a fresh instance. */
class PluginHostFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::AudioPluginInstance& instance() { return *loadedPlugin; }

    static juce::File vst3Bundle();

private:
    std::unique_ptr<juce::AudioPluginInstance> loadedPlugin;
};
} // namespace mendora::test
