// The words of a file error for the causes no window test meets on this machine: a quota, a busy file,
// a folder taken for a file, an operation refused (met by a save only where the tests run as root), a
// pipe nobody reads or that stopped reading, an errno the table does not know, a fault without an errno,
// a file that may be damaged, another user's name in a shared folder (named itself, not the file asked
// for).
#include "app/FileFaultText.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zorvy::test {
namespace {

TEST(FileFaultText, EveryCauseReadsInChineseFirstThenTheFileThenTheSystemsWords) {
    struct Case {
        TFileFault fault;
        const char* said;
    };
    const Case cases[] = {
        {{"/u/a.txt", EDQUOT}, "磁盘空间已用完 —— /u/a.txt（Disk quota exceeded）"},
        {{"/u/a.txt", ETXTBSY}, "文件正被别的程序使用 —— /u/a.txt（Text file busy）"},
        {{"/u/a.txt", EBUSY}, "文件正被别的程序使用 —— /u/a.txt（Device or resource busy）"},
        {{"/u/a.txt", EPERM}, "没有在那里写入的权限 —— /u/a.txt（Operation not permitted）"},
        {{"/u/a.ini", EPERM, true}, "没有在那里读取的权限 —— /u/a.ini（Operation not permitted）"},
        {{"/u/a.ini", EISDIR, true}, "这是一个文件夹，不是文件 —— /u/a.ini（Is a directory）"},
        {{"/u/a.ini", ENOENT, true}, "文件不存在 —— /u/a.ini（No such file or directory）"},
        {{"/u/x/a.ini", ENOTDIR, true}, "文件夹不存在 —— /u/x/a.ini（Not a directory）"},
        {{"/tmp/a.txt", ENXIO},
         "没有程序在读取这个管道，或设备不存在 —— /tmp/a.txt（No such device or address）"},
        {{"/tmp/a.txt", ETIMEDOUT},
         "读取的一方长时间不接收，已放弃写入 —— /tmp/a.txt（Connection timed out）"},
        {{"/u/a.txt", EIO}, "无法写入文件 —— /u/a.txt（Input/output error）"},
        {{"/u/a.txt", EIO, true}, "无法读取文件 —— /u/a.txt（Input/output error）"},
        {{"/u/a.txt", ENOSPC, false, false, "/u/.a.txt.zorvy-old-Xy12Zq"},
         "磁盘空间已用完，文件可能已损坏，原来的内容保存在 /u/.a.txt.zorvy-old-Xy12Zq —— "
         "/u/a.txt（No space left on device）"},
        {{"/u/a.txt", EACCES, false, false, {}, TOthersName::Link, "/tmp/s/evil"},
         "共享文件夹里的这个链接属于别的用户，不跟随它 —— /tmp/s/evil（Permission denied）"},
        {{"/u/link.txt", EACCES, false, false, {}, TOthersName::File, "/tmp/s/a.txt"},
         "共享文件夹里的这个名字属于别的用户，不写入它 —— /tmp/s/a.txt（Permission denied）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFaultText(c.fault, "unused"), c.said) << c.fault.Error;
}

// Without an errno the error's own text is the detail; an error about no file keeps its own text.
TEST(FileFaultText, AnErrorWithoutAnErrnoOrAFileKeepsItsOwnText) {
    EXPECT_EQ(FileErrorText(EInOutError("Cannot create file \"/u/t.pdf\"", TFileFault{"/u/t.pdf"})),
              "无法写入文件 —— /u/t.pdf（Cannot create file \"/u/t.pdf\"）");
    EXPECT_EQ(FileErrorText(EFOpenError("方案文件太大")), "方案文件太大");
}

} // namespace
} // namespace zorvy::test
