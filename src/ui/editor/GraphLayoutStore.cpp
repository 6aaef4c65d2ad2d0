#include "ui/editor/GraphLayoutStore.h"

namespace GraphLayout
{
namespace
{
NewInstanceLayout& choice() noexcept
{
    static NewInstanceLayout value = NewInstanceLayout::lastUsed;
    return value;
}
} // namespace

void Store::setNewInstanceLayout (NewInstanceLayout layout) noexcept { choice() = layout; }

NewInstanceLayout Store::getNewInstanceLayout() noexcept { return choice(); }
} // namespace GraphLayout
