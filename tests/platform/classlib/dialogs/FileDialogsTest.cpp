// The open and save dialogs driven from the keyboard and the mouse over a small folder tree.
#include "platform/classlib/dialogs/FileDialogs.h"
#include "platform/classlib/dialogs/PathList.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Images.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/platform/classlib/ClassLibFixture.h"
#include "tests/platform/rtl/ScratchFolder.h"
#include "tests/support/FileRights.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

class FileDialogs : public ClassLibTest {
  protected:
    FileDialogs() {
        for (const char* name : {"b.Txt", "a.txt", "scheme.ini", "notes.md"})
            std::ofstream(fs::path(folder_) / name) << "x";
        fs::create_directory(fs::path(folder_) / "FangAn");
        std::ofstream(fs::path(folder_) / "FangAn" / "3月9日8时5分7秒.ini") << "x";
    }

    static TComponent* Part(const char* name) { return Screen->GetActiveForm()->FindComponent(name); }
    static TPathList* Files() { return static_cast<TPathList*>(Part("FileList")); }
    static TPathList* Folders() { return static_cast<TPathList*>(Part("Folders")); }
    // Types a name and presses Enter; the dialog handles both before this returns.
    void Type(const std::string& text) {
        static_cast<TEdit*>(Part("NameEdit"))->SetText(text);
        display.PressKey(VK_RETURN);
        Pump();
    }

    ScratchFolder scratch_{"zorvy-dialog-test"};
    const std::string folder_ = scratch_.Path();
};

TEST_F(FileDialogs, TheFilterListsMatchingFilesWhateverTheirCase) {
    TOpenDialog dialog(Application);
    dialog.Filter = "Txt files(*.Txt)|*.Txt|Ini files(*.ini)|*.ini";
    dialog.InitialDir = folder_;
    std::vector<std::string> files, folders, afterMask, inFolder, iniFiles;
    Soon([&] {
        files = Files()->GetItems();
        folders = Folders()->GetItems();
        Type("*.md"); // a typed mask filters the list
        afterMask = Files()->GetItems();
        Type("FangAn"); // a typed folder opens
        inFolder = Files()->GetItems();
        static_cast<TWinControl*>(Part("FilterCombo"))->SetFocus();
        display.PressKey(VK_DOWN); // the next filter: Ini files
        Pump();
        iniFiles = Files()->GetItems();
        display.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "b.Txt"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"..", "FangAn"}));
    EXPECT_EQ(afterMask, std::vector<std::string>{"notes.md"});
    EXPECT_EQ(inFolder, std::vector<std::string>{}) << "the Txt filter shows no scheme file";
    EXPECT_EQ(iniFiles, std::vector<std::string>{"3月9日8时5分7秒.ini"});
    EXPECT_EQ(dialog.FilterIndex, 1) << "a cancelled dialog keeps its filter index";
    EXPECT_TRUE(dialog.FileName.empty()) << "a cancelled dialog names nothing";
}

TEST_F(FileDialogs, ASaveDialogAddsTheDefaultExtensionAndAsksBeforeReplacing) {
    TSaveDialog dialog(Application);
    dialog.Filter = "Txt files(*.Txt)|*.Txt";
    dialog.DefaultExt = "Txt";
    dialog.InitialDir = folder_;
    dialog.Options |= ofOverwritePrompt;
    Soon([&] { Type("result"); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, (fs::path(folder_) / "result.Txt").string());

    // a.txt exists: the question comes, No keeps the dialog open, Yes takes the name.
    Soon([&] {
        Soon([&] { display.PressKey(VK_ESCAPE); }); // No
        Type("a.txt");
        Soon([&] { display.PressKey(VK_RETURN); }); // Yes
        Type("a.txt");
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, (fs::path(folder_) / "a.txt").string());
}

// The text of the message box now shown, "" when none is.
std::string MessageShown() {
    TCustomForm* box = Screen->GetActiveForm();
    for (int i = 0; box && i < box->GetComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(box->GetComponent(i))) return label->GetCaption();
    return {};
}

// In a shared folder (all may write, only owners delete, as /tmp), names of a third user: a link to a
// file, a file all may write, a pipe, a link that stands for a folder, and a link reached through the
// user's own. The save dialog says for each why a save there would be refused, naming the other user's
// name, before any question to replace it, and stays open; the kernel's own protection of such names
// makes none of them "路径不存在".
TEST_F(FileDialogs, ASaveDialogRefusesAnotherUsersNameInASharedFolderFirst) {
    const std::string shared = folder_ + "/shared", home = folder_ + "/home";
    fs::create_directory(shared);
    fs::create_directory(home);
    std::ofstream(home + "/notes.txt") << "the user's own";
    std::ofstream(shared + "/theirs.txt") << "planted";
    fs::permissions(shared + "/theirs.txt", fs::perms(0666));
    fs::create_symlink(home + "/notes.txt", shared + "/link.txt");
    fs::create_symlink(home, shared + "/evil");
    ASSERT_EQ(mkfifo((shared + "/pipe").c_str(), 0666), 0);
    for (const char* name : {"theirs.txt", "link.txt", "evil", "pipe"})
        ASSERT_EQ(lchown((shared + "/" + name).c_str(), 4243, 4243), 0);
    fs::create_symlink(shared + "/link.txt", folder_ + "/mine.txt"); // the user's own
    ASSERT_EQ(chown(shared.c_str(), 4242, 4242), 0);
    fs::permissions(shared, fs::perms(01777));
    const std::string link = "共享文件夹里的这个链接属于别的用户，不跟随它 —— ";
    const std::pair<std::string, std::string> cases[] = {
        {"shared/link.txt", link + shared + "/link.txt"},
        {"shared/theirs.txt", "共享文件夹里的这个名字属于别的用户，不写入它 —— " + shared + "/theirs.txt"},
        {"shared/pipe", "共享文件夹里的这个名字属于别的用户，不写入它 —— " + shared + "/pipe"},
        {"shared/evil/notes.txt", link + shared + "/evil"},
        {"mine.txt", link + shared + "/link.txt"},
    };
    TSaveDialog dialog(Application);
    dialog.InitialDir = folder_;
    dialog.Options |= ofOverwritePrompt;
    std::vector<std::string> said;
    Soon([&] {
        for (const auto& [name, refusal] : cases) {
            if (!Screen->GetActiveForm() || !Part("NameEdit")) return; // a name was taken
            Soon([&] {
                said.push_back(MessageShown());
                display.PressKey(VK_RETURN);
            });
            Type(name);
        }
        display.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute()) << "no refused name is taken";
    ASSERT_EQ(said.size(), std::size(cases));
    for (std::size_t i = 0; i < said.size(); ++i)
        EXPECT_EQ(said[i], cases[i].second) << cases[i].first;
    EXPECT_TRUE(dialog.FileName.empty());
}

// "路径不存在" only for a folder that is not there: a folder inside one another user keeps closed is
// there, and the save names why it cannot be written.
TEST_F(FileDialogs, ASaveDialogSaysAFolderIsMissingOnlyWhenItIs) {
    const std::string closed = folder_ + "/closed";
    fs::create_directories(closed + "/inner");
    ASSERT_EQ(chown(closed.c_str(), 4243, 4243), 0);
    fs::permissions(closed, fs::perms(0700));
    TSaveDialog dialog(Application);
    dialog.InitialDir = folder_;
    std::string said;
    Soon([&] {
        Soon([&] {
            said = MessageShown();
            display.PressKey(VK_RETURN);
        });
        Type("missing/a.txt");
        Type("closed/inner/a.txt");
    });
    OrdinaryFileRights rights;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(said, folder_ + "/missing\n路径不存在。请检查路径是否正确。");
    EXPECT_EQ(dialog.FileName, closed + "/inner/a.txt");
}

TEST_F(FileDialogs, AnOpenDialogTakesSeveralFilesAndInsistsOnExistingOnes) {
    TOpenDialog dialog(Application);
    dialog.Filter = "All|*.*";
    dialog.InitialDir = folder_;
    dialog.Options |= ofAllowMultiSelect | ofFileMustExist;
    Soon([&] {
        // A missing file: the warning comes and the dialog stays.
        Soon([&] { display.PressKey(VK_RETURN); });
        Type("missing.txt");
        // Click the first file, Shift+click the third, and open them.
        TPathList* files = Files();
        const int h = files->GetItemHeight();
        TForm* form = static_cast<TForm*>(Screen->GetActiveForm());
        auto clickRow = [&](int row) {
            const TPoint p = form->ScreenToClient(files->ClientToScreen({10, row * h + h / 2}));
            display.Click(form->GetHandle(), p.X, p.Y);
        };
        clickRow(0);
        InjectKey(VK_SHIFT, true);
        clickRow(2);
        InjectKey(VK_SHIFT, false);
        display.PressKey(VK_RETURN);
        Pump();
    });
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialog.GetFiles()->GetCount(), 3);
    EXPECT_EQ(dialog.GetFiles()->Get(0), (fs::path(folder_) / "a.txt").string());
    EXPECT_EQ(dialog.GetFiles()->Get(2), (fs::path(folder_) / "notes.md").string());
    EXPECT_EQ(dialog.FileName, dialog.GetFiles()->Get(0));
}

TEST_F(FileDialogs, ThePictureDialogPreviewsThePictureChosen) {
    HBITMAP bitmap = CreateBitmap(54, 48, 1, 32);
    SavePngFile(bitmap, (fs::path(folder_) / "logo.png").string());
    DeleteObject(bitmap);
    TOpenPictureDialog dialog(Application);
    dialog.InitialDir = folder_;
    int width = 0, height = 0;
    std::vector<std::string> files;
    Soon([&] {
        files = Files()->GetItems();
        Files()->SetItemIndex(0);
        Files()->OnChange(Files());
        auto* preview = static_cast<TImage*>(Part("Preview"));
        width = preview->GetPicture()->GetWidth();
        height = preview->GetPicture()->GetHeight();
        display.PressKey(VK_RETURN);
        Pump();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(files, std::vector<std::string>{"logo.png"}) << "the picture kinds are the filter";
    EXPECT_EQ(width, 54);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(dialog.FileName, (fs::path(folder_) / "logo.png").string());
}

} // namespace
} // namespace zorvy::test
