#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/assets/json_reader.h"
#include "engine/core/time.h"
#include "engine/services/atomic_file.h"
#include "game/replay/replay.h"

namespace game {
namespace {

using InputKind = engine::EventSystem::InputKind;

constexpr char kMagic[4] = {'R', 'L', 'R', 'P'};
// The start's flags: what stood between the player and the race when its scene was built.
constexpr uint64_t kStartCard = 1;
constexpr uint64_t kAdvertUp = 2;
// Bounds that no recorded race comes near; they keep a damaged file from asking for the moon.
constexpr uint64_t kMaxRace = 1000;
constexpr uint64_t kMaxStage = 1000;
// In the order of career::kUpgrades, as the file keeps them.
constexpr const char* kUpgradeFields[] = {"the engine upgrade", "the gearbox upgrade",
                                          "the launch upgrade"};
static_assert(std::size(kUpgradeFields) == career::kUpgrades.size());
constexpr uint64_t kMaxScreenSide = 1 << 16;
constexpr uint64_t kMaxNameLength = 255;
// The app's frames before the race: years of a session at a thousand frames a second.
constexpr uint64_t kMaxFrameCount = uint64_t{1} << 40;
// A session draws a few dozen numbers a race, and a dozen a second while a car bounces on its rev
// limiter: this is days of that, and skipping them takes a few hundredths of a second.
constexpr uint64_t kMaxDraws = 10'000'000;
// The game never changes the time scale; a pause or a slow motion would stay within 1.
constexpr float kMaxTimeScale = 1.0f;
// As --dt allows. No time at all is let in: a window's real clock gives it to its first frame.
constexpr float kLongestFrame = engine::kLongestFrameTime;
// The elements a race's inputs land on: far more than a race's screens have.
constexpr uint64_t kMaxTargets = 1024;
// A 1000 Hz mouse moving through every frame of the longest recording at 60 frames a second gives
// 600,000.
constexpr uint64_t kMaxInputs = uint64_t{1} << 20;

// The largest file the writer makes of the most of everything: the header, a frame time and a
// hash a frame, the longest names, and inputs with the widest varints.
constexpr size_t kLargestHeader = 4 + 1 + 32 + 8 + 4 + 2 + 24 + 6 + 16 + 3 + 3 + 1 + 3;
static_assert(kMaxReplayBytes >= kLargestHeader + 3 + Replay::kMaxFrames * (5 + 4) + 2 +
                                     kMaxTargets * (2 + kMaxNameLength) + 3 + kMaxInputs * 10);

class Writer {
public:
    void Bytes(const void* data, size_t n) { out_.append(static_cast<const char*>(data), n); }
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Writes the low byte first whatever the machine's own byte order: 0x0102 in two bytes becomes
    // 02 01.
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Seven bits per byte, lowest first, with the top bit set on all but the last. 300 becomes AC
    // 02: its low seven bits, 2C, with 80 added, then the remaining 2. Zero takes one byte.
    void Varint(uint64_t v) {
        for (; v >= 0x80; v >>= 7) U8(static_cast<uint8_t>(v | 0x80));
        U8(static_cast<uint8_t>(v));
    }
    // Stores the exact bits rather than a decimal text, since a replay must start from and step by
    // the very same values.
    void F32(float v) { Fixed(std::bit_cast<uint32_t>(v), 4); }
    void F64(double v) { Fixed(std::bit_cast<uint64_t>(v), 8); }
    // Empties the writer, so it is the last call on it.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    // Keeps only the pointer, so it needs text that lives on, such as a literal. It names the part
    // in truncation messages.
    void Section(const char* what) { section_ = what; }
    size_t At() const { return at_; }
    // Can't wrap below zero, because at_ only moves after Need has found enough bytes.
    size_t Left() const { return bytes_.size() - at_; }

    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        std::string message = engine::Quoted(name_);
        message.append(": byte ").append(std::to_string(at)).append(": ").append(what);
        throw ReplayError(message);
    }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, at_); }

    void Need(size_t n) const {
        if (Left() < n)
            Fail(std::string("the file ends inside the ").append(section_).append(" (truncated)"),
                 bytes_.size());
    }
    // A count of things that take at least `each` bytes apiece: more than the rest of the file
    // holds is a file cut short (or a damaged count), named before anything is kept for them.
    void Holds(uint64_t count, size_t each, const std::string& what) const {
        if (count > Left() / each)
            Fail("the file ends before the end of its " + what + " (truncated)", bytes_.size());
    }
    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    uint64_t Fixed(int bytes) {
        Need(static_cast<size_t>(bytes));
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
        return v;
    }
    uint64_t Varint() {
        const size_t start = at_;
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = U8();
            if (shift == 63 && b > 1) Fail("a number too large for 64 bits", start);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
    }
    // A varint from low to high, else a failure saying what it should have been.
    uint64_t Varint(uint64_t low, uint64_t high, const char* what) {
        const size_t start = at_;
        const uint64_t v = Varint();
        if (v < low || v > high)
            Fail(std::string(what)
                     .append(" is ")
                     .append(std::to_string(v))
                     .append(", not ")
                     .append(std::to_string(low))
                     .append(" to ")
                     .append(std::to_string(high)),
                 start);
        return v;
    }
    float F32() { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4))); }
    double F64() { return std::bit_cast<double>(Fixed(8)); }
    std::string_view Take(size_t n) {
        Need(n);
        const std::string_view out = bytes_.substr(at_, n);
        at_ += n;
        return out;
    }

private:
    std::string_view bytes_;
    const std::string& name_;
    size_t at_ = 0;
    const char* section_ = "header";
};

std::string Shortest(float v) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

// "1 byte", "2 bytes".
std::string Counted(uint64_t n, const char* noun) {
    return std::to_string(n).append(" ").append(noun).append(n == 1 ? "" : "s");
}

std::string TooLarge(const std::string& quoted, uint64_t size) {
    return quoted + ": " + Counted(size, "byte") + ", more than a replay can be (at most " +
           std::to_string(kMaxReplayBytes) + ")";
}

}  // namespace

std::string EncodeReplay(const Replay& r) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U8(Replay::kVersion);
    w.Bytes(r.dataHash.data(), r.dataHash.size());
    w.Fixed(r.seed, 8);
    w.Varint(r.draws);
    w.Varint(static_cast<uint64_t>(r.race));
    w.Varint(static_cast<uint64_t>(r.stage));
    w.F64(r.clocks.time);
    w.F64(r.clocks.fixedTime);
    w.F64(r.clocks.unscaledTime);
    w.Varint(static_cast<uint64_t>(r.clocks.frameCount));
    w.F32(r.clocks.deltaTime);
    w.F32(r.clocks.unscaledDeltaTime);
    w.F32(r.clocks.timeScale);
    w.F32(r.clocks.fixedDeltaTime);
    w.Varint(static_cast<uint64_t>(r.screenWidth));
    w.Varint(static_cast<uint64_t>(r.screenHeight));
    w.Varint((r.startCard ? kStartCard : 0u) | (r.advertUp ? kAdvertUp : 0u));
    for (const career::Upgrade upgrade : career::kUpgrades)
        w.Varint(static_cast<uint64_t>(r.upgrades.Of(upgrade)));
    w.Varint(r.Frames());
    // Frame times in runs of equal bits: a fixed frame time is one run, a real clock's one per
    // frame.
    for (size_t i = 0; i < r.frameTimes.size();) {
        size_t n = 1;
        const uint32_t bits = std::bit_cast<uint32_t>(r.frameTimes[i]);
        while (i + n < r.frameTimes.size() && std::bit_cast<uint32_t>(r.frameTimes[i + n]) == bits)
            ++n;
        w.Varint(n);
        w.Fixed(bits, 4);
        i += n;
    }
    w.Varint(r.targets.size());
    for (const std::string& name : r.targets) {
        w.Varint(name.size());
        w.Bytes(name.data(), name.size());
    }
    w.Varint(r.inputs.size());
    uint32_t frame = 0;
    for (const ReplayInput& in : r.inputs) {
        w.Varint(in.frame - frame);
        frame = in.frame;
        w.U8(static_cast<uint8_t>(in.kind));
        if (in.kind == InputKind::Leave) continue;
        w.Varint(in.target);
        w.Fixed(in.u, 2);
        w.Fixed(in.v, 2);
    }
    for (uint32_t hash : r.hashes) w.Fixed(hash, 4);
    return w.Take();
}

Replay DecodeReplay(std::string_view bytes, const std::string& name) {
    const std::string quoted = engine::Quoted(name);
    if (bytes.empty()) throw ReplayError(quoted + ": the file is empty, not a replay");
    if (bytes.size() > kMaxReplayBytes) throw ReplayError(TooLarge(quoted, bytes.size()));
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ReplayError(quoted + ": not a replay file (it does not begin with \"RLRP\")");
    Reader in(bytes, name);
    in.Take(sizeof kMagic);
    const uint8_t version = in.U8();
    if (version < Replay::kOldestVersion || version > Replay::kVersion)
        in.Fail("a replay of version " + std::to_string(version) + "; this game reads versions " +
                    std::to_string(Replay::kOldestVersion) + " to " +
                    std::to_string(Replay::kVersion),
                sizeof kMagic);

    Replay r;
    const std::string_view hash = in.Take(r.dataHash.size());
    std::memcpy(r.dataHash.data(), hash.data(), hash.size());
    r.seed = in.Fixed(8);
    r.draws = in.Varint(0, kMaxDraws, "the count of draws taken before the race");
    r.race = static_cast<int32_t>(in.Varint(1, kMaxRace, "the race"));
    // Before there were stages every race was one of stage 1.
    r.stage = version >= 3 ? static_cast<int32_t>(in.Varint(1, kMaxStage, "the stage")) : 1;

    in.Section("clocks");
    const size_t clocksAt = in.At();
    r.clocks.time = in.F64();
    r.clocks.fixedTime = in.F64();
    r.clocks.unscaledTime = in.F64();
    r.clocks.frameCount = static_cast<int64_t>(in.Varint(0, kMaxFrameCount, "the frame count"));
    r.clocks.deltaTime = in.F32();
    r.clocks.unscaledDeltaTime = in.F32();
    const size_t scaleAt = in.At();
    r.clocks.timeScale = in.F32();
    r.clocks.fixedDeltaTime = in.F32();
    // Every game second the scale makes is timed and shown: a huge one is an endless race.
    if (!(r.clocks.timeScale >= 0.0f && r.clocks.timeScale <= kMaxTimeScale))
        in.Fail("the time scale is " + Shortest(r.clocks.timeScale) + ", not 0 to " +
                    Shortest(kMaxTimeScale),
                scaleAt);
    const auto usable = [](double v) { return std::isfinite(v) && v >= 0.0; };
    if (!usable(r.clocks.time) || !usable(r.clocks.fixedTime) || !usable(r.clocks.unscaledTime) ||
        !usable(r.clocks.deltaTime) || !usable(r.clocks.unscaledDeltaTime) ||
        !usable(r.clocks.fixedDeltaTime) || r.clocks.fixedTime > r.clocks.time)
        in.Fail("the clocks are no clocks of a running game", clocksAt);
    r.screenWidth = static_cast<int32_t>(in.Varint(1, kMaxScreenSide, "the screen's width"));
    r.screenHeight = static_cast<int32_t>(in.Varint(1, kMaxScreenSide, "the screen's height"));
    const uint64_t start =
        in.Varint(0, kStartCard | kAdvertUp, "the start (hint card 1, advert 2)");
    r.startCard = (start & kStartCard) != 0;
    r.advertUp = (start & kAdvertUp) != 0;
    // Before there were upgrades every car was the stock one.
    if (version >= 4)
        for (size_t i = 0; i < career::kUpgrades.size(); ++i)
            r.upgrades.Of(career::kUpgrades[i]) =
                static_cast<int32_t>(in.Varint(0, career::kMaxUpgradeLevel, kUpgradeFields[i]));

    in.Section("frame times");
    const uint64_t frames = in.Varint(1, Replay::kMaxFrames, "the number of frames");
    // Every frame takes at least the four bytes of its hash.
    in.Holds(frames, 4, Counted(frames, "frame"));
    r.frameTimes.reserve(frames);
    while (r.frameTimes.size() < frames) {
        const uint64_t run = in.Varint(1, frames - r.frameTimes.size(), "a run of frame times");
        const size_t at = in.At();
        const float dt = in.F32();
        // Also what keeps a watched replay's window from sleeping through one frame.
        if (!(dt >= 0.0f && dt <= kLongestFrame))
            in.Fail("frame " + std::to_string(r.frameTimes.size() + 1) + " lasts " + Shortest(dt) +
                        " s, not 0 to " + Shortest(kLongestFrame) + " s",
                    at);
        r.frameTimes.insert(r.frameTimes.end(), run, dt);
    }

    in.Section("element names");
    const uint64_t targets = in.Varint(0, kMaxTargets, "the number of element names");
    in.Holds(targets, 2, Counted(targets, "element name"));
    r.targets.reserve(targets);
    for (uint64_t i = 0; i < targets; ++i) {
        const size_t at = in.At();
        const uint64_t length = in.Varint(1, kMaxNameLength, "an element name's length");
        const std::string_view text = in.Take(length);
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                in.Fail("element name " + engine::Quoted(text) + " holds a control character", at);
        r.targets.emplace_back(text);
    }

    in.Section("inputs");
    const uint64_t inputs = in.Varint(0, kMaxInputs, "the number of inputs");
    in.Holds(inputs, 2, Counted(inputs, "input"));
    r.inputs.reserve(inputs);
    uint64_t frame = 0;
    for (uint64_t i = 0; i < inputs; ++i) {
        const size_t at = in.At();
        const uint64_t step = in.Varint();
        // Checked before it is added: a step that wraps around would go back in time.
        const uint64_t on = step > UINT64_MAX - frame ? UINT64_MAX : frame + step;
        if (on < 1 || on > frames)
            in.Fail("input " + std::to_string(i + 1) + " falls on frame " + std::to_string(on) +
                        " of a replay of " + Counted(frames, "frame"),
                    at);
        frame = on;
        ReplayInput input;
        input.frame = static_cast<uint32_t>(frame);
        const size_t kindAt = in.At();
        const uint8_t kind = in.U8();
        if (kind > static_cast<uint8_t>(InputKind::Leave))
            in.Fail("input " + std::to_string(i + 1) + " is of no known kind (" +
                        std::to_string(kind) + ")",
                    kindAt);
        input.kind = static_cast<InputKind>(kind);
        if (input.kind != InputKind::Leave) {
            input.target = static_cast<uint32_t>(in.Varint(0, targets, "an input's element"));
            input.u = static_cast<uint16_t>(in.Fixed(2));
            input.v = static_cast<uint16_t>(in.Fixed(2));
        }
        r.inputs.push_back(input);
    }

    in.Section("frame hashes");
    in.Need(frames * 4);
    r.hashes.reserve(frames);
    for (uint64_t i = 0; i < frames; ++i) r.hashes.push_back(static_cast<uint32_t>(in.Fixed(4)));
    if (in.Left() > 0)
        in.Fail(Counted(in.Left(), "byte") + " after the end of the replay (an edited file?)");
    return r;
}

Replay ReadReplayFile(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!engine::ReadWholeFile(path, &bytes, &error, kMaxReplayBytes)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && std::filesystem::is_regular_file(path, ec) && size > kMaxReplayBytes)
            throw ReplayError(TooLarge(engine::Quoted(path), size));
        throw ReplayError(error);
    }
    return DecodeReplay(bytes, path);
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string* error) {
    // The replay is encoded in full before the write is called, so the file gets complete bytes or
    // an error.
    return engine::WriteFileAtomically(path, EncodeReplay(replay), error);
}

}  // namespace game
