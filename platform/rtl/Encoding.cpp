/*
 * Steps through UTF-8 text by whole characters, checks and repairs UTF-8, and converts between
 * UTF-8 and GB18030/GBK, Latin-1 and UTF-16. CharLengthAt is the shared primitive: stepping,
 * counting, indexing, validation and sanitizing all go through it, and Convert uses it to skip a
 * whole bad character. Text going to GBK is sanitized first and text going to Latin-1 is validated
 * first, so iconv sees well-formed UTF-8. Each iconv conversion runs through a fixed 4096-byte
 * buffer in a loop until the input is used up.
 */
#include "platform/rtl/Encoding.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <unicode/unistr.h>

namespace zorvy {

// Bytes 0x80..0xC1 (trail bytes and the overlong leads 0xC0 and 0xC1) and bytes from 0xF5 up count
// as 1, so a stray byte is stepped over alone; 0xE4, for example, gives 3.
int Utf8CharLength(unsigned char lead) {
    if (lead < 0xC2) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 1;
}

bool IsLeadByte(unsigned char c) {
    return c >= 0xC2 && c < 0xF5;
}
bool IsTrailByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The byte is judged alone, not by what comes before it: a trail byte after an ASCII byte still
// reports mbTrailByte, and a position past the end reports mbSingleByte.
TMbcsByteType ByteType(std::string_view text, size_t index) {
    if (index >= text.size()) return TMbcsByteType::mbSingleByte;
    unsigned char c = static_cast<unsigned char>(text[index]);
    if (IsLeadByte(c)) return TMbcsByteType::mbLeadByte;
    if (IsTrailByte(c)) return TMbcsByteType::mbTrailByte;
    return TMbcsByteType::mbSingleByte;
}

// For example, "\xE4\xB8" at the end of the text gives a length of 3, but index + 2 is past the
// end, so the result is 1.
size_t CharLengthAt(std::string_view text, size_t index) {
    if (index >= text.size()) return 0;
    size_t length = Utf8CharLength(static_cast<unsigned char>(text[index]));
    // A truncated or broken sequence counts as single bytes so stepping always advances.
    for (size_t k = 1; k < length; ++k)
        if (index + k >= text.size() || !IsTrailByte(static_cast<unsigned char>(text[index + k]))) return 1;
    return length;
}

// index1 counts from 1, so 1 reads byte 0; 0 or a negative value gives 0.
int StrCharLength(std::string_view text, int index1) {
    if (index1 < 1) return 0;
    return static_cast<int>(CharLengthAt(text, static_cast<size_t>(index1 - 1)));
}

size_t NextCharIndex(std::string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    return index + CharLengthAt(text, index);
}

// Walks back over trail bytes, no further than 4 bytes before index. For "a\xE4\xB8\xAD" with
// index 4, start goes 3, 2, 1; CharLengthAt(1) is 3 and 1 + 3 == 4, so the result is 1.
size_t PrevCharIndex(std::string_view text, size_t index) {
    if (index == 0) return 0;
    index = std::min(index, text.size());
    size_t start = index - 1;
    size_t limit = index >= 4 ? index - 4 : 0;
    while (start > limit && IsTrailByte(static_cast<unsigned char>(text[start])))
        --start;
    // Only step over the whole sequence when it really is one character ending at index.
    return start + CharLengthAt(text, start) == index ? start : index - 1;
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = NextCharIndex(text, i))
        ++count;
    return count;
}

// Counts characters as NextCharIndex steps, so a broken sequence counts one character per byte; a
// charIndex past the end gives text.size().
size_t CharToByteIndex(std::string_view text, size_t charIndex) {
    size_t i = 0;
    for (size_t n = 0; n < charIndex && i < text.size(); ++n)
        i = NextCharIndex(text, i);
    return i;
}

std::string CopyChars(std::string_view text, size_t chars) {
    return std::string(text.substr(0, CharToByteIndex(text, chars)));
}

// CharLengthAt already rejects bad leads and missing trail bytes by returning 1; the second-byte
// checks below catch what the structure alone still allows.
bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = CharLengthAt(bytes, i);
        if (length == 1) return false;
        // length is at least 2 here, so bytes[i + 1] lies within the text.
        unsigned char c1 = static_cast<unsigned char>(bytes[i + 1]);
        // Overlong forms, surrogates and values beyond U+10FFFF.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 >= 0x90))
            return false;
        i += length;
    }
    return true;
}

// For example, U+4E2D is below 0x10000 and gives 0xE0|0x4 = 0xE4, 0x80|0x38 = 0xB8 and 0x80|0x2D =
// 0xAD.
std::string CodePointToUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Valid input is returned whole. Otherwise each sequence, as CharLengthAt cuts it, is kept when it
// is ASCII or valid on its own: an overlong "\xE0\x80\x80" is one 3-byte sequence and becomes one
// replacement, and a lone "\x80" becomes one as well.
std::string SanitizeUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t length = CharLengthAt(bytes, i);
        std::string_view sequence = bytes.substr(i, length);
        if (static_cast<unsigned char>(bytes[i]) < 0x80 || (length > 1 && IsValidUtf8(sequence)))
            out.append(sequence);
        else
            out += "\xEF\xBF\xBD";
        i += length;
    }
    return out;
}

namespace {

// Lets unique_ptr close the descriptor on every exit, including the throws; the iconv_t is held as
// a void*.
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts with iconv; an unconvertible input byte or character is replaced and skipped.
std::string Convert(std::string_view input, const char* to, const char* from, std::string_view replacement,
                    bool skipWholeUtf8Char) {
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1))
        throw EConvertError(std::string("No conversion from ") + from + " to " + to);
    std::unique_ptr<void, IconvCloser> cd(raw);
    std::string out;
    out.reserve(input.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // iconv advances in, inLeft, outPtr and outLeft by what it converted; whatever landed in
        // the buffer is appended before the error is looked at.
        size_t result = iconv(raw, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (result != static_cast<size_t>(-1)) continue;
        // E2BIG only means the buffer filled, so the loop runs again with an empty buffer.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): replace and move on.
        out.append(replacement);
        // With UTF-8 input the skip covers the whole bad character, so a 3-byte character that GBK
        // lacks becomes one "?" rather than three.
        size_t skip =
            skipWholeUtf8Char ? std::max<size_t>(1, CharLengthAt(std::string_view(in, inLeft), 0)) : 1;
        skip = std::min(skip, inLeft);
        in += skip;
        inLeft -= skip;
        // Resets the conversion state before going on with the bytes after the skipped ones.
        iconv(raw, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A null input asks iconv to write any closing sequence the target encoding needs to return to
    // its initial state.
    iconv(raw, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    return out;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, "UTF-8", "GB18030", "\xEF\xBF\xBD", false);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(SanitizeUtf8(utf8), "GBK", "UTF-8", "?", true);
}

std::string DecodeGbkOrUtf8(std::string_view bytes) {
    // With a byte-order mark the bytes are taken as UTF-8 even when broken: they are sanitized,
    // never read as GBK.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return SanitizeUtf8(bytes.substr(3));
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return GbkToUtf8(bytes);
}

std::string Latin1ToUtf8(std::string_view latin1) {
    return Convert(latin1, "UTF-8", "ISO-8859-1", {}, false);
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return std::nullopt;
    // Latin-1's upper half is U+0080..U+00FF: two bytes led by 0xC2 or 0xC3 in UTF-8.
    for (unsigned char c : utf8)
        if (IsLeadByte(c) && c != 0xC2 && c != 0xC3) return std::nullopt;
    return Convert(utf8, "ISO-8859-1", "UTF-8", "?", true);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace zorvy
