/*
 * Tests TcxDataStorage, which lays out the values of its TcxValueDefs in a byte buffer per record,
 * and TcxLookupList. A record gets a buffer only when something needs one. Adding or deleting
 * definitions, or changing the layout through record ids and stored-only mode, must keep the other
 * values and keep pointer cells aligned. SaveRecord and LoadRecord stream records in definition
 * order unless BeginStreamOrder sets another order. Negative indexes address internal scratch
 * records, whose twin definitions are stored even where the ordinary one is not. A version counter
 * and a short log of written records let callers tell what changed.
 */
#include "controls/datacontroller/DataStorage.h"

#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Five fields of the kinds a grid shows, and a byte string, a wide string and a BCD.
struct Fields {
    // Adds six definitions in the order the streams use. The second argument marks a definition
    // stored, and the fourth keeps display texts, which is set only for Text.
    explicit Fields(TcxDataStorage& s)
        : Integer(s.GetValueDefs().Add(&cxLargeIntValueType, true, nullptr, false)),
          Text(s.GetValueDefs().Add(&cxStringValueType, true, nullptr, true)),
          Date(s.GetValueDefs().Add(&cxDateTimeValueType, true, nullptr, false)),
          Amount(s.GetValueDefs().Add(&cxCurrencyValueType, true, nullptr, false)),
          Wide(s.GetValueDefs().Add(&cxWideStringValueType, true, nullptr, false)),
          Bcd(s.GetValueDefs().Add(&cxFMTBcdValueType, true, nullptr, false)) {}
    TcxValueDef* Integer;
    TcxValueDef* Text;
    TcxValueDef* Date;
    TcxValueDef* Amount;
    TcxValueDef* Wide;
    TcxValueDef* Bcd;
};

void Fill(TcxDataStorage& s, const Fields& f, int record, int n) {
    // The values are chosen so that narrowing would show. The integer needs more than 32 bits, the
    // date has a fractional part, the currency is a large scaled integer and the BCD keeps four
    // decimals. n makes each record's values differ.
    s.SetValue(record, f.Integer, Variant::FromInt64((int64_t{1} << 62) + n));
    s.SetValue(record, f.Text, Variant::FromBytes("row " + std::to_string(n)));
    s.SetDisplayText(record, f.Text, "shown " + std::to_string(n));
    s.SetValue(record, f.Date, Variant::FromDate(45000 + n + 0.25));
    s.SetValue(record, f.Amount, Variant(Currency::FromScaled(922337203685477000 + n)));
    s.SetValue(record, f.Wide, Variant("汉字 " + std::to_string(n)));
    s.SetValue(record, f.Bcd, Variant(StrToBcd(std::to_string(n) + ".0001")));
}

void ExpectFilled(TcxDataStorage& s, const Fields& f, int record, int n) {
    SCOPED_TRACE(record);
    // Compares raw payloads rather than converted values, so a change of type or scale fails the
    // check.
    EXPECT_EQ(s.GetValue(record, f.Integer).AsInt64(), (int64_t{1} << 62) + n);
    EXPECT_EQ(s.GetValue(record, f.Text).RawString(), "row " + std::to_string(n));
    std::string text;
    s.GetDisplayText(record, f.Text, text);
    EXPECT_EQ(text, "shown " + std::to_string(n));
    EXPECT_EQ(s.GetValue(record, f.Date).RawDouble(), 45000 + n + 0.25);
    EXPECT_EQ(s.GetValue(record, f.Amount).RawInt(), 922337203685477000 + n);
    EXPECT_EQ(VarToStr(s.GetValue(record, f.Wide)), "汉字 " + std::to_string(n));
    EXPECT_EQ(BcdToStr(s.GetValue(record, f.Bcd).AsBcd()), std::to_string(n) + ".0001");
}

} // namespace

TEST(DataStorage, RecordsWithoutValuesHaveNoBuffer) {
    TcxDataStorage s;
    Fields f(s);
    // A new record has no buffer. Reads give Null and an empty text, which overwrites what text
    // held.
    int r = s.AddStorageRecord();
    EXPECT_EQ(s.BufferOfRecord(r), nullptr);
    EXPECT_TRUE(s.GetValue(r, f.Integer).IsNull());
    std::string text = "x";
    s.GetDisplayText(r, f.Text, text);
    EXPECT_EQ(text, "");
    TStringStream stream;
    // A record with no buffer streams as a single byte.
    s.SaveRecord(r, stream);
    EXPECT_EQ(stream.DataString(), std::string(1, '\1'));
    // Record 1 does not exist, so the read raises EListError.
    EXPECT_THROW(s.GetValue(1, f.Integer), EListError);
}

TEST(DataStorage, ValuesOfEveryKindSurviveInsertsDeletesAndTheStream) {
    TcxDataStorage s;
    Fields f(s);
    for (int n = 0; n < 3; ++n)
        Fill(s, f, s.AddStorageRecord(), n);
    // Inserting at 1 and then removing 0 leaves the records blank, n=1 and n=2.
    s.InsertStorageRecord(1);
    s.RemoveStorageRecord(0);
    ExpectFilled(s, f, 1, 1);
    ExpectFilled(s, f, 2, 2);
    EXPECT_TRUE(s.GetValue(0, f.Integer).IsNull());

    TStringStream stream;
    for (int i = 0; i < s.StorageRecordCount(); ++i)
        s.SaveRecord(i, stream);
    TcxDataStorage copy;
    Fields g(copy);
    // LoadRecord writes into existing records, so the copy is sized first. The blank record loads
    // back without a buffer.
    copy.ResizeStorageRecords(3);
    stream.SetPosition(0);
    for (int i = 0; i < 3; ++i)
        copy.LoadRecord(i, stream);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(copy.BufferOfRecord(0), nullptr);
    ExpectFilled(copy, g, 1, 1);
    ExpectFilled(copy, g, 2, 2);

    // A stream cut short raises and keeps what was read.
    std::string cut = stream.DataString().substr(0, stream.DataString().size() - 3);
    TStringStream shortStream(cut);
    TcxDataStorage partial;
    Fields h(partial);
    partial.ResizeStorageRecords(3);
    partial.LoadRecord(0, shortStream);
    partial.LoadRecord(1, shortStream);
    // Loading record 2 raises, yet values read before the cut, such as its integer, stay.
    EXPECT_THROW(partial.LoadRecord(2, shortStream), EReadError);
    ExpectFilled(partial, h, 1, 1);
    EXPECT_EQ(partial.GetValue(2, h.Integer).AsInt64(), (int64_t{1} << 62) + 2);
}

TEST(DataStorage, RecordIdsStayWithTheirRecords) {
    TcxDataStorage s;
    Fields f(s);
    s.SetKeepsRecordIds(true);
    // Ids start at 1, and each new or inserted record takes the next one.
    EXPECT_EQ(s.GetRecordId(s.AddStorageRecord()), 1);
    EXPECT_EQ(s.GetRecordId(s.AddStorageRecord()), 2);
    s.InsertStorageRecord(0);
    EXPECT_EQ(s.GetRecordId(0), 3);
    // Removing record 1 shifts the old record 2 down together with its id: 3, 2.
    s.RemoveStorageRecord(1);
    EXPECT_EQ(s.GetRecordId(0), 3);
    EXPECT_EQ(s.GetRecordId(1), 2);

    // A loaded id raises the counter past it.
    TStringStream stream;
    // Builds a stream of one record by hand: a leading byte, the id 7, then a byte for each of the
    // six definitions of Fields, with the text definition followed by a display-text length.
    stream.WriteUInt8(0);
    stream.WriteInt32(7);
    stream.WriteUInt8(1); // every value null
    stream.WriteUInt8(1);
    stream.WriteInt32(0); // the text definition's display text
    for (int i = 0; i < 4; ++i)
        stream.WriteUInt8(1);
    stream.SetPosition(0);
    int r = s.AddStorageRecord();
    // r takes id 4 when it is created. Loading replaces it with 7, and the next record gets 8.
    EXPECT_EQ(s.GetRecordId(r), 4);
    s.LoadRecord(r, stream);
    EXPECT_EQ(s.GetRecordId(r), 7);
    EXPECT_EQ(s.GetRecordId(s.AddStorageRecord()), 8);
    // Emptying the storage restarts the ids at 1.
    s.ResizeStorageRecords(0);
    EXPECT_EQ(s.GetRecordId(s.AddStorageRecord()), 1);
}

// Buffers come from the storage's pool: one freed is taken again empty, and switching ids or
// stored-only mode with records present lays their buffers out at the new size.
TEST(DataStorage, PooledBuffersStartEmptyAndFollowTheLayout) {
    TcxDataStorage s;
    s.SetKeepsRecordIds(true);
    TcxValueDef* number = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    // text is not stored, so stored-only mode removes its region from the layout.
    TcxValueDef* text = s.GetValueDefs().Add(&cxStringValueType, false, nullptr, true);
    for (int n = 0; n < 3; ++n) {
        const int r = s.AddStorageRecord();
        s.SetValue(r, number, 10 + n);
        s.SetValue(r, text, Variant::FromBytes("text " + std::to_string(n)));
        s.SetDisplayText(r, text, "shown");
    }
    s.RemoveStorageRecord(1);
    // Ids 1..3 were handed out, so the record on the reused buffer gets 4. Its cells still start
    // Null and its display text empty.
    const int reused = s.AddStorageRecord();
    EXPECT_EQ(s.GetRecordId(reused), 4);
    EXPECT_TRUE(s.GetValue(reused, number).IsNull());
    EXPECT_TRUE(s.GetValue(reused, text).IsNull());
    std::string shown = "x";
    s.GetDisplayText(reused, text, shown);
    EXPECT_EQ(shown, "");
    // Removing record 1 moved the third record, with text 2, into its place.
    EXPECT_EQ(s.GetValue(1, text).RawString(), "text 2");

    // The text leaves the layout and comes back: the records keep new ids in each layout.
    s.SetStoredOnly(true);
    s.SetStoredOnly(false);
    EXPECT_EQ(s.GetRecordId(0), 8);
    EXPECT_EQ(s.GetRecordId(2), 10);
    s.SetValue(2, text, Variant::FromBytes("longer than a pointer"));
    s.SetDisplayText(2, text, "shown again");
    s.GetDisplayText(2, text, shown);
    EXPECT_EQ(s.GetValue(2, text).RawString(), "longer than a pointer");
    EXPECT_EQ(shown, "shown again");
    // Stored-only mode dropped record 0's number, and turning it off does not bring it back.
    EXPECT_TRUE(s.GetValue(0, number).IsNull());

    // Without ids the records read Null, not the bytes an id left behind.
    s.SetKeepsRecordIds(false);
    EXPECT_TRUE(s.GetValue(0, number).IsNull());
    EXPECT_TRUE(s.GetValue(2, text).IsNull());
    // After the layout change, writes and reads still work at the new record size.
    s.SetValue(0, number, 7);
    EXPECT_EQ(s.GetValue(0, number).AsInteger(), 7);
}

TEST(DataStorage, AddingAndRemovingDefinitionsKeepsOtherValues) {
    TcxDataStorage s;
    TcxValueDef* a = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    TcxValueDef* b = s.GetValueDefs().Add(&cxStringValueType, true, nullptr, false);
    for (int n = 0; n < 3; ++n) {
        s.AddStorageRecord();
        s.SetValue(n, a, n * 10);
        s.SetValue(n, b, Variant::FromBytes("t" + std::to_string(n)));
    }
    s.AddStorageRecord(); // no buffer
    // Adding c leaves the bufferless record 3 without a buffer. The records that have buffers read
    // c as Null.
    TcxValueDef* c = s.GetValueDefs().Add(&cxVariantValueType, true, nullptr, true);
    EXPECT_TRUE(s.GetValue(1, c).IsNull());
    EXPECT_EQ(s.BufferOfRecord(3), nullptr);
    s.SetValue(1, c, VarArrayOf({1, 2}));
    // Deleting a definition takes it out of the layout. The remaining b and the array in c must
    // survive the change.
    delete a;
    EXPECT_EQ(s.GetValue(2, b).RawString(), "t2");
    EXPECT_EQ(VarArrayHighBound(s.GetValue(1, c), 1), 1);
    delete c;
    EXPECT_EQ(s.GetValue(0, b).RawString(), "t0");
    // The only stored definition left: removing it frees every buffer, the records stay.
    delete b;
    EXPECT_EQ(s.StorageRecordCount(), 4);
    EXPECT_EQ(s.BufferOfRecord(0), nullptr);
    EXPECT_EQ(s.GetValueDefs().GetCount(), 0);
    EXPECT_EQ(s.GetInternalValueDefs().GetCount(), 0);
}

// Strings and text holders live behind pointers in the record buffers; those pointers sit on
// pointer boundaries, so leak checkers see them and they survive definitions coming and going.
TEST(DataStorage, PointersInRecordsSitOnPointerBoundariesAcrossLayoutChanges) {
    TcxDataStorage s;
    TcxValueDef* flag = s.GetValueDefs().Add(&cxBooleanValueType, true, nullptr, false);
    TcxValueDef* text = s.GetValueDefs().Add(&cxStringValueType, true, nullptr, true);
    TcxValueDef* number = s.GetValueDefs().Add(&cxSmallintValueType, true, nullptr, true);
    s.AddStorageRecord();
    s.SetValue(0, flag, true);
    s.SetValue(0, text, Variant::FromBytes("kept"));
    s.SetDisplayText(0, text, "shown");
    s.SetValue(0, number, 7);
    s.SetDisplayText(0, number, "seven");
    auto expectAligned = [&](TcxValueDef* def) {
        // A value's cell starts one byte past its definition's offset, and that address must be a
        // multiple of the pointer size.
        const auto cell = reinterpret_cast<uintptr_t>(s.BufferOfRecord(0) + def->GetOffset() + 1);
        EXPECT_EQ(cell % sizeof(void*), 0u) << def->GetValueTypeClass()->GetCaption();
    };
    expectAligned(text);
    expectAligned(number);
    TcxValueDef* wide = s.GetValueDefs().Add(&cxWideStringValueType, true, nullptr, false);
    s.SetValue(0, wide, Variant("汉字"));
    // Deleting flag shifts the layout. The alignment checks and every value and display text must
    // still hold afterwards.
    delete flag;
    for (TcxValueDef* def : {text, number, wide}) expectAligned(def);
    std::string shown;
    s.GetDisplayText(0, text, shown);
    EXPECT_EQ(shown, "shown");
    s.GetDisplayText(0, number, shown);
    EXPECT_EQ(shown, "seven");
    EXPECT_EQ(s.GetValue(0, text).RawString(), "kept");
    EXPECT_EQ(s.GetValue(0, number).AsInteger(), 7);
    EXPECT_EQ(VarToStr(s.GetValue(0, wide)), "汉字");
}

TEST(DataStorage, NullsAndDisplayTexts) {
    TcxDataStorage s;
    TcxValueDef* text = s.GetValueDefs().Add(&cxStringValueType, true, nullptr, true);
    int r = s.AddStorageRecord();
    s.SetValue(r, text, Variant::FromBytes("abc"));
    s.SetDisplayText(r, text, "ABC");
    // Setting the value to Null leaves the stored display text in place.
    s.SetValue(r, text, Variant::Null());
    EXPECT_TRUE(s.GetValue(r, text).IsNull());
    std::string shown;
    s.GetDisplayText(r, text, shown);
    EXPECT_EQ(shown, "ABC") << "a stored display text outlives its value";
    const void* data;
    // PrepareCompare returns true for a Null cell. For a set value it returns false and points
    // data at the raw value, which the value type then decodes.
    EXPECT_TRUE(s.PrepareCompare(r, text, data));
    s.SetValue(r, text, Variant::FromBytes("x"));
    EXPECT_FALSE(s.PrepareCompare(r, text, data));
    Variant value;
    cxStringValueType.ValueFromRawData(data, value);
    EXPECT_EQ(value.RawString(), "x");
    // Without stored texts the text is the value's.
    TcxValueDef* number = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    s.SetValue(r, number, 42);
    // number keeps no display texts, so the text shown comes from the value 42.
    s.SetDisplayText(r, number, "ignored");
    s.GetDisplayText(r, number, shown);
    EXPECT_EQ(shown, "42");
}

// A filter reads every record into one variant: whatever the variant held before, a read leaves
// only the cell's value in it.
TEST(DataStorage, OneVariantReadAgainTakesOnlyTheNewValue) {
    TcxDataStorage s;
    Fields f(s);
    TcxValueDef* number = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    TcxValueDef* real = s.GetValueDefs().Add(&cxFloatValueType, true, nullptr, false);
    TcxValueDef* flag = s.GetValueDefs().Add(&cxBooleanValueType, true, nullptr, false);
    Fill(s, f, s.AddStorageRecord(), 7);
    s.SetValue(0, number, -12);
    s.SetValue(0, real, 0.5);
    s.SetValue(0, flag, true);
    const int blank = s.AddStorageRecord();
    s.SetValue(blank, f.Text, Variant::FromBytes("only text"));

    // Earlier contents of differing kinds: a long byte string, an array, a BCD and an integer.
    const Variant before[] = {Variant::FromBytes(std::string(40, 'x')), VarArrayOf({1, "two"}),
                              Variant(StrToBcd("1.5")), Variant(3)};
    struct Read {
        TcxValueDef* def;
        int record;
        TVarType type;
        const char* text;
    };
    // The currency cell holds the scaled 922337203685477007, which reads as 92233720368547.7007
    // with four decimals. The integer is 2^62 + 7 = 4611686018427387911. The blank record has a
    // buffer because of its text, yet its other cells read varNull.
    const Read reads[] = {
        {number, 0, varInteger, "-12"},    {real, 0, varDouble, "0.5"},
        {flag, 0, varBoolean, "True"},     {f.Amount, 0, varCurrency, "92233720368547.7007"},
        {f.Integer, 0, varInt64, "4611686018427387911"},
        {number, blank, varNull, ""},      {f.Date, blank, varNull, ""},
    };
    for (const Variant& old : before)
        for (const Read& read : reads) {
            // Each read starts from a fresh copy of the old content, so one read's result never
            // leaks into the next.
            Variant value = old;
            s.GetValue(read.record, read.def, value);
            SCOPED_TRACE(std::string(read.text) + " over " + VarTypeAsText(old.VarType()));
            EXPECT_EQ(value.VarType(), read.type);
            EXPECT_EQ(VarToStr(value), read.text);
            // No string and no array may remain from the old content.
            EXPECT_EQ(value.RawString(), "");
            EXPECT_EQ(value.Array(), nullptr);
            EXPECT_EQ(Variant(value), value) << "a copy equals it";
        }
}

// Texts come straight from byte-string cells; wide cells and empty ones read as before.
TEST(DataStorage, DisplayTextsOfTextCells) {
    TcxDataStorage s;
    // Neither definition keeps display texts, so each text comes from the cell's value.
    TcxValueDef* bytes = s.GetValueDefs().Add(&cxStringValueType, true, nullptr, false);
    TcxValueDef* wide = s.GetValueDefs().Add(&cxWideStringValueType, true, nullptr, false);
    const int r = s.AddStorageRecord();
    s.SetValue(r, bytes, Variant::FromBytes("a longer text than a short string holds"));
    s.SetValue(r, wide, Variant("汉字 wide"));
    const int empty = s.AddStorageRecord();
    s.SetValue(empty, bytes, Variant::Null());
    std::string text = "left over";
    s.GetDisplayText(r, bytes, text);
    EXPECT_EQ(text, "a longer text than a short string holds");
    s.GetDisplayText(r, wide, text);
    EXPECT_EQ(text, "汉字 wide");
    text = "left over";
    // A null cell clears the text instead of leaving the earlier content.
    s.GetDisplayText(empty, bytes, text);
    EXPECT_EQ(text, "");
    text = "left over";
    s.GetDisplayText(empty, wide, text);
    EXPECT_EQ(text, "");
}

TEST(DataStorage, InternalRecordsReuseTheirSlotsAndUseTwins) {
    TcxDataStorage s;
    TcxValueDef* def = s.GetValueDefs().Add(&cxIntegerValueType, false, nullptr, false);
    // Internal records use negative indexes from -1 downward, and a freed one is handed out again
    // first.
    EXPECT_EQ(s.AllocInternalRecord(), -1);
    EXPECT_EQ(s.AllocInternalRecord(), -2);
    s.FreeInternalRecord(-1);
    EXPECT_EQ(s.AllocInternalRecord(), -1);
    s.SetValue(-2, def, 99);
    EXPECT_EQ(s.GetValue(-2, def).AsInteger(), 99);
    // Values of internal records go to the definition's internal twin.
    EXPECT_EQ(s.GetInternalValueDefs().FindTwin(def)->GetOffset(), 1);
    bool cleared = false;
    s.OnInternalRecordsCleared = [&] { cleared = true; };
    // Clear(false) drops the internal records and fires OnInternalRecordsCleared.
    s.Clear(false);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(s.InternalRecordCount(), 0);
}

TEST(DataStorage, StoredOnlyModeDropsValuesAndNotStoredDefinitionsHaveNoRegion) {
    TcxDataStorage s;
    TcxValueDef* kept = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    TcxValueDef* skipped = s.GetValueDefs().Add(&cxStringValueType, false, nullptr, false);
    s.ResizeStorageRecords(2);
    s.SetValue(1, kept, 5);
    s.SetValue(1, skipped, Variant::FromBytes("x"));
    // Stored-only mode keeps both records but drops their values. skipped is not stored and has no
    // region, so writes to it are lost.
    s.SetStoredOnly(true);
    EXPECT_EQ(s.StorageRecordCount(), 2);
    EXPECT_TRUE(s.GetValue(1, kept).IsNull());
    s.SetValue(1, skipped, Variant::FromBytes("lost"));
    EXPECT_TRUE(s.GetValue(1, skipped).IsNull());
    EXPECT_EQ(s.GetValueDefs().GetRecordSize(), 1 + 1 + 4);
    // The internal twin is stored all the same.
    int scratch = s.AllocInternalRecord();
    s.SetValue(scratch, skipped, Variant::FromBytes("kept"));
    EXPECT_EQ(s.GetValue(scratch, skipped).RawString(), "kept");
}

TEST(DataStorage, StreamOrderAndReaders) {
    TcxDataStorage s;
    TcxValueDef* a = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    TcxValueDef* b = s.GetValueDefs().Add(&cxSmallintValueType, true, nullptr, false);
    int r = s.AddStorageRecord();
    struct Reader : TcxValueDefReader {
        TcxValueDef* skip;
        // Every value comes back as 3, except for definitions the reader skips.
        void ReadValue(TcxValueDef*, Variant& value) override { value = 3; }
        bool SkipsValueDef(TcxValueDef* def) override { return def == skip; }
    } reader;
    reader.skip = a;
    // FillRecord skips a, which stays Null, and writes 3 into b.
    s.FillRecord(r, reader);
    EXPECT_TRUE(s.GetValue(r, a).IsNull());
    EXPECT_EQ(s.GetValue(r, b).AsInteger(), 3);
    s.SetValue(r, a, 0x01020304);
    // The comparator puts b before a for this save only, and EndStreamOrder restores definition
    // order.
    s.BeginStreamOrder([&](TcxValueDef* x, TcxValueDef*) { return x == b ? -1 : 1; });
    TStringStream stream;
    s.SaveRecord(r, stream);
    s.EndStreamOrder();
    // b's two bytes holding 3 come before a's four bytes of 0x01020304, low byte first.
    EXPECT_EQ(stream.DataString(), std::string("\0\0\3\0\0\4\3\2\1", 9));
}

TEST(DataStorage, LookupListKeepsValuesInOrder) {
    TcxLookupList list;
    int index;
    // Find answers false along with the insertion point, which is 0 in an empty list.
    EXPECT_FALSE(list.Find(5, index));
    EXPECT_EQ(index, 0);
    for (int v : {5, 1, 9, 3}) {
        ASSERT_FALSE(list.Find(v, index));
        // Inserting at the index Find returned keeps the values ascending: 1, 3, 5, 9.
        list.Insert(index, v, std::to_string(v));
    }
    EXPECT_TRUE(list.Find(9, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.GetItem(1).DisplayText, "3");
    // Null sorts before every value, so its insertion point is 0.
    EXPECT_FALSE(list.Find(Variant::Null(), index));
    EXPECT_EQ(index, 0);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

// Many keys in scattered order cross the list's internal block boundaries; every key keeps its text and
// the list stays in ascending order.
TEST(DataStorage, LookupListKeepsOrderAcrossManyScatteredKeys) {
    constexpr int count = 5000;
    TcxLookupList list;
    int index = 0;
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 5000, so i * 7919 % 5000 visits each key in 0..4999 exactly
        // once, in scattered order.
        const int key = (i * 7919) % count;
        ASSERT_FALSE(list.Find(key, index));
        list.Insert(index, key, "k" + std::to_string(key));
        ASSERT_TRUE(list.Find(key, index));
        ASSERT_EQ(list.GetItem(index).DisplayText, "k" + std::to_string(key));
    }
    ASSERT_EQ(list.GetCount(), count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(list.GetItem(i).Value, Variant(i)) << i;
        ASSERT_TRUE(list.Find(i, index));
        ASSERT_EQ(index, i);
    }
    // A key above all others sorts after them, and one below all of them sorts first.
    EXPECT_FALSE(list.Find(count, index));
    EXPECT_EQ(index, count);
    EXPECT_FALSE(list.Find(-1, index));
    EXPECT_EQ(index, 0);
}

TEST(DataStorage, VersionMovesWithEveryChangeOfOrdinaryRecordsAndOnlyThen) {
    struct Step {
        const char* What;
        bool Changes;
        std::function<void(TcxDataStorage&, TcxValueDef*, TcxValueDef*)> Run;
    };
    struct Reader : TcxValueDefReader {
        void ReadValue(TcxValueDef*, Variant& value) override { value = 9; }
    };
    const Step steps[] = {
        {"a value set", true, [](TcxDataStorage& s, TcxValueDef* n, TcxValueDef*) { s.SetValue(1, n, 7); }},
        {"a value made null", true,
         [](TcxDataStorage& s, TcxValueDef* n, TcxValueDef*) { s.SetValue(1, n, Variant::Null()); }},
        {"a display text set", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef* t) { s.SetDisplayText(1, t, "shown"); }},
        {"a record filled", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) {
             Reader reader;
             s.FillRecord(0, reader);
         }},
        {"a record added", true, [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.AddStorageRecord(); }},
        {"a record inserted", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.InsertStorageRecord(0); }},
        {"a record removed", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.RemoveStorageRecord(0); }},
        {"records loaded", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) {
             TStringStream stream;
             s.SaveRecord(1, stream);
             stream.SetPosition(0);
             s.LoadRecords(1, stream);
             s.ResizeStorageRecords(3);
         }},
        {"a definition added", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) {
             s.GetValueDefs().Add(&cxFloatValueType, true, nullptr, false);
         }},
        {"ids kept", true, [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.SetKeepsRecordIds(true); }},
        {"stored only", true, [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.SetStoredOnly(true); }},
        {"records freed", true,
         [](TcxDataStorage& s, TcxValueDef*, TcxValueDef*) { s.FreeStorageRecords(false); }},
        {"reads", false,
         [](TcxDataStorage& s, TcxValueDef* n, TcxValueDef* t) {
             Variant value;
             s.GetValue(1, n, value);
             std::string text;
             s.GetDisplayText(1, t, text);
             s.CompareStoredValues(0, 1, n);
             s.GetRecordId(2); // gives the record a buffer: its values stay null
         }},
        {"internal records", false,
         [](TcxDataStorage& s, TcxValueDef* n, TcxValueDef*) {
             // Scratch work on internal records must not move the version.
             const int scratch = s.AllocInternalRecord();
             s.SetValue(scratch, n, 3);
             s.FreeInternalRecord(scratch);
         }},
    };
    // Each step gets a fresh storage with three records and 5 in record 1, then states whether the
    // version must change.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        TcxDataStorage s;
        TcxValueDef* number = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
        TcxValueDef* text = s.GetValueDefs().Add(&cxStringValueType, true, nullptr, true);
        s.ResizeStorageRecords(3);
        s.SetValue(1, number, 5);
        const uint64_t before = s.GetVersion();
        step.Run(s, number, text);
        // Steps that change ordinary records must move the version; reads and internal records
        // must leave it as it was.
        EXPECT_EQ(s.GetVersion() != before, step.Changes);
    }
}

TEST(DataStorage, RemembersTheRecordsOfTheLastWritesUntilRecordsComeOrGo) {
    TcxDataStorage s;
    TcxValueDef* number = s.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    s.ResizeStorageRecords(5);
    const uint64_t start = s.GetVersion();
    // written starts non-empty, to show that the call replaces its content; with no writes yet the
    // list comes back empty.
    std::vector<int> written{-1};
    EXPECT_TRUE(s.GetRecordsWrittenSince(start, written));
    EXPECT_TRUE(written.empty());
    s.SetValue(3, number, 1);
    s.SetValue(0, number, 2);
    s.SetValue(3, number, Variant::Null());
    s.SetValue(s.AllocInternalRecord(), number, 4); // scratch: not a record's write
    EXPECT_TRUE(s.GetRecordsWrittenSince(start, written));
    // Record 3, written twice, appears once, and the list is ascending. The scratch write is not
    // listed.
    EXPECT_EQ(written, (std::vector<int>{0, 3}));
    const uint64_t afterThree = s.GetVersion();
    // 64 writes spread over the five records are exactly as many as are remembered, so the call
    // still succeeds and lists five records.
    for (int n = 0; n < 64; ++n)
        s.SetValue(n % 5, number, n);
    EXPECT_TRUE(s.GetRecordsWrittenSince(afterThree, written)) << "as many writes as are remembered";
    EXPECT_EQ(written.size(), 5u);
    s.SetValue(1, number, 1);
    EXPECT_FALSE(s.GetRecordsWrittenSince(afterThree, written)) << "one more than are remembered";
    const uint64_t beforeInsert = s.GetVersion();
    // Inserting a record shifts the indexes, so no list can be given across the insert. Writes
    // after it are tracked again.
    s.InsertStorageRecord(0);
    EXPECT_FALSE(s.GetRecordsWrittenSince(beforeInsert, written)) << "the records moved";
    const uint64_t afterInsert = s.GetVersion();
    s.SetValue(2, number, 5);
    EXPECT_TRUE(s.GetRecordsWrittenSince(afterInsert, written));
    EXPECT_EQ(written, std::vector<int>{2});
}
