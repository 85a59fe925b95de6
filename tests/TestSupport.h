#pragma once
// Small helpers the tests share: temporary folders, whole files, and answering the
// modal dialogs that the code under test opens.
#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/QtText.h"

// A fresh folder /tmp/flimmerbox-NAME-XXXXXX/, with the trailing "/".
inline std::string MakeTempFolder(const std::string& name) {
  std::string pattern = "/tmp/flimmerbox-" + name + "-XXXXXX";
  return std::string(::mkdtemp(pattern.data())) + "/";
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

// While it lives, answers every modal dialog as it opens: plain message boxes with
// OK, the program's button dialogs with their first button. Keeps the texts shown
// (Windows-1252) and the captions.
class ModalAnswerer {
 public:
  ModalAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      captions.push_back(FromQt(modal->windowTitle()));
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts.push_back(FromQt(box->text()));
        box->accept();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        texts.push_back(FromQt(dialog->findChild<QWidget*>("label")->property("text").toString()));
        dialog->findChild<QPushButton*>()->click();
      }
    });
    timer_.start(5);
  }
  std::vector<std::string> texts;
  std::vector<std::string> captions;

 private:
  QTimer timer_;
};
