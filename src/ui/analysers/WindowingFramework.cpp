/*
 * Gives analyser windows a title, black background and close button; the destructor runs
 * onDeleted, when set, before the DocumentWindow base goes.
 */
#include "ui/analysers/WindowingFramework.h"

namespace ZAROWindowing
{
ZAROMeterWindow::ZAROMeterWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton)
{
}

ZAROMeterWindow::~ZAROMeterWindow()
{
    if (onDeleted != nullptr)
        onDeleted();
}
} // namespace ZAROWindowing
