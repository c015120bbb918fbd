// Writes a realistic catalogue of N foods in the catalogue file format (UTF-8 with a mark, CR LF between
// lines), in no particular order, and the names alone, one a line in the same order:
//   make_catalogue LINES en|ru|lt OUT NAMES_OUT
// English names are put together from the phrases of the USDA food names (../shared/data beside the
// repository, or the English default catalogue without it); Russian and Lithuanian ones from the words of
// the default catalogues of those languages. Mixed case, the language's decimal mark, some duplicates.
// The same arguments give the same bytes.

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/text_file.h"

namespace {

// Heads start a name ("Butter", "Chicken breast"), tails follow it ("whipped", "with salt").
struct Fragments {
    QStringList heads;
    QStringList tails;
};

QString clean(QString text)
{
    text.remove(u';');
    return text.simplified();
}

// The USDA names are comma-separated phrases, the first being the food.
Fragments fromUsdaNames(const QString& path)
{
    Fragments f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype column = lines.value(0).split(u'\t').indexOf(QStringLiteral("name"));
    if (column < 0)
        return f;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList phrases = lines[i].split(u'\t').value(column).split(u',', Qt::SkipEmptyParts);
        for (qsizetype p = 0; p < phrases.size(); ++p) {
            const QString phrase = clean(phrases[p]);
            if (!phrase.isEmpty())
                (p == 0 ? f.heads : f.tails) << phrase;
        }
    }
    return f;
}

// A default catalogue's names, split into words: the first word of a name is a head, the others tails.
Fragments fromCatalogue(const QString& path)
{
    Fragments f;
    for (const QString& line : platform::loadLines(path, "UTF-8")) {
        const QStringList words = clean(line.section(u';', 0, 0))
                                      .remove(u',')
                                      .remove(u'(')
                                      .remove(u')')
                                      .split(u' ', Qt::SkipEmptyParts);
        for (qsizetype w = 0; w < words.size(); ++w)
            if (std::any_of(words[w].begin(), words[w].end(), [](QChar c) { return c.isLetter(); }))
                (w == 0 ? f.heads : f.tails) << words[w].toLower();
    }
    for (QString& head : f.heads)
        head = head.left(1).toUpper() + head.mid(1);
    return f;
}

QString titleCase(const QString& text)
{
    QString out = text;
    bool start = true;
    for (QChar& c : out) {
        if (start)
            c = c.toUpper();
        start = c == u' ' || c == u'-';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_catalogue LINES en|ru|lt OUT NAMES_OUT\n");
        return 2;
    }
    const long lines = std::atol(argv[1]);
    const QString language = QString::fromLatin1(argv[2]);
    const QString source = QStringLiteral(TOLVARI_SOURCE_DIR);
    Fragments words;
    if (language == "en")
        words = fromUsdaNames(source + QStringLiteral("/../shared/data/usda-sr28-foods.tsv"));
    if (words.heads.isEmpty() || words.tails.isEmpty())
        words = fromCatalogue(source + QStringLiteral("/data/Tolvari_%1.txt").arg(language));
    if (words.heads.isEmpty() || words.tails.isEmpty()) {
        std::fprintf(stderr, "make_catalogue: no names to take fragments from\n");
        return 1;
    }
    const bool english = language == "en";
    const QString point = english ? QStringLiteral(".") : QStringLiteral(",");

    std::mt19937 random(20261215);
    const auto below = [&random](qsizetype n) { return qsizetype(random() % quint32(n)); };
    QByteArray text;
    QByteArray names;
    std::vector<std::pair<qsizetype, qsizetype>> written;  // each line's place in text, for duplicates
    written.reserve(std::size_t(lines));
    for (long i = 0; i < lines; ++i) {
        if (i > 0 && below(100) < 2) {  // the same food entered twice
            const auto [begin, length] = written[std::size_t(below(qsizetype(i)))];
            const QByteArray line = text.mid(begin, length);
            written.emplace_back(text.size() + 2, length);
            text += "\r\n" + line;
            names += line.left(line.indexOf(';')) + '\n';
            continue;
        }
        QString name = words.heads[below(words.heads.size())];
        const qsizetype tails = below(10) == 0 ? 0 : 1 + below(3);
        for (qsizetype t = 0; t < tails; ++t)
            name += (english ? QStringLiteral(", ") : QStringLiteral(" ")) +
                    words.tails[below(words.tails.size())];
        switch (below(20)) {  // people type names as they please
            case 0:
            case 1:
            case 2:
                name = name.toLower();
                break;
            case 3:
            case 4:
                name = titleCase(name);
                break;
            case 5:
                name = name.toUpper();
                break;
            default:
                break;
        }
        QString kcal = QString::number(below(901));
        if (below(5) == 0)
            kcal += point + QString::number(below(10));
        QString line = name + u';' + kcal + u';';
        for (int n = 0; n < 3; ++n)
            line += QString::number(below(41)) + point + QString::number(below(10)) + u';';
        const QByteArray bytes = line.toUtf8();
        if (i > 0)
            text += "\r\n";
        written.emplace_back(text.size(), bytes.size());
        text += bytes;
        names += name.toUtf8() + '\n';
    }
    platform::saveUtf8(QString::fromLocal8Bit(argv[3]), text);
    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly) || out.write(names) != names.size())
        return 1;
    return 0;
}
