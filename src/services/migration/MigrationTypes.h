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
    Silent = 0,    // runs automatically, first
    Automatic = 1, // runs automatically after the silent ones
    Manual = 2     // runs only on the user's request
};

enum class Scope : int
{
    Instance = 0, // this instance's state only
    Shared = 1    // data shared by every instance
};

struct Precondition
{
    std::function<bool()> isMet;
    const char* reasonKey = nullptr;
    const char* actionLabelKey = nullptr;
    std::function<void()> action;
};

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
    std::string id;
    const char* titleKey = nullptr;
    const char* descriptionKey = nullptr;
    Kind kind = Kind::Manual;
    Scope scope = Scope::Shared;
    std::vector<Precondition> preconditions;
    std::function<int()> detect;
    std::function<Result (Progress&)> run;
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
