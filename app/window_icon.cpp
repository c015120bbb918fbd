#include "app/window_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <system_error>

namespace {

void giveIcon(const QImage& image)
{
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

}  // namespace

WindowIconLoader::WindowIconLoader(const QString& file)
{
    try {
        decoder_ = std::thread([this, file] {
            const QImage image(file);
            // A pixmap is made on the window's thread alone; the call is dropped if this object has gone.
            QMetaObject::invokeMethod(
                this, [image] { giveIcon(image); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        giveIcon(QImage(file));  // no thread to be had: the start waits for it instead
    }
}

WindowIconLoader::~WindowIconLoader()
{
    if (decoder_.joinable())
        decoder_.join();
}
