/*
 * These tests check how the window is laid out, painted and described to screen readers, mostly by
 * reading geometry, pixels and accessible interfaces. A slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name once for each row, which fetches its values by column name.
 * Painting is read in two ways: grab() draws a widget afresh, while shownOf() reads what has
 * really reached the window's buffer. Each run opens its own window from a FormFixture, so sizes,
 * selections and palettes changed in one do not reach the next.
 */
#include <QAccessible>
#include <QBackingStore>
#include <QHeaderView>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// The lower-case apple is deliberate for the tests: sorted without regard to case, the rows are 0
// apple, 1 Banana, 2 Cherry, whereas by character code apple would come last.
const QString fruit = "Banana;89;1.1;0.3;22.8;\r\napple;52;0.3;0.2;13.8;\r\nCherry;63;1.1;0.2;16;";

// The match is exact, so the point must lie on plain fill: a pixel blended with the edge of a
// letter would not count.
bool isYellow(const QImage& image, QPoint at)
{
    return image.pixelColor(at) == QColor(0xFF, 0xFF, 0x00);
}

// What the window shows of a widget once its repaints are done: painted only where something asked for
// it, where grab() paints the whole widget afresh.
QImage shownOf(QWidget* widget)
{
    // Repaints are queued as events; without running them the buffer would still hold the picture
    // from before the change.
    QCoreApplication::processEvents();
    // The buffer can be read only where the platform paints into a QImage; elsewhere the caller
    // gets a null image.
    const auto* shown = dynamic_cast<const QImage*>(widget->window()->backingStore()->paintDevice());
    if (!shown)
        return QImage();
    // The buffer is in device pixels and widgets are measured in logical ones. At a ratio of 2 a
    // widget at (8, 32) begins at (16, 64) in the buffer and takes twice its width and height.
    // Scaling the part back to the widget's size lets callers use the points they get from
    // visualRect() at any ratio.
    const qreal ratio = shown->devicePixelRatio();
    const QRect where(widget->mapTo(widget->window(), QPoint()), widget->size());
    QImage part = shown->copy(QRect((QRectF(where).topLeft() * ratio).toPoint(), where.size() * ratio));
    part.setDevicePixelRatio(ratio);
    return part.scaled(where.size());
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // Grids stretch with the window, About keeps to the top-right corner, the rest below the catalogue moves
    // with the bottom edge, and what lies above the catalogue and inside the panels stays.
    void anchorsKeepTheirEdges_data()
    {
        // Rectangles are x, y, width, height within the parent widget, so a control in a panel has
        // its place in the panel, not in the window.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("atStart");
        QTest::addColumn<QRect>("afterResize");  // window 160 wider and 200 higher
        // clang-format off
        QTest::newRow("catalogue grid") << "ProductStringGrid" << QRect(8, 32, 625, 273) << QRect(8, 32, 785, 473);
        // Tied to left, right and bottom: y goes from 412 to 612 and the width from 625 to 785,
        // while the height stays. The catalogue grid above it takes up the 200 extra pixels of
        // height.
        QTest::newRow("meal grid") << "SelectedProductsListStringGrid" << QRect(8, 412, 625, 153) << QRect(8, 612, 785, 153);
        // Only x changes, 528 + 160 = 688: the button keeps its distance from the right edge and
        // its size.
        QTest::newRow("About") << "AboutButton" << QRect(528, 8, 97, 17) << QRect(688, 8, 97, 17);
        QTest::newRow("switch") << "KgKcalSwitch" << QRect(136, 8, 81, 17) << QRect(136, 8, 81, 17);
        QTest::newRow("search edit") << "SearchEdit" << QRect(8, 324, 377, 25) << QRect(8, 524, 377, 25);
        QTest::newRow("colour box") << "TotalCaloriesColorBox" << QRect(8, 572, 105, 41) << QRect(8, 772, 105, 41);
        QTest::newRow("language list") << "LanguageComboBox" << QRect(8, 672, 113, 17) << QRect(8, 872, 113, 17);
        QTest::newRow("personal-data panel") << "CalculateBMRPanel" << QRect(16, 64, 609, 177) << QRect(16, 64, 609, 177);
        // The panels do not grow with the window, so what is in them has nothing to follow.
        QTest::newRow("inside a panel") << "AgeEdit" << QRect(8, 32, 70, 25) << QRect(8, 32, 70, 25);
        QTest::newRow("inside the group box") << "FemaleRadioButton" << QRect(88, 16, 97, 20) << QRect(88, 16, 97, 20);
        // clang-format on
    }
    void anchorsKeepTheirEdges()
    {
        QFETCH(QString, control);
        QFETCH(QRect, atStart);
        QFETCH(QRect, afterResize);
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        // The table's second rectangles hold only for growth from exactly this size to 800 by 900.
        QCOMPARE(w.form.size(), QSize(640, 700));
        // The lookup goes by object name through all levels, so the names in the table must be the
        // widgets' object names. A name not found fails here and not as a null pointer below.
        auto* widget = w.form.findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), atStart);
        w.form.resize(800, 900);
        QCOMPARE(widget->geometry(), afterResize);
        // Back at the first size, each control must stand exactly where it began, so resizing may
        // not add up rounding or offsets.
        w.form.resize(640, 700);
        QCOMPARE(widget->geometry(), atStart);
    }

    void personalDataPanelLiesInFront()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        // The other panel is shown last on purpose: show() does not raise a widget above its
        // siblings, so the order in front must come from how the window was built.
        w.CalculateBMRPanel->show();
        w.AddNewProductPanel->show();
        const QPoint inBoth(100, 150);
        // childAt() returns the innermost widget at the point, which may be a label or edit in the
        // panel, hence the test for an ancestor.
        QWidget* top = w.form.childAt(inBoth);
        QVERIFY(top == w.CalculateBMRPanel || w.CalculateBMRPanel->isAncestorOf(top));
    }

    void tabFollowsTheDesignedOrder()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        // The focus arrives only once the window system has made the window active, so it is
        // waited for; a Tab sent earlier might have no widget to go to.
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        const QList<QWidget*> expected{w.ProductGEdit,       w.AddProductButton,       w.Lose05kgPerWeekEdit,
                                       w.Lose1kgPerWeekEdit, w.TotalCaloriesEdit,      w.DeleteProductButton,
                                       w.ProductStringGrid,  w.MaintainYourWeightEdit, w.ProductKgEdit};
        // Each Tab goes to the widget that now has the focus, and the check follows every key, so
        // a failure points at the first stop out of order.
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void detailSwitchShowsTheNutrients()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, "first_run_of_program=0\nproduct_name_list_column_width=220\n");
        widgets::StringGrid* grid = w.ProductStringGrid;
        for (int c = 1; c <= 4; ++c)
            QVERIFY(!grid->isColumnVisible(c));
        // The drag makes the width differ from the stored 220, so that the check after the click
        // can tell a restored width from an untouched one.
        grid->horizontalHeader()->resizeSection(0, 310);  // dragged by the user
        // The first click shows columns 1 to 4 and the click further down hides them again,
        // covering both directions of the switch.
        w.KgKcalSwitch->click();
        for (int c = 1; c <= 4; ++c) {
            QVERIFY(grid->isColumnVisible(c));
            QCOMPARE(grid->columnWidth(c), 100);
        }
        QCOMPARE(grid->columnWidth(0), 220);  // each toggle restores the stored width
        QCOMPARE(grid->columnWidth(5), 200);
        w.KgKcalSwitch->click();
        for (int c = 1; c <= 4; ++c)
            QVERIFY(!grid->isColumnVisible(c));
        QCOMPARE(grid->columnWidth(0), 220);
        QCOMPARE(grid->cell(1, 0), QString("52"));  // hidden columns keep their cells
    }

    void selectedRowIsDrawnOnYellow()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        widgets::StringGrid* grid = w.ProductStringGrid;
        const auto pointIn = [grid](int row) {
            // visualRect() is in the viewport's coordinates, which is why the pictures are taken
            // of the viewport and not of the whole grid with its headers.
            const QRect cell = grid->visualRect(grid->model()->index(row, 5));
            return QPoint(cell.right() - 3, cell.center().y());  // right of the text, inside the cell
        };
        // Checked before anything is selected, so that yellow found later comes from the
        // selection.
        QVERIFY(!isYellow(grid->viewport()->grab().toImage(), pointIn(1)));  // no selection, no fill
        grid->setSelected(1);
        QImage image = grid->viewport()->grab().toImage();
        QVERIFY(isYellow(image, pointIn(1)));
        QVERIFY(!isYellow(image, pointIn(0)));
        grid->setSelected(2);  // the fill follows the selection
        // A picture taken earlier does not change, so it has to be grabbed again after each new
        // selection.
        image = grid->viewport()->grab().toImage();
        QVERIFY(isYellow(image, pointIn(2)));
        QVERIFY(!isYellow(image, pointIn(1)));
        // On the screen too, where only what changed is painted again.
        QVERIFY(isYellow(shownOf(grid->viewport()), pointIn(2)));
        QVERIFY(!isYellow(shownOf(grid->viewport()), pointIn(1)));
        // The selection goes from row 2 to 0 and back to 2, so it moves both up and down. The row
        // that loses it must be repainted as well as the one that gains it, which grab() could not
        // show.
        for (const int row : {0, 2}) {
            const int before = grid->selected();
            grid->setSelected(row);
            QVERIFY(isYellow(shownOf(grid->viewport()), pointIn(row)));
            QVERIFY(!isYellow(shownOf(grid->viewport()), pointIn(before)));
        }

        // In a dark theme the text of the yellow row is still drawn dark: no light pixel on the yellow.
        QPalette dark = grid->palette();
        // White on black is the hard case: text drawn in the palette's colour would be white on
        // the yellow fill.
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Base, Qt::black);
        grid->setPalette(dark);
        image = grid->viewport()->grab().toImage();
        const QRect name = grid->visualRect(grid->model()->index(2, 0));
        int darkPixels = 0;
        // Every pixel of the name cell is read, apart from a few lines at its top and bottom
        // edges.
        for (int x = name.left(); x <= name.right(); ++x)
            for (int y = name.top() + 2; y < name.bottom() - 1; ++y) {
                const QColor c = image.pixelColor(x, y);
                // White text has a lightness of 255 and fails. Plain yellow, at about 127, passes
                // but is not counted below, while the dark strokes of the letters are under 100
                // and are.
                QVERIFY2(c.lightness() < 200 || c == QColor(0xFF, 0xFF, 0x00), qPrintable(c.name()));
                darkPixels += c.lightness() < 100;
            }
        // Without this count an empty cell, all yellow, would pass the loop above.
        QVERIFY(darkPixels > 10);  // the name is there
    }

    // What a screen reader is told: the window is a window with its title, each list is named by its
    // label and gives its entry as its value, and the panels are named groups, in the language shown.
    void screenReadersHearNamesAndRoles_data()
    {
        // The numbers are those of the settings file, 1 to 3, not the indexes of the language
        // list.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("languageList");
        QTest::addColumn<QString>("personalData");
        // clang-format off
        QTest::newRow("English") << 1 << "Activity" << "Language" << "Personal data";
        QTest::newRow("Russian") << 2 << "Образ жизни" << "Язык" << "Личные данные";
        QTest::newRow("Lithuanian") << 3 << "Gyvenimo būdas" << "Kalba" << "Asmeniniai duomenys";
        // clang-format on
    }
    void screenReadersHearNamesAndRoles()
    {
        QFETCH(int, language);
        QFETCH(QString, activity);
        QFETCH(QString, languageList);
        QFETCH(QString, personalData);
        FormFixture f;
        // All the catalogues are written, so whichever language the row asks for finds its own.
        for (const char* suffix : {"en", "ru", "lt"})
            f.writeCatalogue(suffix, fruit);
        f.writeSettings(QString("first_run_of_program=1\nlanguage=%1\n").arg(language).toLatin1());
        TestWindow& w = f.openShown();
        // Qt keeps and owns these interfaces, so the tests use the pointers without deleting them.
        const auto heard = [](QObject* object) { return QAccessible::queryAccessibleInterface(object); };
        QCOMPARE(heard(&w.form)->role(), QAccessible::Window);
        QCOMPARE(heard(&w.form)->text(QAccessible::Name), QString("Tolvari"));
        // The combo boxes keep Qt's own account: their entries as a list, expandable, the actions to
        // open them; the activity is labelled by its label, the language list described by its words.
        for (QComboBox* box :
             {static_cast<QComboBox*>(w.ActivityComboBox), static_cast<QComboBox*>(w.LanguageComboBox)}) {
            QAccessibleInterface* combo = heard(box);
            QCOMPARE(combo->role(), QAccessible::ComboBox);
            QCOMPARE(combo->text(QAccessible::Value), box->currentText());
            QVERIFY(combo->state().expandable);
            QVERIFY(combo->childCount() >= 1);
            // The first child is the list, and its children are the entries, so the two counts
            // must agree.
            QCOMPARE(combo->child(0)->childCount(), box->count());
            const QStringList actions = combo->actionInterface()->actionNames();
            QVERIFY2(actions.contains(QAccessibleActionInterface::showMenuAction()) &&
                         actions.contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(actions.join(u',')));
        }
        // Each relation is a pair of the related object's interface and the kind of relation.
        // Exactly one label is expected, and its name is the label's text in the language shown.
        const auto labels = heard(w.ActivityComboBox)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), activity);
        // This list has its words in the description, so asking for a name or label here would
        // test something else.
        QCOMPARE(heard(w.LanguageComboBox)->text(QAccessible::Description), languageList);
        QCOMPARE(heard(w.CalculateBMRPanel)->role(), QAccessible::Grouping);
        QCOMPARE(heard(w.CalculateBMRPanel)->text(QAccessible::Name), personalData);
    }

    void theWindowKeepsItsDescribedSize()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        // A size far below the minimum is brought up to the starting size; the anchor test covers
        // growing beyond it.
        w.form.resize(50, 50);
        QCOMPARE(w.form.size(), QSize(640, 700));
    }

    void aboutSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("secondLine");
        // clang-format off
        QTest::newRow("English") << 1 << "Counts the food energy";
        QTest::newRow("Russian") << 2 << "Считает энергию";
        QTest::newRow("Lithuanian") << 3 << "Skaičiuoja per dieną";
        // No language has the number 9. The empty second line tells the test to expect no message
        // at all.
        QTest::newRow("no language, no box") << 9 << "";
        // clang-format on
    }
    void aboutSpeaksTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, secondLine);
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            f.writeCatalogue(suffix, fruit);
        f.writeSettings(QString("first_run_of_program=0\nlanguage=%1\n").arg(language).toLatin1());
        TestWindow& w = f.open();
        // Messages from starting up, such as one about the settings, would otherwise be counted
        // with About's.
        f.dialogs.messages.clear();
        w.AboutButton->click();
        if (secondLine.isEmpty()) {
            QVERIFY(f.dialogs.messages.isEmpty());
            return;
        }
        QCOMPARE(f.dialogs.messages.size(), 1);
        const QStringList lines = f.dialogs.messages.first().split('\n');
        // The three lines of the program, then its licence and where this copy keeps its files.
        QCOMPARE(lines.size(), 5);
        // The version is joined to the name when the test is compiled, so the program must be
        // built with the same one.
        QCOMPARE(lines[0], QString("Tolvari " TOLVARI_VERSION));
        QVERIFY(lines[1].startsWith(secondLine));
        // The name of the formula and of the food table are the same in every language, so one
        // check serves all rows; the lines below compare only what follows their translated
        // labels.
        QVERIFY(lines[2].contains("Mifflin - St Jeor") && lines[2].contains("SR28"));
        QVERIFY(lines[3].endsWith(": MIT"));
        // The fixture's folder is unique to the run, so finding it here proves the path is the
        // real one and not a fixed text.
        QVERIFY2(lines[4].endsWith(": " + f.dir.path()), qPrintable(lines[4]));
    }

    void startLookAndFilters()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        // Sizes in pixels do not depend on the screen's resolution, unlike sizes in points.
        QCOMPARE(w.OutputText->font().pixelSize(), 20);
        QVERIFY(w.OutputText->font().bold());
        QCOMPARE(w.CurrentProductText->font().pixelSize(), 14);
        QCOMPARE(w.TotalCaloriesProgressBar->minimum(), 0);
        QCOMPARE(w.TotalCaloriesProgressBar->maximum(), 100);
        QCOMPARE(w.TotalCaloriesProgressBar->value(), 0);
        QCOMPARE(w.ProductStringGrid->verticalHeader()->defaultSectionSize(), 21);
        QVERIFY(w.TotalCaloriesEdit->isReadOnly() && w.MaintainYourWeightEdit->isReadOnly());
        // The colour box lies behind the total edit, so its colour frames the total.
        QVERIFY(w.TotalCaloriesColorBox->geometry().contains(w.TotalCaloriesEdit->geometry()));
        // Among siblings the later child is drawn on top, so the box must come earlier in the list
        // than the edit it frames.
        QVERIFY(w.form.children().indexOf(w.TotalCaloriesColorBox) <
                w.form.children().indexOf(w.TotalCaloriesEdit));

        w.ProductKgEdit->setText("");
        // The characters are sent as key presses because the filter is on typing. The kilogram
        // edit takes digits only, so the dot and the comma both drop out and 1.5,2 becomes 152.
        QTest::keyClicks(w.ProductKgEdit, "1.5,2");
        QCOMPARE(w.ProductKgEdit->text(), QString("152"));
        w.QuantityEdit->setText("");
        // Here the dot is allowed and only the comma drops out: 0,5.5 becomes 05.5.
        QTest::keyClicks(w.QuantityEdit, "0,5.5");
        QCOMPARE(w.QuantityEdit->text(), QString("05.5"));
        // Edit recipe… shows on a recipe's food only.
        QStringList shown;
        // Only what the user would see counts: hidden actions and separators are left out before
        // the texts and their order are compared.
        for (QAction* action : w.PopupMenuProductStringGrid->actions())
            if (action->isVisible() && !action->isSeparator())
                shown << action->text();
        QCOMPARE(shown, (QStringList{"Edit product", "Delete selected product", "Add new product",
                                     "Import foods…", "Undo"}));
        QCOMPARE(w.PopupMenuSelectedProductsListStringGrid->actions().first()->text(),
                 QString("Add product list which was saved earlier"));
    }

    void everyInputHasANameForScreenReaders()
    {
        FormFixture f;
        TestWindow& w = f.open(fruit, settledSettings);
        QList<QWidget*> inputs;
        // Inner widgets without an object name are passed over, as the window does not name them.
        // The switch and the colour box are added by hand, since their types are not in the list.
        for (QWidget* c : w.form.findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                qobject_cast<QComboBox*>(c) || qobject_cast<QProgressBar*>(c) || c == w.KgKcalSwitch ||
                c == w.TotalCaloriesColorBox)
                if (!c->objectName().isEmpty())
                    inputs << c;
        // A lower bound on the controls found: if the search matched too few, the loop below would
        // prove little or nothing.
        QVERIFY(inputs.size() >= 23);
        for (QWidget* c : inputs)
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        QCOMPARE(w.SearchEdit->accessibleName(), QString("Quick search"));
        QCOMPARE(w.TotalCaloriesEdit->accessibleName(), QString("Total kiloCalories"));
        QCOMPARE(w.TotalCaloriesColorBox->accessibleDescription(), QString("Green: on target"));
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
