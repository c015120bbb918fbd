#pragma once

#include <QObject>
#include <QString>
#include <thread>

// Decodes the application's window icon on a thread of its own and gives it to the windows when it is
// ready: decoding it, and looking for image plugins to do so, takes a few milliseconds of the start that
// the window need not wait for.
class WindowIconLoader : public QObject {
public:
    explicit WindowIconLoader(const QString& file);
    ~WindowIconLoader() override;

private:
    std::thread decoder_;
};
