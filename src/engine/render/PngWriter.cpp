#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put32(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void Chunk(std::string& out, const char type[5], const std::string& data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    Put32(out, PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

} // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = CrcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler)
{
    std::uint32_t a = adler & 0xFFFF;
    std::uint32_t b = adler >> 16;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::string PngWriter::Encode(int width, int height, const std::uint8_t* rgba)
{
    // Each row: filter type 0 (none), then its pixels.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = rgba + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // A zlib stream of stored blocks of at most 65535 bytes.
    std::string zlib = {static_cast<char>(0x78), static_cast<char>(0x01)};
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + size == raw.size();
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(size & 0xFF);
        zlib += static_cast<char>(size >> 8);
        zlib += static_cast<char>(~size & 0xFF);
        zlib += static_cast<char>((~size >> 8) & 0xFF);
        zlib.append(reinterpret_cast<const char*>(raw.data() + at), size);
        at += size;
    } while (at < raw.size());
    Put32(zlib, Adler32(raw.data(), raw.size()));

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(8); // bits per channel
    header += static_cast<char>(6); // RGBA
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    return png;
}

namespace {

bool Save(const std::string& path, const std::string& png)
{
    std::string error;
    if (WriteWholeFile(path, png, error))
        return true;
    Debug::Log(error);
    return false;
}

} // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::uint8_t* rgba)
{
    return Save(path, Encode(width, height, rgba));
}

std::string PngWriter::EncodePacked(int width, int height, const std::uint32_t* argb)
{
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const std::uint32_t p = argb[i];
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    return Encode(width, height, rgba.data());
}

bool PngWriter::WritePacked(const std::string& path, int width, int height, const std::uint32_t* argb)
{
    return Save(path, EncodePacked(width, height, argb));
}

} // namespace engine
