// Comparison conditions judged from record cells.
#include "controls/datacontroller/FilterCells.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/FilterCriteria.h"
#include "controls/datacontroller/FilterOperators.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace zorvy {

// Returns a cell only for a comparison on a stored integer, large-integer or float field of the
// controller's own storage against a plain numeric value; every other case is left to the variant
// path.
std::optional<TcxFilterCell> TcxFilterCell::Prepare(TcxCustomDataController& controller, TcxCustomDataField* field,
                                                    const TcxFilterCriteriaItem& item) {
    const TcxFilterCriteria* criteria = item.GetCriteria();
    const TcxFilterOperator* op = item.GetOperator();
    if (!field || !criteria || !op || !controller.HasStoredFilterValue(field)) return std::nullopt;
    TcxValueDef* def = field->ValueDefinition();
    if (!def || def->GetBufferSize() == 0 || def->GetOwner()->IsInternal()) return std::nullopt;
    TcxFilterCell cell;
    const TcxValueType* type = def->GetValueTypeClass();
    if (type == &cxIntegerValueType)
        cell.kind_ = TCellKind::Int32;
    else if (type == &cxLargeIntValueType)
        cell.kind_ = TCellKind::Int64;
    else if (type == &cxFloatValueType)
        cell.kind_ = TCellKind::Float;
    else
        return std::nullopt;
    // A zero mask means the operator is not one of the comparisons a cell can judge.
    cell.passMask_ = ComparisonPassMask(*op);
    if (cell.passMask_ == 0) return std::nullopt;
    const Variant& value = item.GetValue();
    if (criteria->ValueNeedsPreparation(value)) return std::nullopt;
    switch (value.VarType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        cell.valueIsInt_ = true;
        cell.intValue_ = value.AsInt64();
        // An integer value keeps a double form too, used when the cell is a float.
        cell.floatValue_ = static_cast<double>(cell.intValue_);
        break;
    case varSingle:
    case varDouble:
        cell.floatValue_ = value.AsDouble();
        // A NaN value is refused: every cell would compare neither less nor greater and so read as
        // equal.
        if (std::isnan(cell.floatValue_)) return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    // The cell keeps a pointer to the storage's buffer list, not a copy, so it reads the buffers
    // as they are when it judges.
    cell.buffers_ = &controller.GetStorage().RecordBuffers();
    cell.flag_ = static_cast<size_t>(def->GetOffset());
    // Operators that test for null still see blanks, which then compare as less than the value.
    cell.ignoreNull_ = criteria->HasOption(fcoIgnoreNull) && !op->TestsForNull();
    return cell;
}

namespace {

// The verdicts of the listed records for one cell type and key type, without a branch on the
// comparison (random values would mispredict half of them); false when a record is undecided.
template <typename Cell, typename Key>
bool CellVerdicts(uint8_t* const* buffers, size_t bufferCount, std::span<const int> records, size_t flag, Key key,
                  unsigned passMask, bool ignoreNull, uint8_t* verdicts) {
    // Each record has a buffer of its own: asking for one a few records ahead hides its fetch.
    constexpr size_t Ahead = 32;
    const int* const list = records.data();
    const size_t count = records.size();
    bool undecided = false;
    // Verdicts are written in list order; a record past the buffer list stops the batch with
    // false, and verdicts already written stay.
    for (size_t p = 0; p < count; ++p) {
        if (p + Ahead < count) {
            const auto next = static_cast<size_t>(list[p + Ahead]);
            if (next < bufferCount && buffers[next]) __builtin_prefetch(buffers[next] + flag);
        }
        const auto record = static_cast<size_t>(list[p]);
        if (record >= bufferCount) return false;
        const uint8_t* buffer = buffers[record];
        // compare -1 means the cell is less than the key. With mask 4 (greater), a cell of 7
        // against a key of 5 gives compare 1, shift 2, verdict 1, while a blank gives compare -1
        // and verdict 0.
        int compare = -1; // a blank sorts before every number
        if (buffer && buffer[flag] != 0) {
            Cell cell;
            std::memcpy(&cell, buffer + flag + 1, sizeof cell);
            const auto value = static_cast<Key>(cell);
            // A NaN cell compares as equal here, but it marks the whole batch undecided, and the
            // loop still fills every verdict.
            if constexpr (std::is_floating_point_v<Key>) undecided |= std::isnan(value);
            compare = static_cast<int>(key < value) - static_cast<int>(value < key);
        } else if (ignoreNull) {
            verdicts[p] = 0;
            continue;
        }
        verdicts[p] = static_cast<uint8_t>((passMask >> (compare + 1)) & 1);
    }
    return !undecided;
}

} // namespace

// A float cell always compares against the double form of the value, so only integer cells choose
// their key type.
bool TcxFilterCell::Verdicts(std::span<const int> records, uint8_t* verdicts) const {
    uint8_t* const* const buffers = buffers_->data();
    const size_t bufferCount = buffers_->size();
    switch (kind_) {
    case TCellKind::Int32:
        return valueIsInt_ ? CellVerdicts<int32_t, int64_t>(buffers, bufferCount, records, flag_, intValue_,
                                                             passMask_, ignoreNull_, verdicts)
                           : CellVerdicts<int32_t, double>(buffers, bufferCount, records, flag_, floatValue_,
                                                           passMask_, ignoreNull_, verdicts);
    case TCellKind::Int64:
        return valueIsInt_ ? CellVerdicts<int64_t, int64_t>(buffers, bufferCount, records, flag_, intValue_,
                                                             passMask_, ignoreNull_, verdicts)
                           : CellVerdicts<int64_t, double>(buffers, bufferCount, records, flag_, floatValue_,
                                                           passMask_, ignoreNull_, verdicts);
    default:
        return CellVerdicts<double, double>(buffers, bufferCount, records, flag_, floatValue_, passMask_, ignoreNull_,
                                            verdicts);
    }
}

} // namespace zorvy
