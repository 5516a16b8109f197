/*
 * Keeps a pool of hidden editors, each entry pairing an editor with the properties it currently
 * serves, so callers reuse an editor rather than making a new one each time. A lookup first tries
 * the exact properties object. With adoption allowed, it then takes any free entry whose editor
 * class is the one that properties class edits with. A new hidden editor is created only when
 * neither fits. Every list registers in a file-wide registry, which exists only while at least one
 * list does, so DisconnectPropertiesEverywhere can unlink a properties object from every list.
 * Entries own their editors: removing an entry unparents and deletes its editor.
 */
#include "controls/editors/framework/InplaceEditList.h"

#include "controls/editors/framework/Edit.h"

#include <algorithm>
#include <memory>

namespace zorvy {

namespace {
// The global list of lists: made with the first list, freed with the last.
std::vector<TcxInplaceEditList*>* allLists = nullptr;

// The editor class a properties class edits with.
const TMetaClass* EditControlClassOf(const TMetaClass* propertiesClass) {
    // Builds and destroys a throwaway properties instance on every call, only to ask it for the
    // editor class.
    std::unique_ptr<TcxCustomEditProperties> sample(CreateInstance<TcxCustomEditProperties>(propertiesClass, nullptr));
    return sample->GetEditControlClass();
}
} // namespace

TcxInplaceEditList::TcxInplaceEditList() {
    if (!allLists) allLists = new std::vector<TcxInplaceEditList*>();
    allLists->push_back(this);
}

TcxInplaceEditList::~TcxInplaceEditList() {
    // Leaves the registry before its editors are deleted; if this was the last list, the registry
    // is freed and the next constructor recreates it.
    std::erase(*allLists, this);
    if (allLists->empty()) {
        delete allLists;
        allLists = nullptr;
    }
    Clear();
}

// This only unlinks: each list keeps its editor, and the entry becomes free for reuse by class.
void DisconnectPropertiesEverywhere(TcxCustomEditProperties* properties) {
    if (!allLists) return;
    for (TcxInplaceEditList* list : *allLists) list->ForgetProperties(properties);
}

TcxCustomEdit* TcxInplaceEditList::ObtainEditor(TcxCustomEditProperties* properties) {
    TcxCustomEdit* editor = FindEditor(properties);
    if (!editor) {
        editor = CreateHiddenEditor(properties->ClassType());
        entries_.emplace_back(editor, properties);
    }
    // Runs for found and new editors alike, so a reused editor always carries the current values
    // of properties.
    AssignEditorProperties(editor, properties);
    return editor;
}

TcxCustomEdit* TcxInplaceEditList::ObtainEditorOfClass(const TMetaClass* propertiesClass) {
    TcxCustomEdit* editor = FindEditorOfClass(propertiesClass);
    if (!editor) {
        editor = CreateHiddenEditor(propertiesClass);
        entries_.emplace_back(editor, nullptr);
    }
    return editor;
}

// Adoption is on here, so a lookup may claim a free entry of the matching class as a side effect.
TcxCustomEdit* TcxInplaceEditList::FindEditor(TcxCustomEditProperties* properties) {
    return EditorAt(IndexOfProperties(properties, true));
}

TcxCustomEdit* TcxInplaceEditList::FindEditorOfClass(const TMetaClass* propertiesClass) {
    return EditorAt(IndexOfClass(propertiesClass));
}

void TcxInplaceEditList::RemoveEditor(TcxCustomEditProperties* properties) {
    DeleteAt(IndexOfProperties(properties, false));
}

void TcxInplaceEditList::ForgetProperties(TcxCustomEditProperties* properties) {
    const int index = IndexOfProperties(properties, false);
    if (index >= 0) entries_[index].second = nullptr;
}

void TcxInplaceEditList::Clear() {
    while (!entries_.empty()) DeleteAt(0);
}

// The entry leaves the list before its editor is unparented and deleted. A negative index, as a
// failed lookup gives, does nothing.
void TcxInplaceEditList::DeleteAt(int index) {
    if (index < 0) return;
    TcxCustomEdit* editor = entries_[index].first;
    entries_.erase(entries_.begin() + index);
    editor->SetParent(nullptr);
    delete editor;
}

TcxCustomEdit* TcxInplaceEditList::CreateHiddenEditor(const TMetaClass* propertiesClass) {
    std::unique_ptr<TcxCustomEditProperties> sample(CreateInstance<TcxCustomEditProperties>(propertiesClass, nullptr));
    TcxCustomEdit* editor = sample->CreateEditControl(true);
    editor->SetVisible(false);
    return editor;
}

void TcxInplaceEditList::AssignEditorProperties(TcxCustomEdit* editor, TcxCustomEditProperties* properties) {
    auto hold = HoldEditChangeEvents(editor, false);
    editor->GetProperties()->Assign(properties);
}

int TcxInplaceEditList::IndexOfProperties(TcxCustomEditProperties* properties, bool adopt) {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].second == properties) return i;
    if (!adopt) return -1;
    const int index = IndexOfClass(properties->ClassType());
    // Example: ForgetProperties freed an entry, and a new properties object of the same class now
    // asks. The exact search fails, the class search finds the freed entry, and that entry now
    // belongs to the new object.
    if (index >= 0) entries_[index].second = properties;
    return index;
}

// Only free entries count, and the editor class must match exactly; a subclass does not match.
int TcxInplaceEditList::IndexOfClass(const TMetaClass* propertiesClass) const {
    const TMetaClass* editorClass = EditControlClassOf(propertiesClass);
    for (int i = 0; i < Count(); ++i)
        if (!entries_[i].second && entries_[i].first->ClassType() == editorClass) return i;
    return -1;
}

} // namespace zorvy
