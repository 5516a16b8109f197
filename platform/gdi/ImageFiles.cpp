// Image files: detecting the format of image bytes and loading them through the codec that reads it,
// and reading and writing image file bytes.
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zorvy {

// Each signature is checked only when the data is long enough to hold it, and in this order: PNG's
// eight bytes, then JPEG's FF D8 FF, BMP's 'BM', and an icon header (a zero word, then type 1 or 2
// with a zero high byte). Empty or shorter data gives Unknown.
TImageFormat DetectImageFormat(std::span<const uint8_t> data) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() >= 8 && std::memcmp(data.data(), png, 8) == 0) return TImageFormat::Png;
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return TImageFormat::Jpeg;
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return TImageFormat::Bmp;
    if (data.size() >= 4 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0)
        return TImageFormat::Ico;
    return TImageFormat::Unknown;
}

HBITMAP LoadImageData(std::span<const uint8_t> data) {
    switch (DetectImageFormat(data)) {
    case TImageFormat::Png:
        return LoadPng(data);
    case TImageFormat::Jpeg:
        return LoadJpeg(data);
    case TImageFormat::Bmp:
        return LoadBmp(data);
    case TImageFormat::Ico:
        return LoadIco(data);
    case TImageFormat::Unknown:
        break;
    }
    // Unknown data raises an error here, so callers never get a null bitmap for it.
    throw EImageError("Unknown picture format");
}

HBITMAP LoadImageFile(const std::string& path) {
    return LoadImageData(ReadImageFileBytes(path));
}

std::vector<uint8_t> ReadImageFileBytes(const std::string& path) {
    // errno is cleared first, so the fault reports the error from this open and not an earlier
    // one. It stays 0 if the stream did not set it.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (const int error = errno; !file)
        throw EImageError("Cannot open file \"" + path + "\"", TFileFault{path, error, true});
    // Reads to the end. An empty file gives an empty vector, which LoadImageData then rejects as
    // an unknown format.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Running into the end of the file is expected here, so only bad() counts as a failed read.
    if (const int error = errno; file.bad())
        throw EImageError("Cannot read file \"" + path + "\"", TFileFault{path, error, true});
    return bytes;
}

void WriteImageFileBytes(const std::string& path, std::span<const uint8_t> data) {
    // Written beside the target first, so a failed write never leaves a half-written picture behind.
    TFileReplacement file(path);
    // Commit is tried only after a full Write. Either failure is reported with the replacement's
    // own fault.
    if (!file.Write(data.data(), data.size()) || !file.Commit())
        throw EImageError("Cannot write file \"" + path + "\"", file.Fault());
}

} // namespace zorvy
