/*
 * Decodes a WAV data chunk a piece at a time. PieceFile wraps each piece, a whole number of
 * blocks, in a small WAV file built in memory from the kept format bytes. SDL_LoadWAV_RW decodes
 * that file, and Convert turns it into float samples with the requested channel count. Open must
 * run first: it decodes the last piece and the first to learn framesPerPiece and the total frames.
 * Two decoded pieces stay in held; a miss overwrites the one older names and flips older.
 */
#include "platform/WavDecoder.h"
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <memory>

namespace Platform
{
namespace
{
// Frees the buffer SDL_LoadWAV hands out.
struct WavBuffer
{
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(bytes); }
};

struct StreamDeleter
{
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Writes the low 32 bits of value, least significant byte first, as RIFF lengths are stored.
void Put32(std::vector<uint8_t>& bytes, uint64_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutChunkHeader(std::vector<uint8_t>& bytes, const char* id, uint64_t length)
{
    bytes.insert(bytes.end(), id, id + 4);
    Put32(bytes, length);
}

// Appends what the stream has converted so far.
void Drain(SDL_AudioStream* stream, std::vector<float>& samples)
{
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0)
    {
        return;
    }
    const size_t had = samples.size();
    // Sized for the bytes reported, then trimmed to the bytes SDL_AudioStreamGet returned.
    samples.resize(had + static_cast<size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples.data() + had, available);
    samples.resize(had + (got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0));
}

// Sample format and channel count only (the rate is changed by AudioResampler). Fed in blocks, so the
// stream never holds more than one block besides the result.
bool Convert(const SDL_AudioSpec& spec, const WavBuffer& wav, int channels, std::vector<float>& samples,
             std::string& why)
{
    samples.clear();
    if (wav.length == 0)
    {
        return true; // a cut-off last block may hold no whole frame
    }
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq));
    // A frame of 0 bytes would divide by zero in the reservation and make the loop below step by
    // 0.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (!stream || frameBytes == 0)
    {
        why = std::string("it cannot be converted: ") + SDL_GetError();
        return false;
    }
    const Uint32 block = frameBytes * 16384;
    samples.reserve(wav.length / frameBytes * static_cast<size_t>(channels));
    for (Uint32 at = 0; at < wav.length; at += block)
    {
        const Uint32 length = std::min(block, wav.length - at);
        if (SDL_AudioStreamPut(stream.get(), wav.bytes + at, static_cast<int>(length)) != 0)
        {
            why = std::string("it cannot be converted: ") + SDL_GetError();
            return false;
        }
        Drain(stream.get(), samples);
    }
    SDL_AudioStreamFlush(stream.get());
    Drain(stream.get(), samples);
    // Cuts a trailing partial frame: with 2 channels, 7 samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return true;
}
} // namespace

WavDecoder::WavDecoder(std::istream& file, const WavChunks& chunks, int channels, uint64_t pieceBytes)
    : file(file), chunks(chunks), channels(channels),
      blocksPerPiece(chunks.blockAlign == 0 ? 1 : std::max<uint64_t>(1, pieceBytes / chunks.blockAlign))
{
    // Example: blockAlign 4 and pieceBytes 65536 give 16384 blocks, 65536 bytes a piece; 100000
    // data bytes then make 2 pieces, rounding up.
    const uint64_t pieceLength = blocksPerPiece * std::max<uint64_t>(1, chunks.blockAlign);
    pieceCount = (chunks.dataBytes + pieceLength - 1) / pieceLength;
}

std::string WavDecoder::Open()
{
    if (pieceCount == 0)
    {
        return Decode(0, held[0]) ? "" : error; // SDL's word on an empty data chunk
    }
    // The last piece goes to held[1] and the first to held[0], so both ends are cached when Open
    // returns.
    if (!Decode(pieceCount - 1, held[1]))
    {
        return error;
    }
    const uint64_t last = held[1].Frames(channels);
    if (pieceCount > 1)
    {
        if (!Decode(0, held[0]))
        {
            return error;
        }
        framesPerPiece = held[0].Frames(channels);
    }
    // With one piece the product is 0 whatever framesPerPiece holds, so frames is the last piece's
    // count.
    frames = (pieceCount - 1) * framesPerPiece + last;
    return "";
}

bool WavDecoder::Read(uint64_t first, size_t count, float* out)
{
    const auto width = static_cast<size_t>(channels);
    while (count > 0)
    {
        const Piece* piece = PieceWith(first);
        if (piece == nullptr)
        {
            return false;
        }
        const uint64_t start = piece->index * framesPerPiece;
        const uint64_t from = first - start;
        // Takes what this piece holds from from on; the rest comes from the next piece.
        const size_t taken = static_cast<size_t>(std::min<uint64_t>(count, piece->Frames(channels) - from));
        std::memcpy(out, piece->samples.data() + from * width, taken * width * sizeof(float));
        out += taken * width;
        first += taken;
        count -= taken;
    }
    return true;
}

const WavDecoder::Piece* WavDecoder::PieceWith(uint64_t frame)
{
    // Frames past the last full piece land in the last one; when framesPerPiece is 0 every frame
    // maps to piece 0.
    const uint64_t index = framesPerPiece == 0 ? 0 : std::min(frame / framesPerPiece, pieceCount - 1);
    for (const Piece& piece : held)
    {
        if (piece.index == index)
        {
            return &piece;
        }
    }
    Piece& piece = held[older];
    older = 1 - older;
    if (!Decode(index, piece))
    {
        return nullptr;
    }
    const bool last = index + 1 == pieceCount;
    // Frame positions assume every piece but the last decodes to framesPerPiece frames, as the
    // first did; a piece that breaks this is marked empty so it is not found again.
    if ((!last && piece.Frames(channels) != framesPerPiece) ||
        frame - index * framesPerPiece >= piece.Frames(channels))
    {
        error = "it cannot be decoded: its blocks decode to different lengths";
        piece.index = UINT64_MAX;
        return nullptr;
    }
    return &piece;
}

bool WavDecoder::Decode(uint64_t index, Piece& piece)
{
    // Marked empty first, so a failed decode leaves nothing PieceWith would take as cached.
    piece.index = UINT64_MAX;
    std::vector<uint8_t> bytes;
    if (!PieceFile(index, bytes))
    {
        error = "it cannot be read";
        return false;
    }
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &wav.bytes,
                       &wav.length) == nullptr)
    {
        error = std::string("it cannot be decoded: ") + SDL_GetError();
        return false;
    }
    // The built file is freed before conversion, so it is not held while the samples are made.
    bytes = {};
    if (!Convert(spec, wav, channels, piece.samples, error))
    {
        return false;
    }
    piece.index = index;
    return true;
}

bool WavDecoder::PieceFile(uint64_t index, std::vector<uint8_t>& wav)
{
    const uint64_t pieceLength = blocksPerPiece * std::max<uint64_t>(1, chunks.blockAlign);
    const uint64_t at = index * pieceLength;
    // The inner min keeps a start past the data from underflowing the remainder.
    uint64_t length = std::min(pieceLength, chunks.dataBytes - std::min(at, chunks.dataBytes));
    if (!chunks.IsAdpcm() && chunks.blockAlign > 0)
    {
        length -= length % chunks.blockAlign; // a frame cut off at the end is no sample
    }
    const uint64_t format = chunks.formatBytes.size();
    // The fmt chunk is padded to an even length as RIFF chunks are. Example: 16 format bytes and
    // 65536 data bytes give a RIFF length of 4 + 8 + 16 + 8 + 65536 = 65572.
    wav.reserve(12 + 8 + format + (format & 1) + 8 + length);
    PutChunkHeader(wav, "RIFF", 4 + 8 + format + (format & 1) + 8 + length);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E'});
    PutChunkHeader(wav, "fmt ", format);
    wav.insert(wav.end(), chunks.formatBytes.begin(), chunks.formatBytes.end());
    if (format & 1)
    {
        wav.push_back(0);
    }
    PutChunkHeader(wav, "data", length);
    const size_t header = wav.size();
    wav.resize(header + length);
    file.clear();
    file.seekg(static_cast<std::streamoff>(chunks.dataOffset + at));
    file.read(reinterpret_cast<char*>(wav.data() + header), static_cast<std::streamsize>(length));
    return static_cast<uint64_t>(file.gcount()) == length;
}
} // namespace Platform
