// Time from the start of the application to the first paint of the window: Tolvari's own with its default
// catalogues, or a bare Qt window with the same kinds and number of controls showing the same foods.
//   bench_startup app|journal|bare CATALOGUE_FOLDER   (journal: with a journal of ten years of days)
// Prints milliseconds.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/tolvari_main_unit.h"
#include "bench_support.h"

namespace {

QElapsedTimer sinceMain;

// The same kinds and numbers of controls, with the same fonts, showing the same foods, and no logic.
std::unique_ptr<QWidget> bareWindow(const QString& catalogue)
{
    auto window = std::make_unique<QWidget>();
    window->resize(640, 700);
    QFont font = window->font();
    font.setPixelSize(12);
    window->setFont(font);
    QWidget* w = window.get();
    for (int i = 0; i < 17; ++i)
        (new QLineEdit(w))->setGeometry(8, 8 + i * 30, 100, 25);
    for (int i = 0; i < 11; ++i)
        (new QPushButton(QStringLiteral("Button"), w))->setGeometry(120, 8 + i * 30, 100, 25);
    for (int i = 0; i < 25; ++i)
        (new QLabel(QStringLiteral("Label"), w))->setGeometry(240, 8 + i * 25, 100, 20);
    QFont bold = font;
    bold.setBold(true);
    for (int size : {20, 14, 14}) {
        auto* text = new QLabel(QStringLiteral("Bold text"), w);
        bold.setPixelSize(size);
        text->setFont(bold);
    }
    QFile file(catalogue);
    file.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    for (int columns : {6, 5}) {
        auto* view = new QTableView(w);
        auto* model = new QStandardItemModel(columns == 6 ? int(lines.size()) : 0, columns, view);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QStringList fields = lines[r].split(u';');
            model->setItem(r, 0, new QStandardItem(fields.value(0)));
            model->setItem(r, 1, new QStandardItem(fields.value(1)));
        }
        view->setModel(model);
        view->setGeometry(360, columns == 6 ? 8 : 300, 270, 250);
    }
    for (int i = 0; i < 2; ++i)
        (new QComboBox(w))->addItems({"a", "b", "c"});
    for (int i = 0; i < 2; ++i)
        new QFrame(w);
    (new QGroupBox(QStringLiteral("Group"), w))->setGeometry(8, 560, 200, 50);
    new QRadioButton(QStringLiteral("One"), w);
    new QRadioButton(QStringLiteral("Two"), w);
    new QCheckBox(w);
    new QProgressBar(w);
    new QWidget(w);
    for (int items : {3, 2}) {
        auto* menu = new QMenu(w);
        for (int i = 0; i < items; ++i)
            menu->addAction(QStringLiteral("Item"));
    }
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool withJournal = QByteArray(argv[1]) == "journal";
    const bool ours = withJournal || QByteArray(argv[1]) == "app";
    const QString catalogues = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;  // the program's folder, made before the clock starts
    if (ours)
        for (const char* suffix : {"en", "ru", "lt"}) {
            const QString name = QString("Tolvari_%1.txt").arg(suffix);
            QFile::copy(catalogues + '/' + name, dir.filePath(name));
        }
    if (withJournal)
        writeTenYearJournal(dir.path());

    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (ours)
        window = std::make_unique<TTolvariMainForm>(
            platform::DataFolder::besideExecutable(dir.filePath("Tolvari")), dialogs);
    else
        window = bareWindow(catalogues + QStringLiteral("/Tolvari_en.txt"));
    PrintAtFirstPaint firstPaint(sinceMain);
    window->installEventFilter(&firstPaint);
    window->show();
    return app.exec();
}
