/*
 * Checks and formats the result list's ticket lines for printing and for the prize check. RedBalls
 * reads the 17-character red-ball prefix that IsTicketLine, ParseCheckedDraw and TicketMatches all
 * share, and TicketLine keeps that prefix and appends the blue ball. PrintTickets checks each line
 * as it writes it to the printer's text channel, and abandons the job on a bad line or when
 * progress answers false. The status helpers then describe the ended job.
 */
#include "app/Results.h"

#include "app/DrawDigits.h"
#include "platform/classlib/printers/Printers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <algorithm>

namespace zorvy {

namespace {

// Six ascending red balls at offsets 0, 3, ... 15 with single blanks between; empty when not.
std::vector<int> RedBalls(const std::string& text) {
    std::vector<int> balls;
    for (int k = 0; k < 6; ++k) {
        const int ball = TwoDigits(text, 3 * k);
        // Each ball must exceed the one before, so duplicates and unsorted balls fail alike: "05
        // 05 ..." fails at k = 1.
        if (ball < 1 || ball > 33 || (k > 0 && ball <= balls.back())) return {};
        if (k < 5 && text[3 * k + 2] != ' ') return {};
        balls.push_back(ball);
    }
    return balls;
}

} // namespace

bool IsTicketLine(const std::string& line) {
    if (RedBalls(line).empty()) return false;
    // Six two-digit balls and five blanks end at offset 17, so anything after the reds starts
    // here.
    size_t i = 17;
    if (i == line.size()) return true;
    if (line[i] != ' ') return false;
    auto skip = [&](char first, char last) {
        while (i < line.size() && line[i] >= first && line[i] <= last)
            ++i;
    };
    // The tail must be blanks, then digits, then blanks: "... 33    1234" passes, but "... 33 12a"
    // stops at 'a' and fails.
    skip(' ', ' ');
    skip('0', '9'); // the serial
    skip(' ', ' ');
    return i == line.size();
}

int FirstNonTicketLine(const TStrings& lines) {
    for (int i = 0; i < lines.GetCount(); ++i)
        if (!IsTicketLine(lines.Get(i))) return i;
    return -1;
}

std::string NotATicketText(int index, const std::string& line) {
    // A long line is named by its start, cut at a character boundary.
    constexpr size_t shown = 60;
    size_t cut = std::min(line.size(), shown);
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut never splits a character.
    while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    const std::string start = line.substr(0, cut) + (cut < line.size() ? "…" : "");
    // The index is zero-based, while the message counts lines from 1.
    return "第 " + std::to_string(index + 1) + " 行“" + start +
           "”不是一注号码（六个从小到大、互不相同的两位红球 01-33，用空格隔开，如 01 04 12 20 28 33）：没有打印。";
}

std::string TicketLine(const std::string& ticketLine, const std::string& blue) {
    // Only the first 17 characters, the six reds, are kept, so the serial is dropped.
    return ticketLine.substr(0, 17) + " +" + blue;
}

bool IsValidBlueBall(const std::string& text) {
    const int blue = TwoDigits(text, 0);
    // The size test rejects "8" and "081" even when their first two digits would pass.
    return text.size() == 2 && blue >= 1 && blue <= 16;
}

std::vector<int> ParseCheckedDraw(const std::string& text) {
    std::vector<int> balls = RedBalls(text);
    if (balls.empty()) return {};
    // After the reds come one optional blank, then either nothing or "+" and a blue ball: "...06
    // +08" and "...06+08" pass, "...06 x" fails.
    std::string rest = text.substr(17);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (rest.empty()) return balls;
    if (rest[0] == '+' && IsValidBlueBall(rest.substr(1))) return balls;
    return {};
}

bool TicketMatches(const std::string& resultLine, const std::vector<int>& draw) {
    // An empty draw never matches, even when the line's reds also fail to parse and are empty too.
    return !draw.empty() && RedBalls(resultLine) == draw;
}

void SaveResultFile(const std::string& path, const TStrings& lines) {
    std::string text;
    for (int i = 0; i < lines.GetCount(); ++i)
        text += lines.Get(i) + "\r\n";
    WriteFileBytesAtomically(path, text);
}

bool PrintTickets(TPrinter& printer, const TStrings& lines, const std::string& blue,
                  const std::function<bool(int done, int total)>& progress) {
    // Each line is checked as it comes, inside the loop that reports progress, so that a long list is
    // never read through once more where no Esc or quit is heard.
    TPrinterText channel(&printer);
    channel.Rewrite();
    const int total = lines.GetCount();
    for (int i = 0; i < total; ++i) {
        if (progress && i % PrintProgressStep == 0 && !progress(i, total)) {
            printer.Abort();
            return false;
        }
        const std::string line = lines.Get(i);
        if (!IsTicketLine(line)) {
            // The job is aborted before the throw, so the lines already written never print.
            printer.Abort();
            throw EConvertError(NotATicketText(i, line));
        }
        channel.WriteLine(TicketLine(line, blue));
    }
    // A cancel given at the final report still abandons the whole job.
    if (progress && !progress(total, total)) {
        printer.Abort();
        return false;
    }
    channel.Close();
    return true;
}

std::string PrintJobTitle(int tickets) {
    return "Zorvy " + std::to_string(tickets) + " 注";
}

std::string PrintedStatus(const TPrinter::TEndedJob& job, int tickets) {
    // An empty queue means the job went to a file.
    std::string text = job.Queue.empty() ? "已打印到文件 " + job.FileName : "已送往打印机 " + job.Queue;
    if (job.Waiting) text += "（已暂停）";
    text += "：" + std::to_string(tickets) + " 注，" + std::to_string(job.Pages) + " 页";
    if (job.Copies > 1) text += " × " + std::to_string(job.Copies) + " 份";
    return text;
}

std::string WaitingJobText(const TPrinter::TEndedJob& job) {
    return "打印机“" + job.Queue + "”已暂停：打印任务已排队，等打印机恢复后才会打印。";
}

} // namespace zorvy
