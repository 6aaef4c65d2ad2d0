#pragma once

// TEMPORARY branch-only stand-in until the real card lands; deleted on merge.
#include <juce_gui_basics/juce_gui_basics.h>

class RoundedPanelBase : public juce::Component
{
public:
    RoundedPanelBase() = default;
    void paint (juce::Graphics& g) override;
    virtual void paintContent (juce::Graphics&) {}
    void setCornerRadius (float radius) { cornerRadius = radius; }
    void setBorderThickness (float thickness) { borderThickness = thickness; }
    float getCornerRadius() const noexcept { return cornerRadius; }
    float getBorderThickness() const noexcept { return borderThickness; }

private:
    float cornerRadius = 15.0f;
    float borderThickness = 1.0f;
};
