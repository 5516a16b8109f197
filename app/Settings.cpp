/*
 * Finds the per-user configuration folder from the environment, builds the settings file's path,
 * checks the stored draw code's format, and reads and writes that code through a TIniFile. Both
 * read and write turn any EIniFileException into the user-facing text before it leaves.
 */
#include "app/Settings.h"

#include "app/DrawDigits.h"
#include "app/FileFaultText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"

#include <cstdlib>

namespace zorvy {

std::string ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A set but empty XDG_CONFIG_HOME counts as unset, and with no usable HOME the folder becomes
    // "./.config/zorvy".
    if (config && *config) return std::string(config) + "/zorvy";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/zorvy";
}

std::string SetupIniPath() {
    const std::string folder = ConfigFolder();
    ForceDirectories(folder);
    return folder + "/setup.ini";
}

bool IsValidDrawCode(const std::string& code) {
    // Five "dd " groups plus the sixth ball's two digits fill 17 characters, so '+' sits at 17 and
    // the blue ball at 18-19.
    if (code.size() != 20 || code[17] != '+') return false;
    int previous = 0;
    for (int k = 0; k < 6; ++k) {
        const int ball = TwoDigits(code, 3 * k);
        // previous starts at 0, so the first ball must be at least 1, and strict ascent also rules
        // out duplicates.
        if (ball <= previous || ball > 33) return false;
        if (k < 5 && code[3 * k + 2] != ' ') return false;
        previous = ball;
    }
    const int blue = TwoDigits(code, 18);
    return blue >= 1 && blue <= 16;
}

namespace {

// The settings file's error as the user reads it: its cause first, then the file.
[[noreturn]] void RaiseInUsersWords(const EIniFileException& error) {
    const TFileFault* fault = FileFaultOf(error);
    // The file fault is kept when the error carries one; otherwise a default TFileFault goes with
    // the new message.
    throw EIniFileException(FileErrorText(error), fault ? *fault : TFileFault{});
}

} // namespace

std::string ReadDrawCode(TIniFile& ini, std::string& problem) {
    problem.clear();
    std::string code;
    try {
        code = ini.ReadString("kaijiangma", "kjm", "");
    } catch (const EIniFileException& e) {
        RaiseInUsersWords(e);
    }
    // A missing key yields the empty default, which returns without setting problem.
    if (code.empty() || IsValidDrawCode(code)) return code;
    problem = "设置文件 " + ini.FileName() + " 里的开奖号码“" + code +
              "”格式不对（应为六个从小到大、互不相同的红球01-33加蓝球01-16，如“01 04 12 20 28 33+08”），已忽略。";
    return {};
}

void WriteDrawCode(TIniFile& ini, const std::string& code) {
    try {
        ini.WriteString("kaijiangma", "kjm", code);
    } catch (const EIniFileException& e) {
        RaiseInUsersWords(e);
    }
}

} // namespace zorvy
