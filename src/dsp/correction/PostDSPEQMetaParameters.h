#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Choice parameter of the correction stage that tells hosts it is a meta parameter. */
class PostDSPEQMetaAudioParameterChoice : public juce::AudioParameterChoice
{
public:
    using juce::AudioParameterChoice::AudioParameterChoice;
    bool isMetaParameter() const override { return true; }
};

/** Switch of the correction stage that tells hosts it is a meta parameter. */
class PostDSPEQMetaAudioParameterBool : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;
    bool isMetaParameter() const override { return true; }
};
