/*
 * Renders printed pages to PDF with cairo and pango and hands jobs to a print queue. BeginDoc
 * opens a document that writes either into a user-named PDF through TFileReplacement or into a
 * temporary file. Drawing on the canvas goes to a page bitmap, while TextOut only records text
 * runs. NewPage and EndDoc flush the page: the bitmap is painted first if it is not all white,
 * then the runs are drawn on top with pango. EndDoc finishes the PDF, commits or closes the file,
 * reports write errors and, for a queue, spools the temporary file; Abort drops the document.
 */
#include "platform/classlib/printers/Printers.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/classlib/printers/Spooler.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/ProgramEnding.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvy {
namespace {

// A4 in inches, and the margin the printable area keeps from the paper's edge.
constexpr double PaperWidthInches = 210.0 / 25.4;
constexpr double PaperHeightInches = 297.0 / 25.4;
// The margin is kept on each side, so the printable page is the paper less twice this.
constexpr double MarginInches = 0.25;

} // namespace

// A PDF the user chose is written whole before it takes the place of the file it replaces
// (TFileReplacement), so a cancel or a refusal leaves that file as it was; a job for the queue goes into a temporary file of
// our own. Either way the system's reason for a refused write is kept.
struct TPrinter::TDocument {
    cairo_surface_t* surface = nullptr;
    std::string path; // the file an error names
    // Present only when the user named a file; whether it is set chooses the write path in Write
    // and the final step in EndDoc.
    std::optional<TFileReplacement> pdf;
    // The temporary file's descriptor, used only when pdf is empty.
    int spoolFd = -1;
    bool spooled = false;          // the queue's temporary file, deleted when the job ends
    std::uint64_t spoolTicket = 0; // and by an ending that skips this
    int writeError = 0;            // the errno of the first write that failed
    // The surface goes first, because destroying it may still write through Write into the
    // descriptor or the replacement; only then is the file closed and unlinked.
    ~TDocument() {
        // An unfinished surface writes its end on the way out: into the temporary, which goes after it.
        if (surface) cairo_surface_destroy(surface);
        if (spoolFd >= 0) ::close(spoolFd);
        if (spooled) ::unlink(path.c_str());
        ForgetTemporary(spoolTicket);
    }
    // cairo's output callback. The replacement gets each chunk in one call, while the descriptor
    // loop retries partial writes and EINTR. After the first error, later chunks are skipped, so
    // writeError keeps the first errno.
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
        auto* document = static_cast<TDocument*>(closure);
        if (document->writeError == 0 && document->pdf && !document->pdf->Write(data, length))
            document->writeError = document->pdf->Fault().Error;
        while (!document->pdf && length > 0 && document->writeError == 0) {
            const ssize_t n = ::write(document->spoolFd, data, length);
            if (n > 0) {
                data += n;
                length -= static_cast<unsigned int>(n);
            } else if (n < 0 && errno != EINTR) {
                document->writeError = errno;
            }
        }
        return document->writeError == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }
};

// ---- TPrinterCanvas ----

TPrinterCanvas::~TPrinterCanvas() {
    // The canvas lets go of the DC before the DC and its bitmap are deleted.
    SetHandle(nullptr);
    if (pageDc_) DeleteDC(pageDc_);
    if (page_) DeleteObject(page_);
}

// Makes the page bitmap once, at page width by height and 32 bits. Each call clears it to white
// and marks it used. FlushPage releases the handle, so the next drawing starts on a clean page.
void TPrinterCanvas::CreateHandle() {
    // The picture of the page, made when something draws on it and kept for the following pages.
    if (!page_) {
        page_ = CreateBitmap(printer_->GetPageWidth(), printer_->GetPageHeight(), 1, 32);
        pageDc_ = CreateCompatibleDC(nullptr);
        SelectObject(pageDc_, page_);
    }
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    zorvy::FillRect(pageDc_, Rect(0, 0, page_->width, page_->height), white);
    DeleteObject(white);
    pageUsed_ = true;
    SetHandle(pageDc_);
}

// Text is not drawn into the bitmap: it is recorded, with the font and its pixels per inch, and
// FlushPage draws it over the picture with pango. It throws when no document is open.
void TPrinterCanvas::TextOut(int x, int y, const std::string& text) {
    printer_->CheckPrinting();
    TPrinter::TTextRun run;
    run.x = x;
    run.y = y;
    run.text = text;
    run.font = GetFont()->LogFont();
    run.fontPixelsPerInch = GetFont()->PixelsPerInch;
    run.color = ColorToRGB(GetFont()->GetColor());
    printer_->runs_.push_back(std::move(run));
}

// Measures with the font height scaled to the printer's resolution, on a screen DC. An empty text
// is measured as a space for its height, with the width then set to 0.
TSize TPrinterCanvas::TextExtent(const std::string& text) {
    LOGFONT font = GetFont()->LogFont();
    font.lfHeight = printer_->PrinterFontHeight(*GetFont());
    HDC dc = CreateScreenDC();
    HFONT handle = CreateFontIndirect(font);
    HFONT old = SelectObject(dc, handle);
    TSize size;
    GetTextExtentPoint32(dc, text.empty() ? std::string_view(" ") : std::string_view(text), size);
    if (text.empty()) size.cx = 0;
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    return size;
}

// ---- TPrinter ----

TPrinter::TPrinter() : canvas_(std::make_unique<TPrinterCanvas>(this)) {}

TPrinter::~TPrinter() {
    if (printing_) Abort();
}

// The queue list is read once and kept until Refresh.
const std::vector<std::string>& TPrinter::GetPrinters() {
    if (!printersKnown_) {
        printers_ = ListPrinterQueues(ToolFolder);
        printersKnown_ = true;
    }
    return printers_;
}

// Refresh also drops the chosen queue, back to -1 (the first).
void TPrinter::Refresh() {
    printersKnown_ = false;
    printerIndex_ = -1;
}

void TPrinter::SetPrinterIndex(int index) {
    // -1 is allowed and means the first queue.
    if (index < -1 || index >= static_cast<int>(GetPrinters().size())) throw EPrinter("Printer index out of range");
    printerIndex_ = index;
}

std::string TPrinter::GetPrinterName() {
    const auto& printers = GetPrinters();
    if (printers.empty()) return {};
    return printers[static_cast<std::size_t>(printerIndex_ < 0 ? 0 : printerIndex_)];
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
    if (printing_) throw EPrinter("Printing in progress");
    orientation_ = value;
}

int TPrinter::GetPageWidth() const {
    // At a resolution of 300 in portrait: (210/25.4 - 0.5) * 300 = 7.7677 * 300, rounded to 2330
    // pixels.
    const double inches = (orientation_ == poPortrait ? PaperWidthInches : PaperHeightInches) - 2 * MarginInches;
    return static_cast<int>(std::lround(inches * GetResolution()));
}

int TPrinter::GetPageHeight() const {
    const double inches = (orientation_ == poPortrait ? PaperHeightInches : PaperWidthInches) - 2 * MarginInches;
    return static_cast<int>(std::lround(inches * GetResolution()));
}

// Converts the font's height from its own pixels per inch to the printer's resolution. A height of
// 0 stands for -11 at 96 ppi. A -16 font at 96 ppi and a resolution of 600 gives -100.
int TPrinter::PrinterFontHeight(const TFont& font) const {
    const int ppi = font.PixelsPerInch > 0 ? font.PixelsPerInch : 96;
    const int h = font.GetHeight() == 0 ? -11 * ppi / 96 : font.GetHeight();
    return static_cast<int>(std::lround(static_cast<double>(h) * GetResolution() / ppi));
}

void TPrinter::CheckPrinting() const {
    if (!printing_) throw EPrinter("Printer is not currently printing");
}

void TPrinter::BeginDoc() {
    if (printing_) throw EPrinter("Printing in progress");
    // With no file named, at least one queue must exist.
    if (FileName.empty() && GetPrinters().empty()) throw EInOutError("No printer is installed");
    auto document = std::make_unique<TDocument>();
    if (FileName.empty()) {
        // mkstemps replaces the six X's and keeps the 4-character ".pdf" suffix.
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvy-print-XXXXXX.pdf").string();
        document->spoolFd = mkstemps(pattern.data(), 4);
        if (document->spoolFd < 0) {
            const int error = errno;
            throw EInOutError("Cannot create a temporary file for printing", TFileFault{pattern, error});
        }
        document->path = pattern;
        document->spooled = true;
        // The ticket records the temporary by device and inode, so a program ending that skips the
        // destructor can still remove it.
        if (struct stat made {}; ::fstat(document->spoolFd, &made) == 0)
            document->spoolTicket = RememberTemporary(pattern, made.st_dev, made.st_ino);
    } else {
        document->path = FileName;
        // A fault with a non-empty path means the replacement could not be set up.
        const TFileFault& fault = document->pdf.emplace(FileName).Fault();
        if (!fault.Path.empty())
            throw EInOutError("Cannot create file \"" + FileName + "\". " + std::strerror(fault.Error), fault);
    }
    // One device pixel is 72/resolution points, and the surface includes the margins. At 300:
    // (2330 + 150) * 0.24 = 595.2 points wide.
    const double points = 72.0 / GetResolution();
    const double margin = MarginInches * GetResolution();
    document->surface = cairo_pdf_surface_create_for_stream(&TDocument::Write, document.get(),
                                                            (GetPageWidth() + 2 * margin) * points,
                                                            (GetPageHeight() + 2 * margin) * points);
    if (cairo_surface_status(document->surface) != CAIRO_STATUS_SUCCESS)
        throw EInOutError("Cannot create file \"" + document->path + "\"", TFileFault{document->path});
    if (!Title.empty()) cairo_pdf_surface_set_metadata(document->surface, CAIRO_PDF_METADATA_TITLE, Title.c_str());
    // The printer's state changes only after every step that can throw, so a failed BeginDoc
    // leaves it not printing.
    document_ = std::move(document);
    runs_.clear();
    canvas_->SetHandle(nullptr);
    canvas_->pageUsed_ = false;
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    lastJob_ = {};
}

void TPrinter::FlushPage() {
    // Scaling to device pixels and shifting by the margin makes (0,0) the corner of the printable
    // area, the same origin the canvas and the runs use.
    cairo_t* cr = cairo_create(document_->surface);
    const double margin = MarginInches * GetResolution();
    cairo_scale(cr, 72.0 / GetResolution(), 72.0 / GetResolution());
    cairo_translate(cr, margin, margin);
    if (canvas_->pageUsed_) {
        // The picture goes in only when something was drawn on it.
        const TBitmapObject* page = canvas_->page_;
        bool blank = true;
        // The top byte is ignored, so only colour decides whether the page is blank.
        for (std::size_t i = 0; blank && i < page->bits.size(); ++i)
            blank = (page->bits[i] & 0xFFFFFF) == 0xFFFFFF;
        if (!blank) {
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page->width, page->height);
            auto* data = cairo_image_surface_get_data(image);
            const int stride = cairo_image_surface_get_stride(image);
            cairo_surface_flush(image);
            // Rows are copied one at a time because cairo's stride may be wider than the bitmap's
            // 4 bytes per pixel.
            for (int y = 0; y < page->height; ++y)
                std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, page->Row(y),
                            static_cast<std::size_t>(page->width) * 4);
            // cairo must be told after its pixels are written directly, or it may use stale data.
            cairo_surface_mark_dirty(image);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(image);
        }
        // Releasing the handle means the next drawing calls CreateHandle, which clears the page.
        canvas_->SetHandle(nullptr);
        canvas_->pageUsed_ = false;
    }
    for (const TTextRun& run : runs_) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, run.font.lfFaceName.empty() ? "Sans" : run.font.lfFaceName.c_str());
        const int ppi = run.fontPixelsPerInch > 0 ? run.fontPixelsPerInch : 96;
        const int height = run.font.lfHeight == 0 ? -11 * ppi / 96 : run.font.lfHeight;
        // A negative height is the em size; a positive one the whole cell, of which the em is about 4/5.
        double pixels = std::abs(height) * static_cast<double>(GetResolution()) / ppi;
        if (height > 0) pixels *= 0.8;
        pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
        pango_font_description_set_weight(desc, run.font.lfWeight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        if (run.font.lfItalic) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
        pango_layout_set_font_description(layout, desc);
        pango_layout_set_text(layout, run.text.c_str(), static_cast<int>(run.text.size()));
        // The colour holds red in the low byte and blue in bits 16-23.
        cairo_set_source_rgb(cr, (run.color & 0xFF) / 255.0, ((run.color >> 8) & 0xFF) / 255.0,
                             ((run.color >> 16) & 0xFF) / 255.0);
        cairo_move_to(cr, run.x, run.y);
        pango_cairo_show_layout(cr, layout);
        pango_font_description_free(desc);
        g_object_unref(layout);
    }
    runs_.clear();
    // A page is emitted even when nothing was drawn or written on it.
    cairo_show_page(cr);
    cairo_destroy(cr);
}

void TPrinter::NewPage() {
    CheckPrinting();
    FlushPage();
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    CheckPrinting();
    FlushPage();
    // Printing ends before anything that can throw, so a failed write still leaves the printer
    // free for a new BeginDoc.
    printing_ = false;
    // The document (and its temporary file) goes when this returns, also when the queue refuses it.
    const std::unique_ptr<TDocument> document = std::move(document_);
    // Finishing writes the rest of the PDF through Write, so writeError is complete only after
    // this.
    cairo_surface_finish(document->surface);
    const cairo_status_t status = cairo_surface_status(document->surface);
    if (status == CAIRO_STATUS_SUCCESS && !document->writeError) {
        if (document->pdf) {
            // Commit puts the finished PDF in place of the named file.
            if (!document->pdf->Commit()) document->writeError = document->pdf->Fault().Error;
        } else if (::close(std::exchange(document->spoolFd, -1)) != 0) {
            document->writeError = errno;
        }
    }
    if (status != CAIRO_STATUS_SUCCESS || document->writeError) {
        const std::string reason =
            document->writeError ? std::strerror(document->writeError) : cairo_status_to_string(status);
        // The PDF's own fault says also where the old content of a PDF that may be damaged is kept.
        TFileFault fault = document->pdf ? document->pdf->Fault() : TFileFault{};
        // Without a fault from the replacement, the error names the document's path and the errno.
        if (fault.Path.empty()) fault = TFileFault{document->path, document->writeError};
        throw EInOutError("Cannot write file \"" + document->path + "\": " + reason, fault);
    }
    TEndedJob job;
    // pageNumber_ starts at 1 and each NewPage adds one, so it is the number of pages emitted.
    job.Pages = pageNumber_;
    if (FileName.empty()) {
        job.Queue = GetPrinterName();
        // The record shows at least one copy; SpoolPdf is given Copies as set.
        job.Copies = std::max(Copies, 1);
        job.Waiting = SpoolPdf(ToolFolder, job.Queue, Title, Copies, document->path);
    } else {
        job.FileName = FileName;
    }
    lastJob_ = job;
}

void TPrinter::Abort() {
    if (!printing_) return;
    printing_ = false;
    aborted_ = true;
    runs_.clear();
    canvas_->SetHandle(nullptr);
    canvas_->pageUsed_ = false;
    // What was written goes; a PDF it was to replace stays as it was.
    document_.reset();
}

TPrinter* Printer() {
    // One printer shared by the whole program, made on first use.
    static TPrinter printer;
    return &printer;
}

// ---- TPrinterText ----

void TPrinterText::Rewrite() {
    printer_->BeginDoc();
    y_ = 0;
}

void TPrinterText::WriteLine(const std::string& line) {
    TPrinterCanvas* canvas = printer_->GetCanvas();
    const int height = canvas->TextHeight(line);
    // A new page starts only when the line does not fit and the page already has something on it,
    // so a line taller than the page is printed at the top instead of forcing empty pages.
    if (y_ > 0 && y_ + height > printer_->GetPageHeight()) {
        printer_->NewPage();
        y_ = 0;
    }
    canvas->TextOut(0, y_, line);
    y_ += height;
}

void TPrinterText::Close() {
    printer_->EndDoc();
}

} // namespace zorvy
