// The filter criteria stream on fuzzed bytes. A stream that reads whole writes back to bytes that
// read to the same criteria; one that does not leaves the criteria as they were.
#include "controls/datacontroller/FilterCriteria.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Streams.h"

#include <memory>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// The link each condition holds: ID and Name come back through the overrides below, and odd fields
// keep an empty Name.
struct Field : TObject {
    int ID = 0;
    std::string Name;
};

// Ten fields, IDs 0..9, the even ones named "F<id>".
class Criteria : public TcxFilterCriteria {
  public:
    Criteria() {
        for (int i = 0; i < 10; ++i) {
            fields_.push_back(std::make_unique<Field>());
            fields_.back()->ID = i;
            if (i % 2 == 0) fields_.back()->Name = "F" + std::to_string(i);
        }
        // Both the criteria under test and the copy below set the same version before any stream
        // is read, so both read with the same settings.
        SetVersion(3);
    }
    int GetIDByItemLink(TObject* link) const override { return static_cast<Field*>(link)->ID; }
    std::string GetNameByItemLink(TObject* link) const override { return static_cast<Field*>(link)->Name; }
    // IDs outside 0..9 give no link.
    TObject* GetItemLinkByID(int id) const override {
        return id >= 0 && id < 10 ? fields_[static_cast<size_t>(id)].get() : nullptr;
    }
    TObject* GetItemLinkByName(const std::string& name) const override {
        // Fields with an empty name are skipped, so an odd field is never found by name, even when
        // the stream asks for an empty name.
        for (const auto& f : fields_)
            if (!f->Name.empty() && f->Name == name) return f.get();
        return nullptr;
    }
    TcxFilterCriteriaItem* CreateItem(TcxFilterCriteriaItemList* parent) override { return new Item(parent); }

  private:
    class Item : public TcxFilterCriteriaItem {
      public:
        using TcxFilterCriteriaItem::TcxFilterCriteriaItem;
        // Every record's value is null, so RecordPasses below judges the conditions against null
        // only.
        void GetDataValue(int, Variant& value) const override { value = Variant::Null(); }
        std::string GetFieldCaption() const override { return "C"; }
        std::string GetFieldName() const override { return "N"; }
    };
    std::vector<std::unique_ptr<Field>> fields_;
};

// The saved bytes are the criteria's fingerprint: two criteria are taken as equal when they save
// to equal strings.
std::string Saved(Criteria& criteria) {
    TStringStream stream;
    criteria.SaveToStream(stream);
    return stream.DataString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Criteria criteria;
    // One condition, field 2 less than 5, so a failed read is checked against criteria that are
    // not empty; field 2 is even and so also has the name F2.
    criteria.AddItem(nullptr, criteria.GetItemLinkByID(2), ocLess, 5, "5");
    const std::string before = Saved(criteria);
    bool read = false;
    fuzz::Try([&] {
        TStringStream stream(bytes);
        criteria.ReadFromStream(stream);
        read = true;
    });
    if (!read) {
        fuzz::Require(Saved(criteria) == before, "a failed read changed the criteria");
        return 0;
    }
    // Text, caption and evaluation of what was read may throw only the runtime's errors; any other
    // exception is a crash.
    fuzz::Try([&] {
        criteria.GetFilterText();
        criteria.GetFilterCaption();
        criteria.RecordPasses(0);
    });
    // The copy starts with no conditions and is read outside Try, so the bytes alone must rebuild
    // everything, and a refusal of its own output stops the run.
    const std::string once = Saved(criteria);
    Criteria copy;
    TStringStream stream(once);
    copy.ReadFromStream(stream);
    fuzz::Require(Saved(copy) == once, "criteria read back from their own stream differ");
    return 0;
}
