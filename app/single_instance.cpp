#include "app/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

#include "platform/data_folder.h"

namespace {

constexpr quint32 handOverMagic = 0x546f6c31;  // "Tol1"
// A program that is busy loading a large catalogue answers when it is done; one that does not answer in
// this time is not going to.
constexpr int answerWithinMs = 30000;

QString folderKey(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return QString::fromLatin1(QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

// The user's runtime folder, which only they can enter: no one else can listen there and be handed the
// user's files, nor block the name. Without one (a bare session), a folder of theirs alone in /tmp, made
// and checked as the runtime folder would be; nothing when it cannot be had.
QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/tolvari-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & 077) != 0)
        return {};
    return own;
}

QString socketPathFor(const QString& folder)
{
    const QString runtime = runtimeFolder();
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/tolvari-") + folderKey(folder);
}

}  // namespace

SingleInstance::SingleInstance(const platform::DataFolder& place)
    : socketName_(socketPathFor(place.folder)), lock_(place.fileBase + QStringLiteral(".lock"))
{
    // Never stale by age: a program may rightly run for weeks. Only a lock whose process is gone is.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The name is given up before the lock: a start in between would otherwise listen under a name this
    // server's close then removes.
    delete server_;
    server_ = nullptr;
}

SingleInstance::Start SingleInstance::start(const QStringList& files)
{
    const Start started = handOver(files);
    // The holder may have ended just as it was to answer.
    return started == Start::NoAnswer && listen() ? Start::First : started;
}

bool SingleInstance::listen()
{
    if (!lock_.tryLock(0))
        return false;
    if (!socketName_.isEmpty()) {
        // Whatever listens under the name now was left by a program that no longer holds the folder.
        QLocalServer::removeServer(socketName_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] { answer(); });
        server_->listen(socketName_);
    }
    return true;
}

SingleInstance::Start SingleInstance::handOver(const QStringList& files)
{
    if (listen())
        return Start::First;
    if (lock_.error() != QLockFile::LockFailedError)
        return Start::First;  // no lock can be made here, and so nothing can be saved either
    if (socketName_.isEmpty())
        return Start::NoAnswer;

    QStringList absolute;
    for (const QString& file : files)
        absolute << QFileInfo(file).absoluteFilePath();
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << handOverMagic << absolute;
    }
    // The other program may hold the lock and not listen yet: it has just started.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < answerWithinMs) {
        QLocalSocket socket;
        socket.connectToServer(socketName_);
        if (!socket.waitForConnected(1000)) {
            if (listen())
                return Start::First;  // the holder has ended meanwhile
            QThread::msleep(100);
            continue;
        }
        socket.write(message);
        const int left = int(answerWithinMs - waited.elapsed());
        if (!socket.waitForBytesWritten(std::max(left, 1)))
            break;
        while (socket.bytesAvailable() < 2 &&
               socket.waitForReadyRead(std::max(int(answerWithinMs - waited.elapsed()), 1))) {
        }
        return socket.read(2) == "ok" ? Start::HandedOver : Start::NoAnswer;
    }
    return Start::NoAnswer;
}

void SingleInstance::onHandedOver(std::function<void(const QStringList& files)> receive)
{
    receive_ = std::move(receive);
    deliver();
}

void SingleInstance::deliver()
{
    // Files that came while no window could take them wait for the next one.
    while (receive_ && !pending_.empty()) {
        const QStringList files = pending_.front();
        pending_.erase(pending_.begin());
        receive_(files);
    }
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            quint32 magic = 0;
            QStringList files;
            in >> magic >> files;
            if (!in.commitTransaction())
                return;  // the rest is still on its way
            if (magic != handOverMagic) {
                socket->abort();
                return;
            }
            socket->write("ok");
            socket->flush();
            pending_.push_back(files);
            deliver();
        });
    }
}
