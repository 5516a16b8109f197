// The versioned criteria stream, copying between criteria and their component stream.
//
// Reading parses the whole stream into plain nodes first, checking every count, length, code and
// the nesting depth, and only then replaces the conditions: a stream that does not read whole
// raises EReadError and leaves the criteria as they were.
#include "controls/datacontroller/FilterCriteria.h"

#include "controls/datacontroller/ValueStream.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

namespace zorvy {

struct TcxFilterStreamNode {
    bool IsGroup = false;
    uint8_t Operator = 0; // group operator or operator code
    std::string DisplayValue;
    int32_t ID = 0;
    std::string Name;
    Variant Value;
    std::vector<TcxFilterStreamNode> Children;
};

// Version 3 writes the id -2 and every other version writes -1, so a version 1 criteria written
// here reads back as version 2.
int FilterVersionToStreamId(int version) {
    return version == 3 ? -2 : -1;
}

// Only -2 and -1 mark versions 3 and 2. Any other id means version 1, where the id itself is the
// number of root conditions: ReadFromStream passes it as the count and treats a negative one as 0.
int StreamIdToFilterVersion(int id) {
    return id == -2 ? 3 : (id == -1 ? 2 : 1);
}

namespace {

// Every failed parse check ends here, before ReadFromStream has touched the criteria.
[[noreturn]] void ReadError() {
    throw EReadError("Stream read error");
}

// Declared ahead because ParseGroupData and ParseChildren recurse into each other through
// ParseChild.
void ParseChildren(TStream& stream, TcxFilterStreamNode& group, int64_t count, int version, int depth);

// The stream order is the group operator byte, then an int32 child count, then the children. This
// mirrors TcxFilterCriteriaItemList::WriteData. Operator bytes above goNotOr are refused.
void ParseGroupData(TStream& stream, TcxFilterStreamNode& group, int version, int depth) {
    group.IsGroup = true;
    group.Operator = stream.ReadUInt8();
    if (group.Operator > goNotOr) ReadError();
    ParseChildren(stream, group, stream.ReadInt32(), version, depth);
}

// depth is the nesting level of the enclosing group and grows by one for each subgroup. A stream
// nested MaxFilterStreamDepth groups deep is refused rather than recursing further.
void ParseChild(TStream& stream, TcxFilterStreamNode& node, int version, int depth) {
    if (depth >= MaxFilterStreamDepth) ReadError();
    if (StreamReadBoolean(stream)) {
        ParseGroupData(stream, node, version, depth + 1);
        return;
    }
    node.Operator = stream.ReadUInt8();
    // This uses the same bound as the operator class table in FilterOperatorClassOf, which indexes
    // by this code.
    if (node.Operator >= FilterOperatorCodeCount) ReadError();
    node.DisplayValue = StreamReadText(stream);
    node.ID = stream.ReadInt32();
    // The field name is present only from version 3 on, matching the version > 2 test in
    // TcxFilterCriteriaItem::WriteData.
    if (version >= 3) node.Name = StreamReadText(stream);
    node.Value = StreamReadVariant(stream);
}

void ParseChildren(TStream& stream, TcxFilterStreamNode& group, int64_t count, int version, int depth) {
    // The count is checked against the bytes left before the resize. A count far larger than the
    // stream could hold therefore fails before the vector is sized to it.
    CheckStreamRemains(stream, count, 2); // a group flag and at least one byte of data each
    group.Children.resize(static_cast<size_t>(count));
    for (TcxFilterStreamNode& child : group.Children)
        ParseChild(stream, child, version, depth);
}

} // namespace

// Each child is preceded by the group flag that ParseChild reads first. The root list is written
// through here, so version 2 and 3 streams carry the root operator right after the id.
void TcxFilterCriteriaItemList::WriteData(TStream& stream, int version) const {
    stream.WriteUInt8(boolOperator_);
    stream.WriteInt32(GetCount());
    for (const TcxCustomFilterCriteriaItem* child : children_) {
        StreamWriteBoolean(stream, child->IsItemList());
        child->WriteData(stream, version);
    }
}

// The field order is the operator, display text, linked item ID, name and value, the same order in
// which ParseChild reads them.
void TcxFilterCriteriaItem::WriteData(TStream& stream, int version) const {
    const TcxFilterCriteria* criteria = GetCriteria();
    stream.WriteUInt8(operatorKind_);
    StreamWriteText(stream, displayValue_);
    stream.WriteInt32(criteria->GetIDByItemLink(GetItemLink()));
    if (version > 2) StreamWriteText(stream, criteria->GetNameByItemLink(GetItemLink()));
    StreamWriteVariant(stream, value_);
}

void TcxFilterCriteria::WriteToStream(TStream& stream, int requestedVersion) {
    // A request of 0, or one above version_, falls back to version_. With version_ 3, a request of
    // 2 writes 2 and a request of 5 writes 3. savedVersion_ records the version actually written.
    int version = requestedVersion != 0 && requestedVersion <= version_ ? requestedVersion : version_;
    stream.WriteInt32(FilterVersionToStreamId(version));
    root_->WriteData(stream, version);
    savedVersion_ = version;
}

// Version 1 streams have no root operator byte, so the root operator is kept as it was; only
// version 2 and later set it.
void TcxFilterCriteria::ReadFromStream(TStream& stream) {
    int32_t id = stream.ReadInt32();
    int version = StreamIdToFilterVersion(id);
    TcxFilterStreamNode root;
    if (version >= 2)
        ParseGroupData(stream, root, version, 0);
    else
        ParseChildren(stream, root, id > 0 ? id : 0, version, 0);

    // The whole stream has already been parsed when this runs. The guard unlocks changes even if
    // rebuilding throws, so the lock never stays held.
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    RemoveAllItems();
    loadedVersion_ = version;
    if (version >= 2) root_->SetBoolOperatorKind(static_cast<TcxFilterGroupOperator>(root.Operator));
    for (const TcxFilterStreamNode& child : root.Children)
        ApplyStreamNode(root_.get(), child, version);
}

// Subgroups are added with goAnd and then given their streamed operator. A condition is added with
// placeholder values and then filled in. If no item link is found, the new item is deleted and the
// condition is not linked.
void TcxFilterCriteria::ApplyStreamNode(TcxFilterCriteriaItemList* group, const TcxFilterStreamNode& node,
                                        int version) {
    if (node.IsGroup) {
        TcxFilterCriteriaItemList* child = group->AddItemList(goAnd);
        child->SetBoolOperatorKind(static_cast<TcxFilterGroupOperator>(node.Operator));
        for (const TcxFilterStreamNode& grandChild : node.Children)
            ApplyStreamNode(child, grandChild, version);
        return;
    }
    TcxFilterCriteriaItem* item = group->AddItem(nullptr, ocEqual, Variant(), "");
    item->SetOperatorKind(static_cast<TcxFilterOperatorCode>(node.Operator));
    item->SetDisplayValue(node.DisplayValue);
    item->SetValue(node.Value);
    // Streams before version 3 carry no name, so the link is found by ID alone.
    TObject* link = FindStreamedItemLink(version >= 3 ? node.Name : std::string(), node.ID);
    if (!link) {
        delete item;
        return;
    }
    item->SetItemLink(link);
    item->FixBlankDisplayValue();
}

// An empty name means the lookup is by ID alone. Otherwise a match by name wins. A match by ID is
// accepted only if that item has no name of its own. Example: name "Price" with ID 4, no item
// named Price, and item 4 named "Cost" gives nullptr; if item 4 has no name, item 4 is used.
TObject* TcxFilterCriteria::FindStreamedItemLink(const std::string& name, int id) const {
    if (name.empty()) return GetItemLinkByID(id);
    if (TObject* link = GetItemLinkByName(name)) return link;
    TObject* link = GetItemLinkByID(id);
    if (link && !GetNameByItemLink(link).empty()) return nullptr;
    return link;
}

// ---- copying ----

void TcxFilterCriteria::Assign(TPersistent* source) {
    // Sources that are not filter criteria go to the base class. For criteria, the settings are
    // copied under the change lock, then the conditions and event handlers.
    auto* other = dynamic_cast<TcxFilterCriteria*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    SetDateTimeFormat(other->dateTimeFormat_);
    MaxValueListCount = other->MaxValueListCount;
    SetOptions(other->options_);
    SetPercentWildcard(other->percentWildcard_);
    TranslateBetween = other->TranslateBetween;
    TranslateLike = other->TranslateLike;
    TranslateIn = other->TranslateIn;
    SupportedLike = other->SupportedLike;
    SetUnderscoreWildcard(other->underscoreWildcard_);
    AssignCriteria(other);
    CopyEventHandlers(other);
}

// The conditions are copied by writing the source at this criteria's version (capped at the
// source's own) and reading that stream back. Equal criteria are skipped.
void TcxFilterCriteria::AssignCriteria(TcxFilterCriteria* source) {
    if (IsSameAs(source)) return;
    TMemoryStream stream;
    source->WriteToStream(stream, version_);
    stream.SetPosition(0);
    ReadFromStream(stream);
}

// Each side is written at the other's version, so both are capped at the lower one. Example:
// versions 3 and 2 both write version 2. Both savedVersion_ fields are updated as a side effect.
bool TcxFilterCriteria::IsSameAs(TcxFilterCriteria* other) {
    TMemoryStream mine, theirs;
    WriteToStream(mine, other->version_);
    other->WriteToStream(theirs, version_);
    // The sizes are compared first because this std::equal overload assumes theirs is at least as
    // long as mine.
    return mine.GetSize() == theirs.GetSize() &&
           std::equal(mine.Memory(), mine.Memory() + mine.GetSize(), theirs.Memory());
}

// ---- component stream ----

namespace {

// Carries a criteria's published properties and its own stored properties through the
// component writer and reader.
class TFilterWrapper : public TComponent {
  public:
    // Filter is not owned and must outlive the wrapper. One pass of the writer or reader covers
    // both the published and the stored properties.
    explicit TFilterWrapper(TcxFilterCriteria* filter) : TComponent(nullptr), Filter(filter) {}
    void DefineProperties(TFiler* filer) override {
        Filter->DefinePublishedProperties(filer);
        Filter->DefineProperties(filer);
    }
    TcxFilterCriteria* Filter;
};

// A wildcard must be exactly one character; any other length raises EReadError.
char WildcardOf(const std::string& text) {
    if (text.size() != 1) throw EReadError("Stream read error");
    return text[0];
}

} // namespace

// The last argument of each DefineProperty says whether to write the property. It is true only
// when the value differs from its default of 0, 0, '%' or '_'.
void TcxFilterCriteria::DefinePublishedProperties(TFiler* filer) {
    filer->DefineProperty(
        "MaxValueListCount", [this](TReader& r) { MaxValueListCount = static_cast<int>(r.ReadInteger()); },
        [this](TWriter& w) { w.WriteInteger(MaxValueListCount); }, MaxValueListCount != 0);
    filer->DefineProperty(
        "Options", [this](TReader& r) { SetOptions(static_cast<TcxFilterCriteriaOptions>(r.ReadInteger())); },
        [this](TWriter& w) { w.WriteInteger(GetOptions()); }, GetOptions() != 0);
    filer->DefineProperty(
        "PercentWildcard", [this](TReader& r) { SetPercentWildcard(WildcardOf(r.ReadString())); },
        [this](TWriter& w) { w.WriteString(std::string(1, GetPercentWildcard())); }, GetPercentWildcard() != '%');
    filer->DefineProperty(
        "UnderscoreWildcard", [this](TReader& r) { SetUnderscoreWildcard(WildcardOf(r.ReadString())); },
        [this](TWriter& w) { w.WriteString(std::string(1, GetUnderscoreWildcard())); },
        GetUnderscoreWildcard() != '_');
}

void TcxFilterCriteria::SaveToComponentStream(TStream& stream) {
    TFilterWrapper wrapper(this);
    TWriter writer(stream);
    writer.WriteDefinedProperties(wrapper);
}

// The properties are read under the change lock, and the guard unlocks it even if reading throws.
void TcxFilterCriteria::LoadFromComponentStream(TStream& stream) {
    TFilterWrapper wrapper(this);
    TReader reader(stream);
    LockChanges();
    TScopeGuard unlockChanges{[&] { UnlockChanges(); }};
    reader.ReadDefinedProperties(wrapper);
}

} // namespace zorvy
