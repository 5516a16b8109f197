// Variant arrays: creating them with bounds, indexing, redimensioning and their bounds and dimensions.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace zorvy {

namespace {

[[noreturn]] void IndexError() {
    throw EVariantError("Variant array index out of bounds");
}

// Multiplies the sizes of all dimensions; a dimension with HighBound = LowBound - 1 has size 0 and
// empties the whole array, so bounds [0..1][1..0] give 2 * 0 = 0 elements.
size_t ElementCount(const std::vector<TVarArrayBound>& bounds) {
    size_t count = 1;
    for (const TVarArrayBound& b : bounds)
        count *= static_cast<size_t>(b.HighBound - b.LowBound + 1);
    return count;
}

// The starting value of each slot: varVariant elements start Empty, string elements as empty text,
// Boolean as false, and every other kind as 0 converted to it, such as 0.0 for varDouble.
Variant EmptyElement(TVarType elementType) {
    switch (elementType) {
    case varVariant:
        return Variant();
    case varOleStr:
        return Variant(std::string());
    case varString:
        return Variant::FromBytes("");
    case varBoolean:
        return Variant(false);
    default:
        return VarAsType(Variant(0), elementType);
    }
}

} // namespace

TVarArray::TVarArray(std::vector<TVarArrayBound> bounds, TVarType elementType)
    : bounds_(std::move(bounds)), elementType_(elementType) {
    // At least one dimension is required; each may be empty but not smaller, and each must hold
    // fewer than 2^26 elements.
    if (bounds_.empty()) throw EVariantError("Error creating variant or safe array");
    for (const TVarArrayBound& b : bounds_)
        if (b.HighBound < b.LowBound - 1 || b.HighBound - b.LowBound >= 1 << 26)
            throw EVariantError("Error creating variant or safe array");
    items_.assign(ElementCount(bounds_), EmptyElement(elementType_));
}

// The layout is row-major, with the last dimension varying fastest: bounds [1..2][0..2] and
// indices {2, 1} give (2 - 1) * 3 + (1 - 0) = 4. A wrong number of indices also raises the index
// error.
size_t TVarArray::Offset(const std::vector<int>& indices) const {
    if (indices.size() != bounds_.size()) IndexError();
    size_t offset = 0;
    for (size_t d = 0; d < bounds_.size(); ++d) {
        const TVarArrayBound& b = bounds_[d];
        if (indices[d] < b.LowBound || indices[d] > b.HighBound) IndexError();
        offset = offset * static_cast<size_t>(b.HighBound - b.LowBound + 1) + (indices[d] - b.LowBound);
    }
    return offset;
}

Variant& TVarArray::At(const std::vector<int>& indices) {
    return items_[Offset(indices)];
}
const Variant& TVarArray::At(const std::vector<int>& indices) const {
    return items_[Offset(indices)];
}

void TVarArray::Redim(int highBound) {
    TVarArrayBound& last = bounds_.back();
    if (highBound < last.LowBound - 1 || highBound - last.LowBound >= 1 << 26)
        throw EVariantError("Variant array index out of bounds");
    // The last dimension varies fastest, so resizing it means re-laying out every row.
    std::vector<TVarArrayBound> newBounds = bounds_;
    newBounds.back().HighBound = highBound;
    size_t oldRow = static_cast<size_t>(last.HighBound - last.LowBound + 1);
    size_t newRow = static_cast<size_t>(highBound - last.LowBound + 1);
    // When the old row is empty, items_.size() cannot give the row count, so it is taken from the
    // new bounds instead.
    size_t rows = oldRow ? items_.size() / oldRow : ElementCount(newBounds) / std::max<size_t>(newRow, 1);
    std::vector<Variant> items(ElementCount(newBounds), EmptyElement(elementType_));
    // Example: [0..1][0..2] redimmed to high bound 1 moves old items 0, 1 and 3, 4 to new slots 0,
    // 1 and 2, 3. Slots past the old row width keep their fresh empty elements, and nothing is
    // copied when the new row is empty.
    for (size_t r = 0; r < rows && newRow; ++r)
        for (size_t k = 0; k < std::min(oldRow, newRow); ++k)
            items[r * newRow + k] = std::move(items_[r * oldRow + k]);
    // The new items and bounds replace the old ones only after both are built, so a throw while
    // building leaves the array as it was.
    items_ = std::move(items);
    bounds_ = std::move(newBounds);
}

const Variant& Variant::operator[](int index) const {
    if (!array_) throw EVariantError("Variant is not an array");
    // A single index is passed, so on an array of two or more dimensions Offset raises the index
    // error.
    return array_->At({index});
}

Variant& Variant::operator[](int index) {
    if (!array_) throw EVariantError("Variant is not an array");
    return array_->At({index});
}

Variant VarArrayCreate(const std::vector<TVarArrayBound>& bounds, TVarType elementType) {
    // The tag combines varArray with the element kind, which is what IsArray and VarTypeAsText
    // read.
    Variant v = Variant::OfType(varArray | elementType);
    v.array_.reset(new TVarArray(bounds, elementType));
    return v;
}

Variant VarArrayOf(std::initializer_list<Variant> values) {
    // An empty list gives bounds 0..-1, an array with no elements.
    Variant v = VarArrayCreate({{0, static_cast<int>(values.size()) - 1}}, varVariant);
    int i = 0;
    for (const Variant& value : values)
        v[i++] = value;
    return v;
}

int VarArrayDimCount(const Variant& v) {
    return v.IsArray() ? v.Array()->DimCount() : 0;
}

static const TVarArrayBound& BoundOf(const Variant& v, int dim) {
    // dim counts from 1; a dim of 0, a dim past DimCount, or a variant that is not an array all
    // raise the index error.
    if (!v.IsArray() || dim < 1 || dim > v.Array()->DimCount())
        throw EVariantError("Variant array index out of bounds");
    return v.Array()->Bounds()[dim - 1];
}

int VarArrayLowBound(const Variant& v, int dim) {
    return BoundOf(v, dim).LowBound;
}
int VarArrayHighBound(const Variant& v, int dim) {
    return BoundOf(v, dim).HighBound;
}

void VarArrayRedim(Variant& v, int highBound) {
    if (!v.IsArray()) throw EVariantError("Variant is not an array");
    v.Array()->Redim(highBound);
}

} // namespace zorvy
