// A private CUPS scheduler for tests, with one PDF queue.
//
// cupsd runs in the foreground with its own configuration, spool, state and log
// folders under a fresh temporary folder, listening only on a socket there, and is
// stopped (its folder removed) at the end. The queue prints through cups-pdf,
// which must run as root and reads its queue's settings from /etc/cups: the
// scheduler puts a file of its own there for its queue and removes it again.
// Every wait is bounded. When the scheduler cannot start, `skip_reason` says why.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "os/process.h"

extern char** environ;

namespace test {

class PrivateCups {
 public:
  // with_queue false leaves the queue to be added by the test (lpadmin -p queue).
  explicit PrivateCups(bool with_queue = true) : with_queue_(with_queue) {
    if (geteuid() != 0) {
      skip_reason = "the PDF queue's backend (cups-pdf) needs root";
      return;
    }
    for (const char* program : {"cupsd", "lpadmin", "lp", "lpstat", "pdftotext"})
      if (os::find_program(program).empty() && !std::filesystem::exists(sbin + program)) {
        skip_reason = std::string(program) + " is not installed (scripts/deps.sh installs it)";
        return;
      }
    if (!std::filesystem::exists(ppd)) {
      skip_reason = "no cups-pdf PPD at " + ppd;
      return;
    }
    char tmpl[] = "/tmp/rpcups.XXXXXX";
    if (!mkdtemp(tmpl)) {
      skip_reason = "no temporary folder";
      return;
    }
    dir = tmpl;
    queue = "radioprog-test-" + dir.substr(dir.rfind('.') + 1);
    socket = dir + "/cups.sock";
    pdf_dir = dir + "/pdf";
    configure();
    start();
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!reaped(5000)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (!pdf_conf_.empty()) std::filesystem::remove(pdf_conf_);
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Runs a CUPS command against this scheduler; true when it succeeds.
  bool run(std::vector<std::string> argv) const {
    if (!std::filesystem::exists(argv[0]) && os::find_program(argv[0]).empty())
      argv[0] = sbin + argv[0];
    return os::run_program(argv, {}, 20000, {"CUPS_SERVER=" + socket}).succeeded();
  }

  // The texts of the first `count` PDFs (in job order) once every job of the
  // queue is done; fewer when they do not come within a minute.
  std::vector<std::string> pdf_texts(std::size_t count) const {
    std::vector<std::string> files;
    for (int i = 0; i < 240; ++i) {
      files = pdfs();
      if (files.size() >= count && no_jobs_left()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::vector<std::string> texts;
    for (const std::string& f : files) {
      const os::run_result r = os::run_program({"pdftotext", "-layout", f, "-"}, {}, 20000);
      texts.push_back(r.output);
    }
    return texts;
  }

  // A field of pdfinfo's ("Title", "Pages") for each PDF there is, in job order.
  std::vector<std::string> pdf_info(const std::string& field) const {
    std::vector<std::string> values;
    for (const std::string& f : pdfs()) {
      const std::string info = "\n" + os::run_program({"pdfinfo", f}, {}, 20000).output;
      const std::size_t at = info.find("\n" + field + ":");
      const std::size_t from = info.find_first_not_of(' ', at + field.size() + 2);
      values.push_back(at == std::string::npos ? ""
                                               : info.substr(from, info.find('\n', from) - from));
    }
    return values;
  }

  std::string skip_reason;  // empty when the scheduler and its queue are up
  std::string dir, socket, queue, pdf_dir;

 private:
  void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  void configure() {
    chmod(dir.c_str(), 0755);  // the filters run as user lp and must reach the spool
    for (const char* sub : {"/spool", "/cache", "/state", "/log", "/pdf", "/pdfspool"})
      std::filesystem::create_directory(dir + sub);
    std::filesystem::create_directory(dir + "/tmp");
    chmod((dir + "/tmp").c_str(), 01777);
    write(dir + "/cupsd.conf",
          "Listen " + socket +
              "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    write(dir + "/cups-files.conf", "ServerRoot " + dir + "\nRequestRoot " + dir +
                                        "/spool\nTempDir " + dir + "/tmp\nCacheDir " + dir +
                                        "/cache\nStateDir " + dir + "/state\nErrorLog " + dir +
                                        "/log/error_log\nAccessLog " + dir +
                                        "/log/access_log\nPageLog " + dir + "/log/page_log\n");
    pdf_conf_ = "/etc/cups/cups-pdf-" + queue + ".conf";
    std::ofstream conf(pdf_conf_);
    conf << "Out " << pdf_dir << "\nAnonDirName " << pdf_dir << "\nSpool " << dir
         << "/pdfspool\nLog " << dir << "/log\n";
    if (!conf) {
      skip_reason = "cannot write " + pdf_conf_;
      pdf_conf_.clear();
    }
  }

  void start() {
    if (!skip_reason.empty()) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = dir + "/log/cupsd.out";
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::string cupsd = os::find_program("cupsd");
    if (cupsd.empty()) cupsd = sbin + "cupsd";
    std::vector<std::string> args = {
        cupsd, "-f", "-c", dir + "/cupsd.conf", "-s", dir + "/cups-files.conf"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int error = posix_spawn(&pid_, cupsd.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
      pid_ = 0;
      skip_reason = "cupsd could not be started: " + std::string(std::strerror(error));
      return;
    }
    for (int i = 0; i < 100 && !answers(); ++i) {
      if (reaped(0)) {
        skip_reason = "cupsd ended at once: " + log_tail();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!answers()) {
      skip_reason = "cupsd did not answer within 10 s: " + log_tail();
      return;
    }
    if (with_queue_ &&
        !run({"lpadmin", "-p", queue, "-E", "-v", "cups-pdf:/" + queue, "-P", ppd, "-o",
              "pdftops-renderer-default=pdftocairo", "-o", "printer-is-shared=false"}))
      skip_reason = "the PDF queue could not be added: " + log_tail();
  }

  bool answers() const {
    return std::filesystem::exists(socket) &&
           os::run_program({"lpstat", "-r"}, {}, 5000, {"CUPS_SERVER=" + socket, "LC_ALL=C"})
                   .output.find("scheduler is running") != std::string::npos;
  }

  bool no_jobs_left() const {
    const os::run_result r =
        os::run_program({"lpstat", "-o", queue}, {}, 5000, {"CUPS_SERVER=" + socket});
    return r.succeeded() && r.output.empty();
  }

  std::vector<std::string> pdfs() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pdf_dir, ec))
      if (e.path().extension() == ".pdf") files.push_back(e.path());
    // Named after the job's title with its number, "-job_N", after it (or before
    // it, untitled): in job order.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
      return job_number(a) < job_number(b);
    });
    return files;
  }

  static int job_number(const std::string& file) {
    const std::size_t at = file.rfind("job_");
    return at == std::string::npos ? 0 : std::atoi(file.c_str() + at + 4);
  }

  // True once cupsd has ended, waiting up to ms for it.
  bool reaped(int ms) {
    for (int waited = 0;; waited += 50) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return true;
      }
      if (waited >= ms) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::string log_tail() const {
    std::string text;
    for (const char* name : {"/log/cupsd.out", "/log/error_log"}) {
      std::ifstream in(dir + name);
      text.append(std::istreambuf_iterator<char>(in), {});
    }
    return text.size() > 400 ? text.substr(text.size() - 400) : text;
  }

  const std::string sbin = "/usr/sbin/";
  const std::string ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
  std::string pdf_conf_;
  pid_t pid_ = 0;
  bool with_queue_;
};

}  // namespace test
