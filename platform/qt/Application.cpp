/*
 * Ties the program's application object and parts of its widgetset to Qt. TApplication owns the
 * QApplication through State, Run enters its event loop, and TerminateApplication makes that loop
 * return with the exit code. Finish ends the process on the spot under Wayland and simply returns
 * elsewhere, so callers must be ready for both.
 */
#include "platform/Application.h"

#include <QApplication>
#include <QIcon>
#include <QMetaObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/Activation.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtWidgetset.h"

struct TApplication::State {
  QApplication application;
  // QApplication keeps the reference to argc, so argc and argv must outlive this object; a
  // by-value parameter here would dangle.
  State(int& argc, char** argv) : application(argc, argv) {}
};

// The token first: Qt takes DESKTOP_STARTUP_ID out of the environment when it connects.
TApplication::TApplication(int& argc, char** argv) {
  KeepActivationToken();
  state_ = std::make_unique<State>(argc, argv);
  QApplication::setWindowIcon(QIcon(":/MAINICON.ico"));
}

TApplication::~TApplication() = default;

void TApplication::SetApplicationId(const std::string& id) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::Finish(int exitCode) { EndBeforeWaylandTeardown(exitCode); }

void QtWidgetset::TerminateApplication(int exitCode) { QApplication::exit(exitCode); }

// Queued even when called from the application's own thread: the function runs once control is
// back in the event loop.
void QtWidgetset::CallSoon(std::function<void()> fn) {
  QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
}

// Lower case needs Unicode's rules for every script, which Qt has.
ReadableText QtWidgetset::DefaultApplicationTitle(const std::string& executableFileName) {
  const QString name = QString::fromStdString(executableFileName.substr(0, executableFileName.find('.')));
  // Counts UTF-16 units: a first character outside the basic plane takes two, and splitting it
  // would break it. PAINT.bin gives "Paint".
  const qsizetype first = name.isEmpty() ? 0 : (name[0].isHighSurrogate() ? 2 : 1);
  return ReadableText::FromUtf8((name.left(first) + name.mid(first).toLower()).toStdString());
}

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

void EndBeforeWaylandTeardown(int exitCode) {
  if (!OnWayland()) return;
  // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
