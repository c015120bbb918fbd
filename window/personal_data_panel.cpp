/*
 * Shows the form for a person's age, height, weight, gender and activity, and turns it into a
 * daily calorie need with targets for holding or losing weight. Edits, buttons and list lead to
 * calculate, which reads the controls, picks either a measured need or the formula's, refreshes
 * the sentence and the targets and then calls onNeedChanged. A measured need holds only while the
 * personal data match the inputs remembered with it in measuredFor_. Settings enter through load
 * and leave through save, which writes what the last calculation left in the fields.
 */
#include "window/personal_data_panel.h"

#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "localisation/texts.h"
#include "platform/event_scope.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "window/layout_builder.h"
#include "window/settings_keys.h"

namespace {

// A value of 1 makes load open the panel; a calculation that succeeds, or closing the panel, turns
// it to 0.
constexpr settings::IntKey firstRunKey{"first_run_of_program", 1};
constexpr settings::FloatKey ageKey{"age_in_years", 40};
constexpr settings::IntKey genderKey{"gender", 1};
constexpr settings::FloatKey heightKey{"height_in_cm", 170};
constexpr settings::FloatKey weightKey{"weight_in_kg", 70};
constexpr settings::IntKey activityKey{"activity_type", 1};
constexpr settings::FloatKey needKey{"calories_per_day_to_maintain_your_weight", 2000};
// Zero means that no measured need is in use; load raises a negative stored value to 0.
constexpr settings::FloatKey measuredNeedKey{"measured_need", 0};

}  // namespace

PersonalDataPanel::PersonalDataPanel(QWidget& window, layout::Builder& b) : QObject(&window)
{
    using namespace layout;
    using widgets::ComboBox;
    using widgets::Edit;
    using widgets::RadioButton;
    QWidget* w = &window;
    // The target edits and their labels have the window as parent, not the panel, so they stay in
    // view when the panel is hidden.
    b.add<QLabel>(w, "MaintainYourWeightLabel", {496, 667, 144, 20}, LB, -1);
    lose05kgEdit_ = b.add<Edit>(w, "Lose05kgPerWeekEdit", {320, 643, 128, 25}, LB, 4);
    lose1kgEdit_ = b.add<Edit>(w, "Lose1kgPerWeekEdit", {136, 643, 128, 25}, LB, 5);
    b.add<QLabel>(w, "Lose05kgPerWeekLabel", {320, 667, 169, 20}, LB, -1);
    b.add<QLabel>(w, "Lose1kgPerWeekLabel", {136, 667, 153, 20}, LB, -1);
    maintainEdit_ = b.add<Edit>(w, "MaintainYourWeightEdit", {496, 643, 128, 25}, LB, 13);
    b.add<QLabel>(w, "CaloriesPerDayLabel", {8, 643, 129, 20}, LB, -1);
    openButton_ = b.add<QPushButton>(w, "CalculateCaloriesButton", {320, 8, 201, 17}, LT, 32);

    panel_ = b.add<QFrame>(w, "CalculateBMRPanel", {16, 64, 609, 177}, LT, 31);
    QWidget* p = panel_;
    ageEdit_ = b.add<Edit>(p, "AgeEdit", {8, 32, 70, 25}, LT, 0);
    b.add<QLabel>(p, "AgeLabel", {8, 8, 89, 25}, LT, -1);
    heightEdit_ = b.add<Edit>(p, "HeightEdit", {96, 32, 70, 25}, LT, 2);
    b.add<QLabel>(p, "HeightLabel", {96, 8, 89, 25}, LT, -1);
    weightEdit_ = b.add<Edit>(p, "WeightEdit", {184, 32, 70, 25}, LT, 4);
    b.add<QLabel>(p, "WeightLabel", {184, 8, 89, 25}, LT, -1);
    b.add<QLabel>(p, "ActivityLabel", {8, 64, 89, 25}, LT, -1);
    activityList_ = b.add<ComboBox>(p, "ActivityComboBox", {8, 88, 497, 25}, LT, 7);
    QWidget* g = b.add<QGroupBox>(p, "GenderGroupBox", {264, 16, 193, 49}, LT, 8);
    maleButton_ = b.add<RadioButton>(g, "MaleRadioButton", {8, 16, 73, 20}, LT, 0);
    femaleButton_ = b.add<RadioButton>(g, "FemaleRadioButton", {88, 16, 97, 20}, LT, 1);
    calculateButton_ = b.add<QPushButton>(p, "CalculateBMRButton", {512, 24, 89, 33}, LT, 9);
    closeButton_ = b.add<QPushButton>(p, "CloseBMRButton", {512, 80, 89, 33}, LT, 10);
    needText_ = b.add<QLabel>(p, "YouNeedCaloriesPerDayText", {8, 120, 593, 49}, LT, -1);

    // These three only show results, which showTargets fills in.
    for (Edit* e : {lose05kgEdit_, lose1kgEdit_, maintainEdit_})
        e->setReadOnly(true);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    needText_->setWordWrap(true);
    needText_->setTextFormat(Qt::PlainText);
    markAsContent(needText_);
    QFont font = window.font();
    font.setPixelSize(14);  // sizes are layout units, not points
    font.setBold(true);
    needText_->setFont(font);
    for (Edit* e : {ageEdit_, heightEdit_, weightEdit_})
        e->setFilterChar(QStringLiteral("0123456789."));
    // Comes last because the handlers are attached to controls that must already exist.
    bindEvents();
}

void PersonalDataPanel::bindEvents()
{
    using platform::events::invoke;
    const auto click = [this](QPushButton* button, void (PersonalDataPanel::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { invoke([&] { (this->*handler)(); }); });
    };
    click(openButton_, &PersonalDataPanel::open);
    click(calculateButton_, &PersonalDataPanel::calculate);
    click(closeButton_, &PersonalDataPanel::close);
    // Typing alone computes nothing: a new number counts once Enter, a button or another change
    // runs calculate.
    for (widgets::Edit* e : {ageEdit_, heightEdit_, weightEdit_})
        e->onKeyDown = [this](int& key, QChar&, Qt::KeyboardModifiers) {
            if (key == widgets::keyEnter)
                calculate();
        };
    activityList_->onChange = [this] {
        activity_ = activityList_->itemIndex();
        calculate();
    };
    maleButton_->onChange = [this] {
        gender_ = energy::Gender::Male;
        calculate();
    };
    femaleButton_->onChange = [this] {
        gender_ = energy::Gender::Female;
        calculate();
    };
    // The shortcut works only while the focus is in the panel or one of its children, so Escape
    // elsewhere in the window doesn't close it.
    auto* escape = new QShortcut(Qt::Key_Escape, panel_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { invoke([this] { close(); }); });
}

// Fills the fields first and the controls after them, because checking a gender button runs
// calculate, which reads the edits and compares them with measuredFor_. onNeedChanged can
// therefore fire before load returns. The result tells whether the panel was opened for a first
// run.
bool PersonalDataPanel::load(const platform::IniFile& ini, localisation::Language language)
{
    language_ = language;
    firstRun_ = settings::read(ini, firstRunKey);
    age_ = settings::read(ini, ageKey);
    const int gender = settings::read(ini, genderKey);
    height_ = settings::read(ini, heightKey);
    weight_ = settings::read(ini, weightKey);
    activity_ = settings::read(ini, activityKey);
    need_ = settings::read(ini, needKey);
    measuredNeed_ = std::max(settings::read(ini, measuredNeedKey), 0.0);
    // A stored need that was measured must not pass for the formula's: with 2350 measured this
    // starts at 0, while a stored need of 2000 with nothing measured starts at 2000.
    formulaNeed_ = measuredNeed_ > 0 ? 0 : need_;  // what an activity without a factor keeps
    measuredFor_ = {age_, height_, weight_, gender == 1 ? energy::Gender::Male : energy::Gender::Female,
                    activity_};

    // Taken now, since the calculation started further down can set firstRun_ to 0.
    const bool opened = firstRun_ == 1;
    widgets::setShown(panel_, opened);
    if (opened)
        setFocus(ageEdit_);
    ageEdit_->setText(platform::floatToText(age_));
    heightEdit_->setText(platform::floatToText(height_));
    weightEdit_->setText(platform::floatToText(weight_));
    activityList_->setItemIndex(activity_);
    // Checking a button computes the need, as a click would.
    if (gender == 1)
        maleButton_->setChecked(true);
    else
        femaleButton_->setChecked(true);
    // Needed for the case where the calculation returned early: the targets then come from the
    // stored need.
    showTargets();
    return opened;
}

void PersonalDataPanel::saveFirstRun(platform::IniFile& ini) const
{
    settings::writeIfChanged(ini, firstRunKey, firstRun_);
}

// Numbers typed since the last calculation are not written, as the fields don't hold them yet.
void PersonalDataPanel::save(platform::IniFile& ini) const
{
    settings::writeIfChanged(ini, ageKey, age_);
    settings::writeIfChanged(ini, genderKey, gender_ == energy::Gender::Male ? 1 : 2);
    settings::writeIfChanged(ini, heightKey, height_);
    settings::writeIfChanged(ini, weightKey, weight_);
    settings::writeIfChanged(ini, activityKey, activity_);
    settings::writeIfChanged(ini, needKey, need_);
    settings::writeIfChanged(ini, measuredNeedKey, measuredNeed_);
}

void PersonalDataPanel::setLanguage(localisation::Language language)
{
    language_ = language;
    if (!language.isKnown())
        return;
    // Refilling the list and selecting the activity again reruns the computation in the new language.
    activityList_->clearItems();
    // activity_ is a position in this list and is stored as such, so reordering the entries would
    // change what saved settings mean.
    for (const localisation::Text& entry : localisation::activityEntries)
        activityList_->addItemText(entry.in(language));
    activityList_->setItemIndex(activity_);
}

void PersonalDataPanel::open()
{
    // Read before the panel is shown, so that opening an already open panel leaves the focus where
    // it is.
    const bool opening = !panel_->isVisible();
    widgets::setShown(panel_, true);
    if (opening)
        setFocus(ageEdit_);  // a panel that opens is ready for the keyboard
}

// Works from the controls, not from the fields. Without a basal rate it stops early: age_, height_
// and weight_ already hold the new numbers, but the need, sentence, targets and firstRun_ stay as
// they were and onNeedChanged isn't called.
void PersonalDataPanel::calculate()
{
    age_ = platform::textToFloat(ageEdit_->text(), 0);
    height_ = platform::textToFloat(heightEdit_->text(), 0);
    weight_ = platform::textToFloat(weightEdit_->text(), 0);
    const energy::Gender gender = maleButton_->isChecked()     ? energy::Gender::Male
                                  : femaleButton_->isChecked() ? energy::Gender::Female
                                                               : energy::Gender::None;
    const std::optional<double> basalRate = energy::basalMetabolicRate(gender, age_, height_, weight_);
    if (!basalRate)
        return;
    basalRate_ = *basalRate;
    // gender_ follows the buttons only once their handlers have run; the measured need's check reads them.
    const Inputs now{age_, height_, weight_, gender, activity_};
    // Computed even while a measured need is in use, so the formula's figure is ready when that
    // one is dropped. Say 2350 was measured at 70 kg: entering 72 makes the inputs differ from
    // measuredFor_, measuredNeed_ becomes 0 and need_ takes formulaNeed_.
    formulaNeed_ = energy::dailyNeed(basalRate_, activity_, formulaNeed_);
    if (measuredNeed_ > 0 && !(now == measuredFor_))
        measuredNeed_ = 0;
    need_ = measuredNeed_ > 0 ? measuredNeed_ : formulaNeed_;
    const QString sentence =
        measuredNeed_ > 0 && language_.isKnown()
            ? localisation::measuredNeedSentence.in(language_).arg(platform::floatToText(need_))
            : energy::needSentence(need_, language_);
    // A null sentence leaves the previous text standing.
    if (!sentence.isNull())
        needText_->setText(sentence);
    showTargets();
    firstRun_ = 0;
    if (onNeedChanged)
        onNeedChanged();
}

// Remembers the need together with the inputs it belongs to, read just as calculate reads them, so
// that the comparison there finds them equal and keeps it. Zero, negative, infinite and NaN needs
// are ignored.
void PersonalDataPanel::useMeasuredNeed(double need)
{
    if (!(need > 0 && std::isfinite(need)))
        return;
    measuredNeed_ = need;
    // The personal data as the computation reads them, typed but not yet computed ones too.
    measuredFor_ = {platform::textToFloat(ageEdit_->text(), 0), platform::textToFloat(heightEdit_->text(), 0),
                    platform::textToFloat(weightEdit_->text(), 0),
                    maleButton_->isChecked()     ? energy::Gender::Male
                    : femaleButton_->isChecked() ? energy::Gender::Female
                                                 : energy::Gender::None,
                    activity_};
    calculate();
}

// The measured need has to be cleared first, or calculate would choose it again.
void PersonalDataPanel::useFormula()
{
    measuredNeed_ = 0;
    calculate();
}

// A weigh-in changes the weight without dropping the measured need, because the remembered weight
// moves along with the edit. A different age, height, gender or activity still drops it.
void PersonalDataPanel::takeWeighIn(double kg)
{
    weightEdit_->setText(platform::floatToText(kg));
    // Read back from the edit rather than copied from kg, so that any rounding in the text can't
    // make it differ from the weight calculate reads.
    measuredFor_.weight = platform::textToFloat(weightEdit_->text(), 0);
    calculate();
}

void PersonalDataPanel::close()
{
    calculate();
    // Repeated here because calculate returns before clearing the flag when there is no basal
    // rate.
    firstRun_ = 0;
    widgets::setShown(panel_, false);
    if (onClosed)
        onClosed();
}

// If no targets come back, the edits keep their earlier text.
void PersonalDataPanel::showTargets()
{
    if (const auto targets = energy::dailyTargets(need_, language_)) {
        maintainEdit_->setText(targets->maintain);
        lose05kgEdit_->setText(targets->lose05kg);
        lose1kgEdit_->setText(targets->lose1kg);
    }
}
