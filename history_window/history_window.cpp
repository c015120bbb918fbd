/*
 * Shows the journal's days over a chosen range as a chart, a table, averages and a measured need,
 * with the meals of one chosen day beside them. refresh() reads the summary, and fill() turns it
 * into days_ for the range and redraws everything from that, ending in showDay() and
 * showMeasuredNeed(). The chosen day lives in shownDay_ and shownRows_, which the add button and
 * the selection rely on. Weigh-ins, meals to add and the need to use leave through callbacks that
 * may be unset, and questions and messages go through dialogs_. Nothing is filled until refresh()
 * has given a valid date.
 */
#include "history_window/history_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "history_window/history_chart.h"
#include "localisation/texts.h"
#include "meals/measured_need.h"
#include "platform/error.h"
#include "platform/event_scope.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "widgets/dialogs.h"

// Builds the widgets and connections but sets no visible text: setLanguage() supplies the wording,
// so it has to run before the window is of use. The widgets and menus have parents and are deleted
// with the window.
HistoryWindow::HistoryWindow(const meals::Journal& journal, widgets::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    resize(760, 620);
    range_ = new QComboBox(this);
    range_->setObjectName(QStringLiteral("HistoryRange"));
    export_ = new QPushButton(this);
    data_ = new QPushButton(this);
    data_->setObjectName(QStringLiteral("HistoryDataButton"));
    auto* dataMenu = new QMenu(data_);
    restoreBackup_ = dataMenu->addAction(QString());
    restoreBackup_->setObjectName(QStringLiteral("HistoryRestoreBackup"));
    dataMenu->addSeparator();
    exportAll_ = dataMenu->addAction(QString());
    exportAll_->setObjectName(QStringLiteral("HistoryExportAll"));
    importAll_ = dataMenu->addAction(QString());
    importAll_->setObjectName(QStringLiteral("HistoryImportAll"));
    data_->setMenu(dataMenu);
    weighIn_ = new QPushButton(this);
    weighIn_->setObjectName(QStringLiteral("HistoryWeighInButton"));
    chart_ = new HistoryChart(this);
    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName(QStringLiteral("HistoryDays"));
    // With this policy the table emits customContextMenuRequested instead of handling the menu
    // itself; the handler connected below depends on it.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    tableMenu_ = new QMenu(table_);
    correctWeighIn_ = tableMenu_->addAction(QString());
    correctWeighIn_->setObjectName(QStringLiteral("HistoryCorrectWeighIn"));
    removeWeighIn_ = tableMenu_->addAction(QString());
    removeWeighIn_->setObjectName(QStringLiteral("HistoryRemoveWeighIn"));
    averages_ = new QLabel(this);
    measured_ = new QLabel(this);
    measured_->setObjectName(QStringLiteral("HistoryMeasuredNeed"));
    useNeed_ = new QPushButton(this);
    useNeed_->setObjectName(QStringLiteral("HistoryUseNeedButton"));
    useFormula_ = new QPushButton(this);
    useFormula_->setObjectName(QStringLiteral("HistoryUseFormulaButton"));
    dayNutrients_ = new QLabel(this);
    dayNutrients_->setObjectName(QStringLiteral("HistoryDayNutrients"));
    for (QLabel* label : {averages_, measured_, dayNutrients_}) {
        label->setWordWrap(true);
        // Plain text keeps Qt from guessing at markup, since the nutrients label can contain names
        // that come from the meal rows.
        label->setTextFormat(Qt::PlainText);
    }
    dayRows_ = new QTableWidget(0, 6, this);
    dayRows_->setObjectName(QStringLiteral("HistoryDayRows"));
    addDay_ = new QPushButton(this);
    addDay_->setEnabled(false);
    for (QTableWidget* t : {table_, dayRows_}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Several meals can be chosen to be added at once, but only one day can be shown.
        t->setSelectionMode(t == dayRows_ ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(true);
        // Tab then leaves the table for the next widget instead of walking through its cells.
        t->setTabKeyNavigation(false);
    }
    // A row a line high, however narrow the weekly sentence's column: the whole of it is its tooltip.
    table_->setWordWrap(false);

    auto* top = new QHBoxLayout;
    top->addWidget(range_);
    top->addStretch();
    top->addWidget(weighIn_);
    top->addWidget(export_);
    top->addWidget(data_);
    auto* day = new QVBoxLayout;
    day->addWidget(dayRows_);
    day->addWidget(dayNutrients_);
    day->addWidget(addDay_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(table_, 3);
    lower->addLayout(day, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 3);
    layout->addWidget(averages_);
    auto* measured = new QHBoxLayout;
    measured->addWidget(measured_, 1);
    measured->addWidget(useNeed_);
    measured->addWidget(useFormula_);
    layout->addLayout(measured);
    layout->addLayout(lower, 2);
    setMinimumSize(640, 480);

    using platform::events::invoke;
    // The range only selects from the summary already loaded, so a change calls fill() and not
    // refresh().
    connect(range_, &QComboBox::currentIndexChanged, this, [this] { invoke([this] { fill(); }); });
    connect(table_, &QTableWidget::cellActivated, this,
            [this](int row, int) { invoke([this, row] { showDay(row); }); });
    connect(addDay_, &QPushButton::clicked, this, [this] { invoke([this] { addToMealList(); }); });
    // Only the button's state follows the choice, so nothing here can fail, and the table may be emptied
    // from inside a handler.
    connect(dayRows_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showAddable(); });
    connect(export_, &QPushButton::clicked, this, [this] { invoke([this] { exportRange(); }); });
    connect(weighIn_, &QPushButton::clicked, this, [this] { invoke([this] { weighInToday(); }); });
    auto* weighIn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(weighIn, &QShortcut::activated, this, [this] { invoke([this] { weighInToday(); }); });
    connect(correctWeighIn_, &QAction::triggered, this, [this] { invoke([this] { correctWeighIn(); }); });
    connect(removeWeighIn_, &QAction::triggered, this, [this] { invoke([this] { removeWeighIn(); }); });
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        invoke([this, at] {
            // The menu concerns the current row; the mouse position only decides where it opens.
            const QDate day = currentTableDay();
            if (!day.isValid())
                return;
            const auto it = std::find_if(days_.begin(), days_.end(),
                                         [&](const meals::HistoryDay& d) { return d.day == day; });
            // Any listed day can be given or corrected a weight, but only one that has a weigh-in
            // can lose it.
            removeWeighIn_->setEnabled(it != days_.end() && it->weighIn > 0);
            // exec() waits until the menu closes. Its result is dropped because the chosen action
            // reports through its own triggered signal.
            platform::events::change([&] { tableMenu_->exec(table_->viewport()->mapToGlobal(at)); });
        });
    });
    connect(useNeed_, &QPushButton::clicked, this, [this] {
        invoke([this] {
            // measuredNeed_ is 0 when there is no usable estimate, so 0 is never passed on.
            if (measuredNeed_ > 0 && useMeasuredNeed)
                useMeasuredNeed(measuredNeed_);
            // Taking the estimate may change the need in use, so the text and both buttons are
            // worked out again.
            showMeasuredNeed();
        });
    });
    connect(useFormula_, &QPushButton::clicked, this, [this] {
        invoke([this] {
            if (useFormula)
                useFormula();
            showMeasuredNeed();
        });
    });
    // The member pointer is resolved when the action is triggered, not here, so the callbacks can
    // be set or replaced after construction. An empty one makes the menu entry do nothing.
    const auto dataAction = [this](QAction* action, std::function<void()> DataActions::*which) {
        connect(action, &QAction::triggered, this, [this, which] {
            invoke([this, which] {
                if (dataActions_.*which)
                    (dataActions_.*which)();
            });
        });
    };
    dataAction(restoreBackup_, &DataActions::restoreBackup);
    dataAction(exportAll_, &DataActions::exportAll);
    dataAction(importAll_, &DataActions::importAll);
    auto* close = new QShortcut(Qt::Key_Escape, this);
    // The local shortcut hides the method of the same name, hence the explicit this.
    connect(close, &QShortcut::activated, this, [this] { invoke([this] { this->close(); }); });
}

// An unknown language falls back to English, so language_ is one that has texts. Calling this
// again relabels the window and keeps the chosen range.
void HistoryWindow::setLanguage(localisation::Language language)
{
    language_ = language.isKnown() ? language : localisation::english;
    setWindowTitle(localisation::historyTitle.in(language_));
    // On the first call the box is empty and its index is -1, which becomes the first range.
    const int chosen = std::max(range_->currentIndex(), 0);
    {
        // Clearing and refilling the box changes its index several times, and each change would
        // run fill() with a half-built list. The one fill() at the end replaces them.
        const QSignalBlocker quiet(range_);
        range_->clear();
        for (const localisation::Text& text : localisation::historyRanges)
            range_->addItem(text.in(language_));
        range_->setCurrentIndex(chosen);
    }
    using namespace localisation;
    const Language w = language_;
    // The order here must match the cells that fill() writes: day, total, percent, weigh-in,
    // trend, sentence.
    table_->setHorizontalHeaderLabels({historyHeaders[0].in(w), historyHeaders[1].in(w),
                                       historyHeaders[2].in(w), historyWeighInHeader.in(w),
                                       historyTrendHeader.in(w), historyHeaders[3].in(w)});
    // The order here must match the cells that showDay() writes.
    dayRows_->setHorizontalHeaderLabels({historyDayHeaders[0].in(w), historyDayHeaders[1].in(w),
                                         historyDayHeaders[2].in(w), dayProteinHeader.in(w),
                                         dayFatHeader.in(w), dayCarbohydrateHeader.in(w)});
    weighIn_->setText(weighInAction.in(w));
    weighIn_->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText));
    // The namespace is spelled out because the class has a member of the same name, which would be
    // found first.
    correctWeighIn_->setText(localisation::correctWeighIn.in(w));
    removeWeighIn_->setText(localisation::removeWeighIn.in(w));
    useNeed_->setText(localisation::useMeasuredNeed.in(w));
    useFormula_->setText(useFormulaNeed.in(w));
    table_->setAccessibleName(historyDaysName.in(w));
    dayRows_->setAccessibleName(historyDayRowsName.in(w));
    export_->setText(localisation::historyExport.in(language_));
    data_->setText(localisation::dataMenu.in(language_));
    restoreBackup_->setText(localisation::restoreBackupAction.in(language_));
    exportAll_->setText(localisation::exportAllAction.in(language_));
    importAll_->setText(localisation::importAllAction.in(language_));
    addDay_->setText(localisation::historyAddDay.in(language_));
    range_->setAccessibleName(localisation::historyTitle.in(language_));
    fill();
}

// Reads the summary again and redraws for the given last day. If reading throws a platform::Error,
// the message is shown and the window goes on with an empty summary rather than with days from an
// earlier load.
void HistoryWindow::refresh(QDate today)
{
    today_ = today;
    try {
        summary_ = journal_.loadSummary();
    } catch (const platform::Error& e) {
        summary_ = {};
        dialogs_.showMessage(e.message());
    }
    // Damaged lines are named once a session: with where the damaged summary was kept when it was made
    // again from the day files, or as skipped where it could not be.
    if (!summary_.damaged.isEmpty() && !std::exchange(damagedShown_, true)) {
        // The flag is exchanged only once there are damaged lines, so refreshes before that do not
        // use up the one message.
        const QString file = QDir::toNativeSeparators(journal_.summaryFile());
        const QString lines = summary_.damaged.join(u'\n');
        // Passing all values to a single arg() call fills the places at once, so a "%1" inside a
        // path or a damaged line is not taken for a place of its own.
        dialogs_.showMessage(summary_.damagedKeptAs.isEmpty()
                                 ? localisation::historySummaryDamaged.in(language_).arg(file, lines)
                                 : localisation::historySummaryMadeAgain.in(language_).arg(
                                       file, QDir::toNativeSeparators(summary_.damagedKeptAs), lines));
    }
    fill();
}

// Rebuilds days_ and all that is shown from it, keeping the chosen day where it can. It runs after
// a refresh, a change of range and a change of language.
void HistoryWindow::fill()
{
    if (!today_.isValid())
        return;
    // The clamp also turns the index -1 of a box not yet filled into the first range.
    const int index =
        std::clamp(range_->currentIndex(), 0, int(std::size(localisation::historyRangeDays)) - 1);
    // days_ holds one entry per calendar day, oldest first and ending with today_, gaps included:
    // seven days up to 10 March begin on 4 March. The chart needs the gaps to space its slots
    // evenly.
    days_ = meals::historyDays(summary_, today_, localisation::historyRangeDays[index]);
    chart_->setDays(days_, language_);

    // The table: newest first, the days with entries only.
    const QLocale locale = localisation::localeOf(language_);
    table_->setUpdatesEnabled(false);
    table_->setRowCount(0);
    // A weight of 0 means there is none and leaves the cell blank.
    const auto kg = [&](double value, int decimals) {
        return value > 0 ? locale.toString(value, 'f', decimals) : QString();
    };
    for (auto it = days_.rbegin(); it != days_.rend(); ++it) {
        if (!it->isListed())
            continue;
        // A day only weighed has no total: a gap, not a zero.
        const meals::DayTexts texts = it->hasEntries ? meals::dayTexts(*it, language_) : meals::DayTexts();
        const int row = table_->rowCount();
        table_->insertRow(row);
        const QString cells[] = {locale.toString(it->day, QLocale::ShortFormat),
                                 texts.total,
                                 texts.percent,
                                 kg(it->weighIn, 1),
                                 kg(it->trend, 1),
                                 texts.sentence};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The date is kept as data beside the text, so a row can be traced to its day without
            // parsing a localised date. showDay() and currentTableDay() read it from column 0.
            item->setData(Qt::UserRole, it->day);
            if (c == 5)
                item->setToolTip(cells[c]);
            table_->setItem(row, c, item);
        }
    }
    // Widths from the header and one row, not from every row: a year has 365 of them.
    const QFontMetrics metrics(table_->font());
    const int padding = 2 * metrics.averageCharWidth() + 8;
    // The sixth column is left out because it stretches over the remaining width.
    for (int c = 0; c < 5; ++c) {
        int width = metrics.horizontalAdvance(table_->horizontalHeaderItem(c)->text());
        if (table_->rowCount() > 0)
            width = std::max(width, metrics.horizontalAdvance(table_->item(0, c)->text()));
        table_->setColumnWidth(c, width + padding);
    }
    table_->setUpdatesEnabled(true);

    const meals::HistoryAverages averages = meals::historyAverages(days_, language_);
    const QString total = locale.toString(averages.total, 'f', 0);
    // Three cases: no days with entries, a total without a need to compare it with, and the full
    // sentence with the percentage.
    averages_->setText(
        averages.days == 0 ? localisation::historyNoDays.in(language_)
        : averages.percent.isEmpty()
            ? localisation::historyAveragesNoNeed.in(language_).arg(total)
            : localisation::historyAverages.in(language_).arg(total, averages.percent, averages.sentence));
    // The day shown stays shown when it is still in the range.
    int shown = -1;
    for (int r = 0; r < table_->rowCount() && shownDay_.isValid(); ++r)
        if (table_->item(r, 0)->data(Qt::UserRole).toDate() == shownDay_)
            shown = r;
    // Setting the current cell does not emit cellActivated, so the day is not loaded twice: the
    // call below is the one that shows it.
    if (shown >= 0)
        table_->setCurrentCell(shown, 0);
    // When the day has left the range, shown is still -1, and showDay() then empties the lower
    // table and forgets the day.
    showDay(shown);
    showMeasuredNeed();
}

// Writes the estimate for the range, or what it still lacks, and sets the two need buttons to
// match. It depends on days_, so it has to follow a change of range or weigh-ins.
void HistoryWindow::showMeasuredNeed()
{
    using namespace localisation;
    const Language w = language_;
    const QLocale locale = localeOf(w);
    const auto kcal = [&](double value) { return locale.toString(value, 'f', 0); };
    const meals::MeasuredNeed m = meals::measureNeed(days_);
    // Without a need callback the defaults of Need stand in for the formula and the need in use.
    const Need now = need ? need() : Need();
    // The 0 covers both an unknown estimate and one that is not positive; the button and its
    // handler test only this value.
    measuredNeed_ = m.known && m.need > 0 ? m.need : 0;
    QString text;
    if (m.known) {
        text = localisation::measuredNeed.in(w).arg(kcal(m.need), kcal(m.low), kcal(m.high),
                                                    measuredFromDays.in(w, m.entryDays), kcal(now.formula));
    } else if (m.rangeTooShort) {
        text = measuredRangeTooShort.in(w);
    } else {
        // Both kinds of gap can apply together, so the reasons are collected first and then joined
        // into one sentence.
        QStringList missing;
        if (m.missingDays > 0)
            missing << missingEntryDays.in(w, m.missingDays);
        // A date to weigh in from is named only when there are some weigh-ins; with none at all
        // the general wording is used.
        if (m.noWeighIns)
            missing << missingWeighIns.in(w);
        else if (m.weighInFrom.isValid())
            missing << missingWeighInFrom.in(w).arg(locale.toString(m.weighInFrom, QLocale::ShortFormat));
        text = measuredNeedMissing.in(w).arg(missing.join(historyAnd.in(w)));
    }
    if (now.measured)
        text += u' ' + measuredNeedInUse.in(w).arg(kcal(now.inUse));
    measured_->setText(text);
    // The button is off when there is nothing to use or when exactly this value is in use already.
    // The comparison is exact, so an estimate that has moved even slightly can be taken again.
    useNeed_->setEnabled(measuredNeed_ > 0 && !(now.measured && now.inUse == measuredNeed_));
    // Going back to the formula is offered only while a measured need is in use.
    useFormula_->setVisible(now.measured);
}

// Shows the meals of the day in a table row, or empties the lower half for a row of -1. fill()
// also calls it for the same day again, so the day's file is read anew each time.
void HistoryWindow::showDay(int row)
{
    shownDay_ =
        row >= 0 && table_->item(row, 0) ? table_->item(row, 0)->data(Qt::UserRole).toDate() : QDate();
    // The old day is cleared before the new file is read. Should the reading fail, no meals of one
    // day are left under the date of another, and the add button is already off.
    dayRows_->setRowCount(0);
    shownRows_.clear();
    dayNutrients_->clear();
    showAddable();
    if (!shownDay_.isValid())
        return;
    // A damaged file has been moved aside by the time this returns, so the message names both
    // where it was and where it is now.
    meals::Journal::Day day = journal_.loadDay(shownDay_);
    if (!day.damagedMovedTo.isEmpty())
        dialogs_.showMessage(localisation::historyDayDamaged.in(language_).arg(
            QDir::toNativeSeparators(journal_.dayFile(shownDay_)),
            QDir::toNativeSeparators(day.damagedMovedTo)));
    const meals::DayNutrients nutrientsOfDay = meals::dayNutrients(day.rows, nutrients);
    const QLocale locale = localisation::localeOf(language_);
    const auto grams = [&](double value) { return locale.toString(value, 'f', 1); };
    static const QString unknown = QStringLiteral("–");
    for (std::size_t i = 0; i < day.rows.size(); ++i) {
        const meals::Row& meal = day.rows[i];
        // The nutrients run parallel to the day's rows; an entry without a value means the meal's
        // nutrients are not known, and a dash is shown instead of a misleading zero.
        const std::optional<meals::DayNutrients::Grams>& of = nutrientsOfDay.rows[i];
        const int r = dayRows_->rowCount();
        dayRows_->insertRow(r);
        const QString cells[] = {meal[meals::Name],
                                 meal[meals::WeightText],
                                 meal[meals::Energy],
                                 of ? grams(of->protein) : unknown,
                                 of ? grams(of->fat) : unknown,
                                 of ? grams(of->carbohydrate) : unknown};
        for (int c = 0; c < 6; ++c)
            dayRows_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The rows are moved only now, after their last use above. Index i of shownRows_ is row i of
    // the table, which selectedRows() depends on, so the table must not be sorted on its own.
    shownRows_ = std::move(day.rows);
    // The first call found no rows and turned the button off; with the rows in place it is decided
    // again.
    showAddable();
    dayRows_->resizeColumnsToContents();
    using namespace localisation;
    QString text;
    // Totals are given if at least one meal has known nutrients, followed by the names of those
    // that do not. A day with meals but no known nutrients gets its own sentence, and a day
    // without meals gets none.
    if (nutrientsOfDay.known > 0) {
        const std::array<double, 3> shares = nutrientsOfDay.shares();
        const auto percent = [&](double value) { return locale.toString(value, 'f', 0); };
        text = localisation::dayNutrients.in(language_).arg(
            grams(nutrientsOfDay.total.protein), grams(nutrientsOfDay.total.fat),
            grams(nutrientsOfDay.total.carbohydrate), percent(shares[0]), percent(shares[1]),
            percent(shares[2]));
        if (!nutrientsOfDay.missing.isEmpty())
            text += dayNutrientsMissing.in(language_).arg(nutrientsOfDay.missing.join(QStringLiteral(", ")));
    } else if (!shownRows_.empty()) {
        text = dayNutrientsNone.in(language_);
    }
    dayNutrients_->setText(text);
}

std::vector<meals::Row> HistoryWindow::selectedRows() const
{
    QList<int> chosen;
    for (const QModelIndex& index : dayRows_->selectionModel()->selectedRows())
        chosen << index.row();
    std::sort(chosen.begin(), chosen.end());  // in the day's order, whatever the order of the clicks
    std::vector<meals::Row> rows;
    // The selection belongs to the table and the rows to shownRows_; the bound keeps an index past
    // the end from being read if the two differ for a moment.
    for (int r : chosen)
        if (r < int(shownRows_.size()))
            rows.push_back(shownRows_[std::size_t(r)]);
    return rows;
}

// The whole day of the meal list is in the list already; rows chosen from it may be eaten again.
void HistoryWindow::showAddable()
{
    // A day only weighed has no rows to add.
    addDay_->setEnabled(shownDay_.isValid() && !shownRows_.empty() &&
                        (shownDay_ != listDay_ || dayRows_->selectionModel()->hasSelection()));
}

// Chosen meals go out as rows; with none chosen the whole day goes out as the path of its file.
// The meal list's own day is refused as a whole but not as chosen rows, the same rule by which
// showAddable() enables the button.
void HistoryWindow::addToMealList()
{
    if (!shownDay_.isValid())
        return;
    const std::vector<meals::Row> rows = selectedRows();
    if (!rows.empty()) {
        if (onAddRows)
            onAddRows(rows);
    } else if (shownDay_ != listDay_ && onAddDay) {
        onAddDay(journal_.dayFile(shownDay_));
    }
}

void HistoryWindow::exportRange()
{
    const std::optional<QString> chosen =
        dialogs_.saveFileName(QString::fromUtf16(localisation::historyExportFilter));
    // No value means the dialog was cancelled.
    if (!chosen)
        return;
    // The file dialog asked about the name it was given; one that gains ".csv" is asked about here.
    const QString path = platform::changeFileExt(*chosen, QStringLiteral(".csv"));
    // Choosing "march" writes "march.csv", and if that file exists the question appears with No
    // preset. Choosing "march.csv" leaves the name unchanged and asks nothing more here.
    if (path != *chosen && QFileInfo::exists(path) &&
        !dialogs_.confirm(
            localisation::historyExportReplace.in(language_).arg(QDir::toNativeSeparators(path)),
            widgets::Dialogs::Preset::No))
        return;
    try {
        // The days are those of the range on screen, while their meals are fetched through the
        // journal during the export.
        platform::saveLines(path, meals::historyCsv(days_, journal_, nutrients));
    } catch (const platform::Error& e) {
        dialogs_.showMessage(e.message());
    }
}

// Gives an invalid date when no row is current, for example after the table was emptied; the
// callers test for that.
QDate HistoryWindow::currentTableDay() const
{
    const QTableWidgetItem* item = table_->item(table_->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

void HistoryWindow::weighInToday()
{
    // A window left open past midnight weighs in the new day.
    if (const QDate today = clock(); today != today_)
        refresh(today);
    askWeighIn(today_);
}

void HistoryWindow::correctWeighIn()
{
    // The question is the same as for today and opens with the weight already recorded for that
    // day.
    if (const QDate day = currentTableDay(); day.isValid())
        askWeighIn(day);
}

void HistoryWindow::removeWeighIn()
{
    const QDate day = currentTableDay();
    const auto it =
        std::find_if(days_.begin(), days_.end(), [&](const meals::HistoryDay& d) { return d.day == day; });
    // Only a recorded weigh-in can be removed, so a day without one raises no question.
    if (it == days_.end() || !(it->weighIn > 0))
        return;
    const QLocale locale = localisation::localeOf(language_);
    if (dialogs_.confirm(
            localisation::confirmRemoveWeighIn.in(language_).arg(locale.toString(day, QLocale::ShortFormat),
                                                                 locale.toString(it->weighIn, 'f', 1)),
            widgets::Dialogs::Preset::No) &&
        onWeighIn)
        onWeighIn(day, 0);
}

// Asked again with what was typed until it is a weight.
void HistoryWindow::askWeighIn(QDate day)
{
    using namespace localisation;
    const Language w = language_;
    const QLocale locale = localeOf(w);
    widgets::Dialogs::WeightForm form;
    form.title = weighInTitle.in(w);
    // The label names the date when the day is not today, so that a correction is not mistaken for
    // a new weigh-in.
    form.label = day == today_ ? localisation::weighInToday.in(w)
                               : weighInOn.in(w).arg(locale.toString(day, QLocale::ShortFormat));
    form.kgLabel = weighInKg.in(w);
    form.gLabel = weighInG.in(w);
    form.save = recipeSave.in(w);
    form.cancel = recipeCancel.in(w);
    const auto it =
        std::find_if(days_.begin(), days_.end(), [&](const meals::HistoryDay& d) { return d.day == day; });
    if (it != days_.end() && it->weighIn > 0) {
        // Rounding to whole grams before splitting avoids losing a gram to binary fractions: 72.35
        // kg becomes 72350, shown as 72 and 350.
        const auto grams = std::llround(it->weighIn * 1000);
        form.kg = QString::number(grams / 1000);
        form.g = QString::number(grams % 1000);
    }
    for (;;) {
        const std::optional<widgets::Dialogs::WeightAnswer> answer = dialogs_.askWeight(form);
        // Cancelling is the only way out without a valid weight, and it leaves the record
        // unchanged.
        if (!answer)
            return;
        // Text that is not a whole number counts as 0, so an empty grams field is accepted: 72 and
        // nothing is 72 kg, and 72 and 5 is 72.005 kg.
        const double kg = answer->kg.toInt() + answer->g.toInt() / 1000.0;
        // Grams of 1000 or more are refused, not carried over into the kilograms.
        if (kg > 0 && answer->g.toInt() < 1000) {
            if (onWeighIn)
                onWeighIn(day, kg);
            return;
        }
        dialogs_.showMessage(weighInRefused.in(w));
        // The typed text goes back into the form as it was, so a slip can be corrected without
        // typing both fields again.
        form.kg = answer->kg;
        form.g = answer->g;
    }
}
