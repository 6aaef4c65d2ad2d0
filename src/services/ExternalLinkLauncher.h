#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** Opens web and mail addresses in the user's programs and shows files in the file manager.

    Every address that reaches the desktop goes through here, and only in a safe form: an
    absolute https address with a host, a "mailto:" of one plain address, http to this
    machine's loopback address, or a "file://" address of a file the product wrote itself in
    its cache folder (judged by the file's real path, so neither a link nor ".." leads
    elsewhere); text with blanks or control characters is refused. The program that opens it
    gets the address as one argument of its own (no shell ever reads it), so nothing in an
    address can run a command.

    There is one launcher per process (getInstance); tests install their own with
    ScopedOverride and record what would have been opened. Message thread. */
class ExternalLinkLauncher
{
public:
    virtual ~ExternalLinkLauncher() = default;

    /** The launcher in use: the override of a test, else the system launcher. */
    static ExternalLinkLauncher& getInstance();

    /** Called on the message thread when the opener ran but reported failure. */
    using FailureCallback = std::function<void()>;

    /** Opens the address when it is safe; false when it was refused or nothing could be
        started. An opener that starts and then fails calls onOpenerFailed later, if given. */
    bool openLink (const juce::String& address, FailureCallback onOpenerFailed = {});

    /** Shows an existing file in the file manager (selected where the file manager can), else
        opens its folder; false when the file does not exist or nothing could be started. */
    bool revealFile (const juce::File& file);

    /** The check openLink applies. */
    static bool isSafeLink (const juce::String& address);

    /** True for a "file://" address (percent escapes allowed, no query or fragment) whose file,
        with every link resolved, is a regular file of this user inside the real path of
        PathConstants::getCacheDirectory(). */
    static bool isProductFileAddress (const juce::String& address);

    /** Makes the given launcher the process's one for as long as it lives (tests). */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (ExternalLinkLauncher& replacement);
        ~ScopedOverride();

        ScopedOverride (const ScopedOverride&) = delete;
        ScopedOverride& operator= (const ScopedOverride&) = delete;

    private:
        ExternalLinkLauncher* previous;
    };

protected:
    /** Starts the opener for an address that passed isSafeLink; onOpenerFailed may be empty. */
    virtual bool launchLink (const juce::String& checkedAddress, FailureCallback onOpenerFailed) = 0;

    /** Starts the file manager for an existing file given by its absolute path. */
    virtual bool launchReveal (const juce::File& existingFile) = 0;
};

/** The desktop launcher: "xdg-open" for addresses; for files the file manager's D-Bus
    ShowItems call through "gdbus", and when that fails "xdg-open" on the file's folder.
    Children are started with posix_spawnp and an argument vector, holding none of the host's
    descriptors beyond the standard streams (on /dev/null), and reaped by a short timer while
    any of them runs; one the host reaped first (SIGCHLD ignored) counts as having worked. The program names are parameters so that tests can put
    recording stand-ins in their place. */
class SystemLinkLauncher : public ExternalLinkLauncher
{
public:
    explicit SystemLinkLauncher (juce::String opener = "xdg-open", juce::String busTool = "gdbus");
    ~SystemLinkLauncher() override;

    /** The argument vector of the file manager call for a file (without the program name). */
    static juce::StringArray showItemsArguments (const juce::File& file);

    /** A "file://" address with every byte outside A-Z a-z 0-9 - . _ ~ / percent-encoded. */
    static juce::String fileUri (const juce::File& file);

    /** Children started and not yet reaped. */
    int getNumRunningChildren() const;

protected:
    bool launchLink (const juce::String& checkedAddress, FailureCallback onOpenerFailed) override;
    bool launchReveal (const juce::File& existingFile) override;

private:
    struct Reaper;
    std::unique_ptr<Reaper> reaper;
    juce::String openerProgram, busToolProgram;

    JUCE_DECLARE_NON_COPYABLE (SystemLinkLauncher)
};
