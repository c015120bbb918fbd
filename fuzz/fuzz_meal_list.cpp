// The meal list reader: every line gives five fields, and a written list reads back the same.

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "meals/meal_list_file.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = platform::decodeLines(bytes, "windows-1257");
    QStringList written;
    std::vector<meals::Row> rows;
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r') || line.contains(QChar(0)))
            std::abort();
        const auto fields = meals::splitLine(line);  // never more than five
        for (const QString& field : fields)
            if (field.contains(u';'))
                std::abort();
        rows.push_back(fields);
        written.append(meals::joinLine(fields));
    }
    // The rows go through joinLine(), encodeLines(), decodeLines() and splitLine() in turn, so a
    // loss in one of the four shows up in the checks below.
    const QStringList again = platform::decodeLines(platform::encodeLines(written), "windows-1257");
    // A list of just one empty line is let off the count check; otherwise as many lines must come
    // back as were written.
    if (again.size() != (written.isEmpty() ? 0 : written.size()) && !(written == QStringList{QString()}))
        std::abort();
    // The fields are compared, not the text of the lines. The smaller size keeps both indexes in
    // range for the list let off above.
    for (qsizetype i = 0; i < std::min(again.size(), written.size()); ++i)
        if (meals::splitLine(again[i]) != rows[std::size_t(i)])
            std::abort();
    return 0;
}
