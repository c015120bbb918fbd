#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "platform/error.h"
#include "platform/event_scope.h"
#include "widgets/controls.h"

using namespace platform;
using namespace widgets;

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void filterActsOnTypedTextOnly()
    {
        Edit edit;
        edit.setText("72,5");  // a stored value in a comma locale
        edit.setFilterChar("0123456789.");
        QCOMPARE(edit.text(), QString("72,5"));
        edit.setCursorPosition(4);
        QTest::keyClicks(&edit, "1a,.b2");
        QCOMPARE(edit.text(), QString("72,51.2"));
        edit.setText("x,y");  // code is not filtered
        QCOMPARE(edit.text(), QString("x,y"));
    }

    void changeTrackingFiresOnRealChanges()
    {
        Edit edit;
        QStringList seen;
        edit.onChangeTracking = [&] { seen << edit.text(); };
        edit.setText("a");
        edit.setText("a");  // the same text is no change
        QTest::keyClicks(&edit, "b");
        edit.setText("");
        QCOMPARE(seen, (QStringList{"a", "ab", ""}));
    }

    void keyDownCanDiscardACharacter()
    {
        Edit edit;
        QList<int> keys;
        edit.onKeyDown = [&](int& key, QChar& keyChar, Qt::KeyboardModifiers) {
            keys << key;
            if (keyChar.isDigit() && edit.text().size() > 2)
                keyChar = QChar();
        };
        QTest::keyClicks(&edit, "12345");
        QCOMPARE(edit.text(), QString("123"));
        QTest::keyClick(&edit, Qt::Key_Backspace);  // keys that type nothing still act
        QCOMPARE(edit.text(), QString("12"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(keys.last(), keyEnter);
    }

    void comboBoxReportsIndexChanges()
    {
        ComboBox box;
        int changes = 0;
        box.onChange = [&] { ++changes; };
        box.setItemIndex(7);  // no entries yet: the index is kept as it is
        QCOMPARE(box.itemIndex(), 7);
        QCOMPARE(changes, 1);
        box.setItemIndex(7);
        QCOMPARE(changes, 1);
        box.clearItems();  // emptying resets the index silently
        QCOMPARE(box.itemIndex(), -1);
        QCOMPARE(changes, 1);
        for (const char* t : {"a", "b", "c"})
            box.addItemText(t);
        QCOMPARE(changes, 1);
        box.setItemIndex(-5);  // negative means none: no change from none
        QCOMPARE(changes, 1);
        box.setItemIndex(1);
        QCOMPARE(box.currentIndex(), 1);
        QCOMPARE(changes, 2);
        box.setItemIndex(7);  // beyond the entries: shows none
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(changes, 3);
        box.setCurrentIndex(2);  // as the user picks
        QCOMPARE(box.itemIndex(), 2);
        QCOMPARE(changes, 4);
    }

    void radioButtonsReportLoserFirst()
    {
        QGroupBox group;
        auto* male = new RadioButton(&group);
        auto* female = new RadioButton(&group);
        QStringList log;
        male->onChange = [&] {
            log << QString("male %1/%2").arg(male->isChecked()).arg(female->isChecked());
        };
        female->onChange = [&] {
            log << QString("female %1/%2").arg(male->isChecked()).arg(female->isChecked());
        };
        male->setChecked(true);
        QCOMPARE(log, QStringList{"male 1/0"});
        log.clear();
        female->setChecked(true);
        QCOMPARE(log, (QStringList{"male 0/1", "female 0/1"}));
    }

    // A handler raised by a setter inside another handler hands its error out to the outer one.
    void nestedHandlerErrorsReachTheOutermostHandler()
    {
        QStringList reported;
        events::setReporter([&](const QString& m) { reported << m; });
        Edit edit;
        edit.onChangeTracking = [] { throw Error("inner failed"); };
        bool outerWentOn = false;
        events::invoke([&] {
            edit.setText("x");
            outerWentOn = true;
        });
        QVERIFY(!outerWentOn);
        QCOMPARE(reported, QStringList{"inner failed"});

        // Within a scope (start-up), the error goes to the caller instead of the box.
        reported.clear();
        {
            const events::Scope scope;
            QVERIFY_THROWS_EXCEPTION(Error, edit.setText("y"));
        }
        QVERIFY(reported.isEmpty());

        // A user's typing is an outermost event: reported, and the program goes on.
        QTest::keyClicks(&edit, "z");
        QCOMPARE(reported, QStringList{"inner failed"});
        events::setReporter(nullptr);
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
