#include "app/FileFaultText.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>

namespace zorvy {

namespace {

struct TCause {
    int error;
    const char* writing;
    const char* reading;
};

// Every file cause a user can act on, as it reads when writing and when reading.
constexpr TCause Causes[] = {
    {EACCES, "没有在那里写入的权限", "没有在那里读取的权限"},
    {EPERM, "没有在那里写入的权限", "没有在那里读取的权限"},
    {ENOSPC, "磁盘空间已用完", "磁盘空间已用完"},
    {EDQUOT, "磁盘空间已用完", "磁盘空间已用完"},
    {ENOENT, "文件夹不存在", "文件不存在"},
    {ENOTDIR, "文件夹不存在", "文件夹不存在"},
    {EROFS, "磁盘是只读的", "磁盘是只读的"},
    {ENAMETOOLONG, "文件名太长", "文件名太长"},
    {EBUSY, "文件正被别的程序使用", "文件正被别的程序使用"},
    {ETXTBSY, "文件正被别的程序使用", "文件正被别的程序使用"},
    {EISDIR, "这是一个文件夹，不是文件", "这是一个文件夹，不是文件"},
    {ENXIO, "没有程序在读取这个管道，或设备不存在", "设备不存在"},
    {ETIMEDOUT, "读取的一方长时间不接收，已放弃写入", "长时间没有回应，已放弃读取"},
};

std::string CauseText(const TFileFault& fault) {
    if (fault.OthersName == TOthersName::Link) return "共享文件夹里的这个链接属于别的用户，不跟随它";
    if (fault.OthersName == TOthersName::File) return "共享文件夹里的这个名字属于别的用户，不写入它";
    if (fault.ReadOnlyFile) return "文件是只读的";
    for (const TCause& cause : Causes)
        if (cause.error == fault.Error) return fault.Reading ? cause.reading : cause.writing;
    return fault.Reading ? "无法读取文件" : "无法写入文件";
}

} // namespace

std::string FileFaultText(const TFileFault& fault, const std::string& detail) {
    const std::string system = fault.Error ? std::strerror(fault.Error) : detail;
    // A file written into whose old bytes could not be put back: the user must know where they are.
    const std::string damage =
        fault.KeptAside.empty() ? "" : "，文件可能已损坏，原来的内容保存在 " + fault.KeptAside;
    // Another user's name is named itself: it may stand anywhere along the path, or at the end of links.
    const std::string& file = fault.Refused.empty() ? fault.Path : fault.Refused;
    return CauseText(fault) + damage + " —— " + file + (system.empty() ? "" : "（" + system + "）");
}

std::string FileErrorText(const std::exception& error) {
    const TFileFault* fault = FileFaultOf(error);
    return fault ? FileFaultText(*fault, error.what()) : error.what();
}

} // namespace zorvy
