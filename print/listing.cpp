// The Print menu's listings: readiness, the date header, the pages, and the
// handing over to the printer.
#include "print/listing.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <span>

#include "kit/backend.h"
#include "kit/status.h"
#include "os/clock.h"
#include "os/private_folder.h"
#include "pages/page_editor.h"
#include "print/printer.h"

namespace {

constexpr int unit_fleet_pages[] = {unit_identities_code, single_digit_calls_code, acquisition_code,
                                    fleet_identities_code};
constexpr int network_pages[] = {network_identity_code, network_hunt_code,
                                 normal_hunt_code,      network_timeouts_code,
                                 error_parameters_code, channel_frequencies_code};

// Printing draws a page without entering it, so any access level does.
constexpr int print_access_level = 1;

// Each listing with the title its print job gets.
struct Listing {
  int code;
  int16_t (*print)(data_set& set, const char* device, FILE* stream);
  const char* title;
};
constexpr Listing listings[] = {
    {print_unit_fleet_code, print_unit_fleet_data, "radioprog unit & fleet data"},
    {print_network_code, print_netwk_data, "radioprog network data"}};

// Each page after the first starts on a new sheet.
int16_t print_pages(data_set& set, std::span<const int> codes, const char* device, FILE* stream) {
  rule_memory memory;  // a page drawn for printing runs no rule
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) std::fputc('\f', stream);
    create_form(set, memory, codes[i], print_access_level, device, stream);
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

// A listing put together in a file of the program's own scratch folder
// (os/private_folder.h), removed when done: the header, the page titles and the
// pages' rows all go through the stream of the descriptor it was made with, and
// are read back through it.
class ListingFile {
 public:
  ListingFile() = default;
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;
  ~ListingFile() {
    if (!stream_) return;
    std::fclose(stream_);
    os::scratch_folder().discard(name);
  }

  // False with error set when the file cannot be made.
  bool open(std::string& error) {
    os::private_folder& folder = os::scratch_folder();
    const int fd = folder.create(name);
    stream_ = fd < 0 ? nullptr : fdopen(fd, "w+");
    if (!stream_) {
      error = std::string("listing file: ") + std::strerror(errno);
      if (fd >= 0) close(fd);
      return false;
    }
    path_ = folder.path() + "/" + name;
    return true;
  }

  const char* path() const { return path_.c_str(); }
  FILE* stream() const { return stream_; }

  // The whole listing as written; false with error set when it could not be
  // written or read back.
  bool text(std::string& out, std::string& error) const {
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (ok) std::rewind(stream_);
    char buf[8192];
    for (std::size_t n; ok && (n = std::fread(buf, 1, sizeof buf, stream_)) > 0;)
      out.append(buf, n);
    if (ok && !std::ferror(stream_)) return true;
    error = path_ + ": " + std::strerror(errno);
    return false;
  }

 private:
  static constexpr char name[] = "listing.txt";
  std::string path_;
  FILE* stream_ = nullptr;
};

}  // namespace

bool printer_handler(data_set& set, int code, const std::string& target) {
  Printer printer = printer_for(target);
  if (!prn_ready(printer) && !initialise_prn(printer)) {
    tell(0, "Printer not ready", printer.missing);
    return false;
  }
  char date[11];
  make_date(date);
  ListingFile listing;
  std::string error;
  if (!listing.open(error)) {
    tell(1, "Can't address printer", error);
    return false;
  }
  std::fprintf(listing.stream(), "\n\nDate  (d/m/y): %s\n\n\n", date);
  std::string title;
  for (const Listing& l : listings)
    if (l.code == code) {
      l.print(set, listing.path(), listing.stream());
      title = l.title;
    }
  std::string text;
  if (!listing.text(text, error)) {
    tell(1, "Printing failed", error);
    return false;
  }
  const delivery sent = send_listing(printer, text, title, error);
  // Keys typed while the printer took the listing would dismiss its message unread.
  kit::backend().flush_input();
  switch (sent) {
    case delivery::sent: tell(0, "Listing sent to", printer.destination, " "); return true;
    case delivery::unreachable: tell(1, "Can't address printer", error); return false;
    case delivery::failed: break;
  }
  tell(1, "Printing failed", error);
  return false;
}

int16_t print_unit_fleet_data(data_set& set, const char* device, FILE* stream) {
  return print_pages(set, unit_fleet_pages, device, stream);
}

int16_t print_netwk_data(data_set& set, const char* device, FILE* stream) {
  return print_pages(set, network_pages, device, stream);
}

void make_date(char (&text)[11]) {
  const std::time_t now = os::wall_time();
  std::tm local{};
  localtime_r(&now, &local);
  if (std::strftime(text, sizeof text, "%d/%m/%Y", &local) == 0) text[0] = '\0';
}
