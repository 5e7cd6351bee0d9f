#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/backend/sdl/clip_synth.h"
#include "engine/backend/sdl/sdl_audio_options.h"
#include "engine/core/app.h"
#include "engine/core/app_service.h"

namespace engine {

class AudioClip;

/// The app's sound: a mixer that plays audio sources through an SDL audio device, in stereo
/// floats at 48 kHz. Each playing source is a voice at its volume, resampled by its pitch,
/// looping or ending at the clip's end as the source's loop flag says. Clip samples are made by
/// the device's ClipSynth from the clip's name and length, once per name, by the recipes the
/// game gives it.
///
/// Threads: sources are read on the main thread only (when they play or stop, and in Sync after
/// each frame's updates), which copies what the mix needs into a small locked table; SDL's audio
/// thread mixes from that table and never touches a scene object. A service, so that it outlives
/// every scene and with them every source that might still report to it.
class SdlAudioDevice final : public AppService, public AudioMixer {
public:
    /// Voices heard at once; a source started beyond them stays silent.
    static constexpr size_t kMaxVoices = 32;
    static constexpr int kSampleRate = ClipSynth::kSampleRate;
    static constexpr int kChannels = 2;

    explicit SdlAudioDevice(App& app) : app_(app) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Becomes the app's mixer, syncing after every frame's updates, and opens the output. When
    /// no device can be had it logs one warning and the app runs silent. Call once, at start-up.
    void Open(const SdlAudioOptions& options = {});
    /// A device is playing the mix.
    bool IsOpen() const { return device_ != 0; }
    /// Lets go of the sound device, the voices standing where they are, so that another app can
    /// have it for a while (a loop would otherwise sound on and on while this app's frames
    /// stop); ReopenOutput takes it back and plays on. Only a device that was open is reopened.
    void CloseOutput();
    void ReopenOutput();

    /// Makes the clip's samples now rather than at its first play, which would allocate.
    void Preload(const AudioClip& clip);

    /// Where the sounds' recipes are registered, before the first clip is made.
    ClipSynth& Synth() { return synth_; }

    /// Copies the volume, pitch and loop flag of every playing source for the mix; once Open has
    /// run, the app calls it in every frame after the updates, routines and tweens.
    void Sync();

    /// Mixes the voices into interleaved stereo frames, replacing what out held. SDL's audio
    /// thread calls it while a device is open; otherwise the caller may.
    void Mix(std::span<float> out);

    void OnSourcePlay(AudioSource& source) override;
    void OnSourceStop(AudioSource& source) override;

private:
    // What the mix needs of a source; written on the main thread under the lock.
    struct Voice {
        const float* samples = nullptr;
        size_t length = 0;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        uint32_t play = 0;  // new on every play, so that a restart starts over
    };
    // How far the mix is through a voice; only the mixing thread touches it.
    struct Cursor {
        uint32_t play = 0;
        double position = 0.0;  // in samples
        float volume = 0.0f;    // reached at the end of the last mix
        bool ended = false;
    };

    void OpenDevice();
    static void MixVoice(const Voice& voice, Cursor& cursor, std::span<float> out);
    const std::vector<float>& Samples(const AudioClip& clip);
    // The slot holding the source; kMaxVoices when none does.
    size_t SlotOf(const AudioSource* source) const;

    App& app_;
    ClipSynth synth_;
    std::map<std::string, std::vector<float>, std::less<>> clips_;  // nodes never move
    std::array<AudioSource*, kMaxVoices> sources_{};
    std::mutex lock_;
    std::array<Voice, kMaxVoices> voices_{};  // under lock_
    std::array<Voice, kMaxVoices> mixing_{};  // the mix's copy
    std::array<Cursor, kMaxVoices> cursors_{};
    uint32_t plays_ = 0;
    uint32_t device_ = 0;
    SdlAudioOptions options_;
    bool closedForNow_ = false;
    bool audioStarted_ = false;
    bool warnedFull_ = false;
    App::HookId hook_ = 0;
};

}  // namespace engine
