/*
 * Exercises the registry of cell value types and how each type handles raw cell memory. A Cell
 * allocates GetDataByteSize bytes for a type, moves values in with VariantToData and out with
 * DataToVariant, and calls ReleaseData when destroyed, so the type manages whatever its bytes
 * refer to. The fixture calls InitializeValueTypes and FinalizeValueTypes around each test, so the
 * global type objects such as cxStringValueType are set up only within a test. The checks cover
 * captions and lookup, round trips through cells and streams, cell ordering, range rejection,
 * conversion and display text, and object ownership.
 */
#include "controls/datacontroller/ValueTypes.h"

#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zorvy;

namespace {

// A cell of any type, released when the test is done with it.
class Cell {
  public:
    // The vector value-initialises its bytes, so a fresh cell is all zeros; the string tests below
    // show such a cell reads back as null.
    explicit Cell(const TcxValueType& type)
        : type_(type), bytes_(static_cast<size_t>(type.GetDataByteSize())) {}
    // ReleaseData runs once per cell so that anything the type stored behind the bytes, such as a
    // string or an owned object, is let go of; the vector then frees only the raw bytes.
    ~Cell() { type_.ReleaseData(bytes_.data()); }
    void* Data() { return bytes_.data(); }
    void Set(const Variant& value) { type_.VariantToData(Data(), value); }
    Variant Get() {
        Variant value;
        type_.DataToVariant(Data(), value);
        return value;
    }

  private:
    // Held by reference, so a cell must be destroyed before the fixture's destructor calls
    // FinalizeValueTypes; that holds for cells local to a test body.
    const TcxValueType& type_;
    std::vector<uint8_t> bytes_;
};

// Sets a flag owned by the caller when destroyed, so the object-cell test can see when the cell
// deletes what it holds.
class Probe : public TObject {
  public:
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }

  private:
    bool& destroyed_;
};

class DataValueTypes : public ::testing::Test {
  protected:
    DataValueTypes() { InitializeValueTypes(); }
    ~DataValueTypes() override { FinalizeValueTypes(); }
};

} // namespace

// The registry holds fourteen types with FMTBcd at index 10, so the loop skips that slot while it
// walks the other thirteen captions in order. FindByCaption is case-sensitive: "string" finds
// nothing.
TEST_F(DataValueTypes, RegistryListsTheCaptionsInOrder) {
    const char* captions[] = {"String",       "WideString", "Smallint", "Integer",  "Word",
                              "Boolean",      "Float",      "Currency", "DateTime", "LargeInt",
                              "SQLTimeStamp", "Variant",    "Object"};
    TcxValueTypeClassList& list = GetValueTypeClassList();
    ASSERT_EQ(list.GetCount(), 14);
    EXPECT_EQ(list.GetItem(10)->GetCaption(), "FMTBcd");
    int i = 0;
    for (const char* caption : captions) {
        // Steps over index 10 once, so i runs from 11 to 13 for the last three captions.
        if (i == 10) ++i;
        EXPECT_EQ(list.GetItem(i++)->GetCaption(), caption);
    }
    EXPECT_EQ(list.FindByCaption("String"), &cxStringValueType);
    EXPECT_EQ(list.FindByCaption("string"), nullptr);
    EXPECT_TRUE(IsDateTimeValueTypeClass(&cxDateTimeValueType));
    EXPECT_TRUE(IsDateTimeValueTypeClass(&cxSQLTimeStampValueType));
    EXPECT_FALSE(IsDateTimeValueTypeClass(&cxFloatValueType));
    EXPECT_TRUE(cxWideStringValueType.IsStringType());
    EXPECT_FALSE(cxVariantValueType.IsStringType());
}

// Every type keeps its value through a cell and through its stream form, which has the width
// the type promises.
TEST_F(DataValueTypes, ValuesRoundTripThroughCellsAndStreams) {
    // streamBytes is the exact width each type writes. Strings have a four-byte length, then 3
    // bytes or 4 UTF-16 units (two ideographs and the surrogate pair of the last symbol). Float
    // uses the 10-byte extended form, FMTBcd 2 + 35, SQLTimeStamp 9, and the variant type the
    // tagged form: array code, count, short int 1 and the wide text "x". The narrow string has an
    // inner NUL, so its length, not a terminator, must carry its size.
    struct Case {
        const TcxValueType& type;
        Variant value;
        int64_t streamBytes;
        TVarType readAs;
    } cases[] = {
        {cxStringValueType, Variant::FromBytes(std::string("a\0b", 3)), 4 + 3, varString},
        {cxWideStringValueType, Variant("汉字𝄞"), 4 + 2 * 4, varOleStr},
        {cxSmallintValueType, Variant(int16_t{-32768}), 2, varSmallint},
        {cxIntegerValueType, Variant(std::numeric_limits<int32_t>::min()), 4, varInteger},
        {cxWordValueType, Variant(uint16_t{65535}), 2, varWord},
        {cxBooleanValueType, Variant(true), 1, varBoolean},
        {cxFloatValueType, Variant(1.0 / 3), 10, varDouble},
        {cxCurrencyValueType, Variant(Currency::FromScaled(922337203685477580)), 8, varCurrency},
        {cxDateTimeValueType, Variant::FromDate(45000.5), 8, varDate},
        {cxLargeIntValueType, Variant::FromInt64(std::numeric_limits<int64_t>::max()), 8, varInt64},
        {cxFMTBcdValueType, Variant(StrToBcd("-123456789012345678901234567890.125")), 2 + 35, varFMTBcd},
        {cxSQLTimeStampValueType, Variant::FromDate(EncodeDate(2026, 12, 10) + EncodeTime(16, 30, 0, 0)), 9,
         varDate},
        {cxVariantValueType, VarArrayOf({1, "x"}), 1 + 2 + 2 + 7, varArray | varVariant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.GetCaption());
        // A fresh cell per case, so each case's ReleaseData runs at the end of its loop iteration.
        Cell cell(c.type);
        cell.Set(c.value);
        Variant back = cell.Get();
        EXPECT_EQ(back.VarType(), c.readAs);
        EXPECT_EQ(CompareVariants(back, c.value), 0);

        TStringStream stream;
        c.type.WriteDataToStream(cell.Data(), stream);
        // The stream started empty, so its size is exactly the number of bytes the type wrote.
        EXPECT_EQ(stream.GetSize(), c.streamBytes);
        stream.SetPosition(0);
        Cell loaded(c.type);
        c.type.ReadDataFromStream(loaded.Data(), stream);
        // Reading must stop at the written width, or a type read from a shared stream would
        // consume the next value's bytes.
        EXPECT_EQ(stream.GetPosition(), c.streamBytes);
        // CompareCells on the raw cells shows the loaded cell holds the same value as the one
        // written.
        EXPECT_EQ(c.type.CompareCells(cell.Data(), loaded.Data()), 0);
    }
    // 0.1 has no exact binary form, so equality of the doubles shows the float type's 10-byte
    // stream form gives back the same bits.
    Cell real(cxFloatValueType);
    real.Set(0.1);
    TStringStream stream;
    cxFloatValueType.WriteDataToStream(real.Data(), stream);
    stream.SetPosition(0);
    Cell back(cxFloatValueType);
    cxFloatValueType.ReadDataFromStream(back.Data(), stream);
    EXPECT_EQ(back.Get().RawDouble(), 0.1);
}

// A zeroed string cell is null and orders below the empty string, which orders below "b", so null
// and empty text stay apart when cells are sorted.
TEST_F(DataValueTypes, CellsCompareInValueOrder) {
    Cell nil1(cxStringValueType), nil2(cxStringValueType), empty(cxStringValueType), b(cxStringValueType);
    empty.Set(Variant::FromBytes(""));
    b.Set(Variant::FromBytes("b"));
    EXPECT_EQ(cxStringValueType.CompareCells(nil1.Data(), nil2.Data()), 0);
    EXPECT_LT(cxStringValueType.CompareCells(nil1.Data(), empty.Data()), 0);
    EXPECT_LT(cxStringValueType.CompareCells(empty.Data(), b.Data()), 0);
    EXPECT_TRUE(nil1.Get().IsNull());

    Cell low(cxIntegerValueType), high(cxIntegerValueType);
    low.Set(std::numeric_limits<int32_t>::min());
    high.Set(std::numeric_limits<int32_t>::max());
    // The int32 extremes are used because their difference does not fit in 32 bits, while the
    // expected order is still the true one.
    EXPECT_LT(cxIntegerValueType.CompareCells(low.Data(), high.Data()), 0);
    EXPECT_GT(cxIntegerValueType.CompareCells(high.Data(), low.Data()), 0);

    // NaN has one place below every number, so sorting floats keeps a strict weak order.
    Cell nan(cxFloatValueType), nan2(cxFloatValueType), one(cxFloatValueType);
    // Two NaNs compare equal to each other and below -1e308, the most negative finite value used
    // here.
    nan.Set(std::nan(""));
    nan2.Set(std::nan(""));
    one.Set(-1e308);
    EXPECT_EQ(cxFloatValueType.CompareCells(nan.Data(), nan2.Data()), 0);
    EXPECT_LT(cxFloatValueType.CompareCells(nan.Data(), one.Data()), 0);
    EXPECT_GT(cxFloatValueType.CompareCells(one.Data(), nan.Data()), 0);

    Cell big1(cxCurrencyValueType), big2(cxCurrencyValueType);
    // Converted to double, 2^53 + 1 rounds to 2^53, so these two amounts are equal as doubles; the
    // currency cells must still order the larger first.
    big1.Set(Currency::FromScaled((int64_t{1} << 53) + 1));
    big2.Set(Currency::FromScaled(int64_t{1} << 53));
    EXPECT_GT(cxCurrencyValueType.CompareCells(big1.Data(), big2.Data()), 0);

    // Compare data reach the value behind a pointer cell and back.
    const void* data = b.Data();
    // The cell address is turned into compare data and then back into a Variant, and the text "b"
    // must come out of it.
    cxStringValueType.PrepareCompareData(data);
    Variant value;
    cxStringValueType.ValueFromRawData(data, value);
    EXPECT_EQ(value.RawString(), "b");
}

// Smallint rejects 40000 (above 32767), and Word rejects -1 and 65536, each with EVariantError;
// the bound 65535 is accepted.
TEST_F(DataValueTypes, NarrowTypesRejectValuesOutOfRange) {
    Cell small(cxSmallintValueType), word(cxWordValueType);
    small.Set(-5);
    EXPECT_THROW(small.Set(40000), EVariantError);
    EXPECT_EQ(small.Get().AsInteger(), -5) << "a rejected value leaves the old one";
    EXPECT_THROW(word.Set(-1), EVariantError);
    EXPECT_THROW(word.Set(65536), EVariantError);
    word.Set(65535);
    EXPECT_EQ(word.Get().AsInteger(), 65535);
}

// ConvertValue returns false for text that is not a number, and true for null, leaving it null. It
// converts "12" in place to varInteger, and the Variant type turns narrow text into a wide string.
TEST_F(DataValueTypes, ConversionAndDisplayText) {
    Variant text("abc"), null = Variant::Null(), number("12");
    EXPECT_FALSE(cxIntegerValueType.ConvertValue(text));
    EXPECT_TRUE(cxIntegerValueType.ConvertValue(null));
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(cxIntegerValueType.ConvertValue(number));
    EXPECT_EQ(number.VarType(), varInteger);
    EXPECT_TRUE(cxVariantValueType.ConvertValue(text));
    EXPECT_EQ(text.VarType(), varOleStr);

    Cell flag(cxBooleanValueType);
    flag.Set(false);
    std::string shown;
    // Booleans show as "False"; FMTBcd drops the trailing zero of 0.50.
    cxBooleanValueType.FormatDisplayText(flag.Data(), shown);
    EXPECT_EQ(shown, "False");
    Cell amount(cxFMTBcdValueType);
    amount.Set(StrToBcd("0.50"));
    // shown is overwritten rather than appended to, since this check sees only "0.5".
    cxFMTBcdValueType.FormatDisplayText(amount.Data(), shown);
    EXPECT_EQ(shown, "0.5");
}

// An object cell stores a pointer passed in as an int64. It writes and reads no stream bytes, and
// it deletes the object only when the cell is released, which the Probe flag records.
TEST_F(DataValueTypes, ObjectCellsOwnTheirObjectAndStreamNothing) {
    bool destroyed = false;
    {
        Cell cell(cxObjectValueType);
        cell.Set(Variant::FromInt64(reinterpret_cast<intptr_t>(new Probe(destroyed))));
        TStringStream stream;
        cxObjectValueType.WriteDataToStream(cell.Data(), stream);
        EXPECT_EQ(stream.GetSize(), 0);
        // Reading from the empty stream leaves the position at 0 and does not free or replace the
        // held object.
        cxObjectValueType.ReadDataFromStream(cell.Data(), stream);
        EXPECT_EQ(stream.GetPosition(), 0);
        EXPECT_FALSE(destroyed);
    }
    // Cell's destructor called ReleaseData at the closing brace, and that deleted the Probe.
    EXPECT_TRUE(destroyed);
}
