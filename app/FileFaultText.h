#pragma once
// What a user reads about a file the system refused: the cause in Chinese first, then the file, then the
// system's own text as a detail. Every window that reports a file error words it here.
#include <exception>
#include <string>

namespace zorvy {

struct TFileFault;

// "<cause> —— <path>（<system text>）": the cause in the user's words ("没有在那里写入的权限",
// "文件夹不存在", ...; an errno the table does not know gives "无法写入文件" or "无法读取文件"), then
// the errno's own text, else detail. A file that may be damaged says so after its cause, and where its
// old content is kept. Another user's name that stood in the way is the path named, not the file asked
// for.
std::string FileFaultText(const TFileFault& fault, const std::string& detail);
// FileFaultText of the file fault an error carries, with its own text as the detail when no errno
// came with it; an error that carries none gives its own text.
std::string FileErrorText(const std::exception& error);

} // namespace zorvy
