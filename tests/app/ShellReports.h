#pragma once
// Answering what the document opener shows: the notice (with its OK button) and the
// plain message box, each recorded with its caption, and with its text (the plain
// box's) or the picture of its label (the notice's, drawn by a windowless label that
// no Qt widget holds as text: NoticePicture gives the one of a text to compare).
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "controls/NoticeDialog.h"
#include "platform/qt/QtText.h"

enum class Shown { Nothing, Notice, PlainBox };

struct Report {
  Shown shown = Shown::Nothing;
  std::string text;  // Windows-1252; the plain box's
  QImage picture;    // the notice's label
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
        reports.push_back({Shown::PlainBox, FromQt(box->text()), {}, box->windowTitle()});
        box->accept();
      } else if (modal->objectName() == "NoticeForm") {
        QWidget* label = modal->findChild<QWidget*>("MyLabel1");
        reports.push_back({Shown::Notice, "", label != nullptr ? label->grab().toImage() : QImage(), modal->windowTitle()});
        if (auto* ok = modal->findChild<QPushButton*>("Okbutton1")) ok->click();
      }
    });
    timer_.start(5);
  }
  std::vector<Report> reports;

 private:
  QTimer timer_;
};

// The picture of the notice's label for the text, as the notice shows it.
inline QImage NoticePicture(const std::string& text) {
  ReportWatcher watcher;
  ShowNotice(text);
  return watcher.reports.size() == 1 ? watcher.reports[0].picture : QImage();
}
