/*
 * Puts descriptor watches, timers and a nested event loop on top of Qt, behind types whose Qt
 * members stay hidden in Impl. Callbacks arrive from the running event loop. Farewell turns the
 * deletion of an object into a call: RunFromLoop deletes it from the loop, AtApplicationEnd leaves
 * that to the application object.
 */
#include "platform/posix/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace {

// Calls its task when it is deleted: by the application object, its parent, or
// earlier by a deferred deletion.
class Farewell : public QObject {
 public:
  // The application object must exist by now, since it becomes the parent that deletes this one at
  // the end.
  explicit Farewell(std::function<void()> task) : QObject(QCoreApplication::instance()), task_(std::move(task)) {}
  ~Farewell() override {
    // If the application goes before a deferred deletion is due, the task runs then instead of
    // being lost.
    if (task_) task_();
  }

 private:
  std::function<void()> task_;
};

}  // namespace

struct ReadWatch::Impl {
  Impl(int fd, std::function<void()> onReadable) : notifier(fd, QSocketNotifier::Read), onReadable(std::move(onReadable)) {
    // "this->" picks the member: the parameter of the same name has been moved from and ends with
    // the constructor.
    QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [this] { this->onReadable(); });
  }
  ~Impl() { notifier.setEnabled(false); }  // before the caller's descriptor goes

  QSocketNotifier notifier;
  std::function<void()> onReadable;
};

ReadWatch::ReadWatch(int fd, std::function<void()> onReadable)
    : impl_(std::make_unique<Impl>(fd, std::move(onReadable))) {}
ReadWatch::~ReadWatch() = default;
void ReadWatch::SetEnabled(bool enabled) { impl_->notifier.setEnabled(enabled); }

struct LoopTimer::Impl {
  QTimer timer;
  std::function<void()> onTimeout;
};

LoopTimer::LoopTimer(std::function<void()> onTimeout, TimerPrecision precision) : impl_(std::make_unique<Impl>()) {
  impl_->onTimeout = std::move(onTimeout);
  impl_->timer.setTimerType(precision == TimerPrecision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
  // The lambda holds the Impl, whose address on the heap stays the same for the timer's whole
  // life.
  Impl* impl = impl_.get();
  QObject::connect(&impl->timer, &QTimer::timeout, &impl->timer, [impl] { impl->onTimeout(); });
}
LoopTimer::~LoopTimer() = default;

void LoopTimer::StartOnce(int ms) {
  impl_->timer.setSingleShot(true);
  impl_->timer.start(ms);
}

void LoopTimer::StartRepeating(int ms) {
  impl_->timer.setSingleShot(false);
  impl_->timer.start(ms);
}

void LoopTimer::Stop() { impl_->timer.stop(); }
bool LoopTimer::Active() const { return impl_->timer.isActive(); }

struct QuietRun::Impl {
  QEventLoop loop;
  QTimer deadline;
};

QuietRun::QuietRun() : impl_(std::make_unique<Impl>()) {
  impl_->deadline.setSingleShot(true);
  impl_->deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&impl_->deadline, &QTimer::timeout, &impl_->loop, &QEventLoop::quit);
}
QuietRun::~QuietRun() = default;

void QuietRun::RunAtMost(int ms) {
  // Restarts a deadline still pending from a run that Quit ended early, so it cannot cut this one
  // short.
  impl_->deadline.start(ms);
  // Returns at the deadline or at Quit, whichever is first. User input is held back meanwhile and
  // delivered later.
  impl_->loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QuietRun::Quit() { impl_->loop.quit(); }

void RunFromLoop(std::function<void()> task) { (new Farewell(std::move(task)))->deleteLater(); }

void AtApplicationEnd(std::function<void()> farewell) { new Farewell(std::move(farewell)); }
