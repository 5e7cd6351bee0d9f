/*
 * Plays audio sources through an SDL device, whose callback runs on a thread of its own.
 * OnSourcePlay gives a source a slot and writes its voice, a draw-phase hook has Sync refresh
 * volume, pitch and loop, and Mix copies the voices and adds them into the output. The two sides
 * share voices_ under lock_; sources_ belongs to the game's side and cursors_, with the playback
 * positions, to the mixing side.
 */
#include "engine/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// About 21 ms a callback: short enough for a pop to land on its frame.
constexpr Uint16 kCallbackFrames = 1024;

// The byte count converts straight to floats because OpenDevice asks for 32-bit float samples and
// allows no other format.
void Callback(void* device, Uint8* stream, int bytes) {
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    static_cast<SdlAudioDevice*>(device)->Mix({reinterpret_cast<float*>(stream), count});
}

void RunSilent(const char* why) {
    std::string line = "audio: no sound device (";
    line.append(why).append("); running silent");
    Log::Warning(line);
}

}  // namespace

// The device closes first: SDL_CloseAudioDevice returns once the callback has finished, so Mix
// cannot run on members being destroyed.
SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (hook_ != 0) app_.RemoveFrameHook(hook_);
}

void SdlAudioDevice::Open(const SdlAudioOptions& options) {
    // The hook id doubles as the mark of an earlier Open, so a second call changes nothing.
    if (hook_ != 0) return;
    hook_ = app_.AddFrameHook(FramePhase::Draw, [this] { Sync(); });
    // Set before the device is tried, so plays and stops are tracked even when running silent.
    app_.Service<AudioOutput>().SetMixer(this);
    if (!options.openDevice) return;
    SdlLibrary::RouteNativeMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        RunSilent(SDL_GetError());
        return;
    }
    audioStarted_ = true;
    options_ = options;
    OpenDevice();
}

void SdlAudioDevice::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    const char* name = options_.deviceName.empty() ? nullptr : options_.deviceName.c_str();
    device_ = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        RunSilent(SDL_GetError());
        // Clearing the flag along with this keeps the destructor from quitting the subsystem a
        // second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
        return;
    }
    // SDL opens a device paused; the callback starts only now.
    SDL_PauseAudioDevice(device_, 0);
}

// Voices and cursors stay as they are, so a play that is still current resumes where mixing
// stopped. The flag is set only if a device was open, so ReopenOutput does nothing after a failed
// Open.
void SdlAudioDevice::CloseOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    closedForNow_ = true;
}

void SdlAudioDevice::ReopenOutput() {
    if (!closedForNow_) return;
    closedForNow_ = false;
    OpenDevice();
}

void SdlAudioDevice::Preload(const AudioClip& clip) {
    Samples(clip);
}

// Voices hold raw pointers into these buffers, so an entry must not be changed or dropped while
// Mix may read it.
const std::vector<float>& SdlAudioDevice::Samples(const AudioClip& clip) {
    if (const auto it = clips_.find(clip.Name()); it != clips_.end()) return it->second;
    return clips_.emplace(clip.Name(), synth_.Synthesize(clip.Name(), clip.length)).first->second;
}

// Gives kMaxVoices when the source has no slot; asking for nullptr finds the first free one.
size_t SdlAudioDevice::SlotOf(const AudioSource* source) const {
    return static_cast<size_t>(std::find(sources_.begin(), sources_.end(), source) -
                               sources_.begin());
}

void SdlAudioDevice::OnSourcePlay(AudioSource& source) {
    if (!source.clip) return;
    const std::vector<float>& samples = Samples(*source.clip);
    size_t slot = SlotOf(&source);
    if (slot == kMaxVoices) slot = SlotOf(nullptr);
    if (slot == kMaxVoices) {
        if (!warnedFull_) Log::Warning("audio: too many sounds at once; the newest stay silent");
        warnedFull_ = true;
        return;
    }
    sources_[slot] = &source;
    std::lock_guard guard(lock_);
    // The fresh play number makes Mix rewind the cursor, even when the same source restarts in the
    // same slot.
    voices_[slot] = Voice{samples.data(), samples.size(), source.Volume(), source.Pitch(),
                          source.loop,    true,           ++plays_};
}

void SdlAudioDevice::OnSourceStop(AudioSource& source) {
    const size_t slot = SlotOf(&source);
    if (slot == kMaxVoices) return;
    sources_[slot] = nullptr;
    std::lock_guard guard(lock_);
    voices_[slot].playing = false;
}

void SdlAudioDevice::Sync() {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < kMaxVoices; ++i) {
        const AudioSource* source = sources_[i];
        if (!source) continue;
        voices_[i].volume = source->Volume();
        voices_[i].pitch = source->Pitch();
        voices_[i].loop = source->loop;
    }
}

void SdlAudioDevice::Mix(std::span<float> out) {
    {
        std::lock_guard guard(lock_);
        // Only the copy is made under the lock, so the game's thread does not wait for the mixing.
        mixing_ = voices_;
    }
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t i = 0; i < kMaxVoices; ++i) {
        const Voice& voice = mixing_[i];
        if (!voice.playing || voice.length == 0) continue;
        Cursor& cursor = cursors_[i];
        // Starting at the voice's own volume means a new play does not glide in from the previous
        // one's.
        if (cursor.play != voice.play) cursor = Cursor{voice.play, 0.0, voice.volume, false};
        if (!cursor.ended) MixVoice(voice, cursor, out);
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void SdlAudioDevice::MixVoice(const Voice& voice, Cursor& cursor, std::span<float> out) {
    const size_t frames = out.size() / kChannels;
    if (frames == 0) return;
    // Samples advanced per output frame: a pitch of 1.5 reads at 0, 1.5, 3. A negative pitch holds
    // still, as the index below cannot go under zero.
    const double step = std::max(voice.pitch, 0.0f);
    const double length = static_cast<double>(voice.length);
    // A volume change glides over the block instead of stepping, which would click.
    const float glide = (voice.volume - cursor.volume) / static_cast<float>(frames);
    float volume = cursor.volume;
    double position = cursor.position;
    for (size_t f = 0; f < frames; ++f) {
        if (position >= length) {
            if (!voice.loop) {
                cursor.ended = true;
                break;
            }
            // The overshoot is kept, even over several lengths: at length 100, position 101.5
            // becomes 1.5.
            position = std::fmod(position, length);
        }
        const size_t at = static_cast<size_t>(position);
        const float here = voice.samples[at];
        // Past the last sample a loop goes on with the first, a single play with silence.
        const float next = at + 1 < voice.length ? voice.samples[at + 1]
                           : voice.loop          ? voice.samples[0]
                                                 : 0.0f;
        // Position 2.25 takes sample 2 plus a quarter of the way to sample 3.
        const float sample = here + (next - here) * static_cast<float>(position - at);
        volume += glide;
        out[f * kChannels] += sample * volume;
        out[f * kChannels + 1] += sample * volume;
        position += step;
    }
    cursor.position = position;
    // Stored from the target, not from the running sum, so the glide's rounding does not carry
    // into the next block.
    cursor.volume = voice.volume;
}

}  // namespace engine
