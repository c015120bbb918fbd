#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <functional>

#include "energy/energy.h"
#include "localisation/language.h"
#include "widgets/controls.h"

namespace layout {
class Builder;
}
namespace platform {
class IniFile;
}

// The personal data (age, height, weight, sex, activity) in a panel that opens over the catalogue, the
// daily energy need it gives, and the three daily targets beside the totals. It owns these controls and
// the values behind them; the window learns of a new need through onNeedChanged.
class PersonalDataPanel : public QObject {
    Q_OBJECT
public:
    // Makes the controls as children of the window, through the window's layout.
    PersonalDataPanel(QWidget& window, layout::Builder& layout);

    // The stored personal data, shown, and the need computed in the language; true when the panel opened,
    // as it does at the first run of the program.
    bool load(const platform::IniFile& settings, localisation::Language language);
    // The first-run flag and the rest are written apart, so the window keeps the keys in the order the
    // settings file has always had them.
    void saveFirstRun(platform::IniFile& settings) const;
    void save(platform::IniFile& settings) const;
    // Until the personal data have been computed once, the program runs for the first time.
    bool isFirstRun() const { return firstRun_ == 1; }
    // The activity list in the language; choosing the activity again computes the need in it.
    void setLanguage(localisation::Language language);

    double need() const { return need_; }
    double weight() const { return weight_; }
    double age() const { return age_; }
    energy::Gender gender() const { return gender_; }
    int activity() const { return activity_; }

    // The need the user's own days measure, in use in place of the formula's (and stored) until "Use the
    // formula" or a change of the personal data.
    void useMeasuredNeed(double need);
    void useFormula();
    double measuredNeed() const { return measuredNeed_; }  // 0: the formula's need is in use
    double formulaNeed() const { return formulaNeed_; }
    // A weigh-in: the weight as if typed in its edit, and the need computed. A measured need stays in use:
    // it was measured at the weights the journal holds, and a weigh-in a day would otherwise end it daily.
    void takeWeighIn(double kg);

    // The window moves the focus, as it knows whether it is shown yet.
    std::function<void(QWidget*)> setFocus;
    // After every computation of the need, which may have left it as it was.
    std::function<void()> onNeedChanged;
    // The panel closed; the focus goes back to the window.
    std::function<void()> onClosed;

private:
    void bindEvents();
    void open();  // the "calculate" button in the top bar
    void calculate();
    void close();        // computes once more, then closes
    void showTargets();  // the three targets of the need

    // What the need is computed from: a measured need is kept while it stays the same.
    struct Inputs {
        double age = 0;
        double height = 0;
        double weight = 0;
        energy::Gender gender = energy::Gender::None;
        int activity = 0;
        bool operator==(const Inputs&) const = default;
    };

    localisation::Language language_;
    double age_ = 0;
    double height_ = 0;
    double weight_ = 0;
    energy::Gender gender_ = energy::Gender::None;
    int activity_ = 0;
    double basalRate_ = 0;
    double need_ = 0;
    int firstRun_ = 0;
    double formulaNeed_ = 0;
    double measuredNeed_ = 0;
    Inputs measuredFor_;

    widgets::Edit* maintainEdit_;
    widgets::Edit* lose05kgEdit_;
    widgets::Edit* lose1kgEdit_;
    QPushButton* openButton_;
    QFrame* panel_;
    widgets::Edit* ageEdit_;
    widgets::Edit* heightEdit_;
    widgets::Edit* weightEdit_;
    widgets::ComboBox* activityList_;
    widgets::RadioButton* maleButton_;
    widgets::RadioButton* femaleButton_;
    QPushButton* calculateButton_;
    QPushButton* closeButton_;
    QLabel* needText_;
};
