#pragma once

#include "services/migration/MigrationTypes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Migration
{
/** Where migration runs are recorded for one product. The log and completion files attach
    here; for now it only carries the product name. */
class FileStore
{
public:
    explicit FileStore (juce::String productNameToUse) : productName (std::move (productNameToUse)) {}

    const juce::String& getProductName() const noexcept { return productName; }

private:
    juce::String productName;
};

/** A definition that detection found work for. */
struct PendingItem
{
    Definition definition;
    int detectedCount = 0;
    std::vector<const Precondition*> unmetPreconditions; // point into the registry's definitions
};

/** One run of a migration in this session. */
struct SessionRecord
{
    std::string migrationId;
    Result result;
};

/** The migrations of one processor instance. */
class Registry
{
public:
    void setStore (std::shared_ptr<FileStore> newStore) { store = std::move (newStore); }
    std::shared_ptr<FileStore> getStore() const { return store; }

    void add (Definition definition) { definitions.push_back (std::move (definition)); }
    const std::vector<Definition>& getDefinitions() const noexcept { return definitions; }

    /** The number of items a definition still has to change (0 when its preconditions fail
        or it has no detection). */
    static int countPending (const Definition& definition);

    /** Runs one definition when it is pending; returns its result. */
    static Result runIfPending (const Definition& definition);

    /** The definition of that id, or null. */
    const Definition* find (const std::string& id) const;

    /** Detects again which definitions have work, whatever their preconditions. */
    void refreshPending();
    const std::vector<PendingItem>& getPendingItems() const noexcept { return pendingItems; }

    /** Runs a definition now, records the run, detects again and tells the listeners. */
    Result runAndRecord (const Definition& definition);
    const std::vector<SessionRecord>& getSessionRecords() const noexcept { return sessionRecords; }

    /** Change listeners (message thread): told after definitions were added or run. Returns
        the identifier for removeListener. */
    int addListener (std::function<void()> listener);
    void removeListener (int identifier);
    void notifyListeners();
    int getNumListeners() const noexcept { return (int) listeners.size(); }

private:
    std::vector<Definition> definitions;
    std::shared_ptr<FileStore> store;
    std::vector<PendingItem> pendingItems;
    std::vector<SessionRecord> sessionRecords;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerIdentifier = 0;
};

/** Re-evaluates which migrations are pending and runs the silent ones, then the automatic
    ones. Message thread only. */
void refreshAndRunAutomatic (Registry& registry);

/** Gives the registry its store and appends the product's migrations. */
void registerAllMigrations (Registry& registry, const Context& context);
} // namespace Migration
