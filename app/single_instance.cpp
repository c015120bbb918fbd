#include "app/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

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

// The socket's address; nothing for a path too long to be one.
std::optional<sockaddr_un> addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return address;
}

// Waits for the descriptor to be ready for events until the deadline; false when it is not.
bool waitFor(int fd, short events, const QElapsedTimer& clock, int deadlineMs)
{
    for (;;) {
        const int left = int(deadlineMs - clock.elapsed());
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, left);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A descriptor closed when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What one connection may send: a list of files, not more.
constexpr qsizetype longestMessage = 1 << 20;

}  // namespace

// A start handing its files over: what it has sent so far.
struct SingleInstance::Caller {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
};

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
    stopListening();
}

void SingleInstance::stopListening()
{
    while (!callers_.empty())
        hangUp(*callers_.back());
    delete serverNotifier_;
    serverNotifier_ = nullptr;
    if (server_ >= 0) {
        ::close(server_);
        server_ = -1;
        ::unlink(QFile::encodeName(socketName_).constData());
    }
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
    const std::optional<sockaddr_un> address = addressOf(socketName_);
    if (!address)
        return true;
    // Whatever listens under the name now was left by a program that no longer holds the folder.
    ::unlink(address->sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    // Only the user may connect: the runtime folder is theirs alone, and the socket is made so too.
    const mode_t before = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, 16) != 0) {
        ::close(fd);
        return true;  // this program holds the folder all the same; a later start will find no one answering
    }
    server_ = fd;
    serverNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, [this] { answer(); });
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
    const std::optional<sockaddr_un> address = addressOf(socketName_);
    if (!address)
        return Start::NoAnswer;
    // The other program may hold the lock and not listen yet: it has just started.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < answerWithinMs) {
        // Not blocking: a holder whose queue of callers is full makes the call fail at once, and is tried
        // again, rather than hold this start for ever.
        const Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
        if (socket.fd < 0)
            return Start::NoAnswer;
        if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
            if (listen())
                return Start::First;  // the holder has ended meanwhile
            QThread::msleep(100);
            continue;
        }
        for (qsizetype sent = 0; sent < message.size();) {
            if (!waitFor(socket.fd, POLLOUT, waited, answerWithinMs))
                return Start::NoAnswer;
            const ssize_t n = ::send(socket.fd, message.constData() + sent,
                                     std::size_t(message.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Start::NoAnswer;
            sent += std::max<ssize_t>(n, 0);
        }
        QByteArray answer;
        while (answer.size() < 2) {
            if (!waitFor(socket.fd, POLLIN, waited, answerWithinMs))
                return Start::NoAnswer;
            char bytes[2];
            const ssize_t n = ::recv(socket.fd, bytes, std::size_t(2 - answer.size()), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return Start::NoAnswer;
            answer.append(bytes, std::max<qsizetype>(n, 0));
        }
        return answer == "ok" ? Start::HandedOver : Start::NoAnswer;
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
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            // No descriptor to take the caller with: it waits, and the notifier rests a second rather than
            // fire again at once.
            serverNotifier_->setEnabled(false);
            QTimer::singleShot(1000, this, [this] {
                if (serverNotifier_)
                    serverNotifier_->setEnabled(true);
            });
            return;
        }
        if (fd < 0)
            return;  // none waits (EAGAIN), or it went away
        auto caller = std::make_unique<Caller>();
        caller->fd = fd;
        caller->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Caller* c = caller.get();
        connect(caller->notifier, &QSocketNotifier::activated, this, [this, c] { read(*c); });
        callers_.push_back(std::move(caller));
    }
}

void SingleInstance::read(Caller& caller)
{
    bool ended = false;  // it went away, or sends more than files
    for (;;) {
        char bytes[4096];
        const ssize_t n = ::recv(caller.fd, bytes, sizeof bytes, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        if (n <= 0 || caller.received.size() + n > longestMessage) {
            ended = true;
            break;
        }
        caller.received.append(bytes, n);
    }
    QDataStream in(caller.received);
    quint32 magic = 0;
    quint32 count = 0;
    QStringList files;
    in >> magic;
    bool ours = in.status() != QDataStream::Ok || magic == handOverMagic;
    if (ours && in.status() == QDataStream::Ok) {
        // Each file takes four bytes at least: a count beyond what was sent is not a list, and would have
        // the stream make room for it.
        QDataStream counted(caller.received);
        counted >> magic >> count;
        if (counted.status() == QDataStream::Ok && qint64(count) * 4 > longestMessage)
            ours = false;
    }
    if (ours)
        in >> files;
    if (!ours || in.status() == QDataStream::Ok) {
        if (ours)
            ::send(caller.fd, "ok", 2, MSG_NOSIGNAL);
        hangUp(caller);
        if (ours) {
            pending_.push_back(files);
            deliver();
        }
        return;
    }
    if (ended)
        hangUp(caller);  // the rest is not coming
}

void SingleInstance::hangUp(Caller& caller)
{
    // Its notifier may be the one whose signal runs now: it goes when the event loop is back.
    caller.notifier->setEnabled(false);
    caller.notifier->deleteLater();
    ::close(caller.fd);
    std::erase_if(callers_, [&](const std::unique_ptr<Caller>& c) { return c.get() == &caller; });
}
