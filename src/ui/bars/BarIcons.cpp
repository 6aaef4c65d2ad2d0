/*
 * Holds the bar icons as SVG texts for the buttons to parse. Each is one white path on a 24 x 24
 * view box, written as adjacent raw literals that the language joins into a single string.
 */
#include "ui/bars/BarIcons.h"

namespace BarIcons
{
const char* const bypass =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm0 2.2a7.8 7.8 0 0 1 4.9 1.7L5.9 16.9A7.8 7.8 0 0 1 12 4.2zm6.1 2.9a7.8 7.8 0 0 1-11 11z"/></svg>)";

// The last subpath is a circle of radius 3.5 around (12, 12), the hole in the middle of the wheel.
const char* const gear =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M10.3 2h3.4l.5 2.6 1.9.8 2.2-1.5 2.4 2.4-1.5 2.2.8 1.9 2.6.5v3.4l-2.6.5-.8 1.9 1.5 2.2-2.4 2.4-2.2-1.5-1.9.8-.5 2.6h-3.4l-.5-2.6-1.9-.8-2.2 1.5-2.4-2.4 1.5-2.2-.8-1.9L2 13.7v-3.4l2.6-.5.8-1.9-1.5-2.2 2.4-2.4 2.2 1.5 1.9-.8zM12 8.5a3.5 3.5 0 1 0 0 7a3.5 3.5 0 1 0 0-7z"/></svg>)";

const char* const globe =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm-1 2.1C9.6 5.6 8.7 8.2 8.6 11H4.1A8 8 0 0 1 11 4.1zm2 0A8 8 0 0 1 19.9 11h-4.5c-.1-2.8-1-5.4-2.4-6.9zM12 4.6c1.2 1.4 2.2 3.7 2.4 6.4H9.6c.2-2.7 1.2-5 2.4-6.4zM4.1 13h4.5c.1 2.8 1 5.4 2.4 6.9A8 8 0 0 1 4.1 13zm5.5 0h4.8c-.2 2.7-1.2 5-2.4 6.4c-1.2-1.4-2.2-3.7-2.4-6.4zm5.8 0h4.5a8 8 0 0 1-6.9 6.9c1.4-1.5 2.3-4.1 2.4-6.9z"/></svg>)";

// Needs no even-odd rule: one closed outline of two arcs, radius 9.5 outside and 8 inside, meeting
// at the tips of the crescent.
const char* const moon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" d="M14.5 2.5a9.5 9.5 0 1 0 7 15.6A8 8 0 0 1 14.5 2.5z"/></svg>)";

const char* const person =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm0 3.5a3.3 3.3 0 1 1 0 6.6a3.3 3.3 0 1 1 0-6.6zM6.3 17.2C7.5 15.3 9.6 14 12 14s4.5 1.3 5.7 3.2A7.9 7.9 0 0 1 12 20a7.9 7.9 0 0 1-5.7-2.8z"/></svg>)";

// The four circles of radius 1.5 are holes, so the background shows through them.
const char* const palette =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2C6.5 2 2 6.5 2 12s4.5 10 10 10c1 0 1.7-.8 1.7-1.7c0-.4-.2-.8-.4-1.1c-.3-.3-.4-.7-.4-1.1c0-.9.8-1.7 1.7-1.7h2c3.1 0 5.5-2.5 5.5-5.5C22 6 17.5 2 12 2zM6.5 11a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3zm3-4a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3zm5 0a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3zm3 4a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3z"/></svg>)";

// Disc, inner circle, dot and hook are nested, so even-odd alternates them: a ring 2 wide is
// filled, the area inside it is empty, and the mark is filled again.
const char* const question =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm0 2a8 8 0 1 1 0 16a8 8 0 1 1 0-16zm-1 11h2v2h-2zm1-9a3.5 3.5 0 0 1 3.5 3.5c0 1.4-.8 2.1-1.5 2.7c-.6.5-1 .8-1 1.8h-2c0-1.8.9-2.5 1.6-3.1c.5-.4.9-.7.9-1.4a1.5 1.5 0 0 0-3 0h-2A3.5 3.5 0 0 1 12 6z"/></svg>)";
} // namespace BarIcons
