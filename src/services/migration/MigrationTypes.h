#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

/** One-shot changes of stored settings that a newer version applies to state written by an
    older one. */
namespace Migration
{
enum class Kind : int
{
    Silent = 0,    // runs automatically, first; never shown as a card
    Automatic = 1, // runs automatically after the silent ones
    Manual = 2     // runs only on the user's request
};

enum class Scope : int
{
    Instance = 0, // this instance's state only: runs without the shared lock
    Shared = 1    // data shared by every instance and both deliverables: holds the shared lock
};

/** A condition the user has to meet before a migration can run. An empty test counts as met. */
struct Precondition
{
    std::function<bool()> isMet;
    const char* reasonKey = nullptr;
    const char* actionLabelKey = nullptr;
    std::function<void()> action;
};

/** Built by the registry for one run; the run counts each handled item in `done`. */
struct Progress
{
    int done = 0;
    int total = 0;
    std::function<void (int, int)> onProgress;
};

struct Result
{
    int migrated = 0, skipped = 0, failed = 0;
    std::vector<std::string> messages;
};

struct Definition
{
    std::string id; // also the completion key and the prefix of log lines
    const char* titleKey = nullptr;
    const char* descriptionKey = nullptr; // may contain "{count}"
    Kind kind = Kind::Manual;
    Scope scope = Scope::Shared;
    std::vector<Precondition> preconditions;
    std::function<int()> detect;            // items still to change; 0 or less: nothing pending
    std::function<Result (Progress&)> run;
};

/** Where runs leave their persistent trace: the completion record, the log and the lock
    shared by every instance on the machine. All text is UTF-8. */
class Store
{
public:
    virtual ~Store() = default;
    virtual bool isRecordedDone (const std::string& id) const = 0;
    virtual void recordCompletion (const std::string& id, const Result& result) = 0;
    virtual void appendLog (const std::string& line) = 0;
    /** True when this caller now holds the lock; false when another holder has it or it
        cannot be written. */
    virtual bool tryAcquireSharedLock() = 0;
    virtual void releaseSharedLock() = 0;
};

/** The processor's hooks as the migrations see them; any callback may be empty. */
struct Context
{
    juce::String productName;
    bool isDesktop = true;
    std::function<juce::var (const juce::String&)> getStateProperty;
    std::function<void (const juce::String&, const juce::var&)> setStateProperty;
    std::function<int (const juce::String&)> getChoiceIndex;
    std::function<void (const juce::String&, int)> setChoiceIndex;
    std::function<void()> notifyPresetListChanged;
    std::function<void()> notifyMigrationStarted;
    std::function<void()> notifyMigrationFinished;
};
} // namespace Migration
