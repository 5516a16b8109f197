// The open and save dialogs: the dialog components and the drawn form that runs them.
#include "platform/classlib/dialogs/FileDialogs.h"
#include "platform/rtl/Strings.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/dialogs/DialogForm.h"
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/classlib/dialogs/PathList.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/FileListing.h"
#include "platform/classlib/stdctrls/Images.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/rtl/SharedFolderRules.h"

#include <filesystem>

namespace zorvy {

namespace fs = std::filesystem;

// The drawn dialog. Its controls carry names (PathEdit, Folders, FileList, NameEdit, FilterCombo,
// OkButton, Preview), so that code driving the dialog finds them with FindComponent.
class TFileDialogForm : public TForm {
  public:
    // Lays out every control at fixed pixel positions, fills the filter combo from the dialog's
    // Filter, then picks the start folder and navigates there, so the lists are filled before the
    // form is shown.
    TFileDialogForm(TOpenDialog* dialog);
    TEdit* PathEdit;
    TPathList* Folders;
    TPathList* FileList;
    TEdit* NameEdit;
    TComboBox* FilterCombo;
    TButton* OkButton;
    // Preview and PreviewSize stay null unless the dialog asks for a preview; FileSelected checks
    // Preview before using either.
    TImage* Preview = nullptr;
    TLabel* PreviewSize = nullptr;

    void Navigate(const std::string& folder);
    void Accept();

  private:
    struct TFilter {
        std::string description, masks;
    };
    TLabel* AddLabel(const std::string& caption, int left, int top, TWinControl* focus);
    void Refresh();
    void ChooseFilter(int index);
    void FileSelected();
    void ShowPreview(const std::string& path);
    std::string CurrentMasks() const;

    // Accept writes the chosen FileName, Files and FilterIndex back into this dialog, and reads
    // its Options and DefaultExt.
    TOpenDialog* dialog_;
    std::string folder_;
    std::vector<TFilter> filters_;
    // Zero-based index into filters_, while the dialog's FilterIndex is one-based: the constructor
    // subtracts one and Accept adds it back.
    int filterIndex_ = 0;
    // Set by Accept when a single typed name holds * or ?, and cleared by ChooseFilter when
    // another filter is picked.
    std::string typedMask_; // a mask typed into the name edit replaces the filter's
};

// ---- The dialog form ----

namespace {

// Splits the filter on '|' and pairs the parts as description and masks: "Text|*.txt|All|*.*"
// gives (Text,*.txt) and (All,*.*); an empty filter skips the loop and gives no pairs.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The <= lets a trailing '|' yield a last empty part: "A|*.a|" gives A, *.a and "", and that
    // empty odd part is then dropped below.
    while (from <= filter.size() && !filter.empty()) {
        std::size_t end = filter.find('|', from);
        if (end == std::string::npos) end = filter.size();
        parts.push_back(filter.substr(from, end - from));
        from = end + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    // A description without masks is a filter of its own, matching what it says.
    if (parts.size() % 2 == 1 && !parts.back().empty()) pairs.emplace_back(parts.back(), parts.back());
    return pairs;
}

// Wraps each name in quotes and joins them with spaces, {a.txt, b.txt} giving "a.txt" "b.txt", the
// form Accept parses back when several files are selected.
std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "\"" : " \"") + n + "\"";
    return text;
}

// Why a save of path would be refused for another user's name in a shared folder, wherever along the
// path it stands (SharedFolderRules.h), or "" when no such name stands in the way.
std::string OthersNameRefusal(const std::string& path) {
    TSaveTarget target;
    TRefusedName refused;
    // No refusal when JudgeSaveTarget answers 0 or the refused name's Kind is Neither; otherwise
    // the text depends on whether the refused name is a link, followed by the refused path.
    if (JudgeSaveTarget(path, target, refused) == 0 || refused.Kind == TOthersName::Neither) return {};
    return std::string(refused.Kind == TOthersName::Link ? "共享文件夹里的这个链接属于别的用户，不跟随它"
                                                         : "共享文件夹里的这个名字属于别的用户，不写入它") +
           " —— " + refused.Path;
}

} // namespace

TFileDialogForm::TFileDialogForm(TOpenDialog* dialog) : TForm(nullptr), dialog_(dialog) {
    const bool save = dialog->IsSaveDialog();
    const bool preview = dialog->ShowsPreview();
    SetBorderStyle(bsDialog);
    Position = poScreenCenter;
    SetColor(clBtnFace);
    SetCaption(!dialog->Title.empty() ? dialog->Title : save ? "另存为" : "打开");
    // The extra 180 pixels hold the preview column placed at left 525.
    SetClientWidth(preview ? 700 : 520);
    SetClientHeight(320);

    PathEdit = new TEdit(this);
    PathEdit->SetParent(this);
    PathEdit->SetBounds(100, 10, 320, 21);
    auto* up = new TButton(this);
    up->SetParent(this);
    up->SetCaption("上一级(&U)");
    up->SetBounds(430, 8, 80, 25);
    // At the root, parent_path of "/" is "/" again, so the button stays there.
    up->OnClick = [this](TObject*) { Navigate(fs::path(folder_).parent_path().string()); };

    Folders = new TPathList(this);
    Folders->SetParent(this);
    Folders->SetBounds(10, 60, 180, 180);
    FileList = new TPathList(this);
    FileList->SetParent(this);
    FileList->SetBounds(200, 60, 310, 180);
    // Only with ofAllowMultiSelect can several files be picked, and only then does Accept read a
    // quoted list of names.
    FileList->MultiSelect = (dialog->Options & ofAllowMultiSelect) != 0;
    AddLabel("查找范围(&I):", 10, 13, PathEdit);
    AddLabel("文件夹(&D):", 10, 42, Folders);
    AddLabel("文件(&F):", 200, 42, FileList);

    NameEdit = new TEdit(this);
    NameEdit->SetParent(this);
    NameEdit->SetBounds(100, 254, 320, 21);
    AddLabel("文件名(&N):", 10, 257, NameEdit);
    OkButton = new TButton(this);
    OkButton->SetParent(this);
    OkButton->SetCaption(save ? "保存(&S)" : "打开(&O)");
    OkButton->SetDefault(true);
    OkButton->SetBounds(430, 252, 80, 25);
    OkButton->OnClick = [this](TObject*) { Accept(); };

    FilterCombo = new TComboBox(this);
    FilterCombo->SetParent(this);
    // A drop-down list takes no typed text, so a typed mask goes through the name edit instead.
    FilterCombo->SetStyle(csDropDownList);
    FilterCombo->SetBounds(100, 286, 320, 21);
    AddLabel("文件类型(&T):", 10, 290, FilterCombo);
    FilterCombo->OnChange = [this](TObject*) { ChooseFilter(FilterCombo->GetItemIndex()); };
    auto* cancel = new TButton(this);
    cancel->SetParent(this);
    cancel->SetCaption("取消");
    cancel->Cancel = true;
    // This button closes the loop with mrCancel without passing through Accept, so the dialog's
    // FileName and Files are left as they were.
    cancel->ModalResult = mrCancel;
    cancel->SetBounds(430, 284, 80, 25);

    if (preview) {
        AddLabel("预览:", 525, 42, nullptr);
        Preview = new TImage(this);
        Preview->SetName("Preview");
        Preview->SetParent(this);
        Preview->SetBounds(525, 60, 165, 180);
        Preview->SetCenter(true);
        Preview->SetProportional(true);
        PreviewSize = new TLabel(this);
        PreviewSize->SetParent(this);
        PreviewSize->SetBounds(525, 245, 165, 17);
    }

    for (const auto& [description, masks] : ParseFilter(dialog->Filter))
        filters_.push_back({description, masks});
    // A fallback filter, so that filters_ is never empty and CurrentMasks can always index it.
    if (filters_.empty()) filters_.push_back({"所有文件 (*.*)", "*.*"});
    PathEdit->SetName("PathEdit");
    Folders->SetName("Folders");
    FileList->SetName("FileList");
    NameEdit->SetName("NameEdit");
    FilterCombo->SetName("FilterCombo");
    OkButton->SetName("OkButton");
    for (const TFilter& filter : filters_)
        FilterCombo->GetItems()->Add(filter.description);
    // FilterIndex 0 gives -1 and is clamped to 0; FilterIndex 5 with two filters is clamped to 1.
    // This must be set before Navigate below, since Refresh reads CurrentMasks.
    filterIndex_ = std::clamp(dialog->FilterIndex - 1, 0, static_cast<int>(filters_.size()) - 1);
    FilterCombo->SetItemIndex(filterIndex_);

    Folders->OnDblClick = [this](TObject*) {
        const int i = Folders->GetItemIndex();
        // lexically_normal collapses the ".." entry: "/home/a" joined with ".." becomes "/home".
        if (i >= 0) Navigate((fs::path(folder_) / Folders->GetItems()[static_cast<std::size_t>(i)]).lexically_normal().string());
    };
    FileList->OnChange = [this](TObject*) { FileSelected(); };
    FileList->OnDblClick = [this](TObject*) {
        if (FileList->GetItemIndex() >= 0) Accept();
    };

    // Where to start: the initial folder, else the proposed name's folder, else the current one.
    std::error_code error;
    const fs::path proposed(dialog->FileName);
    std::string start = dialog->InitialDir;
    // If current_path fails it answers an empty path, and Navigate then treats the empty string as
    // the root.
    if (start.empty() || !fs::is_directory(start, error)) {
        start = proposed.has_parent_path() && fs::is_directory(proposed.parent_path(), error)
                    ? proposed.parent_path().string()
                    : fs::current_path(error).string();
    }
    // Only the file name part of the proposed name is put in the edit; its folder serves only as a
    // start folder.
    NameEdit->SetText(proposed.filename().string());
    Navigate(start);
    SetActiveControl(NameEdit);
}

// The label is placed at left and top and handed focus through SetFocusControl; the preview
// caption passes nullptr because no control sits under it.
TLabel* TFileDialogForm::AddLabel(const std::string& caption, int left, int top, TWinControl* focus) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    label->SetFocusControl(focus);
    return label;
}

std::string TFileDialogForm::CurrentMasks() const {
    // A typed mask takes priority over the chosen filter's masks.
    return typedMask_.empty() ? filters_[static_cast<std::size_t>(filterIndex_)].masks : typedMask_;
}

// An empty folder means the root, and a relative one is resolved against the current directory; a
// path that fails or is not a folder is ignored, leaving folder_ and the lists unchanged.
void TFileDialogForm::Navigate(const std::string& folder) {
    std::error_code error;
    const fs::path target = fs::absolute(folder.empty() ? fs::path("/") : fs::path(folder), error).lexically_normal();
    if (error || !fs::is_directory(target, error)) return;
    folder_ = target.string();
    // lexically_normal keeps a trailing slash ("/tmp/" stays "/tmp/"), so it is cut here, except
    // on the root "/" itself.
    if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    Refresh();
}

void TFileDialogForm::Refresh() {
    PathEdit->SetText(folder_);
    std::vector<std::string> folders = ListFolder(folder_, {}, TListKind::Folders);
    // The ".." entry is listed everywhere except at the root.
    if (fs::path(folder_).has_parent_path() && folder_ != "/") folders.insert(folders.begin(), "..");
    Folders->SetItems(std::move(folders), true);
    FileList->SetItems(ListFolder(folder_, CurrentMasks(), TListKind::Files), false);
}

void TFileDialogForm::ChooseFilter(int index) {
    // GetItemIndex answers -1 when nothing is chosen, and that case is ignored.
    if (index < 0) return;
    filterIndex_ = index;
    typedMask_.clear();
    Refresh();
}

void TFileDialogForm::FileSelected() {
    std::vector<std::string> names;
    for (int i : FileList->SelectedIndexes())
        names.push_back(FileList->GetItems()[static_cast<std::size_t>(i)]);
    if (names.empty()) return;
    NameEdit->SetText(names.size() == 1 ? names[0] : Quoted(names));
    // Only the first of several selected files is previewed.
    if (Preview) ShowPreview((fs::path(folder_) / names[0]).string());
}

void TFileDialogForm::ShowPreview(const std::string& path) {
    try {
        Preview->GetPicture()->LoadFromFile(path);
        PreviewSize->SetCaption(std::to_string(Preview->GetPicture()->GetWidth()) + " x " +
                                std::to_string(Preview->GetPicture()->GetHeight()));
    } catch (const std::exception&) {
        // Not a picture this program reads: no preview.
        Preview->GetPicture()->SetGraphic(nullptr);
        PreviewSize->SetCaption({});
    }
}

void TFileDialogForm::Accept() {
    // Enter in the folder field or on the folder list opens that folder.
    TWinControl* active = GetActiveControl();
    // The active-control checks come before the name edit is read, so Enter in the path field
    // navigates rather than accepting.
    if (active == PathEdit) {
        Navigate(PathEdit->GetText());
        return;
    }
    if (active == Folders && Folders->GetItemIndex() >= 0) {
        Navigate((fs::path(folder_) / Folders->GetItems()[static_cast<std::size_t>(Folders->GetItemIndex())]).string());
        return;
    }
    const std::string text = Trim(NameEdit->GetText());
    if (text.empty()) return;
    std::vector<std::string> names;
    // Without multi-select, the whole text, quotes included, stays one name.
    if (text.front() == '"' && (dialog_->Options & ofAllowMultiSelect)) {
        // "a.txt" "b.txt": several names of the current folder.
        std::size_t from = 0;
        // Each pair of quotes yields one name; an unmatched last quote and anything after it are
        // dropped.
        while ((from = text.find('"', from)) != std::string::npos) {
            const std::size_t end = text.find('"', from + 1);
            if (end == std::string::npos) break;
            names.push_back(text.substr(from + 1, end - from - 1));
            from = end + 1;
        }
    } else {
        names.push_back(text);
    }
    std::error_code error;
    if (names.size() == 1) {
        // The / operator replaces folder_ when the name is absolute, so a full path typed into the
        // edit is used as it stands.
        const fs::path typed = fs::path(folder_) / names[0];
        if (fs::is_directory(typed, error)) {
            Navigate(typed.string());
            NameEdit->SetText({});
            return;
        }
        // A single name with wildcards becomes the listing mask instead of a file to open.
        if (names[0].find_first_of("*?") != std::string::npos) {
            typedMask_ = names[0];
            Refresh();
            return;
        }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        fs::path path = (fs::path(folder_) / name).lexically_normal();
        // Only a name without an extension gets DefaultExt: "report" with DefaultExt "txt" becomes
        // "report.txt".
        if (!path.has_extension() && !dialog_->DefaultExt.empty()) path += "." + dialog_->DefaultExt;
        // Said before anything else: the save would be refused whatever the answer to a question.
        if (const std::string refusal = dialog_->IsSaveDialog() ? OthersNameRefusal(path.string()) : "";
            !refusal.empty()) {
            // A refusal for any one name ends Accept without a modal result, so the dialog stays
            // open and nothing is written back.
            MessageDlg(refusal, mtWarning, 1u << mbOK);
            return;
        }
        const bool exists = fs::exists(path, error);
        // Only a folder that is not there is said to be missing; one that may not be looked into is left
        // to the save or the open, which say why.
        if (!fs::is_directory(path.parent_path(), error) &&
            (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)) {
            MessageDlg(path.parent_path().string() + "\n路径不存在。请检查路径是否正确。", mtWarning, 1u << mbOK);
            return;
        }
        // Only an open dialog with ofFileMustExist refuses a missing file; a save dialog accepts a
        // new name.
        if (!dialog_->IsSaveDialog() && (dialog_->Options & ofFileMustExist) && !exists) {
            MessageDlg(path.filename().string() + "\n找不到文件。请检查文件名是否正确。", mtWarning, 1u << mbOK);
            return;
        }
        if (dialog_->IsSaveDialog() && (dialog_->Options & ofOverwritePrompt) && exists &&
            !ConfirmReplacingFile(path.string()))
            return;
        paths.push_back(path.string());
    }
    // Every name has passed its checks by now; FileName takes the first path and Files all of
    // them, in typed order.
    dialog_->FileName = paths.front();
    dialog_->GetFiles()->Clear();
    for (const std::string& p : paths)
        dialog_->GetFiles()->Add(p);
    dialog_->FilterIndex = filterIndex_ + 1;
    // Setting mrOk ends ShowModal in RunDialogForm, and Execute compares against mrOk.
    SetModalResult(mrOk);
}

// ---- The components ----

bool ConfirmReplacingFile(const std::string& path) {
    // True only when the user answers Yes.
    return MessageDlg(fs::path(path).filename().string() + " 已存在。\n要替换它吗？", mtWarning, mbYesNo) ==
           mrYes;
}

// files_ is created here and owned through the unique_ptr, so GetFiles has a list before any
// Execute.
TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() {
    // InitializeForms runs before the form is built; RunDialogForm frees the form after its loop
    // ends.
    InitializeForms();
    // Cancel, or closing the form any other way than through Accept, makes Execute answer false.
    return RunDialogForm(new TFileDialogForm(this)) == mrOk;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) {
    // The graphic filter feeds ParseFilter like any other Filter string, so its description and
    // mask pairs fill the combo.
    Filter = TPicture::GraphicFilter();
}

// Same filter as the open picture dialog, on the save dialog.
TSavePictureDialog::TSavePictureDialog(TComponent* owner) : TSaveDialog(owner) {
    Filter = TPicture::GraphicFilter();
}

} // namespace zorvy
