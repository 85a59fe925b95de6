#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "platform/Folders.h"

namespace {

std::string LockPath(const std::string& folder, const std::string& name) { return folder + "/" + name + ".lock"; }
QString SocketPath(const std::string& folder, const std::string& name) {
  return QString::fromStdString(folder + "/" + name + ".socket");
}

void Answer(QLocalSocket* socket, const std::function<void(const std::string&)>& onActivate) {
  if (!socket->canReadLine()) return;
  const QByteArray line = socket->readLine().trimmed();
  if (line.startsWith("activate")) {
    onActivate(line.mid(9).toStdString());
    socket->write("ok\n");
    socket->flush();
  }
  socket->disconnectFromServer();
}

}  // namespace

InstanceLock::InstanceLock(int fd, QLocalServer* server) : fd_(fd), server_(server) {}

InstanceLock::~InstanceLock() {
  delete server_;
  ::close(fd_);  // closing drops the lock; the lock file itself stays
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& programName,
                                                    std::function<void(const std::string&)> onActivate) {
  const std::string folder = RuntimeFolder(programName);
  if (folder.empty()) return nullptr;
  const int fd = ::open(LockPath(folder, programName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  // Holding the lock, any socket left behind belongs to a dead instance.
  auto* server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  const QString socketPath = SocketPath(folder, programName);
  QLocalServer::removeServer(socketPath);
  server->listen(socketPath);
  QObject::connect(server, &QLocalServer::newConnection, server, [server, onActivate] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onActivate] { Answer(socket, onActivate); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      Answer(socket, onActivate);
    }
  });
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd, server));
}

bool ActivateRunningInstance(const std::string& programName, const std::string& token, int timeoutMs) {
  const std::string folder = RuntimeFolder(programName);
  if (folder.empty()) return false;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(folder, programName));
    if (socket.waitForConnected(200)) {
      socket.write(QByteArray("activate ") + QByteArray::fromStdString(token) + "\n");
      socket.flush();
      while (clock.elapsed() < timeoutMs && !socket.canReadLine()) {
        if (!socket.waitForReadyRead(100) && socket.state() != QLocalSocket::ConnectedState) break;
      }
      if (socket.canReadLine() && socket.readLine().trimmed() == "ok") return true;
    }
    QThread::msleep(50);
  }
  return false;
}
