// The memo's copy when the memory left cannot hold the selected text. This program's operator new
// fails every allocation from a set size on, while a test asks for it, as allocations fail once the
// memory is used up; smaller ones go through, so that the program around the copy goes on working.
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "tests/platform/classlib/ClassLibFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> failFrom{std::numeric_limits<std::size_t>::max()};

void* Allocate(std::size_t size) {
    if (size >= failFrom.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(size ? size : 1);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace zorvy::test {
namespace {

using MemoCopyWithoutMemory = ClassLibTest;

// Ctrl+C on a selection of about 1.4 MB while no 1 MB can be had: the user hears why nothing was
// copied, the clipboard and the list stay as they were, and the same copy works once memory is back.
TEST_F(MemoCopyWithoutMemory, IsRefusedInWordsAndTheProgramGoesOn) {
    TForm* form = NewForm(300, 200);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(0, 0, 176, 150);
    memo->GetLines()->BeginUpdate();
    for (int i = 1; i <= 50000; ++i)
        memo->GetLines()->Add("02 05 10 27 29 33    " + std::to_string(i));
    memo->GetLines()->EndUpdate();
    form->Show();
    memo->SetFocus();
    Pump();
    SetClipboardText("held before");
    memo->SelectAll();
    const std::size_t selected = memo->GetSelLength();
    // 21 bytes before each serial, 238,894 digits of serials, CR LF between the lines.
    ASSERT_EQ(selected, 50000u * 21 + 238894 + 2 * 49999);

    std::vector<std::string> heard;
    Application->OnException = [&](TObject*, const std::exception& e) {
        heard.push_back(dynamic_cast<const EOutOfResources*>(&e) ? e.what()
                                                                 : std::string("not refused: ") + e.what());
    };
    const auto copyKeys = [&] {
        InjectKey(VK_CONTROL, true);
        display.PressKey('C');
        InjectKey(VK_CONTROL, false);
        Pump();
    };
    {
        failFrom = 1000000;
        const TScopeGuard memoryBack{[] { failFrom = std::numeric_limits<std::size_t>::max(); }};
        copyKeys();
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0], testing::HasSubstr("Not enough memory to copy"));
    EXPECT_EQ(GetClipboardText().value_or(""), "held before");
    EXPECT_EQ(memo->GetLines()->GetCount(), 50000);
    EXPECT_EQ(memo->GetSelLength(), selected) << "the selection stays for another try";

    copyKeys();
    EXPECT_EQ(heard.size(), 1u);
    const auto copied = GetClipboardText();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->size(), selected);
    EXPECT_TRUE(copied->ends_with("33    50000"));
}

} // namespace
} // namespace zorvy::test
