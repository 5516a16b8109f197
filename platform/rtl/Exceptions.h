#pragma once
// The exception classes of the runtime: each carries the message text the user sees; the file errors
// carry also the file and the system's reason.
#include <stdexcept>
#include <string>

namespace zorvy {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }

  private:
    std::string message_;
};

// A name in a shared folder (writable by all and sticky, as /tmp) that another user owns: a save does
// not follow it (a link) or write it (a file, pipe or device), as the system's protections of such
// folders refuse an ordinary write of it.
enum class TOthersName { Neither, Link, File }; // Neither: no such name stood in the way

// The file an error is about and the system's reason for it, for a caller that words the cause itself.
struct TFileFault {
    std::string Path;
    int Error = 0;             // the errno of the refused call; 0 when no call gave one
    bool Reading = false;      // the file was to be read, not written
    bool ReadOnlyFile = false; // an existing file that may not be written, whatever its folder allows
    std::string KeptAside{};   // a file written into that may be damaged: where its old content is kept
    TOthersName OthersName = TOthersName::Neither;
    std::string Refused{}; // with OthersName: that name's own path, a link of the path or its end
};

// The part of a file error that carries its TFileFault; Path is empty when the error knows no file.
class TFileFaultCarrier {
  public:
    const TFileFault& FileFault() const noexcept { return fault_; }

  protected:
    explicit TFileFaultCarrier(TFileFault fault) : fault_(std::move(fault)) {}
    virtual ~TFileFaultCarrier() = default;

  private:
    TFileFault fault_;
};

// The file fault an error carries, or nullptr when it carries none.
const TFileFault* FileFaultOf(const std::exception& error);

#define ZORVY_EXCEPTION(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
      public:                                                                                                \
        using Base::Base;                                                                                    \
    }

#define ZORVY_FILE_EXCEPTION(Name, Base)                                                                     \
    class Name : public Base, public TFileFaultCarrier {                                                     \
      public:                                                                                                \
        explicit Name(std::string message, TFileFault fault = {})                                            \
            : Base(std::move(message)), TFileFaultCarrier(std::move(fault)) {}                               \
    }

ZORVY_EXCEPTION(EConvertError, Exception);
ZORVY_EXCEPTION(EDivByZero, Exception);
ZORVY_EXCEPTION(EInvalidOp, Exception);
ZORVY_EXCEPTION(EIntOverflow, Exception);
ZORVY_EXCEPTION(EVariantError, Exception);
ZORVY_EXCEPTION(EListError, Exception);
ZORVY_EXCEPTION(EStringListError, EListError);
ZORVY_EXCEPTION(EBitsError, Exception);
ZORVY_EXCEPTION(EInvalidOperation, Exception);
ZORVY_EXCEPTION(EComponentError, Exception);
ZORVY_EXCEPTION(EInvalidCast, Exception);
ZORVY_EXCEPTION(EDatabaseError, Exception);
ZORVY_EXCEPTION(EResNotFound, Exception);
ZORVY_EXCEPTION(EClassNotFound, Exception);
ZORVY_EXCEPTION(EOutOfResources, Exception);
ZORVY_EXCEPTION(EStreamError, Exception);
ZORVY_EXCEPTION(EReadError, EStreamError);
ZORVY_EXCEPTION(EWriteError, EStreamError);
ZORVY_FILE_EXCEPTION(EFOpenError, EStreamError);
ZORVY_FILE_EXCEPTION(EFCreateError, EStreamError);
ZORVY_EXCEPTION(EFilerError, EStreamError);
// A stored property text that does not convert to the property's type.
ZORVY_EXCEPTION(EPropertyConvertError, Exception);
ZORVY_FILE_EXCEPTION(EIniFileException, Exception);
ZORVY_FILE_EXCEPTION(EInOutError, Exception);
ZORVY_EXCEPTION(EAssertionFailed, Exception);

// Raised to end an operation silently: the application shows no message for it.
class EAbort : public Exception {
  public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};

#undef ZORVY_EXCEPTION
#undef ZORVY_FILE_EXCEPTION

// Raises EAssertionFailed "<message> (<source file>, line <n>)" when the condition is false. The caller's
// position comes from the compiler built-ins GCC and clang share: std::source_location needs a built-in
// that clang 14 lacks.
void Assert(bool condition, const std::string& message, const char* file = __builtin_FILE(),
            int line = __builtin_LINE());

// Raises EAbort.
[[noreturn]] void Abort();

// Raises EListError "List index out of bounds (<index>)"; CheckListIndex does so unless
// 0 <= index < count, the check of every indexed list.
[[noreturn]] void ListIndexError(int index);
inline void CheckListIndex(int index, int count) {
    if (index < 0 || index >= count) ListIndexError(index);
}

} // namespace zorvy
