// The Print menu's listings: readiness, the date header, the pages, and the
// handing over to the printer.
#include "print/listing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>

#include "kit/backend.h"
#include "kit/status.h"
#include "os/clock.h"
#include "os/io.h"
#include "pages/page_editor.h"
#include "print/printer.h"

namespace {

constexpr int unit_fleet_pages[] = {301, 302, 303, 304};
constexpr int network_pages[] = {305, 306, 307, 308, 309, 310};

// Printing draws a page without entering it, so any access level does.
constexpr int print_access_level = 1;

// Each listing with the title its print job gets.
struct Listing {
  int code;
  int16_t (*print)(const char* device, FILE* stream);
  const char* title;
};
constexpr Listing listings[] = {{401, print_unit_fleet_data, "radioprog unit & fleet data"},
                                {402, print_netwk_data, "radioprog network data"}};

// Each page after the first starts on a new sheet.
int16_t print_pages(std::span<const int> codes, const char* device, FILE* stream) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) std::fputc('\f', stream);
    create_form(codes[i], print_access_level, device, stream);
  }
  return 1;
}

// Shows the system's text, then the detail (what is missing, where the listing
// went) after the separator, the detail cut at its start to fit one line of the
// status line.
void tell(int mode, const char* text, const std::string& detail, const char* separator = ": ") {
  std::string shown = std::string(text) + separator;
  const std::size_t room = static_cast<std::size_t>(status_width) - shown.size();
  if (detail.empty())
    shown = text;
  else
    shown += detail.size() <= room ? detail : "..." + detail.substr(detail.size() - room + 3);
  info(mode, "%s", shown.c_str());
}

// A listing put together in a private temporary file, removed when done: the
// page editor appends each page's rows to it by name, the header and the page
// titles go through its stream.
class ListingFile {
 public:
  ListingFile() = default;
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;
  ~ListingFile() {
    if (stream_) std::fclose(stream_);
    if (!path_.empty()) unlink(path_.c_str());
  }

  // False with error set when the file cannot be made.
  bool open(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp && *tmp ? tmp : "/tmp";
    std::string path = dir + "/radioprog-listing-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
      error = "listing file in " + dir + ": " + std::strerror(errno);
      return false;
    }
    path_ = path;
    stream_ = fdopen(fd, "a");  // the rows are appended to it by name meanwhile
    if (!stream_) {
      error = path_ + ": " + std::strerror(errno);
      close(fd);
    }
    return stream_ != nullptr;
  }

  const char* path() const { return path_.c_str(); }
  FILE* stream() const { return stream_; }

  // The whole listing as written; false with error set when it could not be
  // written or read back.
  bool text(std::string& out, std::string& error) const {
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
      error = path_ + ": " + std::strerror(errno);
      return false;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? -1 : 0;
    char buf[8192];
    while (fd >= 0 && (n = os::read_some(fd, buf, sizeof buf)) > 0)
      out.append(buf, static_cast<std::size_t>(n));
    if (n < 0) error = path_ + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return n == 0;
  }

 private:
  std::string path_;
  FILE* stream_ = nullptr;
};

}  // namespace

int16_t printer_handler(int code, const std::string& target) {
  Printer printer = printer_for(target);
  if (!prn_ready(printer) && !initialise_prn(printer)) {
    tell(0, "Printer not ready", printer.missing);
    return 0;
  }
  char date[11];
  make_date(date);
  ListingFile listing;
  std::string error;
  if (!listing.open(error)) {
    tell(1, "Can't address printer", error);
    return 0;
  }
  std::fprintf(listing.stream(), "\n\nDate  (d/m/y): %s\n\n\n", date);
  std::string title;
  for (const Listing& l : listings)
    if (l.code == code) {
      l.print(listing.path(), listing.stream());
      title = l.title;
    }
  std::string text;
  if (!listing.text(text, error)) {
    tell(1, "Printing failed", error);
    return 0;
  }
  const delivery sent = send_listing(printer, text, title, error);
  // Keys typed while the printer took the listing would dismiss its message unread.
  kit::backend().flush_input();
  switch (sent) {
    case delivery::sent: tell(0, "Listing sent to", printer.destination, " "); return 1;
    case delivery::unreachable: tell(1, "Can't address printer", error); return 0;
    case delivery::failed: break;
  }
  tell(1, "Printing failed", error);
  return 0;
}

int16_t print_unit_fleet_data(const char* device, FILE* stream) {
  return print_pages(unit_fleet_pages, device, stream);
}

int16_t print_netwk_data(const char* device, FILE* stream) {
  return print_pages(network_pages, device, stream);
}

void make_date(char (&text)[11]) {
  const std::time_t now = os::wall_time();
  std::tm local{};
  localtime_r(&now, &local);
  if (std::strftime(text, sizeof text, "%d/%m/%Y", &local) == 0) text[0] = '\0';
}
