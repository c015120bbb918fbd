// Weigh-ins through the History window: the personal data's weight and need follow while past days keep
// theirs; the trend drawn; the need the user's own days measure, used and kept across a restart; and what
// the catalogue says of a day's protein, fat and carbohydrate.

#include <QTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "history_window/history_chart.h"
#include "history_window/history_window.h"
#include "meals/journal.h"
#include "support/files.h"
#include "support/form_fixture.h"

namespace {

const QDate today = QDate::currentDate();

HistoryWindow* openHistory(TestWindow& w)
{
    QTest::keyClick(&w.form, Qt::Key_H, Qt::ControlModifier);
    auto* history = w.form.findChild<HistoryWindow*>();
    if (!history)
        return nullptr;
    // Offscreen, the window that opened it stays the active one.
    QApplication::setActiveWindow(history);
    return QApplication::activeWindow() == history ? history : nullptr;
}

// The pixels of the chart in the trend's colour.
int trendPixels(HistoryChart* chart)
{
    const QImage image = chart->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == HistoryChart::trendColour();
    return count;
}

int rowOf(QTableWidget* table, QDate day)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->data(Qt::UserRole).toDate() == day)
            return r;
    return -1;
}

QAction* action(HistoryWindow* history, const char* name)
{
    return history->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class TestWeighIns : public QObject {
    Q_OBJECT
private slots:
    // Ctrl+W weighs in today: the weight becomes the personal data's and the need follows, while yesterday
    // keeps its need and colour. A day's weigh-in is corrected or removed from the table's menu; only the
    // newest weigh-in is the personal data's weight.
    void aWeighInChangesTheNeedNotThePast()
    {
        FormFixture f;
        const meals::Journal journal(f.dir.filePath("journal"));
        const QDate yesterday = today.addDays(-1);
        journal.writeDay(yesterday, {{"Bread", "500 g", "265", "500", "1325"}}, 1881, 70);
        TestWindow& w = f.open("Bread;265;;;;", settledSettings);
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("1881 kcalc (100 %)"));
        HistoryWindow* history = openHistory(w);
        QVERIFY(history);
        QCOMPARE(history->table()->rowCount(), 1);
        QCOMPARE(history->table()->item(0, 2)->text(), QString("70 %"));
        HistoryChart* chart = history->chart();
        const QColor yesterdays = chart->grab().toImage().pixelColor(chart->barOf(5).center());
        QCOMPARE(trendPixels(chart), 0);

        // Nothing typed is refused and asked again, with what was typed.
        f.dialogs.weightAnswers = {widgets::Dialogs::WeightAnswer{"", ""},
                                   widgets::Dialogs::WeightAnswer{"75", "500"}};
        QTest::keyClick(history, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(f.dialogs.weightForms.size(), 2);
        QCOMPARE(f.dialogs.weightForms[0].label, QString("Your weight today:"));
        QCOMPARE(f.dialogs.messages, QStringList{"Type your weight in kilograms and grams."});
        QCOMPARE(w.WeightEdit->text(), QString("75.5"));
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("1947 kcalc (100 %)"));  // (755+1062.5-195)×1.2
        QCOMPARE(history->table()->rowCount(), 2);
        const int todays = rowOf(history->table(), today);
        QCOMPARE(history->table()->item(todays, 3)->text(), QString("75.5"));
        QCOMPARE(history->table()->item(todays, 4)->text(), QString("75.5"));
        QCOMPARE(history->table()->item(todays, 1)->text(), QString());  // weighed, nothing eaten yet
        history->table()->setCurrentCell(todays, 0);
        emit history->table()->cellActivated(todays, 0);
        QVERIFY(!history->addDayButton()->isEnabled());  // no rows to add
        QCOMPARE(history->table()->item(rowOf(history->table(), yesterday), 2)->text(), QString("70 %"));
        QCOMPARE(chart->grab().toImage().pixelColor(chart->barOf(5).center()), yesterdays);
        QVERIFY(
            readAll(journal.summaryFile()).contains(yesterday.toString(Qt::ISODate).toLatin1() + ";1881;"));

        // Yesterday weighed after all: the trend runs from it; the personal data keep today's weight.
        history->table()->setCurrentCell(rowOf(history->table(), yesterday), 0);
        f.dialogs.weightAnswers = {widgets::Dialogs::WeightAnswer{"76", "0"}};
        action(history, "HistoryCorrectWeighIn")->trigger();
        QVERIFY(f.dialogs.weightForms.last().label.startsWith("Your weight on "));
        QCOMPARE(w.WeightEdit->text(), QString("75.5"));
        QCOMPARE(history->table()->item(rowOf(history->table(), today), 4)->text(),
                 QString("76.0"));  // 75.95
        QVERIFY(trendPixels(chart) > 10);

        // Today's removed, after a question: the line is as it was, and the weight the newest weigh-in left.
        history->table()->setCurrentCell(rowOf(history->table(), today), 0);
        f.dialogs.confirmAnswers = {true};
        action(history, "HistoryRemoveWeighIn")->trigger();
        QVERIFY(f.dialogs.questions.last().startsWith("Remove the weigh-in of "));
        QCOMPARE(rowOf(history->table(), today), -1);
        QCOMPARE(journal.loadSummary().days.back().weighIn, 0.0);
        QCOMPARE(w.WeightEdit->text(), QString("76"));
    }

    // Four weeks of days measure the need; "Use this need" puts it in use, kept across a restart and a
    // language switch and a weigh-in, until the personal data change or "Use the formula" is chosen.
    void theMeasuredNeedInUse()
    {
        FormFixture f;
        QByteArray summary;
        for (int before = 29; before >= 1; --before)
            summary += today.addDays(-before).toString(Qt::ISODate).toLatin1() + ";1881;70;" +
                       (before % 2 ? "2100" : "1900") + ";3;" + (before % 7 == 0 ? "80;" : "") + "\r\n";
        QDir().mkpath(f.dir.filePath("journal"));
        writeAll(f.dir.filePath("journal/days.txt"), summary);
        TestWindow& w = f.open("Bread;265;;;;", settledSettings);
        HistoryWindow* history = openHistory(w);
        QVERIFY(history);
        QCOMPARE(history->measuredNeed()->text(),
                 QString("Your need is measured over the last 28 days: choose a range of 30 days or more."));
        QVERIFY(!history->useNeedButton()->isEnabled());
        history->range()->setCurrentIndex(1);  // 30 days
        QVERIFY(history->measuredNeed()->text().startsWith(
            "Your own days measure a need of about 2,000 kcal a day ("));
        QVERIFY(history->measuredNeed()->text().endsWith(", from 28 days); the formula says 1,881."));
        QVERIFY(history->useFormulaButton()->isHidden());

        history->useNeedButton()->click();
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("2000 kcalc (100 %)"));
        QCOMPARE(w.Lose05kgPerWeekEdit->text(), QString("1500 kcalc (75%)"));
        QCOMPARE(
            w.YouNeedCaloriesPerDayText->text(),
            QString("You need 2000 kilocalories per day to maintain your weight\n(measured from your own "
                    "days)"));
        QVERIFY(history->measuredNeed()->text().endsWith(
            "The need in use is the measured one, 2,000 kcal a day."));
        QVERIFY(!history->useNeedButton()->isEnabled());
        QVERIFY(!history->useFormulaButton()->isHidden());

        QVERIFY(f.close());
        TestWindow& again = f.openShown();
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("2000 kcalc (100 %)"));
        again.LanguageComboBox->setItemIndex(1);
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("2000 ккал (100 %)"));
        history = openHistory(again);
        QVERIFY(history);
        f.dialogs.weightAnswers = {widgets::Dialogs::WeightAnswer{"79", "0"}};
        history->weighInToday();
        QCOMPARE(again.WeightEdit->text(), QString("79"));
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("2000 ккал (100 %)"));

        // A change of the personal data brings the formula back: male, 41, 170 cm, 79 kg, sedentary.
        again.AgeEdit->setText("41");
        QTest::keyClick(again.AgeEdit, Qt::Key_Return);
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("1983 ккал (100 %)"));
        QVERIFY(history->useFormulaButton()->isHidden());  // the open window knows at once
        history->range()->setCurrentIndex(1);
        QVERIFY(history->useNeedButton()->isEnabled());
        history->useNeedButton()->click();
        // Today's 79 kg after 80 kg weekly: a slope of −14 / 490 kg a day, 220 kcal more than eaten.
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("2220 ккал (100 %)"));
        history->useFormulaButton()->click();
        QCOMPARE(again.MaintainYourWeightEdit->text(), QString("1983 ккал (100 %)"));
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.iniPath()).contains("measured_need=0"));
    }

    // The day shown: each food's grams of protein, fat and carbohydrate from the catalogue ("–" for one
    // it no longer has), their sums and their shares of the energy.
    void theNutrientsOfADay()
    {
        FormFixture f;
        const meals::Journal journal(f.dir.filePath("journal"));
        const QDate yesterday = today.addDays(-1);
        journal.writeDay(yesterday,
                         {{"Apple", "200 g", "52", "200", "104"}, {"Gone", "50 g", "100", "50", "50"}}, 2000,
                         70);
        TestWindow& w = f.open("Apple;52;0.3;0.2;14;", settledSettings);
        HistoryWindow* history = openHistory(w);
        QVERIFY(history);
        history->table()->setCurrentCell(0, 0);
        emit history->table()->cellActivated(0, 0);
        QTableWidget* day = history->dayTable();
        QCOMPARE(day->rowCount(), 2);
        QCOMPARE(day->item(0, 3)->text(), QString("0.6"));
        QCOMPARE(day->item(0, 5)->text(), QString("28.0"));
        QCOMPARE(day->item(1, 4)->text(), QString("–"));
        // 2.4 + 3.6 + 112 kcal: 2 %, 3 % and 95 %.
        QCOMPARE(history->dayNutrients()->text(),
                 QString("Protein 0.6 g, fat 0.4 g, carbohydrate 28.0 g: 2\u00A0%, 3\u00A0% and 95\u00A0% of "
                         "their energy. "
                         "Not found in the catalogue, so not counted: Gone."));
    }
};

QTEST_MAIN(TestWeighIns)
#include "test_weigh_ins.moc"
