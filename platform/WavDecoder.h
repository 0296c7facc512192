#pragma once
#include "platform/WavChunks.h"
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Platform
{
// Decodes the data chunk of a WAV file a piece at a time: SDL's decoder on a whole number of blocks, each
// piece a WAV of its own, converted to floats of one or two channels. Blocks decode independently (an
// ADPCM block carries its own predictor state), so the pieces give the samples the whole file gives, while
// no more than two pieces of the file and their samples are held at once.
class WavDecoder
{
public:
    // The file bytes one piece reads, rounded down to whole blocks (at least one).
    static constexpr uint64_t DefaultPieceBytes = uint64_t{1} << 20;

    // file stays open while the decoder reads it; channels is 1 or 2, what the samples are converted to.
    WavDecoder(std::istream& file, const WavChunks& chunks, int channels,
               uint64_t pieceBytes = DefaultPieceBytes);

    // Decodes the last piece to count the frames; empty when the file decodes, else SDL's reason.
    std::string Open();
    uint64_t Frames() const { return frames; }
    // count frames from first on (first + count within Frames()) into out, channels floats a frame.
    // False when a piece cannot be decoded; Error() then says why.
    bool Read(uint64_t first, size_t count, float* out);
    const std::string& Error() const { return error; }

private:
    struct Piece
    {
        uint64_t index = UINT64_MAX;
        std::vector<float> samples;
        uint64_t Frames(int channels) const { return samples.size() / static_cast<size_t>(channels); }
    };

    // The piece with frame first in it, decoded if it is not one of the two held.
    const Piece* PieceWith(uint64_t frame);
    bool Decode(uint64_t index, Piece& piece);
    // The piece as a WAV file of its own: the file's format chunk, then the piece's blocks.
    bool PieceFile(uint64_t index, std::vector<uint8_t>& wav);

    std::istream& file;
    const WavChunks& chunks;
    int channels;
    uint64_t blocksPerPiece;
    uint64_t pieceCount = 0;
    uint64_t framesPerPiece = 0; // of every piece but the last
    uint64_t frames = 0;
    Piece held[2];
    size_t older = 0; // the held piece to replace next
    std::string error;
};
} // namespace Platform
