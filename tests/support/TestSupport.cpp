/*
 * Gives a test program a home folder of its own, a message loop it can run in short stretches, and
 * the folders set by the build. TemporaryHome saves four environment variables before it changes
 * them and puts them back at its end. The pump functions need the thread that runs JUCE's message
 * loop.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <unistd.h>

namespace mendora::test
{
namespace
{
// Unset and empty both come back as an empty string.
juce::String getEnv (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String (value) : juce::String();
}

void setEnv (const char* name, const juce::String& value)
{
    // An empty value removes the variable, so one that was unset before TemporaryHome is unset
    // again afterwards. One that was set but empty also ends up unset.
    if (value.isEmpty())
        ::unsetenv (name);
    else
        ::setenv (name, value.toRawUTF8(), 1);
}
} // namespace

TemporaryHome::TemporaryHome()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  // CTest runs test processes side by side; the process id keeps their homes apart.
                  .getNonexistentChildFile ("mendora-test-home-" + juce::String ((int) ::getpid()), "", false)),
      previousHome (getEnv ("HOME")),
      previousConfig (getEnv ("XDG_CONFIG_HOME")),
      previousData (getEnv ("XDG_DATA_HOME")),
      previousCache (getEnv ("XDG_CACHE_HOME"))
{
    folder.createDirectory();
    folder.getChildFile ("Music").createDirectory();
    setEnv ("HOME", folder.getFullPathName());
    setEnv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName());
    setEnv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName());
    setEnv ("XDG_CACHE_HOME", folder.getChildFile (".cache").getFullPathName());
}

TemporaryHome::~TemporaryHome()
{
    // The variables go back before the folder is deleted, so they don't name a folder that is
    // gone.
    setEnv ("HOME", previousHome);
    setEnv ("XDG_CONFIG_HOME", previousConfig);
    setEnv ("XDG_DATA_HOME", previousData);
    setEnv ("XDG_CACHE_HOME", previousCache);
    folder.deleteRecursively();
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        // Asks once more, since the condition may have turned true after the loop's own test.
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();

        // Short slices keep the wait close to the moment the condition turns true.
        pumpMessages (5);
    }

    return true;
}

juce::File artefactsFolder()
{
    juce::File folder (MENDORA_ARTEFACTS_DIR);
    folder.createDirectory();
    return folder;
}

juce::File testDataFolder() { return juce::File (MENDORA_TEST_DATA_DIR); }

juce::File sharedFolder() { return juce::File (MENDORA_SHARED_DIR); }
} // namespace mendora::test
