#include "services/ExternalLinkLauncher.h"

#include "processor/PathConstants.h"
#include "services/HttpClient.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include <vector>

extern char** environ;

namespace
{
ExternalLinkLauncher* launcherOverride = nullptr;

bool isPlainMailAddress (const juce::String& address)
{
    const auto at = address.indexOfChar ('@');
    if (at <= 0 || at != address.lastIndexOfChar ('@'))
        return false;

    const auto local = address.substring (0, at);
    const auto domain = address.substring (at + 1);

    return local.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._%+-")
        && domain.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-")
        && domain.contains (".") && ! domain.startsWithChar ('.') && ! domain.endsWithChar ('.')
        && ! domain.startsWithChar ('-');
}

/** The path of a "file://" address with its percent escapes decoded; empty when the address has
    a host, a query, a fragment, a broken or NUL escape, or no absolute path. */
std::string decodedFilePath (const juce::String& address)
{
    const juce::String scheme ("file://");
    if (! address.startsWithIgnoreCase (scheme))
        return {};

    const auto encoded = address.substring (scheme.length()).toStdString();
    if (encoded.empty() || encoded[0] != '/' || encoded.find_first_of ("?#") != std::string::npos)
        return {};

    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] != '%')
        {
            path += encoded[i];
            continue;
        }

        if (i + 2 >= encoded.size() || ! std::isxdigit ((unsigned char) encoded[i + 1]) || ! std::isxdigit ((unsigned char) encoded[i + 2]))
            return {};

        const auto byte = (char) std::stoi (encoded.substr (i + 1, 2), nullptr, 16);
        if (byte == 0)
            return {};

        path += byte;
        i += 2;
    }

    return path;
}

/** The path with every link and "." or ".." resolved; empty when it does not exist. */
std::string realPathOf (const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath (path.c_str(), resolved) != nullptr ? std::string (resolved) : std::string();
}

/** Starts a program with the arguments as given (argv[0] is the program); -1 when it could not
    be started. Standard streams go to /dev/null, no other descriptor is inherited, and the
    child gets a session of its own. */
pid_t spawnWithArguments (const juce::StringArray& arguments)
{
    if (arguments.isEmpty())
        return -1;

    std::vector<std::string> storage;
    for (const auto& argument : arguments)
        storage.push_back (argument.toStdString());

    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back (s.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);

    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen (&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The opener, and the browser it may start, get none of the host's devices, sockets or locks.
    posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1);

    short flags = POSIX_SPAWN_SETSIGMASK;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    sigset_t noSignals;
    sigemptyset (&noSignals);
    posix_spawnattr_setsigmask (&attributes, &noSignals);
    posix_spawnattr_setflags (&attributes, flags);

    pid_t pid = -1;
    const auto result = posix_spawnp (&pid, argv[0], &actions, &attributes, argv.data(), environ);

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    return result == 0 ? pid : -1;
}
} // namespace

//==============================================================================
bool ExternalLinkLauncher::isSafeLink (const juce::String& address)
{
    if (address.isEmpty() || address.length() > 4096)
        return false;

    for (auto c : address)
        if (c <= 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f))
            return false;

    if (address.startsWithIgnoreCase ("mailto:"))
        return isPlainMailAddress (address.substring (7));

    if (address.startsWithIgnoreCase ("file:"))
        return isProductFileAddress (address);

    return HttpClient::isAllowedAddress (address);
}

bool ExternalLinkLauncher::isProductFileAddress (const juce::String& address)
{
    const auto path = decodedFilePath (address);
    if (path.empty())
        return false;

    const auto file = realPathOf (path);
    const auto folder = realPathOf (PathConstants::getCacheDirectory().getFullPathName().toStdString());
    if (file.empty() || folder.empty() || file.size() <= folder.size() + 1 || file.compare (0, folder.size() + 1, folder + "/") != 0)
        return false;

    struct stat info {};
    return ::stat (file.c_str(), &info) == 0 && S_ISREG (info.st_mode) && info.st_uid == ::getuid();
}

bool ExternalLinkLauncher::openLink (const juce::String& address, FailureCallback onOpenerFailed)
{
    return isSafeLink (address) && launchLink (address, std::move (onOpenerFailed));
}

bool ExternalLinkLauncher::revealFile (const juce::File& file)
{
    return file.getFullPathName().startsWithChar ('/') && file.existsAsFile() && launchReveal (file);
}

ExternalLinkLauncher::ScopedOverride::ScopedOverride (ExternalLinkLauncher& replacement) : previous (launcherOverride)
{
    launcherOverride = &replacement;
}

ExternalLinkLauncher::ScopedOverride::~ScopedOverride()
{
    launcherOverride = previous;
}

namespace
{
/** The system launcher lives until the framework shuts down, so its reaping timer goes with
    the message thread and never outlives it. */
struct SystemLauncherHolder : public juce::DeletedAtShutdown
{
    SystemLinkLauncher launcher;

    static SystemLauncherHolder*& instance()
    {
        static SystemLauncherHolder* holder = nullptr;
        return holder;
    }

    ~SystemLauncherHolder() override { instance() = nullptr; }
};
} // namespace

ExternalLinkLauncher& ExternalLinkLauncher::getInstance()
{
    if (launcherOverride != nullptr)
        return *launcherOverride;

    auto*& holder = SystemLauncherHolder::instance();
    if (holder == nullptr)
        holder = new SystemLauncherHolder();

    return holder->launcher;
}

//==============================================================================
/** Waits for finished children without blocking; a file manager call that failed falls back
    to opening the folder, and an opener that failed calls its failure callback. */
struct SystemLinkLauncher::Reaper : private juce::Timer
{
    explicit Reaper (SystemLinkLauncher& o) : owner (o) {}
    ~Reaper() override { stopTimer(); }

    struct Child
    {
        pid_t pid;
        juce::File folderOnFailure;
        FailureCallback onFailure;
    };

    void add (pid_t pid, const juce::File& folderOnFailure = {}, FailureCallback onFailure = {})
    {
        children.push_back ({ pid, folderOnFailure, std::move (onFailure) });
        if (! isTimerRunning())
            startTimer (250);
    }

    void timerCallback() override
    {
        std::vector<juce::File> fallbacks;
        std::vector<FailureCallback> failureCallbacks;

        for (auto it = children.begin(); it != children.end();)
        {
            int status = 0;
            const auto result = ::waitpid (it->pid, &status, WNOHANG);
            if (result == 0 || (result < 0 && errno == EINTR))
            {
                ++it;
                continue;
            }

            // ECHILD: the host ignores SIGCHLD (or reaps children itself), so the status is
            // gone with the child; that is no sign of failure.
            const bool failed = result > 0 && (! WIFEXITED (status) || WEXITSTATUS (status) != 0);
            if (failed && it->folderOnFailure != juce::File())
                fallbacks.push_back (it->folderOnFailure);
            if (failed && it->onFailure)
                failureCallbacks.push_back (std::move (it->onFailure));

            it = children.erase (it);
        }

        for (const auto& folder : fallbacks)
            if (const auto pid = spawnWithArguments ({ owner.openerProgram, folder.getFullPathName() }); pid > 0)
                children.push_back ({ pid, {}, {} });

        if (children.empty())
            stopTimer();

        // Last, as a callback may show a window and run a modal loop that re-enters this timer.
        for (auto& callback : failureCallbacks)
            callback();
    }

    SystemLinkLauncher& owner;
    std::vector<Child> children;
};

SystemLinkLauncher::SystemLinkLauncher (juce::String opener, juce::String busTool)
    : reaper (std::make_unique<Reaper> (*this)), openerProgram (std::move (opener)), busToolProgram (std::move (busTool))
{
}

SystemLinkLauncher::~SystemLinkLauncher() = default;

int SystemLinkLauncher::getNumRunningChildren() const
{
    return (int) reaper->children.size();
}

juce::String SystemLinkLauncher::fileUri (const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    juce::String uri ("file://");

    for (const auto byte : path)
    {
        const auto c = (unsigned char) byte;
        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) && c < 0x80)
            uri << (char) c;
        else if (c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            uri << (char) c;
        else
            uri << "%" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }

    return uri;
}

juce::StringArray SystemLinkLauncher::showItemsArguments (const juce::File& file)
{
    // The address holds only unreserved characters and escapes, so it cannot end the quoted
    // text of the call's argument list.
    return { "call", "--session", "--timeout", "5",
             "--dest", "org.freedesktop.FileManager1",
             "--object-path", "/org/freedesktop/FileManager1",
             "--method", "org.freedesktop.FileManager1.ShowItems",
             "['" + fileUri (file) + "']", "''" };
}

bool SystemLinkLauncher::launchLink (const juce::String& checkedAddress, FailureCallback onOpenerFailed)
{
    const auto pid = spawnWithArguments ({ openerProgram, checkedAddress });
    if (pid <= 0)
        return false;

    reaper->add (pid, {}, std::move (onOpenerFailed));
    return true;
}

bool SystemLinkLauncher::launchReveal (const juce::File& existingFile)
{
    const auto folder = existingFile.getParentDirectory();
    auto arguments = showItemsArguments (existingFile);
    arguments.insert (0, busToolProgram);

    if (const auto pid = spawnWithArguments (arguments); pid > 0)
    {
        reaper->add (pid, folder);
        return true;
    }

    const auto pid = spawnWithArguments ({ openerProgram, folder.getFullPathName() });
    if (pid <= 0)
        return false;

    reaper->add (pid);
    return true;
}
