/*
 * Checks the tagged binary form that StreamWriteVariant gives a Variant and that StreamReadVariant
 * parses back: one code byte, then a payload whose width the tests pin down byte by byte. Written
 * serializes a value into a fresh TStringStream. ReadBack parses a buffer and checks the read
 * consumed all of it, so each round trip also shows the reader stops exactly where the writer
 * ended. The cases cover integer narrowing, short and long strings, every scalar kind, arrays,
 * corrupt input that must raise EReadError, and the fixed-width primitive readers and writers.
 */
#include "controls/datacontroller/ValueStream.h"

#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace zorvy;

namespace {

std::string Written(const Variant& value) {
    TStringStream stream;
    StreamWriteVariant(stream, value);
    return stream.DataString();
}

Variant ReadBack(const std::string& bytes) {
    TStringStream stream(bytes);
    Variant value = StreamReadVariant(stream);
    // EXPECT rather than ASSERT, so a short or long read is reported while the caller still gets
    // the value to check.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize()) << "the read takes exactly the bytes written";
    return value;
}

// Takes ints so the case tables can write 0x80 or 0xFF without casts; each is narrowed to char, so
// only 0..255 give the intended byte.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

} // namespace

// Each value must take the narrowest code whose range holds it: -128/127 and -129/32767 sit on
// both sides of the 8-bit and 16-bit limits, 32768 is the first value needing 32 bits, and 2^31 is
// the first past the signed 32-bit range.
TEST(DataValueStream, IntegersTakeTheSmallestCode) {
    struct Case {
        int64_t value;
        std::string bytes;
        TVarType readAs;
    } cases[] = {
        {-128, Bytes({2, 0x80}), varShortInt},
        {127, Bytes({2, 0x7F}), varShortInt},
        {-129, Bytes({3, 0x7F, 0xFF}), varSmallint},
        {32767, Bytes({3, 0xFF, 0x7F}), varSmallint},
        {32768, Bytes({4, 0x00, 0x80, 0, 0}), varInteger},
        {int64_t{1} << 31, Bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0}), varInt64},
    };
    // Payloads are little-endian: -129 is 0xFF7F in 16 bits, written 7F FF; 32768 is 0x00008000,
    // written 00 80 00 00; 2^31 fills eight bytes with 0x80 in the fourth.
    for (const Case& c : cases) {
        EXPECT_EQ(Written(Variant::FromInt64(c.value)), c.bytes) << c.value;
        Variant back = ReadBack(c.bytes);
        // The code read back sets the Variant type, so a value written narrow comes back narrow
        // even though it started as an int64.
        EXPECT_EQ(back.VarType(), c.readAs) << c.value;
        EXPECT_EQ(back.AsInt64(), c.value);
    }
    // A byte of 200 goes out as a 16-bit value and comes back as one.
    EXPECT_EQ(Written(Variant(uint8_t{200})), Bytes({3, 200, 0}));
    // Three billion is above the signed 32-bit range, so it takes the same 64-bit code 19 as 2^31;
    // only the code byte is checked here.
    EXPECT_EQ(Written(Variant(uint32_t{3000000000u}))[0], 19);
}

// Up to 255 bytes a string takes code 6 and a one-byte length, so the header is 2 bytes; at 256 it
// switches to code 12 with a four-byte little-endian length (256 is 00 01 00 00), so the header is
// 5 bytes.
TEST(DataValueStream, ShortAndLongStrings) {
    std::string s255(255, 'x'), s256(256, 'y');
    std::string w255 = Written(Variant::FromBytes(s255));
    EXPECT_EQ(w255.size(), 2u + 255);
    EXPECT_EQ(w255.substr(0, 2), Bytes({6, 255}));
    std::string w256 = Written(Variant::FromBytes(s256));
    EXPECT_EQ(w256.size(), 5u + 256);
    EXPECT_EQ(w256.substr(0, 5), Bytes({12, 0, 1, 0, 0}));
    EXPECT_EQ(ReadBack(w255).RawString(), s255);
    EXPECT_EQ(ReadBack(w256).RawString(), s256);
    // Both length forms read back as varString, so which form was used is not visible once the
    // value has been read.
    EXPECT_EQ(ReadBack(w256).VarType(), varString);
}

// The array's size adds up as: array code 1, then the element count written as a tagged short int
// (code 2 plus one byte), the short int 1 (2 bytes), the text "a" as code, four-byte count and one
// two-byte unit (7), and a null code (1), so 13 bytes in all.
TEST(DataValueStream, EveryKindRoundTrips) {
    // Expected sizes by kind: a double is 1 + 10 (the extended form), a single 1 + 4, currency and
    // date 1 + 8. Booleans carry their value in the code itself (9 for true, 8 for false), and
    // null and empty are a bare code. The wide text is 5 + 2 * 7: code, four-byte count, and seven
    // UTF-16 units for two ideographs, a space and four letters.
    const double third = 1.0 / 3;
    struct Case {
        Variant value;
        uint8_t code;
        size_t size;
    } cases[] = {
        {Variant::Null(), 0, 1},
        {Variant(), 13, 1},
        {Variant(third), 5, 11},
        {Variant(1.5f), 15, 5},
        {Variant(Currency::FromScaled(-123456789012345)), 16, 9},
        {Variant::FromDate(45000.75), 17, 9},
        {Variant("汉字 text"), 18, 5 + 2 * 7},
        {Variant(true), 9, 1},
        {Variant(false), 8, 1},
        {VarArrayOf({1, "a", Variant::Null()}), 1, 1 + 2 + 2 + (1 + 4 + 2) + 1},
    };
    for (const Case& c : cases) {
        std::string bytes = Written(c.value);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), c.code) << int(c.code);
        EXPECT_EQ(bytes.size(), c.size) << int(c.code);
        Variant back = ReadBack(bytes);
        EXPECT_EQ(back.VarType(), c.value.VarType()) << int(c.code);
        // A matching type together with a zero comparison shows that both the kind and the value
        // came through.
        EXPECT_EQ(CompareVariants(back, c.value), 0) << int(c.code);
    }
    // One third has no exact binary form, so bit-equality of the double read back shows the
    // 10-byte form keeps a double's precision.
    EXPECT_EQ(ReadBack(Written(Variant(third))).RawDouble(), third);
    EXPECT_EQ(VarToStr(ReadBack(Written(Variant("汉字 text")))), "汉字 text");
    // A time stamp is written as a date; other kinds as their text.
    EXPECT_EQ(ReadBack(Written(Variant(DateTimeToSQLTimeStamp(45000.5)))).VarType(), varDate);
    // Unlike the table cases, these two values change kind on the round trip, so only the type
    // read back is checked.
    EXPECT_EQ(ReadBack(Written(Variant(StrToBcd("12.5")))).VarType(), varString);
}

// An empty one-dimensional array is the array code followed by a zero count as a tagged short int
// (2, 0), and it reads back as an array with high bound -1. A second dimension has no encoding
// here, so writing it raises EWriteError.
TEST(DataValueStream, EmptyAndTwoDimensionalArrays) {
    Variant empty = VarArrayCreate({{0, -1}}, varVariant);
    EXPECT_EQ(Written(empty), Bytes({1, 2, 0}));
    Variant back = ReadBack(Bytes({1, 2, 0}));
    EXPECT_TRUE(back.IsArray());
    EXPECT_EQ(VarArrayHighBound(back, 1), -1);
    TStringStream stream;
    EXPECT_THROW(StreamWriteVariant(stream, VarArrayCreate({{0, 1}, {0, 1}}, varVariant)), EWriteError);
}

// Every malformed buffer must raise EReadError. The large counts (0x7FFFFFFF bytes, 0x40000000
// wide units, about two billion elements) would need gigabytes if honoured. A negative length, a
// count coded as a string, or an empty buffer must fail too.
TEST(DataValueStream, CorruptInputRaisesBeforeAllocating) {
    const std::string cases[] = {
        Bytes({7}),                                  // a code outside the table
        Bytes({20}),                                 // above the last code
        Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),    // a length far beyond the stream
        Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}),         // a negative length
        Bytes({18, 0x00, 0x00, 0x00, 0x40, 'a', 0}), // a wide count beyond the stream
        Bytes({6, 5, 'a', 'b'}),                     // a short string cut short
        Bytes({1, 4, 0xFF, 0xFF, 0xFF, 0x7F}),       // two billion elements announced
        Bytes({1, 2, 0xFF}),                         // a negative element count
        Bytes({1, 6, 1, 'x'}),                       // a count that is not an integer
        Bytes({16, 1, 2, 3}),                        // a currency cut short
        Bytes({}),                                   // nothing at all
    };
    for (const std::string& bytes : cases) {
        TStringStream stream(bytes);
        EXPECT_THROW(StreamReadVariant(stream), EReadError) << testing::PrintToString(bytes);
    }
    // Nesting deeper than the bound raises instead of exhausting the stack.
    std::string deep;
    // Each three-byte group opens an array holding one element, which is the next array, so this
    // asks for 100000 levels of nesting.
    for (int i = 0; i < 100000; ++i)
        deep += Bytes({1, 2, 1});
    TStringStream stream(deep);
    EXPECT_THROW(StreamReadVariant(stream), EReadError);
    // Nesting within it reads.
    std::string nested;
    // MaxVariantStreamDepth - 1 nested arrays closed by a null (code 0) stay within the bound;
    // ReadBack also checks the reader consumed every byte.
    for (int i = 0; i < MaxVariantStreamDepth - 1; ++i)
        nested += Bytes({1, 2, 1});
    nested += Bytes({0});
    EXPECT_TRUE(ReadBack(nested).IsArray());
}

// Primitives are fixed-width and carry no code byte. The size adds up as 1 bool, 2 int16, 2 word,
// 4 int32, 8 int64, 8 currency, 8 date and 10 extended, then texts of 4 + 0 and 4 + 3 bytes, and a
// wide text of 4 + 2 for its one UTF-16 unit.
TEST(DataValueStream, Primitives) {
    TStringStream stream;
    StreamWriteBoolean(stream, true);
    StreamWriteInt16(stream, -2);
    StreamWriteWord(stream, 65535);
    StreamWriteInt32(stream, -5);
    StreamWriteInt64(stream, std::numeric_limits<int64_t>::min());
    StreamWriteCurrency(stream, Currency::FromScaled(12345));
    StreamWriteDateTime(stream, 45000.25);
    StreamWriteExtended(stream, 0.1);
    StreamWriteText(stream, "");
    StreamWriteText(stream, "abc");
    StreamWriteWideText(stream, "é");
    EXPECT_EQ(stream.GetSize(), 1 + 2 + 2 + 4 + 8 + 8 + 8 + 10 + 4 + 7 + 6);
    // The reads must follow the write order exactly, since nothing in the stream marks where one
    // primitive ends.
    stream.SetPosition(0);
    EXPECT_TRUE(StreamReadBoolean(stream));
    EXPECT_EQ(StreamReadInt16(stream), -2);
    EXPECT_EQ(StreamReadWord(stream), 65535);
    EXPECT_EQ(StreamReadInt32(stream), -5);
    EXPECT_EQ(StreamReadInt64(stream), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StreamReadCurrency(stream).Value, 12345);
    EXPECT_EQ(StreamReadDateTime(stream), 45000.25);
    EXPECT_EQ(StreamReadExtended(stream), 0.1);
    EXPECT_EQ(StreamReadText(stream), "");
    // The reader works on the stream's current position: it picks up the length-prefixed "abc" and
    // leaves the stream at the wide text that is read next.
    TcxReader reader(stream);
    std::string text;
    reader.ReadText(text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(StreamReadWideText(stream), "é");
    // Every byte has been consumed, so a one-byte read past the end must raise EReadError.
    EXPECT_THROW(StreamReadByte(stream), EReadError);
}
