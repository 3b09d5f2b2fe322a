/*
 * Turns PNG or JPEG bytes into plain RGBA pixels, and RGBA pixels back into PNG bytes held in a
 * string. Decoding reads the declared format and size straight from the header first, so a picture
 * over the side limit is refused before SDL_image unpacks it; the format found there also picks
 * the loader. Encoding copies the colours into an SDL surface and saves it through a stream that
 * appends to a string. Failure gives a null pointer or an empty optional, and SDL surfaces and
 * streams are released before returning.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace engine::render {
namespace {

enum class Format { Png, Jpeg };

// What a picture's header declares.
struct Header {
    Format format;
    std::uint32_t width;
    std::uint32_t height;
};

// The caller checks beforehand that at + count lies within the bytes; count is at most 4, or the
// high bytes are shifted out. The bytes 0x02 0x80 give 2 * 256 + 128 = 640.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

// A PNG starts with its signature and the IHDR chunk: length, "IHDR", width, height.
std::optional<Header> ReadPngHeader(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover everything read here: signature 0-7, chunk length 8-11, "IHDR" 12-15, width
    // 16-19, height 20-23.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Header{Format::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// A JPEG is a row of marker segments after its start marker; the first frame header (SOF0 to
// SOF15, except DHT, JPG and DAC) holds the size. Scanning ends at the start of the scan data.
std::optional<Header> ReadJpegHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        at += 2;
        // Stepping back one byte lets the second 0xFF open the next marker: in FF FF C0 the next
        // round reads FF C0.
        if (marker == 0xFF) {  // a fill byte before the marker
            --at;
            continue;
        }
        // These markers stand alone, so reading a length after them would take the next marker's
        // bytes for it.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) return std::nullopt;
        const std::size_t length = BigEndian(bytes, at, 2);
        // The length counts its own two bytes, so a smaller value is malformed and 0 would not
        // move past the length field.
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From `at` come length (2 bytes), sample precision (1), height (2) and width (2),
            // seven in all; height precedes width, hence the swapped offsets below.
            if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
            return Header{Format::Jpeg, BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2)};
        }
        // `at` stands on the length field, so adding the length lands on the next marker: from 4
        // with length 16 to 20. A jump past the end stops the loop.
        at += length;
    }
    return std::nullopt;
}

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPngHeader(bytes)) return png;
    return ReadJpegHeader(bytes);
}

bool WithinLimit(std::uint32_t width, std::uint32_t height) {
    constexpr auto limit = static_cast<std::uint32_t>(kMaxPictureSide);
    return width >= 1 && height >= 1 && width <= limit && height <= limit;
}

}  // namespace

std::shared_ptr<const ui::Pixels> DecodePicture(std::span<const std::uint8_t> bytes) {
    // SDL takes the size as an int, so a larger span can't be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) return nullptr;
    if (!WithinLimit(header->width, header->height)) {
        Log::Warning("a picture of " + std::to_string(header->width) +
                     "x" + std::to_string(header->height) + " is outside the limit of " +
                     std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide) +
                     "; not decoded");
        return nullptr;
    }
    // The stream reads the caller's bytes in place without copying them; it is closed before this
    // function returns.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return nullptr;
    SDL_Surface* loaded =
        header->format == Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = nullptr;
    // The size is checked again on the decoded surface, since that one, not the header's, sets the
    // allocation below.
    if (WithinLimit(static_cast<std::uint32_t>(loaded->w), static_cast<std::uint32_t>(loaded->h)))
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto pixels = std::make_shared<ui::Pixels>();
    pixels->width = rgba->w;
    pixels->height = rgba->h;
    pixels->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the result
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels->rgba.data() +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace engine::render

namespace engine::render {

namespace {

// An SDL stream that appends what is written to a text.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it; closing frees the stream alone.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only the position is asked for; writing goes on at the end.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<std::string> EncodePng(const ui::Pixels& pixels) {
    const std::size_t expected =
        static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
        Log::Error("no picture to encode");
        return std::nullopt;
    }
    SDL_Surface* rgb =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) {
        Log::Error(std::string("picture not encoded: ") + SDL_GetError());
        return std::nullopt;
    }
    const auto* from = pixels.rgba.data();
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        // Copies red, green and blue and drops alpha without blending. `from` runs on through
        // unpadded pixels, while each row starts at its pitch: at width 3 a row uses 9 bytes but
        // may span 12.
        for (int x = 0; x < pixels.width; ++x, from += 4) std::memcpy(row + x * 3, from, 3);
    }
    std::string png;
    SDL_RWops* stream = StringWriter(png);
    // The last argument makes SDL_image close the stream, so it isn't closed here.
    const bool saved = stream && IMG_SavePNG_RW(rgb, stream, 1) == 0;
    SDL_FreeSurface(rgb);
    if (!saved) {
        Log::Error(std::string("picture not encoded: ") + SDL_GetError());
        return std::nullopt;
    }
    return png;
}

}  // namespace engine::render
