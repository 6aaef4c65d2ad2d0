/*
 * Keeps gradient lookup tables in a map under a hash of the gradient and scale, and makes one only
 * when no stored entry matches.
 */
#include "ui/analysers/drawing/GradientTableCache.h"

std::uint64_t GradientTableCache::keyOf (const juce::ColourGradient& gradient, float scale) noexcept
{
    // FNV-1a over everything the table is made from; a match is checked in full.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash] (const auto& value)
    {
        const auto* bytes = reinterpret_cast<const juce::uint8*> (&value);
        for (size_t i = 0; i < sizeof (value); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };

    // Fields are added one by one, so padding bytes inside the gradient never reach the hash.
    add (scale);
    add (gradient.point1.x);
    add (gradient.point1.y);
    add (gradient.point2.x);
    add (gradient.point2.y);
    add (gradient.isRadial);
    for (int i = 0; i < gradient.getNumColours(); ++i)
    {
        add (gradient.getColourPosition (i));
        add (gradient.getColour (i).getARGB());
    }
    return hash;
}

GradientTableCache::Table GradientTableCache::get (const juce::ColourGradient& gradient, float scale)
{
    const auto key = keyOf (gradient, scale);
    auto found = tables.find (key);
    if (found != tables.end() && found->second.scale == scale && found->second.gradient == gradient)
        return { found->second.table.get(), found->second.size };

    // Only a new key can trigger the clearing; with 256 tables held, the next new one empties the
    // map first.
    if (found == tables.end() && tables.size() >= capacity)
        tables.clear();

    // Looks the key up afresh, since clearing invalidates the iterator. If another gradient shares
    // the hash, its entry is overwritten here.
    auto& entry = tables[key];
    entry.gradient = gradient;
    entry.scale = scale;
    entry.size = gradient.createLookupTable (juce::AffineTransform::scale (scale), entry.table);
    return { entry.table.get(), entry.size };
}
