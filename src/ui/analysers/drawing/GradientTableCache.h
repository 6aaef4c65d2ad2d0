#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <unordered_map>

/** The framework's colour tables of gradients, kept for views that fill many shapes per frame
    in a few gradients that come back from frame to frame (one per opacity, say): making a
    table takes longer than filling a thin shape with it. */
class GradientTableCache
{
public:
    struct Table
    {
        const juce::PixelARGB* entries = nullptr;
        int size = 0;
    };

    /** The table the framework makes for the gradient drawn at this pixel scale; valid until
        the next call or clear(). */
    Table get (const juce::ColourGradient& gradient, float scale);

    void clear() { tables.clear(); }
    size_t size() const noexcept { return tables.size(); }

    /** Beyond this many tables the cache starts again, so that gradients that never come back
        do not pile up. */
    static constexpr size_t capacity = 256;

private:
    struct Entry
    {
        juce::ColourGradient gradient;
        float scale = 0.0f;
        juce::HeapBlock<juce::PixelARGB> table;
        int size = 0;
    };

    static std::uint64_t keyOf (const juce::ColourGradient& gradient, float scale) noexcept;

    std::unordered_map<std::uint64_t, Entry> tables;
};
