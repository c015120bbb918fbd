/*
 * These tests save and load the meal list through the window and compare the files byte for byte
 * and the grid cell by cell. A test queues the answers the file dialogs will give, triggers a menu
 * action, then looks at the grid, the disk and the messages recorded by the fixture. Loading adds
 * to the rows already there, so a test that wants only the file's rows starts from an empty list
 * or clears it first. The failure tests put folders, pipes or plain files in the way and expect a
 * message, with the list and the disk unchanged.
 */
#include <sys/stat.h>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// Already in sorted order, so a food's row in the grid is its place here: 0 Apple, 1 Bread.
const QString foods = "Apple;52;;;;\r\nBread;265;;;;";

// Both amounts are given on every call, with "0" for the unused one, and they add up: 1 kg and 0 g
// make 1000 g.
void addEntry(TestWindow& w, int food, const QString& kg, const QString& grams)
{
    w.ProductStringGrid->setSelected(food);  // resets the entry edits: type after it
    w.ProductKgEdit->setText(kg);
    w.ProductGEdit->setText(grams);
    w.AddProductButton->click();
}

// Copies every cell as text, outer list by row, so that whole grids can be compared at once. The
// copy does not change when the grid does.
QList<QStringList> rows(const widgets::StringGrid* grid)
{
    QList<QStringList> all;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->cell(c, r);
        all << cells;
    }
    return all;
}

}  // namespace

class TestMealFiles : public QObject {
    Q_OBJECT
private slots:
    void savedListLoadsBackCellForCell()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        addEntry(w, 0, "0", "150");
        addEntry(w, 1, "1", "0");
        // Taken before saving: 150 g at 52 kcal per 100 g gives 78, and 1 kg at 265 gives 2650,
        // 2728 in all.
        const QList<QStringList> before = rows(w.SelectedProductsListStringGrid);
        const QString path = f.dir.filePath("day.txt");
        f.dialogs.fileAnswers.push_back(path);  // a .txt name is saved as .cal
        w.MenuItemSaveSelectedProductsList->trigger();
        QCOMPARE(f.dialogs.filters, QStringList{"Product list files (*.cal)|*.cal"});
        // The file must exist under the changed name only, with nothing left under the name the
        // dialog gave.
        QVERIFY(!QFile::exists(path));
        const QString saved = f.dir.filePath("day.cal");
        // Each row is name, amount as shown, energy per 100 g, grams and energy, every field
        // closed by a semicolon. Rows are separated by CR LF, with none after the last.
        QCOMPARE(f.readFile(saved),
                 "\xEF\xBB\xBF" + QByteArray("Apple;150 g;52;150;78;\r\nBread;1 kg 0 g;265;1000;2650;"));

        // The list is emptied first, so the rows compared below can only have come from the file.
        w.ClearButton->click();
        f.dialogs.fileAnswers.push_back(saved);
        w.MenuItemLoadSelectedProductsList->trigger();
        QCOMPARE(rows(w.SelectedProductsListStringGrid), before);
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("2728"));
        f.dialogs.fileAnswers.push_back(saved);  // a second load appends again
        w.MenuItemLoadSelectedProductsList->trigger();
        QCOMPARE(rows(w.SelectedProductsListStringGrid), before + before);
        // The total covers the old rows as well as the loaded ones: 2 * 2728 = 5456.
        QCOMPARE(w.TotalCaloriesEdit->text(), QString("5456"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void tolerantReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("expected");
        // A line that yields no fields still makes a row, with its five cells empty.
        const QStringList empty{"", "", "", "", ""};
        // clang-format off
        QTest::newRow("zero bytes") << QByteArray() << QList<QStringList>();
        // Fields fill the five columns from the left, so a semicolon in a name moves the rest one
        // place right and the sixth field is dropped.
        QTest::newRow("name with ;") << QByteArray("\xEF\xBB\xBF" "A;B;100 g;52;100;52;") << QList<QStringList>{{"A", "B", "100 g", "52", "100"}};
        // A field counts only when a semicolon closes it, so the last 52 is lost and its cell
        // stays empty.
        QTest::newRow("no final ;") << QByteArray("Apple;100 g;52;100;52") << QList<QStringList>{{"Apple", "100 g", "52", "100", ""}};
        QTest::newRow("empty line and line without ;") << QByteArray("\nno separators") << QList<QStringList>{empty, empty};
        // The line break at the end starts one more line, which is empty and becomes a row of its
        // own.
        QTest::newRow("final CR LF adds an empty row") << QByteArray("a;b;c;d;5;\r\n") << QList<QStringList>{{"a", "b", "c", "d", "5"}, empty};
        QTest::newRow("Windows-1251 without mark") << QByteArray("\xDF\xE1\xEB\xEE\xEA\xEE;100 \xE3;47;100;47;") << QList<QStringList>{{"Яблоко", "100 г", "47", "100", "47"}};
        // clang-format on
    }
    void tolerantReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, expected);
        FormFixture f;
        f.writeCatalogue("ru", "Хлеб;265;;;;");
        // Language 2 is Russian, so the window needs the Russian catalogue written just above in
        // order to start without a message.
        f.writeSettings("first_run_of_program=0\nlanguage=2\n");
        TestWindow& w = f.open();
        const QString path = f.dir.filePath("list.cal");
        f.writeFile(path, bytes);
        f.dialogs.fileAnswers.push_back(path);
        w.MenuItemLoadSelectedProductsList->trigger();
        QCOMPARE(rows(w.SelectedProductsListStringGrid), expected);
    }

    void nothingToSaveOrCancelled()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        w.MenuItemSaveSelectedProductsList->trigger();  // an empty list: no dialog at all
        // Each dialog records its filter, so an empty record shows that none was opened.
        QVERIFY(f.dialogs.filters.isEmpty());
        addEntry(w, 0, "0", "100");
        // An empty optional stands for a dialog the user cancelled. One is queued for the save and
        // another for the load.
        f.dialogs.fileAnswers.push_back(std::nullopt);
        w.MenuItemSaveSelectedProductsList->trigger();
        f.dialogs.fileAnswers.push_back(std::nullopt);
        w.MenuItemLoadSelectedProductsList->trigger();
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
        QVERIFY(f.dialogs.messages.isEmpty());
        // The listing does not go into subfolders, so the journal the window keeps in its own
        // folder is not counted.
        QCOMPARE(QDir(f.dir.path()).entryList({"*.cal"}), QStringList());
    }

    // A name given on the command line, or typed into the dialog, that is no file to read: the message of
    // a missing file, and never a wait on a pipe.
    void notAFileIsNotFound_data()
    {
        QTest::addColumn<QString>("kind");
        // clang-format off
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        // clang-format on
    }
    void notAFileIsNotFound()
    {
        QFETCH(QString, kind);
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        // One path serves all three kinds; for "missing" nothing is created there.
        const QString path = f.dir.filePath("list.cal");
        if (kind == "folder")
            QVERIFY(QDir(f.dir.path()).mkdir("list.cal"));
        // No one ever writes to this pipe, so opening it to read in the ordinary way would wait
        // without end and the test would hang.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Called directly with a path, as no dialog is involved for a name from the command line.
        w.form.loadMealList(path);
        QCOMPARE(f.dialogs.messages, QStringList{"Error: Unable to find file\n" + path});
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 0);
    }

    void failuresAreReportedAndLoseNothing()
    {
        FormFixture f;
        TestWindow& w = f.open(foods, need2000Settings, FormFixture::Show::No);
        // One row that each failure below must leave in the list.
        addEntry(w, 0, "0", "100");
        const QString missing = f.dir.filePath("nowhere.cal");
        f.dialogs.fileAnswers.push_back(missing);
        w.MenuItemLoadSelectedProductsList->trigger();
        QCOMPARE(f.dialogs.messages, QStringList{"Error: Unable to find file\n" + missing});

        // A folder stands where the list would go: the save reports it and the list stays.
        const QString blocked = f.dir.filePath("blocked.cal");
        QVERIFY(QDir(f.dir.path()).mkdir("blocked.cal"));
        // Cleared before each attempt, so that a size of 1 means this attempt gave exactly one
        // message.
        f.dialogs.messages.clear();
        f.dialogs.fileAnswers.push_back(blocked);
        w.MenuItemSaveSelectedProductsList->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        // Only the path is looked for, since the rest of the text may carry the system's own
        // reason.
        QVERIFY(f.dialogs.messages.first().contains(blocked));
        QVERIFY(!f.dialogs.busyWhenShown);
        QCOMPARE(w.SelectedProductsListStringGrid->rowCount(), 1);
        QVERIFY(QFileInfo(blocked).isDir());

        // An existing list whose folder cannot take a new file keeps its bytes.
        const QString inFile = f.dir.filePath("notafolder");
        // A plain file used as if it were a folder makes the save fail whatever rights the user
        // running the test has, unlike a folder without write permission.
        f.writeFile(inFile, "x");
        f.dialogs.messages.clear();
        f.dialogs.fileAnswers.push_back(inFile + "/list.cal");
        w.MenuItemSaveSelectedProductsList->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.readFile(inFile), QByteArray("x"));
    }
};

QTEST_MAIN(TestMealFiles)
#include "test_meal_files.moc"
