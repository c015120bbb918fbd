// The reference for start-up: a bare Qt window with the same kinds and number of controls as Tolvari's,
// showing the same foods, with no logic. It carries the same probe, so its rows on screen are timed the
// same way from outside.
//   bare_window CATALOGUE

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <memory>

#include "app/paint_probe.h"

namespace {

// The same kinds and numbers of controls, with the same fonts, showing the same foods, and no logic.
std::unique_ptr<QWidget> bareWindow(const QString& catalogue, QTableView*& foods)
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
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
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
        if (columns == 6)
            foods = view;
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
    if (argc < 2)
        return 2;
    QApplication app(argc, argv);
    QTableView* grid = nullptr;
    const std::unique_ptr<QWidget> window = bareWindow(QString::fromLocal8Bit(argv[1]), grid);
    const std::unique_ptr<PaintProbe> probe = PaintProbe::fromEnvironment();
    if (probe)
        probe->watch(*window, *grid);
    window->show();
    return app.exec();
}
