#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {
struct DataFolder;
}

// One program per data folder: two would each write back their own settings, catalogue and day over the
// other's. The first start holds a lock file in the folder and listens on a local socket named after it; a
// later start hands its files over that socket and ends. A lock left by a program that was killed is taken
// over. A folder where no lock can be made (one that cannot be written) is not guarded: nothing is saved
// there. The socket is a plain Unix one watched by the event loop: Qt's network module, with the libraries
// it loads, would cost every start several milliseconds for this alone.
class SingleInstance : public QObject {
public:
    enum class Start {
        First,       // this program holds the folder: go on
        HandedOver,  // the program that holds it has the files: end
        NoAnswer,    // one holds it but does not answer
    };

    explicit SingleInstance(const platform::DataFolder& place);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // files are taken as absolute or relative to the current folder.
    Start start(const QStringList& files);

    // Called with the files another start handed over (possibly none: it was started again to be seen);
    // files handed over while there is none wait for the next. Set to nothing while no window is there.
    void onHandedOver(std::function<void(const QStringList& files)> receive);

    QString lockFile() const { return lock_.fileName(); }

private:
    struct Caller;
    bool listen();  // takes the lock, and the name
    void stopListening();
    Start handOver(const QStringList& files);
    void answer();
    void read(Caller& caller);
    void hangUp(Caller& caller);
    void deliver();

    QString socketName_;
    QLockFile lock_;
    int server_ = -1;
    QSocketNotifier* serverNotifier_ = nullptr;
    std::vector<std::unique_ptr<Caller>> callers_;  // starts handing their files over
    std::function<void(const QStringList&)> receive_;
    std::vector<QStringList> pending_;
};
