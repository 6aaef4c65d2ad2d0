/*
 * Creates the plug-in instance each test uses: SetUp scans the bundle, insists on a single
 * description and instantiates it, and TearDown destroys it.
 */
#include "support/PluginHostFixture.h"

namespace mendora::test
{
juce::File PluginHostFixture::vst3Bundle()
{
    return juce::File (MENDORA_VST3_PATH);
}

void PluginHostFixture::SetUp()
{
    const auto bundle = vst3Bundle();
    ASSERT_TRUE (bundle.isDirectory()) << "no VST3 bundle at " << bundle.getFullPathName();

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    ASSERT_EQ (found.size(), 1) << "the bundle should hold exactly one plug-in";

    juce::String error;
    loadedPlugin = format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
    // GoogleTest skips the test body after a fatal failure in SetUp, so a test never dereferences
    // a null instance().
    ASSERT_NE (loadedPlugin, nullptr) << error;
}

void PluginHostFixture::TearDown()
{
    loadedPlugin.reset();
}
} // namespace mendora::test
