#include "ui/bars/BarIcons.h"

namespace BarIcons
{
const char* const bypass =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm0 2.2a7.8 7.8 0 0 1 4.9 1.7L5.9 16.9A7.8 7.8 0 0 1 12 4.2zm6.1 2.9a7.8 7.8 0 0 1-11 11z"/></svg>)";

const char* const gear =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M10.3 2h3.4l.5 2.6 1.9.8 2.2-1.5 2.4 2.4-1.5 2.2.8 1.9 2.6.5v3.4l-2.6.5-.8 1.9 1.5 2.2-2.4 2.4-2.2-1.5-1.9.8-.5 2.6h-3.4l-.5-2.6-1.9-.8-2.2 1.5-2.4-2.4 1.5-2.2-.8-1.9L2 13.7v-3.4l2.6-.5.8-1.9-1.5-2.2 2.4-2.4 2.2 1.5 1.9-.8zM12 8.5a3.5 3.5 0 1 0 0 7a3.5 3.5 0 1 0 0-7z"/></svg>)";

const char* const globe =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zm-1 2.1C9.6 5.6 8.7 8.2 8.6 11H4.1A8 8 0 0 1 11 4.1zm2 0A8 8 0 0 1 19.9 11h-4.5c-.1-2.8-1-5.4-2.4-6.9zM12 4.6c1.2 1.4 2.2 3.7 2.4 6.4H9.6c.2-2.7 1.2-5 2.4-6.4zM4.1 13h4.5c.1 2.8 1 5.4 2.4 6.9A8 8 0 0 1 4.1 13zm5.5 0h4.8c-.2 2.7-1.2 5-2.4 6.4c-1.2-1.4-2.2-3.7-2.4-6.4zm5.8 0h4.5a8 8 0 0 1-6.9 6.9c1.4-1.5 2.3-4.1 2.4-6.9z"/></svg>)";

const char* const moon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" d="M14.5 2.5a9.5 9.5 0 1 0 7 15.6A8 8 0 0 1 14.5 2.5z"/></svg>)";
} // namespace BarIcons
