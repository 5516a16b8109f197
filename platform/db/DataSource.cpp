/*
 * Connects a dataset to the objects that show or edit its data. The dataset sends events to each
 * of its TDataSources. A source filters those events by its own state, passes them to its
 * TDataLinks, then runs its own OnDataChange, OnStateChange or OnUpdateData handlers. Each link
 * keeps a window of bufferCount_ records, starting at firstRecord_, that follows the cursor, and
 * turns events into calls such as DataSetChanged or RecordChanged. Handlers may detach links or
 * free the source in the middle of a notification, so loops run over copies and weak links are
 * checked after each callout.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- TDataSource ------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Links are detached from a copy of the list, because SetDataSource(nullptr) removes each link
// from links_.
TDataSource::~TDataSource() {
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->SetDataSource(nullptr);
    SetDataSet(nullptr);
}

// The source leaves the old dataset's lists before joining the new one, so freeing the dataset
// reaches Notification and clears dataSet_.
void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) {
        dataSet_->RemoveDataSource(this);
        dataSet_->RemoveFreeNotification(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->AddDataSource(this);
        dataSet_->FreeNotification(this);
    }
    UpdateState();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateState();
}

// Only an autoEdit_ source starts an edit, and only from browse.
void TDataSource::Edit() {
    if (autoEdit_ && dataSet_ && state_ == TDataSetState::dsBrowse) dataSet_->Edit();
}

bool TDataSource::IsLinkedTo(TDataSet* dataSet) const {
    return dataSet && dataSet_ == dataSet;
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSet_) SetDataSet(nullptr);
}

void TDataSource::UpdateState() {
    // A disabled source, or one with no dataset, counts as inactive. So does an opening dataset,
    // so links see it only once it is open.
    TDataSetState state = enabled_ && dataSet_ ? dataSet_->GetState() : TDataSetState::dsInactive;
    if (state == TDataSetState::dsOpening) state = TDataSetState::dsInactive;
    if (state == state_) {
        // Links that were silent while controls were disabled catch up; each reports only its own change.
        NotifyLinks(TDataEvent::deUpdateState, 0);
        return;
    }
    TDataSetState old = state_;
    state_ = state;
    // Links or OnStateChange may free the source, so each later step checks that it is still
    // alive.
    TWeakLink<TDataSource> alive(this);
    NotifyLinks(TDataEvent::deUpdateState, 0);
    if (!alive) return;
    if (OnStateChange) OnStateChange(this);
    if (!alive) return;
    // OnDataChange runs, with no field, only when the source becomes active or inactive.
    if ((old == TDataSetState::dsInactive || state == TDataSetState::dsInactive) && OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    // An inactive source passes on nothing but state changes.
    if (state_ == TDataSetState::dsInactive) return;
    TWeakLink<TDataSource> alive(this);
    NotifyLinks(event, info);
    if (!alive) return;
    switch (event) {
    case TDataEvent::deFieldChange:
        if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    default:
        break;
    }
}

void TDataSource::NotifyLinks(TDataEvent event, intptr_t info) {
    // Read once per notification: while the dataset's controls are disabled, visual links miss
    // these events.
    bool disabled = dataSet_ && dataSet_->ControlsDisabled();
    TWeakLink<TDataSource> alive(this); // a link's handler may free the source
    // The loop runs over a copy because a handler may add or remove links.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) {
        if (!alive) return;
        if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue; // detached meanwhile
        if (disabled && link->visualControl_) continue;
        link->DataEvent(event, info);
    }
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// ---- TDataLink --------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
    if (dataSource_) dataSource_->RemoveLink(this);
}

TDataSet* TDataLink::GetDataSet() const {
    return dataSource_ ? dataSource_->GetDataSet() : nullptr;
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) dataSource_->RemoveLink(this);
    dataSource_ = source;
    if (dataSource_) dataSource_->AddLink(this);
    UpdateActive();
    UpdateEditing();
}

void TDataLink::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    UpdateEditing();
}

// At least one buffer. An active link recomputes its own window, then the dataset's.
void TDataLink::SetBufferCount(int count) {
    count = std::max(1, count);
    if (count == bufferCount_) return;
    bufferCount_ = count;
    if (active_) {
        UpdateWindow();
        if (TDataSet* dataSet = GetDataSet()) dataSet->UpdateWindow();
        DataSetChanged();
    }
}

// Scrolls the window just enough to keep the cursor inside it and returns the shift. Example:
// buffer 10, firstRecord_ 0, position 12 and 20 records give 12 - 10 + 1 = 3, which returns 3.
int TDataLink::UpdateWindow() {
    TDataSet* dataSet = GetDataSet();
    int old = firstRecord_;
    int position = dataSet ? dataSet->CursorPosition() : -1;
    if (position < 0) {
        firstRecord_ = 0;
        return firstRecord_ - old;
    }
    int count = dataSet->CursorCount();
    if (position < firstRecord_) firstRecord_ = position;
    if (position >= static_cast<int64_t>(firstRecord_) + bufferCount_)
        firstRecord_ = position - bufferCount_ + 1;
    firstRecord_ = std::max(0, std::min(firstRecord_, std::max(0, count - bufferCount_)));
    return firstRecord_ - old;
}

int TDataLink::GetActiveRecord() const {
    TDataSet* dataSet = GetDataSet();
    if (!active_ || !dataSet) return 0;
    int position = dataSet->CursorPosition();
    // Row of the cursor inside the window, limited to the buffer.
    return position < 0 ? 0 : std::clamp(position - firstRecord_, 0, bufferCount_ - 1);
}

int TDataLink::GetRecordCount() const {
    TDataSet* dataSet = GetDataSet();
    if (!active_ || !dataSet) return 0;
    // Rows actually filled; for example, 5 records with firstRecord_ 3 give 2.
    return std::max(0, std::min(bufferCount_, dataSet->CursorCount() - firstRecord_));
}

void TDataLink::UpdateActive() {
    bool active = dataSource_ && dataSource_->GetState() != TDataSetState::dsInactive;
    if (active == active_) return;
    active_ = active;
    // The window starts again at the top whenever the link becomes active or inactive.
    firstRecord_ = 0;
    if (active_) UpdateWindow();
    ActiveChanged();
}

void TDataLink::UpdateEditing() {
    TDataSetState state = dataSource_ ? dataSource_->GetState() : TDataSetState::dsInactive;
    bool editing =
        active_ && !readOnly_ && (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert);
    if (editing == editing_) return;
    editing_ = editing;
    EditingChanged();
}

// Returns whether the link is editing after the attempt, because the source's Edit may do nothing.
bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord() {
    // While UpdateData runs, updating_ suppresses record-change events, so the link's own field
    // writes do not come back as RecordChanged. The guard clears the flag even if UpdateData
    // throws.
    updating_ = true;
    TScopeGuard clearUpdating{[&] { updating_ = false; }};
    UpdateData();
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (!updating_) RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange: {
        // The window moves first, and the number of rows it moved goes to DataSetScrolled.
        int moved = UpdateWindow();
        if (event == TDataEvent::deDataSetScroll)
            DataSetScrolled(moved);
        else if (event == TDataEvent::deLayoutChange)
            LayoutChanged();
        else
            DataSetChanged();
        break;
    }
    case TDataEvent::deUpdateRecord:
        UpdateRecord();
        break;
    case TDataEvent::deUpdateState:
        UpdateActive();
        UpdateEditing();
        break;
    case TDataEvent::deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case TDataEvent::deFocusControl:
        FocusControl(reinterpret_cast<TField**>(info));
        break;
    default:
        break;
    }
}

void TDataLink::DataSetScrolled(int) {
    DataSetChanged();
}

void TDataLink::FocusControl(TField**) {}

void TDataLink::RecordChanged(TField*) {}

} // namespace zorvy
