#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

namespace imports {

// Records of a delimited text file, read from a device in chunks, never whole.
//
// Quoting is as spreadsheets write it: a field that starts with a double quote runs to the next quote
// that is followed by the separator or a line end, and may hold separators and line breaks; two quotes in
// it are one. A quote anywhere else is a plain character; after a closing quote that is followed by
// anything else, the field goes on unquoted (the quote itself dropped). A UTF-8 byte-order mark at the
// start is skipped, LF and CR LF end a record, empty lines are no records, and the last record needs no
// line end.
//
// Databases exported by tools that do not quote at all carry stray quotes, which would swallow the rows
// after them. So a record that has not the expected number of fields, runs past the length limit, is
// still inside quotes at the end of the file, or runs over several lines although its first line alone
// has the expected fields, is read again as its first line alone with every quote plain; if that line
// then has the expected fields it is the record, else it is malformed. Either way reading goes on at the
// next line, so one bad quote costs one row at most.
class CsvReader {
public:
    enum class Status { Record, Malformed, End };

    // The device must be open for reading; it is read from where it stands, chunkBytes at a time.
    CsvReader(QIODevice& device, char separator, qsizetype maxRecordBytes = qsizetype(1) << 20,
              qsizetype chunkBytes = qsizetype(1) << 20);
    // A reader of another device with the separator, record limit and expected fields of like.
    CsvReader(QIODevice& device, const CsvReader& like, qsizetype chunkBytes);

    // Fields a record must have; 0 (the start) takes any number.
    void expectFields(int count) { expected_ = count; }

    // For a device placed at the start of a line of a larger file, at this offset: no byte-order mark is
    // looked for there, and positions count from the file's start.
    void startAt(qint64 offset);
    // Where the next record begins, from the start of the file: past empty lines, and past the rest of a
    // line too long to keep; the size of the file at its end.
    qint64 position();

    // The next record: its fields are valid until the next call.
    Status next();
    const std::vector<QByteArrayView>& fields() const { return fields_; }

    // Lets go of the buffer but for what is still to be read, while the reader waits to read on.
    void trim();

    // Bytes taken from the device so far.
    qint64 bytesRead() const { return bytesRead_; }
    // Why the device stopped early; empty when it did not.
    const QString& readError() const { return readError_; }

private:
    bool fill();            // more bytes from the device; false at its end
    void start();           // past a byte-order mark at the start
    bool toRecordStart();   // false at the end of the device
    bool skipRestOfLine();  // false at the end of the device
    qsizetype pending() const { return qsizetype(end_ - pos_); }
    // Parses a record at pos_: 1 done, 0 needs more bytes, -1 unfinished at the end of the input.
    int parse(std::size_t& recordEnd, bool& fast);
    void splitPlain(const char* begin, const char* end);
    // The fields of the line at begin, up to its line end or end, where no quote comes first: returns
    // that line end (or end), or the quote, and then quoted is set.
    const char* splitPlainLine(const char* begin, const char* end, bool& quoted);
    bool spansLinesButFirstLineFits(std::size_t recordEnd) const;
    Status recover();

    QIODevice& device_;
    char separator_;
    qsizetype maxRecordBytes_;
    qsizetype chunkBytes_;
    int expected_ = 0;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool started_ = false;
    bool skippingLine_ = false;  // the rest of a line longer than the limit
    qint64 bytesRead_ = 0;
    qint64 origin_ = 0;
    QString readError_;
    std::string unquoted_;                 // the text of quoted fields, unescaped
    std::vector<std::size_t> boundaries_;  // where each field ends in unquoted_
    std::vector<QByteArrayView> fields_;
};

}  // namespace imports
