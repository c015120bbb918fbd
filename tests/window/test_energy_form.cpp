/*
 * Checks how the form works out the daily energy need from gender, age, height, weight and
 * activity, and when it does so: at start-up, on Enter, on a change of activity or gender, and on
 * closing the panel. The tests set the widgets, read the result through Probe and compare the
 * texts; some also close the form and look in the settings file. The need is 10 * weight + 6.25 *
 * height - 5 * age, plus 5 for men or minus 161 for women, times an activity factor, rounded to a
 * whole number.
 */
#include <QTest>

#include "support/form_fixture.h"

namespace {

const QString apple = "Apple;52;;;;";

}  // namespace

class TestEnergyForm : public QObject {
    Q_OBJECT
private slots:
    // For the first row, 600 + 1031.25 - 150 - 161 = 1320.25, times 1.375 is 1815.3. An activity
    // outside the list selects no item and leaves no factor, so the stored need is used.
    void startUpComputesFromTheStoredData_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<double>("need");
        QTest::addColumn<int>("activityIndex");
        // clang-format off
        QTest::newRow("female, lightly active") << QByteArray("gender=2\nage_in_years=30\nheight_in_cm=165\nweight_in_kg=60\nactivity_type=2\n") << 1815.0 << 2;
        QTest::newRow("activity 7 keeps the stored need, rounded") << QByteArray("activity_type=7\ncalories_per_day_to_maintain_your_weight=2000.6\n") << 2001.0 << -1;
        QTest::newRow("negative activity keeps it too") << QByteArray("activity_type=-3\ncalories_per_day_to_maintain_your_weight=1700\n") << 1700.0 << -1;
        // clang-format on
    }
    void startUpComputesFromTheStoredData()
    {
        QFETCH(QByteArray, settings);
        QFETCH(double, need);
        QFETCH(int, activityIndex);
        FormFixture f;
        TestWindow& w = f.open(apple, "first_run_of_program=0\n" + settings);
        QCOMPARE(Probe::need(w), need);
        QCOMPARE(w.ActivityComboBox->currentIndex(), activityIndex);
        // The need is a whole number here, so arg() prints it without decimals: 2000.6 is shown,
        // and later saved, as 2001.
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("%1 kcalc (100 %)").arg(need));
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.iniPath())
                    .contains(QString("calories_per_day_to_maintain_your_weight=%1\n").arg(need).toLatin1()));
    }

    // Typing alone must not compute. The need stays at 1780 * 1.55 = 2759 from 80 kg until Enter
    // takes the 70 kg: 1680 * 1.55 = 2604.
    void enterComputesInEachEditAndKeepsThePanel()
    {
        FormFixture f;
        TestWindow& w = f.open(apple, "first_run_of_program=1\n");
        for (widgets::Edit* edit : {w.AgeEdit, w.HeightEdit, w.WeightEdit}) {
            w.AgeEdit->setText("30");
            w.HeightEdit->setText("180");
            w.WeightEdit->setText("80");
            w.ActivityComboBox->setItemIndex(3);  // computes already; reset the need to see Enter work
            w.WeightEdit->setText("70");
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A);  // other keys compute nothing
            QCOMPARE(Probe::need(w), 2759.0);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(Probe::need(w), 2604.0);
            QVERIFY(w.CalculateBMRPanel->isVisible());
            // Moves the index away from 3, so that choosing 3 in the next round is a change again
            // and computes. After the last round it leaves 1680 * 1.2 = 2016 for the text below.
            w.ActivityComboBox->setItemIndex(1);
        }
        QCOMPARE(w.YouNeedCaloriesPerDayText->text(),
                 QString("You need 2016 kilocalories per day to maintain your weight\n"
                         "(calculated by Mifflin - St Jeor equation)"));
    }

    void closeTakesWhatWasTyped()
    {
        FormFixture f;
        TestWindow& w = f.open(apple, "first_run_of_program=1\n");
        w.AgeEdit->setText("25");
        w.HeightEdit->setText("170");
        w.WeightEdit->setText("55");
        w.ActivityComboBox->setItemIndex(-1);
        w.FemaleRadioButton->setChecked(true);
        w.ActivityComboBox->setItemIndex(4);
        w.AgeEdit->setText("30");  // typed, never calculated
        // Closing has to read the edits once more. Without that the need would stay at 2288,
        // computed with the age of 25.
        w.CloseBMRButton->click();
        QCOMPARE(Probe::age(w), 30.0);
        QCOMPARE(Probe::need(w), 2245.0);  // (-150 + 550 + 1062.5 - 161) * 1.725
        QVERIFY(!w.CalculateBMRPanel->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), w.SearchEdit);
        w.CalculateCaloriesButton->click();
        QVERIFY(w.CalculateBMRPanel->isVisible());
    }

    // Checking one radio button unchecks the other, and both report a change, so a single click
    // computes twice.
    void genderSwitchRunsTwoComputations()
    {
        FormFixture f;
        TestWindow& w = f.open(apple, settledSettings);
        QCOMPARE(Probe::gender(w), 1);
        int computations = 0;
        const auto count = [&] { ++computations; };
        // The handlers are copied before they are replaced, because the counting wrappers still
        // have to call them.
        const auto maleChange = w.MaleRadioButton->onChange;
        const auto femaleChange = w.FemaleRadioButton->onChange;
        w.MaleRadioButton->onChange = [&] {
            count();
            maleChange();
        };
        w.FemaleRadioButton->onChange = [&] {
            count();
            femaleChange();
        };
        QTest::mouseClick(w.FemaleRadioButton, Qt::LeftButton);
        QCOMPARE(computations, 2);
        QCOMPARE(Probe::gender(w), 2);
        QCOMPARE(Probe::need(w), 1682.0);  // (-200 + 700 + 1062.5 - 161) * 1.2 = 1681.8
        QVERIFY(f.close());
        QVERIFY(f.readFile(f.iniPath()).contains("gender=2\n"));
    }

    void pointIsADecimalPointInACommaLocale()
    {
        // Declared before the fixture, so the comma locale is in force while the form opens and
        // until it is gone.
        const LocaleScope localeScope("ru_RU");
        FormFixture f;
        TestWindow& w = f.open(apple, "first_run_of_program=1\n");
        w.WeightEdit->clear();
        QTest::keyClicks(w.WeightEdit, "70.5");
        QTest::keyClick(w.WeightEdit, Qt::Key_Return);
        QCOMPARE(Probe::weight(w), 70.5);
        QCOMPARE(Probe::need(w), 1887.0);  // 1571.25 + 5 = 1576.25 * 1.2 = 1891.5 → even
    }

    // Age 1 with no height or weight gives -5 + 5 = 0 for a man, whatever the factor. A share of a
    // need of 0 cannot be worked out, so the percentage is left blank.
    void needOfZeroShowsNoNumberTrouble()
    {
        FormFixture f;
        TestWindow& w = f.open(apple, "first_run_of_program=0\nactivity_type=0\n");
        w.AgeEdit->setText("1");
        w.HeightEdit->setText("0");
        w.WeightEdit->setText("0");
        w.CalculateBMRButton->click();
        QCOMPARE(Probe::need(w), 0.0);
        QCOMPARE(w.MaintainYourWeightEdit->text(), QString("0 kcalc (100 %)"));
        QCOMPARE(w.Lose05kgPerWeekEdit->text(), QString("-500 kcalc (%)"));
        QCOMPARE(w.Lose1kgPerWeekEdit->text(), QString("-1000 kcalc (%)"));
    }
};

QTEST_MAIN(TestEnergyForm)
#include "test_energy_form.moc"
