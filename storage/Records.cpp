/*
 * Turns the personal bests into a compact byte image and back, and loads and replaces the file
 * that holds it. Encoding pushes the fields through Writer; decoding pulls the same fields in the
 * same order through Reader, so a change on one side must be matched on the other. Ticks are
 * stored as differences from the tick before, so they can be read only from the first one on. The
 * first failed check makes DecodeRecords refuse the whole image, and LoadRecords then returns
 * fresh records. A pointer to the records in play, not owned, is kept here as well.
 */
#include "storage/Records.h"

#include "base/Debug.h"
#include "base/Utf8Path.h"
#include "base/WholeFile.h"
#include "platform/AtomicFile.h"

#include <bit>
#include <cmath>

namespace {

constexpr std::array<std::byte, 4> kMagic{std::byte{'P'}, std::byte{'B'}, std::byte{'R'}, std::byte{'C'}};
constexpr uint16_t kVersion = 1;
// Each channel takes one bit of the mask byte in EncodeTicks, and Bits and FromBits must list the
// channels in the same order.
constexpr size_t kTiltChannels = 3;
constexpr size_t kMatrixFloats = 16;
// Far more than the largest file the encoder writes (5-byte numbers for every input of every tick).
constexpr size_t kMaxFileBytes = 8 + kLevelCount * (4 + 4 * 19 + kMaxRunTicks * (5 + 1 + kTiltChannels * 5));

Records* recordsInPlay = nullptr;

// Ticks are compared and coded by bit pattern, not by value, so that decoding gives back the exact
// floats. 0.0 and -0.0 therefore count as different here, though == calls them equal.
std::array<uint32_t, kTiltChannels> Bits(const BoardTilt& tilt) {
    return {std::bit_cast<uint32_t>(tilt.tiltX), std::bit_cast<uint32_t>(tilt.tiltY),
            std::bit_cast<uint32_t>(tilt.yaw)};
}

BoardTilt FromBits(const std::array<uint32_t, kTiltChannels>& bits) {
    return {std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2])};
}

class Writer {
public:
    void Byte(uint8_t value) { bytes.push_back(std::byte{value}); }
    void U16(uint16_t value) {
        Byte(uint8_t(value));
        Byte(uint8_t(value >> 8));
    }
    // Low byte first on any platform, since the bytes come from shifts: 1.0f has the bits 3F800000
    // and is written 00 00 80 3F.
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(uint8_t(value >> shift));
        }
    }
    void Float(float value) { U32(std::bit_cast<uint32_t>(value)); }
    // Seven bits a byte, low first; the top bit says another byte follows.
    void Varint(uint32_t value) {
        // 300 is written AC 02: its low seven bits, 2C, with the top bit set, then 300 >> 7 = 2.
        // Zero skips the loop and still takes one byte.
        while (value >= 0x80) {
            Byte(uint8_t(value | 0x80));
            value >>= 7;
        }
        Byte(uint8_t(value));
    }

    std::vector<std::byte> bytes;
};

// Every read is checked against the end; the first failure sticks and names the reason.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes(bytes) {}

    // Returns false so that a check can fail and return in one expression. Keeping the first
    // reason lets DecodeRecords run on after a short read without losing the cause.
    bool Fail(const char* reason) {
        if (why == nullptr) {
            why = reason;
        }
        return false;
    }
    bool Byte(uint8_t& value) {
        if (at >= bytes.size()) {
            return Fail("cut short");
        }
        value = std::to_integer<uint8_t>(bytes[at++]);
        return true;
    }
    bool U16(uint16_t& value) {
        uint8_t low = 0;
        uint8_t high = 0;
        if (!Byte(low) || !Byte(high)) {
            return false;
        }
        value = uint16_t(low | (high << 8));
        return true;
    }
    bool U32(uint32_t& value) {
        value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            value |= uint32_t(byte) << shift;
        }
        return true;
    }
    bool FiniteFloat(float& value) {
        uint32_t bits = 0;
        if (!U32(bits)) {
            return false;
        }
        value = std::bit_cast<float>(bits);
        return std::isfinite(value) || Fail("a number that is not finite");
    }
    // Only the shortest form is taken, so that every file read writes back the same bytes.
    bool Varint(uint32_t& value) {
        value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            // Four bytes have given 28 bits, so the fifth may add just four: a value above 0F
            // would overflow 32 bits or announce a sixth byte.
            if (shift == 28 && byte > 0x0F) {
                return Fail("a number too large");
            }
            value |= uint32_t(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                // A last byte of zero adds nothing: 80 00 would be a second way to write 0, so a
                // zero byte is accepted only as the first one.
                return (byte != 0 || shift == 0) || Fail("a number in a longer form than needed");
            }
        }
        return Fail("a number too large");
    }
    bool AtEnd() const { return at == bytes.size(); }

    const char* why = nullptr;

private:
    // A view: the caller's bytes must outlive the reader.
    std::span<const std::byte> bytes;
    size_t at = 0;
};

// Alternates a count of ticks equal to the one before with one changed tick, given as a mask and
// its changed channels. The tick before the first counts as all zero bits. The tilts (0,0,0),
// (0,0,0), (0.5,0,0) become the count 02, the mask 01 and the five-byte varint of 3F000000: seven
// bytes.
void EncodeTicks(Writer& out, const std::vector<BoardTilt>& ticks) {
    std::array<uint32_t, kTiltChannels> previous{};
    size_t i = 0;
    while (i < ticks.size()) {
        uint32_t same = 0;
        while (i < ticks.size() && Bits(ticks[i]) == previous) {
            ++same;
            ++i;
        }
        out.Varint(same);
        // A run that ends on equal ticks has no mask after its last count; DecodeTicks stops at
        // the same point because it knows the number of ticks.
        if (i == ticks.size()) {
            break;
        }
        const std::array<uint32_t, kTiltChannels> bits = Bits(ticks[i]);
        uint8_t mask = 0;
        for (size_t c = 0; c < kTiltChannels; ++c) {
            mask |= uint8_t((bits[c] != previous[c]) << c);
        }
        out.Byte(mask);
        for (size_t c = 0; c < kTiltChannels; ++c) {
            if (bits[c] != previous[c]) {
                // Neighbouring ticks share sign, exponent and the top of the fraction: the difference
                // of the bits is small.
                out.Varint(bits[c] ^ previous[c]);
            }
        }
        previous = bits;
        ++i;
    }
}

// A NaN tilt fails too, because comparing it with 1 is false. Yaw has no limit beyond being
// finite.
bool ValidTilt(const BoardTilt& tilt) {
    return std::fabs(tilt.tiltX) <= 1.0f && std::fabs(tilt.tiltY) <= 1.0f && std::isfinite(tilt.yaw);
}

bool DecodeTicks(Reader& in, uint32_t count, std::vector<BoardTilt>& ticks) {
    // DecodeRun has already held count to kMaxRunTicks, which bounds this reservation.
    ticks.reserve(count);
    std::array<uint32_t, kTiltChannels> previous{};
    while (ticks.size() < count) {
        uint32_t same = 0;
        if (!in.Varint(same)) {
            return false;
        }
        // Must come before the insert: with 10 ticks expected and 7 read, a count of 4 is refused.
        // The subtraction cannot wrap, as the loop condition keeps the size below count.
        if (same > count - ticks.size()) {
            return in.Fail("more ticks than the run holds");
        }
        ticks.insert(ticks.end(), same, FromBits(previous));
        if (ticks.size() == count) {
            break;
        }
        uint8_t mask = 0;
        if (!in.Byte(mask)) {
            return false;
        }
        // The encoder writes a mask only for a tick that differs, so an empty mask, a bit beyond
        // the channels or a zero change below cannot come from it. Refusing them leaves one byte
        // form for each run.
        if (mask == 0 || mask >= (1u << kTiltChannels)) {
            return in.Fail("a tick that changes nothing");
        }
        for (size_t c = 0; c < kTiltChannels; ++c) {
            if ((mask >> c & 1u) == 0) {
                continue;
            }
            uint32_t change = 0;
            if (!in.Varint(change)) {
                return false;
            }
            if (change == 0) {
                return in.Fail("a tick that changes nothing");
            }
            // XOR with the change turns the old bits into the new ones; channels absent from the
            // mask keep theirs.
            previous[c] ^= change;
        }
        const BoardTilt tilt = FromBits(previous);
        if (!ValidTilt(tilt)) {
            return in.Fail("a tilt out of range");
        }
        ticks.push_back(tilt);
    }
    return true;
}

bool DecodeRun(Reader& in, RecordedRun& run) {
    uint32_t count = 0;
    if (!in.U32(count)) {
        return false;
    }
    // An empty run is its count alone, as EncodeRecords writes it; the ball's start keeps its
    // default.
    if (count == 0) {
        return true;
    }
    if (count > kMaxRunTicks) {
        return in.Fail("a run longer than the countdown");
    }
    for (size_t i = 0; i < kMatrixFloats; ++i) {
        if (!in.FiniteFloat(run.ballStart.m[i / 4][i % 4])) {
            return false;
        }
    }
    return in.FiniteFloat(run.velocityStart.x) && in.FiniteFloat(run.velocityStart.y) &&
           in.FiniteFloat(run.velocityStart.z) && DecodeTicks(in, count, run.ticks);
}

} // namespace

// Nothing is checked against the decoder's limits here: callers must keep runs within
// kMaxRunTicks, tilts within 1 and the other floats finite, or DecodeRecords refuses the whole
// file.
std::vector<std::byte> EncodeRecords(const Records& records) {
    Writer out;
    out.bytes.assign(kMagic.begin(), kMagic.end());
    out.U16(kVersion);
    out.Byte(records.ghost ? 1 : 0);
    out.Byte(uint8_t(records.best.size()));
    for (const RecordedRun& run : records.best) {
        out.U32(uint32_t(run.ticks.size()));
        if (run.ticks.empty()) {
            continue;
        }
        for (size_t i = 0; i < kMatrixFloats; ++i) {
            out.Float(run.ballStart.m[i / 4][i % 4]);
        }
        out.Float(run.velocityStart.x);
        out.Float(run.velocityStart.y);
        out.Float(run.velocityStart.z);
        EncodeTicks(out, run.ticks);
    }
    // This is a member of a local, not a local itself, so a plain return would copy the vector.
    return std::move(out.bytes);
}

std::optional<Records> DecodeRecords(std::span<const std::byte> bytes, std::string& why) {
    Reader in(bytes);
    Records records;
    std::array<std::byte, kMagic.size()> magic{};
    for (std::byte& b : magic) {
        uint8_t value = 0;
        // The result can be dropped because a short read stays recorded in in.why, which is
        // consulted below.
        in.Byte(value);
        b = std::byte{value};
    }
    uint16_t version = 0;
    uint8_t ghost = 0;
    uint8_t stages = 0;
    // A wrong value ends the chain before the next field is read, so the contents of another
    // version are not interpreted. After a short read the chain runs on, but the first reason
    // sticks.
    if (in.why == nullptr && magic != kMagic) {
        in.Fail("not a records file");
    } else if (in.U16(version) && version != kVersion) {
        in.Fail("another version");
    } else if (in.Byte(ghost) && ghost > 1) {
        in.Fail("a ghost setting out of range");
    } else if (in.Byte(stages) && stages != records.best.size()) {
        in.Fail("another number of stages");
    }
    for (RecordedRun& run : records.best) {
        if (in.why != nullptr || !DecodeRun(in, run)) {
            break;
        }
    }
    if (in.why == nullptr && !in.AtEnd()) {
        in.Fail("bytes after the last stage");
    }
    if (in.why != nullptr) {
        why = in.why;
        return std::nullopt;
    }
    records.ghost = ghost == 1;
    return records;
}

Records LoadRecords(const std::string& path) {
    std::vector<uint8_t> bytes;
    const WholeFileRead read = ReadWholeFile(Utf8Path(path), bytes, kMaxFileBytes);
    if (read == WholeFileRead::CannotOpen) {
        return {};
    }
    // Holds the reason for a failed read; when the read succeeds but the bytes are refused,
    // DecodeRecords overwrites it.
    std::string why = WholeFileReadProblem(read);
    std::optional<Records> records;
    if (read == WholeFileRead::Done) {
        records = DecodeRecords(std::as_bytes(std::span(bytes)), why);
    }
    if (!records) {
        DebugPrint("[ Records ] {}: {}; ignored until the next record replaces it\n", path, why);
        return {};
    }
    return *records;
}

bool WriteRecords(const Records& records, const std::string& path) {
    if (ReplaceFileContents(path, EncodeRecords(records))) {
        return true;
    }
    DebugPrint("[ Records ] could not write {}\n", path);
    return false;
}

// The records must stay alive while bound; pass null before they are destroyed.
void BindRecordsInPlay(Records* records) {
    recordsInPlay = records;
}

Records* RecordsInPlay() {
    return recordsInPlay;
}
