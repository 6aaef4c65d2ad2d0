#pragma once

#include "services/ExternalLinkLauncher.h"

#include <juce_core/juce_core.h>

namespace mendora::test
{
/** A launcher that starts nothing and remembers what passed the safety check. Every test
    program installs one for its whole run (so no test opens a browser); tests that look at
    the calls install their own with ExternalLinkLauncher::ScopedOverride. Message thread. */
class RecordingLinkLauncher : public ExternalLinkLauncher
{
public:
    juce::StringArray openedLinks;
    juce::Array<juce::File> revealedFiles;

protected:
    bool launchLink (const juce::String& checkedAddress, FailureCallback) override
    {
        openedLinks.add (checkedAddress);
        return true;
    }

    bool launchReveal (const juce::File& existingFile) override
    {
        revealedFiles.add (existingFile);
        return true;
    }
};
} // namespace mendora::test
