#pragma once

/** Which deliverable this code runs in. Every standalone-only control of the editor asks this one
    function, so tests can build both variants in one binary by overriding it. */
namespace DeliverableKind
{
/** True inside the standalone application, false inside a plug-in host. */
bool isStandaloneApplication() noexcept;

/** While alive, isStandaloneApplication() answers `standalone` (tests only). Not nestable
    across threads; the editor is built on the message thread. */
class ScopedOverride
{
public:
    explicit ScopedOverride (bool standalone) noexcept;
    ~ScopedOverride();

    ScopedOverride (const ScopedOverride&) = delete;
    ScopedOverride& operator= (const ScopedOverride&) = delete;

private:
    int previous;
};
} // namespace DeliverableKind
