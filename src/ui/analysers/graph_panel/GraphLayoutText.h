#pragma once

#include "ui/analysers/graph_panel/GraphLayout.h"

#include <string>

/** The stored text form of a layout state: a small subset of XML, one element per line,
    written without escaping (every value is a table name or a number) and read back by a
    tolerant scanner that skips whatever it does not know. */
namespace GraphLayout
{
/** The text of the state, lines ending in a line feed. Kind 8 is never written. */
std::string serialize (const GraphLayoutState& state);

/** Reads the first GraphLayout element and what follows it up to its end tag. Returns false
    and leaves the target alone when there is no such element; otherwise replaces the whole
    target. Integers saturate (pixel values at maxStoredPixels) and a weight that is not a
    finite number above 0 reads as 1. */
bool parse (const std::string& text, GraphLayoutState& target);

/** The largest pixel value a stored layout can hold. */
inline constexpr int maxStoredPixels = 1000000;
} // namespace GraphLayout
