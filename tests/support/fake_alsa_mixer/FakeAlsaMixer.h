#pragma once

#include <string>

namespace mendora::test
{
/** Makes ALSA's "default" control device a mixer in memory (the plug-in built from
    FakeAlsaMixerPlugin.cpp) for as long as it lives, through an ALSA configuration file in a
    temporary folder that XDG_CONFIG_HOME points at meanwhile (the user's own files are left
    alone). The desktop volume's ALSA back end then finds a sound card with a "Master" control,
    or one without controls, or (with noCard) no card at all. The mixer starts at volume 50 of
    100, not muted. One at a time, on the thread that uses ALSA. */
class FakeAlsaMixer
{
public:
    enum class Card
    {
        stereoMaster,
        monoMaster,
        withoutControls,
        noCard
    };

    explicit FakeAlsaMixer (Card card = Card::stereoMaster);
    ~FakeAlsaMixer();

    /** How often the device has been opened since this mixer was made. */
    int openCount() const;
    /** The card goes away (every open and every call fails) or comes back. */
    void setUnplugged (bool unplugged);
    /** A change made on the desktop: both channels, 0..100. */
    void setVolume (long value);
    long volume (int channel = 0) const;
    void setMuted (bool muted);

    static constexpr long maximumVolume = 100;

    FakeAlsaMixer (const FakeAlsaMixer&) = delete;
    FakeAlsaMixer& operator= (const FakeAlsaMixer&) = delete;

private:
    std::string folder, previousConfigHome;
    bool hadConfigHome = false;
    void* module = nullptr;
};
} // namespace mendora::test
