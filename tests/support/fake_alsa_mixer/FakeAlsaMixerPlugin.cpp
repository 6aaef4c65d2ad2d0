// An ALSA control plug-in that acts as a sound card's mixer in memory, so the desktop volume's
// ALSA back end can be tested and measured on machines without a sound card. ALSA loads it for
// a control device of type "mendora_fake_mixer"; FakeAlsaMixer writes that configuration.
//
// Every open of the device in the process sees one shared mixer: a "Master" control with a
// playback volume (0..100) and a playback switch, on one or two channels ("channels" in the
// device's configuration), or no control at all ("elements false"). A change made through one
// open, or through the functions below, is sent as an event to every open that subscribed,
// as a card's driver does. The functions below are the tests' side of the "desktop".

#include <alsa/asoundlib.h>
#include <alsa/control_external.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
constexpr long volumeMinimum = 0, volumeMaximum = 100;

// fakeFindElem turns an element's name into one of these keys, and ALSA passes it back to the
// attribute, read and write callbacks. The event queue stores the same keys.
enum Key : snd_ctl_ext_key_t
{
    volumeKey = 0,
    switchKey = 1
};

// One open of the device. The plug-in's open function creates it, ext.private_data leads the
// callbacks back to it, and fakeClose deletes it.
struct Instance
{
    snd_ctl_ext_t ext {};
    // The read end is what ALSA polls; a byte written to the other end wakes a client waiting for
    // events.
    int pipeRead = -1, pipeWrite = -1;
    unsigned int channels = 2;
    bool hasElements = true;
    std::vector<Key> pendingEvents; // guarded by the shared mutex
};

// State common to all opens in the process. The lock covers every field here as well as each
// instance's event queue.
struct SharedMixer
{
    std::mutex lock;
    long volume[2] { 50, 50 };
    bool on[2] { true, true };
    bool unplugged = false;
    // Counts attempts, including those refused while unplugged.
    int opens = 0;
    std::vector<Instance*> instances;
};

SharedMixer& fakeMixerState()
{
    static SharedMixer mixer;
    return mixer;
}

/** Queues an event for every subscribed open; the caller holds the lock. */
void notifyAll (Key key)
{
    for (auto* instance : fakeMixerState().instances)
    {
        // An open that hasn't asked for events gets none queued, so its queue doesn't grow unread.
        if (! instance->ext.subscribed)
            continue;
        instance->pendingEvents.push_back (key);
        // One byte goes with each queued event. If the pipe is full the write fails at once and
        // the event stays queued, so the result can be dropped.
        const char byte = 1;
        [[maybe_unused]] const auto written = write (instance->pipeWrite, &byte, 1);
    }
}

Instance& instanceOf (snd_ctl_ext_t* ext) { return *static_cast<Instance*> (ext->private_data); }

const char* nameOf (Key key) { return key == volumeKey ? "Master Playback Volume" : "Master Playback Switch"; }

// Takes the open off the shared list under the lock before closing its pipe and freeing it; in the
// other order a concurrent notifyAll could write to a closed pipe or use a deleted instance.
void fakeClose (snd_ctl_ext_t* ext)
{
    auto* instance = &instanceOf (ext);
    {
        const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
        auto& list = fakeMixerState().instances;
        list.erase (std::remove (list.begin(), list.end(), instance), list.end());
    }
    close (instance->pipeRead);
    close (instance->pipeWrite);
    delete instance;
}

int fakeElemCount (snd_ctl_ext_t* ext) { return instanceOf (ext).hasElements ? 2 : 0; }

int fakeElemList (snd_ctl_ext_t*, unsigned int offset, snd_ctl_elem_id_t* id)
{
    snd_ctl_elem_id_set_interface (id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name (id, nameOf (offset == 0 ? volumeKey : switchKey));
    return 0;
}

snd_ctl_ext_key_t fakeFindElem (snd_ctl_ext_t* ext, const snd_ctl_elem_id_t* id)
{
    if (! instanceOf (ext).hasElements)
        return SND_CTL_EXT_KEY_NOT_FOUND;
    const auto* name = snd_ctl_elem_id_get_name (id);
    for (const auto key : { volumeKey, switchKey })
        if (std::strcmp (name, nameOf (key)) == 0)
            return key;
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

int fakeGetAttribute (snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, int* type, unsigned int* access, unsigned int* count)
{
    *type = key == volumeKey ? SND_CTL_ELEM_TYPE_INTEGER : SND_CTL_ELEM_TYPE_BOOLEAN;
    *access = SND_CTL_EXT_ACCESS_READWRITE;
    *count = instanceOf (ext).channels;
    return 0;
}

int fakeGetIntegerInfo (snd_ctl_ext_t*, snd_ctl_ext_key_t, long* minimum, long* maximum, long* step)
{
    *minimum = volumeMinimum;
    *maximum = volumeMaximum;
    *step = 0;
    return 0;
}

int fakeReadInteger (snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* values)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    if (fakeMixerState().unplugged)
        return -ENODEV;
    for (unsigned int c = 0; c < instanceOf (ext).channels; ++c)
        values[c] = key == volumeKey ? fakeMixerState().volume[c] : (fakeMixerState().on[c] ? 1 : 0);
    return 0;
}

// Returns 1 if a stored value changed, 0 if not, and -ENODEV while unplugged. The comparison uses
// the clamped value: writing 150 to a volume already at 100 changes nothing and sends no event.
int fakeWriteInteger (snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* values)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    if (fakeMixerState().unplugged)
        return -ENODEV;

    bool changed = false;
    for (unsigned int c = 0; c < instanceOf (ext).channels; ++c)
    {
        if (key == volumeKey)
        {
            const auto v = std::clamp (values[c], volumeMinimum, volumeMaximum);
            changed = changed || fakeMixerState().volume[c] != v;
            fakeMixerState().volume[c] = v;
        }
        else
        {
            changed = changed || fakeMixerState().on[c] != (values[c] != 0);
            fakeMixerState().on[c] = values[c] != 0;
        }
    }
    // A mono control moves both halves of the shared state.
    if (instanceOf (ext).channels == 1)
    {
        // The loop set index 0 alone; without this copy a stereo open or mendoraFakeMixerVolume
        // (1) would still see the old second channel.
        fakeMixerState().volume[1] = fakeMixerState().volume[0];
        fakeMixerState().on[1] = fakeMixerState().on[0];
    }
    // The writer gets the event too if it subscribed. notifyAll relies on the lock taken above and
    // must not take it again, since std::mutex isn't recursive.
    if (changed)
        notifyAll (static_cast<Key> (key));
    return changed ? 1 : 0;
}

void fakeSubscribeEvents (snd_ctl_ext_t*, int) {}

// Hands out the oldest queued event and returns 1, or returns -EAGAIN when there is none.
int fakeReadEvent (snd_ctl_ext_t* ext, snd_ctl_elem_id_t* id, unsigned int* eventMask)
{
    auto& instance = instanceOf (ext);
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    if (fakeMixerState().unplugged)
        return -ENODEV;
    if (instance.pendingEvents.empty())
        return -EAGAIN;

    char byte = 0;
    // Taking one byte per event leaves the pipe readable while further events wait, so a client
    // that reads one event per wake-up is woken again.
    [[maybe_unused]] const auto taken = read (instance.pipeRead, &byte, 1);
    const auto key = instance.pendingEvents.front();
    instance.pendingEvents.erase (instance.pendingEvents.begin());
    snd_ctl_elem_id_set_interface (id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name (id, nameOf (key));
    *eventMask = SND_CTL_EVENT_MASK_VALUE;
    return 1;
}

// Callbacks not set here stay null. The table has static storage because ext.callback holds its
// address while a device is open.
const snd_ctl_ext_callback_t fakeCallbacks = [] {
    snd_ctl_ext_callback_t c {};
    c.close = fakeClose;
    c.elem_count = fakeElemCount;
    c.elem_list = fakeElemList;
    c.find_elem = fakeFindElem;
    c.get_attribute = fakeGetAttribute;
    c.get_integer_info = fakeGetIntegerInfo;
    c.read_integer = fakeReadInteger;
    c.write_integer = fakeWriteInteger;
    c.subscribe_events = fakeSubscribeEvents;
    c.read_event = fakeReadEvent;
    return c;
}();
} // namespace

extern "C"
{
// The macro declares the open function that ALSA calls, with handlep, root, conf, name and mode as
// parameters. Until it succeeds, each failing path has to free what was made so far; afterwards
// fakeClose does it.
SND_CTL_PLUGIN_DEFINE_FUNC (mendora_fake_mixer)
{
    (void) root;
    auto instance = new Instance();

    snd_config_iterator_t i, next;
    snd_config_for_each (i, next, conf)
    {
        auto* entry = snd_config_iterator_entry (i);
        const char* id = nullptr;
        if (snd_config_get_id (entry, &id) < 0)
            continue;
        if (std::strcmp (id, "channels") == 0)
        {
            long channels = 2;
            // 1 gives a mono control and any other number a stereo one, which keeps channel
            // indexes inside the two-element arrays of SharedMixer.
            if (snd_config_get_integer (entry, &channels) == 0)
                instance->channels = channels == 1 ? 1u : 2u;
        }
        else if (std::strcmp (id, "elements") == 0)
        {
            instance->hasElements = snd_config_get_bool (entry) != 0;
        }
    }

    {
        const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
        // Counted before the check, so a client that retries while the card is away shows up in
        // the open count.
        ++fakeMixerState().opens;
        if (fakeMixerState().unplugged)
        {
            delete instance;
            return -ENODEV;
        }
    }

    int fds[2] {};
    if (pipe (fds) != 0)
    {
        delete instance;
        return -errno;
    }
    instance->pipeRead = fds[0];
    instance->pipeWrite = fds[1];
    // Neither end may block: notifyAll writes while holding the shared lock, and a full pipe would
    // otherwise stall every other user of the mixer.
    fcntl (fds[0], F_SETFL, O_NONBLOCK);
    fcntl (fds[1], F_SETFL, O_NONBLOCK);

    auto& ext = instance->ext;
    ext.version = SND_CTL_EXT_VERSION;
    ext.card_idx = -1;
    std::strncpy (ext.id, "MendoraFake", sizeof (ext.id) - 1);
    std::strncpy (ext.driver, "MendoraFake", sizeof (ext.driver) - 1);
    std::strncpy (ext.name, "Mendora Fake Mixer", sizeof (ext.name) - 1);
    std::strncpy (ext.longname, "Mendora Fake Mixer", sizeof (ext.longname) - 1);
    std::strncpy (ext.mixername, "Mendora Fake Mixer", sizeof (ext.mixername) - 1);
    ext.poll_fd = instance->pipeRead;
    ext.callback = &fakeCallbacks;
    ext.private_data = instance;

    if (const auto err = snd_ctl_ext_create (&ext, name, mode); err < 0)
    {
        close (fds[0]);
        close (fds[1]);
        delete instance;
        return err;
    }

    {
        // Listed last, so a notification can't reach an open whose handle isn't ready yet.
        const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
        fakeMixerState().instances.push_back (instance);
    }
    *handlep = ext.handle;
    return 0;
}
SND_CTL_PLUGIN_SYMBOL (mendora_fake_mixer)

// The tests' side of the mixer.
int mendoraFakeMixerOpenCount()
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    return fakeMixerState().opens;
}

void mendoraFakeMixerSetUnplugged (int unplugged)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    fakeMixerState().unplugged = unplugged != 0;
    // A driver that goes away wakes its readers, which then find the error.
    for (auto* instance : fakeMixerState().instances)
    {
        // Goes to every listed open, subscribed or not, and queues no event; after an unplug the
        // woken reader meets -ENODEV in fakeReadEvent.
        const char byte = 1;
        [[maybe_unused]] const auto written = write (instance->pipeWrite, &byte, 1);
    }
}

// Sends the event even when the value stays the same, unlike fakeWriteInteger.
void mendoraFakeMixerSetVolume (long value)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    fakeMixerState().volume[0] = fakeMixerState().volume[1] = std::clamp (value, volumeMinimum, volumeMaximum);
    notifyAll (volumeKey);
}

long mendoraFakeMixerVolume (int channel)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    return fakeMixerState().volume[channel == 1 ? 1 : 0];
}

void mendoraFakeMixerSetMuted (int muted)
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    fakeMixerState().on[0] = fakeMixerState().on[1] = muted == 0;
    notifyAll (switchKey);
}

// Restores the values and the open count, but keeps the list of opens and their queues and sends
// no event.
void mendoraFakeMixerReset()
{
    const std::lock_guard<std::mutex> guard (fakeMixerState().lock);
    fakeMixerState().volume[0] = fakeMixerState().volume[1] = 50;
    fakeMixerState().on[0] = fakeMixerState().on[1] = true;
    fakeMixerState().unplugged = false;
    fakeMixerState().opens = 0;
}
}
