#pragma once
// Answering what the document opener shows: the notice (with its OK button) and the
// plain message box, each recorded with its text and caption.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/QtText.h"

enum class Shown { Nothing, Notice, PlainBox };

struct Report {
  Shown shown = Shown::Nothing;
  std::string text;  // Windows-1252
  QString caption;
};

// While it lives, answers the notices and plain message boxes as they open.
class ReportWatcher {
 public:
  ReportWatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        reports.push_back({Shown::PlainBox, FromQt(box->text()), box->windowTitle()});
        box->accept();
      } else if (auto* label = modal->findChild<TMyLabel*>(); label != nullptr) {
        reports.push_back({Shown::Notice, label->Caption(), modal->windowTitle()});
        modal->findChild<TOkbutton*>()->click();
      }
    });
    timer_.start(5);
  }
  std::vector<Report> reports;

 private:
  QTimer timer_;
};
