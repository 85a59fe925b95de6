#pragma once
// Small helpers the tests share: temporary folders, whole files, hostile entries,
// steps run in a child process, and answering the modal dialogs that the code under
// test opens.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"

// The temporary folders a test process made, removed with everything in them when that
// process ends. A child forked by a test ends without touching them: the folders belong
// to the process that made them.
class TempFolders {
 public:
  ~TempFolders() {
    if (::getpid() != owner_) return;
    std::error_code ignored;
    for (const auto& folder : folders_) std::filesystem::remove_all(folder, ignored);
  }
  void Add(const std::string& folder) { folders_.push_back(folder); }

 private:
  pid_t owner_ = ::getpid();
  std::vector<std::string> folders_;
};

inline TempFolders& MadeTempFolders() {
  static TempFolders folders;
  return folders;
}

// A fresh folder /tmp/flimmerbox-NAME-XXXXXX/, with the trailing "/".
inline std::string MakeTempFolder(const std::string& name) {
  std::string pattern = "/tmp/flimmerbox-" + name + "-XXXXXX";
  const std::string folder = std::string(::mkdtemp(pattern.data())) + "/";
  MadeTempFolders().Add(folder);
  return folder;
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Lets the event loop run until `done` holds, five seconds at most; tells whether it holds.
inline bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) QTest::qWait(10);
  return done();
}

// What a careless or hostile neighbour may leave where the program expects its own
// plain file (or nothing). Links point at `target`, which the test keeps to check that
// its bytes stay unchanged.
enum class Planted { Nothing, File, Symlink, DanglingSymlink, NamedPipe, Folder, Device, HardLink };

inline const char* NameOf(Planted kind) {
  const char* names[] = {"nothing", "file", "symlink", "dangling symlink", "named pipe", "folder", "device", "hard link"};
  return names[static_cast<int>(kind)];
}

inline void Plant(Planted kind, const std::string& path, const std::string& target) {
  namespace fs = std::filesystem;
  switch (kind) {
    case Planted::Nothing: break;
    case Planted::File: std::ofstream(path, std::ios::binary) << "old\r\n"; break;
    case Planted::Symlink: fs::create_symlink(target, path); break;
    case Planted::DanglingSymlink: fs::create_symlink(target + ".missing", path); break;
    case Planted::NamedPipe: ::mkfifo(path.c_str(), 0666); break;
    case Planted::Folder: fs::create_directory(path); break;
    case Planted::Device: ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)); break;  // like /dev/zero: endless
    case Planted::HardLink: fs::create_hard_link(target, path); break;
  }
}

// A reader on a named pipe, opened without waiting; Empty() tells (once) whether no
// byte came through it, and closes it.
class PipeReader {
 public:
  explicit PipeReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}
  ~PipeReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Empty() {
    char byte;
    const bool empty = ::read(fd_, &byte, 1) <= 0;
    ::close(fd_);
    fd_ = -1;
    return empty;
  }

 private:
  int fd_;
};

// Runs a step in a child process and returns its result, or nothing when it had not
// ended after `seconds`: a step that waits for a named pipe's partner then fails its
// test instead of hanging it. The step must do without Qt (the child has no event
// loop) and reports through its result only; its effects on files stay visible.
inline std::optional<int> RunInChild(int seconds, const std::function<int()>& step) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(step());
  for (int waited = 0; waited < seconds * 100; ++waited) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return std::nullopt;
}

// The text a dialog shows: the button dialog's label named "label", else the caption
// of its first label that has one (TMyLabel), else nothing.
inline QString DialogText(const QDialog& dialog) {
  if (auto* label = dialog.findChild<QLabel*>("label")) return label->text();
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    const QVariant caption = child->property("Caption");
    if (caption.isValid()) return caption.toString();
  }
  return {};
}

// Answers a dialog as Return does: presses the button that has the focus, else the
// default button, else the first one; a dialog without buttons is closed.
inline void AnswerAsReturnDoes(QDialog& dialog) {
  QPushButton* button = qobject_cast<QPushButton*>(dialog.focusWidget());
  const auto buttons = dialog.findChildren<QPushButton*>();
  for (QPushButton* candidate : buttons) {
    if (button == nullptr && candidate->isDefault()) button = candidate;
  }
  if (button == nullptr && !buttons.isEmpty()) button = buttons.front();
  if (button != nullptr) {
    button->click();
  } else {
    dialog.close();
  }
}

// While it lives, answers every modal dialog as it opens: plain message boxes with
// OK, the program's own dialogs as Return does. Keeps the texts shown (Windows-1252,
// and as shown in `shown`) and the captions, in the order the dialogs opened.
class ModalAnswerer {
 public:
  ModalAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      captions.push_back(FromQt(modal->windowTitle()));
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        shown.push_back(box->text());
        texts.push_back(FromQt(box->text()));
        box->accept();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        shown.push_back(DialogText(*dialog));
        texts.push_back(FromQt(shown.back()));
        AnswerAsReturnDoes(*dialog);
      }
    });
    timer_.start(5);
  }
  std::vector<std::string> texts;
  std::vector<QString> shown;
  std::vector<std::string> captions;

 private:
  QTimer timer_;
};
