#pragma once
// The result list's operations that do not need the window: the printed ticket line, the blue ball and
// draw typed by the user, the prize check, and the text file.
#include "platform/classlib/printers/Printers.h"

#include <functional>
#include <string>
#include <vector>

namespace zorvy {

class TStrings;

// Whether a result line is a ticket in the list's format: six ascending red balls 01-33 as two digits
// separated by single blanks, then nothing but blanks and, after them, the serial's digits
// ("02 05 10 27 29 33    1234"). The list takes typing, so a line may be anything.
bool IsTicketLine(const std::string& line);
// The index of the first line that is no ticket, or -1 when every line is one.
int FirstNonTicketLine(const TStrings& lines);
// Why a list whose line at index is no ticket is not printed, naming the line.
std::string NotATicketText(int index, const std::string& line);
// The printed line of a ticket line: its six red balls, " +" and the blue ball: "02 05 10 27 29 33 +08".
std::string TicketLine(const std::string& ticketLine, const std::string& blue);
// A blue ball as typed: two digits 01-16.
bool IsValidBlueBall(const std::string& text);
// A draw as typed for the prize check: six distinct ascending red balls 01-33 as two digits separated
// by single blanks, optionally followed by a blank and/or "+" and a blue ball 01-16. The reds, or
// empty when the text is not such a draw.
std::vector<int> ParseCheckedDraw(const std::string& text);
// Whether a result line's six red balls are the draw's six.
bool TicketMatches(const std::string& resultLine, const std::vector<int>& draw);

// Writes the lines, each ended by CR LF, to a new file replacing any old one; EFCreateError naming the
// cause (a full disk, a read-only disk, no permission) and carrying the file fault, with the old file
// left as it was (but where its fault names the place its old content was kept, the file may be damaged).
void SaveResultFile(const std::string& path, const TStrings& lines);
// Prints one ticket line per result line through the printer's text channel in the given font; a list
// holding a line that is no ticket is refused whole (EConvertError naming the line): the job is abandoned
// and nothing prints.
// progress (when given) hears the lines done so far every PrintProgressStep lines and at the end; when
// it answers false the job is abandoned (nothing printed) and PrintTickets answers false.
inline constexpr int PrintProgressStep = 500;
bool PrintTickets(TPrinter& printer, const TStrings& lines, const std::string& blue,
                  const std::function<bool(int done, int total)>& progress = nullptr);
// The title of a print job of that many tickets, as the print queue lists it.
std::string PrintJobTitle(int tickets);
// What the status bar says once a job of that many tickets has ended: where it went (and that the
// queue is paused), the tickets and pages, the copies.
std::string PrintedStatus(const TPrinter::TEndedJob& job, int tickets);
// What the user is told of a job that waits in a paused queue.
std::string WaitingJobText(const TPrinter::TEndedJob& job);

} // namespace zorvy
