/*
 * Checks widgets::paintOneLineCell against the style's own drawing by painting the same cell
 * option into two images and comparing their pixels. View and Delegate open up the protected
 * functions that fill such an option, so the options carry what a real grid would pass. One test
 * runs through a product of texts, fonts, alignments, sizes, states and clips that must match; the
 * other passes cells that must be refused with nothing painted. Both rely on Fusion as the
 * application's style, which is set before the first test and put back after the one that changes
 * it.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include "widgets/cell_text.h"

namespace {

// Qt's own option of an item, as a grid (a table view that does not wrap) and its delegate fill it in.
struct View : QTableView {
    // A table view wraps by default, and its options would then carry the WrapText feature, which
    // paintOneLineCell turns down.
    View() { setWordWrap(false); }
    using QTableView::initViewItemOption;
};
// initStyleOption is protected in Qt; it copies the text, font and alignment of an index into the
// option.
struct Delegate : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// A clip, when given, is set on the painter first, as a view does for a cell that spans others.
QImage painted(const QSize& size, const std::function<void(QPainter&)>& paint, const QRect& clip = QRect())
{
    // A new QImage has undefined pixels, so without the fill two equal paintings could still
    // compare as different.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The default QRect() is null and leaves the painter unclipped; set as a clip, it would hide
    // the whole painting.
    if (!clip.isNull())
        painter.setClipRect(clip);
    paint(painter);
    return image;
}

}  // namespace

class TestCellText : public QObject {
    Q_OBJECT
private slots:
    // Under the Windows style paintOneLineCell refuses the cell, as the second test shows, so the
    // comparison needs a fixed style on each platform.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // Every kind of text a catalogue or a meal list shows, in every place a cell can put it, pixel for pixel.
    void paintsAsTheStyleDoes()
    {
        // Besides plain words these cover the empty text, other scripts and accents, spaces at
        // both ends, and two texts too long for the narrow cells, one with places to break and one
        // without.
        const QStringList texts = {
            QString(),
            QStringLiteral("Apple"),
            QStringLiteral("Хлеб ржаной, нарезка"),
            QStringLiteral("Šaltibarščiai su bulvėmis ir krapais"),
            QStringLiteral("1234,5"),
            QStringLiteral("  spaced  "),
            QStringLiteral("Chicken breast, roasted, without skin, with salt and pepper"),
            QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")};
        QFont bold = QApplication::font();
        // A size in pixels does not depend on the screen's resolution, as one in points would.
        bold.setPixelSize(14);
        bold.setBold(true);
        QFont small = QApplication::font();
        small.setPixelSize(12);
        const QList<QFont> fonts = {QApplication::font(), small, bold};
        const QList<Qt::Alignment> alignments = {Qt::AlignLeft | Qt::AlignVCenter,
                                                 Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter,
                                                 Qt::AlignLeft | Qt::AlignTop};
        // The first three states lead to the active, inactive and disabled colour groups in turn;
        // the last one takes the colours of a selection.
        const QList<QStyle::State> states = {
            QStyle::State_Enabled | QStyle::State_Active, QStyle::State_Enabled, QStyle::State_None,
            QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected};
        // A colour of its own for each group, so that the text shows which one was taken.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Inactive, QPalette::Text, Qt::darkGreen);
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::darkRed);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::yellow);
        QStandardItemModel model(1, 1);
        View view;
        Delegate delegate;
        view.setModel(&model);
        int cells = 0;
        for (const QFont& font : fonts)
            for (const QString& text : texts)
                for (const Qt::Alignment alignment : alignments)
                    for (const QSize& size : {QSize(40, 20), QSize(97, 25), QSize(233, 18)})
                        for (const QStyle::State state : states)
                            for (const bool clipped : {false, true}) {
                                model.setData(model.index(0, 0), text);
                                model.setData(model.index(0, 0), int(alignment), Qt::TextAlignmentRole);
                                model.setData(model.index(0, 0), font, Qt::FontRole);
                                QStyleOptionViewItem option;
                                // The view's defaults must come first: initViewItemOption writes
                                // the rectangle, state and palette too and would undo the values
                                // set below.
                                view.initViewItemOption(&option);
                                option.rect = QRect(QPoint(3, 2), size);
                                option.state = state;
                                option.palette = palette;
                                delegate.initStyleOption(&option, model.index(0, 0));
                                // Leaves a margin of 3 pixels left and right and 2 above and
                                // below: a 40x20 cell at (3, 2) gets a 46x24 image. Paint that
                                // strays out of the cell thus shows up as a difference.
                                const QSize image = size + QSize(6, 4);
                                bool ours = false;
                                // The clip is inset by a different amount on each side. For the
                                // 40x20 cell it starts at (12, 5) and measures 14x15, so it cuts
                                // through the cell, and the fast path has to keep to it as the
                                // style does.
                                const QRect clip = clipped ? option.rect.adjusted(9, 3, -17, -2) : QRect();
                                const QImage fast = painted(
                                    image, [&](QPainter& p) { ours = widgets::paintOneLineCell(&p, option); },
                                    clip);
                                const QImage style = painted(
                                    image,
                                    [&](QPainter& p) {
                                        view.style()->drawControl(QStyle::CE_ItemViewItem, &option, &p,
                                                                  &view);
                                    },
                                    clip);
                                // Needed besides the comparison: where the style paints nothing
                                // visible, a refusal would leave the same white image.
                                QVERIFY(ours);
                                if (fast != style)
                                    QFAIL(qPrintable(
                                        QStringLiteral(
                                            "\"%1\" in %2x%3, alignment %4, state %5, font %6, clipped %7")
                                            .arg(text)
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(int(alignment))
                                            .arg(int(state))
                                            .arg(font.toString())
                                            .arg(clipped)));
                                ++cells;
                            }
        // 2304 combinations. A value added to or taken from a list above needs its factor changed
        // here.
        QCOMPARE(cells, 3 * 8 * 4 * 3 * 4 * 2);
    }

    // What it does not paint the same way is left to the style, untouched.
    void leavesOtherCellsToTheStyle()
    {
        QStandardItemModel model(1, 1);
        View view;
        Delegate delegate;
        view.setModel(&model);
        // The options are returned by value with their own copy of the text, so the single model
        // cell can be refilled for the next one.
        const auto option = [&](const QString& text) {
            model.setData(model.index(0, 0), text);
            QStyleOptionViewItem o;
            view.initViewItemOption(&o);
            o.rect = QRect(0, 0, 80, 20);
            delegate.initStyleOption(&o, model.index(0, 0));
            return o;
        };
        const QImage blank = painted(QSize(80, 20), [](QPainter&) {});
        // The delegate turns the line feed into QChar::LineSeparator, so that is the character the
        // option's text holds.
        QStyleOptionViewItem twoLines = option(QStringLiteral("one\ntwo"));
        QStyleOptionViewItem focused = option(QStringLiteral("a"));
        focused.state |= QStyle::State_HasFocus;
        QStyleOptionViewItem wrapped = option(QStringLiteral("a"));
        wrapped.features |= QStyleOptionViewItem::WrapText;
        for (const QStyleOptionViewItem& o : {twoLines, focused, wrapped}) {
            // Starts as true, so the check below passes only if the function ran and said no. The
            // blank image shows that it gave up before painting.
            bool ours = true;
            QCOMPARE(painted(QSize(80, 20), [&](QPainter& p) { ours = widgets::paintOneLineCell(&p, o); }),
                     blank);
            QVERIFY(!ours);
        }
        // The plain text has none of the three features refused above, so here the style alone is
        // the reason for the refusal. The option is built after the switch, with the new style in
        // force.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        bool ours = true;
        const QStyleOptionViewItem plain = option(QStringLiteral("a"));
        painted(QSize(80, 20), [&](QPainter& p) { ours = widgets::paintOneLineCell(&p, plain); });
        QVERIFY(!ours);
        // The style belongs to the whole application and would otherwise carry over into later
        // tests.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

QTEST_MAIN(TestCellText)
#include "test_cell_text.moc"
