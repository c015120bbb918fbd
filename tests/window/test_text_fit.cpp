// Every text of the window is whole and runs into no other control, in each language, at the described
// size: measured with the font each control really uses, so a longer translation cannot creep in unseen.

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "support/form_fixture.h"

namespace {

// The room a text has before it would touch a control to its right on the same line.
int roomToTheRight(const QWidget* control, int from)
{
    int right = control->parentWidget()->width();
    const QRect band = control->geometry();
    for (const QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other == control || other->isWindow() || g.left() <= band.left() || g.top() >= band.bottom() ||
            g.bottom() <= band.top())
            continue;
        right = std::min(right, g.left());
    }
    return right - from;
}

// What is wrong with the texts of the window: one line each.
QStringList problems(TestWindow& w)
{
    QStringList found;
    const auto report = [&](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room)
            found << QString("%1 \"%2\": needs %3, has %4")
                         .arg(control->objectName(), text)
                         .arg(needed)
                         .arg(room);
    };
    for (QLabel* label : w.form.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect inside = label->contentsRect();
        if (label->wordWrap()) {
            report(label, label->text(), label->heightForWidth(label->width()), label->height());
            continue;
        }
        const int width = metrics.horizontalAdvance(label->text());
        report(label, label->text(), width, inside.width());
        report(label, label->text(), metrics.height(), inside.height());
        if (label->alignment() & Qt::AlignLeft)  // the text's own extent, with a gap of 2 before a neighbour
            report(label, label->text(), width + 2, roomToTheRight(label, label->x() + inside.left()));
    }
    for (QAbstractButton* button : w.form.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QFontMetrics metrics(button->font());
        const QSize content(metrics.horizontalAdvance(button->text()), metrics.height());
        const auto type = qobject_cast<QPushButton*>(button)    ? QStyle::CT_PushButton
                          : qobject_cast<QRadioButton*>(button) ? QStyle::CT_RadioButton
                                                                : QStyle::CT_CheckBox;
        int needed = button->style()->sizeFromContents(type, &option, content, button).width();
        if (type == QStyle::CT_PushButton)  // the style's least width of a button is no need of its text
            needed =
                content.width() + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        report(button, button->text(), needed, button->width());
    }
    for (QGroupBox* group : w.form.findChildren<QGroupBox*>())
        report(group, group->title(), QFontMetrics(group->font()).horizontalAdvance(group->title()) + 12,
               group->width());
    for (widgets::StringGrid* grid : w.form.findChildren<widgets::StringGrid*>()) {
        const QHeaderView* header = grid->horizontalHeader();
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin);
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->isColumnVisible(c) && grid->columnWidth(c) > 0)
                report(grid, grid->columnHeader(c),
                       QFontMetrics(header->font()).horizontalAdvance(grid->columnHeader(c)) + 2 * margin,
                       header->sectionSize(c));
    }
    return found;
}

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsWhole_data()
    {
        QTest::addColumn<int>("language");
        // clang-format off
        QTest::newRow("English") << 1;
        QTest::newRow("Russian") << 2;
        QTest::newRow("Lithuanian") << 3;
        // clang-format on
    }
    void everyTextIsWhole()
    {
        QFETCH(int, language);
        FormFixture f;
        for (const char* suffix : {"en", "ru", "lt"})
            f.writeCatalogue(suffix, "Apple;52;;;;");
        f.writeSettings(QString("first_run_of_program=1\nlanguage=%1\n").arg(language).toLatin1());
        TestWindow& w = f.openShown();
        QStringList wrong = problems(w);
        w.KgKcalSwitch->click();  // every column shown
        wrong << problems(w);
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join("\n")));

        // Through the other two languages and back: each fit starts again from the design.
        const QRect label = w.HowMuchPerDayLabel->geometry();
        for (int other : {language % 3 + 1, (language + 1) % 3 + 1, language}) {
            w.LanguageComboBox->setCurrentIndex(other - 1);
            QVERIFY2(problems(w).isEmpty(),
                     qPrintable(QString("language %1:\n").arg(other) + problems(w).join("\n")));
        }
        QCOMPARE(w.HowMuchPerDayLabel->geometry(), label);
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
