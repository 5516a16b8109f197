#pragma once
// The print system as the printer object sees it (not part of the API): the queue names and the
// default queue as CUPS lists them, and handing a PDF file to a queue. Programs run by argument
// vector, never through a shell, so titles and names reach them as they stand.
#include <string>
#include <vector>

namespace zorvy {

struct TProgramResult {
    int exitCode = -1; // -1: the program could not be started
    std::string output;
    std::string errors;
};

// Runs program (looked up on PATH unless it holds a '/') with args and waits for it. environment: extra
// NAME=VALUE settings that replace the program's inherited ones.
TProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

// The queues, the default one first; empty when there is no print system or no queue. toolFolder:
// where lpstat and lp live (empty: PATH).
std::vector<std::string> ListPrinterQueues(const std::string& toolFolder);
// The queues named by "lpstat -e" output (one per line), the one "lpstat -d" output names as the
// system default moved first.
std::vector<std::string> ParsePrinterQueues(const std::string& queueList, const std::string& defaultLine);

// Why the print system refused a job, as its state tells it once lp has failed.
enum class TSpoolFault {
    Unknown,     // lp failed for a reason the state does not show
    NoTool,      // lp could not be started
    NoScheduler, // the print service is not running
    NoQueue,     // the queue does not exist
    Rejecting,   // the queue does not accept jobs
};
// The cause in words, first in the error a refused job raises; queue names the queue.
std::string SpoolFaultText(TSpoolFault fault, const std::string& queue);
// Asks the print system (lpstat, in the C locale so that its answers read alike everywhere) why a job
// for queue was refused.
TSpoolFault DiagnoseSpoolFault(const std::string& toolFolder, const std::string& queue);
// Whether the print service answers that it is not running (false also when there is no print system).
bool PrintServiceStopped(const std::string& toolFolder);
// Whether the queue is paused: it takes jobs and holds them until it is resumed.
bool QueuePaused(const std::string& toolFolder, const std::string& queue);

// lp -d printer -t title [-n copies] file. Answers whether the queue was paused, so that the job waits
// for it. When lp fails: EInOutError with the cause in words, then lp's own message.
bool SpoolPdf(const std::string& toolFolder, const std::string& printer, const std::string& title, int copies,
              const std::string& file);

} // namespace zorvy
