// The personal data, the daily energy need and the daily targets.

#include "energy/energy.h"
#include "platform/numbers.h"
#include "window/tolvari_main_unit.h"

// Turns the typed age, height and weight, the checked gender and the activity level into a daily
// energy need and daily targets. Enter in a field, a new gender or activity and closing the panel
// all end in CalculateBMRButtonClick, which stores the figures in the form and then updates the
// sentence, the targets and today's journal line. A calculation that yields no basal rate stops
// early and leaves the earlier results standing.
void TTolvariMainForm::CalculateCaloriesButtonClick(QObject*)
{
    // Read before setShown, which would make the panel look open already; a click while it is open
    // leaves the focus alone.
    const bool opening = !CalculateBMRPanel->isVisible();
    widgets::setShown(CalculateBMRPanel, true);
    if (opening)
        SetFocus(AgeEdit);  // a panel that opens is ready for the keyboard
}

void TTolvariMainForm::CalculateBMRButtonClick(QObject*)
{
    Age = platform::textToFloat(AgeEdit->text(), 0);
    Height = platform::textToFloat(HeightEdit->text(), 0);
    Weight = platform::textToFloat(WeightEdit->text(), 0);
    const energy::Gender gender = MaleRadioButton->isChecked()     ? energy::Gender::Male
                                  : FemaleRadioButton->isChecked() ? energy::Gender::Female
                                                                   : energy::Gender::None;
    const std::optional<double> basalRate = energy::basalMetabolicRate(gender, Age, Height, Weight);
    if (!basalRate)
        return;
    BasalMetabolicRate = *basalRate;
    // The earlier need goes in as an argument, so it has to be intact until this call.
    CaloriesPerDayToMaintainWeight =
        energy::dailyNeed(BasalMetabolicRate, ActivityType, CaloriesPerDayToMaintainWeight);
    NeedChanged();
    const QString sentence = energy::needSentence(CaloriesPerDayToMaintainWeight, Language);
    if (!sentence.isNull())
        YouNeedCaloriesPerDayText->setText(sentence);
    CalculateCaloriesOfMaintainYourWeight();
    FirstRunOfProgram = 0;
    if (dayJournal_.holds(today_()))
        KeepJournal();  // today's summary line carries the new need and weight
}

void TTolvariMainForm::CloseBMRButtonClick(QObject* Sender)
{
    CalculateBMRButtonClick(Sender);
    // Cleared here too, because the calculation returns before its own clearing when there is no
    // rate.
    FirstRunOfProgram = 0;
    widgets::setShown(CalculateBMRPanel, false);
    SetFocus(SearchEdit);
}

void TTolvariMainForm::AgeEditKeyDown(QObject* Sender, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter)
        CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::HeightEditKeyDown(QObject* Sender, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter)
        CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::WeightEditKeyDown(QObject* Sender, int& Key, QChar&, Qt::KeyboardModifiers)
{
    if (Key == widgets::keyEnter)
        CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::ActivityComboBoxChange(QObject* Sender)
{
    // Stored first, as the calculation reads ActivityType.
    ActivityType = ActivityComboBox->itemIndex();
    CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::MaleRadioButtonChange(QObject* Sender)
{
    Gender = 1;
    CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::FemaleRadioButtonChange(QObject* Sender)
{
    Gender = 2;
    CalculateBMRButtonClick(Sender);
}

void TTolvariMainForm::CalculateCaloriesOfMaintainYourWeight()
{
    // Without targets the three fields keep their earlier text.
    if (const auto targets = energy::dailyTargets(CaloriesPerDayToMaintainWeight, Language)) {
        MaintainYourWeightEdit->setText(targets->maintain);
        Lose05kgPerWeekEdit->setText(targets->lose05kg);
        Lose1kgPerWeekEdit->setText(targets->lose1kg);
    }
}
