#pragma once

#include <QString>

#include "import/food_import.h"
#include "localisation/language.h"
#include "localisation/texts.h"

// What a reader tells while it reads, and the result it ends with.
namespace imports::detail {

class FoodSink;

// Progress over one or more files, told only when it moved.
class Progress {
public:
    Progress(const ImportProgress& report, qint64 total) : report_(report), total_(total) {}
    void at(qint64 done)
    {
        if (done != last_ && report_)
            report_(done, total_);
        last_ = done;
    }

private:
    const ImportProgress& report_;
    qint64 total_;
    qint64 last_ = -1;
};

// An error must say something even in a language without texts, or it would read as success.
QString errorText(const localisation::Text& text, localisation::Language language);

ImportResult failure(ImportKind kind, QString error);
ImportResult cancelled(ImportKind kind);
ImportResult readFailed(ImportKind kind, const QString& path, const QString& reason,
                        localisation::Language language);
ImportResult lacks(ImportKind kind, const QString& path, const QString& expected,
                   localisation::Language language);
// The lines and counts the sink gathered.
ImportResult finished(ImportKind kind, FoodSink& sink);

}  // namespace imports::detail
