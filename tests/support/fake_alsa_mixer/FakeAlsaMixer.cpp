/*
 * Makes ALSA's default mixer a fake for as long as the object lives. The constructor loads the
 * fake's module, writes a configuration that names the same library, and points XDG_CONFIG_HOME at
 * it. ALSA then loads that library by the same path and shares its state with this object, whose
 * methods reach it through exported functions. The variable belongs to the whole process, so two
 * of these objects shouldn't overlap.
 */
#include "FakeAlsaMixer.h"

#include <alsa/asoundlib.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mendora::test
{
namespace
{
template <typename Function>
Function fakeMixerFunction (void* module, const char* name)
{
    auto* symbol = dlsym (module, name);
    if (symbol == nullptr)
        throw std::runtime_error (std::string ("FakeAlsaMixer: no ") + name);
    // Nothing checks the type: Function has to match the signature the module exports under that
    // name.
    return reinterpret_cast<Function> (symbol);
}

std::string fakeMixerConfig (FakeAlsaMixer::Card card)
{
    if (card == FakeAlsaMixer::Card::noCard)
        return "ctl.!default { type hw card 99 }\n"; // there is no card 99: every open fails

    std::ostringstream text;
    // For monoMaster the second line reads "ctl.!default { type mendora_fake_mixer channels 1 }".
    // The other cards get 2 channels, and withoutControls adds "elements false".
    text << "ctl_type.mendora_fake_mixer { lib \"" << MENDORA_FAKE_ALSA_MIXER_PATH << "\" }\n"
         << "ctl.!default { type mendora_fake_mixer" << (card == FakeAlsaMixer::Card::monoMaster ? " channels 1" : " channels 2")
         << (card == FakeAlsaMixer::Card::withoutControls ? " elements false" : "") << " }\n";
    return text.str();
}

// The stream is a temporary, so the file is written out and closed when the statement ends, before
// ALSA reads it.
void writeFakeMixerConfig (const std::string& path, const std::string& text) { std::ofstream (path, std::ios::trunc) << text; }
} // namespace

FakeAlsaMixer::FakeAlsaMixer (Card card)
{
    module = dlopen (MENDORA_FAKE_ALSA_MIXER_PATH, RTLD_NOW);
    if (module == nullptr)
        throw std::runtime_error (std::string ("FakeAlsaMixer: ") + dlerror());
    // The library may still be loaded from earlier use, so its state is reset before the test
    // begins.
    fakeMixerFunction<void (*)()> (module, "mendoraFakeMixerReset")();

    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/mendora-fake-alsa-XXXXXX";
    if (mkdtemp (pattern) == nullptr)
        throw std::runtime_error ("FakeAlsaMixer: no temporary folder");
    folder = pattern;
    mkdir ((folder + "/alsa").c_str(), 0700);
    writeFakeMixerConfig (folder + "/alsa/asoundrc", fakeMixerConfig (card));

    // ALSA's configuration reads $XDG_CONFIG_HOME/alsa/asoundrc after the user's own files.
    if (const auto* previous = std::getenv ("XDG_CONFIG_HOME"))
    {
        hadConfigHome = true;
        previousConfigHome = previous;
    }
    // Points at the folder above "alsa", since ALSA adds the rest of the path itself.
    setenv ("XDG_CONFIG_HOME", folder.c_str(), 1);
    // ALSA keeps its configuration once read: make it read the new file.
    snd_config_update_free_global();
}

FakeAlsaMixer::~FakeAlsaMixer()
{
    if (hadConfigHome)
        setenv ("XDG_CONFIG_HOME", previousConfigHome.c_str(), 1);
    else
        unsetenv ("XDG_CONFIG_HOME");
    // Drops the configuration that names the fake. This comes after the variable is back, so the
    // next read finds the previous settings.
    snd_config_update_free_global();

    // rmdir removes only empty folders, so the order runs from the file outwards.
    std::remove ((folder + "/alsa/asoundrc").c_str());
    rmdir ((folder + "/alsa").c_str());
    rmdir (folder.c_str());
    if (module != nullptr)
        dlclose (module);
}

int FakeAlsaMixer::openCount() const { return fakeMixerFunction<int (*)()> (module, "mendoraFakeMixerOpenCount")(); }

void FakeAlsaMixer::setUnplugged (bool unplugged)
{
    // The flag crosses the module's C interface as an int.
    fakeMixerFunction<void (*) (int)> (module, "mendoraFakeMixerSetUnplugged") (unplugged ? 1 : 0);
}

void FakeAlsaMixer::setVolume (long value) { fakeMixerFunction<void (*) (long)> (module, "mendoraFakeMixerSetVolume") (value); }

// Reads one channel, although setVolume() takes a single value and no channel.
long FakeAlsaMixer::volume (int channel) const
{
    return fakeMixerFunction<long (*) (int)> (module, "mendoraFakeMixerVolume") (channel);
}

void FakeAlsaMixer::setMuted (bool muted) { fakeMixerFunction<void (*) (int)> (module, "mendoraFakeMixerSetMuted") (muted ? 1 : 0); }
} // namespace mendora::test
