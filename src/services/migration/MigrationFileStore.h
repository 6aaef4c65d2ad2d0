#pragma once

#include "services/migration/MigrationTypes.h"

namespace Migration
{
/** Local time of the moment as "2026-10-02T09:15:30.250+02:00" ("Z" when local time is UTC). */
juce::String formatTimestamp (juce::int64 millisSinceEpoch);

/** The migration store every instance of both deliverables shares: "migrations.json" (one
    completion entry per id), "migrations.log" (one line per message) and "migrations.lock"
    (present while a run of shared data holds the lock), in the shared folder's "state"
    folder, UTF-8 with CRLF line ends.

    Several processes use these files at once, so every change of the JSON files is made under
    a short kernel lock on the state folder (released by the system if a process dies): the
    completion file is re-read and merged before it is rewritten, and the lock file is created
    exclusively, carries a token of its holder and is deleted only by that holder. A lock file
    ten minutes old, or dated more than a minute ahead, counts as abandoned. */
class FileStore : public Store
{
public:
    explicit FileStore (juce::String productNameToUse);
    ~FileStore() override;

    bool isRecordedDone (const std::string& id) const override;
    void recordCompletion (const std::string& id, const Result& result) override;
    void appendLog (const std::string& line) override;
    bool tryAcquireSharedLock() override;
    void releaseSharedLock() override;

    const juce::String& getProductName() const noexcept { return productName; }

    /** The shared folder's "state" folder, created (with its parents) when missing. */
    static juce::File stateDirectory();

    /** "migrations.json" parsed, or an empty var when it is missing, a folder or unreadable. */
    static juce::var readDoneLog();

    /** A lock file this old or older is abandoned. */
    static constexpr juce::int64 staleLockAgeMillis = 10 * 60 * 1000;
    /** A lock file dated further ahead than this comes from a wrong clock and is abandoned. */
    static constexpr juce::int64 futureLockToleranceMillis = 60 * 1000;

private:
    juce::String productName;
    juce::String heldLockToken; // empty unless this store holds the shared lock

    JUCE_DECLARE_NON_COPYABLE (FileStore)
};
} // namespace Migration
