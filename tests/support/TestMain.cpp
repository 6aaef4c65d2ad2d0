#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TestSupport.h"

// Every test program starts JUCE once on the main thread, which is the message thread for
// the whole run, and points HOME at a temporary folder so no test touches the user's files.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    mendora::test::TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
