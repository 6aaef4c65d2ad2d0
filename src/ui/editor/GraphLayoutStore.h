#pragma once

/** How the analyser pages of a new instance start. */
namespace GraphLayout
{
enum class NewInstanceLayout
{
    lastUsed = 0, // the layout the user had last
    empty = 1     // an empty page
};

/** The choice shared by every instance of the process; the analyser pages read it when a new
    instance builds them. Message thread. */
class Store
{
public:
    static void setNewInstanceLayout (NewInstanceLayout layout) noexcept;
    static NewInstanceLayout getNewInstanceLayout() noexcept;
};
} // namespace GraphLayout
