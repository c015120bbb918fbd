// Time from the start of main to the first paint of the window: Tolvari's own with its default
// catalogues, or a bare Qt window with the same kinds and number of controls.
//   bench_startup app CATALOGUE_FOLDER | bare
// Prints milliseconds.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/tolvari_main_unit.h"
#include "bench_support.h"

namespace {

QElapsedTimer sinceMain;

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("%.1f\n", double(sinceMain.nsecsElapsed()) / 1e6);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool done_ = false;
};

std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(640, 700);
    QWidget* w = window.get();
    for (int i = 0; i < 17; ++i)
        (new QLineEdit(w))->setGeometry(8, 8 + i * 30, 100, 25);
    for (int i = 0; i < 13; ++i)
        (new QPushButton(QStringLiteral("Button"), w))->setGeometry(120, 8 + i * 30, 100, 25);
    for (int i = 0; i < 25; ++i)
        (new QLabel(QStringLiteral("Label"), w))->setGeometry(240, 8 + i * 25, 100, 20);
    for (int columns : {6, 5}) {
        auto* view = new QTableView(w);
        view->setModel(new QStandardItemModel(0, columns, view));
        view->setGeometry(360, columns == 6 ? 8 : 300, 270, 250);
    }
    for (int i = 0; i < 2; ++i)
        (new QComboBox(w))->addItems({"a", "b", "c"});
    (new QGroupBox(QStringLiteral("Group"), w))->setGeometry(8, 560, 200, 50);
    new QRadioButton(QStringLiteral("One"), w);
    new QRadioButton(QStringLiteral("Two"), w);
    new QCheckBox(w);
    new QProgressBar(w);
    new QWidget(w);
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool ours = argc > 2 && QByteArray(argv[1]) == "app";
    QTemporaryDir dir;
    SilentDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (ours) {
        for (const char* suffix : {"en", "ru", "lt"}) {
            const QString name = QString("Tolvari_%1.txt").arg(suffix);
            QFile::copy(QString::fromLocal8Bit(argv[2]) + '/' + name, dir.filePath(name));
        }
        window = std::make_unique<TTolvariMainForm>(dir.filePath("Tolvari"), dialogs);
    } else {
        window = bareWindow();
    }
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return app.exec();
}
