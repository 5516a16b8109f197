/*
 * Turns a database exception into the words a user reads. DatabaseFaultOf reads the fault an
 * odbc::Error carries, DatabaseFaultCause words that fault, and DatabaseErrorText joins the cause
 * with the error's own text, falling back to FileErrorText when no cause is known.
 */
#include "app/DatabaseFaultText.h"

#include "app/FileFaultText.h"
#include "platform/db/Odbc.h"

namespace zorvy {

odbc::Fault DatabaseFaultOf(const std::exception& error) {
    // Any other exception type gives Other, which words as empty.
    const auto* failure = dynamic_cast<const odbc::Error*>(&error);
    return failure ? failure->GetFault() : odbc::Fault::Other;
}

std::string DatabaseFaultCause(odbc::Fault fault) {
    switch (fault) {
    case odbc::Fault::Other:
        return {};
    case odbc::Fault::DiskFull:
        return "磁盘已满";
    case odbc::Fault::ReadOnly:
        return "开奖数据库是只读的";
    case odbc::Fault::ConnectionLost:
        return "与开奖数据库的连接已断开";
    case odbc::Fault::Locked:
        return "开奖数据库正被另一个程序占用";
    case odbc::Fault::TimedOut:
        return "开奖数据库没有在时限内回应";
    case odbc::Fault::Damaged:
        return "开奖数据库已损坏";
    case odbc::Fault::FileError:
        return "开奖数据库的文件无法读写";
    case odbc::Fault::NoDriver:
        return "开奖数据源的 ODBC 驱动程序无法加载";
    case odbc::Fault::UnknownHost:
        return "找不到开奖数据库的服务器";
    case odbc::Fault::CutShort:
        return "程序正在退出，没有再等开奖数据库服务器回答";
    }
    // Reached only by a value outside the listed cases; it reads as empty, like Other.
    return {};
}

std::string DatabaseErrorText(const std::exception& error) {
    const std::string cause = DatabaseFaultCause(DatabaseFaultOf(error));
    // A TimedOut error whose text is "x" gives "开奖数据库没有在时限内回应（x）".
    return cause.empty() ? FileErrorText(error) : cause + "（" + error.what() + "）";
}

} // namespace zorvy
