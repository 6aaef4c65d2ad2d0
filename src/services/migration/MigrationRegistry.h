#pragma once

#include "services/migration/MigrationTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Migration
{
/** A definition that detection found work for. Blocked while any precondition is unmet. */
struct PendingItem
{
    const Definition* definition = nullptr; // points into the registry's definitions
    int count = 0;
    std::vector<const Precondition*> unmetPreconditions;

    bool isReady() const noexcept { return unmetPreconditions.empty(); }
};

/** One run of a migration since the registry was created. */
struct SessionRecord
{
    std::string id;
    int migrated = 0, skipped = 0, failed = 0;
    std::vector<std::string> messages;
};

/** What a refused run reports after the migration's id. */
inline constexpr const char* busyRefusalSuffix = ": another migration is running";
inline constexpr const char* lockRefusalSuffix = ": shared migration lock held by another instance; try again";

/** The migrations of one processor instance: which are pending, running them, the session's
    records and the listeners that hear of changes. Message thread only (the processor's
    first automatic run happens on its constructing thread, before anything else can reach
    it). The members are read directly by the components that show them; only the registry
    changes them, except `definitions`, which is filled once at registration. */
class Registry
{
public:
    std::vector<Definition> definitions;     // registration order; never changed after detection
    std::vector<PendingItem> pending;        // definition order
    std::vector<SessionRecord> sessionRecords;
    std::shared_ptr<Store> store;            // may be empty: nothing logged, recorded or locked
    std::map<int, std::function<void()>> listeners;
    int nextListenerId = 1;
    bool busy = false;                       // true only while a run function executes

    /** The first definition with exactly this id, or null. */
    const Definition* find (const std::string& id) const;

    /** Detects again which definitions have work; notifies when the list changed. */
    void refreshDetection();

    /** Calls every listener (a copy of the map, so listeners may add or remove listeners). */
    void notify();

    /** Runs the definition now, pending or not, with the given progress callback, and leaves
        its trace in the store and the session records. Refused (with a message and nothing
        else) while another run executes or while another instance holds the shared lock. A
        run that throws is recorded as failed. */
    Result runDefinition (const Definition& definition, std::function<void (int, int)> onProgress);

    /** Ids start at 1 and are never reused. */
    int addListener (std::function<void()> listener);
    /** Unknown ids (-1 included) are ignored; removing does not notify. */
    void removeListener (int listenerId);

    /** The pending item of that id, or null. */
    const PendingItem* findPending (const std::string& id) const;
};

/** Detection, then every ready Silent migration, then (from the list those runs left) every
    ready Automatic one. Manual and blocked items never run here. */
void refreshAndRunAutomatic (Registry& registry);

/** Appends the product's migrations to the registry; detects and runs nothing. */
void registerAllMigrations (Registry& registry, const Context& context);
} // namespace Migration
