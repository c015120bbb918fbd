#include "import/record_parts.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace imports::detail {

namespace {

// More parts than this gain little: joining them is work for one core, and each holds a reader's buffer.
constexpr int mostParts = 8;
// A cut is looked for this far past its place; further than a record can reach, so a file without line
// ends is not read twice to find one.
constexpr qint64 cutReach = qint64(4) << 20;
// Each part's reader takes chunks this large: the buffers of all the parts are there at once.
constexpr qsizetype partChunkBytes = qsizetype(256) << 10;

struct Part {
    std::unique_ptr<QFile> file;
    std::unique_ptr<CsvReader> ownReader;
    std::optional<FoodSink> ownSink;
    CsvReader* reader = nullptr;
    FoodSink* sink = nullptr;
    qint64 cut = 0;                                     // where its bytes begin
    qint64 begin = 0;                                   // where its first record begins
    qint64 limit = std::numeric_limits<qint64>::max();  // it reads the records that begin before this
    bool whole = false;                                 // it read to its limit
    std::atomic<qint64> bytes = 0;                      // read of its own, for the progress
    std::exception_ptr failed;
};

// The start of the first line at or after offset, or -1 when there is none within reach.
qint64 lineStartFrom(QFile& file, qint64 offset)
{
    if (!file.seek(offset - 1))
        return -1;
    for (qint64 at = offset - 1; at < offset + cutReach;) {
        const QByteArray chunk = file.read(qint64(64) << 10);
        if (chunk.isEmpty())
            return -1;
        const qsizetype newline = chunk.indexOf('\n');
        if (newline >= 0)
            return at + newline + 1;
        at += chunk.size();
    }
    return -1;
}

// The same file, not one put in its place since it was opened.
bool sameFile(const QFile& a, const QFile& b)
{
    struct stat aStat {};
    struct stat bStat {};
    return ::fstat(a.handle(), &aStat) == 0 && ::fstat(b.handle(), &bStat) == 0 &&
           aStat.st_dev == bStat.st_dev && aStat.st_ino == bStat.st_ino;
}

// Reads the records that begin before limit; false when stopped.
template <class Stopped, class Told>
bool readUntil(CsvReader& reader, FoodSink& sink, qint64 limit, const Stopped& stopped,
               const OnRecord& onRecord, const Told& told)
{
    while (reader.position() < limit) {
        const CsvReader::Status status = reader.next();
        if (stopped())
            return false;
        told(reader.bytesRead());
        if (status == CsvReader::Status::End)
            return true;
        if (status == CsvReader::Status::Malformed)
            sink.malformed();
        else
            onRecord(reader.fields(), sink);
    }
    return true;
}

}  // namespace

RecordsRead eachRecordInParts(CsvReader& reader, QFile& file, FoodSink& sink, Progress& progress,
                              const std::atomic_bool& cancel, const Split& split, const OnRecord& onRecord)
{
    const qint64 from = reader.position();
    const qint64 size = file.size();
    // The cores this process may run on, which a container or taskset may make fewer than the machine's.
    qint64 wanted = split.parts > 0 ? split.parts : std::clamp(QThread::idealThreadCount(), 1, mostParts);
    wanted = std::clamp<qint64>((size - from) / std::max<qint64>(split.minPartBytes, 1), 1, wanted);

    std::vector<std::unique_ptr<Part>> parts;
    parts.push_back(std::make_unique<Part>());
    parts[0]->reader = &reader;
    parts[0]->sink = &sink;
    parts[0]->begin = from;
    for (qint64 k = 1; k < wanted; ++k) {
        auto part = std::make_unique<Part>();
        part->file = std::make_unique<QFile>(file.fileName());
        if (!part->file->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !sameFile(file, *part->file))
            break;
        const qint64 cut = lineStartFrom(*part->file, from + (size - from) * k / wanted);
        if (cut <= parts.back()->begin || cut >= size || !part->file->seek(cut))
            continue;
        part->ownReader = std::make_unique<CsvReader>(*part->file, reader, partChunkBytes);
        part->ownReader->startAt(cut);
        part->reader = part->ownReader.get();
        part->ownSink.emplace(sink.fresh());
        part->sink = &*part->ownSink;
        part->cut = part->begin = cut;
        parts.back()->limit = cut;
        parts.push_back(std::move(part));
    }
    if (parts.size() > 1)
        sink.keepHashes();

    // A reader reads ahead past its part's end; those bytes are the next part's.
    qint64 told = 0;
    const auto tell = [&] {
        qint64 done = 0;
        for (const auto& part : parts)
            done += part->bytes.load(std::memory_order_relaxed);
        progress.at(told = done);
    };
    const auto keep = [](Part& part, qint64 bytes) {
        part.bytes.store(std::min(bytes, part.limit - part.cut), std::memory_order_relaxed);
    };
    // A part that fails stops the others: its error is the answer.
    std::atomic_bool stop = false;
    const auto stopped = [&] {
        return cancel.load(std::memory_order_relaxed) || stop.load(std::memory_order_relaxed);
    };
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = 0;
    std::vector<std::thread> threads;
    threads.reserve(parts.size());
    // Whatever leaves this function, no thread outlives it.
    struct Joined {
        std::vector<std::thread>& threads;
        std::atomic_bool& stop;
        ~Joined()
        {
            stop = true;
            for (std::thread& thread : threads)
                if (thread.joinable())
                    thread.join();
        }
    } joined{threads, stop};
    for (std::size_t k = 1; k < parts.size(); ++k) {
        Part* const part = parts[k].get();
        {
            const std::lock_guard lock(mutex);
            ++running;
        }
        try {
            threads.emplace_back([&, part] {
                try {
                    part->begin = part->reader->position();
                    part->whole = readUntil(*part->reader, *part->sink, part->limit, stopped, onRecord,
                                            [&, part](qint64 bytes) { keep(*part, bytes); });
                    part->sink->lastOffer();
                    part->reader->trim();
                } catch (...) {
                    part->failed = std::current_exception();
                    stop = true;
                }
                const std::lock_guard lock(mutex);
                --running;
                ended.notify_one();
            });
        } catch (...) {
            // Not read on a core of its own: the part before reads on over it.
            const std::lock_guard lock(mutex);
            --running;
        }
    }
    std::exception_ptr failed;
    bool whole = false;
    try {
        whole = readUntil(reader, sink, parts[0]->limit, stopped, onRecord, [&](qint64 bytes) {
            keep(*parts[0], bytes);
            tell();
        });
        sink.lastOffer();
        std::unique_lock lock(mutex);
        while (running > 0) {
            ended.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            tell();
            lock.lock();
        }
    } catch (...) {
        failed = std::current_exception();
        stop = true;
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failed)
        std::rethrow_exception(failed);
    for (const auto& part : parts)
        if (part->failed)
            std::rethrow_exception(part->failed);
    if (!whole || cancel.load())
        return {};

    RecordsRead result{true, {}};
    const auto keepError = [&](const CsvReader& of) {
        if (result.readError.isEmpty())
            result.readError = of.readError();
    };
    // The parts that go on from where the one before ends, to be joined. Where one does not begin there,
    // the reader before reads on over it, into its own sink, and the part goes.
    std::vector<FoodSink*> later;
    std::size_t tail = 0;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        Part& part = *parts[k];
        Part& before = *parts[tail];
        if (part.whole && before.reader->position() == part.begin) {
            later.push_back(part.sink);
            keepError(*before.reader);
            tail = k;
            continue;
        }
        before.sink->resumeOffers();
        if (!readUntil(*before.reader, *before.sink, part.limit, stopped, onRecord, [](qint64) {}))
            return {};
        before.sink->lastOffer();
        keepError(*part.reader);
        parts[k].reset();
    }
    keepError(*parts[tail]->reader);
    if (!later.empty())
        sink.join(later);
    progress.at(std::max(told, size));
    return result;
}

}  // namespace imports::detail
