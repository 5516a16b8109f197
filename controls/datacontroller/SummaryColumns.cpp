// Integer and float columns of a summary pass and their running totals.
#include "controls/datacontroller/SummaryColumns.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace zorvy {

namespace {

template <typename T> T LoadCell(const uint8_t* cell) {
    T value;
    std::memcpy(&value, cell, sizeof value);
    return value;
}

bool FitsInt32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Records few enough that their buffers stay in the processor's cache: read in list order at once.
constexpr size_t CachedBuffers = 16384;

// Whether `count` listed records of `bufferCount` are read in storage order, then through the list.
bool ReadsByRecord(size_t count, size_t bufferCount) {
    return !(count < bufferCount / 4 || bufferCount <= CachedBuffers);
}

// The cells of the listed records: a null flag byte at `flag` (0 null), the cell after it;
// `anyNull` tells whether a null was met. Few records are read in list order into `nullArray` and
// `valueArray` (of the list's length); when most records are listed (`byRecord`), every buffer is
// read in storage order, where they lie one after another, into arrays of the storage's length,
// which the column then reads through the list. Arrays already of the length (`held`) are read
// into again. False at a NaN: it orders
// against nothing and the variant path raises on it, so that path decides. Plain local pointers
// throughout: stores through byte pointers would otherwise make the compiler read the vectors'
// bounds again for every value.
template <typename Cell, typename Value>
bool ReadCells(const std::vector<uint8_t*>& bufferList, const std::vector<int>& recordList, size_t flag,
               std::unique_ptr<uint8_t[]>& nullArray, std::unique_ptr<Value[]>& valueArray, size_t held,
               bool& byRecord, bool& anyNull) {
    uint8_t* const* const buffers = bufferList.data();
    const size_t bufferCount = bufferList.size();
    const int* const list = recordList.data();
    const size_t count = recordList.size();
    uint8_t seenNull = 0;
    bool numbers = true;
    auto read = [&](const uint8_t* buffer, uint8_t& null, Value& value) {
        null = !buffer || buffer[flag] == 0 ? 1 : 0;
        seenNull |= null;
        value = null ? Value() : static_cast<Value>(LoadCell<Cell>(buffer + flag + 1));
        if constexpr (std::is_floating_point_v<Cell>) numbers = numbers && !std::isnan(value);
    };
    byRecord = ReadsByRecord(count, bufferCount);
    const size_t length = byRecord ? bufferCount : count;
    // Arrays of the length held already are read into again: no fresh pages to fault in.
    if (!nullArray || held != length) nullArray = std::make_unique_for_overwrite<uint8_t[]>(length);
    if (!valueArray || held != length) valueArray = std::make_unique_for_overwrite<Value[]>(length);
    uint8_t* const nulls = nullArray.get();
    Value* const values = valueArray.get();
    if (!byRecord) {
        for (size_t p = 0; p < count; ++p)
            read(buffers[static_cast<size_t>(list[p])], nulls[p], values[p]);
    } else {
        // Each record has a buffer of its own: asking for one a few records ahead hides its fetch.
        constexpr size_t Ahead = 128;
        for (size_t r = 0; r < bufferCount; ++r) {
            if (r + Ahead < bufferCount && buffers[r + Ahead]) __builtin_prefetch(buffers[r + Ahead] + flag);
            read(buffers[r], nulls[r], values[r]);
        }
    }
    anyNull = seenNull != 0;
    return numbers;
}

// Reads the cells of `records` again into values by record (`nulls` gets flags at its first null);
// false at a NaN, as ReadCells, or at a record past the values.
template <typename Cell, typename Value>
bool ReadCellsAgain(const std::vector<uint8_t*>& buffers, const std::vector<int>& records, size_t flag,
                    std::unique_ptr<uint8_t[]>& nulls, Value* values) {
    for (const int record : records) {
        const auto r = static_cast<size_t>(record);
        if (r >= buffers.size()) return false;
        const uint8_t* buffer = buffers[r];
        const bool null = !buffer || buffer[flag] == 0;
        if (null && !nulls) nulls = std::make_unique<uint8_t[]>(buffers.size()); // zeroed: none null
        if (nulls) nulls[r] = null ? 1 : 0;
        values[r] = null ? Value() : static_cast<Value>(LoadCell<Cell>(buffer + flag + 1));
        if constexpr (std::is_floating_point_v<Cell>)
            if (std::isnan(values[r])) return false;
    }
    return true;
}

// The list's order is the rows' (grouped, sorted): a column read by record is read through it
// scattered, and fetching ahead hides the scattered reads.
constexpr size_t GatherAhead = 64;

template <typename Value>
void FetchAhead(const TcxSummaryColumn& column, const Value* values, size_t position, size_t end) {
    if (position + GatherAhead < end) __builtin_prefetch(values + column.Order[position + GatherAhead]);
}

// Runs a loop in the form that checks null flags or not, and that reads the values through the
// column's order or in place, as the column asks.
template <typename Loop> void ForColumnForm(const TcxSummaryColumn& column, Loop loop) {
    if (column.Order) {
        if (column.Nulls)
            loop(std::true_type(), std::true_type());
        else
            loop(std::false_type(), std::true_type());
    } else {
        if (column.Nulls)
            loop(std::true_type(), std::false_type());
        else
            loop(std::false_type(), std::false_type());
    }
}

Variant ColumnValue(TcxSummaryColumn::TKind kind, int64_t integer, double number) {
    if (kind == TcxSummaryColumn::skFloat) return Variant(number);
    if (kind == TcxSummaryColumn::skInt64) return Variant::FromInt64(integer);
    return Variant(static_cast<int32_t>(integer));
}

// The list as it stands now: the values are this calculation's whatever the list does later.
void TakeOrder(TcxSummaryColumn& column, const std::vector<int>& list) {
    if (!column.Order || column.Positions != list.size()) {
        column.Order = std::make_unique_for_overwrite<int[]>(list.size());
        column.Positions = list.size();
    }
    std::copy(list.begin(), list.end(), column.Order.get());
}

} // namespace

std::unique_ptr<TcxSummaryColumn> TcxSummaryColumn::Read(TcxCustomDataController& controller,
                                                         TcxCustomDataField* field,
                                                         std::vector<std::unique_ptr<TcxSummaryColumn>>& kept) {
    if (!field || controller.IsGridMode() || (controller.IsProviderMode() && controller.FieldHasProviderData(field)))
        return nullptr;
    TcxValueDef* def = field->ValueDefinition();
    if (!def || def->GetBufferSize() == 0 || def->GetOwner()->IsInternal()) return nullptr;
    const TcxValueType* type = def->GetValueTypeClass();
    TKind kind;
    if (type == &cxIntegerValueType)
        kind = skInt32;
    else if (type == &cxLargeIntValueType)
        kind = skInt64;
    else if (type == &cxFloatValueType)
        kind = skFloat;
    else
        return nullptr;
    const std::vector<uint8_t*>& buffers = controller.GetStorage().RecordBuffers();
    const std::vector<int>& list = controller.GetDataControllerInfo().GetRecordList();
    const uint64_t version = controller.GetStorage().GetVersion();
    // A kept column of the same cells: its values, with those of records written since read again,
    // else its arrays.
    std::unique_ptr<TcxSummaryColumn> column;
    for (auto k = kept.begin(); k != kept.end() && !column; ++k)
        if ((*k)->Source == def && (*k)->Kind == kind) {
            column = std::move(*k);
            kept.erase(k);
        }
    const auto flag = static_cast<size_t>(def->GetOffset());
    if (column && column->Records == buffers.size() && ReadsByRecord(list.size(), buffers.size())) {
        std::vector<int> written;
        bool current = column->Version == version;
        if (!current && controller.GetStorage().GetRecordsWrittenSince(column->Version, written)) {
            if (kind == skFloat)
                current = ReadCellsAgain<double>(buffers, written, flag, column->Nulls, column->Floats.get());
            else if (kind == skInt32)
                current = ReadCellsAgain<int32_t>(buffers, written, flag, column->Nulls, column->Ints.get());
            else
                current = ReadCellsAgain<int64_t>(buffers, written, flag, column->Nulls, column->Ints.get());
        }
        if (current) {
            column->Version = version;
            TakeOrder(*column, list);
            return column;
        }
    }
    const size_t held = column ? column->Records : 0;
    if (!column) column = std::make_unique<TcxSummaryColumn>();
    column->Kind = kind;
    bool read, byRecord = false, anyNull = false;
    if (kind == skFloat)
        read = ReadCells<double>(buffers, list, flag, column->Nulls, column->Floats, held, byRecord, anyNull);
    else if (kind == skInt32)
        read = ReadCells<int32_t>(buffers, list, flag, column->Nulls, column->Ints, held, byRecord, anyNull);
    else
        read = ReadCells<int64_t>(buffers, list, flag, column->Nulls, column->Ints, held, byRecord, anyNull);
    if (byRecord) {
        TakeOrder(*column, list);
        column->Source = def;
        column->Version = version;
        column->Records = buffers.size();
    } else {
        column->Order.reset();
        column->Source = nullptr;
        column->Records = column->Positions = 0;
    }
    // Without nulls the flags are never asked: the totals' loops run without them.
    if (!anyNull) column->Nulls.reset();
    return read ? std::move(column) : nullptr;
}

void TcxSummaryTotals::Add(const TcxSummaryColumn& column, int first, int last, bool nullIgnore) {
    auto position = static_cast<size_t>(first);
    const auto end = static_cast<size_t>(last) + 1;
    while (position < end) {
        const bool floats = column.Kind == TcxSummaryColumn::skFloat;
        if (HasExtremes && (SumState == ssFloat || (!floats && SumState != ssEmpty)))
            position = floats ? AddFloats(column, position, end, nullIgnore) : AddInts(column, position, end, nullIgnore);
        else
            Step(column, position++, nullIgnore);
    }
}

void TcxSummaryTotals::AddAlongside(TcxSummaryTotals& other, const TcxSummaryColumn& column, int first, int last,
                                    bool nullIgnore) {
    if (column.Kind != TcxSummaryColumn::skFloat) {
        Add(column, first, last, nullIgnore);
        other.Add(column, first, last, nullIgnore);
        return;
    }
    auto position = static_cast<size_t>(first);
    const auto end = static_cast<size_t>(last) + 1;
    // Until both have settled on floats, each takes its values one by one as Add does.
    for (; position < end && !(SettledOnFloats() && other.SettledOnFloats()); ++position) {
        Add(column, static_cast<int>(position), static_cast<int>(position), nullIgnore);
        other.Add(column, static_cast<int>(position), static_cast<int>(position), nullIgnore);
    }
    if (position == end) return;
    double sum = SumFloat, low = MinFloat, high = MaxFloat;
    double otherSum = other.SumFloat, otherLow = other.MinFloat, otherHigh = other.MaxFloat;
    int count = Count, otherCount = other.Count;
    const uint8_t* const nulls = column.Nulls.get();
    const double* const values = column.Floats.get();
    ForColumnForm(column, [&](auto nullable, auto ordered) {
        for (; position < end; ++position) {
            size_t at = position;
            if constexpr (ordered) {
                FetchAhead(column, values, position, end);
                at = static_cast<size_t>(column.Order[position]);
            }
            if constexpr (nullable)
                if (nulls[at]) {
                    count += nullIgnore ? 0 : 1;
                    otherCount += nullIgnore ? 0 : 1;
                    continue;
                }
            const double v = values[at];
            sum += v;
            otherSum += v;
            low = v < low ? v : low;
            otherLow = v < otherLow ? v : otherLow;
            high = high < v ? v : high;
            otherHigh = otherHigh < v ? v : otherHigh;
            ++count;
            ++otherCount;
        }
    });
    SumFloat = sum;
    MinFloat = low;
    MaxFloat = high;
    Count = count;
    other.SumFloat = otherSum;
    other.MinFloat = otherLow;
    other.MaxFloat = otherHigh;
    other.Count = otherCount;
}

size_t TcxSummaryTotals::AddFloats(const TcxSummaryColumn& column, size_t position, size_t end, bool nullIgnore) {
    double sum = SumFloat, low = MinFloat, high = MaxFloat;
    int count = Count;
    const uint8_t* const nulls = column.Nulls.get();
    const double* const values = column.Floats.get();
    ForColumnForm(column, [&](auto nullable, auto ordered) {
        for (; position < end; ++position) {
            size_t at = position;
            if constexpr (ordered) {
                FetchAhead(column, values, position, end);
                at = static_cast<size_t>(column.Order[position]);
            }
            if constexpr (nullable)
                if (nulls[at]) {
                    count += nullIgnore ? 0 : 1;
                    continue;
                }
            const double v = values[at];
            sum += v;
            low = v < low ? v : low;
            high = high < v ? v : high;
            ++count;
        }
    });
    SumFloat = sum;
    MinFloat = low;
    MaxFloat = high;
    Count = count;
    return position;
}

// Integers while the sum is an integer; returns at the first value that would overflow it.
size_t TcxSummaryTotals::AddInts(const TcxSummaryColumn& column, size_t position, size_t end, bool nullIgnore) {
    const uint8_t* const nulls = column.Nulls.get();
    const int64_t* const values = column.Ints.get();
    if (SumState == ssFloat) {
        double sum = SumFloat;
        int64_t low = MinInt, high = MaxInt;
        int count = Count;
        ForColumnForm(column, [&](auto nullable, auto ordered) {
            for (; position < end; ++position) {
                size_t at = position;
                if constexpr (ordered) {
                    FetchAhead(column, values, position, end);
                    at = static_cast<size_t>(column.Order[position]);
                }
                if constexpr (nullable)
                    if (nulls[at]) {
                        count += nullIgnore ? 0 : 1;
                        continue;
                    }
                const int64_t v = values[at];
                sum += static_cast<double>(v);
                low = v < low ? v : low;
                high = high < v ? v : high;
                ++count;
            }
        });
        SumFloat = sum;
        MinInt = low;
        MaxInt = high;
        Count = count;
        return position;
    }
    // 32 bits while both sides are narrower than 64 and the sum fits.
    bool narrow = SumState == ssInt32 && column.Kind == TcxSummaryColumn::skInt32;
    int64_t sum = SumInt, low = MinInt, high = MaxInt;
    int count = Count;
    ForColumnForm(column, [&](auto nullable, auto ordered) {
        for (; position < end; ++position) {
            size_t at = position;
            if constexpr (ordered) {
                FetchAhead(column, values, position, end);
                at = static_cast<size_t>(column.Order[position]);
            }
            if constexpr (nullable)
                if (nulls[at]) {
                    count += nullIgnore ? 0 : 1;
                    continue;
                }
            const int64_t v = values[at];
            int64_t next;
            if (__builtin_add_overflow(sum, v, &next)) break;
            sum = next;
            narrow = narrow && FitsInt32(sum);
            low = v < low ? v : low;
            high = high < v ? v : high;
            ++count;
        }
    });
    SumInt = sum;
    SumState = narrow ? ssInt32 : ssInt64;
    MinInt = low;
    MaxInt = high;
    Count = count;
    if (position < end) Step(column, position++, nullIgnore);
    return position;
}

void TcxSummaryTotals::Step(const TcxSummaryColumn& column, size_t position, bool nullIgnore) {
    const size_t at = column.At(position);
    if (column.Nulls && column.Nulls[at]) {
        if (nullIgnore) return;
        // A first null starts a sum at the integer zero.
        if (SumState == ssEmpty) SumState = ssInt32;
        ++Count;
        return;
    }
    ++Count;
    if (column.Kind == TcxSummaryColumn::skFloat) {
        const double v = column.Floats[at];
        if (SumState == ssFloat)
            SumFloat += v;
        else
            SumFloat = SumState == ssEmpty ? v : static_cast<double>(SumInt) + v;
        SumState = ssFloat;
        if (!HasExtremes) {
            MinFloat = MaxFloat = v;
            HasExtremes = true;
        } else {
            if (v < MinFloat) MinFloat = v;
            if (MaxFloat < v) MaxFloat = v;
        }
        return;
    }
    const int64_t v = column.Ints[at];
    if (SumState == ssEmpty) {
        SumInt = v;
        SumState = column.Kind == TcxSummaryColumn::skInt64 ? ssInt64 : ssInt32;
    } else if (SumState == ssFloat) {
        SumFloat += static_cast<double>(v);
    } else {
        int64_t sum;
        if (__builtin_add_overflow(SumInt, v, &sum)) {
            SumFloat = static_cast<double>(SumInt) + static_cast<double>(v);
            SumState = ssFloat;
        } else {
            const bool narrow = SumState == ssInt32 && column.Kind == TcxSummaryColumn::skInt32;
            SumState = narrow && FitsInt32(sum) ? ssInt32 : ssInt64;
            SumInt = sum;
        }
    }
    if (!HasExtremes) {
        MinInt = MaxInt = v;
        HasExtremes = true;
    } else {
        if (v < MinInt) MinInt = v;
        if (MaxInt < v) MaxInt = v;
    }
}

Variant TcxSummaryTotals::RunningValue(const TcxSummaryColumn& column, TcxSummaryKind kind) const {
    switch (kind) {
    case skSum:
    case skAverage:
        if (SumState == ssEmpty) return Variant();
        if (SumState == ssFloat) return Variant(SumFloat);
        return ColumnValue(SumState == ssInt64 ? TcxSummaryColumn::skInt64 : TcxSummaryColumn::skInt32, SumInt, 0);
    case skMin:
        return HasExtremes ? ColumnValue(column.Kind, MinInt, MinFloat) : Variant();
    case skMax:
        return HasExtremes ? ColumnValue(column.Kind, MaxInt, MaxFloat) : Variant();
    default:
        return Variant();
    }
}

} // namespace zorvy
